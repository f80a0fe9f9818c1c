// The points of the port pages' charts: each scaling row, the output's
// inversion and clipping, and the curve cells read as the page stores them.

#include "editors/twochannel/twochannelcurve.h"

#include <gtest/gtest.h>

using namespace pv::twochannel;

namespace {

QList<QPointF> diagonal(int n)
{
    QList<QPointF> l;
    for (int k = 0; k < n; ++k)
        l << QPointF(5.0 * k, 5.0 * k);
    return l;
}

TCurveChartInput withCurveRows(int filled)
{
    TCurveChartInput in;
    in.ScaleRow = ScaleRowCurve;
    for (int k = 0; k < filled; ++k)
        in.Cells[size_t(k)] = {QString::number(10 * k), QStringLiteral("%1,5").arg(20 * k)};
    return in;
}

} // namespace

TEST(TwoChannelCurve, PointsOfEachScalingAndOutputSetting)
{
    TCurveChartInput zeroSpan;
    zeroSpan.ScaleRow = ScaleRowZeroSpan;
    zeroSpan.Zero = 20;
    zeroSpan.Span = 1.25;
    TCurveChartInput zeroSpan2;
    zeroSpan2.ScaleRow = ScaleRowZeroSpan2;
    zeroSpan2.Zero = 10;
    zeroSpan2.Span = 0.8;
    // Rows 0-4 filled; a row with one cell only is skipped.
    TCurveChartInput curve = withCurveRows(5);
    curve.Cells[7] = {QStringLiteral("70"), QString()};
    curve.Cells[8] = {QString(), QStringLiteral("80")};
    TCurveChartInput polynom;
    polynom.ScaleRow = ScaleRowPolynom;
    polynom.Poly = {0, 1, 0, 0, 0};
    TCurveChartInput invertedClipHi;
    invertedClipHi.ScaleRow = ScaleRowOff;
    invertedClipHi.Output = true;
    invertedClipHi.Invert = true;
    invertedClipHi.ClipHi = true;
    invertedClipHi.ClipHiValue = 80;
    TCurveChartInput clipLo;
    clipLo.ScaleRow = ScaleRowOff;
    clipLo.Output = true;
    clipLo.ClipLo = true;
    clipLo.ClipLoValue = 20;
    // The input chart is neither inverted nor clipped.
    TCurveChartInput inputIgnoresOutputSettings = invertedClipHi;
    inputIgnoresOutputSettings.Output = false;
    TCurveChartInput noRow;

    const struct {
        const char *name;
        TCurveChartInput in;
        QList<QPointF> points;
        bool marked;
    } cases[] = {
        {"zero/span", zeroSpan, {{0, -25}, {100, 100}}, true},
        {"zero/span2", zeroSpan2, {{0, 10}, {100, 90}}, true},
        {"curve", curve, {{0, 0.5}, {10, 20.5}, {20, 40.5}, {30, 60.5}, {40, 80.5}}, true},
        {"polynomial", polynom, diagonal(21), false},
        {"inverted, clipped high", invertedClipHi, {{0, 80}, {100, 0}}, true},
        {"clipped low", clipLo, {{0, 20}, {100, 100}}, true},
        {"input", inputIgnoresOutputSettings, {{0, 0}, {100, 100}}, true},
        {"no row", noRow, {{0, 0}, {100, 100}}, true},
    };
    const QLocale german(QLocale::German, QLocale::Germany);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TCurveChart chart = curveChartPoints(c.in, german);
        ASSERT_EQ(chart.Points.size(), c.points.size());
        for (qsizetype i = 0; i < c.points.size(); ++i) {
            EXPECT_DOUBLE_EQ(chart.Points[i].x(), c.points[i].x()) << i;
            EXPECT_DOUBLE_EQ(chart.Points[i].y(), c.points[i].y()) << i;
        }
        EXPECT_EQ(chart.Marked, c.marked);
    }
}

TEST(TwoChannelCurve, PolynomialOfHigherDegree)
{
    TCurveChartInput in;
    in.ScaleRow = ScaleRowPolynom;
    in.Poly = {1, 0.5, 0.01, -0.0001, 0.000001};
    const TCurveChart chart = curveChartPoints(in, QLocale::c());
    ASSERT_EQ(chart.Points.size(), 21);
    const double x = 100;
    EXPECT_NEAR(chart.Points.last().y(), 1 + 0.5 * x + 0.01 * x * x - 0.0001 * x * x * x + 0.000001 * x * x * x * x,
                1e-9);
}

TEST(TwoChannelCurve, CurveCellsCountAsThePageStoresThem)
{
    // Under German a point is a decimal point too, never grouping: "1.234"
    // is drawn as the 1.23 % that "OK" would store, and so is "12,346" as
    // 12.35 %; a text with a group separator gives no value: 0.
    TCurveChartInput in = withCurveRows(0);
    in.Cells[0] = {QStringLiteral("1.234"), QStringLiteral("1.234,5")};
    in.Cells[1] = {QStringLiteral("12,346"), QStringLiteral("abc")};
    const TCurveChart chart = curveChartPoints(in, QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(chart.Points, (QList<QPointF>{{1.23, 0}, {12.35, 0}}));
}
