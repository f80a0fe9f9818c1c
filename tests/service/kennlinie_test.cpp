// The characteristic curve's rules: cell checks, compaction, the curve check,
// storing into the device record and the example curves.
#include "common/utils.h"
#include "service/kennlinie.h"

#include <gtest/gtest.h>

#include <bit>

using namespace pv;
using namespace pv::curve;

namespace {

UnitConversion fahrenheit()
{
    UnitConversion u;
    u.toDisplay = CelsiusToFahrenheit;
    u.fromDisplay = FahrenheitToCelsius;
    return u;
}

Rows rowsOf(std::initializer_list<Row> used)
{
    Rows rows{};
    size_t i = 0;
    for (const Row &r : used)
        rows[i++] = r;
    return rows;
}

// An empty point of the example table.
bool emptyPoint(const TCurvePoint &p)
{
    return p.OutputValue == 0 && std::bit_cast<uint32_t>(p.InputValue) == EmptyCurvePointPattern;
}

// An empty row as OK stores it: input 1e37 (as a single), output 0.
constexpr uint32_t kStoredEmptyInput = 0x7CF0BDC2u;
bool storedEmpty(const TCurvePoint &p, int32_t output = 0)
{
    return p.OutputValue == output && std::bit_cast<uint32_t>(p.InputValue) == kStoredEmptyInput;
}

} // namespace

// validateInput rewrites the input text with three decimals, accepts a comma as the decimal mark
// and ignores surrounding spaces, so "12.3456" becomes "12.346". Unreadable text, empty text and a
// value out of range such as 1e36 clear the whole row, output included, while 8000 is still kept.
TEST(CurveCells, InputCellIsFormattedOrEmptiesItsRow)
{
    const struct {
        QString typed;
        Row after;
    } cases[] = {
        {"12.3456", {"12.346", "7"}}, {"12,5", {"12.500", "7"}}, {" -3 ", {"-3.000", "7"}},
        {"abc", {"", ""}},            {"", {"", ""}},            {"1e36", {"", ""}},
        {"8000", {"8000.000", "7"}},
    };
    for (const auto &c : cases) {
        // Every case starts with output "7", so a row that gets cleared shows up as an empty
        // output.
        Row r{c.typed, "7"};
        validateInput(r);
        EXPECT_EQ(r, c.after) << c.typed.toStdString();
    }
}

// validateOutput keeps only whole numbers. Unreadable or fractional text becomes "0" when the row
// has an input, and stays empty when it has none. In °C the floor is -7000. In °F, -12000 °F is
// -6684.4 °C; kept as the whole -6684 °C it shows again as -11999 °F, while -13000 °F is -7240 °C,
// below the floor, so it becomes "0".
TEST(CurveCells, OutputCellIsWholeAndFallsBackWhenUnreadable)
{
    const struct {
        bool degF;
        QString input, typed, after;
    } cases[] = {
        {false, "1.000", "100", "100"},  {false, "1.000", "abc", "0"}, {false, "", "abc", ""},
        {false, "1.000", "-7001", "0"},  {false, "1.000", "-7000", "-7000"}, {false, "1.000", "2.5", "0"},
        {true, "1.000", "212", "212"},   {true, "1.000", "abc", "0"},  {true, "", "", ""},
        {true, "1.000", "-13000", "0"},  {true, "1.000", "-12000", "-11999"},  {true, "1.000", "100", "100"},
    };
    for (const auto &c : cases) {
        Row r{c.input, c.typed};
        validateOutput(r, c.degF ? fahrenheit() : UnitConversion{});
        EXPECT_EQ(r.output, c.after) << c.degF << " " << c.typed.toStdString();
    }
}

