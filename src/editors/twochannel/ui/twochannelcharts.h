#pragma once
// The small charts of the two-channel port pages (ChartIN on the input page,
// ChartOUT on the output page): the transfer characteristic in percent of the
// range, axes fixed at 0 .. 100, the mouse without effect. The points come
// from the page's controls as they stand (twochannelcurve.h).
//
//   ChartIN = createCurveChart(PageInputSettings, "ChartIN", QRect(...));
//   showCurveChart(ChartIN, curveChartPoints(curveInputOfPage(page, false), QLocale()));

#include "editors/twochannel/twochannelcurve.h"

#include <QRect>

class QChartView;
class QLineSeries;
class QWidget;

namespace pv {

// A chart with its line series named name + "LineSeries", styled as the
// pages show it: blue-green line of width 2 with point marks.
QChartView *createCurveChart(QWidget *parent, const char *name, const QRect &geometry);
QLineSeries *curveSeries(const QChartView *chart);

// Draws the points in their order; marks only where the chart says so.
void showCurveChart(QChartView *chart, const twochannel::TCurveChart &points);

// What a port page's controls show, found by their names (ComboBoxInScale,
// FloatSpinEditZero, ..., StringGridInCurve; the output page's
// ComboBoxOutScale, ..., CheckBoxOutInvert, the clip boxes and values).
// A control the page lacks counts as unset.
twochannel::TCurveChartInput curveInputOfPage(const QWidget *page, bool outputPage);

} // namespace pv
