// The overview page's tables: label kinds and overlays per mode and model,
// the list row of each range code, and the wiring pictures per mode.
#include "editors/twochannel/twochanneldefaults.h"
#include "editors/twochannel/twochanneloverview.h"

#include <gtest/gtest.h>

using namespace pv::twochannel;

namespace {
// Trait references are looked up once and shared by every test in this file.
const TTwoChannelTraits &Zp36500 = twoChannelTraits(TwoChannelModel::ZP36500);
const TTwoChannelTraits &Zp6150 = twoChannelTraits(TwoChannelModel::ZP6150);
} // namespace

// Both models give the same label kind for each mode; only the overlay names differ, the ZP6150
// using "_STAT" pictures and showing modes 12 and 14 with the pictures of modes 2 and 13.
TEST(TwoChannelOverview, LabelKindAndOverlayPerModeAndModel)
{
    const struct {
        int mode;
        int kind;
        const char *zp36500;
        const char *zp6150;
    } cases[] = {
        {0, 0, "OVR_2KANAL", "OVR_2KANAL_STAT"},       {1, 2, "OVR_SPLITTER", "OVR_SPLITTER_STAT"},
        {2, 1, "OVR_SPLITRANGE", "OVR_SPLITRANGE_STAT"}, {3, 3, "OVR_VERGLEICH", "OVR_VERGLEICH_STAT"},
        {4, 4, "OVR_MINMAX", "OVR_MINMAX_STAT"},       {8, 5, "OVR_ADDSUB", "OVR_ADDSUB_STAT"},
        {9, 6, "OVR_TRENNER_MEM", "OVR_TRENNER_MEM_STAT"}, {10, 7, "OVR_TRENNER_HAND", "OVR_TRENNER_HAND_STAT"},
        {12, 1, "OVR_VENTIL", "OVR_SPLITRANGE_STAT"},  {13, 8, "OVR_MULT", "OVR_MULT_STAT"},
        {14, 9, "OVR_DIVI", "OVR_MULT_STAT"},          {15, 10, "OVR_REDUNDANCY", "OVR_REDUNDANCY_STAT"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(computingLabelKind(Zp36500, c.mode), c.kind);
        EXPECT_EQ(computingLabelKind(Zp6150, c.mode), c.kind);
        EXPECT_EQ(overlayPicture(Zp36500, c.mode), QLatin1String(c.zp36500));
        EXPECT_EQ(overlayPicture(Zp6150, c.mode), QLatin1String(c.zp6150));
    }
    // Mode 16 is the ZP36500's customer mode and the ZP6150's drag pointer.
    EXPECT_EQ(computingLabelKind(Zp36500, 16), 0);
    EXPECT_EQ(overlayPicture(Zp36500, 16), QString());
    EXPECT_EQ(computingLabelKind(Zp6150, 16), 11);
    EXPECT_EQ(overlayPicture(Zp6150, 16), QStringLiteral("OVR_DRAGPTR_STAT"));
    // Modes outside the ZP6150's list, whether negative or above 16, give kind 0 and an empty
    // overlay name.
    for (int outside : {-1, 17, 20}) {
        EXPECT_EQ(computingLabelKind(Zp6150, outside), 0);
        EXPECT_EQ(overlayPicture(Zp6150, outside), QString());
    }
}

// Codes 0..3 give rows 0..3 and 256..259 give rows 4..7 on both lists; 512 and 768 have their own
// rows 8 and 9 only on the output list, and any other code, such as 4 or 1000, falls to row 4.
TEST(TwoChannelOverview, RowForRangeCode)
{
    const struct {
        uint16_t code;
        int inputRow;
        int outputRow;
    } cases[] = {{0, 0, 0},   {1, 1, 1},   {2, 2, 2},   {3, 3, 3},   {256, 4, 4}, {257, 5, 5},
                 {258, 6, 6}, {259, 7, 7}, {512, 4, 8}, {768, 4, 9}, {1000, 4, 4}, {4, 4, 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(rowForRangeCode(c.code, false), c.inputRow);
        EXPECT_EQ(rowForRangeCode(c.code, true), c.outputRow);
    }
}

TEST(TwoChannelOverview, WiringPicturesFollowModeAndRanges)
{
    // Mode 0 with one range code per port: input code 1 gives "IN4_MA-_L" in the upper-left slot,
    // input code 258 gives "IN4_V_L" in the lower-left, output code 512 gives a switching picture
    // and output code 3 gives "OUT4_STROM_R".
    TModeParameterSet r = modeDefaults(Zp36500, 0);
    r.AI1.Mode = 1;
    r.AI2.Mode = 258;
    r.AO1.Mode = 512;
    r.AO2.Mode = 3;
    auto p = wiringPictures(Zp36500, 0, r);
    EXPECT_EQ(p["ImageDEVICE"], "DEVICE_GR");
    EXPECT_EQ(p["ImageINRAIL"], "INRAIL_SUPPLY");
    EXPECT_EQ(p["ImageIN4Lo"], "IN4_MA-_L");
    EXPECT_EQ(p["ImageIN4Lu"], "IN4_V_L");
    EXPECT_EQ(p["ImageIN4Ro"], "OUT4_STROM_SCHALT");
    EXPECT_EQ(p["ImageIN4Ru"], "OUT4_STROM_R");
    // The divider line is drawn in mode 0, which runs both channels.
    EXPECT_EQ(p["ImageTRENNL"], "TRENNLINIE");

    TModeParameterSet z = modeDefaults(Zp6150, 0);
    z.AO1.Mode = 512;
    z.AO2.Mode = 768;
    p = wiringPictures(Zp6150, 0, z);
    EXPECT_EQ(p["ImageDEVICE"], "ZP6150_GR");
    // count() is used because operator[] would add the missing key and the check could never fail.
    EXPECT_EQ(p.count("ImageINRAIL"), 0u);
    EXPECT_EQ(p["ImageIN4Ro"], "OUT4_SPG_SCHALT");
    EXPECT_EQ(p["ImageIN4Rm"], "OUT4_SPG_SCHALT");
    EXPECT_EQ(p["ImageIN4Lu"], "OUT4_RELAY_L");
    EXPECT_EQ(p["ImageIN4Ru"], "POWER");
    EXPECT_EQ(p["ImageTRENNR1"], "TRENNLINIE");

    // Port 2 as a signal output, a control input, and the ZP6150's reset input.
    const struct {
        const TTwoChannelTraits *t;
        int mode;
        const char *control;
        const char *picture;
    } port2[] = {{&Zp36500, 1, "ImageIN4Lu", "OUT4_LOGIC_L"}, {&Zp36500, 12, "ImageIN4Lu", "OUT4_LOGIC_L"},
                 {&Zp36500, 9, "ImageIN4Lu", "IN4_LOGIC_L"},  {&Zp6150, 16, "ImageIN4Lm", "IN4_LOGIC_L"},
                 {&Zp36500, 3, "ImageIN4Lu", "IN4_V_L"}};
    // AI2 gets code 256 in every case, so the picture in the control slot follows the mode: a
    // signal output in modes 1 and 12, a control input in mode 9, and on the ZP6150 mode 16 it
    // goes to the middle-left slot.
    for (const auto &c : port2) {
        SCOPED_TRACE(c.mode);
        TModeParameterSet m = modeDefaults(*c.t, c.mode);
        m.AI2.Mode = 256;
        auto q = wiringPictures(*c.t, c.mode, m);
        EXPECT_EQ(q[QLatin1String(c.control)], QLatin1String(c.picture));
        EXPECT_EQ(q.count("ImageTRENNL"), 0u); // one channel only in mode 0
    }
    // The customer mode leaves the whole map empty.
    EXPECT_TRUE(wiringPictures(Zp36500, Zp36500.CustomerMode, r).empty());
}
