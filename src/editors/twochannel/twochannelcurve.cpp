/*
 * Turns the values shown on a two-channel port page into chart points in percent. The formula is
 * chosen by the selected scaling row, and an output's clipping is then applied to the finished
 * points.
 */
#include "editors/twochannel/twochannelcurve.h"

#include "editors/twochannel/twochannelpages.h"

namespace pv::twochannel {

namespace {

double cellPercent(const QString &text, const QLocale &locale)
{
    return countToPercent(curveCellCount(text, locale).value_or(0));
}

} // namespace

TCurveChart curveChartPoints(const TCurveChartInput &in, const QLocale &locale)
{
    TCurveChart c;
    // The inversion acts on each point as it is made, the clipping on the
    // points made: a line between two points is not split at a clip value.
    const auto add = [&](double x, double y) {
        if (in.Output && in.Invert)
            y = 100 - y;
        c.Points.append(QPointF(x, y));
    };
    switch (in.ScaleRow) {
    case ScaleRowZeroSpan:
        // Zero/span: y = (x - Zero) * Span, so Zero 20 and Span 1.25 give (0, -25) and (100, 100).
        add(0, (0 - in.Zero) * in.Span);
        add(100, (100 - in.Zero) * in.Span);
        break;
    case ScaleRowZeroSpan2:
        add(0, in.Zero);
        add(100, in.Zero + in.Span * 100);
        break;
    case ScaleRowCurve:
        for (const auto &[xText, yText] : in.Cells) {
            // A row with either cell empty adds no point, so the line joins only the filled rows.
            if (xText.isEmpty() || yText.isEmpty())
                continue;
            add(cellPercent(xText, locale), cellPercent(yText, locale));
        }
        break;
    case ScaleRowPolynom:
        c.Marked = false;
        for (int k = 0; k < CurveGridRows; ++k) {
            // Evaluates a0 + a1 x + ... + a4 x^4 in Horner's form at x = 0, 5, ..., 100.
            const double x = 5.0 * k;
            const auto &a = in.Poly;
            add(x, (((a[4] * x + a[3]) * x + a[2]) * x + a[1]) * x + a[0]);
        }
        break;
    default:
        // The off row and no selection (-1) draw the identity line.
        add(0, 0);
        add(100, 100);
        break;
    }
    if (in.Output) {
        for (QPointF &p : c.Points) {
            if (in.ClipLo && p.y() < in.ClipLoValue)
                p.setY(in.ClipLoValue);
            if (in.ClipHi && p.y() > in.ClipHiValue)
                p.setY(in.ClipHiValue);
        }
    }
    return c;
}

} // namespace pv::twochannel
