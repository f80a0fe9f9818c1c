/*
 * Implements the diagnosis frame. The constructor builds the panel, the firmware label, the close
 * button and a single-shot timer. Showing the window installs the response handler and starts the
 * first tick; hiding it stops the timer and releases the link. Each tick either counts a lost
 * answer, identifies the device and starts the setup chain (TagStart), or starts a measurement
 * (TagMeasure). DeviceResponse hands answers to the derived window's chain and sends its next
 * request. LinkStep, m_answerRefused and MissCount carry the state between ticks and answers.
 */
#include "service/ui/diagnosiswindow.h"
#include "common/programstate.h"
#include "common/catalogue.h"
#include "common/ui/dialogs.h"
#include "common/ui/helpseam.h"
#include "common/utils.h"
#include "link/portlist.h"
#include "link/ui/modbusform.h"
#include "service/servicecheck.h"
#include "service/ui/servicelink.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

namespace pv {

const QColor TDiagnosisWindow::PanelGood = QColor(0xAE, 0xF2, 0xBB);
const QColor TDiagnosisWindow::PanelFault = QColor(0xF2, 0xAE, 0xAE);

namespace {
constexpr int kIdleWaitMs = 2000; // how long a closing window waits for an answer in flight
} // namespace

TDiagnosisWindow::TDiagnosisWindow(const char *objectName, const char *timerName, int tickMs, const char *unit,
                                   bool hasOem, const TDiagnosisTexts &texts, QWidget *parent)
    : QDialog(parent), TickMs(tickMs), m_unit(unit), m_texts(texts), m_hasOem(hasOem)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setAutoFillBackground(true);
    Label4 = label(this, "Label4", 0, 0);
    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Closing goes through the overridden done(), so a close during identification is deferred.
    connect(Button1, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    Timer = new QTimer(this);
    Timer->setObjectName(QString::fromLatin1(timerName));
    // Single-shot: each path of TimerTick that goes on restarts the timer itself.
    Timer->setSingleShot(true);
    Timer->setInterval(TickMs);
    connect(Timer, &QTimer::timeout, this, &TDiagnosisWindow::TimerTick);
    setPanelColour(PanelGood);
}

QLabel *TDiagnosisWindow::label(QWidget *parent, const char *name, int x, int y, int width, int height)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(x, y);
    // Without a width the label keeps its default size.
    if (width > 0)
        l->resize(width, height);
    return l;
}

void TDiagnosisWindow::placeStatusRows(std::initializer_list<StatusRow> rows, int y)
{
    for (const StatusRow &r : rows) {
        *r.lamp = label(this, r.lampName, 20, y + 2, 16, 16);
        *r.text = label(this, r.textName, 46, y, 400);
        y += 24;
    }
}

void TDiagnosisWindow::ApplyLanguage()
{
    // The unit is translated before SetCaptions reads its texts.
    TranslateUnitStrings(CurrentLanguage);
    SetCaptions();
}

void TDiagnosisWindow::TranslateUnitStrings(const QString &language) { translateUnit(language, m_unit); }

void TDiagnosisWindow::setFrameCaptions()
{
    Label4->setText(m_texts.firmware);
    Button1->setText(m_texts.close);
    setHelpKeyword(this, ServiceHelpKeyword(HelpFolder));
}

void TDiagnosisWindow::updateCaption()
{
    const QString port = ModbusForm ? ModbusForm->PortName : kNoPort;
    setWindowTitle(DiagnosisCaption(m_texts.diagnose, port, statusPortText()));
}

void TDiagnosisWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only events from show, hide, exec or done run the open and close logic, not those the window
    // system sends.
    if (!event->spontaneous())
        FormShow();
}

void TDiagnosisWindow::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

void TDiagnosisWindow::FormShow()
{
    ApplyLanguage();
    serviceLink().setResponseHandler(
        [this](const uint8_t *buf, int flags, int count) { DeviceResponse(buf, flags, count); });
    updateCaption();
    // The fields keep their values between openings, so the tick state, the lost-answer count and
    // a pending close are reset here.
    TimerTag = TagStart;
    Timer->start(TickMs);
    MissCount = 0;
    m_answerRefused = false;
    m_closeRequest = -1;
    chain().reset();
    prepareShow();
}

void TDiagnosisWindow::FormHide()
{
    Timer->stop();
    HelpFolder.clear();
    chain().reset();
    // Up to kIdleWaitMs is spent on an answer in flight before hiding finishes.
    serviceLink().releaseAndWaitIdle(kIdleWaitMs);
}

void TDiagnosisWindow::done(int result)
{
    // The identification runs its own wait; the window closes once it has returned.
    if (m_identifying) {
        // startTick calls done with this stored result once detectDevice has returned.
        m_closeRequest = result;
        return;
    }
    QDialog::done(result);
}

