#include "app/ui/coreform.h"
#include "common/devicetable.h"
#include "common/mainstrings.h"
#include "common/programstate.h"
#include "app/settings.h"
#include "app/startup.h"
#include "common/ui/editorlaunch.h"
#include "common/ui/namedpicture.h"
#include "common/ui/windowplace.h"
#include "link/identification.h"
#include "link/modbuslink.h"
#include "link/ui/modbusform.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIconEngine>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include <limits>
#include <memory>
#include <optional>

namespace pv {

namespace {

constexpr int kPictureSize = 64;
constexpr int kStartTickTag = 4;
constexpr int kIdentifyTimeoutTag = 3;
const char *const kHelpKeyword = "HTML/common/select-device.html";

QAction *separator(QMenu *menu, const char *name)
{
    QAction *a = menu->addSeparator();
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

QAction *item(QMenu *menu, const char *name)
{
    QAction *a = menu->addAction(QString());
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// A picture drawn when it is first painted, not when the window is built: the
// window is on the screen sooner, a menu's pictures are drawn when it first
// opens, and a device row nobody lists is never drawn. It is the icon of the
// picture as it would have been drawn at once (a missing one, when asked for,
// a transparent square of the box), and all copies of the icon share that one
// drawing. The list asks every item's size before it paints: that size comes
// from the picture's own width and height, without drawing it.
class PictureOnDemand : public QIconEngine {
public:
    PictureOnDemand(const QString &name, QSize box, qreal devicePixelRatio, bool blankWhenMissing)
        : m_name(name), m_box(box), m_dpr(devicePixelRatio), m_blank(blankWhenMissing)
    {
    }
    QIconEngine *clone() const override { return new PictureOnDemand(*this); }
    QString key() const override { return QStringLiteral("PictureOnDemand"); }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawn().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return drawn().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        if (!m_icon) {
            // An icon of an undrawn pixmap of the drawing's size answers as the drawn one will.
            if (const std::optional<QPixmap> shape = shapeBeforeDrawing())
                return QIcon(*shape).actualSize(size, mode, state);
        }
        return drawn().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return drawn().availableSizes(mode, state);
    }
    bool isNull() override
    {
        if (m_icon)
            return m_icon->isNull();
        return !m_blank && !hasNamedPicture(m_name);
    }

private:
    const QIcon &drawn()
    {
        if (!m_icon) {
            QPixmap pm = namedPicture(m_name, m_box, m_dpr);
            if (pm.isNull() && m_blank) {
                pm = QPixmap(m_box);
                pm.fill(Qt::transparent);
            }
            m_icon = pm.isNull() ? QIcon() : QIcon(pm);
        }
        return *m_icon;
    }

    // An undrawn pixmap of the drawing's size; the box for a missing picture
    // drawn blank. Nothing when only drawing the picture tells its size.
    std::optional<QPixmap> shapeBeforeDrawing() const
    {
        if (m_blank && !hasNamedPicture(m_name))
            return QPixmap(m_box);
        return namedPictureShape(m_name, m_box, m_dpr);
    }

    QString m_name;
    QSize m_box;
    qreal m_dpr;
    bool m_blank;
    std::optional<QIcon> m_icon;
};

// The picture by name as an icon drawn on demand.
QIcon pictureOnDemand(const QString &name, QSize box, qreal devicePixelRatio, bool blankWhenMissing)
{
    return QIcon(new PictureOnDemand(name, box, devicePixelRatio, blankWhenMissing));
}

} // namespace

TCoreForm::TCoreForm(const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("CoreForm"));
    setMinimumSize(520, 300);
    setProperty("HelpKeyword", QString::fromLatin1(kHelpKeyword));

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);

    ListView1 = new QListWidget(client);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setProperty("HelpKeyword", QString::fromLatin1(kHelpKeyword));
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setIconSize(QSize(kPictureSize, kPictureSize));
    ListView1->setGridSize(QSize(108, 96));
    ListView1->setMovement(QListView::Static);
    ListView1->setResizeMode(QListView::Adjust);
    ListView1->setWrapping(true);
    ListView1->setWordWrap(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSortingEnabled(false);
    ListView1->installEventFilter(this);
    connect(ListView1, &QListWidget::itemSelectionChanged, this, &TCoreForm::ListView1SelectItem);
    // Only a double click on an item opens it; one on empty space does nothing.
    connect(ListView1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *) { ListView1DblClick(); });

    ButtonStart = new QPushButton(client);
    ButtonStart->setObjectName(QStringLiteral("ButtonStart"));
    ButtonStart->setDefault(true);
    ButtonStart->setEnabled(false);
    connect(ButtonStart, &QPushButton::clicked, this, &TCoreForm::ButtonStartClick);

