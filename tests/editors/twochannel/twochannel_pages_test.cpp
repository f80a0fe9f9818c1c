// What the settings pages of the two-channel editors store: the scaling rows
// in their own order, curve cells in the user's locale, the page a port or
// the computing block opens per mode, and each page's "OK" with the values
// the user left alone kept as they were.
#include "editors/twochannel/twochanneldefaults.h"
#include "editors/twochannel/twochannelpages.h"

#include <gtest/gtest.h>

using namespace pv::twochannel;

namespace {
const TTwoChannelTraits &Zp36500 = twoChannelTraits(TwoChannelModel::ZP36500);
const TTwoChannelTraits &Zp6150 = twoChannelTraits(TwoChannelModel::ZP6150);
// The German locale writes the decimal comma and the English one the decimal point; the cell tests
// run in both.
const QLocale German(QLocale::German, QLocale::Germany);
const QLocale English(QLocale::English, QLocale::UnitedStates);
} // namespace

// Rows 2, 3 and 4 hold codes 4, 2 and 3, so a row number is not its code; no selection (-1) means
// code 0, an unknown code 7 shows as row 0, and dropUnknownScale resets such a code to 0.
TEST(TwoChannelPages, ScalingRowsAndCodes)
{
    const std::pair<int, uint16_t> rows[] = {{0, 0}, {1, 1}, {2, 4}, {3, 2}, {4, 3}};
    for (auto [row, code] : rows) {
        EXPECT_EQ(scaleCodeOfRow(row), code) << row;
        EXPECT_EQ(scaleRowOfCode(code), row) << code;
    }
    EXPECT_EQ(scaleCodeOfRow(-1), 0); // nothing selected
    EXPECT_EQ(scaleRowOfCode(7), 0);
    EXPECT_EQ(filterCodeOfRow(-1), 200);
    EXPECT_EQ(filterCodeOfRow(4), 1000);
    TPortParameters p;
    p.Scale = 7;
    dropUnknownScale(p);
    EXPECT_EQ(p.Scale, 0);
}

// A cell is a percentage with two decimals stored in hundredths, so "12,34" gives 1234; either
// separator is taken as the decimal one and never as grouping, so German "1.234" is 1.234 % and
// drops to 123, while a text with both separators is refused.
TEST(TwoChannelPages, CurveCellsInTheUsersLocale)
{
    const struct {
        const QLocale &locale;
        const char *text;
        std::optional<int16_t> count;
    } cells[] = {
        {German, "12,34", 1234},   {German, " -0,5", -50},     {German, "1.234", 123}, // never grouping
        {German, "12.34", 1234},   {English, "12.34", 1234},   {English, "12,34", 1234},
        {English, "1,234.5", std::nullopt}, {German, "1.234,5", std::nullopt},
        {German, "", std::nullopt}, {German, "abc", std::nullopt}, {German, "327,67", 32767},
        {German, "327,68", std::nullopt}, {German, "-327,68", -32768}, {English, "nan", std::nullopt},
    };
    for (const auto &c : cells)
        EXPECT_EQ(curveCellCount(QString::fromUtf8(c.text), c.locale), c.count) << c.text;
    // Formatting uses the locale's separator and pads small values, so 5 hundredths in English
    // read " 0.05".
    EXPECT_EQ(curveCellText(1234, German), QStringLiteral("12,34"));
    EXPECT_EQ(curveCellText(5, English), QStringLiteral(" 0.05"));
    // The int16 extremes, -1, 0 and 9999 all survive formatting and parsing back unchanged.
    for (int16_t count : {int16_t(-32768), int16_t(-1), int16_t(0), int16_t(9999), int16_t(32767)})
        EXPECT_EQ(curveCellCount(curveCellText(count, German), German), count) << count;
}

