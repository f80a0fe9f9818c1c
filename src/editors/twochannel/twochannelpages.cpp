/*
 * Maps a function mode and port to the kind of settings page shown, and writes a page's entry back
 * into the mode's record. Each store...() first asks the matching ...PageOf function which page
 * the mode opens, so the fields it writes follow the same mode tables the window used to build the
 * page. Spin values arrive as optionals and pass through takeFloat or takePercent, which keep the
 * stored value when the user left a spin alone. Further helpers convert between list rows and
 * stored codes, and between curve cells and counts.
 */
#include "editors/twochannel/twochannelpages.h"
#include "editors/twochannel/twochannelcurve.h"
#include "common/utils.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <type_traits>
#include <variant>

namespace pv::twochannel {

namespace {

bool oneOf(int mode, std::initializer_list<int> modes)
{
    for (int m : modes)
        if (m == mode)
            return true;
    return false;
}

// The row order of the scaling lists and the code each row stands for.
constexpr std::array<uint16_t, 5> ScaleCodeOfRow{0, 1, 4, 2, 3};

// A percent entry becomes counts of 1/100 %, rounded and saturated by percentToCount; 50 gives
// 5000.
float takeFloat(float stored, const TSpinValue &v) { return v ? float(*v) : stored; }
int16_t takePercent(int16_t stored, const TSpinValue &v) { return v ? percentToCount(*v) : stored; }

// A row of -1, the entry's default, writes scale code 0. The curve grid is copied whole, even for
// a scaling that does not use it.
void storeScaling(TPortParameters &p, int scaleRow, const TSpinValue &zero, const TSpinValue &span,
                  const std::array<TSpinValue, 5> &polynom, const std::array<TPercentPoint, 21> &curve)
{
    p.Scale = scaleCodeOfRow(scaleRow);
    p.Zero = takeFloat(p.Zero, zero);
    p.Span = takeFloat(p.Span, span);
    for (size_t i = 0; i < polynom.size(); ++i)
        p.Polynom[i] = takeFloat(p.Polynom[i], polynom[i]);
    p.Curve = curve;
}

} // namespace

uint16_t filterCodeOfRow(int row)
{
    return row >= 0 && row < int(FilterValues.size()) ? FilterValues[size_t(row)] : 200;
}

// A linear search of the row table: code 4 gives row 2, and code 2 gives row 3.
int scaleRowOfCode(uint16_t code)
{
    for (size_t row = 0; row < ScaleCodeOfRow.size(); ++row)
        if (ScaleCodeOfRow[row] == code)
            return int(row);
    return 0;
}

uint16_t scaleCodeOfRow(int row)
{
    return row >= 0 && row < int(ScaleCodeOfRow.size()) ? ScaleCodeOfRow[size_t(row)] : 0;
}

void dropUnknownScale(TPortParameters &port)
{
    if (port.Scale > 4)
        port.Scale = 0;
}

bool scaleRowUsesCurve(int row) { return row == ScaleRowCurve; }

QString curveCellText(int16_t count, const QLocale &locale)
{
    // asprintf always prints a point, so the point is swapped for the locale's mark afterwards. A
    // count of 1234 becomes "12.34", or "12,34" under a comma locale.
    QString s = QString::asprintf("%5.2f", countToPercent(count));
    return s.replace(u'.', locale.decimalPoint());
}

std::optional<int16_t> curveCellCount(const QString &text, const QLocale &locale)
{
    const std::optional<double> percent = ReadTypedNumber(text, locale);
    if (!percent)
        return std::nullopt;
    // The range test comes before the cast because converting a double outside int16_t's range is
    // undefined. For example, "327.68" gives 32768 and is refused.
    const double counts = std::nearbyint(*percent * 100.0);
    if (counts < -32768.0 || counts > 32767.0)
        return std::nullopt;
    return int16_t(counts);
}

int16_t unusedCurveCellCount(const QString &text, const QLocale &locale)
{
    const std::optional<double> percent = ReadTypedNumber(text, locale);
    if (!percent)
        return 0;
    // Clamped instead of refused: "400" gives 40000, which is stored as 32767.
    return int16_t(std::clamp(std::nearbyint(*percent * 100.0), -32768.0, 32767.0));
}

TInputPage inputPageOf(const TTwoChannelTraits &t, int mode, int port)
{
    // Port 0 (the device's port 1, AI1) always gets the analogue page, whatever the mode.
    if (port == 0)
        return TInputPage::Analogue;
    if (port != 1)
        return TInputPage::None;
    if (oneOf(mode, {0, 3, 4, 8, 13, 14, 15}))
        return TInputPage::Analogue;
    // The mode >= 0 test keeps the ZP36500's drag-pointer value of -1 from matching anything.
    if (oneOf(mode, {5, 9, 10}) || (mode == t.DragPointerMode && mode >= 0))
        return TInputPage::ControlInput;
    if (oneOf(mode, {1, 2, 6, 7, 11, 12}))
        return TInputPage::SignalOutput;
    return TInputPage::None;
}

void storeInputPage(TModeParameterSet &r, const TTwoChannelTraits &t, int mode, int port, const TInputPageEntry &e)
{
    // Any port other than 0 selects AI2. inputPageOf returns None for ports beyond 1, so nothing
    // is written then.
    TInputPort &p = port == 0 ? r.AI1 : r.AI2;
    switch (inputPageOf(t, mode, port)) {
    case TInputPage::Analogue:
        p.Filter = filterCodeOfRow(e.FilterRow);
        storeScaling(p, e.ScaleRow, e.Zero, e.Span, e.Polynom, e.Curve);
        break;
    case TInputPage::ControlInput:
        p.Filter = filterCodeOfRow(e.FilterRow);
        // These are counts of 1/100 %, as takePercent writes them: 2500 is 25 % and 5000 is 50 %.
        p.LimitHi = e.Logic5 ? 2500 : 5000;
        p.Inverse = e.Invert ? 1 : 0;
        break;
    case TInputPage::SignalOutput:
        // Only bit 0 is replaced; with DoInverse 0x0006 and Invert set, the result is 0x0007.
        p.DoInverse = uint16_t((p.DoInverse & ~1u) | (e.Invert ? 1u : 0u));
        break;
    case TInputPage::None:
        break;
    }
}

TOutputPage outputPageOf(int mode, int port)
{
    // Constant is tested before Switching; the two mode sets do not overlap.
    if (mode == 6 || (port == 1 && oneOf(mode, {11, 13, 14})))
        return TOutputPage::Constant;
    if (mode == 3 || (port == 1 && oneOf(mode, {7, 15})))
        return TOutputPage::Switching;
    return TOutputPage::Full;
}

float *outputConstant(TModeParameterSet &r, int mode, int port)
{
    if (port != 0 && port != 1)
        return nullptr;
    // Mode 5 keeps its constants in SWITCH even though its output pages are full pages. Port 1 in
    // modes 11, 13 and 14 shares SIM's second value.
    if (mode == 5)
        return port == 0 ? &r.Calc[SWITCH].Value1 : &r.Calc[SWITCH].Value2;
    if (mode == 6)
        return port == 0 ? &r.Calc[SIM].Value1 : &r.Calc[SIM].Value2;
    if (port == 1 && oneOf(mode, {11, 13, 14}))
        return &r.Calc[SIM].Value2;
    return nullptr;
}

void storeOutputPage(TModeParameterSet &r, int mode, int port, const TOutputPageEntry &e)
{
    if (port != 0 && port != 1)
        return;
    TOutputPort &p = port == 0 ? r.AO1 : r.AO2;
    const auto invert = [&] { p.Inverse = uint16_t((p.Inverse & ~1u) | (e.Invert ? 1u : 0u)); };
    switch (outputPageOf(mode, port)) {
    // A constant output has no scaling or clipping, so both are cleared; the inverse bit is left
    // as it was.
    case TOutputPage::Constant:
        if (float *c = outputConstant(r, mode, port))
            *c = takeFloat(*c, e.Konstant);
        p.Scale = 0;
        p.Clipping = 0;
        break;
    case TOutputPage::Switching:
        invert();
        // A switching output is clipped to 0..100 with both clip bits set, in the same encoding
        // the Full branch uses (2 for high, 1 for low).
        p.ClipValueHi = 100.0f;
        p.ClipValueLo = 0.0f;
        p.Clipping = 3;
        break;
    case TOutputPage::Full:
        invert();
        p.ClipValueHi = takeFloat(p.ClipValueHi, e.ClipValueHi);
        p.ClipValueLo = takeFloat(p.ClipValueLo, e.ClipValueLo);
        // ClipHi and ClipLo both set give 3; only ClipLo gives 1.
        p.Clipping = uint16_t((e.ClipHi ? 2 : 0) + (e.ClipLo ? 1 : 0));
        storeScaling(p, e.ScaleRow, e.Zero, e.Span, e.Polynom, e.Curve);
        if (mode == 5)
            if (float *c = outputConstant(r, mode, port))
                *c = takeFloat(*c, e.Konstant);
        break;
    }
}

TDo3View do3View(uint16_t bits, int mode)
{
    // In modes 0, 13 and 14 the signal checkbox is disabled and shown unchecked, whatever bit 15
    // holds.
    const bool signalEnabled = !oneOf(mode, {0, 13, 14});
    return {(bits & 0x0001) != 0, signalEnabled, signalEnabled && (bits & 0x8000) != 0,
            (bits & 0x0100) != 0, (bits & 0x0200) != 0,   (bits & 0x0400) != 0};
}

uint16_t storeDo3Page(uint16_t bits, const TDo3View &page)
{
    // 0x78FE keeps bits 1 to 7 and 11 to 14 and clears the five bits the page owns. A view from
    // do3View in mode 0 has Signal false, so storing it clears bit 15.
    uint16_t w = bits & 0x78FE;
    if (page.Invert)
        w |= 0x0001;
    if (page.Signal)
        w |= 0x8000;
    if (page.Fail)
        w |= 0x0100;
    if (page.Warn)
        w |= 0x0200;
    if (page.Info)
        w |= 0x0400;
    return w;
}

TCalcPage calcPageOf(const TTwoChannelTraits &, int mode)
{
    if (oneOf(mode, {1, 6, 7, 11, 15}))
        return TCalcPage::Limit;
    if (oneOf(mode, {2, 12}))
        return TCalcPage::SwitchOver;
    if (mode == 10)
        return TCalcPage::ManualValue;
    return TCalcPage::None;
}

void storeCalcPage(TModeParameterSet &r, const TTwoChannelTraits &t, int mode, const TCalcPageEntry &e)
{
    switch (calcPageOf(t, mode)) {
    case TCalcPage::Limit:
        r.AI1.LimitHi = takePercent(r.AI1.LimitHi, e.High);
        r.AI1.HysteresisHi = takePercent(r.AI1.HysteresisHi, e.HysteresisHigh);
        r.AI1.LimitLo = takePercent(r.AI1.LimitLo, e.Low);
        r.AI1.HysteresisLo = takePercent(r.AI1.HysteresisLo, e.HysteresisLow);
        r.AI1.Alarm = e.Inside ? 1 : 0;
        r.AI1.Fault = e.GroupMessage && t.Model == TwoChannelModel::ZP36500 ? 1 : 0;
        // The redundancy mode copies the finished AI1 values, so where a spin was left alone AI2
        // also gets AI1's stored value.
        if (mode == 15) {
            r.AI2.LimitHi = r.AI1.LimitHi;
            r.AI2.HysteresisHi = r.AI1.HysteresisHi;
            r.AI2.LimitLo = r.AI1.LimitLo;
            r.AI2.HysteresisLo = r.AI1.HysteresisLo;
            r.AI2.Alarm = r.AI1.Alarm;
            r.AI2.Fault = r.AI1.Fault;
        }
        break;
    case TCalcPage::SwitchOver:
        // The switch-over point and dead zone go in as plain floats, not as counts.
        r.Calc[SPLIT].Value1 = takeFloat(r.Calc[SPLIT].Value1, e.High);
        r.Calc[SPLIT].Value2 = takeFloat(r.Calc[SPLIT].Value2, e.Low);
        break;
    case TCalcPage::ManualValue:
        r.Calc[SWITCH].Value1 = takeFloat(r.Calc[SWITCH].Value1, e.High);
        break;
    case TCalcPage::None:
        break;
    }
}

std::optional<QString> customParameterText(const TModeParameterSet &record, int id)
{
    if (id < 0 || id >= ParameterDictionarySize || id == NoParameter)
        return std::nullopt;
    const TParameterDictionaryEntry &entry = ParameterDictionary()[size_t(id)];
    if (!entry.Field)
        return QString();
    // entry.Field takes a non-const record, so it works on a copy and the caller's record stays
    // untouched.
    TModeParameterSet r = record; // the dictionary hands out fields of a record it may change
    const TFieldRef field = entry.Field(r);
    // Only int16_t, uint16_t and float fields give a number; any other field kind leaves the
    // numeric types empty.
    const auto number = [&]() -> std::optional<double> {
        if (auto p = std::get_if<int16_t *>(&field))
            return **p;
        if (auto p = std::get_if<uint16_t *>(&field))
            return **p;
        if (auto p = std::get_if<float *>(&field))
            return **p;
        return std::nullopt;
    }();
    const auto bytes = [&]() -> QByteArray {
        return std::visit(
            [](const auto &p) -> QByteArray {
                if constexpr (std::is_pointer_v<std::decay_t<decltype(p)>>)
                    return QByteArray(reinterpret_cast<const char *>(p), qsizetype(sizeof(*p)));
                else
                    return {};
            },
            field);
    };
    switch (entry.ValueType) {
    case VtInt16:
        return number ? QString::number(int16_t(*number)) : QString();
    case VtUInt16:
        return number ? QString::number(uint16_t(*number)) : QString();
    case VtInt32:
        return number ? QString::number(int32_t(*number)) : QString();
    case VtUInt32:
        return number ? QString::number(uint32_t(*number)) : QString();
    case VtFloat:
        return number ? QString::number(*number, 'g', 7) : QString();
    case VtText10:
    case VtText16:
    case VtText24:
    case VtText32: {
        static constexpr int Lengths[] = {10, 16, 24, 32};
        // left() cuts the bytes to the type's length; the offset from VtText10 picks that length
        // from the table.
        return QString::fromLatin1(bytes().left(Lengths[entry.ValueType - VtText10]));
    }
    default:
        return QString();
    }
}

} // namespace pv::twochannel
