/*
 * Builds and drives the two-channel editor window for both models: the overview page with its mode
 * list and data-set name, four ports' captions, range lists and settings buttons around a
 * computing block, a wiring view right of the notebook, and, for the ZP36500 only, a DIP-switch
 * picture with a PC-mode note. The editor's current mode and its record are the shared state every
 * method reads. Choosing a mode runs userSelectMode, then ComboBoxBetriebsartChange,
 * RecordToControls, ShowModePorts and SetPortCaptions, and ends in ShowConnectionPicture. Changing
 * a port's list writes a range through userSetPortRange and redraws the wiring. SetCaptions
 * reapplies every text for the current language and then the mode's own port captions.
 */
#include "editors/twochannel/ui/twochannelwindows.h"

#include "common/devicetable.h"
#include "common/fieldrules.h"
#include "common/programstate.h"
#include "common/ui/coreshell.h"
#include "common/ui/editorlaunch.h"
#include "common/utils.h"
#include "common/ui/controls.h"
#include "common/ui/namedpicture.h"
#include "editors/frame/ui/dipswitchimage.h"
#include "editors/twochannel/twochanneloverview.h"
#include "editors/twochannel/ui/twochannelcharts.h"
#include "editors/twochannel/zp36500_dip.h"
#include "editors/twochannel/twochanneltexts.h"
#include "editors/twochannel/ui/twochannelcomputepage.h"
#include "editors/twochannel/ui/twochannelcustompage.h"
#include "editors/twochannel/ui/twochannelpagecontrols.h"
#include "editors/twochannel/ui/twochannelportpages.h"
#include "editors/twochannel/zp36500_texts.h"
#include "editors/twochannel/zp6150_texts.h"

#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTextOption>

namespace pv {

using namespace twochannel;

namespace {

// The overview page: the input ports' column, the computing block's column
// and the output ports' column; each port a caption, a range list and a
// settings button, the first ports on the row of the first channel, the
// second ports below the block.
constexpr int InputColumn = 4;
// The input column spans 4 to 140 (136 wide) and the output column spans 292 to 414 (122 wide);
// the 152 between them, from 140 to 292, is the computing block's picture.
constexpr int InputColumnEnd = 140;
constexpr int OutputColumn = 292;
constexpr int OutputColumnEnd = 414;
constexpr int FirstCaptionTop = 56;
constexpr int SecondCaptionTop = 204;
// Each list stands 18 below its caption and each button 28 below its list: the first list at 74
// with its button at 102, the second list at 222 with its button at 250.
constexpr int CaptionToList = 18;
constexpr int ListToButton = 28;
// A port's number stands before an input's caption and after an output's,
// on the side where its terminals are.
constexpr QSize PortNumberSize(30, 18);
// An input caption therefore starts at 4 + 30 + 4 = 38, and an output caption ends at 414 − 30 − 4
// = 380 (InputCaptionLeft and OutputCaptionEnd below).
constexpr int PortCaptionGap = 4;
// The computing block's picture fills its column from the first ports' lists
// down to the second ports' captions, at the pictures' own size; its wires
// come in on the rows of the first list and above the second caption. The
// block's label and button stand on the picture, at the places the pictures
// keep clear for them (below the first channel's row).
constexpr QRect BlockPicture(InputColumnEnd, FirstCaptionTop + CaptionToList, OutputColumn - InputColumnEnd,
                             SecondCaptionTop - FirstCaptionTop - CaptionToList);
// Vertical places on the block picture, one set per model. In both sets the button stands 15 below
// the label, and the centred label stands 12 below the left-aligned one.
struct TBlockPlaces {
    int LabelTop;
    int ButtonTop;
    int CentredLabelTop; // the labels of the modes without a button stand centred and lower
};
// The ZP6150's places lie 25 higher than the ZP36500's, because its block picture keeps a
// different area clear.
constexpr TBlockPlaces Zp36500Block{132, 147, 144};
constexpr TBlockPlaces Zp6150Block{107, 122, 119};
constexpr int BlockButtonWidth = 100;
constexpr int InputCaptionLeft = InputColumn + PortNumberSize.width() + PortCaptionGap;
constexpr int OutputCaptionEnd = OutputColumnEnd - PortNumberSize.width() - PortCaptionGap;

// A picture repeated along a box, at its own size: a dashed line as long as the box.
QPixmap tiledPicture(const QString &name, const QSize &box)
{
    // The picture is asked for at the box's height with its width left unbounded, so its own width
    // sets the tile's; drawTiledPixmap then repeats it from the left until the box is full.
    const QPixmap tile = namedPicture(name, QSize(QWIDGETSIZE_MAX, box.height()));
    QPixmap pm(box);
    // The pixmap is filled transparent first, so a missing picture still gives an empty box of the
    // right size.
    pm.fill(Qt::transparent);
    if (tile.isNull())
        return pm;
    QPainter painter(&pm);
    painter.drawTiledPixmap(pm.rect(), tile);
    return pm;
}

// Row i of every analogue range list is RangeCodes[i].Text for i from 0 to 7. The switching-output
// list in SetPortCaptions uses only entries 0 and 4.
QStringList analogueRanges()
{
    QStringList l;
    for (int i = 0; i < 8; ++i)
        l << QString::fromLatin1(RangeCodes[size_t(i)].Text);
    return l;
}

// Selects a row the list has; any other leaves the selection as it was.
void selectRow(QComboBox *box, int row)
{
    if (row >= 0 && row < box->count())
        box->setCurrentIndex(row);
}

// Only the position is set here; the size comes from adjustSize once a text is in, as SetCaptions
// and SetPortCaptions do.
QLabel *label(QWidget *parent, const char *name, int x, int y)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(x, y);
    return l;
}

// Picture holders get a fixed rectangle and centre their pixmap; showPicture asks for each picture
// at the holder's size.
QLabel *image(QWidget *parent, const char *name, const QRect &r)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(r);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// The Tag property carries the channel, 0 or 1. ComboBoxPort1Change adds 1 and ComboBoxPort3Change
// adds 3 to it to make the port number sent to the editor.
QComboBox *combo(QWidget *parent, const char *name, const QRect &r, int tag)
{
    auto *c = new ReadableComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(r);
    c->setProperty("Tag", tag);
    return c;
}

// Settings buttons are created with autoDefault off, so none of them becomes a default button when
// it takes the focus.
QPushButton *button(QWidget *parent, const char *name, const QRect &r)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(r);
    b->setAutoDefault(false);
    return b;
}

