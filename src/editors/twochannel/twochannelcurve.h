#pragma once
// The transfer characteristic a two-channel port page describes, as the
// points its chart draws: percent of the range on both axes, computed from
// what the page's controls show (not from the record), so the chart follows
// every edit before "OK" stores it.
//
//   TCurveChartInput in;                 // the page's controls
//   in.ScaleRow = ComboBoxInScale->currentIndex(); ...
//   const TCurveChart c = curveChartPoints(in, QLocale());
//   // draw c.Points joined in order, with point marks when c.Marked

#include <QList>
#include <QLocale>
#include <QPointF>
#include <QString>

#include <array>
#include <utility>

namespace pv::twochannel {

// Rows of the scaling lists (the list order, not the scaling codes).
enum TScaleRow { ScaleRowOff = 0, ScaleRowZeroSpan = 1, ScaleRowZeroSpan2 = 2, ScaleRowCurve = 3, ScaleRowPolynom = 4 };

inline constexpr int CurveGridRows = 21;

struct TCurveChartInput {
    int ScaleRow = -1; // the selected row of the scaling list; -1 none
    double Zero = 0;
    double Span = 1;
    std::array<double, 5> Poly{}; // a0 .. a4
    // The curve grid's cells, column 0 (in) and column 1 (out), row by row.
    std::array<std::pair<QString, QString>, CurveGridRows> Cells{};

    // The output page's inversion and clipping; the input chart has neither.
    bool Output = false;
    bool Invert = false;
    bool ClipLo = false;
    double ClipLoValue = 0;
    bool ClipHi = false;
    double ClipHiValue = 100;
};

struct TCurveChart {
    QList<QPointF> Points; // joined by a line in this order
    bool Marked = true;    // points drawn with marks (the polynomial is a line only)
};

// Curve cells are read as the page's "OK" reads them (curveCellCount); a
// cell that gives no value counts as 0.
TCurveChart curveChartPoints(const TCurveChartInput &in, const QLocale &locale);

} // namespace pv::twochannel
