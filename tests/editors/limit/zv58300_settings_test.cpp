// The ZV58300's input ranges, unit conversion, value limits, presets and the
// rules between its settings and its device words.

#include "editors/limit/zv58300_settings.h"

#include <algorithm>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

using namespace pv;
using namespace pv::zv58300;
using pv::limit::DelayLatching;
using pv::limit::DelayWiper;

TEST(ZV58300Inputs, TableRows)
{
    struct Case {
        int row;
        const char *name;
        int dip, kind, unit;
        float lo, hi, span;
    } cases[] = {
        {0, "0 ... 20 mA", 1, 100, UnitMilliampere, 0, 20, 20},
        {2, "±20 mA", 3, 200, UnitMilliampere, -20, 20, 40},
        {7, "ABS(±10 mA)", 0, 100, UnitMilliampere, 0, 10, 10},
        {13, "1 ... 5 V", 14, 100, UnitVolt, 1, 5, 4},
        {15, "ABS(±5 V)", 0, 100, UnitVolt, 0, 5, 5},
        {16, "4 ... 20 mA, NE43", 8, 100, UnitMilliampere, 4, 20, 16},
    };
    for (const Case &c : cases) {
        const TInputRangeEntry &r = inputRange(c.row);
        EXPECT_EQ(r.Code, c.row);
        EXPECT_EQ(r.Name.text("fr"), QString::fromUtf8(c.name));
        EXPECT_EQ(r.DipCode, c.dip);
        EXPECT_EQ(r.Kind, c.kind);
        EXPECT_EQ(r.UnitCode, c.unit);
        EXPECT_EQ(r.RangeLo, c.lo);
        EXPECT_EQ(r.RangeHi, c.hi);
        EXPECT_EQ(r.Span, c.span);
    }
    EXPECT_EQ(inputRangeItems("en").size(), InputRangeCount);
    for (int row = 0; row < InputRangeCount; ++row) {
        EXPECT_EQ(isBipolarRow(row), inputRange(row).Kind == 200) << row;
        EXPECT_EQ(isLiveZeroRow(row), inputRange(row).RangeLo > 0) << row;
    }
}

