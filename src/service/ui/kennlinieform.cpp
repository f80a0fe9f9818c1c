/*
 * Implements a dialog for editing a custom characteristic held in the device data: a name, input
 * and output kinds chosen by two radio groups, a point table and a line chart of those points. On
 * showing, it loads the curve from DeviceData through the editor's unit conversion. Each grid edit
 * is validated and the chart redrawn, examples can be loaded from KennlinieExamples, and OK
 * compacts the rows, checks the curve and stores it back into DeviceData. KeepOpen links
 * ButtonOkClick to done(): a refused curve blocks the single close attempt that follows it.
 * OpenKennlinieFor runs the dialog modally and publishes it through KennlinieForm while it runs.
 */
#include "service/ui/kennlinieform.h"
#include "common/catalogue.h"
#include "common/ui/controls.h"
#include "common/ui/dialogs.h"
#include "common/ui/helpseam.h"
#include "common/utils.h"
#include "editors/temperature/devicedata.h"
#include "editors/temperature/ui/zk73100form.h"
#include "service/kennlinietexts.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QValueAxis>

#include <algorithm>

namespace pv {

using namespace curve;

namespace {

const QColor kSeriesColour(0x00, 0xA8, 0x97);
// Height of each grid row and of the header; the grid has scroll bars off, so all rows must fit
// its fixed height.
constexpr int kRowHeight = 22;

QLabel *label(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(x, y, w, h);
    return l;
}

// Unit text for the output column; any kind not listed here, including an unknown one, gets °C.
QString outputUnit(int kind)
{
    switch (kind) {
    case OutputOhm:
        return rsohm;
    case OutputMv:
        return QStringLiteral("mV");
    case OutputPercent:
        return QStringLiteral("%");
    default:
        return QStringLiteral("\u00B0C");
    }
}

} // namespace

TKennlinieForm::TKennlinieForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KennlinieForm"));
    // The title bar has no context-help button; help is reached through setHelpKeyword.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(492, 548);

    Label1 = label(this, "Label1", 28, 12, 205, 26);
    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(19);
    Label1->setFont(title);
    Label2 = label(this, "Label2", 28, 40, 172, 17);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(28, 58, 172, 24);