// A curve the chosen scaling does not use is stored without a refusal.
TEST(TwoChannelPages, CellsOfAnUnusedCurve)
{
    // For an unused curve nothing is refused: values past the int16 range clamp to 32767 or -32768
    // (400 % and 1e9 both give 32767), and text that cannot be read becomes 0.
    const struct {
        const QLocale &locale;
        const char *text;
        int16_t count;
    } cells[] = {
        {German, "12,34", 1234}, {English, "12,34", 1234}, {German, "-327,68", -32768},
        {German, "400", 32767},  {German, "-400", -32768}, {English, "1e9", 32767},
        {German, "abc", 0},      {German, "", 0},          {German, "1.234,5", 0},
        {English, "nan", 0},
    };
    for (const auto &c : cells)
        EXPECT_EQ(unusedCurveCellCount(QString::fromUtf8(c.text), c.locale), c.count) << c.text;
    // Only the row whose scaling code is 2, which is row 3, uses the curve; rows -1 through 5 are
    // all checked against that rule.
    for (int row = -1; row <= 5; ++row)
        EXPECT_EQ(scaleRowUsesCurve(row), scaleCodeOfRow(row) == 2) << row;
}

// Port 0 of the ZP36500 is analogue even in mode 16; port 1 changes with the mode and has no page
// in the ZP36500's mode 16, where the ZP6150 shows a control input, and none in mode 17.
TEST(TwoChannelPages, ThePageEachPortOpensPerMode)
{
    const struct {
        const TTwoChannelTraits &t;
        int mode, port;
        TInputPage page;
    } inputs[] = {
        {Zp36500, 16, 0, TInputPage::Analogue},     {Zp36500, 4, 1, TInputPage::Analogue},
        {Zp36500, 9, 1, TInputPage::ControlInput},  {Zp36500, 12, 1, TInputPage::SignalOutput},
        {Zp36500, 16, 1, TInputPage::None},         {Zp6150, 16, 1, TInputPage::ControlInput},
        {Zp6150, 17, 1, TInputPage::None},
    };
    for (const auto &c : inputs)
        EXPECT_EQ(inputPageOf(c.t, c.mode, c.port), c.page) << c.mode << "/" << c.port;
    // The output page depends on mode and port alone, without traits: mode 6 port 0 and mode 11
    // port 1 show a constant, modes 3 and 15 switch on their named port, and the other port keeps
    // the full page.
    const struct {
        int mode, port;
        TOutputPage page;
    } outputs[] = {
        {6, 0, TOutputPage::Constant},  {11, 1, TOutputPage::Constant}, {11, 0, TOutputPage::Full},
        {3, 0, TOutputPage::Switching}, {15, 1, TOutputPage::Switching}, {15, 0, TOutputPage::Full},
        {5, 1, TOutputPage::Full},
    };
    for (const auto &c : outputs)
        EXPECT_EQ(outputPageOf(c.mode, c.port), c.page) << c.mode << "/" << c.port;
    // On the ZP6150, modes 7 and 15 open the limit page, 12 the switch-over page, 10 the manual
    // value page, and modes 0 and 16 open none.
    const std::pair<int, TCalcPage> calcs[] = {{0, TCalcPage::None},        {7, TCalcPage::Limit},
                                              {15, TCalcPage::Limit},      {12, TCalcPage::SwitchOver},
                                              {10, TCalcPage::ManualValue}, {16, TCalcPage::None}};
    for (auto [mode, page] : calcs)
        EXPECT_EQ(calcPageOf(Zp6150, mode), page) << mode;
}

