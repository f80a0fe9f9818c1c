// The defaults of both two-channel models: per-mode patches, routing matrices
// and the processing order derived from them.

#include "editors/twochannel/twochanneldefaults.h"
#include "editors/twochannel/twochanneleditor.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace pv::twochannel;

namespace {

const TTwoChannelTraits &zp36500() { return twoChannelTraits(TwoChannelModel::ZP36500); }
const TTwoChannelTraits &zp6150() { return twoChannelTraits(TwoChannelModel::ZP6150); }

// Collects the codes up to the first NotConnected, so the unused tail drops out and anything after
// a gap is ignored; a list starting 2, 0, 1, NotConnected gives {2, 0, 1}.
std::vector<int> codes(const TRouting &w)
{
    std::vector<int> out;
    for (uint8_t c : w) {
        if (c == NotConnected)
            break;
        out.push_back(c);
    }
    return out;
}

// Starts with every slot NotConnected and sets slot `sink` to `source` for each pair, so a later
// pair with the same sink overwrites an earlier one and an empty list gives a matrix with nothing
// connected.
TRouting matrix(std::initializer_list<std::pair<int, int>> links)
{
    TRouting c;
    c.fill(NotConnected);
    for (auto [sink, source] : links)
        c[size_t(sink)] = uint8_t(source);
    return c;
}

} // namespace

// The ZP6150 runs the same flow as the ZP36500 in modes 0 to 15 with code 16 added last; its modes
// 16 and 17 have flows of their own.
TEST(TwoChannelDefaults, WorkflowOfEveryMode)
{
    // Indexed by mode; every flow starts with 2, and all but mode 16 continue with 0.
    const std::vector<std::vector<int>> zp36500Flows = {
        {2, 0, 1, 10, 11},        {2, 0, 10, 11, 13},    {2, 0, 6, 10, 11, 13}, {2, 0, 1, 3, 6, 10, 11},
        {2, 0, 1, 7, 10, 11},     {2, 0, 1, 5, 10, 11},  {2, 0, 14, 10, 11, 13}, {2, 0, 10, 11, 13},
        {2, 0, 1, 3, 10, 11},     {2, 0, 1, 5, 10, 11},  {2, 0, 1, 5, 10, 11},  {2, 0, 14, 10, 11, 13},
        {2, 0, 6, 10, 11, 13},    {2, 0, 1, 14, 4, 10, 11}, {2, 0, 1, 14, 4, 10, 11}, {2, 0, 1, 7, 10, 11},
        {2},
    };
    for (int m = 0; m < 17; ++m) {
        EXPECT_EQ(codes(modeDefaults(zp36500(), m).Workflow), zp36500Flows[size_t(m)]) << "ZP36500 mode " << m;
        // ZP6150 mode 16 is not the ZP36500 flow plus 16, so it is checked on its own below.
        if (m == 16)
            continue;
        // Mode 0, for instance, becomes {2, 0, 1, 10, 11, 16}.
        std::vector<int> zp6150Flow = zp36500Flows[size_t(m)];
        zp6150Flow.push_back(16);
        EXPECT_EQ(codes(modeDefaults(zp6150(), m).Workflow), zp6150Flow) << "ZP6150 mode " << m;
    }
    EXPECT_EQ(codes(modeDefaults(zp6150(), 16).Workflow), (std::vector<int>{2, 0, 1, 17, 10, 11, 16}));
    EXPECT_EQ(codes(modeDefaults(zp6150(), 17).Workflow), (std::vector<int>{2, 16}));
    // Slot 31 stays free in every ZP6150 mode, so at least that slot is always unused.
    for (int m = 0; m < 18; ++m)
        EXPECT_EQ(modeDefaults(zp6150(), m).Workflow[31], NotConnected);
}

// buildWorkflow derives the order from the links alone; each ZP6150 row ends in 16, even when the
// matrix is empty.
TEST(TwoChannelDefaults, WorkflowOfHandMadeMatrices)
{
    const struct {
        TRouting c;
        std::vector<int> zp36500, zp6150;
    } rows[] = {
        {matrix({{4, 2}}), {2, 1, 11}, {2, 1, 11, 16}},
        {matrix({{3, 16}, {4, 17}}), {2, 3, 10, 11}, {2, 3, 10, 11, 16}},        // one code per block
        {matrix({{1, 30}, {2, 27}, {5, 26}}), {2, 8, 9, 15, 12, 13}, {2, 8, 9, 15, 12, 13, 16}},
        {matrix({{3, 28}}), {2, 10}, {2, 17, 10, 16}},                          // drag pointer: ZP6150 only
        {matrix({}), {2}, {2, 16}},
    };
    // Each matrix goes through both models, so a row shows how the same links give a different
    // order per model.
    for (const auto &row : rows) {
        EXPECT_EQ(codes(buildWorkflow(zp36500(), row.c)), row.zp36500);
        EXPECT_EQ(codes(buildWorkflow(zp6150(), row.c)), row.zp6150);
    }
}

