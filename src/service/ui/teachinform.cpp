/*
 * Runs the teach-in dialog over the service link: showing it installs a response handler and
 * starts TeachTimer, whose first tick detects the device, checks its identity and mode and starts
 * polling. Each answer goes through teach::answer, which classifies it into a Reaction and may
 * chain a next request. The buttons stop the polling, let the link go idle, reinstall the handler
 * and send their command. Closing is held back while detection runs, and with EndOnClose set it
 * sends the end command.
 */
#include "service/ui/teachinform.h"
#include "common/programstate.h"
#include "common/catalogue.h"
#include "common/ui/dialogs.h"
#include "common/ui/helpseam.h"
#include "common/utils.h"
#include "editors/temperature/devicedata.h"
#include "editors/temperature/ui/zk73100form.h"
#include "link/identification.h"
#include "service/servicecheck.h"
#include "service/teachintexts.h"
#include "service/ui/servicelink.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>

namespace pv {

using namespace teach;

namespace {

// Used both for the first tick after showing and for the tick after the sensor request that starts
// polling.
constexpr int kStartDelayMs = 500;
constexpr int kPollMs = 700;
constexpr int kAfterCommandMs = 100; // the next poll follows at once
constexpr int kWaitBoundMs = 2000;   // the longest the window waits for an answer

// Fill of a pointer panel whose text differs from the one it showed before the latest answer.
const QColor kChanged(0x00, 0xFF, 0x00);

QFont arial(int pixels, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Auto-fill is set so the Window colour given by setPanelColour is actually painted behind the
// text.
QLabel *panel(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *p = new QLabel(parent);
    p->setObjectName(QLatin1String(name));
    p->setGeometry(x, y, w, h);
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->setAlignment(Qt::AlignCenter);
    p->setAutoFillBackground(true);
    return p;
}

void setPanelColour(QLabel *p, const QColor &c)
{
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, c);
    p->setPalette(pal);
}

} // namespace

// Button1 starts disabled and is enabled only by showPointer, once CanStore accepts a pointer.
TTeachInForm::TTeachInForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TeachInForm"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(289, 258);