    ButtonAutoStart = new QPushButton(client);
    ButtonAutoStart->setObjectName(QStringLiteral("ButtonAutoStart"));
    ButtonAutoStart->hide();
    connect(ButtonAutoStart, &QPushButton::clicked, this, &TCoreForm::ButtonAutoStartClick);

    ButtonClose = new QPushButton(client);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    connect(ButtonClose, &QPushButton::clicked, this, &TCoreForm::ButtonCloseClick);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusPanel0 = new QLabel(StatusBar1);
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel1 = new QLabel(StatusBar1);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    StatusPanel1->setMinimumWidth(50);
    // The texts keep clear of the window's edges.
    StatusPanel0->setContentsMargins(4, 0, 4, 0);
    StatusPanel1->setContentsMargins(4, 0, 6, 0);
    StatusBar1->addWidget(StatusPanel0);
    StatusBar1->addPermanentWidget(StatusPanel1);
    setStatusBar(StatusBar1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(false);
    connect(Timer1, &QTimer::timeout, this, &TCoreForm::Timer1Timer);

    buildMenus();
    FormCreate(arguments);
    // The client area gets its final size from the window's layout, after the
    // window's own resize: the controls follow it from there.
    client->installEventFilter(this);
}

TCoreForm::~TCoreForm()
{
    if (CoreForm == this)
        CoreForm = nullptr;
}

void TCoreForm::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("CoreMenu"));

    MenuItem1 = bar->addMenu(QString());
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    MenuItem1->menuAction()->setObjectName(QStringLiteral("MenuItem1"));
    MenuItem9 = item(MenuItem1, "MenuItem9");
    MenuItem9->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(MenuItem9, &QAction::triggered, this, [this] { MDateiOpenClick(); });
    MenuItem8 = separator(MenuItem1, "MenuItem8");
    MenuItem3 = item(MenuItem1, "MenuItem3");
    MenuItem3->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    connect(MenuItem3, &QAction::triggered, this, &TCoreForm::MBeendenClick);
    Ntrenn = separator(MenuItem1, "Ntrenn");
    Ntrenn->setVisible(false);
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = "N" + QByteArray::number(i + 1) + "DateiAlt";
        QAction *a = item(MenuItem1, name.constData());
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, a] { N1DateiAltClick(a); });
        NDateiAlt[size_t(i)] = a;
    }

    MenuItem2 = bar->addMenu(QString());
    MenuItem2->setObjectName(QStringLiteral("MenuItem2"));
    MenuItem2->menuAction()->setObjectName(QStringLiteral("MenuItem2"));
    MenuItem21 = item(MenuItem2, "MenuItem21");
    MenuItem22 = item(MenuItem2, "MenuItem22");
    MenuItem5 = item(MenuItem2, "MenuItem5");
    const std::array<QAction *, 3> languages{MenuItem21, MenuItem22, MenuItem5};
    for (int tag = 0; tag < 3; ++tag) {
        QAction *a = languages[size_t(tag)];
        a->setProperty("Tag", tag);
        connect(a, &QAction::triggered, this, [this, a] { MSpracheClick(a); });
    }
    MenuItem20 = separator(MenuItem2, "MenuItem20");
    MenuItem12 = item(MenuItem2, "MenuItem12");
    connect(MenuItem12, &QAction::triggered, this, &TCoreForm::MEinstellungenKommunikationClick);

    MenuItem4 = bar->addMenu(QString());
    MenuItem4->setObjectName(QStringLiteral("MenuItem4"));
    MenuItem4->menuAction()->setObjectName(QStringLiteral("MenuItem4"));
    MHilfeThemen = item(MenuItem4, "MHilfeThemen");
    connect(MHilfeThemen, &QAction::triggered, this, [this] { MHilfeThemenClick(MHilfeThemen); });
    MZurWebsite = item(MenuItem4, "MZurWebsite");
    connect(MZurWebsite, &QAction::triggered, this, [this] { MZurWebsiteClick(MZurWebsite); });
    MenuItem18 = separator(MenuItem4, "MenuItem18");
    MenuItem19 = item(MenuItem4, "MenuItem19");
    connect(MenuItem19, &QAction::triggered, this, &TCoreForm::MUpdatesSuchenClick);
    MenuItem6 = separator(MenuItem4, "MenuItem6");
    MenuItem7 = item(MenuItem4, "MenuItem7");
    connect(MenuItem7, &QAction::triggered, this, [this] { MHilfeAboutClick(MenuItem7); });
}