TEST(ZV58300Inputs, ConvertSpinUnit)
{
    struct Case {
        int row;
        double value;
        int from, to;
        bool withOffset;
        double expected;
    } cases[] = {
        {1, 50, UnitPercent, UnitPhysical, true, 12.0},   // 4 ... 20 mA
        {1, 1, UnitPercent, UnitPhysical, false, 0.16},   // hysteresis: no offset
        {1, 12, UnitPhysical, UnitPercent, true, 50.0},
        {1, 0.16, UnitPhysical, UnitPercent, false, 1.0},
        {2, -100, UnitPercent, UnitPhysical, true, -20.0}, // ±20 mA
        {2, 100, UnitPercent, UnitPhysical, true, 20.0},
        {9, 0, UnitPercent, UnitPhysical, true, 2.0},      // 2 ... 10 V
        {13, 5, UnitPhysical, UnitPercent, true, 100.0},   // 1 ... 5 V
        {14, 50, UnitPercent, UnitPhysical, true, 2.5},    // ±5 V
        {1, 50, UnitPercent, UnitPercent, true, 50.0},     // same unit: unchanged
        {1, 12, UnitPhysical, UnitPhysical, true, 12.0},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(convertSpinUnit(c.value, c.row, c.from, c.to, c.withOffset), c.expected, 1e-9)
            << "row " << c.row << " value " << c.value;
}

TEST(ZV58300Inputs, ScaleToPhysical)
{
    EXPECT_FLOAT_EQ(scaleToPhysical(2, -100), -20);
    EXPECT_FLOAT_EQ(scaleToPhysical(2, 0), 0);
    EXPECT_FLOAT_EQ(scaleToPhysical(1, 50), 12);
    EXPECT_FLOAT_EQ(scaleToPhysical(10, 50), 5);
    EXPECT_FLOAT_EQ(scaleToPhysical(8, 25), 2.5);
}

TEST(ZV58300Inputs, ValueLimitsByUnitAndRow)
{
    struct Case {
        int row, unit;
        TValueRange r;
    } cases[] = {
        {2, UnitPercent, {1, 0.1, -110, 120, 0.2, 200}},
        {1, UnitPercent, {1, 0.1, -5, 110, 0.2, 100}},
        {10, UnitPhysical, {2, 0.01, -11, 12, 0.02, 20}},
        {8, UnitPhysical, {2, 0.01, -0.5, 11, 0.02, 10}},
        {6, UnitPhysical, {2, 0.01, -22, 24, 0.02, 40}},
        {16, UnitPhysical, {2, 0.01, -1, 22, 0.02, 20}},
    };
    for (const Case &c : cases) {
        const TValueRange r = valueRange(c.row, c.unit);
        EXPECT_EQ(r.decimals, c.r.decimals);
        EXPECT_EQ(r.increment, c.r.increment);
        EXPECT_EQ(r.minimum, c.r.minimum);
        EXPECT_EQ(r.maximum, c.r.maximum);
        EXPECT_EQ(r.hystMinimum, c.r.hystMinimum);
        EXPECT_EQ(r.hystMaximum, c.r.hystMaximum);
    }
}

TEST(ZV58300Inputs, Presets)
{
    struct Case {
        int preset, row;
        double min, max;
    } cases[] = {
        {PresetRange, 9, 0, 100},    {PresetRange, 10, -100, 100},   {PresetRange, 8, 0, 100},
        {PresetExtended, 1, -1.3, 103.1}, {PresetExtended, 14, -102.5, 102.5}, {PresetExtended, 3, 0, 102.5},
        {PresetNamur, 1, -2.5, 106.2}, {PresetNamur, 2, -105, 105},   {PresetNamur, 0, 0, 105},
    };
    for (const Case &c : cases) {
        const auto [lo, hi] = presetValues(c.preset, c.row);
        EXPECT_EQ(lo, c.min) << c.preset << " row " << c.row;
        EXPECT_EQ(hi, c.max);
    }
    // On 4 ... 20 mA the NAMUR values are the NE 43 limits 3.6 and 21 mA.
    EXPECT_NEAR(convertSpinUnit(-2.5, 1, UnitPercent, UnitPhysical, true), 3.6, 1e-9);
    EXPECT_NEAR(convertSpinUnit(106.2, 1, UnitPercent, UnitPhysical, true), 20.992, 1e-9);
}

TEST(ZV58300Inputs, AlarmKindEnablesItsPoints)
{
    TPointEnabling e{false, false};
    ASSERT_TRUE(pointEnabling(AlarmMin, e));
    EXPECT_TRUE(e.min && !e.max);
    ASSERT_TRUE(pointEnabling(AlarmMax, e));
    EXPECT_TRUE(!e.min && e.max);
    ASSERT_TRUE(pointEnabling(AlarmMinMax, e));
    EXPECT_TRUE(e.min && e.max);
    EXPECT_FALSE(pointEnabling(-1, e)); // no selection: nothing changes
    EXPECT_TRUE(e.min && e.max);
}

namespace {

TLimitParameters parametersOf(const TZV58300Settings &s)
{
    TLimitParameters p;
    settingsToParameters(s, p);
    return p;
}

} // namespace

TEST(ZV58300Record, SettingsToParameters)
{
    TZV58300Settings s;
    s.inputRow = 9;
    s.unit = UnitPercent;
    s.min = 50.25; // 502.5 tenths: the even neighbour
    s.max = 80;
    s.hyst = 0.5;
    s.contact = 1;
    s.teachIn = TeachInLimits;
    s.delayMode = DelayWiper;
    s.times.delay = 1.0;

    struct Case {
        int alarm;
        uint16_t alarmWord;
        int16_t min, max;
    } cases[] = {
        {AlarmMin, 0, 502, MaxLimitOffValue},
        {-1, 0, 502, MaxLimitOffValue},
        {AlarmMax, 1, MinLimitOffValue, 800},
        {AlarmMinMax, 0, 502, 800},
    };
    for (const Case &c : cases) {
        s.alarm = c.alarm;
        TLimitParameters p;
        p.Adjust = 3;
        p.StartupDelay = 20;
        p.Unused2021 = {1, 2, 3, 4}; // not the settings': stays
        settingsToParameters(s, p);
        EXPECT_EQ(p.Alarm, c.alarmWord);
        EXPECT_EQ(p.MinLimit, c.min);
        EXPECT_EQ(p.MaxLimit, c.max);
        EXPECT_EQ(p.Input, 9);
        EXPECT_EQ(p.RelayDrive, 1);
        EXPECT_EQ(p.Hysteresis, 5);
        EXPECT_EQ(p.Contact, 1);
        EXPECT_EQ(p.TeachIn, 2);
        EXPECT_EQ(pv::limit::delayWords(p), (pv::limit::TDelayWords{0, 0, 10, 10, 0}));
        EXPECT_EQ(p.Adjust, 0);
        EXPECT_EQ(pv::limit::faultWords(p), (pv::limit::TFaultWords{0x01F0, 5, 5}));
        EXPECT_EQ(p.Unused2021, (std::array<uint8_t, 4>{1, 2, 3, 4}));
    }

    s.unit = UnitPhysical; // mA/V: thousandths
    s.alarm = AlarmMin;
    s.min = 3.8;
    s.hyst = 0.02;
    const TLimitParameters p = parametersOf(s);
    EXPECT_EQ(p.RelayDrive, 0);
    EXPECT_EQ(p.MinLimit, 3800);
    EXPECT_EQ(p.Hysteresis, 20);
}

TEST(ZV58300Record, ParametersToSettings)
{
    struct Case {
        uint16_t relayDrive;
        int16_t min, max;
        int unit, alarm;
        double minValue;
        bool bothOff;
    } cases[] = {
        {0, 500, MaxLimitOffValue, UnitPhysical, AlarmMin, 0.5, false},
        {1, 500, MaxLimitOffValue, UnitPercent, AlarmMin, 50.0, false},
        {1, MinLimitOffValue, 700, UnitPercent, AlarmMax, -3276.7, false},
        {1, 100, 700, UnitPercent, AlarmMinMax, 10.0, false},
        {1, MinLimitOffValue, MaxLimitOffValue, UnitPercent, AlarmMinMax, -3276.7, true},
    };
    for (const Case &c : cases) {
        TLimitParameters p;
        p.Input = 1;
        p.RelayDrive = c.relayDrive;
        p.MinLimit = c.min;
        p.MaxLimit = c.max;
        TZV58300Settings s;
        parametersToSettings(p, s);
        EXPECT_EQ(s.unit, c.unit);
        EXPECT_EQ(s.alarm, c.alarm);
        EXPECT_DOUBLE_EQ(s.min, c.minValue);
        EXPECT_EQ(s.bothLimitsOff, c.bothOff);
    }

    TLimitParameters p;
    p.Input = 40;  // no such row: the selection stays
    p.TeachIn = 7; // no such mode: "Aus"
    p.Hysteresis = 65535;
    p.OffDelay = pv::limit::LatchingWord;
    TZV58300Settings s;
    s.inputRow = 3;
    s.teachIn = TeachInPoint;
    parametersToSettings(p, s);
    EXPECT_EQ(s.inputRow, 3);
    EXPECT_EQ(s.teachIn, TeachInOff);
    EXPECT_DOUBLE_EQ(s.hyst, 65.535); // unsigned
    EXPECT_EQ(s.delayMode, DelayLatching);
}

TEST(ZV58300Record, BothLimitsOffAreWrittenBackUnchanged)
{
    TLimitParameters p;
    p.RelayDrive = 1;
    p.MinLimit = MinLimitOffValue;
    p.MaxLimit = MaxLimitOffValue;
    p.Hysteresis = 2;
    pv::limit::putFaultWords({0x01F0, 5, 5}, p);
    TZV58300Settings s;
    parametersToSettings(p, s);
    EXPECT_EQ(parametersOf(s), p);

    s.bothLimitsOff = false; // the user set the values: they count
    s.min = 10;
    s.max = 90;
    const TLimitParameters set = parametersOf(s);
    EXPECT_EQ(set.MinLimit, 100);
    EXPECT_EQ(set.MaxLimit, 900);
}

TEST(ZV58300Record, ParametersSurviveSettingsAndBack)
{
    const TLimitParameters cases[] = {
        {.RelayDrive = 1, .MinLimit = 500, .MaxLimit = MaxLimitOffValue, .Hysteresis = 2,
         .FaultMask = 0x01F0, .FaultOnDelay = 5, .FaultMinOnTime = 5},
        {.Input = 16, .Alarm = 1, .TeachIn = 1, .Contact = 1, .OnDelay = 15, .MinLimit = MinLimitOffValue,
         .MaxLimit = 20500, .Hysteresis = 200, .FaultMask = 0x000F, .FaultOnDelay = 12},
        {.Input = 10, .TeachIn = 2, .RelayDrive = 1, .OffDelay = 0xFFFF, .MinLimit = -1000, .MaxLimit = 1000,
         .Hysteresis = 10, .FaultMask = 0x0180, .FaultMinOnTime = 30},
        {.Input = 5, .MinOnTime = 5, .MaxOnTime = 6, .OnDelay = 3, .OffDelay = 4, .MinLimit = 2000,
         .MaxLimit = 9000, .Hysteresis = 100, .FaultMask = 0x01F0, .FaultOnDelay = 5, .FaultMinOnTime = 5},
    };
    for (const TLimitParameters &p : cases) {
        TZV58300Settings s;
        parametersToSettings(p, s);
        EXPECT_EQ(parametersOf(s), p) << "input " << p.Input;
    }
}

// What the window shows for a record and nobody changes goes back as the
// window writes it: where writing the controls changes a word (teach-in other
// than 1 and 2, a relay drive above 1, the alarm word, bits of no fault item)
// as written, everywhere else as held, also where the controls cannot hold
// the word and show another value (a code of no row shown as row 0, a word
// beyond an edit shown at the edit's limit). A word made from a setting the
// user changed goes by the controls, also when the change ended on the value
// first shown; each delay word has its own setting, and the fault item the
// page checks by itself goes out as shown.
TEST(ZV58300Record, UntouchedWordsGoBackAsTheWindowWritesThem)
{
    using limit::TSetting;
    using limit::TTouched;
    TLimitParameters held{.Input = 17, .Alarm = 5, .TeachIn = 5, .RelayDrive = 9, .Contact = 3, .MinOnTime = 65000,
                          .MaxOnTime = 3, .OnDelay = 0xFFFE, .OffDelay = 7, .StartupDelay = 77, .MinLimit = 12345,
                          .MaxLimit = 30000, .Hysteresis = 5000, .Adjust = 0, .FaultMask = 0xFF03,
                          .FaultOnDelay = 0xFFFF, .FaultMinOnTime = 40000};
    TZV58300Settings shown;
    parametersToSettings(held, shown);
    EXPECT_EQ(shown.contact, -1); // item := word: no item for 3
    EXPECT_EQ(shown.teachIn, TeachInOff);
    // The controls hold what they can: row 0 for code 17 (the row shown
    // before), the limits and the hysteresis at their edits' limits.
    TZV58300Settings controls = shown;
    const TValueRange range = valueRange(controls.inputRow, controls.unit);
    controls.min = std::clamp(shown.min, range.minimum, range.maximum);
    controls.max = std::clamp(shown.max, range.minimum, range.maximum);
    controls.hyst = std::clamp(shown.hyst, range.hystMinimum, range.hystMaximum);
    for (double *t : {&controls.times.onDelay, &controls.times.minTime})
        *t = std::min(*t, limit::MaxRelayTime);
    EXPECT_EQ(controls.inputRow, 0);
    EXPECT_EQ(controls.delayMode, limit::DelayExtended);
    EXPECT_EQ(controls.max, 110.0);
    EXPECT_EQ(controls.hyst, 100.0);

    const TLimitParameters asShown = writtenAsShown(held, shown);
    TLimitParameters untouched = held;
    untouched.Alarm = 0;          // both limits on: MIN/MAX
    untouched.TeachIn = 0;        // "Aus"
    untouched.RelayDrive = 1;     // "%"
    untouched.FaultMask = 0x0183; // every bit of the items the mask checks
    untouched.StartupDelay = 0;   // register 2016, no setting of this model's
    EXPECT_EQ(asShown, untouched);
    TLimitParameters p = held;
    settingsToParameters(controls, p);
    keepUntouched(TTouched{}, asShown, p);
    EXPECT_EQ(p, untouched);

    struct Case {
        const char *what;
        std::vector<TSetting> touched;
        std::function<void(TZV58300Settings &)> change; // what the controls hold then
        std::function<void(TLimitParameters &)> expect;
    } cases[] = {
        {"row 3 chosen and row 0 again: row 0's code, and with a row of another code the limits and the "
         "hysteresis as their edits show them",
         {TSetting::Input}, [](TZV58300Settings &) {},
         [](TLimitParameters &q) {
             q.Input = 0;
             q.MinLimit = q.MaxLimit = 1100;
             q.Hysteresis = 1000;
         }},
        {"the alarm kind changed and back: the limits as read", {TSetting::Alarm}, [](TZV58300Settings &) {},
         [](TLimitParameters &) {}},
        {"the MIN alarm chosen: MIN as its edit shows it", {TSetting::Alarm},
         [](TZV58300Settings &s) { s.alarm = AlarmMin; },
         [](TLimitParameters &q) {
             q.MinLimit = 1100;
             q.MaxLimit = MaxLimitOffValue;
         }},
        {"hysteresis changed and back to the edit's maximum", {TSetting::Hyst}, [](TZV58300Settings &) {},
         [](TLimitParameters &q) { q.Hysteresis = 1000; }},
        {"MAX changed and back to the edit's maximum: that limit alone", {TSetting::Max},
         [](TZV58300Settings &) {}, [](TLimitParameters &q) { q.MaxLimit = 1100; }},
        {"N/C chosen", {TSetting::Contact}, [](TZV58300Settings &s) { s.contact = 1; },
         [](TLimitParameters &q) { q.Contact = 1; }},
        {"teach-in on the switching point", {TSetting::TeachIn}, [](TZV58300Settings &s) { s.teachIn = TeachInPoint; },
         [](TLimitParameters &q) { q.TeachIn = 1; }},
        {"MAX alarm chosen, MAX edited: both limits from the edits", {TSetting::Alarm, TSetting::Max},
         [](TZV58300Settings &s) {
             s.alarm = AlarmMax;
             s.max = 80.0;
         },
         [](TLimitParameters &q) {
             q.Alarm = 1;
             q.MinLimit = MinLimitOffValue;
             q.MaxLimit = 800;
         }},
        {"the unit switched and back: the record's values, though the edits hold them at their limits",
         {TSetting::Unit}, [](TZV58300Settings &) {}, [](TLimitParameters &) {}},
        {"a fault item checked: the mask by its items", {TSetting::FaultItems},
         [](TZV58300Settings &s) { s.fault.checked[0] = false; }, [](TLimitParameters &q) { q.FaultMask = 0x0182; }},
        {"the fault page opened: \"keine Versorgung\" checked by the page goes out", {},
         [](TZV58300Settings &s) { s.fault.checked[4] = true; }, [](TLimitParameters &q) { q.FaultMask = 0x0193; }},
        {"the ON delay changed and back to its edit's maximum: 2014 alone", {TSetting::OnDelay},
         [](TZV58300Settings &) {}, [](TLimitParameters &q) { q.OnDelay = 60000; }},
        {"the mode chosen again: every delay word by the edits", {TSetting::Delay}, [](TZV58300Settings &) {},
         [](TLimitParameters &q) {
             q.OnDelay = 60000;
             q.MinOnTime = 60000;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TTouched touched;
        for (TSetting t : c.touched)
            touched.touch(t);
        TZV58300Settings now = controls;
        c.change(now);
        TLimitParameters q = held;
        settingsToParameters(now, q);
        keepUntouched(touched, asShown, q);
        TLimitParameters want = untouched;
        c.expect(want);
        EXPECT_EQ(q, want);
    }
    // A preset sets teach-in, the alarm kind and both points as the user
    // would, though the controls showed "Aus" and MIN/MAX already: their
    // words go by the controls; the contact nobody set stays.
    TTouched preset;
    presetSet(preset);
    TLimitParameters q = held;
    settingsToParameters(controls, q);
    keepUntouched(preset, asShown, q);
    EXPECT_EQ(q.TeachIn, 0);
    EXPECT_EQ(q.Alarm, 0);
    EXPECT_EQ(q.MinLimit, 1100);
    EXPECT_EQ(q.MaxLimit, 1100);
    EXPECT_EQ(q.Contact, 3);
    EXPECT_EQ(q.Hysteresis, 5000);
}

// An edit the user did not change stands for the record's value while the
// row, the unit and the alarm kind go out as read, through a choice changed
// and changed back too, also where the edit holds the value at a limit or
// rounds it; with another row or unit the limits and the hysteresis go as
// their edits show them, with another alarm kind the limits.
TEST(ZV58300Record, AnUnchangedEditStandsForTheRecordsValue)
{
    using limit::TSetting;
    // 0 ... 20 mA in %: MIN alarm at 115.0 %, beyond the edit's 110.0, and a
    // hysteresis of 250 % beyond every row's. +-20 mA: MAX alarm at 120.0 %,
    // the edit's maximum there.
    const TLimitParameters minBeyond{.Input = 0, .RelayDrive = 1, .MinLimit = 1150, .MaxLimit = MaxLimitOffValue,
                                     .Hysteresis = 2500};
    const TLimitParameters maxWhole{.Input = 2, .Alarm = 1, .RelayDrive = 1, .MinLimit = MinLimitOffValue,
                                    .MaxLimit = 1200, .Hysteresis = 20};
    // 0 ... 20 mA in %: both limits, MAX far beyond its edit. In mA: MAX at
    // 12.345 mA, finer than the edit's two decimals.
    const TLimitParameters minMaxBeyond{.Input = 0, .RelayDrive = 1, .MinLimit = 1150, .MaxLimit = 30000,
                                        .Hysteresis = 2};
    const TLimitParameters maxFine{.Input = 0, .Alarm = 1, .RelayDrive = 0, .MinLimit = MinLimitOffValue,
                                   .MaxLimit = 12345, .Hysteresis = 200};
    struct Case {
        const char *what;
        const TLimitParameters &held;
        std::vector<TSetting> touched;
        int row, unit;
        double min, max, hyst; // what the edits show
        std::function<void(TLimitParameters &)> expect;
    } cases[] = {
        {"+-20 mA chosen: 115.0 shown whole, the hysteresis at the edit's 200.0", minBeyond, {TSetting::Input}, 2,
         UnitPercent, 115.0, 110.0, 200.0,
         [](TLimitParameters &q) {
             q.Input = 2;
             q.Hysteresis = 2000;
         }},
        {"+-20 mA and 0 ... 20 mA again: 110.0 shown, the record's 1150 goes", minBeyond, {TSetting::Input}, 0,
         UnitPercent, 110.0, 110.0, 100.0, [](TLimitParameters &) {}},
        {"mA chosen: the values as the edits show them", minBeyond, {TSetting::Unit}, 0, UnitPhysical, 22.0, 22.0,
         20.0,
         [](TLimitParameters &q) {
             q.RelayDrive = 0;
             q.MinLimit = 22000;
             q.Hysteresis = 20000;
         }},
        {"mA and % again: the record's values", minBeyond, {TSetting::Unit}, 0, UnitPercent, 110.0, 110.0, 100.0,
         [](TLimitParameters &) {}},
        {"MIN typed at the edit's maximum: as the edit holds it", minBeyond, {TSetting::Min}, 0, UnitPercent, 110.0,
         110.0, 100.0, [](TLimitParameters &q) { q.MinLimit = 1100; }},
        {"0 ... 20 mA chosen: 120.0, shown whole before, cut to 110.0", maxWhole, {TSetting::Input}, 0,
         UnitPercent, -5.0, 110.0, 2.0,
         [](TLimitParameters &q) {
             q.Input = 0;
             q.MaxLimit = 1100;
         }},
        {"0 ... 20 mA and +-20 mA again: the record's 1200", maxWhole, {TSetting::Input}, 2, UnitPercent, -110.0,
         120.0, 2.0, [](TLimitParameters &) {}},
        {"the alarm kind changed and back: 110.0 shown, the record's 1150", minBeyond, {TSetting::Alarm}, 0,
         UnitPercent, 110.0, 110.0, 100.0, [](TLimitParameters &) {}},
        {"MIN/MAX 1150 / 30000: the kind changed and back, both as read", minMaxBeyond, {TSetting::Alarm}, 0,
         UnitPercent, 110.0, 110.0, 0.2, [](TLimitParameters &) {}},
        {"mA, MAX 12345 shown 12.35: the kind changed and back, as read", maxFine, {TSetting::Alarm}, 0,
         UnitPhysical, -1.0, 12.35, 0.2, [](TLimitParameters &) {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TZV58300Settings shown;
        parametersToSettings(c.held, shown);
        const TLimitParameters asShown = writtenAsShown(c.held, shown);
        TZV58300Settings now = shown;
        now.inputRow = c.row;
        now.unit = c.unit;
        now.min = c.min;
        now.max = c.max;
        now.hyst = c.hyst;
        limit::TTouched touched;
        for (TSetting t : c.touched)
            touched.touch(t);
        TLimitParameters q = c.held;
        settingsToParameters(now, q);
        keepUntouched(touched, asShown, q);
        TLimitParameters want = asShown;
        c.expect(want);
        EXPECT_EQ(q, want);
    }
}

// A record with both limits off keeps them off until the user sets a limit:
// then both come from their edits, as the window writes them.
TEST(ZV58300Record, SettingALimitOfABothOffRecordTurnsBothOn)
{
    using limit::TSetting;
    const TLimitParameters held{.RelayDrive = 1, .MinLimit = MinLimitOffValue, .MaxLimit = MaxLimitOffValue,
                                .Hysteresis = 2, .FaultMask = 0x0183};
    TZV58300Settings shown;
    parametersToSettings(held, shown);
    ASSERT_TRUE(shown.bothLimitsOff);
    const TLimitParameters asShown = writtenAsShown(held, shown);
    const struct {
        TSetting touched;
        int16_t min, max;
    } cases[] = {
        {TSetting::Hyst, MinLimitOffValue, MaxLimitOffValue},
        {TSetting::Min, 100, 1100},
        {TSetting::Max, 100, 1100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.touched));
        limit::TTouched touched;
        touched.touch(c.touched);
        TZV58300Settings now = shown; // the edits at 10 % and their maximum
        now.min = 10.0;
        now.max = 110.0;
        now.bothLimitsOff = c.touched == TSetting::Hyst;
        TLimitParameters p = held;
        settingsToParameters(now, p);
        keepUntouched(touched, asShown, p);
        EXPECT_EQ(p.MinLimit, c.min);
        EXPECT_EQ(p.MaxLimit, c.max);
    }
}
