#include "editors/frame/ui/limittwochannelframe.h"

#include "common/programstate.h"
#include "common/ui/coreshell.h"
#include "editors/frame/editorframetexts.h"
#include "common/ui/dialogs.h"
#include "common/ui/helpseam.h"
#include "editors/frame/identitystatus.h"
#include "link/identification.h"
#include "link/portlist.h"
#include "link/requestchain.h"
#include "link/ui/modbusform.h"
#include "link/ui/popupform.h"

#include <QAction>
#include <QComboBox>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>

namespace pv {

namespace {

// Device type, variant, help folder and measuring-point length of the five
// windows; the read starts at step 20 (limit-value) or 2 (two-channel), the
// write at 7 or 23 (the family's chains).
const TLimitTwoChannelModel Models[] = {
    {7, "zv58300", "limiteditor", "zv58300", 4, 2, false, false, false, 16},
    {8, "ZV58500", "limiteditor", "ZV58500", 4, 3, false, true, true, 16},
    {9, "ZV58700", "limiteditor", "ZV58700", 4, 4, false, true, true, 16},
    {10, "zp36500", "twochannel", "ZP36500", 13, 1, true, true, false, 16},
    {11, "zp6150", "twochannel", "ZP6150", 15, 0, true, true, false, 18},
};

TEditorTraits traitsOf(const TLimitTwoChannelModel &m)
{
    TEditorTraits t;
    t.row = m.row;
    t.deviceType = m.deviceType;
    t.variant = m.variant;
    t.helpFolder = QString::fromLatin1(m.helpFolder);
    t.units = {m.unit, m.familyUnit};
    t.clientSize = QSize(774, m.twoChannel ? 480 : 475);
    t.measuringPointLength = m.measuringPointLength;
    t.tagEncoding = m.twoChannel ? TTagEncoding::Latin1 : TTagEncoding::Utf8;
    t.periodicTick = m.configCheck;
    t.openedFileCountsAsSaved = true;
    return t;
}

QString portName() { return ModbusForm ? ModbusForm->PortName : kNoPort; }

} // namespace

const TLimitTwoChannelModel *limitTwoChannelModel(int row)
{
    for (const TLimitTwoChannelModel &m : Models)
        if (m.row == row)
            return &m;
    return nullptr;
}

TLimitTwoChannelFrame::TLimitTwoChannelFrame(const TLimitTwoChannelModel &model, QWidget *parent)
    : TEditorForm(traitsOf(model), parent), Model(model)
{
    if (Model.twoChannel) {
        // Neither the PDF export nor printing from the menu: only the short
        // cut prints, and a hidden action loses its short cut.
        MenuItem6->setVisible(false);
        MenuItem7->setVisible(false);
        MenuItem8->setVisible(false);
        MenuItem8->setShortcut(QKeySequence());
        PrintShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
        PrintShortcut->setObjectName(QStringLiteral("PrintShortcut"));
        connect(PrintShortcut, &QShortcut::activated, this, [this] { MenuItem8Click(); });
        setHelpKeyword(this, HelpKeywordOf(QStringLiteral("form")));
        Notebook1 = new QStackedWidget(ClientArea);
        Notebook1->setObjectName(QStringLiteral("Notebook1"));
    }
}

void TLimitTwoChannelFrame::CheckConfigError()
{
    PutButton->setEnabled(!ChainRunning());
    MenuDeviceSave->setEnabled(!ChainRunning());
}

void TLimitTwoChannelFrame::StartupTick()
{
    if (!Model.twoChannel)
        LoadDevicePictures();
    ApplyLanguage();
    if (SelectFirstInput())
        EingangComboBoxChange();
    openLinkAtStart();
    // The standard fault output first, so that a start file's own is the one shown.
    ButtonFailStandardClick();
    // A limit-value window's record starts as what its controls show, so a
    // refused file, whose record is shown again, shows the defaults.
    if (!Model.twoChannel)
        ControlsToRecord();
    const bool fromFile = loadStartFile();
    if (!Model.twoChannel) {
        if (fromFile)
            RecordToControls();
        DelayComboBoxChange();
        if (Model.alarmAtStart)
            AlarmRadioGroupClick();
    }
    if (Model.row != 11) // the ZP6150 has nothing to refresh before its mode is shown
        RefreshAll();
    finishStartup();
    if (Model.twoChannel) {
        ComboBoxBetriebsartChange();
        ShowConnectionPicture();
        RecordToControls();
    }
}

void TLimitTwoChannelFrame::ImageDipS2Click()
{
    if (!ServiceMode)
        return;
    ControlsToRecord();
    showMessage(this, DeviceInformationText());
}

void TLimitTwoChannelFrame::bindDeviceInformation(QWidget *picture, bool doubleClick)
{
    m_infoPicture = picture;
    m_infoOnDoubleClick = doubleClick;
    picture->installEventFilter(this);
}

bool TLimitTwoChannelFrame::eventFilter(QObject *watched, QEvent *event)
{
    const bool mouseEvent =
        event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick;
    if (watched == m_infoPicture && m_infoPicture && mouseEvent) {
        // A click is a left button let go over the picture it was pressed on.
        // (Only a mouse event is one: any other is no QMouseEvent to look into.)
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        const bool click = event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton
                           && m_infoPicture->rect().contains(mouse->position().toPoint());
        const bool doubleClick = event->type() == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton;
        if (m_infoOnDoubleClick ? doubleClick : click) {
            ImageDipS2Click();
            return true;
        }
    }
    return TEditorForm::eventFilter(watched, event);
}

void TLimitTwoChannelFrame::AfterReadShown() { DeviceModified = false; }

void TLimitTwoChannelFrame::PrepareWritePopup() {}

void TLimitTwoChannelFrame::updateTransferControls()
{
    // Nothing starts a second chain, nor changes the record under a running one.
    const bool idle = !ChainRunning();
    for (QPushButton *b : {GetButton, PutButton, LoadButton, SaveButton})
        b->setEnabled(idle);
    for (QAction *a : {MenuDeviceLoad, MenuDeviceSave, MenuItem3, MenuItem4, MenuItem5})
        a->setEnabled(idle);
    if (idle && Model.configCheck)
        CheckConfigError();
}

void TLimitTwoChannelFrame::ChainStateChanged() { updateTransferControls(); }

void TLimitTwoChannelFrame::DeviceLoadData()
{
    if (ChainRunning() || !PopupForm)
        return;
    if (Notebook1)
        Notebook1->setCurrentIndex(0);
    if (!AskSaveData())
        return;
    ReadStarts();
    PopupForm->setStatusSource(this, [this] { return RecordStatus(); });
    PopupForm->ComboBox1->hide();
    PopupForm->beginTransfer(editorframe::rsgertedatenlesen);
    if (portName() == kNoPort || !ModbusForm)
        return; // the popup runs out and tells the record's status
    if (!IdentifyDevice()) {
        SetRecordStatus(1);
        PopupForm->signalFailure();
        return;
    }
    // The identity goes into the record for a refused device too: it tells
    // which device was found.
    TakeIdentity(DeviceIdentity);
    const int status = identityStatus(DeviceIdentity, Model.deviceType, Model.variant);
    SetRecordStatus(status);
    if (status != 1) {
        PopupForm->signalFailure();
        return;
    }
    m_reading = true;
    runChain(MakeReadChain());
}

void TLimitTwoChannelFrame::DeviceSaveData()
{
    if (ChainRunning() || !PopupForm)
        return;
    if (Notebook1)
        Notebook1->setCurrentIndex(0);
    PopupForm->setStatusSource(this, [this] { return RecordStatus(); });
    PopupForm->beginTransfer(Model.twoChannel ? QString() : editorframe::rseinstellungenindasge.text(), true);
    PrepareWritePopup();
    if (!PopupForm->waitForStart() || closing())
        return; // cancelled before "Starten", or the window went: nothing is sent
    // With no port, or without an answer now, the identity of an earlier
    // identification must not stand for the device.
    if (portName() == kNoPort || !ModbusForm) {
        PopupForm->signalFailure();
        return;
    }
    if (!IdentifyDevice()) {
        SetRecordStatus(1);
        PopupForm->signalFailure();
        return;
    }
    const int status = identityStatus(DeviceIdentity, Model.deviceType, Model.variant);
    SetRecordStatus(status);
    if (status != 1) {
        PopupForm->signalFailure();
        return;
    }
    const bool pcMode = DeviceIdentity.ModeByte == 0;
    if (!pcMode) {
        PopupForm->Timer1->stop();
        PopupForm->setBarPosition(TPopupForm::BarMaximum / 2);
        showMessage(this, editorframe::rsdiedipschalt, QMessageBox::Warning);
        PopupForm->Timer1->start();
        if (closing())
            return;
    }
    ControlsToRecord();
    if (RefuseUnsendableSetting())
        return;
    // A family refuses a write it cannot make whole (a two-channel write
    // with no target set): nothing is sent and the popup runs out.
    std::unique_ptr<RequestChain> chain = MakeWriteChain(pcMode);
    if (!chain) {
        PopupForm->signalFailure();
        return;
    }
    PopupForm->Timer1->setInterval(1000);
    m_reading = false;
    runWriteChain(std::move(chain));
}

void TLimitTwoChannelFrame::DeviceResponse(const uint8_t *buf, int flags, int count)
{
    if (!chainAnswer(buf, flags, count))
        return;
    const bool read = m_reading;
    const QString note = TakeChainEnd(*runningChain(), read);
    if (PopupForm) {
        if (!note.isEmpty())
            PopupForm->addLine(note);
        PopupForm->transferSucceeded();
    }
    endChain();
    if (read)
        ShowReadRecord();
}

} // namespace pv
