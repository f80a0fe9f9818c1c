// The limit-value switches' DIP-switch word: code placement, the code tables,
// the word of each model for its settings, and what the switch pictures show.

#include "editors/limit/limitdip.h"

#include <gtest/gtest.h>

using namespace pv::limit;

namespace {

// These settings give the word 0xEC002, in which the seven point bits at 13 hold code 55 for 50 %.
pv::zv58300::TZV58300Settings zv58300Base()
{
    // 4 ... 20 mA, percent, MIN alarm at 50 %, N/O, 0.2 %, no teach-in, standard delay and fault output.
    pv::zv58300::TZV58300Settings s;
    s.inputRow = 1;
    s.min = 50;
    s.hyst = 0.2;
    return s;
}

// These settings give the word 0x15002. It holds trip code 40 (1000 in the 5 A column) in bits 13
// ... 19, and hysteresis code 1 at bit 12.
pv::zv585700::TZV585700Settings zv58500Base()
{
    // 5 A, DC, filter on, MAX alarm at 1.000 A, 1 %, no delays, start-up 2.0 s, standard fault output.
    auto s = pv::zv585700::defaultSettings(TLimitModel::ZV58500);
    s.input = pv::zv585700::Input5A;
    s.alarm = pv::zv585700::AlarmMax;
    s.max = 1.0;
    s.hystMax = 1.0;
    return s;
}

// The default input with MAX at 230 V and 1 V hysteresis gives 0xEF002. That is voltage code 119
// (23000), placed as 0xEE000, plus hysteresis code 1 (0x1000).
pv::zv585700::TZV585700Settings zv58700Base()
{
    auto s = pv::zv585700::defaultSettings(TLimitModel::ZV58700);
    s.alarm = pv::zv585700::AlarmMax;
    s.max = 230.0;
    s.hystMax = 1.0;
    return s;
}

} // namespace

// placeCode(code, width, first) fills bits first ... first+width-1 in reverse order, so the code's
// top bit lands on the lowest bit. For example, 1 in 7 bits at 13 sets only bit 19 (0x80000). 126
// sets bits 13 ... 18 (0x7E000). 3 in 5 bits at 15 sets bits 18 and 19 (0xC0000).
TEST(LimitDipCodes, PlacementPutsTheTopBitOnTheLowestSwitch)
{
    EXPECT_EQ(placeCode(1, 7, 13), 0x80000u);
    EXPECT_EQ(placeCode(126, 7, 13), 0x7E000u);
    EXPECT_EQ(placeCode(127, 7, 13), 0xFE000u);
    EXPECT_EQ(placeCode(1, 3, 10), 0x1000u);
    EXPECT_EQ(placeCode(2, 2, 6), 0x40u);
    EXPECT_EQ(placeCode(3, 5, 15), 0xC0000u);
}

TEST(LimitDipCodes, GeneratedTables)
{
    // The rows mark where the step widths change. The 5 A column rises by 25 per code up to code
    // 44 (1100), by 50 from 45 to 120, and by 100 from 121. The 150 mV column rises by 100 up to
    // 88 (8800) and by 200 from 89. Code 127 holds 32768 in both columns.
    struct Trip {
        int code, a, mv;
        uint32_t bits;
    } trips[] = {
        {0, 0, 0, 0},
        {1, 25, 100, 0x80000},
        {40, 1000, 4000, 0x14000},
        {44, 1100, 4400, placeCode(44, 7, 13)},
        {45, 1150, 4500, placeCode(45, 7, 13)},
        {88, 3300, 8800, placeCode(88, 7, 13)},
        {89, 3350, 9000, placeCode(89, 7, 13)},
        {120, 4900, 15200, placeCode(120, 7, 13)},
        {121, 5000, 15400, placeCode(121, 7, 13)},
        {126, 5500, 16400, 0x7E000},
        {127, 32768, 32768, 0xFE000},
    };
    for (const Trip &t : trips) {
        EXPECT_EQ(TripCodes()[size_t(t.code)].current5A, t.a) << t.code;
        EXPECT_EQ(TripCodes()[size_t(t.code)].voltage150mV, t.mv) << t.code;
        EXPECT_EQ(placeCode(uint32_t(t.code), 7, 13), t.bits);
    }
    // VoltageCodes rises by 100 per code up to 80, by 200 from 81, by 500 from 96 and by 1000 from
    // 120. Code 127 again holds 32768.
    struct Volt {
        int code, hundredths;
    } volts[] = {{0, 0}, {24, 2400}, {80, 8000}, {81, 8200}, {95, 11000}, {96, 11500},
                 {119, 23000}, {120, 24000}, {126, 30000}, {127, 32768}};
    for (const Volt &v : volts)
        EXPECT_EQ(VoltageCodes()[size_t(v.code)], v.hundredths) << v.code;
    // These are the placements of 24 V and 230 V that the ZV58700 words below use.
    EXPECT_EQ(placeCode(24, 7, 13), 0x18000u);
    EXPECT_EQ(placeCode(119, 7, 13), 0xEE000u);
    // Every table rises, so a value has one code at most.
    for (size_t c = 1; c < 128; ++c) {
        EXPECT_GT(TripCodes()[c].current5A, TripCodes()[c - 1].current5A);
        EXPECT_GT(TripCodes()[c].voltage150mV, TripCodes()[c - 1].voltage150mV);
        EXPECT_GT(VoltageCodes()[c], VoltageCodes()[c - 1]);
    }
    // Code 13 is the window code that the ZV58500 window words below use for both 1.000 A and 30
    // mV.
    EXPECT_EQ(WindowCodes()[13].low5A, 1000);
    EXPECT_EQ(WindowCodes()[31].high150mV, 16500);
}