// The overview's strings per model, in TTwoChannelOverviewTexts' field order. The last field, the
// reset-input caption, is null for the ZP36500, so SetPortCaptions falls back to the control-input
// caption there.
const TTwoChannelOverviewTexts Zp36500Texts{
    zp36500::rsbetriebsart,  zp36500::rsdatensatznam, zp36500::rseingang,      zp36500::rsausgang,
    zp36500::rstransmitterspeisung, zp36500::rsmeldeausgang, zp36500::rsopencollecto, zp36500::rsschaltausgan,
    zp36500::rsumschaltpunk, zp36500::rsgrenzwert,    zp36500::rsmemory,       zp36500::rsautohand,
    zp36500::rseinstellungen, nullptr};
const TTwoChannelOverviewTexts Zp6150Texts{
    zp6150::rsbetriebsart,  zp6150::rsdatensatznam, zp6150::rseingang,      zp6150::rsausgang,
    zp6150::rstransmitterspeisung, zp6150::rsmeldeausgang, zp6150::rsopencollecto, zp6150::rsschaltausgan,
    zp6150::rsumschaltpunk, zp6150::rsgrenzwert,    zp6150::rsmemory,       zp6150::rsautohand,
    zp6150::rseinstellungen, &zp6150::rsreseteingang};

// The model comes from the editor's traits, fixed when the window is built, so every build step
// and SetPortCaptions pick the same layout.
bool isZp6150(const TTwoChannelEditorForm &f) { return f.Editor.traits().Model == TwoChannelModel::ZP6150; }

} // namespace

// The order of steps matters. Notebook1 needs its geometry before buildOverview places the header
// relative to it, and the overview must exist before its buttons are connected. Pages are appended
// in this order, and QStackedWidget finds them by position, so the twochannelpage indices used
// elsewhere depend on it. The DO3 page and its button exist only when the port pages and
// buildOverview made them. The charts are built last because they go onto the input and output
// pages.
TTwoChannelWindow::TTwoChannelWindow(TwoChannelModel model, const TTwoChannelOverviewTexts &texts, QWidget *parent)
    : TTwoChannelEditorForm(model, parent), m_tx(texts)
{
    Label1 = label(ClientArea, "Label1", 12, 10);
    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(20);
    title.setBold(true);
    Label1->setFont(title);
    Notebook1->setGeometry(8, 48, 420, 336);
    buildOverview();
    PortPages = new TTwoChannelPortPages(*this);
    ComputePage = new TTwoChannelComputePage(*this);
    PageCustom = new QWidget(Notebook1);
    PageCustom->setObjectName(QStringLiteral("PageCustom"));
    Notebook1->addWidget(PageCustom);
    CustomPage = new TTwoChannelCustomPage(*this, PageCustom);
    if (PortPages->PageDO3Settings)
        Notebook1->addWidget(PortPages->PageDO3Settings);
    // The two ports on each side share one handler, which is told the channel as 0 or 1.
    connect(BitBtnPort1, &QPushButton::clicked, this, [this] { PortPages->BitBtnPort1Click(0); });
    connect(BitBtnPort2, &QPushButton::clicked, this, [this] { PortPages->BitBtnPort1Click(1); });
    connect(BitBtnPort3, &QPushButton::clicked, this, [this] { PortPages->BitBtnPort3Click(0); });
    connect(BitBtnPort4, &QPushButton::clicked, this, [this] { PortPages->BitBtnPort3Click(1); });
    connect(BitBtnCALC, &QPushButton::clicked, this, [this] { ComputePage->BitBtnCALCClick(); });
    if (BitBtnPortDO3)
        connect(BitBtnPortDO3, &QPushButton::clicked, this, [this] { PortPages->BitBtnPortDO3Click(); });
    buildWiringView();
    buildDipDisplay();
    buildCurveCharts();
    // The frame's buttons take the notebook's width: the French texts are long.
    for (auto [b, x, y] : {std::tuple{LoadButton, 8, 391}, std::tuple{SaveButton, 8, 426},
                           std::tuple{GetButton, 220, 391}, std::tuple{PutButton, 220, 426}})
        b->setGeometry(x, y, 212, 30);
    // A change of curve shape redraws the chart of whichever page is current; RefreshCurveChart
    // picks the chart from that page.
    connect(PortPages, &TTwoChannelPortPages::curveShapeChanged, this, [this] { RefreshCurveChart(); });
}