    auto centred = [this](const char *name, int y, int h) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(0, y, 288, h);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        return l;
    };
    Label5 = centred("Label5", 4, 20);
    Label5->setFont(arial(17, true));
    Label1 = centred("Label1", 23, 18);
    Label1->setFont(arial(13, true));
    Label1->setText(QStringLiteral("Potentiometer"));

    Panel3 = panel(this, "Panel3", 48, 48, 192, 54);
    Panel3->setFont(arial(32, true));
    setPanelColour(Panel3, palette().color(QPalette::ToolTipBase));
    Panel1 = panel(this, "Panel1", 20, 120, 58, 24);
    Panel2 = panel(this, "Panel2", 208, 120, 58, 24);
    for (QLabel *p : {Panel1, Panel2})
        setPanelColour(p, palette().color(QPalette::Light));

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(20, 146, 58, 18);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(208, 146, 58, 18);
    for (QLabel *l : {Label2, Label3})
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(118, 120, 50, 50);
    BitBtn1->setDefault(true);

    Label4 = centred("Label4", 184, 20);
    Label4->setWordWrap(true);

    Bevel2 = new QFrame(this);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel2->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Bevel2->setGeometry(12, 207, 265, 2);

    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(111, 220, 75, 25);
    Button1->setEnabled(false);
    Button1->setAutoDefault(false);
    Button2 = new QPushButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(191, 220, 75, 25);
    Button2->setAutoDefault(false);

    TeachTimer = new QTimer(this);
    TeachTimer->setObjectName(QStringLiteral("TeachTimer"));
    connect(TeachTimer, &QTimer::timeout, this, [this] { TeachTimerTimer(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // After the store, done runs FormCloseQuery, which sends the end command while EndOnClose
    // holds, so store then end reach the device in that order.
    connect(Button1, &QPushButton::clicked, this, [this] {
        Button1Click();
        done(QDialog::Accepted);
    });
    connect(Button2, &QPushButton::clicked, this, [this] {
        Button2Click();
        done(QDialog::Rejected);
    });

    setHelpKeyword(this, QStringLiteral("HTML/zk73100/teach-in.html"));
    SetCaptions();
}

TTeachInForm::~TTeachInForm()
{
    // Clears the global only when it still points here, so a pointer set for another window is
    // left alone.
    if (TeachInForm == this)
        TeachInForm = nullptr;
}

// --- texts ---

void TTeachInForm::ApplyLanguage()
{
    translateUnit(CurrentLanguage, "teachin");
    SetCaptions();
}

void TTeachInForm::SetCaptions()
{
    setWindowTitle(rsteachin);
    Label5->setText(rsteachin);
    Label4->setText(rsschleppzeige);
    Button1->setText(rsspeichern);
    Button2->setText(rsabbrechen);
    BitBtn1->setText(rsman);
    Label2->setText(rsmin);
    Label3->setText(rsmax);
}

// --- showing, hiding, closing ---

void TTeachInForm::showEvent(QShowEvent *event)
{
    // Only program-driven show and hide start or end the session; window-system events such as
    // minimising are ignored.
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TTeachInForm::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

// The handler is installed before the timer starts, so the first answer after detection already
// reaches DeviceResponse.
void TTeachInForm::FormShow()
{
    if (Editor)
        move(Editor->pos() + QPoint(20, 20));
    ApplyLanguage();
    m_closeRequest = -1;
    installHandler();
    TeachTimerTag = TagStart;
    TeachTimer->start(kStartDelayMs);
}

void TTeachInForm::FormHide()
{
    // The tag is set before stopping, so a tick already queued only clears LinkStep instead of
    // sending; the link goes idle before the handler is removed.
    TeachTimerTag = TagWait;
    TeachTimer->stop();
    waitIdle();
    HelpFolder.clear();
    serviceLink().setResponseHandler(nullptr);
}

// For example, Cancel pressed during detection stores Rejected here, and the start tick calls done
// with it once detectDevice returns.
void TTeachInForm::done(int result)
{
    if (m_inStart) { // the identification's own wait returns first
        m_closeRequest = result;
        return;
    }
    if (!FormCloseQuery())
        return;
    QDialog::done(result);
}

// Never refuses to close; its only effect is the end command while EndOnClose holds.
bool TTeachInForm::FormCloseQuery()
{
    if (EndOnClose)
        Button2Click();
    return true;
}

// --- timer ---

void TTeachInForm::TeachTimerTimer()
{
    switch (TeachTimerTag) {
    case TagStart: {
        TeachTimer->stop();
        BitBtn1->setText(rsman);
        Label4->setText(rsschleppzeige);
        m_inStart = true;
        const bool found = serviceLink().detectDevice();
        m_inStart = false;
        // A close asked for during detection is carried out now, before any result of detection is
        // used.
        if (m_closeRequest >= 0) {
            done(m_closeRequest);
            return;
        }
        // EndOnClose is cleared so the close that follows sends no end command, and the error is
        // shown only if it was still set.
        if (!found) {
            if (EndOnClose) {
                EndOnClose = false;
                showMessage(this, rsfehlercom);
            }
            done(QDialog::Rejected);
            return;
        }
        if (!DeviceFits(DeviceIdentity, ExpectedType, ExpectedVariant, ExpectedOem)) {
            refuse(rsfehlerteachunzulaessig);
            return;
        }
        // Falls back to the global editor; teach-in is refused unless ModeByte is 1 and that
        // editor shows its teach-in button.
        TZK73100Form *editor = Editor ? Editor : ZK73100Form;
        if (DeviceIdentity.ModeByte != 1 || !editor || editor->TeachInBitBtn->isHidden()) {
            refuse(rsfehlerteachnurpcbetrieb);
            return;
        }
        // From here each tick takes the default branch: a live request every kPollMs.
        TeachTimerTag = TagPoll;
        TeachTimer->start(kStartDelayMs);
        send(StepSensor, sensorRequest());
        break;
    }
    case TagWait:
        LinkStep = 0;
        TeachTimer->stop();
        break;
    // Also reached with tag 0, so any tag other than start or wait polls.
    default:
        TeachTimer->start(kPollMs);
        send(StepLive, liveRequest());
        break;
    }
}

// The timer stops first so no polls are sent while the message is open; done then sends the end
// command while EndOnClose holds.
void TTeachInForm::refuse(const QString &text)
{
    TeachTimer->stop();
    showMessage(this, text);
    done(QDialog::Rejected);
}

// --- the link ---

void TTeachInForm::installHandler()
{
    serviceLink().setResponseHandler(
        [this](const uint8_t *buf, int flags, int count) { DeviceResponse(buf, flags, count); });
}

// LinkStep tells DeviceResponse what the next answer belongs to, and m_sent is kept for answer to
// compare with; a send that fails leaves LinkStep at 0.
void TTeachInForm::send(int step, const ModbusRequest &request)
{
    LinkStep = step;
    m_sent = request;
    if (!serviceLink().sendRequest(request))
        LinkStep = 0;
}

void TTeachInForm::waitIdle()
{
    // Bounded: an answer that does not come is given up after two seconds.
    serviceLink().releaseAndWaitIdle(kWaitBoundMs);
}

// A chained request is sent at once with its step; without one, LinkStep takes nextStep so the
// next answer is read accordingly.
void TTeachInForm::DeviceResponse(const uint8_t *buf, int flags, int count)
{
    const Reaction r = answer(LinkStep, m_sent, buf, flags, count);
    switch (r.kind) {
    case Reaction::Refused:
        LinkStep = 0;
        refuse(rsfehlerteachnurpcbetrieb);
        return;
    case Reaction::CommandAccepted:
        // Only while polling is running is the next poll pulled forward; a command accepted during
        // a button's wait leaves the timer stopped.
        if (TeachTimerTag == TagPoll && TeachTimer->isActive())
            TeachTimer->start(kAfterCommandMs);
        break;
    case Reaction::LiveValue:
        Panel3->setText(valueText(r.value));
        break;
    case Reaction::Pointer:
        showPointer(r.pointer);
        break;
    case Reaction::Nothing:
        break;
    }
    if (r.next)
        send(r.nextStep, *r.next);
    else
        LinkStep = r.nextStep;
}

// For example, Min shown as 12.0 and answered 12.0 again goes back to the Light fill, while an
// answer of 12.5 turns it green.
void TTeachInForm::showPointer(const DragPointer &p)
{
    PointerMin = p.Min;
    PointerMax = p.Max;
    Button1->setEnabled(CanStore(p));
    const auto show = [](QLabel *panel, const QString &text) {
        const bool changed = panel->text() != text;
        panel->setText(text);
        setPanelColour(panel, changed ? kChanged : panel->parentWidget()->palette().color(QPalette::Light));
    };
    show(Panel1, valueText(PointerMin));
    show(Panel2, valueText(PointerMax));
}

// --- buttons ---

void TTeachInForm::BitBtn1Click()
{
    // Only the first press changes the caption and hint; every press sends the manual command
    // again.
    if (BitBtn1->text() == rsman.text()) {
        BitBtn1->setText(rsset);
        Label4->setText(rsmanuelleendp);
    }
    // Polling stops and the link goes idle before the command, so no live request is in flight
    // when it is sent; polling then resumes.
    TeachTimerTag = TagWait;
    TeachTimer->stop();
    waitIdle();
    installHandler();
    send(StepCommand, commandRequest(CommandManual));
    TeachTimerTag = TagPoll;
    TeachTimer->start(kPollMs);
}

// The range is copied into DeviceData only after the store was sent and waited for; the dialog's
// closing sends the end command next.
void TTeachInForm::Button1Click()
{
    TeachTimerTag = TagWait;
    TeachTimer->stop();
    waitIdle();
    installHandler();
    send(StepCommand, commandRequest(CommandStore));
    // The store must reach the device before the end command of closing follows.
    waitIdle();
    DeviceData.PcSet.RangeStart = PointerMin;
    DeviceData.PcSet.RangeEnd = PointerMax;
}

void TTeachInForm::Button2Click()
{
    TeachTimerTag = TagWait;
    TeachTimer->stop();
    waitIdle();
    installHandler();
    send(StepEnd, commandRequest(CommandEnd));
    waitIdle();
}

// --- opening ---

void OpenTeachInFor(TZK73100Form *editor)
{
    // The form lives on the stack and the global points to it only while the modal loop runs.
    TTeachInForm form(editor);
    form.Editor = editor;
    form.ExpectedType = 2;
    form.ExpectedVariant = 0;
    form.ExpectedOem = -1;
    form.HelpFolder = QStringLiteral("zk73100");
    // Replaces the "Potentiometer" caption set by the constructor with the editor's chosen sensor
    // text.
    if (editor)
        form.Label1->setText(editor->SensorCombo->currentText());
    TeachInForm = &form;
    dialogs().execModal(&form);
    TeachInForm = nullptr;
}

} // namespace pv