TEST(TwoChannelDefaults, RoutingMatrices)
{
    // The ZP6150 matrix of mode 2 is the ZP36500 one plus the single link 5 from 23.
    EXPECT_EQ(modeDefaults(zp36500(), 2).Connections, matrix({{2, 23}, {3, 22}, {4, 23}, {22, 1}}));
    EXPECT_EQ(modeDefaults(zp6150(), 2).Connections, matrix({{2, 23}, {3, 22}, {4, 23}, {22, 1}, {5, 23}}));
    EXPECT_EQ(modeDefaults(zp6150(), 5).Connections, matrix({{3, 20}, {4, 21}, {20, 1}, {21, 2}, {5, 2}}));
    EXPECT_EQ(modeDefaults(zp6150(), 13).Connections, matrix({{3, 18}, {4, 11}, {18, 1}, {19, 2}}));
    EXPECT_EQ(modeDefaults(zp6150(), 16).Connections, matrix({{3, 28}, {4, 29}, {5, 2}, {28, 1}, {29, 2}}));
    // The ZP36500 customer mode has no links at all by default.
    EXPECT_EQ(modeDefaults(zp36500(), 16).Connections, matrix({}));
    // Slot 0 is never connected in any ZP6150 mode.
    for (int m = 0; m < 18; ++m)
        EXPECT_EQ(modeDefaults(zp6150(), m).Connections[0], NotConnected) << m;
}

TEST(TwoChannelDefaults, PatchedFieldsPerMode)
{
    // One checked field: a label for the failure message, the mode, an accessor that turns the
    // field into an int, and the expected value per model.
    struct Row {
        const char *what;
        int mode;
        std::function<int(const TModeParameterSet &)> field;
        int zp36500, zp6150;
    };
    // Rows with equal values show a patch both models share; rows with different values are where
    // the models' defaults diverge, as the output modes 768 against 512 or Do3Bits 0 against
    // 0x0200 and 0x8000.
    const std::vector<Row> rows = {
        {"AI1.LimitLo", 1, [](auto &r) { return r.AI1.LimitLo; }, 0, 0},
        {"AI1.LimitHi", 1, [](auto &r) { return r.AI1.LimitHi; }, 10000, 10000},
        {"AI2.DoInverse", 1, [](auto &r) { return r.AI2.DoInverse; }, 16, 16},
        {"AI2.DoInverse", 0, [](auto &r) { return r.AI2.DoInverse; }, 0, 0},
        {"AI2.DoInverse", 12, [](auto &r) { return r.AI2.DoInverse; }, 16, 16},
        {"AI1.LimitLo", 11, [](auto &r) { return r.AI1.LimitLo; }, 2000, 2000},
        {"AI2.Mode", 15, [](auto &r) { return r.AI2.Mode; }, 1, 1},
        {"AI2.LimitHi", 15, [](auto &r) { return r.AI2.LimitHi; }, 10325, 10325},
        {"AO1.Mode", 3, [](auto &r) { return r.AO1.Mode; }, 768, 512},
        {"AO1.Clipping", 3, [](auto &r) { return r.AO1.Clipping; }, 3, 0},
        {"AO2.Inverse", 3, [](auto &r) { return r.AO2.Inverse; }, 5, 5},
        {"AO2.Mode", 7, [](auto &r) { return r.AO2.Mode; }, 768, 512},
        {"AO1.Mode", 7, [](auto &r) { return r.AO1.Mode; }, 256, 256},
        {"AO1.Inverse", 12, [](auto &r) { return r.AO1.Inverse; }, 1, 1},
        {"AO1.Mode", 15, [](auto &r) { return r.AO1.Mode; }, 1, 1},
        {"AO2.Inverse", 15, [](auto &r) { return r.AO2.Inverse; }, 32, 32},
        {"AO2.Clipping", 15, [](auto &r) { return r.AO2.Clipping; }, 3, 0},
        {"SPLIT x10", 3, [](auto &r) { return int(r.Calc[SPLIT].Value1 * 10); }, 0, 0},
        {"SPLIT x10", 4, [](auto &r) { return int(r.Calc[SPLIT].Value1 * 10); }, 500, 500},
        {"SWITCH.Mode", 9, [](auto &r) { return r.Calc[SWITCH].Mode; }, 1, 1},
        {"SWITCH.Mode", 10, [](auto &r) { return r.Calc[SWITCH].Mode; }, 0, 0},
        {"MUL.Mode", 14, [](auto &r) { return r.Calc[MUL].Mode; }, 1, 1},
        {"MINMAX.Mode", 15, [](auto &r) { return r.Calc[MINMAX].Mode; }, 1, 1},
        {"MINMAX.Out", 15, [](auto &r) { return r.Calc[MINMAX].Out; }, 2, 2},
        {"Do3Bits", 0, [](auto &r) { return r.Do3Bits; }, 0, 0x0200},
        {"Do3Bits", 13, [](auto &r) { return r.Do3Bits; }, 0, 0x0200},
        {"Do3Bits", 5, [](auto &r) { return r.Do3Bits; }, 0, 0x8000},
        {"FunctionMode", 9, [](auto &r) { return r.FunctionMode; }, 9, 9},
    };
    // Each row reads the field from a fresh modeDefaults of both models, and the message names
    // field and mode.
    for (const Row &row : rows) {
        EXPECT_EQ(row.field(modeDefaults(zp36500(), row.mode)), row.zp36500) << row.what << " mode " << row.mode;
        EXPECT_EQ(row.field(modeDefaults(zp6150(), row.mode)), row.zp6150) << row.what << " mode " << row.mode;
    }
}