// The header controls are children of ClientArea, not of the page, so they stay in place when the
// notebook turns to the customer page. The currentChanged handler hides them on every page except
// the overview and the customer page.
void TTwoChannelWindow::buildOverview()
{
    PageOverview = new QWidget(Notebook1);
    PageOverview->setObjectName(QStringLiteral("PageOverview"));
    Notebook1->addWidget(PageOverview);
    QWidget *p = PageOverview;

    // The mode and the data-set name head the overview and the customer page
    // alike: the customer page replaces the overview, and the user leaves the
    // customer mode through this list. (The mode names are long in English
    // and French; the name has ten characters at most.)
    QWidget *a = ClientArea;
    // With the notebook at (8, 48), the mode list lands at (12, 70) and is 324 wide, and the name
    // edit lands at (342, 70) and is 80 wide.
    const QPoint at = Notebook1->pos();
    Label8 = label(a, "Label8", at.x() + 4, at.y() + 4);
    ComboBoxBetriebsart = combo(a, "ComboBoxBetriebsart", QRect(at + QPoint(4, 22), QSize(324, 24)), 0);
    Label54 = label(a, "Label54", at.x() + 334, at.y() + 4);
    DatasetNameEdit = new QLineEdit(a);
    DatasetNameEdit->setObjectName(QStringLiteral("DatasetNameEdit"));
    DatasetNameEdit->setGeometry(QRect(at + QPoint(334, 22), QSize(80, 24)));
    DatasetNameEdit->setMaxLength(10);
    connect(Notebook1, &QStackedWidget::currentChanged, this, [this](int page) {
        const bool shown = page == twochannelpage::Overview || page == twochannelpage::Custom;
        for (QWidget *w : std::initializer_list<QWidget *>{Label8, ComboBoxBetriebsart, Label54, DatasetNameEdit})
            w->setVisible(shown);
    });

    // With the constants, list1 is 74 and list2 is 222; input lists are 136 wide and output lists
    // 122 wide.
    const int list1 = FirstCaptionTop + CaptionToList;
    const int list2 = SecondCaptionTop + CaptionToList;
    const int inputWidth = InputColumnEnd - InputColumn;
    const int outputWidth = OutputColumnEnd - OutputColumn;
    Label2 = label(p, "Label2", InputCaptionLeft, FirstCaptionTop);
    ComboBoxPort1 = combo(p, "ComboBoxPort1", QRect(InputColumn, list1, inputWidth, 24), 0);
    BitBtnPort1 = button(p, "BitBtnPort1", QRect(InputColumn, list1 + ListToButton, inputWidth, 26));
    Label3 = label(p, "Label3", InputCaptionLeft, SecondCaptionTop);
    ComboBoxPort2 = combo(p, "ComboBoxPort2", QRect(InputColumn, list2, inputWidth, 24), 1);
    // ComboBoxPort2OC lies exactly on ComboBoxPort2. SetPortCaptions shows at most one of them:
    // the range list for an analogue second input, or the one-entry list for a control input or
    // signal output.
    ComboBoxPort2OC = combo(p, "ComboBoxPort2OC", QRect(InputColumn, list2, inputWidth, 24), 1);
    BitBtnPort2 = button(p, "BitBtnPort2", QRect(InputColumn, list2 + ListToButton, inputWidth, 26));
    Label4 = label(p, "Label4", OutputColumn, FirstCaptionTop);
    ComboBoxPort3 = combo(p, "ComboBoxPort3", QRect(OutputColumn, list1, outputWidth, 24), 0);
    BitBtnPort3 = button(p, "BitBtnPort3", QRect(OutputColumn, list1 + ListToButton, outputWidth, 26));
    Label7 = label(p, "Label7", OutputColumn, SecondCaptionTop);
    ComboBoxPort4 = combo(p, "ComboBoxPort4", QRect(OutputColumn, list2, outputWidth, 24), 1);
    BitBtnPort4 = button(p, "BitBtnPort4", QRect(OutputColumn, list2 + ListToButton, outputWidth, 26));

    // Each port number sits one pixel above its caption's top at the outer edge: inputs at the
    // input column's left edge (4), outputs flush with the output column's right edge (414 − 30 =
    // 384).
    const auto portNumber = [this, p](const char *name, const char *picture, int x, const QLabel *caption) {
        QLabel *img = image(p, name, QRect(QPoint(x, caption->y() - 1), PortNumberSize));
        showPicture(img, QString::fromLatin1(picture));
        return img;
    };
    // These underscored holders are the overview's port numbers. The wiring view's numbers,
    // without the underscore, are made in buildWiringView.
    ImagePort1_ = portNumber("ImagePort1_", "ImagePort1", InputColumn, Label2);
    ImagePort2_ = portNumber("ImagePort2_", "ImagePort2", InputColumn, Label3);
    ImagePort3_ = portNumber("ImagePort3_", "ImagePort3", OutputColumnEnd - PortNumberSize.width(), Label4);
    ImagePort4_ = portNumber("ImagePort4_", "ImagePort4", OutputColumnEnd - PortNumberSize.width(), Label7);

    // The line between the channels crosses the page between the first
    // ports' buttons and the second ports' captions, where the block's
    // picture of the two-channel mode has nothing.
    CALCImage = image(p, "CALCImage", BlockPicture);
    // The picture is lowered beneath its siblings so the block's label and button, placed over it,
    // stay visible; SetPortCaptions raises them again after each mode change.
    CALCImage->lower();
    // The line runs from 4 to 414 at y 162 to 170, between the first buttons' bottom (102 + 26 =
    // 128) and the second captions (204).
    ImageTRENNmain = image(p, "ImageTRENNmain", QRect(4, 162, 410, 8));
    ImageTRENNmain->setPixmap(tiledPicture(QStringLiteral("TRENNLINIE"), ImageTRENNmain->size()));
    // These are only the first places: SetPortCaptions moves the label and button again for each
    // mode.
    const TBlockPlaces &block = isZp6150(*this) ? Zp6150Block : Zp36500Block;
    LabelCALC = label(p, "LabelCALC", 154, block.LabelTop);
    BitBtnCALC = button(p, "BitBtnCALC", QRect(153, block.ButtonTop, BlockButtonWidth, 26));
    // The ZP6150's third output sits below the second ports' buttons, whose bottom is 250 + 26 =
    // 276.
    if (isZp6150(*this)) {
        Label5 = label(p, "Label5", InputColumn, 286);
        BitBtnPortDO3 = button(p, "BitBtnPortDO3", QRect(InputColumn, 304, inputWidth, 26));
    }

    // activated fires only on a user's choice, not on setCurrentIndex. Selecting or refilling the
    // list from the record therefore never reaches userSelectMode.
    connect(ComboBoxBetriebsart, &QComboBox::activated, this, [this](int index) {
        Editor.userSelectMode(index);
        ComboBoxBetriebsartChange();
    });
    // textEdited ignores setText, so RecordToControls showing a record's name does not write it
    // back to the editor.
    connect(DatasetNameEdit, &QLineEdit::textEdited, this, [this] { DatasetNameEditChange(); });
    // All three input lists share one handler that receives the sender. Only ComboBoxPort1 and
    // ComboBoxPort2 store a range.
    for (QComboBox *c : {ComboBoxPort1, ComboBoxPort2, ComboBoxPort2OC})
        connect(c, &QComboBox::activated, this, [this, c] { ComboBoxPort1Change(c); });
    for (QComboBox *c : {ComboBoxPort3, ComboBoxPort4})
        connect(c, &QComboBox::activated, this, [this, c] { ComboBoxPort3Change(c); });
}

