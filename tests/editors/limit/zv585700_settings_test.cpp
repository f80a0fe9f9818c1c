// The ZV58500 and ZV58700: shunt conversions, the switching-point edits'
// range, the diagram value texts, the overlap check, the ZV58700 input range,
// and the rules between their settings and their device words.

#include "common/utils.h"
#include "editors/limit/zv585700_settings.h"
#include "support/systemlocale.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace pv;
using namespace pv::zv585700;
using pv::limit::TLimitModel;

namespace {

// Builds a ZV58500 record on the external shunt input with the given shunt voltage in mV and
// current in A. Every other field keeps the model's defaults, so a case only states what it
// changes. The 60 mV at 20 A used below is 3 mV per ampere.
TZV585700Settings shunt(double mV, double A)
{
    TZV585700Settings s = defaultSettings(TLimitModel::ZV58500);
    s.input = InputShunt;
    s.shuntV = mV;
    s.shuntA = A;
    return s;
}

// The target is a default-constructed record, so a word settingsToParameters does not write keeps
// its default here. ZV58700MaxAlarm pre-fills its record to show which words are left alone.
TLimitParameters parametersOf(TLimitModel model, const TZV585700Settings &s)
{
    TLimitParameters p;
    settingsToParameters(model, s, p);
    return p;
}

// Holds the program language at "en" for the scope of one test. On leaving the scope it sets "de",
// whatever the language was before.
struct English {
    English() { pv::CurrentLanguage = QStringLiteral("en"); }
    ~English() { pv::CurrentLanguage = QStringLiteral("de"); }
};

} // namespace

// At 60 mV for 20 A, 10 A gives 10 × 60 / 20 = 30 mV, and 30 mV gives 10 A back. The same settings
// on another input pass both values through exactly, which is why the second half compares with
// EXPECT_EQ.
TEST(ZV585700Inputs, ShuntConversionsActOnlyForTheShunt)
{
    TZV585700Settings s = shunt(60, 20);
    EXPECT_NEAR(primaryToShunt(s, 10), 30.0, 1e-6);
    EXPECT_NEAR(shuntToPrimary(s, 30), 10.0, 1e-6);
    s.input = Input150mV;
    EXPECT_EQ(primaryToShunt(s, 10), 10.0);
    EXPECT_EQ(shuntToPrimary(s, 30), 30.0);
}

// Each shunt maximum is 165 mV converted to amperes: 165 × 20 / 60 = 55 A, 165 × 10000 / 60 =
// 27500 A (shown as 27.5 kA with scale 1000), and 165 × 0.1 / 1 = 16.5 A. Invalid shunts, such as
// zero volts or a negative current, fall back to the 5.6 A range with valid cleared. An unknown
// input code of -1 gets that same range with valid set. The ZV58700 ignores the shunt and always
// gets volts up to 300.
TEST(ZV585700Inputs, UpdateInputRange)
{
    struct Case {
        TLimitModel model;
        TZV585700Settings s;
        const char *unit;
        int decimals;
        double maximum, increment, scale;
        bool valid;
    } cases[] = {
        {TLimitModel::ZV58500, shunt(60, 20), "A", 2, 55, 0.1, 1, true},
        {TLimitModel::ZV58500, shunt(60, 10000), "kA", 2, 27500, 0.1, 1000, true},
        {TLimitModel::ZV58500, shunt(1, 0.1), "A", 2, 16.5, 0.1, 1, true},
        {TLimitModel::ZV58500, shunt(150, 1), "A", 3, 1.1, 0.01, 1, true},
        {TLimitModel::ZV58500, shunt(100, 100), "A", 1, 165, 1, 1, true},
        {TLimitModel::ZV58500, shunt(75, 1000), "A", 0, 2200, 10, 1, true},
        // a very large ratio: decimals held at 0, never negative
        {TLimitModel::ZV58500, shunt(0.1, 10000), "kA", 0, 16500000, 10, 1000, true},
        {TLimitModel::ZV58500, shunt(0, 20), "A", 3, 5.6, 0.1, 1, false},
        {TLimitModel::ZV58500, shunt(60, -20), "A", 3, 5.6, 0.1, 1, false},
        {TLimitModel::ZV58500, [] { auto s = shunt(60, 20); s.input = Input150mV; return s; }(), "mV", 2, 165, 1, 1, true},
        {TLimitModel::ZV58500, [] { auto s = shunt(60, 20); s.input = Input5A; return s; }(), "A", 3, 5.6, 0.1, 1, true},
        {TLimitModel::ZV58500, [] { auto s = shunt(60, 20); s.input = -1; return s; }(), "A", 3, 5.6, 0.1, 1, true},
        {TLimitModel::ZV58700, shunt(60, 20), "V", 1, 300, 1, 1, true},
    };
    // Each case is computed on its own; updateInputRange reads only the model and the settings
    // passed in.
    for (const Case &c : cases) {
        const TInputRange r = updateInputRange(c.model, c.s);
        // Labels a failure with the shunt values and the input code, because many cases share the
        // same model.
        SCOPED_TRACE(testing::Message() << c.s.shuntV << " mV at " << c.s.shuntA << " A, input " << c.s.input);
        EXPECT_EQ(r.unitText, QString::fromLatin1(c.unit));
        EXPECT_EQ(r.decimals, c.decimals);
        // The tolerance is relative to the expected value, as the maxima span 1.1 to 1.65e7.
        EXPECT_NEAR(r.maximum, c.maximum, c.maximum * 1e-6);
        EXPECT_DOUBLE_EQ(r.increment, c.increment);
        // The scale is exactly 1 or 1000, so an exact comparison holds.
        EXPECT_EQ(r.scale, c.scale);
        EXPECT_EQ(r.valid, c.valid);
    }
}

