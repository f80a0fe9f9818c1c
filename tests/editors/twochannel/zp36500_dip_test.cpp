// The ZP36500's DIP-switch code: the field functions, the rule of each mode
// with its conditions, and what the display shows.

#include "editors/twochannel/twochanneldefaults.h"
#include "editors/twochannel/twochanneleditor.h"
#include "editors/twochannel/zp36500_dip.h"

#include <gtest/gtest.h>

#include <functional>

using namespace pv::twochannel;

namespace {

// Looks up the ZP36500 traits anew on each call.
const TTwoChannelTraits &zp36500() { return twoChannelTraits(TwoChannelModel::ZP36500); }

// Mode m's defaults with the four ports on these range-list indexes.
TModeParameterSet withRanges(int mode, std::array<int, 4> ranges)
{
    // The test starts from the mode's defaults, so only the four port ranges differ. The array
    // order is AI1, AI2, AO1, AO2. Each list index becomes a stored code through rangeCodeOfIndex.
    TModeParameterSet r = modeDefaults(zp36500(), mode);
    r.AI1.Mode = rangeCodeOfIndex(ranges[0]);
    r.AI2.Mode = rangeCodeOfIndex(ranges[1]);
    r.AO1.Mode = rangeCodeOfIndex(ranges[2]);
    r.AO2.Mode = rangeCodeOfIndex(ranges[3]);
    return r;
}

// The range indexes are derived back from the record itself. The codes and indexes that
// ComputeDipCode gets therefore always agree.
uint32_t code(int mode, const TModeParameterSet &r) { return ComputeDipCode(mode, r, rangeIndexesOf(r)); }

} // namespace

TEST(Zp36500Dip, FieldFunctions)
{
    // Each row holds one range-list index and its value in fields A and B, both with mask 0x00C,
    // and in field C with mask 0x070. DipInvalid marks a range that the field cannot take. Index 0
    // gives 0 in all three fields, and index 8 is invalid in all three.
    const struct {
        int index;
        uint32_t a, b, c;
    } rows[] = {
        {0, 0, 0, 0},
        {1, DipInvalid, 0x008, 0x040},
        {2, DipInvalid, DipInvalid, 0x020},
        {3, DipInvalid, DipInvalid, 0x060},
        {4, 0x00C, 0x00C, 0x010},
        {5, DipInvalid, DipInvalid, 0x050},
        {6, DipInvalid, 0x004, 0x030},
        {7, DipInvalid, DipInvalid, 0x070},
        {8, DipInvalid, DipInvalid, DipInvalid},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(DipRangeMaskA(row.index, 0x00C), row.a) << row.index;
        EXPECT_EQ(DipRangeMaskB(row.index, 0x00C), row.b) << row.index;
        EXPECT_EQ(DipRangeMaskC(row.index, 0x070), row.c) << row.index;
    }
    // The value in field C moves with its mask. Index 1 gives 0x040 under 0x070 and 0x200 under
    // 0x380, and index 4 gives 0x010 and 0x080. Each pair is three bits apart.
    EXPECT_EQ(DipRangeMaskC(1, 0x380), 0x200u); // the high switch of bits 7-9
    EXPECT_EQ(DipRangeMaskC(4, 0x380), 0x080u); // the low one
}

TEST(Zp36500Dip, DefaultCodesOfTheModes)
{
    // A code of 0 means no switch setting fits the record. dipDisplayOf shows such a code as PC
    // mode only.
    const struct {
        int mode;
        uint32_t expected;
    } rows[] = {
        {0, 0x3FD}, // all four on "0 ... 10 V" at their defaults
        {1, 0x3FC}, // 0x00C, port 1 bits 4-5, ports 3 and 4
        {2, 0x3C6},
        {3, 0x3FF}, // AO2 inverted (5): bit 0 gives $200, the input on "0 ... 10 V" $100
        {4, 0x3F0},
        {5, 0x308},
        {6, 0},     // AI1 must be "0 ... 20 mA"
        {7, 0x197}, // 0x003, port 1 on "0 ... 10 V", threshold 50 %
        {8, 0x3D0},
        {9, 0x3E0},
        {10, 0x0FA},
        {11, 0},    // its input's limits are not those of the switch setting
        {12, 0x3D6},
        {13, 0},
        {14, 0},
        {15, 0},
        {16, 0},
        {-1, 0},
    };
    for (const auto &row : rows) {
        // Mode -1 has no defaults, so mode 0's record is used. The code is still computed for -1,
        // and it must be 0.
        const TModeParameterSet r = modeDefaults(zp36500(), std::max(row.mode, 0));
        EXPECT_EQ(code(row.mode, r), row.expected) << "mode " << row.mode;
    }
}