void TCoreForm::FormCreate(const QStringList &arguments)
{
    // Qt's device-independent pixels already keep the design sizes at any DPI,
    // so the window does not scale itself.
    Language = LanguageFromLocaleName(QLocale::system().name());
    FileModified = false;
    DeviceModified = false;
    LinkStep = 0;
    ComConfirmed = false;
    CurrentDevice = -1;
    TemperatureUnit = 0;
    DeviceIdentity = TDeviceIdentity{};
    DeviceNames = DefaultDeviceNames;
    ServiceMode = IsServiceModeSwitch(arguments);
    move(10, 10);
    resize(600, 400);
    LoadSettings();
    if (!IsOnScreen())
        move(10, 10);
    SetLanguage(Language);
    UpdateRecentFiles();
    OpenAtStart = false;

    const QPixmap icon = namedPicture(QStringLiteral("IDI_ICON"), QSize(256, 256));
    if (!icon.isNull()) {
        QGuiApplication::setWindowIcon(QIcon(icon));
        setWindowIcon(QIcon(icon));
    }
    MenuItem19->setVisible(false);
    MenuItem6->setVisible(false);
    setMenuPictures();
    FillDeviceList();

    Timer1Tag = kStartTickTag;
    Timer1->setInterval(800);
    Timer1->start();
}

void TCoreForm::setMenuPictures()
{
    const std::pair<QAction *, const char *> pictures[] = {
        {MenuItem9, "ICON_OPEN"},    {MenuItem21, "ICON_LANG_DE"}, {MenuItem22, "ICON_LANG_EN"},
        {MenuItem5, "ICON_LANG_FR"}, {MenuItem12, "IDB_USB"},      {MHilfeThemen, "ICON_HELP"},
        {MZurWebsite, "ICON_WEB"},   {MenuItem7, "ICON_ABOUT"},
    };
    for (const auto &[action, name] : pictures) {
        const QString picture = QString::fromLatin1(name);
        if (hasNamedPicture(picture))
            action->setIcon(pictureOnDemand(picture, QSize(32, 32), 1.0, false));
    }
}

void TCoreForm::FillDeviceList()
{
    // A missing picture shows nothing, but keeps the items' places even.
    for (int row = 0; row < DeviceCount; ++row)
        ImageListGeraete64x64[size_t(row)] = pictureOnDemand(
            DeviceNames[size_t(row)].ImageName, QSize(kPictureSize, kPictureSize), devicePixelRatioF(), true);
    ListView1->clear();
    for (int row = 0; row < DeviceCount; ++row) {
        const TDeviceNames &r = DeviceNames[size_t(row)];
        if (!IsListed(r))
            continue;
        auto *it = new QListWidgetItem(ImageListGeraete64x64[size_t(row)], r.Name, ListView1);
        it->setData(Qt::UserRole, row);
        it->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
}

TSettingsValues TCoreForm::settingsValues() const
{
    TSettingsValues v;
    v.PosX = x();
    v.PosY = y();
    v.DimX = width();
    v.DimY = height();
    v.Files = RecentFiles;
    v.LoadPath = SaveDialog1.initialDir;
    v.PDFPath = SavePDFDialog.initialDir;
    v.Language = Language;
    v.TempMWZ = TemperatureUnit;
    v.StartInfo = ShowStartInfo;
    return v;
}

void TCoreForm::LoadSettings()
{
    // What the window holds now is what a missing value leaves.
    TSettingsValues v = settingsValues();
    const bool rewrite = SettingsCodec::load(v);

    move(v.PosX, v.PosY);
    resize(v.DimX, v.DimY); // the minimum size still applies
    RecentFiles = v.Files;
    OpenDialog1.initialDir = v.LoadPath;
    SaveDialog1.initialDir = v.LoadPath;
    SavePDFDialog.initialDir = v.PDFPath;
    Language = v.Language;
    TemperatureUnit = v.TempMWZ;
    ShowStartInfo = v.StartInfo;
    ComAutoStart = v.ComAutoStart;
    for (int row = 0; row < DeviceCount; ++row)
        OverrideDeviceRow(row, v.RowOverrides[size_t(row)]);
    if (rewrite)
        SaveSettings();
}

void TCoreForm::SaveSettings() { SettingsCodec::save(settingsValues()); }

bool TCoreForm::IsOnScreen() const
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return true;
    // The monitor nearest to the window: the one it overlaps, else the closest.
    const QRect window(x(), y(), width(), height());
    const QScreen *nearest = screens.first();
    qint64 best = std::numeric_limits<qint64>::max();
    for (const QScreen *s : screens) {
        const QRect g = s->geometry();
        const qint64 dx = qMax(0, qMax(g.left() - window.right(), window.left() - g.right()));
        const qint64 dy = qMax(0, qMax(g.top() - window.bottom(), window.top() - g.bottom()));
        const qint64 d = dx * dx + dy * dy;
        if (d < best) {
            best = d;
            nearest = s;
        }
    }
    return IsOnMonitor(x(), y(), width(), nearest->geometry());
}