// Shunt values a file or a device may hold whose ratio leaves float's range:
// the coarsest or the finest scale, and a text for every value.
TEST(ZV585700Inputs, ShuntRatioBeyondFloatsRange)
{
    // A ratio that overflows gives the coarsest display: kA, 0 decimals, scale 1000. One that
    // underflows to zero gives the finest: A, 4 decimals, scale 1.
    struct Case {
        double mV, A;
        const char *unit;
        int decimals;
        double scale;
    } cases[] = {
        {1e-30, 3e38, "kA", 0, 1000}, // the ratio overflows to infinity
        {3e38, 1e-30, "A", 4, 1},     // the ratio underflows to 0
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mV << " mV at " << c.A << " A");
        const TZV585700Settings s = shunt(c.mV, c.A);
        const TInputRange r = updateInputRange(TLimitModel::ZV58500, s);
        EXPECT_EQ(r.unitText, QString::fromLatin1(c.unit));
        EXPECT_EQ(r.decimals, c.decimals);
        EXPECT_EQ(r.scale, c.scale);
        // Even at these extreme ratios the text for 10 A must not come out empty.
        EXPECT_FALSE(formatLimitText(TLimitModel::ZV58500, s, 10).isEmpty());
    }
}

TEST(ZV585700Inputs, FormatLimitText)
{
    // The guard keeps "en" only until the end of this test.
    English english;
    TZV585700Settings s = shunt(60, 20);
    EXPECT_EQ(formatLimitText(TLimitModel::ZV58500, s, 10), "10.00 A");
    EXPECT_EQ(formatLimitText(TLimitModel::ZV58500, shunt(60, 10000), 5000), " 5.00 kA");
    s.input = Input5A;
    EXPECT_EQ(formatLimitText(TLimitModel::ZV58500, s, 1.99), "1.990 A");
    s.input = Input150mV;
    EXPECT_EQ(formatLimitText(TLimitModel::ZV58500, s, 2.5), " 2.50 mV");
    // An unknown input makes the ZV58500 text empty. The ZV58700 still formats 230 V with the same
    // settings, because it does not look at the input code.
    s.input = -1;
    EXPECT_EQ(formatLimitText(TLimitModel::ZV58500, s, 2.5), "");
    EXPECT_EQ(formatLimitText(TLimitModel::ZV58700, s, 230), "230.0 V");
    // The regional settings decide the separator, not the program's language.
    pv::CurrentLanguage = QStringLiteral("de");
    EXPECT_EQ(formatLimitText(TLimitModel::ZV58700, s, 24), " 24.0 V");
    // The pretended system locale lasts to the end of the test. Only from here on does the decimal
    // comma appear.
    const pvtest::PretendSystem german("de_DE");
    EXPECT_EQ(formatLimitText(TLimitModel::ZV58700, s, 24), " 24,0 V");
}

// The same sides object is reused across calls. Each successful call must set both flags itself,
// since the earlier call left them set.
TEST(ZV585700Inputs, AlarmSides)
{
    TAlarmSides sides{};
    ASSERT_TRUE(alarmSides(AlarmMin, sides));
    EXPECT_EQ(sides.minCaption, "MIN");
    EXPECT_TRUE(sides.min && !sides.max);
    ASSERT_TRUE(alarmSides(AlarmMax, sides));
    EXPECT_TRUE(!sides.min && sides.max);
    ASSERT_TRUE(alarmSides(AlarmWindow, sides));
    EXPECT_EQ(sides.minCaption, "LOW");
    EXPECT_EQ(sides.maxCaption, "HIGH");
    EXPECT_TRUE(sides.min && sides.max);
    // An alarm code outside the three kinds is reported by returning false; the contents of sides
    // are not checked afterwards.
    EXPECT_FALSE(alarmSides(-1, sides));
}