TEST(LimitDipZV58300, Words)
{
    using namespace pv::zv58300;
    // Each case applies one change to zv58300Base and expects the whole word, where 0 means the
    // settings have no DIP word. In these cases the low nibble is inputRow + 1. 50 % on row 2 is
    // code 80, while 51 % and 50.5 % fall between codes. Hysteresis takes three bits at 10, with
    // 0.2 % as code 0 and 5 % as code 4; 3 % has no code. Delays take two mode bits at 6 (ON 1,
    // OFF 2, wiper 3) and two time bits at 8 (0.5 s 0, 1 s 1, 5 s 2, 10 s 3). A 2 s delay has no
    // code.
    struct Case {
        const char *what;
        void (*change)(TZV58300Settings &);
        uint32_t word;
    } cases[] = {
        {"MIN 50 %", [](TZV58300Settings &) {}, 0xEC002},
        {"unit mA", [](TZV58300Settings &s) { s.unit = UnitPhysical; }, 0},
        {"MIN 50.5 %", [](TZV58300Settings &s) { s.min = 50.5; }, 0},
        {"row 2 at 51 %", [](TZV58300Settings &s) { s.inputRow = 2; s.min = 51; }, 0},
        {"row 2 at 50 %", [](TZV58300Settings &s) { s.inputRow = 2; s.min = 50; },
         3 | placeCode(80, 7, 13)},
        {"row 7 has no code", [](TZV58300Settings &s) { s.inputRow = 7; }, 0},
        {"row 15 has no code", [](TZV58300Settings &s) { s.inputRow = 15; }, 0},
        {"no row", [](TZV58300Settings &s) { s.inputRow = -1; }, 0},
        {"MAX at 100 % N/C",
         [](TZV58300Settings &s) { s.alarm = AlarmMax; s.max = 100; s.contact = 1; },
         2 | 0x10 | 0x20 | placeCode(105, 7, 13)},
        {"hysteresis 5 %", [](TZV58300Settings &s) { s.hyst = 5; }, 0xEC002 | placeCode(4, 3, 10)},
        {"hysteresis 3 %", [](TZV58300Settings &s) { s.hyst = 3; }, 0},
        {"teach-in limits, 1 s ON delay",
         [](TZV58300Settings &s) { s.teachIn = TeachInLimits; s.delayMode = DelayOn; s.times.delay = 1; },
         2 | 0xFE000},
        {"teach-in point", [](TZV58300Settings &s) { s.teachIn = TeachInPoint; s.min = 50.5; }, 2 | 0x7E000},
        {"ON delay 1 s", [](TZV58300Settings &s) { s.delayMode = DelayOn; s.times.delay = 1; },
         0xEC002 | 0x80 | 0x200},
        {"OFF delay 5 s", [](TZV58300Settings &s) { s.delayMode = DelayOff; s.times.delay = 5; },
         0xEC002 | 0x40 | 0x100},
        {"wiper 10 s", [](TZV58300Settings &s) { s.delayMode = DelayWiper; s.times.delay = 10; },
         0xEC002 | 0xC0 | 0x300},
        {"wiper 0.5 s", [](TZV58300Settings &s) { s.delayMode = DelayWiper; s.times.delay = 0.5; },
         0xEC002 | 0xC0},
        {"ON delay 2 s", [](TZV58300Settings &s) { s.delayMode = DelayOn; s.times.delay = 2; }, 0},
        {"latching", [](TZV58300Settings &s) { s.delayMode = DelayLatching; }, 0},
        {"extended", [](TZV58300Settings &s) { s.delayMode = DelayExtended; }, 0},
        {"fault item 0", [](TZV58300Settings &s) { s.fault.checked[0] = true; }, 0},
        {"fault delay 0.6 s", [](TZV58300Settings &s) { s.fault.delay = 0.6; }, 0},
        {"NAMUR on row 13",
         [](TZV58300Settings &s) {
             // presetValues returns the preset's (min, max) pair for the row. The NAMUR pair on
             // row 13 becomes point code 122 and the extended pair on row 6 becomes 121. A MIN/MAX
             // pair that is no preset, or both limits off, gives no word.
             s.inputRow = 13;
             s.alarm = AlarmMinMax;
             std::tie(s.min, s.max) = presetValues(PresetNamur, 13);
         },
         14 | placeCode(122, 7, 13)},
        {"extended range on row 6",
         [](TZV58300Settings &s) {
             s.inputRow = 6;
             s.alarm = AlarmMinMax;
             std::tie(s.min, s.max) = presetValues(PresetExtended, 6);
         },
         7 | placeCode(121, 7, 13)},
        {"MIN/MAX not a preset",
         [](TZV58300Settings &s) { s.alarm = AlarmMinMax; s.min = 10; s.max = 90; }, 0},
        {"both limits off",
         [](TZV58300Settings &s) {
             s.alarm = AlarmMinMax;
             std::tie(s.min, s.max) = presetValues(PresetRange, 1);
             s.bothLimitsOff = true;
         },
         0},
    };
    for (const Case &c : cases) {
        TZV58300Settings s = zv58300Base();
        c.change(s);
        EXPECT_EQ(computeDipCode(s), c.word) << c.what;
    }
}

