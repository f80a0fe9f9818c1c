/*
 * Checks the temperature transfer diagram from input numbers to pixels. transferPoints gives the
 * four corners of the curve, and diagramRow turns a level into a pixel row. computeTransferDiagram
 * adds the zero column and whether its text is drawn, and drawTransferDiagram paints the result
 * into an image. diagramHover maps a pixel back to input and output values. Each test builds
 * TDiagramInputs through the local helper and compares against fixed pixel positions and colours,
 * so any change to the plot's geometry fails here, and the last test also checks how numbers are
 * written under two system locales.
 */
#include "common/utils.h"
#include "editors/temperature/transferdiagram.h"
#include "editors/temperature/ui/transferdiagramimage.h"
#include "support/systemlocale.h"
#include "support/testsupport.h"

#include <cmath>

using namespace pv;

namespace {

// Builds inputs for the range start..end with texts such as "0 °C" and "100 °C"; outStart and
// outEnd are not set here, so callers that need adjustable outputs set them afterwards.
TDiagramInputs inputs(float start, float end, int output, bool extended, bool rising)
{
    TDiagramInputs in;
    in.start = start;
    in.end = end;
    in.startText = QStringLiteral("%1 °C").arg(start);
    in.endText = QStringLiteral("%1 °C").arg(end);
    in.outputCode = output;
    in.extendedLimits = extended;
    in.rising = rising;
    return in;
}

// The colours the images are checked against: the background handed to drawTransferDiagram, the
// curve colour and the gray of the frame, grid and zero lines.
const QColor kBackground(240, 240, 240);
const QRgb kCurve = qRgb(0, 168, 151);
const QRgb kGray = qRgb(128, 128, 128);

} // namespace

TEST(TransferDiagram, CornersOfTheCurve)
{
    TDiagramInputs adjCurrent = inputs(0, 100, OutAdjustableCurrent, true, true);
    adjCurrent.outStart = 4;
    adjCurrent.outEnd = 20;
    TDiagramInputs adjVoltage = inputs(0, 100, OutAdjustableVoltage, true, true);
    adjVoltage.outStart = 0;
    adjVoltage.outEnd = 10;
    // Each case gives the two bend x values, the levels of the flat low and high ends (loX and hiX
    // are compared with y values) and the rounded pixel of each of the four points.
    const struct {
        const char *what;
        TDiagramInputs in;
        double x1, x2, loX, hiX;          // unrounded corners
        int drawn[4][2];                  // pixel positions of the four points
    } cases[] = {
        {"0-20 mA rising", inputs(0, 100, Out0To20mA, false, true), 70, 264, 0, 100,
         {{45, 126}, {70, 126}, {264, 6}, {291, 6}}},
        {"4-20 mA, 22 mA, rising", inputs(0, 100, Out4To20mA, true, true), 67.575, 270.0625, 19, 102.5,
         {{45, 103}, {68, 103}, {270, 3}, {291, 3}}},
        {"4-20 mA, 22 mA, falling", inputs(0, 100, Out4To20mA, true, false), 63.9375, 266.425, 19, 102.5,
         {{45, 3}, {64, 3}, {266, 103}, {291, 103}}},
        {"adjustable 4-20 mA extended", adjCurrent, 65.15, 268.85, 18, 102,
         {{45, 104}, {65, 104}, {269, 4}, {291, 4}}},
        {"adjustable 0-10 V extended", adjVoltage, 70, 268.85, 0, 102.5,
         {{45, 126}, {70, 126}, {269, 3}, {291, 3}}},
        {"unknown output drawn as 0-20 mA", inputs(0, 100, 42, false, true), 70, 264, 0, 100,
         {{45, 126}, {70, 126}, {264, 6}, {291, 6}}},
    };
    // p[1] and p[2] are the bends where the curve leaves and reaches its flat ends, while p[0] and
    // p[3] sit at the plot's left and right edges, columns 45 and 291.
    for (const auto &c : cases) {
        const auto p = transferPoints(c.in);
        const bool rising = c.in.rising;
        EXPECT_NEAR(p[1].x, c.x1, 1e-9) << c.what;
        EXPECT_NEAR(p[2].x, c.x2, 1e-9) << c.what;
        // A rising curve starts at its low level, so p[0] carries loX and p[3] hiX; a falling
        // curve swaps them.
        EXPECT_NEAR(rising ? p[0].y : p[3].y, c.loX, 1e-9) << c.what;
        EXPECT_NEAR(rising ? p[3].y : p[0].y, c.hiX, 1e-9) << c.what;
        for (int i = 0; i < 4; ++i) {
            // x is rounded with the current rounding mode, to the even neighbour on a tie by
            // default; the expected rows fit 126 − 1.2·y, e.g. y 19 gives 103.2 and row 103, y
            // 102.5 gives row 3.
            EXPECT_EQ(int(std::nearbyint(p[i].x)), c.drawn[i][0]) << c.what << " point " << i;
            EXPECT_EQ(diagramRow(p[i].y), c.drawn[i][1]) << c.what << " point " << i;
        }
    }
}