TEST(TwoChannelPages, InputPageOkKeepsWhatTheUserLeftAlone)
{
    TModeParameterSet r = modeDefaults(Zp36500, 0, 0);
    r.AI2.Span = 250.0f; // beyond the spin's 0 .. 100, from a file
    r.AI2.Polynom[4] = 3.5f;
    TInputPageEntry e;
    e.ScaleRow = 2;
    e.Zero = -1.5;
    e.Curve[20] = {10000, -500};
    storeInputPage(r, Zp36500, 0, 1, e);
    EXPECT_EQ(r.AI2.Filter, 200); // no filter row
    EXPECT_EQ(r.AI2.Scale, 4);
    EXPECT_EQ(r.AI2.Zero, -1.5f);
    EXPECT_EQ(r.AI2.Span, 250.0f);
    EXPECT_EQ(r.AI2.Polynom[4], 3.5f);
    EXPECT_EQ(r.AI2.Curve[20], (TPercentPoint{10000, -500}));

    // In mode 9 port 2 is a control input: filter row 1 stores 50, the 5-volt logic sets the upper
    // limit to 2500 and otherwise to 5000, and invert sets Inverse to 1.
    TInputPageEntry control;
    control.FilterRow = 1;
    control.Logic5 = true;
    control.Invert = true;
    storeInputPage(r, Zp36500, 9, 1, control);
    EXPECT_EQ(r.AI2.Filter, 50);
    EXPECT_EQ(r.AI2.LimitHi, 2500);
    EXPECT_EQ(r.AI2.Inverse, 1);
    control.Logic5 = false;
    storeInputPage(r, Zp36500, 9, 1, control);
    EXPECT_EQ(r.AI2.LimitHi, 5000);

    // Invert on the signal-output page of mode 2 sets bit 0 of DoInverse, so 0x0006 becomes 0x0007
    // with the other bits kept.
    r.AI2.DoInverse = 0x0006;
    TInputPageEntry signal;
    signal.Invert = true;
    const TModeParameterSet before = r;
    storeInputPage(r, Zp36500, 16, 1, signal); // the customer mode has no page
    EXPECT_EQ(r, before);
    storeInputPage(r, Zp36500, 2, 1, signal);
    EXPECT_EQ(r.AI2.DoInverse, 0x0007);
}

// Each output page variant stores its own subset of fields, chosen by mode and port.
TEST(TwoChannelPages, OutputPageOkPerVariant)
{
    TModeParameterSet r = modeDefaults(Zp36500, 6, 0);
    r.AO1.Inverse = 0x00F0;
    r.AO1.ClipValueHi = 55.0f;
    r.AO1.ClipValueLo = 7.0f;
    r.AO1.Clipping = 0;
    TOutputPageEntry invert;
    invert.Invert = true;
    // The switching page forces the clip values to 100 and 0 and clipping to 3, and invert sets
    // bit 0 of Inverse, turning 0x00F0 into 0x00F1.
    storeOutputPage(r, 3, 0, invert); // switching output
    EXPECT_EQ(r.AO1.ClipValueHi, 100.0f);
    EXPECT_EQ(r.AO1.ClipValueLo, 0.0f);
    EXPECT_EQ(r.AO1.Clipping, 3);
    EXPECT_EQ(r.AO1.Inverse, 0x00F1);

    r.AO2.Scale = 2;
    r.AO2.Clipping = 3;
    r.AO2.Polynom[1] = 2.0f;
    r.AO2.Curve[3] = {300, 600};
    // The constant page stores its value into the SIM block's Value2 and resets the port's scaling
    // and clipping to 0, leaving its polynomial and curve alone.
    TOutputPageEntry constant;
    constant.Konstant = 42.5;
    storeOutputPage(r, 6, 1, constant);
    EXPECT_EQ(r.Calc[SIM].Value2, 42.5f);
    EXPECT_EQ(r.AO2.Scale, 0);
    EXPECT_EQ(r.AO2.Clipping, 0);
    EXPECT_EQ(r.AO2.Polynom[1], 2.0f);
    EXPECT_EQ(r.AO2.Curve[3], (TPercentPoint{300, 600}));

    r.AO1.Clipping = 0xFFFC;
    r.AO1.ClipValueLo = -50.0f; // beyond -20 .. 120, untouched
    r.Calc[SWITCH].Value1 = 1.0f;
    // The full page replaces the whole clipping word, so 0xFFFC with only the upper clip chosen
    // becomes 2; scale row 4 is code 3, the constant goes to the SWITCH block's Value1, and the
    // untouched Inverse stays 0x00F0.
    TOutputPageEntry full;
    full.ClipHi = true;
    full.ClipValueHi = 95.0;
    full.ScaleRow = 4;
    full.Konstant = 12.0;
    storeOutputPage(r, 5, 0, full);
    EXPECT_EQ(r.AO1.Clipping, 2); // the whole word
    EXPECT_EQ(r.AO1.ClipValueHi, 95.0f);
    EXPECT_EQ(r.AO1.ClipValueLo, -50.0f);
    EXPECT_EQ(r.AO1.Scale, 3);
    EXPECT_EQ(r.AO1.Inverse, 0x00F0);
    EXPECT_EQ(r.Calc[SWITCH].Value1, 12.0f);
}