// Terminal rows stand at x 440 on the left and x 650 on the right, 90 apart, around the device
// picture at x 550. The ZP6150 gets three rows and a 240-high device picture; the ZP36500 gets two
// rows, a 200-high picture and a rail picture. The holders start empty and are kept by name in
// WiringImages for ShowConnectionPicture to fill.
void TTwoChannelWindow::buildWiringView()
{
    const bool zp6150 = isZp6150(*this);
    QWidget *a = ClientArea;
    LabelDEVICE = label(a, "LabelDEVICE", 550, 52);
    const int rowHeight = 90;
    const struct {
        const char *name;
        QRect r;
        bool zp6150Only;
        bool zp36500Only;
    } places[] = {
        {"ImageDEVICE", QRect(550, 72, 100, zp6150 ? 240 : 200), false, false},
        {"ImageINRAIL", QRect(550, 276, 100, 32), false, true},
        {"ImageIN4Lo", QRect(440, 80, 110, 80), false, false},
        {"ImageIN4Lm", QRect(440, 80 + rowHeight, 110, 80), true, false},
        {"ImageIN4Lu", QRect(440, 80 + (zp6150 ? 2 : 1) * rowHeight, 110, 80), false, false},
        {"ImageIN4Ro", QRect(650, 80, 110, 80), false, false},
        {"ImageIN4Rm", QRect(650, 80 + rowHeight, 110, 80), true, false},
        {"ImageIN4Ru", QRect(650, 80 + (zp6150 ? 2 : 1) * rowHeight, 110, 80), false, false},
        {"ImageTRENNL", QRect(440, 80 + rowHeight - 9, 110, 8), false, false},
        {"ImageTRENNR", QRect(650, 80 + rowHeight - 9, 110, 8), false, false},
        {"ImageTRENNL1", QRect(440, 80 + 2 * rowHeight - 9, 110, 8), true, false},
        {"ImageTRENNR1", QRect(650, 80 + 2 * rowHeight - 9, 110, 8), true, false},
    };
    // Entries flagged for the other model are never created, so WiringImages holds only this
    // model's names. ShowConnectionPicture skips any name it does not find.
    for (const auto &pl : places) {
        if ((pl.zp6150Only && !zp6150) || (pl.zp36500Only && zp6150))
            continue;
        WiringImages[QString::fromLatin1(pl.name)] = image(a, pl.name, pl.r);
    }
    // The numbers of the ZP36500's terminal groups: the first channel's above
    // its row, the second's below, each on the outer side of its group.
    const int numberTop = 80 - PortNumberSize.height() - 2;
    const int numberBottom = 80 + 2 * rowHeight - 8;
    // The entries hold references to the member pointers, so assigning n.img in the loop below
    // sets ImagePort1 to ImagePort4 themselves.
    const struct {
        QLabel *&img;
        const char *name;
        QPoint at;
    } numbers[] = {
        {ImagePort1, "ImagePort1", QPoint(442, numberTop)},
        {ImagePort2, "ImagePort2", QPoint(442, numberBottom)},
        {ImagePort3, "ImagePort3", QPoint(758 - PortNumberSize.width(), numberTop)},
        {ImagePort4, "ImagePort4", QPoint(758 - PortNumberSize.width(), numberBottom)},
    };
    for (const auto &n : numbers) {
        n.img = image(a, n.name, QRect(n.at, PortNumberSize));
        showPicture(n.img, QString::fromLatin1(n.name));
        // The numbers are created for both models but hidden for the ZP6150. ShowConnectionPicture
        // repeats this rule on every redraw and also hides them in customer mode.
        n.img->setHidden(zp6150);
    }
    // The customer picture and memo share the wiring area; only ShowConnectionPicture shows them,
    // and only in customer mode.
    ImageCustom = image(a, "ImageCustom", QRect(430, 48, 340, 240));
    MemoCustom = new QPlainTextEdit(a);
    MemoCustom->setObjectName(QStringLiteral("MemoCustom"));
    MemoCustom->setGeometry(430, 296, 340, 80);
    MemoCustom->setFrameStyle(QFrame::NoFrame);
    MemoCustom->setReadOnly(true);
    MemoCustom->viewport()->setAutoFillBackground(false); // no box around a memo that may be empty
}

