#include "editors/temperature/ui/temperatureeditorform.h"

#include "app/devicetable.h"
#include "app/mainstrings.h"
#include "app/programstate.h"
#include "app/ui/coreform.h"
#include "common/catalogue.h"
#include "common/ui/controls.h"
#include "common/ui/dialogform.h"
#include "common/ui/dialogs.h"
#include "common/ui/helpseam.h"
#include "common/utils.h"
#include "editors/temperature/dipswitches.h"
#include "editors/temperature/frametexts.h"
#include "editors/temperature/parameterfile.h"
#include "editors/temperature/terminalzones.h"
#include "editors/temperature/ui/comboitemhint.h"
#include "editors/temperature/ui/dipswitchimage.h"
#include "editors/temperature/ui/hoverlabel.h"
#include "editors/temperature/ui/pictures.h"
#include "editors/temperature/ui/transferdiagramimage.h"
#include "editors/temperature/zk73300family_transfer.h"
#include "link/modbuslink.h"
#include "link/portlist.h"
#include "link/ui/modbusform.h"
#include "link/ui/popupform.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace pv {

namespace {

constexpr int ClientWidth = 774;
constexpr int ClientHeight = 475;
// A write the load waits for ends within the popup's bar time; this bounds the wait.
constexpr int TransferWaitBoundMs = 20000;

QString portName() { return ModbusForm ? ModbusForm->PortName : kNoPort; }

QString folderOf(const QString &path) { return QFileInfo(path).absolutePath(); }

// The menu and button pictures the main window's menus use too; none when missing.
QIcon namedIcon(const char *name)
{
    const QString n = QString::fromLatin1(name);
    return pictureExists(n) ? QIcon(QPixmap::fromImage(renderPicture(n, QSize(32, 32)))) : QIcon();
}

} // namespace