// The return value says whether the output was taken. Text above the int32 maximum is refused and
// the row is left exactly as typed, whereas a huge negative value is taken and becomes "0". In °F
// the limit applies after conversion: 3000000000 °F is about 1666666649 °C and fits, but
// 4000000000 °F is about 2222222204 °C and does not.
TEST(CurveCells, AnOutputTooLargeToStoreIsRefusedAndTheRowKept)
{
    const struct {
        bool degF;
        QString typed;
        bool taken;
        QString after;
    } cases[] = {
        {false, "2147483647", true, "2147483647"},  {false, "2147483648", false, "2147483648"},
        {false, "99999999999999999999999", false, "99999999999999999999999"},
        {false, "-2147483649", true, "0"},          {true, "3000000000", true, "3000000000"},
        {true, "4000000000", false, "4000000000"},  {true, "-99999999999", true, "0"},
    };
    for (const auto &c : cases) {
        Row r{"1.000", c.typed};
        EXPECT_EQ(validateOutput(r, c.degF ? fahrenheit() : UnitConversion{}), c.taken)
            << c.degF << " " << c.typed.toStdString();
        EXPECT_EQ(r, (Row{"1.000", c.after})) << c.degF << " " << c.typed.toStdString();
    }
}

// compact moves kept rows up over gaps and rows it drops, returns how many rows it kept and calls
// the callback once for every row it does not keep. curveIsRight needs at least two points,
// strictly rising inputs, and outputs that strictly rise or strictly fall. Rows with an input
// above 8000, an output below -500, or an input without an output are dropped.
TEST(CurveCheck, CompactionAndDirection)
{
    const struct {
        const char *name;
        Rows rows;
        int lastRow;
        bool right;
    } cases[] = {
        {"gaps close", rowsOf({{"0.000", "0"}, {}, {}, {"100.000", "50"}, {"200.000", "100"}}), 3, true},
        {"equal outputs", rowsOf({{"0.000", "10"}, {"1.000", "10"}}), 2, false},
        {"one point", rowsOf({{"0.000", "10"}}), 1, false},
        {"no point", rowsOf({}), 0, false},
        {"falling outputs", rowsOf({{"0.000", "10"}, {"1.000", "5"}, {"2.000", "-3"}}), 3, true},
        {"turning outputs", rowsOf({{"0.000", "10"}, {"1.000", "20"}, {"2.000", "15"}}), 3, false},
        {"equal inputs", rowsOf({{"1.000", "10"}, {"1.000", "20"}}), 2, false},
        {"falling inputs", rowsOf({{"2.000", "10"}, {"1.000", "20"}}), 2, false},
        {"input above 8000 dropped", rowsOf({{"0.000", "0"}, {"8000.500", "5"}, {"10.000", "10"}}), 2, true},
        {"output below -500 dropped", rowsOf({{"0.000", "0"}, {"5.000", "-501"}, {"10.000", "10"}}), 2, true},
        {"text without output dropped", rowsOf({{"0.000", "0"}, {"5.000", ""}, {"10.000", "10"}}), 2, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Rows rows = c.rows;
        int removals = 0;
        const int last = compact(rows, [&] { ++removals; });
        EXPECT_EQ(last, c.lastRow);
        EXPECT_EQ(removals, kPoints - c.lastRow);
        // Every row from the returned count to the end must be left as an empty Row.
        for (int r = last; r < kPoints; ++r)
            EXPECT_EQ(rows[size_t(r)], Row{});
        EXPECT_EQ(curveIsRight(rows, last), c.right);
    }
}

// storeCurve cuts the name to its first 16 bytes. Rows after the used ones get the stored empty
// pattern, and slot 20 repeats the last used point, here input 40 and output 12 from i = 4.
TEST(CurveStore, PointsNameKindsAndTheRepeatedLastPoint)
{
    TDeviceData d;
    Rows rows{};
    for (int i = 0; i < 5; ++i)
        rows[size_t(i)] = {inputText(10.0 * i), QString::number(i * 3)};
    storeCurve(d, rows, 5, QStringLiteral("ABCDEFGHIJKLMNOPQRST"), InputOhm, OutputPercent, {});
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(d.CurveName.data()), 16), QByteArray("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(d.CurveKinds, 0x30);
    EXPECT_EQ(d.CurveState, 3);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(d.CurvePoints[size_t(i)].OutputValue, i * 3);
        EXPECT_FLOAT_EQ(d.CurvePoints[size_t(i)].InputValue, 10.0f * float(i));
    }
    for (int i = 5; i < 20; ++i)
        EXPECT_TRUE(storedEmpty(d.CurvePoints[size_t(i)])) << i;
    EXPECT_EQ(d.CurvePoints[20].OutputValue, 12);
    EXPECT_FLOAT_EQ(d.CurvePoints[20].InputValue, 40.0f);

    // Shown again in the window, the stored curve has its five rows and no more.
    const Rows back = pointsToRows(d.CurvePoints, {});
    EXPECT_EQ(back[4], (Row{"40.000", "12"}));
    EXPECT_EQ(back[5], Row{});
    EXPECT_EQ(text16Trimmed(d.CurveName), QStringLiteral("ABCDEFGHIJKLMNOP"));
}