// Only the ZP36500 gets the switch picture and the PC-mode note. For the ZP6150 neither is
// created, which is why UpdateDipDisplay, SetCaptions and the report check for them before use.
void TTwoChannelWindow::buildDipDisplay()
{
    if (isZp6150(*this))
        return;
    // Below the customer memo too: the customer mode shows the PC-mode note.
    ImageDipS1 = image(ClientArea, "ImageDipS1", QRect(542, 382, DipImageWidth, DipImageHeight));
    bindDeviceInformation(ImageDipS1, true);
    PCMemo = new QPlainTextEdit(ClientArea);
    PCMemo->setObjectName(QStringLiteral("PCMemo"));
    PCMemo->setGeometry(440, 426, 330, 40);
    PCMemo->setFrameStyle(QFrame::NoFrame);
    PCMemo->setReadOnly(true);
    // The note is for display only: it takes no focus, has no scroll bars and is centred. It stays
    // hidden until UpdateDipDisplay finds a code that is PC-mode only.
    PCMemo->setFocusPolicy(Qt::NoFocus);
    PCMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PCMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PCMemo->viewport()->setAutoFillBackground(false);
    PCMemo->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    PCMemo->hide();
}

void TTwoChannelWindow::buildCurveCharts()
{
    QWidget *input = Notebook1->widget(twochannelpage::Input);
    QWidget *output = Notebook1->widget(twochannelpage::Output);
    // Each chart is 205 wide and reaches from below its page's top controls (120 on the input
    // page, 146 on the output page) down to CurveAreaBottom.
    ChartIN = createCurveChart(input, "ChartIN", QRect(0, 120, 205, twochannelpage::CurveAreaBottom - 120));
    ChartOUT = createCurveChart(output, "ChartOUT", QRect(0, 146, 205, twochannelpage::CurveAreaBottom - 146));
}

void TTwoChannelWindow::RefreshCurveChart()
{
    // Any page other than the input page is treated as the output page, and the flag passed to
    // curveInputOfPage is then true.
    const bool inputPage = Notebook1->currentIndex() == twochannelpage::Input;
    QChartView *chart = inputPage ? ChartIN : ChartOUT;
    if (!chart)
        return;
    const QWidget *page = Notebook1->widget(inputPage ? twochannelpage::Input : twochannelpage::Output);
    showCurveChart(chart, curveChartPoints(curveInputOfPage(page, !inputPage), QLocale()));
}

void TTwoChannelWindow::UpdateDipDisplay()
{
    // Nothing is done for the ZP6150. For the ZP36500, PCMemo was created together with
    // ImageDipS1, so it exists here.
    if (!ImageDipS1)
        return;
    // The switches are redrawn from the editor's current DIP code, and the note shows only when
    // that code's display is PC-mode only.
    const TDipDisplay d = dipDisplayOf(Editor.dipCode());
    PCMemo->setVisible(d.PcModeOnly);
    ImageDipS1->setPixmap(QPixmap::fromImage(drawDipSwitches(d.Switches, d.Highlight, true)));
}

void TTwoChannelWindow::showPicture(QLabel *img, const QString &name)
{
    // An empty name clears the holder. Otherwise the picture is asked for at the holder's size and
    // the window's device pixel ratio, so it matches high-density screens.
    img->setPixmap(name.isEmpty() ? QPixmap() : namedPicture(name, img->size(), devicePixelRatioF()));
}

void TTwoChannelWindow::SetCaptions()
{
    // Reapplies every text in the current language: the frame's menus and buttons, the sub-pages,
    // the overview captions and the mode list. It ends by letting the current mode's own captions
    // replace the generic ones set here.
    const TTwoChannelTexts &tx = twoChannelTexts(Editor.traits().Model);
    ApplyFrameTexts({tx.rsdatei, tx.rsoeffnen, tx.rsspeichern, tx.rsspeichernunter, tx.rsexportalspdf,
                     tx.rsdrucken, tx.rszurueck, tx.rsgeraet, tx.rsausdemgeraetladen, tx.rsimgeraetspeichern,
                     tx.rsdiagnose, m_tx.Einstellungen, tx.rsdeutsch, tx.rsenglish, tx.rshilfe, tx.rshilfethemen,
                     tx.rszurwebsite, tx.rsueber});
    LanguageItems[2]->setText(tx.rsfranais);
    LoadButton->setText(tx.rsdateioeffnen);
    SaveButton->setText(tx.rsdatensatzspeichern);
    GetButton->setText(tx.rsausdemgeraetladen);
    PutButton->setText(tx.rsimgeraetspeichern);
    MessstelleLabel->setText(tx.rsmessstellennummer);
    MessstelleLabel->adjustSize();
    PortPages->SetCaptions();
    ComputePage->SetCaptions();
    CustomPage->ShowAll();
    if (Label5) {
        Label5->setText(m_tx.Schaltausgang);
        Label5->adjustSize();
        BitBtnPortDO3->setText(m_tx.Einstellungen);
    }
    Label1->setText(ModelTitle());
    Label1->adjustSize();
    Label8->setText(m_tx.Betriebsart);
    Label54->setText(m_tx.DatensatzName);
    // These are the generic port captions. ShowModePorts, at the end, replaces them for every
    // ordinary mode.
    Label2->setText(m_tx.Eingang.text() + QStringLiteral(" 1"));
    Label3->setText(m_tx.Eingang.text() + QStringLiteral(" 2"));
    Label4->setText(m_tx.Ausgang.text() + QStringLiteral(" 1"));
    Label7->setText(m_tx.Ausgang.text() + QStringLiteral(" 2"));
    for (QLabel *l : {Label8, Label54, Label2, Label3, Label4, Label7})
        l->adjustSize();
    // A long caption of the name field ends where the field ends, inside the page.
    const QRect name = DatasetNameEdit->geometry();
    // The edit spans 342 to 421. A caption up to 80 wide stays at 342; a caption 120 wide moves to
    // 421 − 120 = 301.
    Label54->move(std::min(name.left(), name.right() - Label54->width()), Label54->y());
    for (QPushButton *b : {BitBtnPort1, BitBtnPort2, BitBtnPort3, BitBtnPort4, BitBtnCALC})
        b->setText(m_tx.Einstellungen);
    refillCombo(ComboBoxPort2OC, {m_tx.OpenCollector.text()});
    // The mode names follow the core form's language when there is one, otherwise CurrentLanguage.
    const QStringList modes = functionModeNames(Editor.traits(), CoreForm ? CoreForm->Language : CurrentLanguage);
    refillCombo(ComboBoxBetriebsart, modes);
    // After the refill, the current mode is selected again only when the new list is long enough
    // to hold it.
    if (Editor.CurrentMode < modes.size())
        ComboBoxBetriebsart->setCurrentIndex(Editor.CurrentMode);
    if (PCMemo)
        PCMemo->setPlainText(zp36500::rsdieseeinstel);
    // The port captions and the computing block's label are the mode's, not
    // the design's "Eingang 2" and "Ausgang 2": the same as the mode shows when
    // it is picked in this language. (The customer page covers the ports.)
    if (Editor.CurrentMode >= 0 && Editor.CurrentMode < Editor.traits().ModeCount
        && Editor.CurrentMode != Editor.traits().CustomerMode)
        ShowModePorts();
}