    RadioGroup1 = new RadioGroup(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    // The item order fixes the indices that are compared with InputMv and passed to outputUnit.
    RadioGroup1->setItems({rsohm, QStringLiteral("mV")});
    RadioGroup1->setGeometry(28, 86, 100, 114);
    RadioGroup2 = new RadioGroup(this);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    RadioGroup2->setItems({QStringLiteral("\u00B0C"), rsohm, QStringLiteral("mV"), QStringLiteral("%")});
    RadioGroup2->setGeometry(134, 86, 96, 114);

    Label3 = label(this, "Label3", 28, 203, 205, 17);

    KennlinieSeries = new QLineSeries;
    KennlinieSeries->setObjectName(QStringLiteral("KennlinieSeries"));
    auto *chart = new QChart;
    chart->addSeries(KennlinieSeries);
    chart->legend()->hide();
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setBackgroundRoundness(0);
    auto *ax = new QValueAxis;
    auto *ay = new QValueAxis;
    for (QValueAxis *a : {ax, ay}) {
        a->setLabelFormat(QStringLiteral("%g"));
        QFont f = a->labelsFont();
        f.setPixelSize(9);
        a->setLabelsFont(f);
        a->setTickCount(5);
    }
    ax->setLabelsAngle(-90); // upright labels keep wide numbers from being cut short
    chart->addAxis(ax, Qt::AlignBottom);
    chart->addAxis(ay, Qt::AlignLeft);
    KennlinieSeries->attachAxis(ax);
    KennlinieSeries->attachAxis(ay);
    Chart1 = new QChartView(chart, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setGeometry(0, 221, 227, 224);
    Chart1->setRenderHint(QPainter::Antialiasing);

    // kPoints rows by two columns: the input value and the output value.
    StringGrid1 = new QTableWidget(kPoints, 2, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setGeometry(236, 16, 240, 484);
    StringGrid1->setFrameShape(QFrame::NoFrame);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->verticalHeader()->setDefaultSectionSize(kRowHeight);
    StringGrid1->verticalHeader()->setMinimumSectionSize(kRowHeight);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->horizontalHeader()->setDefaultSectionSize(120);
    StringGrid1->horizontalHeader()->setFixedHeight(kRowHeight);
    StringGrid1->setColumnWidth(0, 120);
    StringGrid1->setColumnWidth(1, 120);
    // Every cell gets an item up front, so GridRows and SetGridRows can call item(r, c) without
    // checking for null.
    for (int r = 0; r < kPoints; ++r)
        for (int c = 0; c < 2; ++c) {
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            StringGrid1->setItem(r, c, item);
        }

    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setGeometry(28, 445, 100, 26);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setGeometry(28, 475, 100, 26);
    ButtonCancel->setAutoDefault(false);

    Label4 = label(this, "Label4", 236, 516, 62, 20);
    ComboBoxExamples = new QComboBox(this);
    ComboBoxExamples->setObjectName(QStringLiteral("ComboBoxExamples"));
    ComboBoxExamples->setGeometry(300, 513, 176, 24);

    connect(RadioGroup1, &RadioGroup::itemClicked, this, [this] { RadioGroup1Click(); });
    connect(RadioGroup2, &RadioGroup::itemClicked, this, [this] { RadioGroup2Click(); });
    // Changes made by SetGridRows are ignored through m_filling; user edits are validated with a
    // 1-based row number.
    connect(StringGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_filling)
            StringGrid1ValidateEntry(item->row() + 1, item->column());
    });
    onUserChoice(ComboBoxExamples, this, [this] { ComboBoxExamplesChange(); });
    // ButtonOkClick runs first; done() then refuses to close if it left KeepOpen set.
    connect(ButtonOk, &QPushButton::clicked, this, [this] {
        ButtonOkClick();
        done(QDialog::Accepted);
    });
    // Cancel also goes through done(), and so through FormCloseQuery.
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    setHelpKeyword(this, QStringLiteral("HTML/zk73100/editable-characteristic.html"));
    SetCaptions();
}

// The global is cleared only if it still points at this instance, so destroying another instance
// leaves it untouched.
TKennlinieForm::~TKennlinieForm()
{
    if (KennlinieForm == this)
        KennlinieForm = nullptr;
}

// --- texts ---

void TKennlinieForm::ApplyLanguage()
{
    // Texts are reloaded for the current language before the captions are applied.
    translateUnit(CurrentLanguage, "kennlinie");
    SetCaptions();
}

void TKennlinieForm::SetCaptions()
{
    setWindowTitle(rseingebbareke);
    Label1->setText(rseingebbareke);
    Label2->setText(rssensortext);
    Label3->setText(rstemperaturoh);
    // Group titles are padded with one space on each side.
    RadioGroup1->setTitle(QStringLiteral(" ") + rseingangssign.text() + QStringLiteral(" "));
    RadioGroup2->setTitle(QStringLiteral(" ") + rsausgang.text() + QStringLiteral(" "));
    ButtonOk->setText(QStringLiteral("OK"));
    ButtonCancel->setText(rsabbrechen);
    RadioGroup1->setItemTexts({rsohm, QStringLiteral("mV")});
    RadioGroup2->setItemTexts({QStringLiteral("\u00B0C"), rsohm, QStringLiteral("mV"), QStringLiteral("%")});
    Label4->setText(rsbeispiele);
    setColumnTitles();
}

void TKennlinieForm::setColumnTitles()
{
    // The input column reads mV when the mV item is chosen, and ohm otherwise, including when
    // nothing is chosen.
    const QString in = RadioGroup1->itemIndex() == InputMv ? QStringLiteral("mV") : rsohm.text();
    // The output index is clamped at 0, so with nothing chosen (index -1) the column shows
    // outputUnit(0).
    StringGrid1->setHorizontalHeaderLabels(
        {rseingangswert.text() + QStringLiteral(" [") + in + QStringLiteral("]"),
         rstemperaturc.text() + QStringLiteral(" [") + outputUnit(std::max(0, RadioGroup2->itemIndex())) +
             QStringLiteral("]")});
}

// --- showing and closing ---

void TKennlinieForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only non-spontaneous shows, those caused by the program, reload the curve; a show coming
    // from the window system keeps the current edits.
    if (!event->spontaneous())
        FormShow();
}

