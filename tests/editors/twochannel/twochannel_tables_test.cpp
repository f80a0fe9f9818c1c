// The two-channel record's tables: the field dictionary against the codec,
// value codes, port kinds, mode names, and the percent conversion.

#include "editors/twochannel/twochannelcodec.h"
#include "editors/twochannel/twochanneldefaults.h"
#include "editors/twochannel/twochannelrecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

using namespace pv::twochannel;

namespace {

const TTwoChannelTraits &zp36500() { return twoChannelTraits(TwoChannelModel::ZP36500); }
const TTwoChannelTraits &zp6150() { return twoChannelTraits(TwoChannelModel::ZP6150); }

// The register image a record gives in the file form (every word as held).
std::map<int, uint16_t> registerImage(const TModeParameterSet &r, const TTwoChannelTraits &t)
{
    std::map<int, uint16_t> image;
    const auto blocks = modeBlocks(t);
    for (int k = 0; k < ModeBlockCount; ++k) {
        const QByteArray b = encodeBlock(k, r, t, TBlockUse::File, r.ParameterIds);
        // Each encoded block must hold exactly two bytes per register, or the loop below would
        // read past the block's bytes or leave registers out of the image.
        EXPECT_EQ(b.size(), 2 * blocks[size_t(k)].Registers) << "block " << k;
        for (int i = 0; i < blocks[size_t(k)].Registers; ++i)
            image[blocks[size_t(k)].First + i] = uint16_t(uint8_t(b[2 * i]) << 8 | uint8_t(b[2 * i + 1]));
    }
    return image;
}

// Puts a value into the field that differs from the defaults in every byte.
void putSentinel(TFieldRef field)
{
    // Only pointer alternatives are written through; the monostate alternative carries no field,
    // so it returns untouched. Integer fields get 0x5A5A, floats -1234.5, and arrays are filled
    // element by element with the same values.
    std::visit(
        [](auto p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<decltype(p), std::monostate>)
                return;
            else if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, uint16_t>)
                *p = T(0x5A5A);
            else if constexpr (std::is_same_v<T, float>)
                *p = -1234.5f;
            else if constexpr (std::is_same_v<T, std::array<float, 5>>)
                p->fill(-1234.5f);
            else if constexpr (std::is_same_v<T, std::array<TPercentPoint, 21>>)
                p->fill({0x5A5A, 0x5A5A});
            else if constexpr (std::is_same_v<T, TRouting>)
                p->fill(0x5A);
            else if constexpr (std::is_same_v<T, TDataSetName>)
                p->fill('Z');
        },
        field);
}

} // namespace

TEST(TwoChannelDictionary, EveryRegisterEntryNamesTheFieldAtItsRegisters)
{
    // Records are built from the ZP6150 defaults of mode 0, so every entry is checked against that
    // one register layout.
    const TTwoChannelTraits &t = zp6150(); // the larger fault block
    const TModeParameterSet base = modeDefaults(t, 0);
    const auto before = registerImage(base, t);
    int checked = 0;
    for (int n = 0; n < ParameterDictionarySize; ++n) {
        const TParameterDictionaryEntry &e = ParameterDictionary()[size_t(n)];
        // Entries with no register reference are counted out here and tested on their own in the
        // next test.
        if (e.RegisterRef == 0)
            continue;
        TModeParameterSet r = base;
        ASSERT_NE(e.Field, nullptr) << n;
        putSentinel(e.Field(r));
        const auto after = registerImage(r, t);
        std::set<int> changed;
        // The whole image is compared, not just the entry's own range, so a field that writes into
        // a neighbouring register, or misses one of its own, makes the changed set differ from the
        // expected one.
        for (const auto &[reg, value] : after)
            if (before.at(reg) != value)
                changed.insert(reg);
        std::set<int> expected;
        for (int i = 0; i < e.registerCount(); ++i)
            expected.insert(e.firstRegister() + i);
        EXPECT_EQ(changed, expected) << "entry " << n << " " << e.Label;
        ++checked;
    }
    // 131 entries less the eight reserved ones (indices 0, 16, 32, 46, 47, 48, 62, 63) and the DO3
    // entry at 127 leave 122 that are checked.
    EXPECT_EQ(checked, 131 - 9); // eight reserved entries and the DO3 bits have no register
}