// In mode 13 the signal bits are neither shown nor enabled even when set; storing this view into
// 0xFFFF clears only bit 15, and into 0 it sets just the four shown flags, which land at 0x0701.
TEST(TwoChannelPages, Do3OkKeepsTheBitsThePageDoesNotShow)
{
    const TDo3View inMode13 = do3View(0xFFFF, 13);
    EXPECT_FALSE(inMode13.SignalEnabled);
    EXPECT_FALSE(inMode13.Signal);
    EXPECT_TRUE(inMode13.Invert && inMode13.Fail && inMode13.Warn && inMode13.Info);
    EXPECT_EQ(storeDo3Page(0xFFFF, inMode13), 0x7FFF); // bits 1-7 and 11-14 kept, 15 cleared
    EXPECT_EQ(storeDo3Page(0x0000, do3View(0xFFFF, 13)), 0x0701);
    // In mode 5 bit 15 is the signal and is shown enabled.
    const TDo3View inMode5 = do3View(0x8000, 5);
    EXPECT_TRUE(inMode5.SignalEnabled && inMode5.Signal);
    // Setting the signal on 0x7800 adds bit 15 and keeps bits 11 to 14.
    EXPECT_EQ(storeDo3Page(0x7800, {false, true, true, false, false, false}), 0xF800);
}

// Limits are entered in percent and stored in hundredths: 12.34 gives 1234, 0.5 gives 50 and -110
// gives -11000; in mode 15 the AI2 limits follow AI1's.
TEST(TwoChannelPages, ComputingPageOk)
{
    TModeParameterSet r = modeDefaults(Zp36500, 15, 0);
    r.AI1.Alarm = 2;
    r.AI1.HysteresisLo = 7000; // 70 %: beyond the spin's 0 .. 50, untouched
    TCalcPageEntry e;
    e.High = 12.34;
    e.HysteresisHigh = 0.5;
    e.Low = -110.0;
    e.GroupMessage = true;
    storeCalcPage(r, Zp36500, 15, e);
    EXPECT_EQ(r.AI1.LimitHi, 1234);
    EXPECT_EQ(r.AI1.HysteresisHi, 50);
    EXPECT_EQ(r.AI1.LimitLo, -11000);
    EXPECT_EQ(r.AI1.HysteresisLo, 7000);
    EXPECT_EQ(r.AI1.Alarm, 0);
    EXPECT_EQ(r.AI1.Fault, 1);
    const TInputPort &a = r.AI1, &b = r.AI2;
    EXPECT_EQ(std::tie(b.LimitHi, b.HysteresisHi, b.LimitLo, b.HysteresisLo, b.Alarm, b.Fault),
              std::tie(a.LimitHi, a.HysteresisHi, a.LimitLo, a.HysteresisLo, a.Alarm, a.Fault));

    // On the ZP6150 in mode 7, "inside" sets the alarm zone to 1, the group message is not stored,
    // and AI2's limits are not copied from AI1.
    TModeParameterSet z = modeDefaults(Zp6150, 7, 0);
    e.Inside = true;
    storeCalcPage(z, Zp6150, 7, e);
    EXPECT_EQ(z.AI1.Alarm, 1);
    EXPECT_EQ(z.AI1.Fault, 0); // the ZP6150 has no group message
    EXPECT_NE(z.AI2.LimitHi, 1234);

    // High and low go to the SPLIT block in mode 12, high goes to the SWITCH block's Value1 in
    // mode 10, and mode 0, which has no computing page, leaves the record unchanged.
    TCalcPageEntry split;
    split.High = 40.0;
    split.Low = -2.5;
    storeCalcPage(z, Zp6150, 12, split);
    EXPECT_EQ(z.Calc[SPLIT].Value1, 40.0f);
    EXPECT_EQ(z.Calc[SPLIT].Value2, -2.5f);
    storeCalcPage(z, Zp6150, 10, split);
    EXPECT_EQ(z.Calc[SWITCH].Value1, 40.0f);
    const TModeParameterSet before = z;
    storeCalcPage(z, Zp6150, 0, split);
    EXPECT_EQ(z, before);
}