TEST(LimitDipZV585700, Words)
{
    using namespace pv::zv585700;
    constexpr TLimitModel A = TLimitModel::ZV58500, V = TLimitModel::ZV58700;
    // In these cases the alarm sits in the low bits: 0x2 MAX, 0x4 MIN, 0x6 window. 0x8 comes with
    // the 150 mV or shunt input, 0x20 with a negative offDelay, 0x40 with a 5 s ON delay and 0x200
    // with fault item 1. On the case's 60 mV / 20 A shunt, 13.333 A is 40 mV, so it matches the
    // 150 mV word. A window replaces the point and hysteresis fields with two 5-bit codes at 10
    // and 15.
    struct Case {
        TLimitModel model;
        const char *what;
        void (*change)(TZV585700Settings &);
        uint32_t word;
    } cases[] = {
        {A, "MAX 1.000 A", [](TZV585700Settings &) {}, 0x15002},
        {A, "AC ARV", [](TZV585700Settings &s) { s.acdc = ModeACAverage; }, 0},
        {A, "filter off", [](TZV585700Settings &s) { s.filterOn = false; }, 0},
        {A, "AC TRMS, N/C", [](TZV585700Settings &s) { s.acdc = ModeACTrueRms; s.contact = 1; }, 0x15002 | 0x1 | 0x10},
        {A, "150 mV at 40 mV",
         [](TZV585700Settings &s) { s.input = Input150mV; s.max = 40; }, 0x15002 | 0x8},
        {A, "shunt 60 mV / 20 A at 13.333 A",
         [](TZV585700Settings &s) { s.input = InputShunt; s.max = 40.0 / 3.0; }, 0x15002 | 0x8},
        {A, "MIN 1.000 A",
         [](TZV585700Settings &s) { s.alarm = AlarmMin; s.min = 1; s.hystMin = 1; }, 0x15004},
        {A, "point between codes", [](TZV585700Settings &s) { s.max = 1.01; }, 0},
        {A, "hysteresis 15 %", [](TZV585700Settings &s) { s.hystMax = 15; }, 0x14402},
        {A, "hysteresis 1.5 %", [](TZV585700Settings &s) { s.hystMax = 1.5; }, 0},
        {A, "hysteresis 0.3 %", [](TZV585700Settings &s) { s.hystMax = 0.3; }, 0},
        {A, "latching", [](TZV585700Settings &s) { s.times.offDelay = -0.1; }, 0x15002 | 0x20},
        {A, "ON delay 5 s", [](TZV585700Settings &s) { s.times.onDelay = 5; }, 0x15002 | 0x40},
        {A, "ON delay 4 s", [](TZV585700Settings &s) { s.times.onDelay = 4; }, 0},
        {A, "OFF delay", [](TZV585700Settings &s) { s.times.offDelay = 1; }, 0},
        {A, "wiper", [](TZV585700Settings &s) { s.times.minTime = s.times.maxTime = 1; }, 0},
        {A, "start-up 3 s", [](TZV585700Settings &s) { s.times.startup = 3; }, 0},
        {A, "\"Ausgang aktiv\"", [](TZV585700Settings &s) { s.fault.checked[1] = true; }, 0x15002 | 0x200},
        {A, "\"Alarm aktiv\"", [](TZV585700Settings &s) { s.fault.checked[0] = true; }, 0},
        {A, "no \"Geraetefehler\"", [](TZV585700Settings &s) { s.fault.checked[3] = false; }, 0},
        {A, "no input", [](TZV585700Settings &s) { s.input = -1; }, 0},
        {A, "window 1.000 / 1.300 A",
         [](TZV585700Settings &s) { s.alarm = AlarmWindow; s.min = 1.0; s.max = 1.3; s.hystMin = 1; },
         0x6 | placeCode(13, 5, 10) | placeCode(13, 5, 15)},
        {A, "window with 2 % hysteresis",
         [](TZV585700Settings &s) { s.alarm = AlarmWindow; s.min = 1.0; s.max = 1.3; s.hystMin = 2; }, 0},
        {A, "window 30 mV / 45 mV",
         [](TZV585700Settings &s) { s.input = Input150mV; s.alarm = AlarmWindow; s.min = 30; s.max = 45; s.hystMin = 1; },
         0x8 | 0x6 | placeCode(13, 5, 10) | placeCode(14, 5, 15)},
        {V, "MAX 230.0 V", [](TZV585700Settings &) {}, 0xEF002},
        {V, "filter off", [](TZV585700Settings &s) { s.filterOn = false; }, 0xEF002 | 0x8},
        {V, "MAX 24 V, 0.2 V", [](TZV585700Settings &s) { s.max = 24; s.hystMax = 0.2; }, 0x2 | 0x18000},
        {V, "MAX 231 V", [](TZV585700Settings &s) { s.max = 231; }, 0},
        {V, "window around 24 V",
         [](TZV585700Settings &s) {
             // The word holds voltage code 24 (0x18000), the centre (21.6 + 26.4) / 2, plus
             // hysteresis code 1. Unequal hystereses give no word, and so does a maximum of 26.5
             // V, whose centre of 24.05 V falls between codes.
             s.alarm = AlarmWindow; s.min = 21.6; s.max = 26.4; s.hystMin = s.hystMax = 1.0;
         },
         0x6 | 0x18000 | 0x1000},
        {V, "window with unequal hystereses",
         [](TZV585700Settings &s) {
             s.alarm = AlarmWindow; s.min = 21.6; s.max = 26.4; s.hystMin = 1.0; s.hystMax = 2.0;
         },
         0},
        {V, "window centre between codes",
         [](TZV585700Settings &s) {
             s.alarm = AlarmWindow; s.min = 21.6; s.max = 26.5; s.hystMin = s.hystMax = 1.0;
         },
         0},
        {V, "AC ARV", [](TZV585700Settings &s) { s.acdc = ModeACAverage; }, 0},
    };
    // The ZV58700 sets 0x8 when the filter is off, whereas the same change on the ZV58500 gives no
    // word.
    for (const Case &c : cases) {
        TZV585700Settings s = c.model == A ? zv58500Base() : zv58700Base();
        c.change(s);
        EXPECT_EQ(computeDipCode(c.model, s), c.word) << c.what;
    }
}