// The ZV58500 numbers follow a 1 % hysteresis on each point. MAX 2.05 releases at 2.0295 and MIN 2
// at 2.02, a gap of 0.0095, which is above the 0.0056 needed. With MAX at 2.02 it releases at
// 1.9998, below MIN's release, so the window conflicts. On the ZV58700 the hysteresis is in volts:
// 21 - 0.4 = 20.6 and 20 + 0.4 = 20.4 leave less than 0.3 V.
TEST(ZV585700Check, OverlappingWindowLimits)
{
    struct Case {
        TLimitModel model;
        int alarm;
        double min, max, hystMin, hystMax;
        bool conflict;
    } cases[] = {
        {TLimitModel::ZV58500, AlarmWindow, 2, 2.05, 1, 1, false}, // 2.0295 - 2.02 above 0.0056
        {TLimitModel::ZV58500, AlarmWindow, 2, 2.02, 1, 1, true},
        {TLimitModel::ZV58500, AlarmMax, 2, 2.02, 1, 1, false},    // only the window can overlap
        {TLimitModel::ZV58500, AlarmWindow, -2.02, -2, 1, 1, true}, // negative points release inwards too
        {TLimitModel::ZV58500, AlarmWindow, -3, -2, 1, 1, false},
        {TLimitModel::ZV58700, AlarmWindow, 21.6, 26.4, 0.24, 0.24, false},
        {TLimitModel::ZV58700, AlarmWindow, 20, 21, 0.4, 0.4, true},  // 20.6 - 20.4 below 0.3 V
        {TLimitModel::ZV58700, AlarmWindow, 20, 21, 0.3, 0.3, false}, // 0.4 V left
        {TLimitModel::ZV58700, AlarmWindow, -21, -20, 0.4, 0.4, true},
    };
    for (const Case &c : cases) {
        TZV585700Settings s = defaultSettings(c.model);
        // The 5 A input fixes the ZV58500 range the points are judged in. The ZV58700 cases get it
        // too, as shared setup.
        s.input = Input5A;
        s.alarm = c.alarm;
        s.min = c.min;
        s.max = c.max;
        s.hystMin = c.hystMin;
        s.hystMax = c.hystMax;
        EXPECT_EQ(configConflict(c.model, s), c.conflict) << c.min << " / " << c.max;
    }
}

// The input range code follows the largest magnitude a switching point reaches, including a MIN
// point's release. Up to 75 V gives 0, up to 150 V gives 1, and beyond that 2. For example, MIN 74
// with hysteresis 2 releases at 76 and gives 1, while MIN 73 releases at 75 and stays 0. MAX 150
// is 1, and 150.01 is 2.
TEST(ZV585700Record, ZV58700InputRangeFromTheLimits)
{
    struct Case {
        int alarm;
        double min, max, hystMin, hystMax;
        uint16_t code;
    } cases[] = {
        {AlarmWindow, -200, 100, 1, 1, 2},
        {AlarmMax, 0, 60, 1, 1, 0},
        {AlarmMin, 74, 0, 2, 1, 1},     // released at 76 V
        {AlarmMin, 73, 0, 2, 1, 0},
        {AlarmMin, -76, 0, 0.5, 1, 1},  // the magnitude counts
        {AlarmMax, 0, 150, 1, 1, 1},
        {AlarmMax, 0, 150.01, 1, 1, 2},
        {AlarmWindow, -80, 10, 1, 1, 1},
    };
    for (const Case &c : cases) {
        TZV585700Settings s = defaultSettings(TLimitModel::ZV58700);
        s.alarm = c.alarm;
        s.min = c.min;
        s.max = c.max;
        s.hystMin = c.hystMin;
        s.hystMax = c.hystMax;
        // Only the Input word is checked; the limits themselves are covered by the other record
        // tests.
        EXPECT_EQ(parametersOf(TLimitModel::ZV58700, s).Input, c.code) << c.min << " / " << c.max;
    }
}

// The ZV58500 words depend on the input. On the shunt they hold millivolts × 100: 10 A is 30 mV,
// which is 3000. On 5 A they hold amperes × 1000: 1.234 gives 1234. On 150 mV they hold millivolts
// × 100: 12.5 gives 1250.
TEST(ZV585700Record, LimitsScaledByInputForEveryAlarm)
{
    struct Case {
        int input;
        double value;
        int16_t word;
    } cases[] = {
        {InputShunt, 10, 3000}, // 60 mV at 20 A: 30 mV
        {Input5A, 1.234, 1234},
        {Input150mV, 12.5, 1250},
    };
    for (const Case &c : cases) {
        for (int alarm : {AlarmMin, AlarmMax, AlarmWindow}) {
            TZV585700Settings s = shunt(60, 20);
            s.input = c.input;
            s.alarm = alarm;
            // Both points get the same value, so whichever side the alarm kind uses carries the
            // same word. The side it does not use must get its off word.
            s.min = s.max = c.value;
            const TLimitParameters p = parametersOf(TLimitModel::ZV58500, s);
            EXPECT_EQ(p.Alarm, alarm) << "input " << c.input;
            EXPECT_EQ(p.MinLimit, alarm == AlarmMax ? MinLimitOffValue : c.word);
            EXPECT_EQ(p.MaxLimit, alarm == AlarmMin ? MaxLimitOffValue : c.word);
        }
    }
}

