/*
 * Holds the ZV58300 rules: a table of input ranges, the offsets, full scale, value-edit limits and
 * preset points derived from a row, and the conversion between TZV58300Settings and
 * TLimitParameters in both directions. settingsToParameters writes the words, while
 * parametersToSettings reads them back and derives the alarm kind from which limits carry the off
 * values. writtenAsShown and keepUntouched let a shown record go out with its own words for every
 * setting the user did not touch. Any row outside the table reads as row 0 in inputRange.
 */
#include "editors/limit/zv58300_settings.h"

#include "editors/limit/limitmeaning.h"

namespace pv::zv58300 {

using namespace limit;

namespace {

// scaleToPhysical treats a Kind above 100 as bipolar, so Bi rows map a span from -100 % to 100 %.
constexpr uint8_t Uni = 100, Bi = 200, MA = UnitMilliampere, V = UnitVolt;

// clang-format off
constexpr TInputRangeEntry kInputRanges[InputRangeCount] = {
    {{"0 ... 20 mA", "0 ... 20 mA", "0 ... 20 mA"},             0,  1, Uni, MA,   0, 20, 20},
    {{"4 ... 20 mA", "4 ... 20 mA", "4 ... 20 mA"},             1,  2, Uni, MA,   4, 20, 16},
    {{"±20 mA", "±20 mA", "±20 mA"},                            2,  3, Bi,  MA, -20, 20, 40},
    {{"ABS(±20 mA)", "ABS(±20 mA)", "ABS(±20 mA)"},             3,  4, Uni, MA,   0, 20, 20},
    {{"0 ... 10 mA", "0 ... 10 mA", "0 ... 10 mA"},             4,  5, Uni, MA,   0, 10, 10},
    {{"2 ... 10 mA", "2 ... 10 mA", "2 ... 10 mA"},             5,  6, Uni, MA,   2, 10,  8},
    {{"±10 mA", "±10 mA", "±10 mA"},                            6,  7, Bi,  MA, -10, 10, 20},
    {{"ABS(±10 mA)", "ABS(±10 mA)", "ABS(±10 mA)"},             7,  0, Uni, MA,   0, 10, 10},
    {{"0 ... 10 V", "0 ... 10 V", "0 ... 10 V"},                8,  9, Uni, V,    0, 10, 10},
    {{"2 ... 10 V", "2 ... 10 V", "2 ... 10 V"},                9, 10, Uni, V,    2, 10,  8},
    {{"±10 V", "±10 V", "±10 V"},                              10, 11, Bi,  V,  -10, 10, 20},
    {{"ABS(±10 V)", "ABS(±10 V)", "ABS(±10 V)"},               11, 12, Uni, V,    0, 10, 10},
    {{"0 ... 5 V", "0 ... 5 V", "0 ... 5 V"},                  12, 13, Uni, V,    0,  5,  5},
    {{"1 ... 5 V", "1 ... 5 V", "1 ... 5 V"},                  13, 14, Uni, V,    1,  5,  4},
    {{"±5 V", "±5 V", "±5 V"},                                 14, 15, Bi,  V,   -5,  5, 10},
    {{"ABS(±5 V)", "ABS(±5 V)", "ABS(±5 V)"},                  15,  0, Uni, V,    0,  5,  5},
    {{"4 ... 20 mA, NE43", "4 ... 20 mA, NE43", "4 ... 20 mA, NE43"}, 16, 8, Uni, MA, 4, 20, 16},
};
// clang-format on

// The full-scale value and the offset of a row: 100 % is RangeHi, 0 % the
// live zero (or 0 for the other rows, also the bipolar ones).
double offsetOf(int row) { return isLiveZeroRow(row) ? inputRange(row).RangeLo : 0.0; }
// For row 1 (4 ... 20 mA), the offset is 4 and the full scale is 16. For the bipolar row 2 (±20
// mA), the offset is 0 and the full scale is 20.
double fullScaleOf(int row) { return inputRange(row).RangeHi - offsetOf(row); }

// Percent words count tenths and physical words count thousandths, so 12.5 % is 125 and 4.5 mA is
// 4500.
double factorOf(int unit) { return unit == UnitPercent ? 10.0 : 1000.0; }

} // namespace

bool validRow(int row) { return row >= 0 && row < InputRangeCount; }

const TInputRangeEntry &inputRange(int row) { return kInputRanges[validRow(row) ? row : 0]; }

QStringList inputRangeItems(const QString &language)
{
    QStringList items;
    for (const TInputRangeEntry &r : kInputRanges)
        items << r.Name.text(language);
    return items;
}

// These are the rows whose lower end lies above zero (4 mA, 2 mA, 2 V, 1 V and the NE43 row),
// while the bipolar rows are the ± rows.
bool isLiveZeroRow(int row) { return row == 1 || row == 5 || row == 9 || row == 13 || row == 16; }
bool isBipolarRow(int row) { return row == 2 || row == 6 || row == 10 || row == 14; }

QString physicalUnitText(int row)
{
    return inputRange(row).UnitCode == UnitVolt ? QStringLiteral("V") : QStringLiteral("mA");
}

// For row 1 with the offset, 8 mA becomes (8 - 4) * 100 / 16 = 25 %, and 25 % becomes 25 * 16 /
// 100 + 4 = 8 mA. Without the offset, 4 mA converts as a width and becomes 25 %. The same unit or
// an invalid row returns the value unchanged.
double convertSpinUnit(double value, int row, int fromUnit, int toUnit, bool withOffset)
{
    if (fromUnit == toUnit || !validRow(row))
        return value;
    const double fs = fullScaleOf(row);
    const double o = withOffset ? offsetOf(row) : 0.0;
    return toUnit == UnitPercent ? (value - o) * 100.0 / fs : value * fs / 100.0 + o;
}

float scaleToPhysical(int row, float percent)
{
    const TInputRangeEntry &r = inputRange(row);
    // For the bipolar row 2, 0 % gives 40 * 100 / 200 - 20 = 0 mA. For row 1, 50 % gives 16 * 50 /
    // 100 + 4 = 12 mA.
    if (r.Kind > 100)
        return r.Span * (percent + 100.0f) / 200.0f + r.RangeLo;
    return r.Span * percent / 100.0f + r.RangeLo;
}

TValueRange valueRange(int row, int unit)
{
    const bool bipolar = isBipolarRow(row);
    // Percent limits depend only on whether the row is bipolar, while physical limits also depend
    // on whether the row measures volts or milliamperes.
    if (unit == UnitPercent)
        return bipolar ? TValueRange{1, 0.1, -110, 120, 0.2, 200} : TValueRange{1, 0.1, -5, 110, 0.2, 100};
    if (inputRange(row).UnitCode == UnitVolt)
        return bipolar ? TValueRange{2, 0.01, -11, 12, 0.02, 20} : TValueRange{2, 0.01, -0.5, 11, 0.02, 10};
    return bipolar ? TValueRange{2, 0.01, -22, 24, 0.02, 40} : TValueRange{2, 0.01, -1, 22, 0.02, 20};
}

std::pair<double, double> presetValues(int preset, int row)
{
    static constexpr std::pair<double, double> liveZero[] = {{0, 100}, {-1.3, 103.1}, {-2.5, 106.2}};
    static constexpr std::pair<double, double> bipolar[] = {{-100, 100}, {-102.5, 102.5}, {-105, 105}};
    static constexpr std::pair<double, double> other[] = {{0, 100}, {0, 102.5}, {0, 105}};
    // A preset outside PresetRange to PresetNamur is treated as PresetRange.
    const int p = preset >= PresetRange && preset <= PresetNamur ? preset : PresetRange;
    if (isLiveZeroRow(row))
        return liveZero[p];
    if (isBipolarRow(row))
        return bipolar[p];
    return other[p];
}

bool pointEnabling(int alarm, TPointEnabling &e)
{
    switch (alarm) {
    case AlarmMin: e = {true, false}; return true;
    case AlarmMax: e = {false, true}; return true;
    case AlarmMinMax: e = {true, true}; return true;
    // For an unknown alarm kind, e is left unchanged.
    default: return false;
    }
}

void settingsToParameters(const TZV58300Settings &s, TLimitParameters &p)
{
    p.Input = inputRange(s.inputRow).Code;
    p.RelayDrive = s.unit == UnitPercent ? 1 : 0;
    const double f = factorOf(s.unit);
    p.MinLimit = roundedSignedWord(s.min * f);
    p.MaxLimit = roundedSignedWord(s.max * f);
    p.Hysteresis = roundedWord(s.hyst * f);
    TDelayWords delay = delayToWords(s.delayMode, s.times);
    delay.startup = 0; // the ZV58300 has no start-up delay: register 2016 is written as 0
    putDelayWords(delay, p);
    p.Adjust = 0;
    // Max sets alarm word 1 and switches the min limit off, and MinMax switches off both limits
    // only for bothLimitsOff. Min and any unknown kind switch the max limit off.
    switch (s.alarm) {
    case AlarmMax:
        p.Alarm = 1;
        p.MinLimit = MinLimitOffValue;
        break;
    case AlarmMinMax:
        p.Alarm = 0;
        if (s.bothLimitsOff) {
            p.MinLimit = MinLimitOffValue;
            p.MaxLimit = MaxLimitOffValue;
        }
        break;
    default:
        p.Alarm = 0;
        p.MaxLimit = MaxLimitOffValue;
        break;
    }
    p.Contact = s.contact == 1 ? 1 : 0;
    // Only the two teach-in modes are written as themselves, and every other value is written as
    // 0.
    p.TeachIn = s.teachIn == TeachInPoint || s.teachIn == TeachInLimits ? uint16_t(s.teachIn) : 0;
    putFaultWords(faultToWords(TLimitModel::ZV58300, s.fault), p);
}

void parametersToSettings(const TLimitParameters &p, TZV58300Settings &s)
{
    if (validRow(p.Input))
        s.inputRow = p.Input;
    // Any nonzero relay-drive word reads as percent.
    s.unit = p.RelayDrive > 0 ? UnitPercent : UnitPhysical;
    const double f = factorOf(s.unit);
    s.min = p.MinLimit / f;
    s.max = p.MaxLimit / f;
    s.hyst = p.Hysteresis / f;
    TDelayWords delay = delayWords(p);
    delay.startup = StandardStartupWord; // not used by this model
    s.delayMode = delayFromWords(delay, false, s.times);
    const bool minOff = p.MinLimit == MinLimitOffValue, maxOff = p.MaxLimit == MaxLimitOffValue;
    // The limits that are off give the kind: only min off reads as AlarmMax, only max off as
    // AlarmMin, and both off reads as AlarmMinMax with bothLimitsOff, so writing it again switches
    // both off once more.
    s.alarm = !minOff && maxOff ? AlarmMin : minOff && !maxOff ? AlarmMax : AlarmMinMax;
    s.bothLimitsOff = minOff && maxOff;
    // item := word: a word the group has no item for selects none.
    s.contact = p.Contact <= 1 ? int(p.Contact) : -1;
    // An unknown teach-in word reads as TeachInOff.
    s.teachIn = p.TeachIn == 1 || p.TeachIn == 2 ? int(p.TeachIn) : TeachInOff;
    s.fault = faultFromWords(TLimitModel::ZV58300, faultWords(p));
}

TLimitParameters writtenAsShown(const TLimitParameters &held, const TZV58300Settings &shown)
{
    // Starting from the held words, every word settingsToParameters does not write keeps its read
    // value.
    TLimitParameters p = held;
    settingsToParameters(shown, p);
    // An input row or contact word that the controls could not show goes out as it was read, not
    // as row 0 or contact 0.
    if (!validRow(held.Input))
        p.Input = held.Input;
    if (shown.contact < 0)
        p.Contact = held.Contact;
    return p;
}

void keepUntouched(const TTouched &touched, const TLimitParameters &asShown, TLimitParameters &p)
{
    using P = TLimitParameters;
    using S = TSetting;
    const auto keep = [&](bool changed, auto P::*field) {
        if (!changed)
            p.*field = asShown.*field;
    };
    // The word of each setting the user has not touched is replaced by the word the shown record
    // would write.
    keep(touched[S::Input], &P::Input);
    keep(touched[S::Alarm], &P::Alarm);
    keep(touched[S::TeachIn], &P::TeachIn);
    keep(touched[S::Unit], &P::RelayDrive);
    keep(touched[S::Contact], &P::Contact);
    // (Register 2016 is no setting of the ZV58300's; its slot goes with the mode.)
    keepUntouchedDelays(touched, asShown, p);
    // The limits and the hysteresis last: their words stand for the record's
    // while the row, the unit and the alarm kind go out as read. Of a record
    // shown with both limits off, setting either limit or the alarm kind
    // turns both on, and so the kind no longer goes out as read.
    keepUntouchedPoints(TLimitModel::ZV58300, touched, asShown, p);
    keepUntouchedFault(TLimitModel::ZV58300, touched, asShown, p);
}

// A preset sets the alarm kind, teach-in and both limits, so these count as the user's and go out
// as set instead of as read.
void presetSet(TTouched &touched)
{
    for (TSetting s : {TSetting::Alarm, TSetting::TeachIn, TSetting::Min, TSetting::Max})
        touched.touch(s);
}

} // namespace pv::zv58300