// Word 0 shows the PC label with no bits set, and highlights the ZV58300's four lowest S1 switches
// or all ten on both ZV58500 switches. A nonzero word is split into two ten-bit halves: 0xEF002 &
// 0x3FF = 0x002 for S1 and 0xEF002 >> 10 = 0x3BC for S2. Nothing is then highlighted and the PC
// label is hidden.
TEST(LimitDipDisplay, NoSettingMarksTheSwitchesToLookAt)
{
    const TLimitDipDisplay zv58300 = limitDipDisplay(TLimitModel::ZV58300, 0);
    EXPECT_TRUE(zv58300.pcLabelVisible);
    EXPECT_EQ(zv58300.s1Bits | zv58300.s2Bits, 0u);
    EXPECT_EQ(zv58300.s1Highlight, 0xFu);
    EXPECT_EQ(zv58300.s2Highlight, 0u);

    const TLimitDipDisplay zv58500 = limitDipDisplay(TLimitModel::ZV58500, 0);
    EXPECT_EQ(zv58500.s1Highlight, 0x3FFu);
    EXPECT_EQ(zv58500.s2Highlight, 0x3FFu);

    const TLimitDipDisplay set = limitDipDisplay(TLimitModel::ZV58700, 0xEF002);
    EXPECT_FALSE(set.pcLabelVisible);
    EXPECT_EQ(set.s1Bits, 0x002u);
    EXPECT_EQ(set.s2Bits, 0x3BCu);
    EXPECT_EQ(set.s1Highlight | set.s2Highlight, 0u);
}