void TKennlinieForm::FormShow()
{
    // Clears any refusal left over from the previous opening.
    KeepOpen = false;
    // The dialog is placed 20 pixels right of and below the editor when one is set.
    if (Editor)
        move(Editor->pos() + QPoint(20, 20));
    ApplyLanguage();

    QPen pen(kSeriesColour);
    pen.setWidth(2);
    KennlinieSeries->setPen(pen);
    KennlinieSeries->setColor(kSeriesColour);
    KennlinieSeries->setPointsVisible(true);

    // Entry 0 is "-", so example k sits at index k; ComboBoxExamplesChange relies on this offset.
    ComboBoxExamples->clear();
    ComboBoxExamples->addItem(QStringLiteral("-"));
    for (const TCurveExample &e : KennlinieExamples)
        ComboBoxExamples->addItem(exampleName(e, CurrentLanguage));
    ComboBoxExamples->setCurrentIndex(0);

    // Both click handlers refresh the column titles and reload the grid from DeviceData; DrawCurve
    // then draws the rows that were loaded.
    RadioGroup1->setItemIndex(inputKind(DeviceData.CurveKinds));
    RadioGroup2->setItemIndex(outputKind(DeviceData.CurveKinds));
    RadioGroup1Click();
    RadioGroup2Click();
    CurveToGrid();
    DrawCurve();
}

// Every close, by OK or by Cancel, asks FormCloseQuery first.
void TKennlinieForm::done(int result)
{
    if (!FormCloseQuery())
        return;
    QDialog::done(result);
}

bool TKennlinieForm::FormCloseQuery()
{
    if (KeepOpen) { // a refused curve keeps the window open once
        KeepOpen = false;
        return false;
    }
    return true;
}

// --- units ---

UnitConversion TKennlinieForm::units() const
{
    // Without an editor, the conversions stay as UnitConversion sets them by default.
    UnitConversion u;
    // The lambdas capture the editor pointer, so the conversion depends on that editor still
    // existing.
    if (TZK73100Form *editor = Editor) {
        u.toDisplay = [editor](float v) { return editor->ToDisplayUnit(v); };
        u.fromDisplay = [editor](float v) { return editor->FromDisplayUnit(v); };
    }
    return u;
}

// Both held-value conversions go through the same units() as the grid.
int32_t TKennlinieForm::OutputToDisplay(int32_t v) const { return units().outputToDisplayHeld(v); }
int32_t TKennlinieForm::OutputFromDisplay(int32_t v) const { return units().outputFromDisplayHeld(v); }

// --- grid and chart ---

Rows TKennlinieForm::GridRows() const
{
    // Reads every row, blank cells included, as the text was typed.
    Rows rows{};
    for (int r = 0; r < kPoints; ++r)
        rows[size_t(r)] = {StringGrid1->item(r, 0)->text(), StringGrid1->item(r, 1)->text()};
    return rows;
}

void TKennlinieForm::SetGridRows(const Rows &rows)
{
    // m_filling blocks the itemChanged handler while the texts are set; m_shown keeps what was
    // shown, so a refused output can be restored from it.
    m_filling = true;
    m_shown = rows;
    for (int r = 0; r < kPoints; ++r) {
        StringGrid1->item(r, 0)->setText(rows[size_t(r)].input);
        StringGrid1->item(r, 1)->setText(rows[size_t(r)].output);
    }
    m_filling = false;
}

void TKennlinieForm::CurveToGrid()
{
    // The curve name is shown trimmed.
    Edit1->setText(text16Trimmed(DeviceData.CurveName));
    SetGridRows(pointsToRows(DeviceData.CurvePoints, units()));
}

void TKennlinieForm::DrawCurve()
{
    const std::vector<ChartPoint> pts = chartPoints(GridRows());
    QList<QPointF> list;
    // With no points the bounds stay 0..1 before widening; the first point replaces them, so 0 and
    // 1 are not forced into the range.
    double x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    for (size_t i = 0; i < pts.size(); ++i) {
        list.append(QPointF(pts[i].x, pts[i].y));
        if (i == 0) {
            x0 = x1 = pts[i].x;
            y0 = y1 = pts[i].y;
        }
        x0 = std::min(x0, pts[i].x);
        x1 = std::max(x1, pts[i].x);
        y0 = std::min(y0, pts[i].y);
        y1 = std::max(y1, pts[i].y);
    }
    KennlinieSeries->replace(list);
    // A little room around the points; a single point or a flat curve still gets a span.
    const auto widen = [](double &lo, double &hi) {
        const double span = hi - lo;
        const double pad = span > 0 ? span * 0.05 : std::max(1.0, std::abs(lo) * 0.1);
        lo -= pad;
        hi += pad;
    };
    widen(x0, x1);
    widen(y0, y1);
    const auto axes = KennlinieSeries->attachedAxes();
    for (QAbstractAxis *a : axes) {
        if (a->orientation() == Qt::Horizontal)
            a->setRange(x0, x1);
        else
            a->setRange(y0, y1);
        // The cast holds because the constructor attaches only QValueAxis axes; applyNiceNumbers
        // may widen the range further to get round ticks.
        static_cast<QValueAxis *>(a)->applyNiceNumbers();
    }
}

