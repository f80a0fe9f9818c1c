/*
 * Builds the small curve charts and feeds them. createCurveChart makes a chart view that holds one
 * line series on two value axes fixed at 0 .. 100 and ignores the mouse. showCurveChart later
 * finds that series again through curveSeries, which takes the chart's first series, and replaces
 * its points, so it needs a chart made by createCurveChart. curveInputOfPage reads a port page's
 * controls by object name into a TCurveChartInput. Where a control is missing, the struct keeps
 * its default.
 */
#include "editors/twochannel/ui/twochannelcharts.h"

#include <QAbstractSpinBox>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineSeries>
#include <QTableWidget>
#include <QValueAxis>

namespace pv {

using namespace twochannel;

namespace {

const QColor SeriesColour(0x00, 0xA8, 0x97);

// findChild searches the page's whole widget tree by object name; a null page yields null, so
// every caller falls back as if the control were absent.
template <typename W>
const W *control(const QWidget *page, const QString &name)
{
    return page ? page->findChild<const W *>(name) : nullptr;
}

// Callers pass the struct's own default as fallback, so a missing spin box leaves that field as it
// was.
double valueOf(const QWidget *page, const QString &name, double fallback)
{
    const auto *edit = control<QDoubleSpinBox>(page, name);
    return edit ? edit->value() : fallback;
}

// A missing check box reads as unchecked.
bool checked(const QWidget *page, const QString &name)
{
    const auto *box = control<QCheckBox>(page, name);
    return box && box->isChecked();
}

// A cell the grid has never been given an item for reads as an empty string.
QString cellText(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

QChartView *createCurveChart(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *series = new QLineSeries;
    series->setObjectName(QString::fromLatin1(name) + QStringLiteral("LineSeries"));
    QPen pen(SeriesColour);
    pen.setWidth(2);
    series->setPen(pen);
    series->setColor(SeriesColour);
    series->setMarkerSize(3);
    series->setPointsVisible(true);

    auto *chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setBackgroundRoundness(0);
    chart->setBackgroundBrush(parent->palette().base());
    auto *in = new QValueAxis;
    auto *out = new QValueAxis;
    in->setTitleText(QStringLiteral("IN"));
    out->setTitleText(QStringLiteral("OUT"));
    // Both axes get the same scale: range 0 .. 100 with 6 ticks puts labels at 0, 20, 40, 60, 80
    // and 100.
    for (QValueAxis *axis : {in, out}) {
        axis->setRange(0, 100);
        axis->setTickCount(6);
        axis->setLabelFormat(QStringLiteral("%d"));
        axis->setGridLineColor(QColor(0xC0, 0xC0, 0xC0));
        QFont f = axis->labelsFont();
        f.setPixelSize(9);
        axis->setLabelsFont(f);
        QFont t = axis->titleFont();
        t.setPixelSize(10);
        axis->setTitleFont(t);
    }
    // The axes are added to the chart before the series is attached to them, as attachAxis needs
    // axes the chart already owns.
    chart->addAxis(in, Qt::AlignBottom);
    chart->addAxis(out, Qt::AlignLeft);
    series->attachAxis(in);
    series->attachAxis(out);

    auto *view = new QChartView(chart, parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setGeometry(geometry);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    // A picture, not a control: the mouse neither zooms nor selects.
    view->setInteractive(false);
    // Mouse events pass through to the widget below, so clicks on the chart reach the page
    // instead.
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->setFocusPolicy(Qt::NoFocus);
    return view;
}

// Null when the chart has no series or its first series is not a line series.
QLineSeries *curveSeries(const QChartView *chart)
{
    const auto series = chart->chart()->series();
    return series.isEmpty() ? nullptr : qobject_cast<QLineSeries *>(series.first());
}

void showCurveChart(QChartView *chart, const TCurveChart &points)
{
    QLineSeries *series = curveSeries(chart);
    // All points are swapped in one call, in the order given.
    series->replace(points.Points);
    series->setPointsVisible(points.Marked);
}

TCurveChartInput curveInputOfPage(const QWidget *page, bool outputPage)
{
    // The infix turns e.g. FloatSpinEditZero on the input page into FloatSpinEditOutZero on the
    // output page.
    const QString out = outputPage ? QStringLiteral("Out") : QString();
    TCurveChartInput in;
    in.Output = outputPage;
    const auto *scale = control<QComboBox>(page, outputPage ? QStringLiteral("ComboBoxOutScale")
                                                            : QStringLiteral("ComboBoxInScale"));
    // -1 when the page has no scale combo box.
    in.ScaleRow = scale ? scale->currentIndex() : -1;
    in.Zero = valueOf(page, QStringLiteral("FloatSpinEdit%1Zero").arg(out), in.Zero);
    in.Span = valueOf(page, QStringLiteral("FloatSpinEdit%1Span").arg(out), in.Span);
    // Unlike zero and span, a missing polynomial coefficient counts as 0; the names run Poly0 ..
    // Poly4 (OutPoly0 .. OutPoly4 on the output page).
    for (int k = 0; k < 5; ++k)
        in.Poly[size_t(k)] = valueOf(page, QStringLiteral("FloatSpinEdit%1Poly%2").arg(out).arg(k), 0);
    if (const auto *grid = control<QTableWidget>(page, outputPage ? QStringLiteral("StringGridOutCurve")
                                                                  : QStringLiteral("StringGridInCurve"))) {
        // Bounded by both CurveGridRows and the grid's own row count; rows the grid lacks keep the
        // struct's defaults.
        for (int row = 0; row < CurveGridRows && row < grid->rowCount(); ++row)
            in.Cells[size_t(row)] = {cellText(grid, row, 0), cellText(grid, row, 1)};
    }
    // Invert and clipping come only from the output page; the clip controls carry no "Out" infix
    // in their names.
    if (outputPage) {
        in.Invert = checked(page, QStringLiteral("CheckBoxOutInvert"));
        in.ClipLo = checked(page, QStringLiteral("CheckBoxClipLo"));
        in.ClipLoValue = valueOf(page, QStringLiteral("FloatSpinEditClipLo"), in.ClipLoValue);
        in.ClipHi = checked(page, QStringLiteral("CheckBoxClipHi"));
        in.ClipHiValue = valueOf(page, QStringLiteral("FloatSpinEditClipHi"), in.ClipHiValue);
    }
    return in;
}

} // namespace pv