TEST(Zp36500Dip, CasesOfTheRules)
{
    struct Row {
        const char *what;
        int mode;
        // Each record is built only when its row is checked. The expected value is an OR of the
        // switch fields, or 0 when the rule's conditions are not met.
        std::function<TModeParameterSet()> record;
        uint32_t expected;
    };
    const std::vector<Row> rows = {
        {"mode 0, inputs 2 ... 10 mA: try b", 0, [] { return withRanges(0, {3, 3, 4, 4}); }, 0x008 | 0x060 | 0x080},
        {"mode 0, inverted outputs: try c", 0,
         [] {
             TModeParameterSet r = withRanges(0, {3, 3, 1, 1});
             r.AO1.Inverse = r.AO2.Inverse = 1;
             return r;
         },
         0x004 | 0x060 | 0x200},
        {"mode 0, live-zero clipping: try d", 0,
         [] {
             TModeParameterSet r = withRanges(0, {1, 1, 1, 1});
             r.AO1.Clipping = r.AO2.Clipping = 3;
             r.AO1.ClipValueLo = 18.0f;
             r.AO1.ClipValueHi = 101.0f;
             r.AO2.ClipValueLo = 19.0f;
             r.AO2.ClipValueHi = 102.5f;
             return r;
         },
         0x00E | 0x080 | 0x200 | 0x020},
        {"mode 0, try d without differing clip values", 0,
         [] {
             // Both outputs have the same low clip value here. The case ends in 0, unlike the row
             // before, where the four clip values differed.
             TModeParameterSet r = withRanges(0, {1, 1, 1, 1});
             r.AO1.Clipping = r.AO2.Clipping = 3;
             r.AO1.ClipValueLo = r.AO2.ClipValueLo = 19.0f;
             r.AO2.ClipValueHi = 102.5f;
             return r;
         },
         0},
        {"mode 4, inputs differ", 4, [] { return withRanges(4, {1, 0, 4, 4}); }, 0},
        {"mode 4, filter 50", 4,
         [] {
             TModeParameterSet r = modeDefaults(zp36500(), 4);
             r.AI1.Filter = 50;
             return r;
         },
         0},
        {"mode 7, 50 % on 0 ... 20 mA", 7,
         [] {
             TModeParameterSet r = withRanges(7, {0, 4, 0, 9});
             return r;
         },
         0x193},
        {"mode 7, 50.5 %", 7,
         [] {
             // This record is the same as the row before, except that LimitHi is 5050. That one
             // change takes the code from 0x193 to 0.
             TModeParameterSet r = withRanges(7, {0, 4, 0, 9});
             r.AI1.LimitHi = 5050;
             return r;
         },
         0},
        {"mode 7, live-zero threshold", 7,
         [] {
             TModeParameterSet r = withRanges(7, {4, 4, 4, 9});
             r.AI1.LimitLo = 1900;
             r.AI1.LimitHi = 10250;
             return r;
         },
         0x003 | 0x004 | 0x3D8},
        {"mode 10, manual value 50", 10,
         [] {
             TModeParameterSet r = modeDefaults(zp36500(), 10);
             r.Calc[SWITCH].Value1 = 50.0f;
             return r;
         },
         0},
        {"mode 10, manual value 110", 10,
         [] {
             TModeParameterSet r = modeDefaults(zp36500(), 10);
             r.Calc[SWITCH].Value1 = 110.0f;
             return r;
         },
         0x00A | 0x030 | 0x0C0 | 0x300},
        {"mode 6, 20 % on a current output", 6,
         [] {
             TModeParameterSet r = withRanges(6, {0, 4, 0, 0});
             r.AI1.LimitHi = 2000;
             r.Calc[SIM].Value1 = r.Calc[SIM].Value2 = 20.0f;
             return r;
         },
         0x01E | 0x020 | 0x280},
        {"mode 11, 25 % on a voltage output", 11,
         [] {
             TModeParameterSet r = modeDefaults(zp36500(), 11);
             r.AI1.LimitLo = -5000;
             r.AI1.LimitHi = 5000;
             r.Calc[SIM].Value2 = 25.0f;
             return r;
         },
         0x002 | 0x010 | 0x020 | 0x0C0},
        {"mode 11, 25 % on a current output", 11,
         [] {
             // Mode 11 with the same limits and value gives 0x0F2 on a voltage output, but 0 when
             // the output is a current output.
             TModeParameterSet r = withRanges(11, {4, 4, 4, 0});
             r.AI1.LimitLo = -5000;
             r.AI1.LimitHi = 5000;
             r.Calc[SIM].Value2 = 25.0f;
             return r;
         },
         0},
        {"mode 5, switch constants 100", 5,
         [] {
             TModeParameterSet r = modeDefaults(zp36500(), 5);
             r.Calc[SWITCH].Value1 = r.Calc[SWITCH].Value2 = 100.0f;
             return r;
         },
         0x388},
        {"mode 2, dead zone 2", 2,
         [] {
             TModeParameterSet r = modeDefaults(zp36500(), 2);
             r.Calc[SPLIT].Value2 = 2.0f;
             return r;
         },
         0x3E6},
    };
    for (const Row &row : rows)
        EXPECT_EQ(code(row.mode, row.record()), row.expected) << row.what;
}

TEST(Zp36500Dip, TheDisplay)
{
    // Code 0 lights no switch but highlights all ten, 0x3FF. A nonzero code shows exactly its own
    // bits with no highlight.
    const TDipDisplay pcOnly = dipDisplayOf(0);
    EXPECT_TRUE(pcOnly.PcModeOnly);
    EXPECT_EQ(pcOnly.Switches, 0u);
    EXPECT_EQ(pcOnly.Highlight, 0x3FFu);
    const TDipDisplay set = dipDisplayOf(0x193);
    EXPECT_FALSE(set.PcModeOnly);
    EXPECT_EQ(set.Switches, 0x193u);
    EXPECT_EQ(set.Highlight, 0u);

    TwoChannelEditorModel zp36500(TwoChannelModel::ZP36500);
    // A fresh ZP36500 model in mode 0 gives mode 0's default code, 0x3FD. Mode 13 gives 0, and so
    // does a fresh ZP6150 model.
    EXPECT_EQ(zp36500.dipCode(), 0x3FDu);
    zp36500.CurrentMode = 13;
    EXPECT_EQ(zp36500.dipCode(), 0u);
    EXPECT_EQ(TwoChannelEditorModel(TwoChannelModel::ZP6150).dipCode(), 0u);
}