// The ZV58700 words are volts × 100: 230 V gives 23000 and a 1 V hysteresis gives 100. Input code
// 2 follows because 230 V is beyond 150 V. StartupDelay 20 comes from the model's defaults.
TEST(ZV585700Record, ZV58700MaxAlarm)
{
    TZV585700Settings s = defaultSettings(TLimitModel::ZV58700);
    s.alarm = AlarmMax;
    s.max = 230.0;
    s.hystMax = 1.0;
    s.filterOn = false;
    s.acdc = ModeACTrueRms;
    TLimitParameters p;
    // These words are pre-set to show how they are treated. TeachIn survives the conversion
    // untouched, while RelayDrive is rewritten to 0.
    p.TeachIn = 9; // register 2002 is not the settings'
    p.RelayDrive = 1;
    settingsToParameters(TLimitModel::ZV58700, s, p);
    EXPECT_EQ(p.Alarm, 1);
    EXPECT_EQ(p.MinLimit, MinLimitOffValue);
    EXPECT_EQ(p.MaxLimit, 23000);
    EXPECT_EQ(p.HysteresisMax, 100);
    EXPECT_EQ(p.Filter, FilterOff);
    EXPECT_EQ(p.SignalKind, 2);
    EXPECT_EQ(p.Input, 2);
    EXPECT_EQ(p.ShuntVoltage, 0.0f);
    EXPECT_EQ(p.StartupDelay, 20);
    EXPECT_EQ(p.TeachIn, 9);
    EXPECT_EQ(p.RelayDrive, 0);
}

// The device word 1 together with usable shunt values is shown as the shunt input, and the
// record's Input is rewritten to 2. parametersToSettings therefore changes the record it reads. A
// word 1 without shunt values is shown as 150 mV. Word 0 is 5 A whatever the shunt holds. An
// unknown 7 is shown as -1 and left in the record.
TEST(ZV585700Record, ZV58500InputInference)
{
    struct Case {
        uint16_t input;
        float shuntV, shuntA;
        int shownInput;
        uint16_t recordInput;
    } cases[] = {
        {1, 60, 20, InputShunt, 2},  // the device knows only 150 mV
        {0, 60, 20, Input5A, 0},
        {1, 0, 0, Input150mV, 1},
        {2, 0.04f, 0.04f, InputShunt, 2},
        {0, 0, 0, Input5A, 0},
        {7, 0, 0, -1, 7},
    };
    for (const Case &c : cases) {
        TLimitParameters p;
        p.Input = c.input;
        p.ShuntVoltage = c.shuntV;
        p.ShuntCurrent = c.shuntA;
        TZV585700Settings s = defaultSettings(TLimitModel::ZV58500);
        parametersToSettings(TLimitModel::ZV58500, p, s);
        EXPECT_EQ(s.input, c.shownInput) << "input " << c.input;
        EXPECT_EQ(p.Input, c.recordInput);
        // The shunt values are compared only for the 60 mV case; the 0.04 values are not pinned by
        // this test.
        if (c.shownInput == InputShunt && c.shuntV > 1) {
            EXPECT_EQ(s.shuntV, c.shuntV);
            EXPECT_EQ(s.shuntA, c.shuntA);
        }
    }
}

TEST(ZV585700Record, ParametersToSettingsScales)
{
    // Designated initializers must follow the member order of TLimitParameters. Any member not
    // named is value-initialized.
    TLimitParameters p{.Input = 1, .SignalKind = 1, .Filter = 9.99f, .ShuntVoltage = 60, .ShuntCurrent = 20,
                       .StartupDelay = 30, .MinLimit = 3000, .MaxLimit = MaxLimitOffValue, .Hysteresis = 15};
    TZV585700Settings s = defaultSettings(TLimitModel::ZV58500);
    // Input 1 with a 60 mV / 20 A shunt is read as the shunt input, so MinLimit 3000 is 30.00 mV,
    // which is 10 A. Hysteresis 15 becomes 1.5 and StartupDelay 30 becomes 3.0 s. A Filter word of
    // 9.99 leaves the filter off.
    parametersToSettings(TLimitModel::ZV58500, p, s);
    EXPECT_NEAR(s.min, 10.0, 1e-6);
    EXPECT_DOUBLE_EQ(s.hystMin, 1.5);
    EXPECT_FALSE(s.filterOn);
    EXPECT_EQ(s.acdc, ModeACAverage);
    EXPECT_EQ(s.alarm, AlarmMin);
    EXPECT_EQ(s.delayMode, pv::limit::DelayExtended);
    EXPECT_DOUBLE_EQ(s.times.startup, 3.0);

    // Assigning a designated initializer resets every other word to its default. For the ZV58700,
    // -2150 then gives -21.5 V and 24 gives 0.24 V.
    p = {.MinLimit = -2150, .Hysteresis = 24};
    TZV585700Settings v = defaultSettings(TLimitModel::ZV58700);
    parametersToSettings(TLimitModel::ZV58700, p, v);
    EXPECT_DOUBLE_EQ(v.min, -21.5);
    EXPECT_DOUBLE_EQ(v.hystMin, 0.24);
}