// --- handlers ---

void TKennlinieForm::RadioGroup1Click()
{
    // Changing either kind relabels the columns and reloads the stored curve converted to the new
    // choice.
    setColumnTitles();
    CurveToGrid();
}

void TKennlinieForm::RadioGroup2Click()
{
    setColumnTitles();
    CurveToGrid();
}

void TKennlinieForm::StringGrid1ValidateEntry(int row, int column)
{
    // row is 1-based, as the itemChanged handler passes it; anything outside 1..kPoints is
    // ignored.
    if (row < 1 || row > kPoints)
        return;
    Rows rows = GridRows();
    Row &r = rows[size_t(row - 1)];
    bool taken = true;
    // An input cell is always accepted after validateInput, which may rewrite it; an output
    // refused by validateOutput gets back the text shown last, and a warning follows the redraw.
    if (column == 0) {
        validateInput(r);
    } else if (!validateOutput(r, units())) {
        r.output = m_shown[size_t(row - 1)].output;
        taken = false;
    }
    // The whole grid is rewritten, and the itemChanged handler would react to this if m_filling
    // were not set.
    SetGridRows(rows);
    DrawCurve();
    if (!taken)
        showMessage(this, rswertzugross, QMessageBox::Warning);
}

void TKennlinieForm::ComboBoxExamplesChange()
{
    const int k = ComboBoxExamples->currentIndex();
    // Index 0 ("-") and any index past the examples do nothing.
    if (k < 1 || k > int(KennlinieExamples.size()))
        return;
    const TCurveExample &e = KennlinieExamples[size_t(k - 1)];
    RadioGroup1->setItemIndex(inputKind(e.Kinds));
    RadioGroup2->setItemIndex(outputKind(e.Kinds));
    setColumnTitles();
    // Example points go through units(), the same conversion used for the device curve.
    SetGridRows(pointsToRows(e.Points, units()));
    Edit1->setText(QString::fromLatin1(e.CurveName).trimmed());
    // Once applied, the list returns to "-".
    ComboBoxExamples->setCurrentIndex(0);
    DrawCurve();
}

void TKennlinieForm::ButtonOkClick()
{
    // Set before any check, so every refusal leaves it set and done() keeps the dialog open; only
    // a stored curve clears it.
    KeepOpen = true;
    Rows rows = GridRows();
    // The grid shows its gaps closing row by row: painted at once, as nothing
    // else runs before the check.
    const int lastRow = compact(rows, [&] {
        SetGridRows(rows);
        StringGrid1->viewport()->repaint();
    });
    // The final compacted rows and the chart are shown even when the check below refuses them.
    SetGridRows(rows);
    DrawCurve();
    if (!curveIsRight(rows, lastRow)) {
        showCaptionedMessage(this, rseingebbareke, rserrorkennlin, QMessageBox::Critical);
        return;
    }
    // Stores the name, both kinds and the rows up to lastRow, converted back through units().
    storeCurve(DeviceData, rows, lastRow, Edit1->text(), RadioGroup1->itemIndex(), RadioGroup2->itemIndex(),
               units());
    KeepOpen = false;
}

// --- opening ---

void OpenKennlinieFor(TZK73100Form *editor)
{
    // The dialog lives on the stack; KennlinieForm points at it only while execModal runs, and is
    // cleared both afterwards and by the destructor.
    TKennlinieForm form(editor);
    form.Editor = editor;
    KennlinieForm = &form;
    dialogs().execModal(&form);
    KennlinieForm = nullptr;
}

} // namespace pv
