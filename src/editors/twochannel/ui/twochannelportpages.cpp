/*
 * Builds the port settings pages inside the window's Notebook1 and moves one record block at a
 * time between the editor's current mode and the pages' controls. The constructor lays out every
 * widget at fixed coordinates, and SetCaptions later fills the texts and combo lists for the
 * editor's model. A BitBtnPort*Click call stores the port in the page's "Tag" property, loads the
 * block into the controls and picks which controls the page variant shows. The OK handler reads
 * the Tag back, gathers the controls into an entry, stores that entry into a copy of the record
 * and passes the copy to userStoreRecord. TEditedSpins lets spin boxes the user never touched
 * yield no value, and TCurveGrid moves the 21-point curves between the record and a two-column
 * table, refusing cells it cannot read.
 */
#include "editors/twochannel/ui/twochannelportpages.h"

#include "common/resourcestring.h"
#include "common/ui/controls.h"
#include "editors/twochannel/twochanneltexts.h"
#include "editors/twochannel/ui/twochannelpagecontrols.h"
#include "editors/twochannel/ui/twochannelwindows.h"
#include "editors/twochannel/zp6150_texts.h"

#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>

namespace pv {

using namespace twochannel;
using namespace twochannelpage;

namespace {

// Shared top edge of the OK and Abbrechen buttons, so every page puts them on the same row.
constexpr int ButtonTop = 304;
// Background of a curve cell whose text is not read as a number; an empty QBrush restores the
// default background.
const QColor Refused(0xF2, 0xAE, 0xAE);

// Each page's OK or Abbrechen button, 88 by 26 at ButtonTop with its left edge at x. Auto-default
// is off, so the button does not become a dialog's default button when it takes focus.
QPushButton *pageButton(QWidget *parent, const char *name, int x)
{
    auto *b = named(new QPushButton(parent), name, QRect(x, ButtonTop, 88, 26));
    b->setAutoDefault(false);
    return b;
}

// Null entries are skipped, so a list may name widgets that were never created.
void setShown(std::initializer_list<QWidget *> ws, bool on)
{
    for (QWidget *w : ws)
        if (w)
            w->setVisible(on);
}

// The spaces place each caption roughly over one of the grid's two stretched columns.
const QString CurveHeading = QStringLiteral("IN [%]                      OUT [%]");

// The scaling area of the input or the output page: zero/span, the
// polynomial, or the curve grid, by the row of the scaling list.
struct TScalingArea {
    // Filled by brace initialisation in declaration order, so callers must list heading, zero
    // label, span label, percent sign, zero and span spins, plus labels, power labels, polynomial
    // spins, grid and note in exactly this order.
    QLabel *heading, *zeroLabel, *spanLabel, *percent;
    QDoubleSpinBox *zero, *span;
    // References to the page's member arrays; an area is only built as a temporary argument, so
    // those arrays always outlive it.
    const std::array<QLabel *, 4> &plus, &power;
    const std::array<QDoubleSpinBox *, 5> &polynom;
    QTableWidget *grid;
    QLabel *refused; // the note on the grid's unreadable cells
};

// Rows follow the scaling list that SetCaptions fills: 0 off, 1 and 2 the two zero/span entries, 3
// the entered curve, 4 the polynomial. Any other row, including 0 and -1 for an empty combo, hides
// every scaling control and the heading. For row 3, only the grid and the heading, set to
// CurveHeading, stay visible.
void showScalingRow(const TScalingArea &a, int row, const TTwoChannelTexts &tx)
{
    const bool zeroSpan = row == 1 || row == 2, curve = row == 3, polynom = row == 4;
    setShown({a.zeroLabel, a.spanLabel, a.percent, a.zero, a.span}, zeroSpan);
    for (auto *labels : {&a.plus, &a.power})
        for (QLabel *l : *labels)
            l->setVisible(polynom);
    for (QDoubleSpinBox *s : a.polynom)
        s->setVisible(polynom);
    a.grid->setVisible(curve);
    if (!curve)
        a.refused->hide(); // it speaks of the grid's cells, which no longer count
    a.heading->setVisible(zeroSpan || curve || polynom);
    if (zeroSpan) {
        setText(a.heading, QStringLiteral("Zero/Span"));
        setText(a.zeroLabel, tx.rszerooffset);
        setText(a.spanLabel, tx.rsspanfactor);
    } else if (curve) {
        setText(a.heading, CurveHeading);
    } else if (polynom) {
        setText(a.heading, tx.rspolynoma0a4.text() + QStringLiteral("  a0 ... a4"));
    }
}

// The five polynomial rows a0 .. a4 from `top`, "+" before the last four and
// their powers of x after them.
void buildPolynomRows(QWidget *p, int x, int top, int pitch, const char *const (&spinNames)[5],
                      const char *const (&plusNames)[4], const char *const (&powerNames)[4],
                      std::array<QDoubleSpinBox *, 5> &spins, std::array<QLabel *, 4> &plus,
                      std::array<QLabel *, 4> &power)
{
    // Each row gets a step ten times finer and a fourth spin argument one higher: a0 has 3 and
    // step 1, a2 has 5 and 0.01, a4 has 7 and 0.0001.
    double step = 1.0;
    for (int i = 0; i < 5; ++i, step /= 10.0) {
        const int y = top + pitch * i;
        spins[size_t(i)] = spin(p, spinNames[i], QRect(x + 16, y, 130, 24), 3 + i, -10000, 10000, step);
        // a0 is the constant term, so it has neither a "+" nor a power. The label arrays are
        // therefore shifted by one, and a1's labels sit at index 0.
        if (i > 0) {
            // The "+" goes left of the spin at x + 2 and the power right of it at x + 152, just
            // past the spin's right edge at x + 146. Both are 4 pixels lower to line up with the
            // spin's text.
            plus[size_t(i - 1)] = placeLabel(p, plusNames[i - 1], x + 2, y + 4);
            power[size_t(i - 1)] = placeLabel(p, powerNames[i - 1], x + 152, y + 4);
        }
    }
}

} // namespace

// ---- helpers ----

void TEditedSpins::watch(QDoubleSpinBox *box, QObject *context, std::function<void()> also)
{
    // Captures box by value, so each lambda marks only its own box; the set holds a box once,
    // however often it is edited.
    onUserEdit(box, context, [this, box, also] {
        m_edited.insert(box);
        if (also)
            also();
    });
}

TSpinValue TEditedSpins::value(QDoubleSpinBox *box) const
{
    // Gives no value for a box the user left alone, so a store call can tell an untouched box from
    // one edited back to the same number.
    return m_edited.count(box) ? TSpinValue(box->value()) : std::nullopt;
}

QTableWidget *TCurveGrid::create(QWidget *parent, const char *name)
{
    // 21 rows of X and Y columns, matching the 21 TPercentPoint entries of a curve.
    auto *g = new QTableWidget(21, 2, parent);
    g->setObjectName(QLatin1String(name));
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    // Any click or keystroke on a cell starts editing it.
    g->setEditTriggers(QAbstractItemView::AllEditTriggers);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    g->verticalHeader()->setDefaultSectionSize(22);
    // Every cell gets an item here, so show and take can call item(row, col) without a null check.
    for (int row = 0; row < 21; ++row)
        for (int col = 0; col < 2; ++col) {
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->setItem(row, col, item);
        }
    // A cell shows at once whether it holds a number.
    QObject::connect(g, &QTableWidget::itemChanged, g, [](QTableWidgetItem *item) {
        const bool number = curveCellCount(item->text(), QLocale()).has_value();
        item->setBackground(number ? QBrush() : QBrush(Refused));
    });
    return g;
}

void TCurveGrid::show(QTableWidget *g, const std::array<TPercentPoint, 21> &curve)
{
    // Blocks itemChanged while all 42 cells are filled, so neither the cell check nor the page's
    // redraw connection runs once per cell; the page's scale handler redraws once afterwards.
    const QSignalBlocker quiet(g);
    for (int row = 0; row < 21; ++row) {
        const TPercentPoint p = curve[size_t(row)];
        for (int col = 0; col < 2; ++col) {
            QTableWidgetItem *item = g->item(row, col);
            item->setText(curveCellText(col == 0 ? p.X : p.Y, QLocale()));
            // Needed because the blocked check cannot clear a mark left by an earlier refused OK.
            item->setBackground(QBrush());
        }
    }
}

// Scans every cell even after a failure, so that all bad cells get marked, but scrolls only to the
// first one in row order, X before Y. Example: if cells (4, Y) and (9, X) are unreadable, both are
// marked, the grid scrolls to (4, Y) and the result is empty.
std::optional<std::array<TPercentPoint, 21>> TCurveGrid::take(QTableWidget *g, bool used)
{
    // Zero-filled. A refused cell leaves its point at zero, but then the whole array is dropped.
    std::array<TPercentPoint, 21> curve{};
    bool all = true;
    for (int row = 0; row < 21; ++row)
        for (int col = 0; col < 2; ++col) {
            QTableWidgetItem *item = g->item(row, col);
            // Choosing the rule is the only thing `used` changes in this scan.
            const std::optional<int16_t> count = used ? curveCellCount(item->text(), QLocale())
                                                      : unusedCurveCellCount(item->text(), QLocale());
            item->setBackground(count ? QBrush() : QBrush(Refused));
            if (!count) {
                if (all)
                    g->scrollToItem(item);
                all = false;
                continue;
            }
            (col == 0 ? curve[size_t(row)].X : curve[size_t(row)].Y) = *count;
        }
    if (!all)
        return std::nullopt;
    return curve;
}

// ---- the pages ----

TTwoChannelPortPages::TTwoChannelPortPages(TTwoChannelWindow &window) : QObject(&window), m_w(window)
{
    // The input and output pages always exist. The DO3 page is built only for the one model;
    // otherwise PageDO3Settings stays null, and SetCaptions and BitBtnPortDO3Click test for that.
    buildInputPage();
    buildOutputPage();
    if (m_w.Editor.traits().Model == TwoChannelModel::ZP6150)
        buildDo3Page();
}

void TTwoChannelPortPages::buildInputPage()
{
    QWidget *p = PageInputSettings = new QWidget(m_w.Notebook1);
    p->setObjectName(QStringLiteral("PageInputSettings"));
    // "Tag" holds the port, 0 or 1, from the last opening; inputPage and Button2OkClick read it
    // back.
    p->setProperty("Tag", 0);
    // The page goes to index Input, the index that BitBtnPort1Click later selects.
    m_w.Notebook1->insertWidget(Input, p);

    Label9 = bold(placeLabel(p, "Label9", 4, 4));
    Label10 = named(new QLabel(p), "Label10", QRect(214, 4, 200, 18));
    Label10->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label11 = placeLabel(p, "Label11", 4, 32);
    ComboBoxInFilter = named(new ReadableComboBox(p), "ComboBoxInFilter", QRect(214, 28, 200, 24));
    // The scaling list's longest entries need the page's width.
    Label12 = placeLabel(p, "Label12", 4, 58);
    ComboBoxInScale = named(new ReadableComboBox(p), "ComboBoxInScale", QRect(4, 74, 410, 24));
    // The two logic-level buttons share y 74 with the scaling combo. The control-input variant
    // shows them and hides the combo; ComboBoxInScaleChange does the reverse.
    RadioButtonLogic5 = named(new QRadioButton(QStringLiteral("5 V"), p), "RadioButtonLogic5", QRect(4, 74, 80, 24));
    RadioButtonLogic12 =
        named(new QRadioButton(QStringLiteral("12 V / 24 V"), p), "RadioButtonLogic12", QRect(100, 74, 140, 24));
    // Label52 and CheckBoxInInvers sit below the filter and scaling rows. The signal-output
    // variant moves them up to y 36 and 32, and BitBtnPort1Click moves them back on each opening.
    Label52 = placeLabel(p, "Label52", 4, 110);
    CheckBoxInInvers = named(new QCheckBox(p), "CheckBoxInInvers", QRect(150, 106, 264, 24));

    // The right-hand column from x 206 holds the scaling area. The zero/span controls, the
    // polynomial rows and the grid overlap there, and showScalingRow shows one set at a time.
    const int x = 206;
    Label24 = bold(placeLabel(p, "Label24", x, 104));
    Label13 = placeLabel(p, "Label13", x, 126);
    // Zero runs from -100 to 100 in steps of 1, span from 0 to 100 in steps of 0.1.
    FloatSpinEditZero = spin(p, "FloatSpinEditZero", QRect(x, 142, 100, 24), 3, -100, 100, 1);
    Label15 = placeLabel(p, "Label15", x + 104, 146, QStringLiteral("%"));
    Label14 = placeLabel(p, "Label14", x, 172);
    FloatSpinEditSpan = spin(p, "FloatSpinEditSpan", QRect(x, 188, 100, 24), 5, 0, 100, 0.1);
    static const char *const polyNames[] = {"FloatSpinEditPoly0", "FloatSpinEditPoly1", "FloatSpinEditPoly2",
                                            "FloatSpinEditPoly3", "FloatSpinEditPoly4"};
    static const char *const plusNames[] = {"Label16", "Label17", "Label18", "Label19"};
    static const char *const powerNames[] = {"Label20", "Label21", "Label22", "Label23"};
    // Rows a0 .. a4 land at y 124, 152, 180, 208 and 236.
    buildPolynomRows(p, x, 124, 28, polyNames, plusNames, powerNames, FloatSpinEditPoly, LabelInPlus, LabelInPower);
    StringGridInCurve = TCurveGrid::create(p, "StringGridInCurve");
    // The grid reaches from the heading row down to CurveAreaBottom, and the refused note sits
    // just below it on the left.
    StringGridInCurve->setGeometry(x, 124, 208, CurveAreaBottom - 124);
    LabelInRefused = named(new QLabel(p), "LabelInRefused", QRect(4, CurveAreaBottom, 216, 46));
    LabelInRefused->setWordWrap(true);
    LabelInRefused->setStyleSheet(QStringLiteral("color: #C00000"));
    // Hidden until an OK is refused.
    LabelInRefused->hide();
    Button2Ok = pageButton(p, "Button2Ok", 232);
    Button1Abbrechen = pageButton(p, "Button1Abbrechen", 326);

    // OK is handled here; Abbrechen goes to the window's handler, with the window as context.
    connect(Button2Ok, &QPushButton::clicked, this, [this] { Button2OkClick(); });
    connect(Button1Abbrechen, &QPushButton::clicked, &m_w, [this] { m_w.Button1AbbrechenClick(); });
    onUserChoice(ComboBoxInScale, this, [this] { ComboBoxInScaleChange(); });
    // false selects the input chart.
    const auto redraw = [this] { emit curveShapeChanged(false); };
    // Every scaling spin edit and every grid cell change asks for a redraw of the input curve, and
    // the spins also count as edited.
    for (QDoubleSpinBox *s : {FloatSpinEditZero, FloatSpinEditSpan})
        m_edited.watch(s, this, redraw);
    for (QDoubleSpinBox *s : FloatSpinEditPoly)
        m_edited.watch(s, this, redraw);
    connect(StringGridInCurve, &QTableWidget::itemChanged, this, redraw);
}

void TTwoChannelPortPages::buildOutputPage()
{
    QWidget *p = PageOutputSettings = new QWidget(m_w.Notebook1);
    p->setObjectName(QStringLiteral("PageOutputSettings"));
    p->setProperty("Tag", 0);
    m_w.Notebook1->insertWidget(Output, p);

    Label39 = bold(placeLabel(p, "Label39", 4, 4));
    Label38 = placeLabel(p, "Label38", 4, 24);
    CheckBoxOutInvert = named(new QCheckBox(p), "CheckBoxOutInvert", QRect(4, 44, 196, 24));
    Label55 = placeLabel(p, "Label55", 4, 76);
    // The constant and both clipping spins share the range -20 to 120 and a step of 1.
    FloatSpinEditKonstant = spin(p, "FloatSpinEditKonstant", QRect(96, 72, 80, 24), 2, -20, 120, 1);
    Label56 = placeLabel(p, "Label56", 180, 76, QStringLiteral("%"));
    Label41 = bold(placeLabel(p, "Label41", 206, 28));
    CheckBoxClipHi = named(new QCheckBox(QStringLiteral("High"), p), "CheckBoxClipHi", QRect(206, 48, 70, 24));
    FloatSpinEditClipHi = spin(p, "FloatSpinEditClipHi", QRect(280, 48, 80, 24), 2, -20, 120, 1);
    Label48 = placeLabel(p, "Label48", 364, 52, QStringLiteral("%"));
    CheckBoxClipLo = named(new QCheckBox(QStringLiteral("Low"), p), "CheckBoxClipLo", QRect(206, 76, 70, 24));
    FloatSpinEditClipLo = spin(p, "FloatSpinEditClipLo", QRect(280, 76, 80, 24), 2, -20, 120, 1);
    Label53 = placeLabel(p, "Label53", 364, 80, QStringLiteral("%"));
    Label26 = placeLabel(p, "Label26", 4, 104);
    ComboBoxOutScale = named(new ReadableComboBox(p), "ComboBoxOutScale", QRect(4, 120, 410, 24));

    const int x = 206;
    Label37 = bold(placeLabel(p, "Label37", x, 148));
    Label40 = placeLabel(p, "Label40", x, 168);
    FloatSpinEditOutZero = spin(p, "FloatSpinEditOutZero", QRect(x, 184, 100, 24), 3, -100, 100, 1);
    Label28 = placeLabel(p, "Label28", x + 104, 188, QStringLiteral("%"));
    Label27 = placeLabel(p, "Label27", x, 214);
    FloatSpinEditOutSpan = spin(p, "FloatSpinEditOutSpan", QRect(x, 230, 100, 24), 5, 0, 100, 0.1);
    static const char *const polyNames[] = {"FloatSpinEditOutPoly0", "FloatSpinEditOutPoly1",
                                            "FloatSpinEditOutPoly2", "FloatSpinEditOutPoly3",
                                            "FloatSpinEditOutPoly4"};
    static const char *const plusNames[] = {"Label29", "Label30", "Label31", "Label32"};
    static const char *const powerNames[] = {"Label33", "Label34", "Label35", "Label36"};
    // Rows land at y 168, 194, 220, 246 and 272, a pitch of 26 against the input page's 28.
    buildPolynomRows(p, x, 168, 26, polyNames, plusNames, powerNames, FloatSpinEditOutPoly, LabelOutPlus,
                     LabelOutPower);
    StringGridOutCurve = TCurveGrid::create(p, "StringGridOutCurve");
    StringGridOutCurve->setGeometry(x, 168, 208, CurveAreaBottom - 168);
    // Clear of the last polynomial row too: the note stays up when the user
    // turns from the curve to the polynomial.
    LabelOutRefused = named(new QLabel(p), "LabelOutRefused", QRect(4, CurveAreaBottom, 216, 46));
    LabelOutRefused->setWordWrap(true);
    LabelOutRefused->setStyleSheet(QStringLiteral("color: #C00000"));
    LabelOutRefused->hide();
    Button4Ok = pageButton(p, "Button4Ok", 232);
    Button3Abbrechen = pageButton(p, "Button3Abbrechen", 326);

    connect(Button4Ok, &QPushButton::clicked, this, [this] { Button4OkClick(); });
    connect(Button3Abbrechen, &QPushButton::clicked, &m_w, [this] { m_w.Button1AbbrechenClick(); });
    onUserChoice(ComboBoxOutScale, this, [this] { ComboBoxOutScaleChange(); });
    // Toggling clipping or inversion redraws the output chart through ComboBoxOutScaleChange,
    // which also reapplies the scaling row's visibility.
    for (QCheckBox *c : {CheckBoxClipHi, CheckBoxClipLo, CheckBoxOutInvert})
        connect(c, &QCheckBox::toggled, this, [this] { ComboBoxOutScaleChange(); });
    // true selects the output chart.
    const auto redraw = [this] { emit curveShapeChanged(true); };
    // The clipping and constant spins count as edited too, so Button4OkClick gives no value for
    // the untouched ones.
    for (QDoubleSpinBox *s : {FloatSpinEditOutZero, FloatSpinEditOutSpan, FloatSpinEditClipHi,
                              FloatSpinEditClipLo, FloatSpinEditKonstant})
        m_edited.watch(s, this, redraw);
    for (QDoubleSpinBox *s : FloatSpinEditOutPoly)
        m_edited.watch(s, this, redraw);
    connect(StringGridOutCurve, &QTableWidget::itemChanged, this, redraw);
}

void TTwoChannelPortPages::buildDo3Page()
{
    QWidget *p = PageDO3Settings = new QWidget(m_w.Notebook1);
    p->setObjectName(QStringLiteral("PageDO3Settings"));
    Label57 = bold(placeLabel(p, "Label57", 4, 4));
    Label59 = bold(placeLabel(p, "Label59", 4, 30));
    CheckBoxMatrixDO3 = named(new QCheckBox(p), "CheckBoxMatrixDO3", QRect(4, 48, 410, 24));
    Label58 = bold(placeLabel(p, "Label58", 4, 84));
    CheckBoxDO3Fail = named(new QCheckBox(p), "CheckBoxDO3Fail", QRect(4, 102, 410, 24));
    CheckBoxDO3Warn = named(new QCheckBox(p), "CheckBoxDO3Warn", QRect(4, 126, 410, 24));
    CheckBoxDO3Info = named(new QCheckBox(p), "CheckBoxDO3Info", QRect(4, 150, 410, 24));
    // Read-only, frameless, with a transparent viewport, no scroll bars and no focus, the memo
    // shows its wrapped text like a label.
    MemoDO3Info = named(new QPlainTextEdit(p), "MemoDO3Info", QRect(4, 184, 410, 64));
    MemoDO3Info->setReadOnly(true);
    MemoDO3Info->setFrameStyle(QFrame::NoFrame);
    MemoDO3Info->viewport()->setAutoFillBackground(false);
    MemoDO3Info->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoDO3Info->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoDO3Info->setFocusPolicy(Qt::NoFocus);
    CheckBoxDO3Invert = named(new QCheckBox(p), "CheckBoxDO3Invert", QRect(4, 256, 410, 24));
    ButtonDO3Ok = pageButton(p, "ButtonDO3Ok", 232);
    ButtonDO3Abbrechen = pageButton(p, "ButtonDO3Abbrechen", 326);
    connect(ButtonDO3Ok, &QPushButton::clicked, this, [this] { ButtonDO3OkClick(); });
    connect(ButtonDO3Abbrechen, &QPushButton::clicked, &m_w, [this] { m_w.Button1AbbrechenClick(); });
}

void TTwoChannelPortPages::SetCaptions()
{
    // The texts follow the editor's model.
    const TTwoChannelTexts &tx = twoChannelTexts(m_w.Editor.traits().Model);
    const QString polynom = tx.rspolynoma0a4.text() + QStringLiteral("  a0 ... a4");
    // An empty argument gives the heading without a port number; BitBtnPort1Click formats it again
    // with " 1" or " 2", as BitBtnPort3Click does for Label39.
    setText(Label9, format(tx.rseinstellunge, QString()));
    setText(Label11, tx.rseingangsfilt);
    setText(Label12, tx.rsskalierungli);
    setText(Label13, tx.rszerooffset);
    setText(Label14, tx.rsspanfactor);
    setText(Label24, polynom);
    setText(Label52, tx.rssteuersignal);
    CheckBoxInInvers->setText(tx.rsinvertiert);
    setText(Label39, format(tx.rseinstellunge7, QString()));
    setText(Label26, tx.rsskalierungli);
    setText(Label40, tx.rszerooffset);
    setText(Label27, tx.rsspanfactor);
    setText(Label37, polynom);
    setText(Label41, tx.rsclipping);
    setText(Label55, tx.rskonstant);
    CheckBoxOutInvert->setText(tx.rsinvertierung);
    for (QPushButton *b : {Button2Ok, Button4Ok})
        b->setText(tx.rsok);
    for (QPushButton *b : {Button1Abbrechen, Button3Abbrechen})
        b->setText(tx.rsabbrechen);
    for (QLabel *l : {LabelInRefused, LabelOutRefused})
        l->setText(tx.rsunlesbarewerte);
    for (auto *labels : {&LabelInPlus, &LabelOutPlus})
        for (QLabel *l : *labels)
            setText(l, QStringLiteral("+"));
    // UTF-8 spellings of x, x², x³ and x⁴. Entry i labels a(i+1), since a0 has no power label.
    static const char *const powers[] = {"x", "x\u00B2", "x\u00B3", "x\u2074"};
    for (auto *labels : {&LabelInPower, &LabelOutPower})
        for (int i = 0; i < 4; ++i)
            setText((*labels)[size_t(i)], QString::fromUtf8(powers[i]));
    // Five filter rows; the chosen row is what Button2OkClick stores as FilterRow.
    refillCombo(ComboBoxInFilter, {tx.rssehrschnell1, tx.rsschnell50hz, tx.rsnormal10hz, tx.rslangsam5hz,
                                   tx.rssehrlangsam2});
    // The order here, 0 off, 1 and 2 zero/span, 3 curve, 4 polynomial, is the one showScalingRow
    // decodes. Both pages share this one list.
    const QStringList scales{tx.rsaus, tx.rszerospan, tx.rszerospan2, tx.rseingebbareke, tx.rspolynoma0a4};
    refillCombo(ComboBoxInScale, scales);
    refillCombo(ComboBoxOutScale, scales);
    // Every DO3 widget is null without the DO3 page.
    if (PageDO3Settings) {
        setText(Label57, zp6150::rseinstellunge9);
        setText(Label58, zp6150::rsstatus);
        setText(Label59, zp6150::rsausgangssign);
        CheckBoxMatrixDO3->setText(zp6150::rssignalzustan);
        CheckBoxDO3Fail->setText(zp6150::rsausfallmeldu);
        CheckBoxDO3Warn->setText(zp6150::rswarnungen);
        CheckBoxDO3Info->setText(zp6150::rsinfomationen);
        MemoDO3Info->setPlainText(zp6150::rsalleausgewhl);
        CheckBoxDO3Invert->setText(tx.rsinvertierung);
        ButtonDO3Ok->setText(tx.rsok);
        ButtonDO3Abbrechen->setText(tx.rsabbrechen);
    }
}

// ---- input page ----

TInputPage TTwoChannelPortPages::inputPage() const
{
    // The variant comes from the model's traits, the current mode and the port in Tag, so Tag must
    // be set before this is called.
    return inputPageOf(m_w.Editor.traits(), m_w.Editor.CurrentMode, PageInputSettings->property("Tag").toInt());
}

void TTwoChannelPortPages::BitBtnPort1Click(int port)
{
    // Any other tag leaves the page and the record untouched.
    if (port != 0 && port != 1)
        return;
    const TTwoChannelTexts &tx = twoChannelTexts(m_w.Editor.traits().Model);
    // Set before inputPage() reads it in the switch below.
    PageInputSettings->setProperty("Tag", port);
    m_w.Notebook1->setCurrentIndex(Input);
    // Undoes the signal-output variant's move, so the other variants find the two widgets where
    // the build put them.
    Label52->move(Label52->x(), 110);
    CheckBoxInInvers->move(CheckBoxInInvers->x(), 106);
    // Drops a note from an earlier refused OK and the edit marks from an earlier visit, so only
    // edits made during this visit are stored.
    LabelInRefused->hide();
    m_edited.forget();
    // A reference into the live record, so dropUnknownScale below changes the record itself.
    TInputPort &block = port == 0 ? m_w.Editor.record().AI1 : m_w.Editor.record().AI2;
    // The analogue variant's scaling widgets, including the window's input chart; the other
    // variants hide all of them.
    const std::initializer_list<QWidget *> scaling{Label13, Label14, Label15, Label24, FloatSpinEditZero,
                                                   FloatSpinEditSpan, StringGridInCurve, m_w.ChartIN,
                                                   ComboBoxInScale};
    const auto hideScaling = [&] {
        setShown(scaling, false);
        for (auto *labels : {&LabelInPlus, &LabelInPower})
            for (QLabel *l : *labels)
                l->hide();
        for (QDoubleSpinBox *s : FloatSpinEditPoly)
            s->hide();
    };
    switch (inputPage()) {
    case TInputPage::Analogue: {
        setText(Label9, format(tx.rseinstellunge, QStringLiteral(" %1").arg(port + 1)));
        // Shows the port's type as chosen on the overview, followed by the range it maps to.
        Label10->setText((port == 0 ? m_w.ComboBoxPort1 : m_w.ComboBoxPort2)->currentText() +
                         QStringLiteral(" -> 0 ... 100 %"));
        dropUnknownScale(block); // also when the page is then left with "Abbrechen"
        setComboIndex(ComboBoxInFilter, filterListIndex(block.Filter));
        setComboIndex(ComboBoxInScale, scaleRowOfCode(block.Scale));
        {
            const SpinGuard quiet;
            setSpinValue(FloatSpinEditZero, block.Zero);
            setSpinValue(FloatSpinEditSpan, block.Span);
            for (size_t i = 0; i < FloatSpinEditPoly.size(); ++i)
                setSpinValue(FloatSpinEditPoly[i], block.Polynom[i]);
        }
        // Filled with signals blocked, so the single redraw comes from ComboBoxInScaleChange,
        // which also lays out the analogue controls for the loaded row.
        TCurveGrid::show(StringGridInCurve, block.Curve);
        ComboBoxInScaleChange();
        break;
    }
    case TInputPage::ControlInput:
        setText(Label9, tx.rseinststeuereingang);
        // Label12 doubles as the logic-level caption, and ComboBoxInScaleChange restores its
        // scaling text.
        setText(Label12, tx.rslogikpegel);
        setText(Label52, tx.rssteuersignal);
        Label10->clear();
        hideScaling();
        setShown({Label11, Label12, Label52, CheckBoxInInvers, ComboBoxInFilter, RadioButtonLogic5,
                  RadioButtonLogic12},
                 true);
        setComboIndex(ComboBoxInFilter, filterListIndex(block.Filter));
        (block.LimitHi == 2500 ? RadioButtonLogic5 : RadioButtonLogic12)->setChecked(true);
        // Only an Inverse of exactly 1 checks the box, just as only a LimitHi of exactly 2500
        // checks the 5 V button above.
        CheckBoxInInvers->setChecked(block.Inverse == 1);
        break;
    case TInputPage::SignalOutput:
        setText(Label9, tx.rseinstmeldeausgang);
        // The signal caption is copied from the window's Label3.
        setText(Label52, m_w.Label3->text());
        Label10->clear();
        hideScaling();
        setShown({Label11, Label12, ComboBoxInFilter, RadioButtonLogic5, RadioButtonLogic12}, false);
        setShown({Label52, CheckBoxInInvers}, true);
        // With the filter and logic rows hidden, the signal caption and its box move to the top.
        Label52->move(Label52->x(), 36);
        CheckBoxInInvers->move(CheckBoxInInvers->x(), 32);
        // Only bit 0 of DoInverse counts.
        CheckBoxInInvers->setChecked((block.DoInverse & 1) != 0);
        break;
    case TInputPage::None:
        // This port has no settings here, so the page returns to the overview and replaces the
        // Input index set above.
        m_w.Notebook1->setCurrentIndex(Overview);
        break;
    }
}

// Also restores the analogue layout: it resets Label12's text and the filter, scale and chart
// visibility that the other variants changed, then applies the chosen row.
void TTwoChannelPortPages::ComboBoxInScaleChange()
{
    const TTwoChannelTexts &tx = twoChannelTexts(m_w.Editor.traits().Model);
    setText(Label12, tx.rsskalierungli);
    setShown({Label11, Label12, m_w.ChartIN, ComboBoxInFilter, ComboBoxInScale}, true);
    setShown({Label52, CheckBoxInInvers, RadioButtonLogic5, RadioButtonLogic12}, false);
    showScalingRow({Label24, Label13, Label14, Label15, FloatSpinEditZero, FloatSpinEditSpan, LabelInPlus,
                    LabelInPower, FloatSpinEditPoly, StringGridInCurve, LabelInRefused},
                   ComboBoxInScale->currentIndex(), tx);
    emit curveShapeChanged(false);
}

void TTwoChannelPortPages::Button2OkClick()
{
    // The port this page was opened for.
    const int port = PageInputSettings->property("Tag").toInt();
    TInputPageEntry e;
    const TInputPage page = inputPage();
    // Only the analogue variant has scaling. The other variants leave the entry's scaling fields
    // as TInputPageEntry initialises them.
    if (page == TInputPage::Analogue) {
        e.ScaleRow = ComboBoxInScale->currentIndex();
        // Only a curve the scaling uses can be refused, and then its grid is
        // what the page shows: the page stays open as it is and stores nothing.
        const auto curve = TCurveGrid::take(StringGridInCurve, scaleRowUsesCurve(e.ScaleRow));
        if (!curve) {
            // The note sits below the grid, and the page, its edits and the record all stay as
            // they were.
            LabelInRefused->show();
            return;
        }
        e.Curve = *curve;
        // Untouched spins give no value.
        e.Zero = m_edited.value(FloatSpinEditZero);
        e.Span = m_edited.value(FloatSpinEditSpan);
        for (size_t i = 0; i < FloatSpinEditPoly.size(); ++i)
            e.Polynom[i] = m_edited.value(FloatSpinEditPoly[i]);
    }
    // Read for every variant, whether or not that variant shows these controls.
    e.FilterRow = ComboBoxInFilter->currentIndex();
    e.Logic5 = RadioButtonLogic5->isChecked();
    e.Invert = CheckBoxInInvers->isChecked();
    // A copy, so the live record changes only through userStoreRecord.
    TModeParameterSet r = m_w.Editor.record();
    storeInputPage(r, m_w.Editor.traits(), m_w.Editor.CurrentMode, port, e);
    m_w.Editor.userStoreRecord(r);
    m_w.PageStored();
}

// ---- output page ----

void TTwoChannelPortPages::BitBtnPort3Click(int port)
{
    if (port != 0 && port != 1)
        return;
    const TTwoChannelTexts &tx = twoChannelTexts(m_w.Editor.traits().Model);
    const int mode = m_w.Editor.CurrentMode;
    TModeParameterSet &r = m_w.Editor.record();
    // A reference into the live record, which dropUnknownScale below changes in place.
    TOutputPort &block = port == 0 ? r.AO1 : r.AO2;
    PageOutputSettings->setProperty("Tag", port);
    m_w.Notebook1->setCurrentIndex(Output);
    setText(Label39, format(tx.rseinstellunge7, QStringLiteral(" %1").arg(port + 1)));
    LabelOutRefused->hide();
    // Clears the note and the edit marks as on the input page.
    m_edited.forget();
    // Every output widget that the variants switch, including the window's output chart and the
    // array members, collected once per opening.
    const std::vector<QWidget *> all = [&] {
        std::vector<QWidget *> ws{Label38, CheckBoxOutInvert, Label55, FloatSpinEditKonstant, Label56, Label41,
                                  CheckBoxClipHi, FloatSpinEditClipHi, Label48, CheckBoxClipLo,
                                  FloatSpinEditClipLo, Label53, Label26, ComboBoxOutScale, m_w.ChartOUT, Label37,
                                  Label40, FloatSpinEditOutZero, Label28, Label27, FloatSpinEditOutSpan,
                                  StringGridOutCurve};
        for (auto *labels : {&LabelOutPlus, &LabelOutPower})
            ws.insert(ws.end(), labels->begin(), labels->end());
        ws.insert(ws.end(), FloatSpinEditOutPoly.begin(), FloatSpinEditOutPoly.end());
        return ws;
    }();
    // Hides every listed output widget, then shows only the given ones.
    const auto showOnly = [&](std::initializer_list<QWidget *> shown) {
        for (QWidget *w : all)
            w->hide();
        for (QWidget *w : shown)
            w->show();
    };
    // When outputConstant gives no value for this mode and port, the spin keeps whatever it showed
    // before.
    const auto showConstant = [&] {
        const SpinGuard quiet;
        if (const float *c = outputConstant(r, mode, port))
            setSpinValue(FloatSpinEditKonstant, *c);
    };
    switch (outputPageOf(mode, port)) {
    case TOutputPage::Constant:
        showOnly({Label38, Label55, Label56, FloatSpinEditKonstant});
        Label38->setText((port == 0 ? m_w.ComboBoxPort3 : m_w.ComboBoxPort4)->currentText());
        // Lets the label grow to fit the port's type text.
        Label38->adjustSize();
        showConstant();
        break;
    case TOutputPage::Switching:
        showOnly({CheckBoxOutInvert});
        {
            // Blocked so that setting the box here does not run the toggled handler.
            const QSignalBlocker quiet(CheckBoxOutInvert);
            CheckBoxOutInvert->setChecked((block.Inverse & 1) != 0);
        }
        break;
    case TOutputPage::Full: {
        for (QWidget *w : all)
            w->show();
        // On the full page, the constant row appears only in mode 5.
        setShown({Label55, Label56, FloatSpinEditKonstant}, mode == 5);
        if (mode == 5)
            showConstant();
        setText(Label38, QStringLiteral("0 ... 100 % -> ") +
                             (port == 0 ? m_w.ComboBoxPort3 : m_w.ComboBoxPort4)->currentText());
        {
            // All three are set with signals blocked. Otherwise each toggle would run
            // ComboBoxOutScaleChange before the combo and spins hold the block's values; instead
            // it runs once at the end.
            const QSignalBlocker q1(CheckBoxOutInvert), q2(CheckBoxClipHi), q3(CheckBoxClipLo);
            CheckBoxOutInvert->setChecked((block.Inverse & 1) != 0);
            // Bit 1 of Clipping is the high limit, bit 0 the low one. Example: Clipping 3 checks
            // both boxes, 2 checks only High.
            CheckBoxClipHi->setChecked((block.Clipping & 2) != 0);
            CheckBoxClipLo->setChecked((block.Clipping & 1) != 0);
        }
        dropUnknownScale(block); // also when the page is then left with "Abbrechen"
        setComboIndex(ComboBoxOutScale, scaleRowOfCode(block.Scale));
        {
            const SpinGuard quiet;
            setSpinValue(FloatSpinEditClipHi, block.ClipValueHi);
            setSpinValue(FloatSpinEditClipLo, block.ClipValueLo);
            setSpinValue(FloatSpinEditOutZero, block.Zero);
            setSpinValue(FloatSpinEditOutSpan, block.Span);
            for (size_t i = 0; i < FloatSpinEditOutPoly.size(); ++i)
                setSpinValue(FloatSpinEditOutPoly[i], block.Polynom[i]);
        }
        // Filled with signals blocked, as on the input page.
        TCurveGrid::show(StringGridOutCurve, block.Curve);
        // All widgets were shown above, so this call hides the scaling controls the row does not
        // use and redraws once.
        ComboBoxOutScaleChange();
        break;
    }
    }
}

void TTwoChannelPortPages::ComboBoxOutScaleChange()
{
    // The variant comes from the current mode and the port in Tag.
    if (outputPageOf(m_w.Editor.CurrentMode, PageOutputSettings->property("Tag").toInt()) != TOutputPage::Full)
        return; // the constant and switching pages have no scaling
    const TTwoChannelTexts &tx = twoChannelTexts(m_w.Editor.traits().Model);
    // The order matches TScalingArea: heading Label37, zero label Label40, span label Label27,
    // percent sign Label28.
    showScalingRow({Label37, Label40, Label27, Label28, FloatSpinEditOutZero, FloatSpinEditOutSpan, LabelOutPlus,
                    LabelOutPower, FloatSpinEditOutPoly, StringGridOutCurve, LabelOutRefused},
                   ComboBoxOutScale->currentIndex(), tx);
    emit curveShapeChanged(true);
}

void TTwoChannelPortPages::Button4OkClick()
{
    const int port = PageOutputSettings->property("Tag").toInt();
    const int mode = m_w.Editor.CurrentMode;
    TOutputPageEntry e;
    // The curve is taken only on the full page; the other variants keep the entry's default curve.
    if (outputPageOf(mode, port) == TOutputPage::Full) {
        const auto curve = TCurveGrid::take(StringGridOutCurve, scaleRowUsesCurve(ComboBoxOutScale->currentIndex()));
        if (!curve) {
            LabelOutRefused->show();
            return;
        }
        e.Curve = *curve;
    }
    // Every field but the curve is read on every variant, and untouched spins give no value.
    e.Invert = CheckBoxOutInvert->isChecked();
    e.Konstant = m_edited.value(FloatSpinEditKonstant);
    e.ClipHi = CheckBoxClipHi->isChecked();
    e.ClipLo = CheckBoxClipLo->isChecked();
    e.ClipValueHi = m_edited.value(FloatSpinEditClipHi);
    e.ClipValueLo = m_edited.value(FloatSpinEditClipLo);
    e.ScaleRow = ComboBoxOutScale->currentIndex();
    e.Zero = m_edited.value(FloatSpinEditOutZero);
    e.Span = m_edited.value(FloatSpinEditOutSpan);
    for (size_t i = 0; i < FloatSpinEditOutPoly.size(); ++i)
        e.Polynom[i] = m_edited.value(FloatSpinEditOutPoly[i]);
    // A copy, so the live record changes only through userStoreRecord.
    TModeParameterSet r = m_w.Editor.record();
    storeOutputPage(r, mode, port, e);
    m_w.Editor.userStoreRecord(r);
    m_w.PageStored();
}

// ---- DO3 page ----

void TTwoChannelPortPages::BitBtnPortDO3Click()
{
    // Without the DO3 page, nothing happens.
    if (!PageDO3Settings)
        return;
    m_w.Notebook1->setCurrentIndex(Do3);
    // do3View turns Do3Bits and the mode into check states and into whether the signal box may be
    // used.
    const TDo3View v = do3View(m_w.Editor.record().Do3Bits, m_w.Editor.CurrentMode);
    CheckBoxDO3Invert->setChecked(v.Invert);
    // When disabled, the box still shows its state but cannot change it.
    CheckBoxMatrixDO3->setEnabled(v.SignalEnabled);
    CheckBoxMatrixDO3->setChecked(v.Signal);
    CheckBoxDO3Fail->setChecked(v.Fail);
    CheckBoxDO3Warn->setChecked(v.Warn);
    CheckBoxDO3Info->setChecked(v.Info);
}

void TTwoChannelPortPages::ButtonDO3OkClick()
{
    TModeParameterSet r = m_w.Editor.record();
    // The enabled state goes back with the checks, so storeDo3Page receives the same SignalEnabled
    // that do3View gave.
    r.Do3Bits = storeDo3Page(r.Do3Bits, {CheckBoxDO3Invert->isChecked(), CheckBoxMatrixDO3->isEnabled(),
                                         CheckBoxMatrixDO3->isChecked(), CheckBoxDO3Fail->isChecked(),
                                         CheckBoxDO3Warn->isChecked(), CheckBoxDO3Info->isChecked()});
    m_w.Editor.userStoreRecord(r);
    // Unlike the port pages, this page returns through the window's Abbrechen handler rather than
    // PageStored.
    m_w.Button1AbbrechenClick();
}

} // namespace pv