// Each record must come back word for word after going to settings and back, including edge words
// such as OffDelay 0xFFFF and HysteresisMax 1000.
TEST(ZV585700Record, ParametersSurviveSettingsAndBack)
{
    struct Case {
        TLimitModel model;
        TLimitParameters p;
    } cases[] = {
        {TLimitModel::ZV58500,
         {.Alarm = 1, .Filter = 100, .StartupDelay = 20, .MinLimit = MinLimitOffValue, .MaxLimit = 1000,
          .Hysteresis = 10, .HysteresisMax = 10, .FaultMask = 0x03D0, .FaultOnDelay = 5, .FaultMinOnTime = 5}},
        {TLimitModel::ZV58500,
         {.Input = 2, .SignalKind = 2, .Alarm = 2, .Filter = 1, .ShuntVoltage = 60, .ShuntCurrent = 20,
          .Contact = 1, .OnDelay = 10, .StartupDelay = 20, .MinLimit = 3000, .MaxLimit = 4500, .Hysteresis = 2,
          .HysteresisMax = 1000, .FaultMask = 0x000C, .FaultMinOnTime = 7}},
        {TLimitModel::ZV58500,
         {.Input = 1, .SignalKind = 1, .Filter = 100, .OffDelay = 0xFFFF, .StartupDelay = 20, .MinLimit = 1250,
          .MaxLimit = MaxLimitOffValue, .Hysteresis = 5, .HysteresisMax = 10, .FaultMask = 0x0380,
          .FaultOnDelay = 5, .FaultMinOnTime = 5}},
        {TLimitModel::ZV58700,
         {.Input = 2, .Alarm = 2, .Filter = 100, .MinOnTime = 5, .MaxOnTime = 5, .StartupDelay = 20,
          .MinLimit = -20000, .MaxLimit = 10000, .Hysteresis = 24, .HysteresisMax = 100, .FaultMask = 0x03D0,
          .FaultOnDelay = 5, .FaultMinOnTime = 5}},
        {TLimitModel::ZV58700,
         {.SignalKind = 2, .Alarm = 1, .Filter = 1, .Contact = 1, .MinOnTime = 3, .MaxOnTime = 4, .OnDelay = 1,
          .OffDelay = 2, .StartupDelay = 99, .MinLimit = MinLimitOffValue, .MaxLimit = 6000, .Hysteresis = 24,
          .HysteresisMax = 24, .FaultMask = 0x03D0, .FaultOnDelay = 5, .FaultMinOnTime = 5}},
    };
    for (const Case &c : cases) {
        TLimitParameters p = c.p;
        TZV585700Settings s = defaultSettings(c.model);
        parametersToSettings(c.model, p, s);
        // The compared record starts from defaults via parametersOf, so every word in the case
        // must be produced by the settings alone.
        EXPECT_EQ(parametersOf(c.model, s), c.p) << "limits " << c.p.MinLimit << " / " << c.p.MaxLimit;
    }
}