// The overview set here is provisional: RecordToControls turns to the customer page for the
// customer mode. The chosen row is clamped, so a row of −1 or one past ModeCount gives mode 0.
void TTwoChannelWindow::ComboBoxBetriebsartChange()
{
    Notebook1->setCurrentIndex(twochannelpage::Overview);
    const int mode = ComboBoxBetriebsart->currentIndex();
    Editor.CurrentMode = mode < 0 || mode >= Editor.traits().ModeCount ? 0 : mode;
    RecordToControls(); // the record's data-set name too
    ShowConnectionPicture();
}

void TTwoChannelWindow::ShowFilePage()
{
    Notebook1->setCurrentIndex(Editor.CurrentMode == Editor.traits().CustomerMode ? twochannelpage::Custom
                                                                                  : twochannelpage::Overview);
}

// A loaded file's mode takes the same path as a user's choice, except that Editor.userSelectMode
// is not called.
void TTwoChannelWindow::AfterFileLoad()
{
    ComboBoxBetriebsart->setCurrentIndex(Editor.CurrentMode);
    ComboBoxBetriebsartChange();
}

// Each user edit hands the whole current text to the editor.
void TTwoChannelWindow::DatasetNameEditChange() { Editor.userSetDataSetName(DatasetNameEdit->text()); }

// The tag plus 1 gives the port number: ComboBoxPort1 (tag 0) gives port 1 and ComboBoxPort2 (tag
// 1) gives port 2. Called with the window as sender, as RecordToControls does, it stores nothing
// and only redraws the wiring.
void TTwoChannelWindow::ComboBoxPort1Change(QObject *sender)
{
    // The control-input and signal-output list has one entry for show: it
    // stores nothing, so it cannot overwrite the range of the port behind it.
    if (sender == ComboBoxPort1 || sender == ComboBoxPort2) {
        auto *box = static_cast<QComboBox *>(sender);
        Editor.userSetPortRange(box->property("Tag").toInt() + 1, box->currentIndex());
    }
    ShowConnectionPicture();
}

// The tag plus 3 gives port 3 for ComboBoxPort3 and port 4 for ComboBoxPort4. Any other sender
// only redraws.
void TTwoChannelWindow::ComboBoxPort3Change(QObject *sender)
{
    if (sender == ComboBoxPort3 || sender == ComboBoxPort4) {
        auto *box = static_cast<QComboBox *>(sender);
        Editor.userSetPortRange(box->property("Tag").toInt() + 3, box->currentIndex());
    }
    ShowConnectionPicture();
}