TEST(TransferDiagram, ZeroLineAndItsText)
{
    // The zero column is 70 plus the share of the range below zero times 194, the width from
    // column 70 to 264: -200..850 gives 70 + 200/1050·194 ≈ 106.95, so 107. A range that does not
    // cross zero has no column, and at columns 70 and 245 no text is expected.
    const struct {
        float start, end;
        std::optional<int> column;
        bool text;
    } cases[] = {
        {-50, 150, 118, true}, // 118.5 rounds to the even neighbour
        {0, 100, 70, false},
        {-200, 850, 107, true},
        {10, 100, std::nullopt, false},
        {-100, -10, std::nullopt, false},
        {-20, 10, 199, true},
        {-90, 10, 245, false},
    };
    for (const auto &c : cases) {
        const TTransferDiagram d = computeTransferDiagram(inputs(c.start, c.end, Out0To20mA, false, true));
        EXPECT_TRUE(d.DiagramValid);
        EXPECT_EQ(d.zeroColumn, c.column) << c.start << ".." << c.end;
        EXPECT_EQ(d.zeroText, c.text) << c.start << ".." << c.end;
    }
}

TEST(TransferDiagram, DrawnPicture)
{
    // A -50..150 range on extended 4–20 mA puts the zero line at 118.5, and the picture must
    // measure 301 by 173 pixels.
    const QImage img = drawTransferDiagram(
        computeTransferDiagram(inputs(-50, 150, Out4To20mA, true, true)), kBackground);
    ASSERT_EQ(img.size(), QSize(301, 173));
    auto px = [&](int x, int y) { return img.pixel(x, y); };
    // Double zero line at 118 and 117, nothing at 119 or 116.
    EXPECT_EQ(px(118, 30), kGray);
    EXPECT_EQ(px(117, 30), kGray);
    EXPECT_EQ(px(119, 30), kBackground.rgb());
    EXPECT_EQ(px(116, 30), kBackground.rgb());
    // Lines leave out their end pixel: rows 6, 126, 127 from 45 to 290; columns 70, 264 rows 0..129.
    EXPECT_EQ(px(45, 127), kGray);
    EXPECT_EQ(px(290, 127), kGray);
    EXPECT_EQ(px(291, 127), kBackground.rgb());
    EXPECT_EQ(px(264, 129), kGray);
    EXPECT_EQ(px(264, 130), kBackground.rgb());
    // Live zero: extra lines at rows 54 and 102, none at 66.
    EXPECT_EQ(px(200, 54), kGray);
    EXPECT_EQ(px(200, 102), kGray);
    EXPECT_EQ(px(200, 66), kBackground.rgb());
    // The curve runs flat at row 103 left of the range and at row 3 right of it.
    EXPECT_EQ(px(50, 103), kCurve);
    EXPECT_EQ(px(285, 3), kCurve);
    // Something drawn where the "0" stands (column 115, under the plot).
    bool zeroText = false;
    // Scans columns 115..120 of every row below the plot for any non-background pixel, which the
    // zero's label must leave.
    for (int y = 131; y < 173; ++y)
        for (int x = 115; x < 121; ++x)
            zeroText |= px(x, y) != kBackground.rgb();
    EXPECT_TRUE(zeroText);
}

TEST(TransferDiagram, DegenerateRangeDrawsNoCurveAndNoHover)
{
    // Start equal to end leaves nothing to scale, so the diagram is marked invalid, a point that
    // hovers fine for 0..100 gives nothing here, and the whole image is then scanned for the curve
    // colour.
    const TTransferDiagram d = computeTransferDiagram(inputs(20, 20, Out0To20mA, false, true));
    EXPECT_FALSE(d.DiagramValid);
    EXPECT_FALSE(diagramHover(d, 167, 60).has_value());
    const QImage img = drawTransferDiagram(d, kBackground);
    int curvePixels = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            curvePixels += img.pixel(x, y) == kCurve;
    EXPECT_EQ(curvePixels, 0);
    EXPECT_EQ(img.pixel(70, 50), kGray); // frame still drawn
}

TEST(TransferDiagram, HoverValues)
{
    const TTransferDiagram d = computeTransferDiagram(inputs(0, 100, Out0To20mA, false, true));
    // For 0..100 the plot spans columns 70 to 264, so column 167 is (167 − 70)/194 = 0.5 of the
    // range: 50 °C and 10 mA.
    const auto at167 = diagramHover(d, 167, 60);
    ASSERT_TRUE(at167.has_value());
    EXPECT_DOUBLE_EQ(at167->input, 50.0);
    EXPECT_DOUBLE_EQ(at167->output, 10.0);
    const auto at45 = diagramHover(d, 45, 60);
    ASSERT_TRUE(at45.has_value());
    // Column 45 lies left of the range: (45 − 70)/194·100 ≈ -12.89 °C, while the output stays at
    // its low end of 0.
    EXPECT_NEAR(at45->input, -12.89, 0.005);
    EXPECT_EQ(std::nearbyint(at45->input), -13);
    EXPECT_DOUBLE_EQ(at45->output, 0.0);
    // Each point lies one pixel outside the hover area: above row 6, below row 126, left of column
    // 45 or right of column 291.
    for (QPoint outside : {QPoint(167, 5), QPoint(167, 127), QPoint(44, 60), QPoint(292, 60)})
        EXPECT_FALSE(diagramHover(d, outside.x(), outside.y()).has_value()) << outside.x() << "," << outside.y();

    // The output number with two decimals as the system writes numbers.
    {
        // PretendSystem sets the system locale for its own scope, so German ends at the closing
        // brace and English takes over for the lines after it.
        const pvtest::PretendSystem german("de_DE");
        EXPECT_EQ(SystemNumber(at167->output, 2), QStringLiteral("10,00"));
        EXPECT_EQ(scaleText(outputScale(Out0To5V).middle), QStringLiteral("2,5 V"));
    }
    const pvtest::PretendSystem english("en_US");
    EXPECT_EQ(SystemNumber(at167->output, 2), QStringLiteral("10.00"));
    EXPECT_EQ(SystemNumber(12345.5, 1), QStringLiteral("12345.5")); // no group separator
}