void TDiagnosisWindow::TimerTick()
{
    Timer->stop();
    // Example: the first lost tick makes MissCount 1 and shows nothing; a second consecutive one
    // makes it 2 and calls showMissing. Every loss starts again from identification.
    if (LinkStep != 0 || m_answerRefused) {
        // The previous tick's chain has not come to its end.
        m_answerRefused = false;
        ++MissCount;
        if (MissCount > 1)
            showMissing();
        TimerTag = TagStart;
        LinkStep = 0;
        chain().reset();
        Timer->start(TickMs);
        return;
    }
    if (TimerTag == TagStart) {
        startTick();
        return;
    }
    measurementTick();
}

void TDiagnosisWindow::measurementTick()
{
    // Only a tick that finds the link idle starts a measurement, so this clears the count.
    MissCount = 0;
    // The timer starts before sending, so a lost answer is noticed at the next tick.
    Timer->start(TickMs);
    send(chain().startMeasurement());
}

void TDiagnosisWindow::startTick()
{
    m_identifying = true;
    const bool found = serviceLink().detectDevice();
    m_identifying = false;
    // A close requested while detectDevice ran wins over everything else.
    if (m_closeRequest >= 0) {
        done(m_closeRequest);
        return;
    }
    if (!found) {
        showMessage(this, m_texts.noCommunication);
        done(QDialog::Rejected);
        return;
    }
    // The two-channel windows test type and variant only.
    const bool fits = m_hasOem ? DeviceFits(DeviceIdentity, ExpectedType, ExpectedVariant, ExpectedOem)
                               : DeviceIdentity.DeviceType == ExpectedType
                                     && DeviceIdentity.Variant == ExpectedVariant;
    if (!fits) {
        showMessage(this, m_texts.refused);
        done(QDialog::Rejected);
        return;
    }
    identified();
    // The firmware text replaces the bare label set by setFrameCaptions.
    Label4->setText(m_texts.firmware.text() + u' ' + FirmwareVersionText(DeviceIdentity.Firmware));
    // The timer runs while the setup is read, so a lost answer is noticed
    // like one of the measurement.
    TimerTag = TagMeasure;
    Timer->start(TickMs);
    send(chain().startSetup(DeviceIdentity));
}

void TDiagnosisWindow::send(const ModbusRequest &r)
{
    // LinkStep records which step's answer is awaited; DeviceResponse refuses answers when it
    // differs from the chain's step.
    LinkStep = chain().step();
    if (!serviceLink().sendRequest(r)) {
        // Nothing went out (the port cannot be opened): the next tick counts it missing.
        m_answerRefused = true;
        LinkStep = 0;
        chain().reset();
    }
}

void TDiagnosisWindow::DeviceResponse(const uint8_t *buf, int flags, int count)
{
    // A LinkStep of 0 means no request is pending.
    if (LinkStep == 0 || LinkStep != chain().step()) {
        // An answer no step waits for, e.g. one that came after a tick gave it up.
        answerForNoStep();
        return;
    }
    const DiagnosisChain::Next next = chain().answer(buf, flags, count);
    switch (next.outcome) {
    case DiagnosisChain::Outcome::Send:
        send(next.request);
        break;
    case DiagnosisChain::Outcome::SetupDone:
        // An Fc of 0 marks an empty request: no measurement follows, so the link goes idle until
        // the next tick.
        if (next.request.Fc != 0) {
            // The measurement follows the setup at once: a full tick for it.
            TimerTag = TagMeasure;
            Timer->start(TickMs);
            send(next.request);
        } else {
            LinkStep = 0;
        }
        break;
    case DiagnosisChain::Outcome::Done:
        LinkStep = 0;
        showReadings();
        break;
    case DiagnosisChain::Outcome::Failed:
        LinkStep = 0;
        // The failed check is counted as a lost answer at the next tick.
        m_answerRefused = true;
        break;
    }
}

void TDiagnosisWindow::setLamp(QLabel *lamp, Lamp picture)
{
    const QString name = lampPictureName(picture);
    // The name is kept as a property, so an unchanged lamp is not redrawn and lampPicture can read
    // it back.
    if (lamp->property("Picture").toString() == name)
        return;
    lamp->setProperty("Picture", name);
    lamp->setPixmap(servicePicture(name, 16, 16));
}

QString TDiagnosisWindow::lampPicture(const QLabel *lamp) { return lamp->property("Picture").toString(); }

void TDiagnosisWindow::setPanelColour(const QColor &c)
{
    // The Window colour shows only because autoFillBackground was set in the constructor.
    QPalette p = Panel1->palette();
    p.setColor(QPalette::Window, c);
    Panel1->setPalette(p);
}

QColor TDiagnosisWindow::panelColour() const { return Panel1->palette().color(QPalette::Window); }

} // namespace pv