TTemperatureEditorForm::TTemperatureEditorForm(const TTemperatureModel &model, QWidget *parent)
    : QDialog(parent), Model(model)
{
    setObjectName(QString::fromLatin1(model.unit).toUpper() + QStringLiteral("Form"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint
                   | (model.row == 0 ? Qt::WindowFlags() : Qt::WindowMinimizeButtonHint));
    buildFrameControls();
    buildMenus();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(ClientArea);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    DevTimer = new QTimer(this);
    DevTimer->setObjectName(QStringLiteral("DevTimer"));
    connect(DevTimer, &QTimer::timeout, this, &TTemperatureEditorForm::DevTimerTimer);
}

TTemperatureEditorForm::~TTemperatureEditorForm()
{
    // A chain of this window must not reach a window that is gone: while it
    // runs, the link's handler is this window's.
    if (ChainRunning()) {
        LinkStep = 0;
        if (ModbusForm)
            ModbusForm->SetResponseHandler(nullptr);
        if (PopupForm)
            PopupForm->StopChain = stopTransferChain;
    }
}

void TTemperatureEditorForm::buildFrameControls()
{
    ClientArea = new QWidget(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    ClientArea->setFixedSize(ClientWidth, ClientHeight);

    auto button = [this](const char *name, const QString &text, int x, int y, const char *topic) {
        auto *b = new QPushButton(text, ClientArea);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, y, 194, 30);
        b->setAutoDefault(false);
        setHelpKeyword(b, HelpKeywordOf(QString::fromLatin1(topic)));
        return b;
    };
    LoadButton = button("LoadButton", QStringLiteral("Datei öffnen"), 20, 391, "file-open");
    SaveButton = button("SaveButton", QStringLiteral("Datensatz speichern"), 20, 426, "file-save");
    GetButton = button("GetButton", QStringLiteral("Aus dem Gerät laden"), 228, 391, "load-from-device");
    PutButton = button("PutButton", QStringLiteral("Im Gerät speichern"), 228, 426, "save-into-device");
    const std::pair<QPushButton *, const char *> glyphs[] = {
        {LoadButton, "ICON_OPEN"}, {SaveButton, "ICON_SAVE"},
        {GetButton, "ICON_DEVICE_LOAD"}, {PutButton, "ICON_DEVICE_SAVE"}};
    for (const auto &[b, name] : glyphs) {
        b->setIcon(namedIcon(name));
        b->setIconSize(QSize(20, 20));
    }
    connect(LoadButton, &QPushButton::clicked, this, [this] { LoadButtonClick(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButtonClick(SaveButton); });
    connect(GetButton, &QPushButton::clicked, this, [this] { DeviceLoadData(); });
    connect(PutButton, &QPushButton::clicked, this, [this] { DeviceSaveData(); });

    EditMessStelle = new QLineEdit(ClientArea);
    EditMessStelle->setObjectName(QStringLiteral("EditMessStelle"));
    EditMessStelle->setGeometry(581, 17, 164, 23);
    EditMessStelle->setMaxLength(16);
    setHelpKeyword(EditMessStelle, HelpKeywordOf(QStringLiteral("point-of-measurement")));
    connect(EditMessStelle, &QLineEdit::textChanged, this, [this] { EditMessStelleChange(); });
    MessstelleLabel = new QLabel(QStringLiteral("Messstellennummer"), ClientArea);
    MessstelleLabel->setObjectName(QStringLiteral("MessstelleLabel"));
    // Right-aligned in a box of fixed width that ends short of the edit, so that
    // the text keeps its distance in every language and font (adjustSize()
    // after a text change keeps a fixed width).
    MessstelleLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MessstelleLabel->setGeometry(444, 20, 131, MessstelleLabel->sizeHint().height());
    MessstelleLabel->setFixedWidth(131);

    // The overlay lies under the device picture; both are transparent.
    Image1Overlay = new QLabel(ClientArea);
    Image1Overlay->setObjectName(QStringLiteral("Image1Overlay"));
    const bool zk = Model.terminals == TTerminalLayout::ZK7;
    Image1Overlay->setGeometry(QRect(Model.overlayPos, zk ? QSize(98, 164) : QSize(98, 159)));
    Image1Overlay->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1Overlay->hide();
    Image1 = new THoverLabel(ClientArea);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(QRect(Model.devicePicturePos, QSize(125, 140)));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(Image1, &THoverLabel::mouseMoved, this, &TTemperatureEditorForm::Image1MouseMove);
    connect(Image1, &THoverLabel::mouseLeft, this, &TTemperatureEditorForm::Image1MouseLeave);

    DiagrammImage = new THoverLabel(ClientArea);
    DiagrammImage->setObjectName(QStringLiteral("DiagrammImage"));
    DiagrammImage->setGeometry(QRect(Model.diagramPos, QSize(diagram::Width, diagram::Height)));
    connect(DiagrammImage, &THoverLabel::mouseMoved, this, &TTemperatureEditorForm::DiagrammImageMouseMove);
    connect(DiagrammImage, &THoverLabel::mouseLeft, this, &TTemperatureEditorForm::DiagrammImageMouseLeave);
    ValueLabel = new QLabel(ClientArea);
    ValueLabel->setObjectName(QStringLiteral("ValueLabel"));
    ValueLabel->setGeometry(QRect(Model.valueLabelPos, QSize(303, 16)));
    ValueLabel->setAlignment(Qt::AlignCenter);

    if (Model.hasDipPictures) {
        ImageDipS1 = new QLabel(ClientArea);
        ImageDipS1->setObjectName(QStringLiteral("ImageDipS1"));
        ImageDipS1->setGeometry(476, 416, DipImageWidth, DipImageHeight);
        ImageDipS2 = new QLabel(ClientArea);
        ImageDipS2->setObjectName(QStringLiteral("ImageDipS2"));
        ImageDipS2->setGeometry(620, 416, DipImageWidth, DipImageHeight);
        LabelS1 = new QLabel(QStringLiteral("S1"), ClientArea);
        LabelS1->setObjectName(QStringLiteral("LabelS1"));
        LabelS1->move(460, 440);
        LabelS2 = new QLabel(QStringLiteral("S2"), ClientArea);
        LabelS2->setObjectName(QStringLiteral("LabelS2"));
        LabelS2->move(604, 440);
        if (Model.dipHighlightsPcMode) {
            PCLabel = new QLabel(ClientArea);
            PCLabel->setObjectName(QStringLiteral("PCLabel"));
            PCLabel->setGeometry(448, 400, 303, 16);
            PCLabel->setAlignment(Qt::AlignCenter);
            PCLabel->hide();
        }
    }
}

void TTemperatureEditorForm::buildMenus()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    auto menu = [this](const char *name, const QString &title) {
        QMenu *m = MainMenu1->addMenu(title);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m;
    };
    auto item = [this](QMenu *m, const char *name, const QString &text, QKeySequence key = {}) {
        auto *a = new QAction(text, this); // owned by the window, found by its name
        a->setObjectName(QString::fromLatin1(name));
        m->addAction(a);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
            addAction(a);
        }
        return a;
    };
    auto separator = [this](QMenu *m, const char *name) {
        auto *a = new QAction(this);
        a->setSeparator(true);
        a->setObjectName(QString::fromLatin1(name));
        m->addAction(a);
        return a;
    };

    MenuItem1 = menu("MenuItem1", QStringLiteral("Datei"));
    MenuItem3 = item(MenuItem1, "MenuItem3", QStringLiteral("Datei öffnen ..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    MenuItem4 = item(MenuItem1, "MenuItem4", QStringLiteral("Speichern"), QKeySequence(Qt::CTRL | Qt::Key_S));
    MenuItem5 = item(MenuItem1, "MenuItem5", QStringLiteral("Speichern unter ..."));
    MenuItem6 = separator(MenuItem1, "MenuItem6");
    MenuItem7 = item(MenuItem1, "MenuItem7", QStringLiteral("Export als PDF"));
    MenuItem8 = item(MenuItem1, "MenuItem8", QStringLiteral("Drucken ..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    MenuItem9 = separator(MenuItem1, "MenuItem9");
    MenuItem2 = item(MenuItem1, "MenuItem2", QStringLiteral("Zurück zur Geräteauswahl"));
    connect(MenuItem3, &QAction::triggered, this, [this] { LoadButtonClick(); });
    connect(MenuItem4, &QAction::triggered, this, [this] { SaveButtonClick(MenuItem4); });
    connect(MenuItem5, &QAction::triggered, this, [this] { SaveButtonClick(MenuItem5); });
    connect(MenuItem2, &QAction::triggered, this, [this] { MenuItem2Click(); });
    connect(MenuItem7, &QAction::triggered, this, [this] { MenuItem7Click(); });
    connect(MenuItem8, &QAction::triggered, this, [this] { MenuItem8Click(); });

    MenuGeraet = menu("MenuGeraet", QStringLiteral("Gerät"));
    MenuDeviceLoad = item(MenuGeraet, "MenuDeviceLoad", QStringLiteral("Aus dem Gerät laden"));
    MenuDeviceSave = item(MenuGeraet, "MenuDeviceSave", QStringLiteral("Im Gerät speichern"));
    MenuItem24 = separator(MenuGeraet, "MenuItem24");
    MenuDeviceDiag = item(MenuGeraet, "MenuDeviceDiag", QStringLiteral("Diagnose ..."));
    connect(MenuDeviceLoad, &QAction::triggered, this, [this] { DeviceLoadData(); });
    connect(MenuDeviceSave, &QAction::triggered, this, [this] { DeviceSaveData(); });
    connect(MenuDeviceDiag, &QAction::triggered, this, [this] { MenuDeviceDiagClick(); });
    if (Model.hasSimulation) {
        MenuItem13 = item(MenuGeraet, "MenuItem13", QStringLiteral("Simulation ..."));
        connect(MenuItem13, &QAction::triggered, this, [this] { MenuItem13Click(); });
    }

    MenuItem10 = menu("MenuItem10", QStringLiteral("Einstellungen"));
    const QString languages[3] = {QStringLiteral("Deutsch"), QStringLiteral("English"),
                                  QStringLiteral("Français")};
    for (int i = 0; i < 3; ++i) {
        QAction *a = item(MenuItem10, Model.languageItems[i], languages[i]);
        a->setProperty("Tag", i);
        connect(a, &QAction::triggered, this, [this, a] { MenuItem11Click(a); });
        LanguageItems[i] = a;
    }
    if (Model.hasUnitMenu) {
        MenuItem17 = separator(MenuItem10, "MenuItem17");
        MenuItem18 = item(MenuItem10, "MenuItem18", QString::fromUtf8(TemperatureUnitText[0]));
        MenuItem19 = item(MenuItem10, "MenuItem19", QString::fromUtf8(TemperatureUnitText[1]));
        MenuItem18->setCheckable(true);
        MenuItem19->setCheckable(true);
        MenuItem18->setChecked(true);
        connect(MenuItem18, &QAction::triggered, this, [this] { MenuItem18Click(MenuItem18); });
        connect(MenuItem19, &QAction::triggered, this, [this] { MenuItem18Click(MenuItem19); });
    }

    const std::pair<QAction *, const char *> pictures[] = {
        {MenuItem3, "ICON_OPEN"}, {MenuItem4, "ICON_SAVE"}, {MenuItem5, "ICON_SAVEAS"},
        {MenuItem7, "ICON_PDF"}, {MenuItem8, "ICON_PRINT"}, {MenuDeviceLoad, "ICON_DEVICE_LOAD"},
        {MenuDeviceSave, "ICON_DEVICE_SAVE"}, {MenuDeviceDiag, "ICON_DIAG"}, {MenuItem13, "ICON_SIM"},
        {LanguageItems[0], "ICON_LANG_DE"}, {LanguageItems[1], "ICON_LANG_EN"},
        {LanguageItems[2], "ICON_LANG_FR"}};
    for (const auto &[action, name] : pictures)
        if (action)
            action->setIcon(namedIcon(name));

    HelpMenu = menu(Model.helpMenu, QStringLiteral("Hilfe"));
    HelpItem = item(HelpMenu, Model.helpItems[0], QStringLiteral("Hilfethemen Online"));
    WebItem = item(HelpMenu, Model.helpItems[1], QStringLiteral("Zur Webseite"));
    HelpSeparator = separator(HelpMenu, Model.helpItems[2]);
    AboutItem = item(HelpMenu, Model.helpItems[3], QStringLiteral("Über Parvisto ..."));
    HelpItem->setIcon(namedIcon("ICON_HELP"));
    WebItem->setIcon(namedIcon("ICON_WEB"));
    AboutItem->setIcon(namedIcon("ICON_ABOUT"));
    connect(HelpItem, &QAction::triggered, this, [this] { HelpClick(HelpItem); });
    connect(WebItem, &QAction::triggered, this, [this] { WebSiteClick(WebItem); });
    connect(AboutItem, &QAction::triggered, this, [this] { AboutClick(AboutItem); });
}

QString TTemperatureEditorForm::HelpKeywordOf(const QString &topic) const
{
    QString folder = QString::fromLatin1(Model.unit);
    if (Model.helpFolderInCapitals)
        folder = folder.toUpper();
    return QStringLiteral("HTML/") + folder + u'/' + topic + QStringLiteral(".html");
}

void TTemperatureEditorForm::FormCreate()
{
    LinkStep = 0;
    LoadState = 0;
    if (Model.resetsUnitToCelsius && CoreForm)
        CoreForm->TemperatureUnit = 0;
    InitDeviceRecord();
    UpdateCaption();
    tickUnitItems();
    Diagram.DiagramValid = false;
    DevTimerTag = TagStartupPending;
    DevTimer->setInterval(100);
    DevTimer->start();
    if (Model.hasItemHint) {
        ItemHint = new TComboItemHint(this);
        if (QComboBox *box = SensorComboBox())
            ItemHint->attach(box, [this](int item) { return SensorItemHint(item); });
    }
    if (PopupForm)
        connect(PopupForm, &TPopupForm::stateChanged, this, [this] { chainPopupStateChanged(); });
}

void TTemperatureEditorForm::tickUnitItems()
{
    if (!MenuItem18)
        return;
    const int unit = CoreForm ? CoreForm->TemperatureUnit : 0;
    MenuItem18->setChecked(unit == 0);
    MenuItem19->setChecked(unit == 1);
}

void TTemperatureEditorForm::UpdateCaption()
{
    QString caption = QStringLiteral("Parvisto :: ");
    if (CurrentDevice >= 0 && CurrentDevice < DeviceCount)
        caption += DeviceNames[CurrentDevice].Name;
    const QString file = CoreForm ? CoreForm->FileName : QString();
    if (!file.isEmpty()) {
        caption += QStringLiteral(" - ") + QFileInfo(file).fileName();
        if (FileModified)
            caption += QStringLiteral(" *");
    } else {
        caption += QStringLiteral(" :: ") + QString::fromUtf8(CompanyName);
    }
    setWindowTitle(caption);
}

namespace {

// Asks the frame's question in the question box; 6 yes, 7 no, 2 cancel.
int askQuestion(QWidget *parent, const QString &question, const char *picture)
{
    std::unique_ptr<TDialogForm> own;
    TDialogForm *box = DialogForm;
    if (!box) {
        own = std::make_unique<TDialogForm>(parent);
        box = own.get();
    }
    box->setWindowTitle(QStringLiteral("Parvisto"));
    box->Label1->setText(question);
    box->ButtonYes->setVisible(true);
    box->ButtonNo->setVisible(true);
    box->ButtonCancel->setVisible(true);
    box->ButtonYes->setText(tempeditor::rsja);
    box->ButtonNo->setText(tempeditor::rsnein);
    box->ButtonCancel->setText(tempeditor::rsabbrechen);
    box->setDefaultButton(box->ButtonYes);
    box->setClientWidth(390);
    box->setPicture(QString::fromLatin1(picture));
    return box->ShowModal();
}

} // namespace

bool TTemperatureEditorForm::AskSaveData()
{
    if (!FileModified)
        return true;
    switch (askQuestion(this, tempeditor::rsmoechtensieihredaten, "IDB_SAVE_BIG")) {
    case TDialogForm::ResultYes:
        // Closing or loading goes on only when the data are really in a file.
        return SaveButtonClick(Model.saveAsOnQuestion ? static_cast<QObject *>(MenuItem5)
                                                      : static_cast<QObject *>(this));
    case TDialogForm::ResultNo:
        return true;
    default:
        return false;
    }
}

bool TTemperatureEditorForm::AskTransferToDevice()
{
    if (!DeviceModified)
        return true;
    switch (askQuestion(this, tempeditor::rsmoechtensiediedatenz, "IDB_SAVEDEV_BIG")) {
    case TDialogForm::ResultYes:
        DeviceSaveData();
        return true;
    case TDialogForm::ResultNo:
        return true;
    default:
        return false;
    }
}

bool TTemperatureEditorForm::FormCloseQuery()
{
    const bool canClose = AskSaveData();
    if (canClose && ModbusForm)
        ModbusForm->SetResponseHandler({});
    return canClose;
}

void TTemperatureEditorForm::reject()
{
    if (m_closeQueried || FormCloseQuery()) {
        DevTimer->stop();
        QDialog::reject();
    }
}

void TTemperatureEditorForm::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    m_closeQueried = true;
    DevTimer->stop();
    QDialog::closeEvent(event); // rejects without asking again
    m_closeQueried = false;
}

void TTemperatureEditorForm::MenuItem2Click() { close(); }

void TTemperatureEditorForm::EditMessStelleChange()
{
    DeviceData.MeasuringPoint = text16FromString(EditMessStelle->text());
}

void TTemperatureEditorForm::ShowRangeValue(QDoubleSpinBox *edit, float &celsius)
{
    const double shown = ToDisplayUnit(celsius);
    setSpinValue(edit, shown);
    if (shown < edit->minimum() || shown > edit->maximum())
        celsius = FromDisplayUnit(float(edit->value()));
}

void TTemperatureEditorForm::markUserChange()
{
    FileModified = true;
    DeviceModified = true;
    UpdateCaption();
}

void TTemperatureEditorForm::setRangeFromRecord(QDoubleSpinBox *edit, float &field, double lo, double hi)
{
    setSpinRange(edit, 1, lo, hi);
    const double shown = ToDisplayUnit(field);
    setSpinValue(edit, shown);
    if (!(shown >= lo && shown <= hi))
        field = FromDisplayUnit(float(edit->value()));
}

void TTemperatureEditorForm::InitialRange()
{
    QDoubleSpinBox *start = RangeStartEdit();
    QDoubleSpinBox *end = RangeEndEdit();
    if (!start || !end)
        return;
    DeviceData.PcSet.RangeStart = 0.0f;
    DeviceData.PcSet.RangeEnd = 100.0f;
    ShowRangeValue(start, DeviceData.PcSet.RangeStart);
    ShowRangeValue(end, DeviceData.PcSet.RangeEnd);
}

void TTemperatureEditorForm::InstallResponseHandler()
{
    if (ModbusForm)
        ModbusForm->SetResponseHandler(
            [this](const uint8_t *buf, int flags, int count) { DeviceResponse(buf, flags, count); });
}

void TTemperatureEditorForm::runChain(std::unique_ptr<RequestChain> chain, bool armReadWait)
{
    InstallResponseHandler();
    m_chain = std::move(chain);
    PopupForm->StopChain = [this] {
        stopTransferChain();
        endChain();
    };
    if (armReadWait)
        WaitForRead();
    ChainStateChanged();
    const ModbusRequest first = m_chain->start();
    LinkStep = m_chain->step();
    ModbusForm->SendRequest(first);
}

bool TTemperatureEditorForm::chainAnswer(const uint8_t *buf, int flags, int count)
{
    if (!m_chain || m_chain->step() == 0 || LinkStep != m_chain->step()) {
        LinkStep = 0;
        return false;
    }
    const ChainResult r = m_chain->answer(buf, flags, count);
    switch (r.outcome) {
    case ChainOutcome::Next:
        LinkStep = m_chain->step();
        if (ModbusForm)
            ModbusForm->SendRequest(r.next);
        return false;
    case ChainOutcome::Done:
        return true;
    case ChainOutcome::Failed:
        endChain();
        if (PopupForm)
            PopupForm->signalFailure();
        return false;
    }
    return false;
}

void TTemperatureEditorForm::endChain()
{
    if (ChainRunning())
        LinkStep = 0;
    m_chain.reset();
    if (PopupForm)
        PopupForm->StopChain = stopTransferChain;
    ChainStateChanged();
}

void TTemperatureEditorForm::chainPopupStateChanged()
{
    const TPopupForm::State s = PopupForm->state();
    if (ChainRunning() && (s == TPopupForm::State::Failed || s == TPopupForm::State::Hidden
                           || s == TPopupForm::State::Cancelled)) {
        stopTransferChain();
        endChain();
    }
}

void TTemperatureEditorForm::WaitForRead()
{
    LoadState = 1;
    DevTimerTag = TagWaitForRead;
    DevTimer->setInterval(500);
    DevTimer->start();
}

void TTemperatureEditorForm::DevTimerTimer()
{
    switch (DevTimerTag) {
    case TagStartupPending: {
        DevTimer->stop();
        DevTimerTag = TagStartupDone;
        LoadDevicePictures();
        ApplyLanguage();
        InitialSelections();
        SensorComboBoxChange();
        if (portName() != kNoPort && ModbusForm) {
            ModbusForm->OpenLink(kSlaveAddress, true);
            InstallResponseHandler();
        }
        InitialRange();
        if (CoreForm && CoreForm->OpenAtStart) {
            CoreForm->OpenAtStart = false;
            const FileDialog &d = CoreForm->SaveDialog1;
            const QString path = QFileInfo(d.fileName).isAbsolute() || d.initialDir.isEmpty()
                                     ? d.fileName
                                     : QDir(d.initialDir).filePath(d.fileName);
            LoadDataFile(path);
            RecordToControls();
        }
        RefreshAll();
        FileModified = false;
        DeviceModified = false;
        UpdateCaption();
        break;
    }
    case TagWaitForRead:
        if (LoadState == 3) {
            RecordToControls();
            LoadState = 0;
            DevTimer->stop();
        }
        break;
    default:
        DevTimer->stop();
        break;
    }
}

bool TTemperatureEditorForm::LoadDataFile(const QString &fileName)
{
    const TTemperatureFileModel fileModel{Model.deviceType, Model.variant, Model.layout};
    const TLoadResult result = loadTemperatureFile(fileName, fileModel, DeviceData);
    if (result != TLoadResult::Loaded) {
        showMessage(this, loadResultMessage(result));
        return false;
    }
    FileModified = false;
    if (CoreForm)
        CoreForm->FileName = fileName;
    UpdateCaption();
    AfterFileLoad();
    return true;
}

bool TTemperatureEditorForm::TransferRunning() const
{
    if (LinkStep == 0)
        return false;
    // A chain that gets no answer stays where it was; the popup then ends it.
    return !PopupForm || PopupForm->state() == TPopupForm::State::Running;
}

void TTemperatureEditorForm::waitForTransferEnd()
{
    if (!TransferRunning())
        return;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, &loop, [this, &loop] {
        if (!TransferRunning())
            loop.quit();
    });
    QTimer bound;
    bound.setSingleShot(true);
    connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start();
    bound.start(TransferWaitBoundMs);
    loop.exec();
}

void TTemperatureEditorForm::LoadButtonClick()
{
    if (!AskSaveData() || !AskTransferToDevice())
        return;
    // A write started by the transfer question reads the record while it runs:
    // the file goes into the record only after the write has ended.
    waitForTransferEnd();
    if (!CoreForm)
        return;
    FileDialog &open = CoreForm->OpenDialog1;
    open.filter = rsopendialogfilter;
    open.defaultExt = QStringLiteral("dat");
    if (!CoreForm->FileName.isEmpty()) {
        open.initialDir = folderOf(CoreForm->FileName);
        open.fileName = QFileInfo(CoreForm->FileName).fileName();
    } else {
        open.fileName.clear();
    }
    if (!open.execute(this))
        return;
    const QString chosen = QFileInfo(open.fileName).isAbsolute() || open.initialDir.isEmpty()
                               ? open.fileName
                               : QDir(open.initialDir).filePath(open.fileName);
    LoadDataFile(chosen);
    CoreForm->SaveDialog1.fileName = QFileInfo(chosen).fileName();
    CoreForm->SaveDialog1.initialDir = folderOf(chosen);
    UpdateCaption();
    RecordToControls();
}

QString TTemperatureEditorForm::DefaultFileName(const QDate &today) const
{
    const QString tag = text16Trimmed(DeviceData.MeasuringPoint);
    QString model;
    const int r = CurrentDevice >= 0 && CurrentDevice < DeviceCount ? CurrentDevice : Model.row;
    if (r >= 0 && r < DeviceCount) {
        const TDeviceNames &row = DeviceNames[r];
        model = row.Name;
        if (Model.numberWhenNameEmpty && model.isEmpty())
            model = row.Number;
    }
    const QString stem = (tag.isEmpty() ? QString() : tag + u'_') + model;
    return SafeFileName(stem)
           + QString::asprintf("_%04d-%02d-%02d", today.year(), today.month(), today.day())
           + QStringLiteral(".dat");
}

bool TTemperatureEditorForm::SaveButtonClick(QObject *sender)
{
    if (!CoreForm)
        return false;
    QString path = CoreForm->FileName;
    const bool askForFile = path.isEmpty() || sender == MenuItem5
                            || (Model.saveDialogOnSaveButton && sender == SaveButton);
    if (askForFile) {
        FileDialog &save = CoreForm->SaveDialog1;
        save.filter = rsopendialogfilter;
        save.defaultExt = QStringLiteral("dat");
        if (CoreForm->FileName.isEmpty())
            save.fileName = DefaultFileName(QDate::currentDate());
        if (!save.execute(this))
            return false;
        path = QFileInfo(save.fileName).isAbsolute() || save.initialDir.isEmpty()
                   ? save.fileName
                   : QDir(save.initialDir).filePath(save.fileName);
    }
    // Nothing of the editor's state changes unless the file was written.
    if (!writeParameterFile(path, buildTemperatureFile(DeviceData, Model.layout))) {
        showMessage(this, tempeditor::rsfehlerbeimschreibend);
        return false;
    }
    if (askForFile)
        DeviceModified = false;
    CoreForm->FileName = path;
    FileModified = false;
    CoreForm->OpenDialog1.initialDir = folderOf(path);
    UpdateCaption();
    CoreForm->UpdateRecentFiles();
    return true;
}

void TTemperatureEditorForm::launchService(TServiceLaunch::Kind kind)
{
    TServiceLaunch launch{kind, Model.deviceType, Model.variant, -1,
                          QString::fromLatin1(Model.unit), QString()};
    if (kind == TServiceLaunch::Diagnosis && portName() == kNoPort && CoreForm
        && CoreForm->StatusPanel1)
        launch.mwTemp = u'(' + CoreForm->StatusPanel1->text().trimmed() + u')';
    if (OpenServiceWindow)
        OpenServiceWindow(this, launch);
    // The service window had its own handler on the link while it was shown.
    InstallResponseHandler();
}

void TTemperatureEditorForm::MenuDeviceDiagClick() { launchService(TServiceLaunch::Diagnosis); }

void TTemperatureEditorForm::MenuItem13Click() { launchService(TServiceLaunch::Simulation); }

void TTemperatureEditorForm::MenuItem11Click(QObject *sender)
{
    if (CoreForm)
        CoreForm->MSpracheClick(sender);
    ApplyLanguage();
}

void TTemperatureEditorForm::HelpClick(QObject *sender)
{
    if (CoreForm)
        CoreForm->MHilfeThemenClick(sender);
}

void TTemperatureEditorForm::WebSiteClick(QObject *sender)
{
    if (CoreForm)
        CoreForm->MZurWebsiteClick(sender);
}

void TTemperatureEditorForm::AboutClick(QObject *sender)
{
    if (CoreForm)
        CoreForm->MHilfeAboutClick(sender);
}

void TTemperatureEditorForm::MenuItem18Click(QObject *sender)
{
    if (CoreForm)
        CoreForm->TemperatureUnit = sender == MenuItem19 ? 1 : 0;
    tickUnitItems();
    if (QComboBox *box = SensorComboBox())
        box->setFocus();
    SensorComboBoxChange();
}

void TTemperatureEditorForm::ApplyLanguage()
{
    TranslateUnitStrings(CurrentLanguage);
    SetCaptions();
    LoadDevicePictures();
}

void TTemperatureEditorForm::TranslateUnitStrings(const QString &language)
{
    translateUnit(language, Model.unit);
    translateUnit(language, tempeditor::Unit);
}

void TTemperatureEditorForm::LoadDevicePictures()
{
    Image1->setPixmap(picturePixmap(QString::fromLatin1(Model.devicePicture)));
    Image1Overlay->hide();
    Image1Overlay->setPixmap(picturePixmap(QString::fromLatin1(Model.overlayPicture)));
}

void TTemperatureEditorForm::Image1MouseMove(int x, int y)
{
    Image1Overlay->show();
    const int terminal = terminalAt(Model.terminals, x, y);
    if (terminal != 0) {
        Image1Hint = terminalHint(terminal);
        Image1ShowHint = true;
    } else {
        Image1ShowHint = false; // the text stays
    }
    Image1->setToolTip(Image1ShowHint ? Image1Hint : QString());
}

void TTemperatureEditorForm::Image1MouseLeave()
{
    Image1Hint.clear();
    Image1ShowHint = false;
    Image1->setToolTip(QString());
    Image1Overlay->hide();
    if (Model.clearsValueOnPictureLeave)
        ValueLabel->clear();
}

void TTemperatureEditorForm::DrawTransferDiagram()
{
    Diagram.DiagramValid = false;
    const std::optional<TDiagramInputs> inputs = DiagramInputs();
    if (!inputs)
        return;
    Diagram = computeTransferDiagram(*inputs);
    DiagramPicture = drawTransferDiagram(Diagram, palette().color(QPalette::Window));
    DiagrammImage->setPixmap(QPixmap::fromImage(DiagramPicture));
}

void TTemperatureEditorForm::DiagrammImageMouseMove(int x, int y)
{
    const std::optional<TDiagramHover> hover = diagramHover(Diagram, x, y);
    ValueLabel->setText(hover ? DiagramValueCaption(*hover) : QString());
}

void TTemperatureEditorForm::DiagrammImageMouseLeave() { ValueLabel->clear(); }

void TTemperatureEditorForm::UpdateDipDisplay()
{
    if (!ImageDipS1)
        return;
    const uint32_t word = ComputeDipCode();
    const TDipDisplay d = Model.dipHighlightsPcMode ? zkDipDisplay(word) : z81kDipDisplay(word);
    if (PCLabel)
        PCLabel->setVisible(d.pcLabelVisible);
    DipS1Picture = drawDipSwitches(d.s1Bits, d.s1Highlight);
    DipS2Picture = drawDipSwitches(d.s2Bits, 0);
    ImageDipS1->setPixmap(QPixmap::fromImage(DipS1Picture));
    ImageDipS2->setPixmap(QPixmap::fromImage(DipS2Picture));
}

} // namespace pv