// Each port's widgets are shown or hidden by its kind. k1 of 1 is an analogue input. k2 of 1 is an
// analogue input, 2 a control input, 3 a signal output, and anything else hides port 2. For k3 and
// k4, 1 is an analogue output, 2 a switching output, and anything else hides the port. labelKind
// picks the computing block's text, place, button and the output-caption suffixes.
void TTwoChannelWindow::SetPortCaptions(int k1, int k2, int k3, int k4, int labelKind)
{
    const QStringList ranges = analogueRanges();
    const bool zp6150 = isZp6150(*this);
    auto show = [](std::initializer_list<QWidget *> ws, bool on) {
        for (QWidget *w : ws)
            w->setVisible(on);
    };
    // Port 1.
    show({Label2, ImagePort1_, ComboBoxPort1, BitBtnPort1}, k1 == 1);
    if (k1 == 1) {
        Label2->setText(m_tx.Eingang.text() + QStringLiteral(" 1"));
        refillCombo(ComboBoxPort1, ranges);
    }
    // Port 2.
    ComboBoxPort2->setEnabled(true);
    ComboBoxPort2OC->hide();
    show({Label3, ImagePort2_, BitBtnPort2}, k2 >= 1 && k2 <= 3);
    ComboBoxPort2->setVisible(k2 == 1);
    if (k2 == 1) {
        Label3->setText(m_tx.Eingang.text() + QStringLiteral(" 2"));
        refillCombo(ComboBoxPort2, ranges);
    } else if (k2 == 2 || k2 == 3) {
        const QString caption = k2 == 3 ? m_tx.Meldeausgang.text()
                                : zp6150 && labelKind == 11 && m_tx.ResetEingang ? m_tx.ResetEingang->text()
                                                                                 : m_tx.Steuereingang.text();
        Label3->setText(caption);
        // Clearing and refilling would change the current index; the blocker keeps those index
        // signals from reaching any listener while the single entry goes in.
        const QSignalBlocker quiet(ComboBoxPort2OC);
        ComboBoxPort2OC->clear();
        // The single entry is the open-collector text for a signal output, or RangeCodes[4] for a
        // control input.
        ComboBoxPort2OC->addItem(k2 == 3 ? m_tx.OpenCollector.text() : QString::fromLatin1(RangeCodes[4].Text));
        ComboBoxPort2OC->setCurrentIndex(0);
        ComboBoxPort2OC->show();
    }
    // Ports 3 and 4.
    auto output = [&](QLabel *caption, QLabel *number, QComboBox *box, QPushButton *btn, int kind,
                      const char *suffix) {
        // The list is enabled again each time because a switching output leaves it disabled, and a
        // later analogue mode needs it usable.
        box->setEnabled(true);
        show({caption, number, box, btn}, kind == 1 || kind == 2);
        if (kind == 1) {
            caption->setText(m_tx.Ausgang.text() + QLatin1String(suffix));
            refillCombo(box, ranges);
        } else if (kind == 2) {
            caption->setText(m_tx.Schaltausgang.text() + QLatin1String(suffix));
            // A switching output shows entries 0 and 4, with row 1 selected, and the list is
            // disabled. ShowModePorts can still select row 0 or 1 from the record, since selectRow
            // accepts any row the list has.
            refillCombo(box, {QString::fromLatin1(RangeCodes[0].Text), QString::fromLatin1(RangeCodes[4].Text)});
            box->setCurrentIndex(1);
            box->setEnabled(false);
        }
    };
    output(Label4, ImagePort3_, ComboBoxPort3, BitBtnPort3, k3, " 1");
    output(Label7, ImagePort4_, ComboBoxPort4, BitBtnPort4, k4, " 2");
    // The computing block, at the design's places: the label left-aligned
    // above the button, or centred and lower where the mode has no button.
    LabelCALC->hide();
    BitBtnCALC->hide();
    LabelCALC->setAlignment(Qt::AlignLeft);
    BitBtnCALC->move(153, BitBtnCALC->y());
    const TBlockPlaces &block = zp6150 ? Zp6150Block : Zp36500Block;
    QString text;
    QPoint at(154, block.LabelTop);
    bool centred = false;
    bool withButton = false;
    const char *suffix3 = nullptr;
    const char *suffix4 = nullptr;
    // Kinds 1, 2, 7 and 10 have a button. Kinds 3 to 6, 8, 9 and the ZP6150's 11 are centred
    // without one. Kinds 4, 5, 10 and 11 add suffixes to the output captions. Kind 11 on the
    // ZP36500, and any unlisted kind, leaves the text empty, so the block shows nothing.
    switch (labelKind) {
    case 1: text = m_tx.Umschaltpunkt; withButton = true; break;
    case 2: text = m_tx.Grenzwert; withButton = true; break;
    case 3: text = QStringLiteral("Port1 > Port2"); centred = true; break;
    case 4: text = QStringLiteral("MIN / MAX"); centred = true; suffix3 = " (MIN)"; suffix4 = " (MAX)"; break;
    case 5: text = QStringLiteral("ADD / DIFF"); centred = true; suffix3 = " (ADD)"; suffix4 = " (DIFF)"; break;
    case 6: text = m_tx.Memory; at.setX(175); centred = true; break;
    case 7:
        text = m_tx.AutoHand;
        at.setX(175);
        withButton = true;
        BitBtnCALC->move(174, BitBtnCALC->y());
        break;
    case 8: text = QStringLiteral("AI1 \u00B7 AI2 / 100%"); centred = true; break;
    case 9: text = QStringLiteral("AI1 \u00B7 100% / AI2"); centred = true; break;
    case 10: text = QStringLiteral("REDUNDANCY"); withButton = true; suffix3 = " (OUT)"; suffix4 = " (STAT)"; break;
    case 11:
        if (zp6150) {
            text = QStringLiteral("DRAG POINTER");
            at.setX(155);
            centred = true;
            suffix3 = " (MIN)";
            suffix4 = " (MAX)";
        }
        break;
    default: break;
    }
    // suffix4 is set in every case that sets suffix3, so both captions get their suffix together.
    if (suffix3) {
        Label4->setText(Label4->text() + QLatin1String(suffix3));
        Label7->setText(Label7->text() + QLatin1String(suffix4));
    }
    // A long caption runs from its port's number towards the middle.
    for (QLabel *caption : {Label2, Label3, Label4, Label7})
        caption->adjustSize();
    // For a caption 60 wide, min(292, 380 − 60 = 320) keeps it at 292. For a caption 120 wide it
    // moves to 260, reaching left into the block's column.
    for (QLabel *caption : {Label4, Label7})
        caption->move(std::min(OutputColumn, OutputCaptionEnd - caption->width()), caption->y());
    // With no text, the label and button stay hidden from the reset above.
    if (text.isEmpty())
        return;
    LabelCALC->setText(text);
    LabelCALC->adjustSize();
    if (centred) {
        // Centred on the block (110 wide from the label's left).
        at.setY(block.CentredLabelTop);
        LabelCALC->setAlignment(Qt::AlignHCenter);
        // For a label 70 wide, x becomes 154 + (110 − 70) / 2 = 174. A label wider than 110 stays
        // at 154.
        at.rx() += std::max(0, 110 - LabelCALC->width()) / 2;
    }
    LabelCALC->move(at);
    LabelCALC->show();
    // Both are raised above CALCImage, which buildOverview lowered.
    LabelCALC->raise();
    BitBtnCALC->setVisible(withButton);
    BitBtnCALC->raise();
}