// With 20 used rows slot 20 stays empty; with 21 rows it holds the 21st point itself, whose output
// is 20. A short name is padded with spaces to 16 bytes.
TEST(CurveStore, TwentyPointsLeaveTheLastEmptyAndTwentyOneFillIt)
{
    for (int used : {20, 21}) {
        TDeviceData d;
        Rows rows{};
        for (int i = 0; i < used; ++i)
            rows[size_t(i)] = {inputText(i), QString::number(i)};
        storeCurve(d, rows, used, QStringLiteral("PT100"), InputOhm, OutputCelsius, {});
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(d.CurveName.data()), 16), QByteArray("PT100           "));
        if (used == 20)
            EXPECT_TRUE(storedEmpty(d.CurvePoints[20]));
        else
            EXPECT_EQ(d.CurvePoints[20].OutputValue, 20);
        EXPECT_EQ(usedPoints(d.CurvePoints), used);
    }
}

TEST(CurveStore, StateTellsWhetherTheInputsFitTheDevice)
{
    const struct {
        int inKind;
        double first, last;
        uint8_t state;
    } cases[] = {
        {InputOhm, 0, 500.0, 3}, {InputOhm, 0, 500.05, 3}, {InputOhm, 0, 600.0, 0}, {InputMv, -100, 100, 3},
        {InputMv, -100.5, 50, 0}, {InputMv, -50, 100.5, 0},
    };
    for (const auto &c : cases) {
        TDeviceData d;
        const Rows rows = rowsOf({{inputText(c.first), "0"}, {inputText(c.last), "10"}});
        storeCurve(d, rows, 2, {}, c.inKind, OutputMv, {});
        EXPECT_EQ(d.CurveState, c.state) << c.inKind << " " << c.first << " " << c.last;
        EXPECT_EQ(d.CurveKinds, kinds(c.inKind, OutputMv));
    }
}

// Outputs typed in °F are stored in whole °C, so 32 becomes 0 and 212 becomes 100, and reading
// them back with the same conversion shows "212" again.
TEST(CurveStore, OutputsAreStoredInCelsiusWhenShownInFahrenheit)
{
    TDeviceData d;
    const Rows rows = rowsOf({{"100.000", "32"}, {"138.500", "212"}});
    storeCurve(d, rows, 2, QStringLiteral("x"), InputOhm, OutputCelsius, fahrenheit());
    EXPECT_EQ(d.CurvePoints[0].OutputValue, 0);
    EXPECT_EQ(d.CurvePoints[1].OutputValue, 100);
    EXPECT_EQ(pointsToRows(d.CurvePoints, fahrenheit())[1].output, QStringLiteral("212"));
    // An empty row's output reads as 0 °F, stored as its whole °C.
    for (int i = 2; i < 20; ++i)
        EXPECT_TRUE(storedEmpty(d.CurvePoints[size_t(i)], -18)) << i;
    EXPECT_EQ(d.CurvePoints[20].OutputValue, 100);
}

