/*
 * Builds the window every editor shares: a fixed-size dialog with four buttons, the
 * measuring-point edit and a menu bar over ClientArea, where derived classes fill the record
 * through pure virtual hooks. One DevTimer serves several tasks, and DevTimerTag selects the
 * start-up tick, the wait for a read or the periodic tick; FormCreate arms it and must run at the
 * end of a model's constructor. A transfer is one RequestChain at a time: startChain installs
 * DeviceResponse on the link and sends the first request, the model passes each answer to
 * chainAnswer, which sends the next request or ends the chain, and endChain or the popup's state
 * change tears it down. The global LinkStep mirrors the chain's current step, so an answer
 * arriving after the chain moved on or ended is dropped. File open and save, the save and transfer
 * questions, and closing keep FileModified and DeviceModified in step with the caption.
 */
#include "editors/frame/ui/editorform.h"

#include "common/devicetable.h"
#include "common/mainstrings.h"
#include "common/programstate.h"
#include "common/ui/coreshell.h"
#include "common/catalogue.h"
#include "editors/frame/editorframetexts.h"
#include "editors/frame/parameterframe.h"
#include "editors/frame/ui/tagedit.h"
#include "common/ui/dialogform.h"
#include "common/ui/dialogs.h"
#include "common/ui/helpseam.h"
#include "common/ui/namedpicture.h"
#include "common/utils.h"
#include "link/modbuslink.h"
#include "link/portlist.h"
#include "link/requestchain.h"
#include "link/ui/modbusform.h"
#include "link/ui/popupform.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace pv {

namespace {

// A write the load waits for ends within the popup's bar time; this bounds the wait.
constexpr int TransferWaitBoundMs = 20000;

// Without a ModbusForm this yields kNoPort, so openLinkAtStart neither opens a link nor installs a
// handler.
QString portName() { return ModbusForm ? ModbusForm->PortName : kNoPort; }

QString folderOf(const QString &path) { return QFileInfo(path).absolutePath(); }

// A dialog's chosen name with its folder.
QString chosenPath(const FileDialog &d)
{
    // An absolute name is used as it stands, and a relative one is joined to initialDir, e.g.
    // fileName "a.dat" with initialDir "/data" gives "/data/a.dat"; with no initialDir the bare
    // name is returned.
    return QFileInfo(d.fileName).isAbsolute() || d.initialDir.isEmpty() ? d.fileName
                                                                        : QDir(d.initialDir).filePath(d.fileName);
}

} // namespace

TEditorForm::TEditorForm(TEditorTraits traits, QWidget *parent) : QDialog(parent), Traits(std::move(traits))
{
    // The minimize button is the only optional flag; the close and system-menu hints are always
    // set.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | (Traits.minimizeButton ? Qt::WindowMinimizeButtonHint : Qt::WindowFlags()));
    buildFrameControls();
    buildMenus();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(ClientArea);
    // The dialog takes exactly the menu bar plus ClientArea's fixed traits size and cannot be
    // resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    DevTimer = new QTimer(this);
    DevTimer->setObjectName(QStringLiteral("DevTimer"));
    // The timer is only connected here; FormCreate sets its first task and starts it.
    connect(DevTimer, &QTimer::timeout, this, &TEditorForm::DevTimerTimer);
}

TEditorForm::~TEditorForm()
{
    // A chain of this window must not reach a window that is gone: while it
    // runs, the link's handler is this window's.
    if (ChainRunning()) {
        // Zeroing LinkStep makes chainAnswer drop anything still in flight. The popup's stop
        // callback is replaced because the one runChain set captures this window.
        LinkStep = 0;
        if (ModbusForm)
            ModbusForm->SetResponseHandler(nullptr);
        if (PopupForm)
            PopupForm->setStopChain(stopTransferChain);
    }
}