// CurrentMode is clamped into the model's range first, because every later step reads the record
// and the pictures of that mode.
void TTwoChannelWindow::RecordToControls()
{
    const TTwoChannelTraits &t = Editor.traits();
    if (Editor.CurrentMode < 0 || Editor.CurrentMode >= t.ModeCount)
        Editor.CurrentMode = 0;
    const TModeParameterSet &r = Editor.record();
    EditMessStelle->setText(MeasuringPointText());
    // The name the next write sends: after a read every mode's record holds
    // the device's, after a file load the file's mode holds the file's. The
    // edit shows a control character as a blank; the record keeps its byte.
    const QString name = shownText(textOf(r.DataSetName));
    // setText is skipped when the text already matches, since it would move the cursor and drop
    // the edit's undo history.
    if (DatasetNameEdit->text() != name)
        DatasetNameEdit->setText(name);
    // With five modes listed, a FunctionMode of 3 selects row 3; a FunctionMode of −1, or of 5 or
    // more, selects the row of CurrentMode instead.
    const int listed = r.FunctionMode >= 0 && r.FunctionMode < ComboBoxBetriebsart->count() ? r.FunctionMode
                                                                                            : Editor.CurrentMode;
    ComboBoxBetriebsart->setCurrentIndex(listed);
    if (Editor.CurrentMode == t.CustomerMode) {
        Notebook1->setCurrentIndex(twochannelpage::Custom);
        CustomPage->ShowAll();
        RefreshAll();
        ShowConnectionPicture();
        return;
    }
    Notebook1->setCurrentIndex(twochannelpage::Overview);
    // The line between the channels shows only when the record's FunctionMode is 0.
    ImageTRENNmain->setVisible(r.FunctionMode == 0);
    showPicture(CALCImage, overlayPicture(t, Editor.CurrentMode));
    ShowModePorts();
    // Both handlers get the window as sender, so they store nothing and only redraw the wiring for
    // the freshly shown lists.
    ComboBoxPort1Change(this);
    ComboBoxPort3Change(this);
    RefreshAll();
}

void TTwoChannelWindow::ShowModePorts()
{
    const TModeParameterSet &r = Editor.record();
    // A function mode with no port kinds gives nullopt. All kinds then become 0, which hides every
    // port and leaves only the computing block.
    const std::optional<TPortKinds> kinds = portKinds(Editor.traits(), r.FunctionMode);
    const TPortKinds k = kinds.value_or(TPortKinds{0, 0, 0});
    const int k1 = kinds ? 1 : 0;
    SetPortCaptions(k1, k.Port2, k.Port3, k.Port4, computingLabelKind(Editor.traits(), r.FunctionMode));
    // Each shown list selects the row for the record's range code, with the output flag set for
    // ports 3 and 4. selectRow ignores rows the list does not have, which leaves the refilled
    // list's selection as it was.
    if (k1 == 1)
        selectRow(ComboBoxPort1, rowForRangeCode(r.AI1.Mode, false));
    if (k.Port2 == 1)
        selectRow(ComboBoxPort2, rowForRangeCode(r.AI2.Mode, false));
    if (k.Port3 == 1 || k.Port3 == 2)
        selectRow(ComboBoxPort3, rowForRangeCode(r.AO1.Mode, true));
    if (k.Port4 == 1 || k.Port4 == 2)
        selectRow(ComboBoxPort4, rowForRangeCode(r.AO2.Mode, true));
}

// Leaving a settings page returns to the overview. PageStored does the same after redrawing the
// switches, because a stored page may have changed the DIP code.
void TTwoChannelWindow::Button1AbbrechenClick() { Notebook1->setCurrentIndex(twochannelpage::Overview); }

void TTwoChannelWindow::PageStored()
{
    UpdateDipDisplay();
    Button1AbbrechenClick();
}

void TTwoChannelWindow::ShowConnectionPicture()
{
    const TTwoChannelTraits &t = Editor.traits();
    // The device label and every wiring picture are cleared first, so nothing from the previous
    // mode remains where the new mode names no picture.
    LabelDEVICE->clear();
    for (auto &[name, img] : WiringImages)
        img->clear();
    const bool custom = Editor.CurrentMode == t.CustomerMode;
    for (QLabel *number : {ImagePort1, ImagePort2, ImagePort3, ImagePort4})
        number->setVisible(!custom && !isZp6150(*this));
    ImageCustom->setVisible(custom);
    MemoCustom->setVisible(custom);
    if (custom) {
        QPixmap picture;
        // loadFromData fails on empty or non-PNG bytes, which leaves a null pixmap, and the holder
        // is then cleared. A valid picture is scaled to fit the holder, keeping its aspect ratio.
        picture.loadFromData(Editor.Customer.Picture, "PNG");
        ImageCustom->setPixmap(picture.isNull() ? picture
                                                : picture.scaled(ImageCustom->size(), Qt::KeepAspectRatio,
                                                                 Qt::SmoothTransformation));
        MemoCustom->setPlainText(Editor.Customer.Memo);
        return;
    }
    // The device name is looked up in DeviceNames by Model.row.
    LabelDEVICE->setText(DeviceNames[size_t(Model.row)].Name);
    LabelDEVICE->adjustSize();
    // Picture names this model did not create are skipped, because WiringImages holds only the
    // current model's holders.
    for (const auto &[name, picture] : wiringPictures(t, Editor.CurrentMode, Editor.record()))
        if (QLabel *img = WiringImages.count(name) ? WiringImages[name] : nullptr)
            showPicture(img, picture);
    UpdateDipDisplay();
}

// Each model's window passes its model and its overview texts to the shared base, then runs
// FormCreate once the base's widgets exist.
TZP36500Form::TZP36500Form(QWidget *parent) : TTwoChannelWindow(TwoChannelModel::ZP36500, Zp36500Texts, parent)
{
    FormCreate();
}

TZP6150Form::TZP6150Form(QWidget *parent) : TTwoChannelWindow(TwoChannelModel::ZP6150, Zp6150Texts, parent)
{
    FormCreate();
}

// Static registration objects add both windows' factories to the editor launch table when the
// program starts.
static const EditorRegistration zp36500Registration(10, formFactory<TZP36500Form>(ZP36500Form));
static const EditorRegistration zp6150Registration(11, formFactory<TZP6150Form>(ZP6150Form));

} // namespace pv