TEST(TwoChannelDictionary, ReservedEntriesAndTheDo3Bits)
{
    for (int n : {0, 16, 32, 46, 47, 48, 62, 63}) {
        const auto &e = ParameterDictionary()[size_t(n)];
        EXPECT_EQ(e.ValueType, VtReserved) << n;
        EXPECT_EQ(e.RegisterRef, 0u) << n;
        EXPECT_EQ(e.Field, nullptr) << n;
        EXPECT_STREQ(e.Label, "-Reserved-") << n;
    }
    const auto &do3 = ParameterDictionary()[127];
    EXPECT_STREQ(do3.Label, "DO3 Inverse");
    EXPECT_EQ(do3.RegisterRef, 0u);
    TModeParameterSet r;
    ASSERT_NE(do3.Field, nullptr);
    // The DO3 entry has no register but still points into the record, at Do3Bits.
    EXPECT_EQ(std::get<uint16_t *>(do3.Field(r)), &r.Do3Bits);
}

TEST(TwoChannelDictionary, SpotValues)
{
    struct Row {
        int n;
        uint32_t ref;
        uint16_t type;
        const char *label;
    };
    const Row rows[] = {
        {1, 0x0001A411, VtRange, "AI1 Mode"},
        {8, 0x002AA423, VtCurve, "AI1 Curve"},
        {15, 0x0001A453, VtFlags, "DO1 Inverse"},
        {31, 0x0001A4B7, VtFlags, "DO2 Inverse"},
        {45, 0x0001A5E4, VtUInt16, "AO1 Timeout"},
        {87, 0x0002A755, VtFloat, "CALC_SPLIT Dead Zone"},
        {123, 0x0001A790, VtInt16, "CALC_RGL Pulse Freq."},
        {128, 0x0010A7C7, VtText32, "MATRIX Connections"},
        {130, 0x0005A7E7, VtText10, "Data Set Name"},
    };
    for (const Row &row : rows) {
        const auto &e = ParameterDictionary()[size_t(row.n)];
        EXPECT_EQ(e.RegisterRef, row.ref) << row.n;
        EXPECT_EQ(e.ValueType, row.type) << row.n;
        EXPECT_STREQ(e.Label, row.label) << row.n;
    }
    TModeParameterSet r;
    // std::get also checks the variant's alternative, so an entry that points at a field of
    // another type throws and fails the test.
    EXPECT_EQ(std::get<int16_t *>(ParameterDictionary()[27].Field(r)), &r.AI2.LimitHi);
    EXPECT_EQ(std::get<float *>(ParameterDictionary()[98].Field(r)), &r.Calc[DELAY1].Value1);
    EXPECT_EQ(std::get<TDataSetName *>(ParameterDictionary()[130].Field(r)), &r.DataSetName);
}

TEST(TwoChannelCodes, PercentCountsRoundToEvenAndClampInsteadOfWrapping)
{
    // Counts are hundredths of a percent, rounded half to even and clamped to int16: 0.125 gives
    // 12.5, which rounds to 12; 0.135 gives 13.5, which rounds to 14; 400.0 would be 40000, which
    // clamps to 32767.
    const std::pair<double, int> rows[] = {
        {50.0, 5000},    {-50.0, -5000}, {0.125, 12},        {0.135, 14},     {100.005, 10000},
        {327.67, 32767}, {400.0, 32767}, {-400.0, -32768},   {1e300, 32767},  {-327.68, -32768},
    };
    for (auto [percent, counts] : rows)
        EXPECT_EQ(percentToCount(percent), counts) << percent;
    // NaN gives no count and maps to 0.
    EXPECT_EQ(percentToCount(std::nan("")), 0);
}

