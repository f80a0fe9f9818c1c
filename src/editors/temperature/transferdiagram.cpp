/*
 * Computes the transfer diagram the temperature window draws: the output-scale labels for an
 * output code, a four-point line from the input range to the output, and the column where the
 * input is zero. computeTransferDiagram fills a TTransferDiagram from the window's inputs.
 * diagramHover then reads that result to turn a pointer position into an input value and an output
 * value. Outputs are kept in percent of full scale and turn into mA or V only through the scale's
 * factor.
 */
#include "editors/temperature/transferdiagram.h"

#include "common/utils.h"

#include <cmath>

namespace pv {

namespace {

// Indexed by output code. Each entry holds the axis labels from the top down, an optional fourth
// label for the live-zero scales, the unit suffix and the factor that turns percent into that
// unit, so 100 % × 0.2 gives 20 mA.
constexpr TOutputScale kScales[] = {
    {"20 mA", "10 mA", "0 mA", nullptr, " mA", 0.2},
    {"20 mA", "12 mA", "4 mA", "0 mA", " mA", 0.2},
    {"10 V", "5 V", "0 V", nullptr, " V", 0.1},
    {"5 V", "2.5 V", "0 V", nullptr, " V", 0.05},
    {"10 mA", "5 mA", "0 mA", nullptr, " mA", 0.1},
    {"10 mA", "6 mA", "2 mA", "0 mA", " mA", 0.1},
    {"10 V", "6 V", "2 V", "0 V", " V", 0.1},
    {"5 V", "3 V", "1 V", "0 V", " V", 0.05},
    {"10 V", "5 V", "0 V", nullptr, " V", 0.1},
    {"20 mA", "10 mA", "0 mA", nullptr, " mA", 0.2},
};

bool adjustable(int code) { return code == OutAdjustableVoltage || code == OutAdjustableCurrent; }

} // namespace

const TOutputScale &outputScale(int outputCode)
{
    if (outputCode < 0 || outputCode >= int(std::size(kScales)))
        return kScales[0];
    return kScales[outputCode];
}

QString scaleText(const char *text) { return SystemDecimal(QString::fromLatin1(text)); }

int diagramRow(double percent)
{
    // 120 rows stand for 100 %, counted upward from ZeroRow, so 50 % gives ZeroRow - 60.
    return diagram::ZeroRow - static_cast<int>(std::nearbyint(120.0 * percent / 100.0));
}

std::array<TDiagramPoint, 4> transferPoints(const TDiagramInputs &in)
{
    // Codes outside the table fall back to Out0To20mA for the line.
    const int code = (in.outputCode >= 0 && in.outputCode <= OutAdjustableCurrent) ? in.outputCode
                                                                                     : Out0To20mA;
    const bool liveZero = outputScale(code).liveZero();
    const double w = diagram::Span;
    // Percent of full scale: live-zero outputs start at 20 % (4 of 20 mA) and the others at 0.
    double lo = liveZero ? 20.0 : 0.0, hi = 100.0;
    double k = 0.0;
    if (adjustable(code)) {
        k = code == OutAdjustableVoltage ? 10.0 : 5.0;
        // Adjustable outputs take their ends from the settings, scaled to percent by ×10 for
        // voltage (10 V full) and ×5 for current (20 mA full); 4..20 mA gives 20..100.
        lo = in.outStart * k;
        hi = in.outEnd * k;
    }
    double loX = lo, hiX = hi, dLo = 0.0, dHi = 0.0;
    if (in.extendedLimits) {
        if (adjustable(code)) {
            // Widens the set output by 2.5 % of its span on each side, so 4..20 mA gives 3.6..20.4
            // mA, that is 18..102 %.
            const double margin = 0.025 * (in.outEnd - in.outStart);
            loX = (in.outStart - margin) * k;
            hiX = (in.outEnd + margin) * k;
        } else {
            loX = liveZero ? 19.0 : 0.0;
            hiX = 102.5;
        }
        if (loX < 0.0)
            loX = 0.0;
        // Horizontal extensions past StartX and EndX for the widened output. With live zero, 80 %
        // of the output spreads over the span, so the 1 % below the start takes w/80.
        dHi = liveZero ? 2.5 * w / 80.0 : 2.5 * w / 100.0;
        if (liveZero)
            dLo = w / 80.0;
        else if (adjustable(code) && in.outStart > 0.0)
            dLo = 2.5 * w / 100.0;
    }
    using diagram::Left, diagram::Right, diagram::StartX, diagram::EndX;
    // A rising line runs from lo at the left to hi at the right; a falling one mirrors it and
    // swaps which end gets dLo and which gets dHi.
    if (in.rising)
        return {{{double(Left), loX}, {StartX - dLo, loX}, {EndX + dHi, hiX}, {double(Right), hiX}}};
    return {{{double(Left), hiX}, {StartX - dHi, hiX}, {EndX + dLo, loX}, {double(Right), loX}}};
}

TTransferDiagram computeTransferDiagram(const TDiagramInputs &in)
{
    TTransferDiagram d;
    d.scale = &outputScale(in.outputCode);
    d.DiagramStart = in.start;
    d.DiagramEnd = in.end;
    d.DiagramUnitText = QString::fromLatin1(d.scale->unit);
    d.startText = in.startText;
    d.endText = in.endText;
    d.TransferPoints = transferPoints(in);
    // Equal ends would divide by zero below, so the diagram stays invalid and diagramHover gives
    // nothing.
    if (in.start == in.end)
        return d; // degenerate: frame and texts only
    // The column where the input is zero, by linear interpolation over the span; start -50 and end
    // 150 put it a quarter of Span to the right of StartX.
    const double x0 = std::nearbyint(diagram::StartX
                                     - double(in.start) * diagram::Span / (double(in.end) - in.start));
    if (x0 >= diagram::StartX && x0 <= diagram::EndX) {
        d.zeroColumn = static_cast<int>(x0);
        // The zero label is shown only for columns 100 to 234.
        d.zeroText = x0 >= 100 && x0 <= 234;
    }
    d.DiagramValid = true;
    return d;
}

std::optional<TDiagramHover> diagramHover(const TTransferDiagram &d, int x, int y)
{
    if (!d.DiagramValid || x < diagram::Left || x > diagram::Right || y < diagram::FullRow
        || y > diagram::ZeroRow)
        return std::nullopt;
    // The input value, by linear interpolation between the result's columns DiagramStartX and
    // DiagramEndX.
    const double t = d.DiagramStart
                     + (double(d.DiagramEnd) - d.DiagramStart) * (x - d.DiagramStartX)
                           / double(d.DiagramEndX - d.DiagramStartX);
    const auto &p = d.TransferPoints;
    double q;
    // The output percent from the line: flat before p[1] and after p[2], linear between them.
    if (x < p[1].x)
        q = p[0].y;
    else if (x < p[2].x)
        q = p[1].y + (p[2].y - p[1].y) * (x - p[1].x) / (p[2].x - p[1].x);
    else
        q = p[3].y;
    // The percent becomes mA or V through the scale's factor, using the first scale's factor when
    // no scale is set.
    const double factor = d.scale ? d.scale->factor : outputScale(0).factor;
    return TDiagramHover{t, q * factor};
}

} // namespace pv