TEST(TwoChannelDefaults, CommonBlocksAndTheCustomerModeUnpatched)
{
    // Values no mode patch touches: the common input, output, computing and controller blocks, the
    // fault words and the data set name.
    for (const TTwoChannelTraits *t : {&zp36500(), &zp6150()}) {
        const TModeParameterSet r = modeDefaults(*t, t->CustomerMode);
        EXPECT_EQ(r.FunctionMode, t->CustomerMode);
        EXPECT_EQ(r.AI1.Mode, 256);
        EXPECT_EQ(r.AI1.Filter, 200);
        EXPECT_EQ(r.AI1.LimitLo, -5000);
        EXPECT_EQ(r.AI2.HysteresisHi, 50);
        EXPECT_EQ(r.AO1.Filter, 0);
        EXPECT_EQ(r.AO2.ClipValueHi, 100.0f);
        EXPECT_EQ(r.AO2.Span, 1.0f);
        EXPECT_EQ(r.AO2.Polynom, (std::array<float, 5>{0, 1, 0, 0, 0}));
        // The default curve is straight, point k at 500 * k for both coordinates: point 1 is (500,
        // 500) and point 20 is (10000, 10000).
        EXPECT_EQ(r.AI1.Curve[20], (TPercentPoint{10000, 10000}));
        EXPECT_EQ(r.AI1.Curve[1], (TPercentPoint{500, 500}));
        // The common SPLIT value 50 is what mode 4 keeps (500 after the scaling above) and mode 3
        // patches to 0.
        EXPECT_EQ(r.Calc[SPLIT].Value1, 50.0f);
        EXPECT_EQ(r.Rgl.Gain1, 100.0f);
        EXPECT_EQ(r.Rgl.PulsePeriod, 100);
        EXPECT_EQ(r.Rgl.PulseFreq, 120);
        EXPECT_EQ(r.FaultMask, 0x01D0);
        EXPECT_EQ(r.FaultOnDelay, 5);
        // Names are fixed at ten characters, padded with spaces.
        EXPECT_EQ(textOf(r.DataSetName), "PC-MODE   ");
    }
}

TEST(TwoChannelDefaults, SetNames)
{
    // Sets 0 and 7 both give "PC-MODE   ", as do the modes left at their default set.
    const std::pair<int, const char *> rows[] = {{0, "PC-MODE   "}, {1, "USER 1    "}, {3, "USER 3    "},
                                                 {4, "DIP-MODE  "}, {7, "PC-MODE   "}};
    for (auto [set, name] : rows)
        EXPECT_EQ(dataSetNameOf(set), name) << set;
    // The third argument picks the set whose name goes into DataSetName: set 4 gives "DIP-MODE  ".
    EXPECT_EQ(textOf(modeDefaults(zp36500(), 2, 4).DataSetName), "DIP-MODE  ");
}

TEST(TwoChannelDefaults, NewEditorModel)
{
    // A new ZP6150 editor holds one default record per mode, 18 in all, with mode 0 current and a
    // header of fixed values.
    TwoChannelEditorModel zp(TwoChannelModel::ZP6150);
    EXPECT_EQ(zp.ModeRecords.size(), 18u);
    EXPECT_EQ(zp.CurrentMode, 0);
    EXPECT_EQ(zp.DeviceHeader.DeviceType, 15);
    EXPECT_EQ(zp.DeviceHeader.Variant, 0);
    EXPECT_EQ(zp.DeviceHeader.HardwareLetter, 255);
    EXPECT_EQ(zp.DeviceHeader.HardwareWord, 5905);
    EXPECT_EQ(textOf(zp.DeviceHeader.DeviceText), " ");
    EXPECT_EQ(textOf(zp.MeasuringPoint), " ");
    EXPECT_EQ(zp.DeviceParameterIds, (TParameterIds{255, 255, 255, 255, 255}));
    for (int m = 0; m < 18; ++m)
        EXPECT_EQ(zp.ModeRecords[size_t(m)], modeDefaults(zp.traits(), m)) << m;

    // Marks two records so the reset below can show which of them it touches.
    zp.ModeRecords[4].FaultMask = 1;
    zp.ModeRecords[5].FaultMask = 1;
    // InitAllModes(4) restores only record 4 to its default fault mask 0x01D0 and makes 4 current;
    // record 5 keeps its changed value.
    zp.InitAllModes(4); // one mode only
    EXPECT_EQ(zp.CurrentMode, 4);
    EXPECT_EQ(zp.ModeRecords[4].FaultMask, 0x01D0);
    EXPECT_EQ(zp.ModeRecords[5].FaultMask, 1);
}