// Point 3 gets the input 1.5e9, so rows 3 onward come out empty even though the later points hold
// values, and only rows 0 to 2 reach the chart.
TEST(CurveRows, EverythingAfterTheFirstEmptyPointIsEmpty)
{
    std::array<TCurvePoint, kPoints> pts{};
    for (int i = 0; i < kPoints; ++i)
        pts[size_t(i)] = {i, float(i)};
    pts[3].InputValue = 1.5e9f;
    const Rows rows = pointsToRows(pts, {});
    EXPECT_EQ(rows[2], (Row{"2.000", "2"}));
    for (int i = 3; i < kPoints; ++i)
        EXPECT_EQ(rows[size_t(i)], Row{}) << i;
    EXPECT_EQ(chartPoints(rows).size(), 3u);
}

// Stored outputs keep their full range when shown. The expected °F texts match the result rounded
// to a single float: 2000000000 °C is exactly 3600000032 °F, which becomes 3600000000 as a float.
TEST(CurveRows, OutputsBeyondTheShownRangeAreShownAsTheyAreNeverWrapped)
{
    const struct {
        int32_t stored;
        bool degF;
        QString shown;
    } cases[] = {
        {INT32_MAX, false, "2147483647"}, {INT32_MIN, false, "-2147483648"}, {123456789, false, "123456789"},
        {2000000000, true, "3600000000"}, {INT32_MIN, true, "-3865470464"},  {100, true, "212"},
    };
    for (const auto &c : cases) {
        std::array<TCurvePoint, kPoints> points{};
        // Every point starts empty, so only point 0 is read as a row.
        points.fill(TCurvePoint{0, emptyInput()});
        points[0] = {c.stored, 10.0f};
        const Rows rows = pointsToRows(points, c.degF ? fahrenheit() : UnitConversion{});
        EXPECT_EQ(rows[0].output, c.shown) << c.stored << " " << c.degF;
    }
}

// INT32_MAX must reach both its own slot and the repeated slot 20 unchanged.
TEST(CurveStore, TheLargestOutputIsStoredExactly)
{
    TDeviceData d{};
    const Rows rows = rowsOf({{"1.000", "0"}, {"2.000", "2147483647"}});
    storeCurve(d, rows, 2, QStringLiteral("x"), InputOhm, OutputOhm, UnitConversion{});
    EXPECT_EQ(d.CurvePoints[1].OutputValue, INT32_MAX);
    EXPECT_EQ(d.CurvePoints[20].OutputValue, INT32_MAX);
}

TEST(CurveExamples, AllButTheDeleteEntryAreAcceptedCurves)
{
    // The empty input of the examples is the float whose bits are EmptyCurvePointPattern.
    EXPECT_EQ(std::bit_cast<uint32_t>(emptyInput()), EmptyCurvePointPattern);
    EXPECT_FLOAT_EQ(emptyInput(), 2096152064.0f);
    // Expected used-point counts, one per example in order; the last entry, the delete entry, has
    // none, so its curve is not accepted.
    const int expectedPoints[] = {21, 2, 3, 4, 21, 0};
    for (size_t k = 0; k < KennlinieExamples.size(); ++k) {
        const TCurveExample &e = KennlinieExamples[k];
        SCOPED_TRACE(e.NameEn);
        EXPECT_EQ(std::strlen(e.CurveName), 16u);
        Rows rows = pointsToRows(e.Points, {});
        // After compaction each example must keep all its points, and every point after them must
        // hold the empty pattern.
        const int last = compact(rows);
        EXPECT_EQ(last, expectedPoints[k]);
        EXPECT_EQ(curveIsRight(rows, last), last > 0);
        for (int i = last; i < kPoints; ++i)
            EXPECT_TRUE(emptyPoint(e.Points[size_t(i)]));
    }
    EXPECT_EQ(exampleName(KennlinieExamples[4], QStringLiteral("de")), QStringLiteral("NTC 10k parallel 5,1 kOhm"));
    EXPECT_EQ(exampleName(KennlinieExamples[1], QStringLiteral("fr")), QStringLiteral("R\u00e9sistance 0-500 Ohm"));
    EXPECT_EQ(exampleName(KennlinieExamples[1], QStringLiteral("it")), QStringLiteral("Resistance 0-500 Ohms"));
    EXPECT_EQ(KennlinieExamples[4].CurveName, std::string("NTC 10k || 5.1k "));
}