void TCoreForm::SetCaptions()
{
    MenuItem1->setTitle(rsdatei);
    MenuItem9->setText(rsoeffnen);
    MenuItem3->setText(rsbeenden);
    MenuItem2->setTitle(rseinstellungen);
    MenuItem21->setText(rsdeutsch);
    MenuItem22->setText(rsenglish);
    MenuItem5->setText(QStringLiteral("Fran\u00e7ais"));
    MenuItem12->setText(rskommunikation);
    MenuItem4->setTitle(rshilfe);
    MHilfeThemen->setText(rshilfethemen);
    MZurWebsite->setText(rszurwebsite);
    MenuItem19->setText(rsnachupdatessuchen);
    MenuItem7->setText(rsueberparvisto.text() + u' ' + QLatin1String(ProductName) + QStringLiteral(" ..."));
    ButtonStart->setText(rsgeraetauswaehlen);
    ButtonAutoStart->setText(rsautomatischauswaehle);
    ButtonClose->setText(rsprogrammbeenden);
    // Buttons keep their design size unless a translation needs more room.
    for (QPushButton *b : {ButtonStart, ButtonAutoStart, ButtonClose})
        b->resize(qMax(150, b->sizeHint().width()), 25);
    OpenDialog1.filter = rsopendialogfilter;
    SaveDialog1.filter = rsopendialogfilter;
    SavePDFDialog.filter = rssavepdfdialogfilter;
    OpenDialog1.defaultExt = QStringLiteral("dat");
    SaveDialog1.defaultExt = QStringLiteral("dat");
    SavePDFDialog.defaultExt = QStringLiteral("pdf");
    setPortDialogCaptions();
    ListView1SelectItem(); // the selected model's title in the new language
    UpdateStatusBar();
    FormResize();
}

void TCoreForm::UpdateStatusBar()
{
    const QString port = currentPortName();
    StatusPanel1->setText(u' ' + (port != kNoPort ? port : rskeincom.text()));
    layoutStatusPanels(); // a longer port name or translation needs room
}

void TCoreForm::layoutStatusPanels()
{
    // Panel 1 is 50 wide unless its text needs more; panel 0 takes the rest.
    const int panel1 = qMax(50, StatusPanel1->sizeHint().width());
    StatusPanel1->setFixedWidth(panel1);
    StatusPanel0->setFixedWidth(qMax(0, width() - panel1 - 30));
}

void TCoreForm::UpdateCaption()
{
    setWindowTitle(QLatin1String(ProductName) + QStringLiteral(" :: ") + QLatin1String(CompanyName));
}

void TCoreForm::ListView1SelectItem()
{
    const QList<QListWidgetItem *> selected = ListView1->selectedItems();
    const int row = selected.isEmpty() ? -1 : DeviceRowByName(selected.first()->text());
    if (row < 0) {
        StatusPanel0->clear();
        ButtonStart->setEnabled(false);
        return;
    }
    ButtonStart->setEnabled(true);
    StatusPanel0->setText(DeviceTitle(DeviceNames[size_t(row)], Language) + u' ' + selected.first()->text());
}