TEST(TwoChannelCodes, RangeAndFilterLists)
{
    EXPECT_EQ(rangeListIndex(0), 0);
    EXPECT_EQ(rangeListIndex(259), 7);
    EXPECT_EQ(rangeListIndex(768), 9);
    EXPECT_EQ(rangeListIndex(4), 4); // unknown shows "0 ... 10 V"
    EXPECT_EQ(rangeCodeOfIndex(5), 257);
    // Indices outside the list fall back to code 256.
    EXPECT_EQ(rangeCodeOfIndex(-1), 256);
    EXPECT_EQ(rangeCodeOfIndex(10), 256);
    // Each pair sits on one side of a bound, so the bands are 0–9, 10–59, 60–299, 300–749, and 750
    // or more.
    const std::pair<uint16_t, int> filters[] = {{0, 0}, {9, 0}, {10, 1}, {59, 1}, {60, 2},
                                                {299, 2}, {300, 3}, {749, 3}, {750, 4}, {1234, 4}};
    for (auto [value, index] : filters)
        EXPECT_EQ(filterListIndex(value), index) << value;
}

TEST(TwoChannelCodes, PortKindsPerMode)
{
    EXPECT_EQ(portKinds(zp36500(), 3)->Port3, 2);
    EXPECT_EQ(portKinds(zp36500(), 7)->Port4, 2);
    EXPECT_EQ(portKinds(zp36500(), 9)->Port2, 2);
    // A mode with no editable ports gives an empty result, as do the modes beyond the list and
    // negative modes.
    EXPECT_FALSE(portKinds(zp36500(), 16)); // the customer mode is not edited
    EXPECT_EQ(portKinds(zp6150(), 16)->Port2, 2); // the drag pointer
    EXPECT_FALSE(portKinds(zp6150(), 17));
    EXPECT_FALSE(portKinds(zp6150(), -1));
}

TEST(TwoChannelCodes, FunctionModeNamesInThreeLanguages)
{
    // The ZP6150 list is one longer, because its drag-pointer mode sits at 16 and the customer
    // setting moves to 17.
    const QStringList de = functionModeNames(zp36500(), "de");
    ASSERT_EQ(de.size(), 17);
    EXPECT_EQ(de[0], QString::fromUtf8("2-Kanal Trennverstärker"));
    EXPECT_EQ(de[16], "Kundenspezifische Einstellung");
    const QStringList fr = functionModeNames(zp6150(), "fr");
    ASSERT_EQ(fr.size(), 18);
    EXPECT_EQ(fr[16], "Glisser le pointeur");
    EXPECT_EQ(fr[17], QString::fromUtf8("Réglage spécifique au client"));
    EXPECT_EQ(functionModeName(zp6150(), 15, "it"), "Redundancy check"); // any other language: English
}

TEST(TwoChannelCodes, ModeBytes)
{
    EXPECT_EQ(modeByteOf(zp36500(), 15), 15);
    // The customer mode has no byte of its own in the list, so it goes out as 255.
    EXPECT_EQ(modeByteOf(zp36500(), 16), 255);
    EXPECT_EQ(modeByteOf(zp6150(), 16), 16); // the drag pointer
    EXPECT_EQ(modeByteOf(zp6150(), 17), 255);
    // A byte beyond the list reads from a device as the last mode, but from a file as mode 0; 255
    // reads as the customer mode both ways.
    const struct {
        const TTwoChannelTraits &t;
        uint8_t byte;
        int device, file;
    } rows[] = {
        {zp36500(), 3, 3, 3},   {zp36500(), 255, 16, 16}, {zp36500(), 20, 16, 0},
        {zp36500(), 16, 16, 16}, {zp6150(), 16, 16, 16},  {zp6150(), 18, 17, 0},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(modeOfDeviceByte(row.t, row.byte), row.device) << int(row.byte);
        EXPECT_EQ(modeOfFileByte(row.t, row.byte), row.file) << int(row.byte);
    }
}