// What the window shows for a record and nobody changes goes back as the
// window writes it: a filter word between on and off as "Ein" (100.0), shunt
// values beside the 5 A input as 0.0, a fault mask with every bit of the
// items it checks, and register 2010 as 0. Everything else goes back as
// held, also where the controls cannot hold the word and show another
// value: codes of no item (no selection; an alarm word with both limits
// beside it), words beyond the edits (shown at the edit's limit), the
// ZV58700's input range while the words it is worked out from go out as
// read. A word made from a setting the user changed goes by the controls,
// also when the change ended on the value first shown; a switching point
// nobody changed stands for the record's word while the input, the shunt and
// the alarm kind go out as read, and goes by its edit, converted by what
// goes out, once one of them goes out otherwise. Each delay word has its own
// setting, and the fault item the page checks by itself goes out as shown.
TEST(ZV585700Record, UntouchedWordsGoBackAsTheWindowWritesThem)
{
    using limit::TSetting;
    using limit::TTouched;
    // touched lists the settings the user edited, change applies what the controls end up holding,
    // and expect edits the baseline record into the words that must go out.
    struct Case {
        const char *what;
        std::vector<TSetting> touched;
        std::function<void(TZV585700Settings &)> change; // what the controls hold then
        std::function<void(TLimitParameters &)> expect;
    };
    // held is the record as read from the device. written turns it into what saving the unchanged
    // window produces, and that result is the baseline every case starts from.
    struct Model {
        TLimitModel model;
        TLimitParameters held;
        void (*written)(TLimitParameters &); // what writing the controls changes
        std::vector<Case> cases;
    } models[] = {
        {TLimitModel::ZV58500,
         {.Input = 0, .SignalKind = 5, .Alarm = 7, .TeachIn = 9, .Filter = 50.0f, .ShuntVoltage = 1e6f,
          .ShuntCurrent = 0.01f, .Contact = 2, .MinOnTime = 65000, .StartupDelay = 10, .MinLimit = 1234,
          .MaxLimit = 0x7FFE, .Hysteresis = 0, .HysteresisMax = 5000, .FaultMask = 0x0007,
          .FaultMinOnTime = 0xFFFF},
         [](TLimitParameters &w) {
             w.Filter = 100.0f;                      // "Ein"
             w.ShuntVoltage = w.ShuntCurrent = 0.0f; // beside the 5 A input
             w.FaultMask = 0x0004;                   // every bit of the items it checks
         },
         {
             {"MAX hysteresis changed and back to the edit's maximum", {TSetting::HystMax},
              [](TZV585700Settings &) {}, [](TLimitParameters &q) { q.HysteresisMax = 1000; }},
             {"MIN hysteresis changed and back to the edit's minimum", {TSetting::Hyst}, [](TZV585700Settings &) {},
              [](TLimitParameters &q) { q.Hysteresis = 2; }},
             {"AC chosen and DC again", {TSetting::SignalKind}, [](TZV585700Settings &s) { s.acdc = ModeDC; },
              [](TLimitParameters &q) { q.SignalKind = 0; }},
             {"N/O chosen", {TSetting::Contact}, [](TZV585700Settings &s) { s.contact = 0; },
              [](TLimitParameters &q) { q.Contact = 0; }},
             {"MIN typed with no alarm item: that limit alone, the alarm word and MAX as read", {TSetting::Min},
              [](TZV585700Settings &s) { s.min = 1.5; }, [](TLimitParameters &q) { q.MinLimit = 1500; }},
             {"the input chosen again, the edits as they were: both limits as read, MAX beyond its edit",
              {TSetting::Input}, [](TZV585700Settings &) {}, [](TLimitParameters &) {}},
             {"the input chosen again, the MIN edit cut on the way: both limits as read (the edit shows the "
              "record's value again)",
              {TSetting::Input}, [](TZV585700Settings &s) { s.min = 1.0; }, [](TLimitParameters &) {}},
             {"another input: both limits as their edits show them there", {TSetting::Input},
              [](TZV585700Settings &s) { s.input = Input150mV; },
              [](TLimitParameters &q) {
                  // Code 1 is the 150 mV input, as in the inference test.
                  q.Input = 1;
                  q.MinLimit = 123; // the edits keep their numbers: 1.23 and 5.60 mV
                  q.MaxLimit = 560;
              }},
             {"the MIN alarm chosen: its words", {TSetting::Alarm},
              [](TZV585700Settings &s) { s.alarm = AlarmMin; },
              [](TLimitParameters &q) {
                  // Alarm word 0 is the MIN kind, and the unused MAX side takes its off word.
                  q.Alarm = 0;
                  q.MaxLimit = MaxLimitOffValue;
              }},
             {"start-up delay below its edit, the ON delay changed and back: 2014 alone", {TSetting::OnDelay},
              [](TZV585700Settings &) {}, [](TLimitParameters &) {}},
             {"the fault page opened: \"keine Versorgung\" checked by the page goes out", {},
              [](TZV585700Settings &s) { s.fault.checked[2] = true; },
              [](TLimitParameters &q) { q.FaultMask = 0x0014; }},
         }},
        {TLimitModel::ZV58700,
         {.Input = 0, .SignalKind = 3, .Alarm = 2, .Filter = 1.0f, .Contact = 1, .StartupDelay = 10000,
          .MinLimit = -32768, .MaxLimit = 27710, .Hysteresis = 0xFFFF, .HysteresisMax = 0, .FaultMask = 0x0003},
         [](TLimitParameters &w) {
             w.FaultMask = 0x0000; // the range as read: the limits and hystereses go out as read
         },
         {
             {"MIN changed and back to the edit's minimum: the range it needs", {TSetting::Min},
              [](TZV585700Settings &) {},
              [](TLimitParameters &q) {
                  // The held -32768 is -327.68 V, outside the ±300 V edit, so the control holds
                  // -300. Touching MIN sends that as -30000, with range code 2 because 300 V is
                  // beyond 150 V.
                  q.MinLimit = -30000;
                  q.Input = 2;
              }},
             {"MIN hysteresis changed and back to the edit's maximum: the range the words need", {TSetting::Hyst},
              [](TZV585700Settings &) {},
              [](TLimitParameters &q) {
                  // The held hysteresis word 0xFFFF is cut to the edit's maximum, which goes out
                  // as 10000, and the range becomes code 2.
                  q.Hysteresis = 10000;
                  q.Input = 2;
              }},
             {"the alarm kind changed and back: the range as read", {TSetting::Alarm}, [](TZV585700Settings &) {},
              [](TLimitParameters &) {}},
         }},
        {TLimitModel::ZV58700,
         {.Input = 2, .Filter = 100.0f, .MinLimit = 100, .MaxLimit = MaxLimitOffValue, .Hysteresis = 0xFFFF,
          .HysteresisMax = 24},
         [](TLimitParameters &) {},
         {
             // The hysteresis goes out as held, so the range is the one it needs,
             // not the one of the 100 V its edit shows.
             {"MIN typed again: the range the held hysteresis needs", {TSetting::Min}, [](TZV585700Settings &) {},
              [](TLimitParameters &) {}},
         }},
        {TLimitModel::ZV58700,
         {.Input = 1, .Alarm = 3, .Filter = 100.0f, .StartupDelay = 20, .MinLimit = 2160, .MaxLimit = 2640,
          .Hysteresis = 24, .HysteresisMax = 24, .FaultMask = 0x0008, .FaultOnDelay = 5, .FaultMinOnTime = 5},
         [](TLimitParameters &) {}, // an alarm word of no item: both limits and the range as read
         {
             {"MAX typed with no alarm item: the range both limits need", {TSetting::Max},
              [](TZV585700Settings &s) { s.max = 200.0; },
              [](TLimitParameters &q) {
                  // 200 V gives 20000, and since that is beyond 150 V the range code becomes 2.
                  q.MaxLimit = 20000;
                  q.Input = 2;
              }},
             {"WINDOW chosen: its words and the range they need", {TSetting::Alarm},
              [](TZV585700Settings &s) { s.alarm = AlarmWindow; },
              [](TLimitParameters &q) {
                  // The held limits of 21.60 and 26.40 V both stay within 75 V, so the window's
                  // range is code 0.
                  q.Alarm = 2;
                  q.Input = 0;
              }},
             {"the fault page opened", {}, [](TZV585700Settings &s) { s.fault.checked[2] = true; },
              [](TLimitParameters &q) { q.FaultMask = 0x0018; }},
         }},
        {TLimitModel::ZV58700,
         {.Input = 0, .Alarm = 3, .Filter = 100.0f, .StartupDelay = 20, .MinLimit = 2300,
          .MaxLimit = MaxLimitOffValue, .Hysteresis = 24, .HysteresisMax = 24, .FaultMask = 0x0008},
         [](TLimitParameters &) {},
         {
             // MAX off is no point to measure: the range is the one MIN needs.
             {"MIN typed with no alarm item and MAX off: the range MIN needs", {TSetting::Min},
              [](TZV585700Settings &s) { s.min = 21.7; }, [](TLimitParameters &q) { q.MinLimit = 2170; }},
             {"MIN typed beyond 150 V: the range it needs", {TSetting::Min},
              [](TZV585700Settings &s) { s.min = -160.0; },
              [](TLimitParameters &q) {
                  // -160 V gives -16000, and its magnitude beyond 150 V gives range code 2.
                  q.MinLimit = -16000;
                  q.Input = 2;
              }},
         }},
        // An external shunt of 200 mV at 20 A, beyond the voltage edit's
        // 150.0: the MAX point 30.00 mV is 3.00 A.
        {TLimitModel::ZV58500,
         {.Input = 2, .Alarm = 1, .Filter = 100.0f, .ShuntVoltage = 200.0f, .ShuntCurrent = 20.0f,
          .StartupDelay = 20, .MinLimit = MinLimitOffValue, .MaxLimit = 3000, .Hysteresis = 10, .HysteresisMax = 10},
         [](TLimitParameters &) {},
         {
             {"the shunt edit down and up to its 150.0: the shunt and MAX as the window shows them, 3.00 A at "
              "150 mV",
              {TSetting::Shunt}, [](TZV585700Settings &) {},
              [](TLimitParameters &q) {
                  // The control holds the shunt at 150 mV. The 3.00 A point it shows, converted at
                  // 150 mV for 20 A, is 3 × 150 / 20 = 22.5 mV, which goes out as 2250.
                  q.ShuntVoltage = 150.0f;
                  q.MaxLimit = 2250;
              }},
             {"MAX typed, the shunt untouched: converted by the 200 mV that go out", {TSetting::Max},
              [](TZV585700Settings &s) { s.max = 3.5; }, [](TLimitParameters &q) { q.MaxLimit = 3500; }},
             {"the alarm kind changed and back: MAX as read", {TSetting::Alarm}, [](TZV585700Settings &) {},
              [](TLimitParameters &) {}},
         }},
        // 60 mV at 20 A: MIN 165.00 mV is 55.00 A, the edit's end.
        {TLimitModel::ZV58500,
         {.Input = 2, .Alarm = 0, .Filter = 100.0f, .ShuntVoltage = 60.0f, .ShuntCurrent = 20.0f,
          .StartupDelay = 20, .MinLimit = 16500, .MaxLimit = MaxLimitOffValue, .Hysteresis = 10,
          .HysteresisMax = 10},
         [](TLimitParameters &) {},
         {
             {"the shunt voltage up and down: MIN as read", {TSetting::Shunt},
              [](TZV585700Settings &s) { s.min = 54.1; }, [](TLimitParameters &) {}},
             {"5 A and the shunt again: MIN as read", {TSetting::Input}, [](TZV585700Settings &s) { s.min = 5.6; },
              [](TLimitParameters &) {}},
             {"another shunt, 30 mV: MIN as its edit shows it, converted by it", {TSetting::Shunt},
              [](TZV585700Settings &s) { s.shuntV = 30.0; },
              [](TLimitParameters &q) {
                  // The edit's 55.00 A at 30 mV for 20 A is 55 × 30 / 20 = 82.5 mV, which goes out
                  // as 8250.
                  q.ShuntVoltage = 30.0f;
                  q.MinLimit = 8250;
              }},
         }},
        // The input range read stands while the words it is worked out from
        // go out as read, also where those words would need another.
        {TLimitModel::ZV58700,
         {.Input = 2, .Alarm = 0, .Filter = 100.0f, .StartupDelay = 20, .MinLimit = 2160,
          .MaxLimit = MaxLimitOffValue, .Hysteresis = 24, .HysteresisMax = 24},
         [](TLimitParameters &) {},
         {
             {"MIN typed: the range it needs", {TSetting::Min}, [](TZV585700Settings &s) { s.min = 22.0; },
              [](TLimitParameters &q) {
                  // 22.0 V gives 2200, and as the largest magnitude is within 75 V the held code 2
                  // drops to 0.
                  q.MinLimit = 2200;
                  q.Input = 0;
              }},
             {"the alarm kind changed and back: the range as read", {TSetting::Alarm}, [](TZV585700Settings &) {},
              [](TLimitParameters &) {}},
         }},
    };
    for (const Model &m : models) {
        SCOPED_TRACE(int(m.model));
        TLimitParameters held = m.held;
        TZV585700Settings shown = defaultSettings(m.model);
        // shown is what the window displays after reading the held record. It may hold values
        // beyond the edits, which are clamped just below.
        parametersToSettings(m.model, held, shown);
        // The controls hold the points and hystereses within their edits.
        TZV585700Settings controls = shown;
        // The switching points are clamped symmetrically to ± the range maximum of the input being
        // shown.
        const double maximum = updateInputRange(m.model, shown).maximum;
        const TEditLimits hyst = hysteresisLimits(m.model);
        controls.min = std::clamp(shown.min, -maximum, maximum);
        controls.max = std::clamp(shown.max, -maximum, maximum);
        controls.hystMin = std::clamp(shown.hystMin, hyst.minimum, hyst.maximum);
        controls.hystMax = std::clamp(shown.hystMax, hyst.minimum, hyst.maximum);
        controls.shuntV = std::clamp(shown.shuntV, ShuntVoltageLimits.minimum, ShuntVoltageLimits.maximum);
        controls.shuntA = std::clamp(shown.shuntA, ShuntCurrentLimits.minimum, ShuntCurrentLimits.maximum);
        for (double *t : {&controls.times.onDelay, &controls.times.offDelay, &controls.times.minTime,
                          &controls.times.maxTime})
            *t = std::clamp(*t, -0.1, limit::MaxRelayTime);
        // The start-up delay has its own bounds, separate from the relay times above.
        controls.times.startup = std::clamp(controls.times.startup, limit::MinStartupTime, limit::MaxStartupTime);

        TLimitParameters untouched = held;
        m.written(untouched);
        // Writing the shown settings without any touch must give exactly the baseline that written
        // produced.
        const TLimitParameters asShown = writtenAsShown(m.model, held, shown);
        EXPECT_EQ(asShown, untouched);
        TLimitParameters p = held;
        // Even with controls clamped away from the shown values, keepUntouched must restore every
        // word when nothing was touched.
        settingsToParameters(m.model, controls, p);
        keepUntouched(m.model, TTouched{}, controls, asShown, p);
        EXPECT_EQ(p, untouched);

        // Every case starts from the same controls and the same held record, so no case depends on
        // the one before it.
        for (const Case &c : m.cases) {
            SCOPED_TRACE(c.what);
            TTouched touched;
            for (TSetting t : c.touched)
                touched.touch(t);
            TZV585700Settings now = controls;
            c.change(now);
            // q starts as the held record, so any word settingsToParameters leaves alone keeps the
            // device's value before keepUntouched runs.
            TLimitParameters q = held;
            settingsToParameters(m.model, now, q);
            keepUntouched(m.model, touched, now, asShown, q);
            TLimitParameters want = untouched;
            c.expect(want);
            EXPECT_EQ(q, want);
        }
    }
}