bool TCoreForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        FormResize();
    if (watched == ListView1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ListView1DblClick();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TCoreForm::ListView1DblClick()
{
    const QList<QListWidgetItem *> selected = ListView1->selectedItems();
    if (selected.isEmpty())
        return;
    const QString caption = selected.first()->text();
    using Handler = void (TCoreForm::*)();
    static constexpr std::array<Handler, DeviceCount> handlers{
        &TCoreForm::Device1Click, &TCoreForm::Device2Click,  &TCoreForm::Device3Click,
        &TCoreForm::Device4Click, &TCoreForm::Device5Click,  &TCoreForm::Device6Click,
        &TCoreForm::Device7Click, &TCoreForm::Device8Click,  &TCoreForm::Device9Click,
        &TCoreForm::Device10Click, &TCoreForm::Device11Click, &TCoreForm::Device12Click,
    };
    for (int row = 0; row < DeviceCount; ++row)
        if (DeviceNames[size_t(row)].Name == caption)
            (this->*handlers[size_t(row)])();
    ButtonAutoStart->setVisible(ComConfirmed);
}

void TCoreForm::Device1Click() { openEditor(0); }
void TCoreForm::Device2Click() { openEditor(1); }
void TCoreForm::Device3Click() { openEditor(2); }
void TCoreForm::Device4Click() { openEditor(3); }
void TCoreForm::Device5Click() { openEditor(4); }
void TCoreForm::Device6Click() { openEditor(5); }
void TCoreForm::Device7Click() { openEditor(6); }
void TCoreForm::Device8Click() { openEditor(7); }
void TCoreForm::Device9Click() { openEditor(8); }
void TCoreForm::Device10Click() { openEditor(9); }
void TCoreForm::Device11Click() { openEditor(10); }
void TCoreForm::Device12Click() { openEditor(11); }

void TCoreForm::openEditor(int row)
{
    const EditorFactory factory = editorFactory(row);
    if (!factory)
        return; // this model's editor is not part of the program
    requireSharedWindows(); // the editor talks through them
    if (currentPortName() == kNoPort && portDialogBeforeEditor())
        MEinstellungenKommunikationClick(); // whatever the user does there, the editor opens next
    CurrentDevice = row;
    const std::unique_ptr<QDialog> editor(factory(nullptr));
    if (!editor)
        return;
    placeWindow(editor.get(), pos());
    hide();
    FileName.clear();
    dialogs().execModal(editor.get());
    // The main window comes back where the user left the editor.
    placeWindow(this, editor->pos());
    show();
}

void TCoreForm::requireSharedWindows()
{
    if (RequireSharedWindows)
        RequireSharedWindows();
}

void TCoreForm::ButtonStartClick() { ListView1DblClick(); }
void TCoreForm::ButtonCloseClick() { close(); }
void TCoreForm::MBeendenClick() { close(); }

void TCoreForm::MEinstellungenKommunikationClick()
{
    showPortDialog();
    UpdateStatusBar();
}

void TCoreForm::MUpdatesSuchenClick() {}

QString TCoreForm::currentPortName() const { return ModbusForm ? ModbusForm->PortName : PortBeforeLink; }

bool TCoreForm::portDialogBeforeEditor() const { return ModbusForm && ModbusForm->CheckBox1->isChecked(); }

void TCoreForm::showPortDialog()
{
    requireSharedWindows();
    if (ModbusForm)
        dialogs().execModal(ModbusForm);
}

void TCoreForm::setPortDialogCaptions()
{
    if (ModbusForm)
        ModbusForm->SetCaptions();
}

void TCoreForm::closeLinkIfOpen()
{
    if (ModbusForm && ModbusForm->isOpen())
        ModbusForm->CloseLink();
}

void TCoreForm::Timer1Timer()
{
    switch (Timer1Tag) {
    case kStartTickTag:
        Timer1Tag = 0;
        Timer1->stop();
        requireSharedWindows(); // the about box, and the link with what the last run found
        if (ShowStartInfo)
            MHilfeAboutClick(this);
        // Before the selection: the button offers what an earlier run found,
        // even when the device is not there at this start.
        ButtonAutoStart->setVisible(ComConfirmed);
        if (ComAutoStart && ComConfirmed)
            AutoSelectDevice(); // selects the connected device's row; opens nothing
        break;
    case kIdentifyTimeoutTag:
        identificationTimeout();
        break;
    default:
        Timer1Tag = 0;
        break;
    }
}

void TCoreForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous()) {
        SetCaptions(); // a language chosen in an editor reaches the main window here
        UpdateStatusBar();
    }
}

void TCoreForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TCoreForm::FormResize()
{
    // The client area below the menu, status bar included, as the layout rule
    // counts it. The status bar's place is taken from its size hint: while the
    // window is first shown its geometry is not settled yet.
    const int w = centralWidget()->width();
    const int h = centralWidget()->height() + (StatusBar1->isHidden() ? 0 : StatusBar1->sizeHint().height());
    ListView1->setGeometry(12, 12, w - 24, h - 100);
    const int top = ListView1->y() + ListView1->height() + 12;
    ButtonStart->move(ListView1->x(), top);
    ButtonAutoStart->move(ButtonStart->x() + ButtonStart->width() + 6, top);
    ButtonClose->move(ListView1->x() + ListView1->width() - ButtonClose->width(), top);
    layoutStatusPanels();
}

void TCoreForm::closeEvent(QCloseEvent *event)
{
    // The settings are written before the port is closed, so a failure while
    // closing the port cannot lose them.
    SaveSettings();
    closeLinkIfOpen();
    event->accept();
}

} // namespace pv