void TEditorForm::buildFrameControls()
{
    ClientArea = new QWidget(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    ClientArea->setFixedSize(Traits.clientSize);

    auto button = [this](const char *name, const QString &text, int x, int y, const char *topic) {
        auto *b = new QPushButton(text, ClientArea);
        b->setObjectName(QString::fromLatin1(name));
        // Every frame button is 194 by 30 pixels. autoDefault is off, so Return in the
        // measuring-point edit does not press the button that last had focus.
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
    // The edit's length limit is the record's measuringPointLength; limitTagEdit gets the smaller
    // device byte count and the tag encoding in addition.
    EditMessStelle->setMaxLength(Traits.measuringPointLength);
    limitTagEdit(EditMessStelle, Traits.measuringPointDeviceLength, Traits.tagEncoding);
    setHelpKeyword(EditMessStelle, HelpKeywordOf(QStringLiteral("point-of-measurement")));
    // With textChanged, the program's own setText (e.g. from RecordToControls) also passes the
    // text back into the record through SetMeasuringPoint; textEdited fires only on the user's
    // typing.
    if (Traits.measuringPointFollowsProgram)
        connect(EditMessStelle, &QLineEdit::textChanged, this, [this] { EditMessStelleChange(); });
    else // what the program shows there is the record already
        connect(EditMessStelle, &QLineEdit::textEdited, this, [this] { EditMessStelleChange(); });
    MessstelleLabel = new QLabel(QStringLiteral("Messstellennummer"), ClientArea);
    MessstelleLabel->setObjectName(QStringLiteral("MessstelleLabel"));
    // Right-aligned in a box of fixed width that ends short of the edit, so that
    // the text keeps its distance in every language and font (adjustSize()
    // after a text change keeps a fixed width).
    MessstelleLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The height comes from the label's size hint for the current font, and the width is pinned so
    // a later text change cannot widen the box.
    MessstelleLabel->setGeometry(444, 20, 131, MessstelleLabel->sizeHint().height());
    MessstelleLabel->setFixedWidth(131);
}

void TEditorForm::buildMenus()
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
        // Only actions with a key are added to the window itself, so their shortcut works anywhere
        // in the window, also while no menu is open.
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

    MenuItem10 = menu("MenuItem10", QStringLiteral("Einstellungen"));
    const QString languages[3] = {QStringLiteral("Deutsch"), QStringLiteral("English"), QStringLiteral("Français")};
    for (int i = 0; i < 3; ++i) {
        // The object names of the three language items come from the traits, so a family keeps its
        // own names; the index 0, 1 or 2 goes into the "Tag" property.
        QAction *a = item(MenuItem10, Traits.languageItems[i], languages[i]);
        a->setProperty("Tag", i);
        // The action itself is passed as the sender, so the main window's language handler
        // receives the item that was chosen.
        connect(a, &QAction::triggered, this, [this, a] { MenuItem11Click(a); });
        LanguageItems[i] = a;
    }

    const std::pair<QAction *, const char *> pictures[] = {
        {MenuItem3, "ICON_OPEN"}, {MenuItem4, "ICON_SAVE"}, {MenuItem5, "ICON_SAVEAS"},
        {MenuItem7, "ICON_PDF"}, {MenuItem8, "ICON_PRINT"}, {MenuDeviceLoad, "ICON_DEVICE_LOAD"},
        {MenuDeviceSave, "ICON_DEVICE_SAVE"}, {MenuDeviceDiag, "ICON_DIAG"},
        {LanguageItems[0], "ICON_LANG_DE"}, {LanguageItems[1], "ICON_LANG_EN"}, {LanguageItems[2], "ICON_LANG_FR"}};
    for (const auto &[action, name] : pictures)
        action->setIcon(namedIcon(name));

    // The help menu goes last; a family adds its own menus before it.
    HelpMenu = new QMenu(QStringLiteral("Hilfe"), this);
    // The help menu and its items take their object names from Traits.helpMenu and
    // Traits.helpItems.
    HelpMenu->setObjectName(QString::fromLatin1(Traits.helpMenu));
    HelpMenu->menuAction()->setObjectName(QString::fromLatin1(Traits.helpMenu));
    MainMenu1->addMenu(HelpMenu);
    HelpItem = item(HelpMenu, Traits.helpItems[0], QStringLiteral("Hilfethemen Online"));
    WebItem = item(HelpMenu, Traits.helpItems[1], QStringLiteral("Zur Webseite"));
    HelpSeparator = separator(HelpMenu, Traits.helpItems[2]);
    AboutItem = item(HelpMenu, Traits.helpItems[3], QStringLiteral("Über Parvisto ..."));
    HelpItem->setIcon(namedIcon("ICON_HELP"));
    WebItem->setIcon(namedIcon("ICON_WEB"));
    AboutItem->setIcon(namedIcon("ICON_ABOUT"));
    connect(HelpItem, &QAction::triggered, this, [this] { HelpClick(HelpItem); });
    connect(WebItem, &QAction::triggered, this, [this] { WebSiteClick(WebItem); });
    connect(AboutItem, &QAction::triggered, this, [this] { AboutClick(AboutItem); });
}

QString TEditorForm::HelpKeywordOf(const QString &topic) const
{
    // With helpFolder "ed" and topic "file-open" the keyword is "HTML/ed/file-open.html".
    return QStringLiteral("HTML/") + Traits.helpFolder + u'/' + topic + QStringLiteral(".html");
}

void TEditorForm::FormCreate()
{
    // No transfer and no read wait are pending at creation. The record is initialised before the
    // first caption is built.
    LinkStep = 0;
    LoadState = 0;
    InitDeviceRecord();
    UpdateCaption();
    // The start-up tick fires 100 ms after the event loop runs again, so the derived constructor
    // that called FormCreate has finished before StartupTick runs.
    DevTimerTag = TagStartupPending;
    DevTimer->setInterval(100);
    DevTimer->start();
    if (PopupForm)
        connect(PopupForm, &TPopupForm::stateChanged, this, [this] { chainPopupStateChanged(); });
}

void TEditorForm::UpdateCaption()
{
    QString caption = QStringLiteral("Parvisto :: ");
    // The device name is added only for a CurrentDevice inside the table. For example, device "X"
    // with file "/d/a.dat" changed gives "Parvisto :: X - a.dat *"; with no file, the company name
    // follows instead.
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

int TEditorForm::askQuestion(const QString &question, const char *picture)
{
    // The shared DialogForm is reused when it exists; otherwise a box is created for this one
    // question and destroyed on return.
    std::unique_ptr<TDialogForm> own;
    TDialogForm *box = DialogForm;
    if (!box) {
        own = std::make_unique<TDialogForm>(this);
        box = own.get();
    }
    box->setWindowTitle(QStringLiteral("Parvisto"));
    box->Label1->setText(question);
    box->ButtonYes->setVisible(true);
    box->ButtonNo->setVisible(true);
    box->ButtonCancel->setVisible(true);
    box->ButtonYes->setText(editorframe::rsja);
    box->ButtonNo->setText(editorframe::rsnein);
    box->ButtonCancel->setText(editorframe::rsabbrechen);
    box->setDefaultButton(box->ButtonYes);
    box->setClientWidth(390);
    box->setPicture(QString::fromLatin1(picture));
    return box->ShowModal();
}

bool TEditorForm::AskSaveData()
{
    if (!FileModified)
        return true;
    // Any result other than yes or no, cancel included, keeps the current state and returns false.
    switch (askQuestion(editorframe::rsmoechtensieihredaten, "IDB_SAVE_BIG")) {
    case TDialogForm::ResultYes:
        // Closing or loading goes on only when the data are really in a file:
        // a cancelled or failed save keeps the window and its data.
        return SaveButtonClick(Traits.saveAsOnQuestion ? static_cast<QObject *>(MenuItem5)
                                                       : static_cast<QObject *>(this));
    case TDialogForm::ResultNo:
        return true;
    default:
        return false;
    }
}

bool TEditorForm::AskTransferToDevice()
{
    if (!DeviceModified)
        return true;
    switch (askQuestion(editorframe::rsmoechtensiediedatenz, "IDB_SAVEDEV_BIG")) {
    case TDialogForm::ResultYes:
        // The write only starts here and may still be running on return; LoadButtonClick waits for
        // it with waitForTransferEnd before reading a file.
        DeviceSaveData();
        return true;
    case TDialogForm::ResultNo:
        return true;
    default:
        return false;
    }
}

bool TEditorForm::FormCloseQuery()
{
    const bool canClose = AskSaveData();
    // Once the close is accepted, the link gets an empty handler, so no further answer reaches
    // this window.
    if (canClose && ModbusForm)
        ModbusForm->SetResponseHandler({});
    return canClose;
}

void TEditorForm::abandonTransfer()
{
    // Set first, so a handler waiting inside a nested loop sees closing() before the chain is
    // stopped.
    m_closing = true;
    if (ChainRunning()) {
        stopTransferChain();
        endChain();
    }
    if (PopupForm && PopupForm->state() == TPopupForm::State::Waiting)
        PopupForm->Button1Click();
}

void TEditorForm::reject()
{
    // When closeEvent has already asked, the base closeEvent calls reject, and m_closeQueried
    // keeps the question from being asked a second time.
    if (m_closeQueried || FormCloseQuery()) {
        DevTimer->stop();
        abandonTransfer();
        QDialog::reject();
    }
}

void TEditorForm::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // The flag holds only around the base call, so a later Escape asks again.
    m_closeQueried = true;
    DevTimer->stop();
    abandonTransfer();
    QDialog::closeEvent(event); // rejects without asking again
    m_closeQueried = false;
}

void TEditorForm::MenuItem2Click() { close(); }

void TEditorForm::EditMessStelleChange() { SetMeasuringPoint(EditMessStelle->text()); }

void TEditorForm::markUserChange()
{
    FileModified = true;
    DeviceModified = true;
    UpdateCaption();
}

void TEditorForm::InstallResponseHandler()
{
    if (ModbusForm)
        ModbusForm->SetResponseHandler(
            [this](const uint8_t *buf, int flags, int count) { DeviceResponse(buf, flags, count); });
}

bool TEditorForm::IdentifyDevice()
{
    if (!CoreForm)
        return false;
    if (PopupForm)
        PopupForm->setStopChain([] {
            stopTransferChain();
            if (CoreForm)
                CoreForm->CancelIdentification();
        });
    const bool found = CoreForm->DetectDevice();
    if (!PopupForm)
        return found;
    PopupForm->setStopChain(stopTransferChain);
    // A detection the user cancelled counts as not found, even when DetectDevice reported the
    // device.
    return found && !PopupForm->cancelled();
}

void TEditorForm::runChain(std::unique_ptr<RequestChain> chain, bool armReadWait)
{
    startChain(std::move(chain), armReadWait, [this] {
        stopTransferChain();
        endChain();
    });
}

void TEditorForm::runWriteChain(std::unique_ptr<RequestChain> chain, bool armReadWait)
{
    // The empty stop function means the popup's "Abbrechen" has no callback to stop a running
    // write.
    startChain(std::move(chain), armReadWait, {});
}

void TEditorForm::startChain(std::unique_ptr<RequestChain> chain, bool armReadWait, std::function<void()> stop)
{
    // Cancelled while the device was identified or a warning was shown.
    if (PopupForm->cancelled())
        return;
    InstallResponseHandler();
    m_chain = std::move(chain);
    PopupForm->setStopChain(std::move(stop));
    const ModbusRequest first = m_chain->start();
    // LinkStep takes the chain's step before the request is sent, so the first answer matches in
    // chainAnswer.
    LinkStep = m_chain->step();
    // The request goes out before the window's own work, which then runs while
    // the line carries it; nothing of the window's runs in between.
    ModbusForm->SendRequest(first);
    if (armReadWait)
        WaitForRead();
    ChainStateChanged();
}

bool TEditorForm::chainAnswer(const uint8_t *buf, int flags, int count)
{
    // An answer is dropped when no chain exists, the chain has not started (step 0), or LinkStep
    // no longer matches, e.g. after the destructor or endChain set it to 0.
    if (!m_chain || m_chain->step() == 0 || LinkStep != m_chain->step()) {
        LinkStep = 0;
        return false;
    }
    const ChainResult r = m_chain->answer(buf, flags, count);
    switch (r.outcome) {
    // The chain goes on. Returning false tells the model there is nothing to take yet.
    case ChainOutcome::Next:
        LinkStep = m_chain->step();
        if (ModbusForm)
            ModbusForm->SendRequest(r.next);
        return false;
    case ChainOutcome::Done:
        // The chain is kept so the model can read its results from runningChain before calling
        // endChain.
        return true;
    case ChainOutcome::Failed:
        // The chain ends before the popup is told, so chainPopupStateChanged, reacting to the
        // Failed state, finds no chain running and does not stop the transfer a second time.
        endChain();
        if (PopupForm)
            PopupForm->signalFailure();
        return false;
    }
    return false;
}

bool TEditorForm::RefuseUnsendableSetting()
{
    const QString what = RefusedSetting();
    // An empty name means the write may go, and false is returned without touching the popup.
    if (what.isEmpty())
        return false;
    if (PopupForm)
        PopupForm->refuseSetting(what);
    return true;
}

void TEditorForm::endChain()
{
    if (ChainRunning())
        LinkStep = 0;
    // Order: LinkStep cleared, chain destroyed, and the popup's stop reset to a callback that
    // captures no window, then the model updates its transfer controls.
    m_chain.reset();
    if (PopupForm)
        PopupForm->setStopChain(stopTransferChain);
    ChainStateChanged();
}

void TEditorForm::chainPopupStateChanged()
{
    const TPopupForm::State s = PopupForm->state();
    // Failed, Hidden or Cancelled ends a running chain; any other popup state leaves it running.
    if (ChainRunning()
        && (s == TPopupForm::State::Failed || s == TPopupForm::State::Hidden || s == TPopupForm::State::Cancelled)) {
        stopTransferChain();
        endChain();
    }
}

void TEditorForm::ShowReadRecord()
{
    // LoadState 3 tells the timer's wait task that the record has already been shown. The device
    // flag is cleared because the record now matches what was read.
    LoadState = 3;
    DeviceModified = false;
    RecordToControls();
    AfterReadShown();
}

void TEditorForm::WaitForRead()
{
    LoadState = 1;
    // LoadState 1 marks the read as pending; the timer checks it every 500 ms.
    DevTimerTag = TagWaitForRead;
    DevTimer->setInterval(500);
    DevTimer->start();
}

void TEditorForm::backToPeriodicTick()
{
    DevTimerTag = TagStartupDone;
    DevTimer->setInterval(500);
    DevTimer->start();
}

void TEditorForm::DevTimerTimer()
{
    switch (DevTimerTag) {
    case TagStartupPending:
        // Stopping first makes the start-up task run only once. The tag moves to TagStartupDone
        // before StartupTick runs.
        DevTimer->stop();
        DevTimerTag = TagStartupDone;
        StartupTick();
        if (Traits.periodicTick)
            backToPeriodicTick();
        return;
    case TagWaitForRead:
        // The read's end has shown its record already: showing it again here
        // would undo what the user changed since.
        if (LoadState == 3) {
            LoadState = 0;
            if (!Traits.periodicTick)
                DevTimer->stop();
        }
        // A frame with a periodic task looks once and goes back to it.
        if (Traits.periodicTick)
            backToPeriodicTick();
        return;
    case TagStartupDone:
        // With periodicTick, TagStartupDone is the steady task: PeriodicTick runs every 500 ms.
        if (Traits.periodicTick) {
            PeriodicTick();
            return;
        }
        DevTimer->stop();
        return;
    default:
        // Any other tag, such as the initial 0, falls back to the periodic tick or stops the
        // timer.
        if (Traits.periodicTick)
            backToPeriodicTick();
        else
            DevTimer->stop();
        return;
    }
}

void TEditorForm::openLinkAtStart()
{
    if (portName() != kNoPort && ModbusForm) {
        ModbusForm->OpenLink(kSlaveAddress, true);
        InstallResponseHandler();
    }
}

bool TEditorForm::loadStartFile()
{
    if (!CoreForm || !CoreForm->OpenAtStart)
        return false;
    // The flag is cleared before loading, so the start file is loaded only once. Its path comes
    // from the main window's save dialog.
    CoreForm->OpenAtStart = false;
    LoadDataFile(chosenPath(CoreForm->SaveDialog1));
    return true;
}

void TEditorForm::finishStartup()
{
    FileModified = false;
    DeviceModified = false;
    UpdateCaption();
}

bool TEditorForm::LoadDataFile(const QString &fileName)
{
    const QString refusal = ReadDataFile(fileName);
    if (!refusal.isEmpty()) {
        showMessage(this, refusal);
        return false;
    }
    // Only the file flag clears; DeviceModified stays, as the loaded data are not yet in the
    // device.
    FileModified = false;
    if (CoreForm)
        CoreForm->FileName = fileName;
    UpdateCaption();
    AfterFileLoad();
    return true;
}

bool TEditorForm::TransferRunning() const
{
    // LinkStep 0 means no step awaits an answer.
    if (LinkStep == 0)
        return false;
    // A chain that gets no answer stays where it was; the popup then ends it.
    return !PopupForm || PopupForm->state() == TPopupForm::State::Running;
}

void TEditorForm::waitForTransferEnd()
{
    if (!TransferRunning())
        return;
    // A local event loop keeps delivering the link's answers while it checks every 20 ms whether
    // the transfer ended. It gives up after TransferWaitBoundMs (20 s).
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

void TEditorForm::LoadButtonClick()
{
    ShowFilePage();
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
    const QString chosen = chosenPath(open);
    // The flags are saved before loading because LoadDataFile and RecordToControls change them.
    const bool fileModified = FileModified;
    const bool deviceModified = DeviceModified;
    const bool loaded = LoadDataFile(chosen);
    // The save dialog remembers the chosen name and folder even when the file was refused.
    CoreForm->SaveDialog1.fileName = QFileInfo(chosen).fileName();
    CoreForm->SaveDialog1.initialDir = folderOf(chosen);
    UpdateCaption();
    RecordToControls();
    if (!loaded) {
        // The controls show the record they showed before: a refused file is
        // no change, neither to save nor to send.
        FileModified = fileModified;
        DeviceModified = deviceModified;
        UpdateCaption();
    } else if (Traits.openedFileCountsAsSaved) {
        FileModified = false;
        UpdateCaption();
    }
}

QString TEditorForm::DefaultFileName(const QDate &today) const
{
    QString model;
    // The current device is used when it lies inside the table, otherwise the traits' row; when
    // neither does, the model part stays empty.
    const int r = CurrentDevice >= 0 && CurrentDevice < DeviceCount ? CurrentDevice : Traits.row;
    if (r >= 0 && r < DeviceCount) {
        const TDeviceNames &row = DeviceNames[r];
        model = row.Name;
        if (Traits.numberWhenNameEmpty && model.isEmpty())
            model = row.Number;
    }
    return proposedParameterFileName(MeasuringPointText(), model, today);
}

bool TEditorForm::SaveButtonClick(QObject *sender)
{
    ShowFilePage();
    if (!CoreForm)
        return false;
    QString path = CoreForm->FileName;
    // The dialog opens when no file is current, for "Speichern unter ...", or for the button with
    // saveDialogOnSaveButton. "Speichern" with a current file writes at once.
    const bool askForFile = path.isEmpty() || sender == MenuItem5
                            || (Traits.saveDialogOnSaveButton && sender == SaveButton);
    if (askForFile) {
        FileDialog &save = CoreForm->SaveDialog1;
        save.filter = rsopendialogfilter;
        save.defaultExt = QStringLiteral("dat");
        // A proposal is made only when no file is current; otherwise the dialog keeps its last
        // name.
        if (CoreForm->FileName.isEmpty())
            save.fileName = DefaultFileName(QDate::currentDate());
        if (!save.execute(this))
            return false;
        path = chosenPath(save);
    }
    BeforeFileSave();
    // Nothing of the editor's state changes unless the file was written. A
    // record the editor will not file says which setting stops it before any
    // file is touched; whatever fails after that is the file's fault.
    const QString refused = FileRefusedSetting();
    if (!refused.isEmpty()) {
        showMessage(this, format(editorframe::rseinstellungnichtzuldatei.text(), refused));
        return false;
    }
    if (!writeParameterFile(path, FileBytes())) {
        showMessage(this, editorframe::rsfehlerbeimschreibend.text());
        return false;
    }
    // DeviceModified is cleared only on saves that went through the dialog.
    if (askForFile)
        DeviceModified = false;
    CoreForm->FileName = path;
    FileModified = false;
    // The next open dialog starts in the folder just written to.
    CoreForm->OpenDialog1.initialDir = folderOf(path);
    UpdateCaption();
    CoreForm->UpdateRecentFiles();
    return true;
}

TServiceLaunch TEditorForm::DiagnosisLaunch() const
{
    // ExpectedOem -1 and an empty mwTemp are fixed for the diagnosis launch; row tells which
    // diagnosis window opens.
    return TServiceLaunch{TServiceLaunch::Diagnosis, Traits.deviceType, Traits.variant, -1, Traits.helpFolder,
                          QString(), Traits.row};
}

void TEditorForm::launchService(const TServiceLaunch &launch)
{
    if (OpenServiceWindow)
        OpenServiceWindow(this, launch);
    // The service window had its own handler on the link while it was shown.
    InstallResponseHandler();
}

void TEditorForm::MenuDeviceDiagClick() { launchService(DiagnosisLaunch()); }

void TEditorForm::MenuItem11Click(QObject *sender)
{
    if (CoreForm)
        CoreForm->MSpracheClick(sender);
    // The main window switches the language first; then the window's units and captions are redone
    // in it.
    ApplyLanguage();
}

void TEditorForm::HelpClick(QObject *sender)
{
    if (CoreForm)
        CoreForm->MHilfeThemenClick(sender);
}

void TEditorForm::WebSiteClick(QObject *sender)
{
    if (CoreForm)
        CoreForm->MZurWebsiteClick(sender);
}

void TEditorForm::AboutClick(QObject *sender)
{
    if (CoreForm)
        CoreForm->MHilfeAboutClick(sender);
}

void TEditorForm::ApplyLanguage()
{
    // The units are translated before SetCaptions, which reads their texts; the device pictures
    // are reloaded last.
    TranslateUnitStrings(CurrentLanguage);
    SetCaptions();
    LoadDevicePictures();
}

void TEditorForm::ApplyFrameTexts(const TFrameTexts &t)
{
    MenuItem1->setTitle(t.datei);
    MenuItem3->setText(t.oeffnen);
    MenuItem4->setText(t.speichern);
    MenuItem5->setText(t.speichernUnter);
    MenuItem7->setText(t.exportPdf);
    MenuItem8->setText(t.drucken);
    MenuItem2->setText(t.zurueck);
    MenuGeraet->setTitle(t.geraet);
    MenuDeviceLoad->setText(t.ausDemGeraetLaden);
    MenuDeviceSave->setText(t.imGeraetSpeichern);
    MenuDeviceDiag->setText(t.diagnose);
    MenuItem10->setTitle(t.einstellungen);
    // The third language item keeps the text given in buildMenus.
    LanguageItems[0]->setText(t.deutsch);
    LanguageItems[1]->setText(t.english);
    HelpMenu->setTitle(t.hilfe);
    HelpItem->setText(t.hilfethemen);
    WebItem->setText(t.zurWebsite);
    AboutItem->setText(t.ueber + QStringLiteral(" Parvisto ..."));
}

QString TEditorForm::ModelTitle() const
{
    const int r = CurrentDevice >= 0 && CurrentDevice < DeviceCount ? CurrentDevice : Traits.row;
    if (r < 0 || r >= DeviceCount)
        return {};
    // For example, a title "Transmitter" and name "X" give "Transmitter X". The main window's
    // language is used when it exists, otherwise CurrentLanguage.
    const TDeviceNames &row = DeviceNames[size_t(r)];
    const QString language = CoreForm ? CoreForm->Language : CurrentLanguage;
    return DeviceTitle(row, language) + u' ' + row.Name;
}

void TEditorForm::TranslateUnitStrings(const QString &language)
{
    // Each unit named in the traits is translated, then the frame's own unit.
    for (const char *unit : Traits.units)
        translateUnit(language, unit);
    translateUnit(language, editorframe::Unit);
}

} // namespace pv
