/*
 * Runs device simulation: once shown it identifies the device, reads its simulation state through
 * a chain of requests, then lets the user switch between off, input, output and ramp simulation
 * and send a value set by slider or spin box. LinkStep is the shared request state, 1 to 3 for the
 * read chain, 4 for a mode write, 5 for a value write and 0 when idle. A mode or value is only
 * queued; flush sends one request at a time and DeviceResponse calls it again after each answer.
 * SimTimer's tag selects a start, a delayed send or a delayed close, and a requested switch-off is
 * waited for before the window closes.
 */
#include "service/ui/simulationform.h"
#include "common/programstate.h"
#include "common/utils.h"
#include "common/ui/controls.h"
#include "common/ui/coreshell.h"
#include "common/catalogue.h"
#include "common/ui/dialogform.h"
#include "common/ui/dialogs.h"
#include "common/ui/helpseam.h"
#include "common/ui/namedpicture.h"
#include "link/answercheck.h"
#include "service/servicecheck.h"
#include "service/simulationtexts.h"
#include "service/ui/servicelink.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QShowEvent>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

namespace pv {

using namespace sim;

namespace {

// Also bounds how long flush holds a write behind an unanswered request before giving that request
// up.
constexpr int kLinkBoundMs = 2000; // the longest the window waits for an answer
constexpr int kSendDelayMs = 200;  // a value goes out this long after its last change
constexpr int kCloseDelayMs = 500; // after switching simulation off on closing
constexpr int kSwitchOffBoundMs = 3500; // a write with the link's two repeats of 1000 ms each

int temperatureUnit() { return CoreForm ? CoreForm->TemperatureUnit : 0; }

QSettings programSettings() { return QSettings(QStringLiteral("Vorka"), QStringLiteral("Parvisto")); }

QString bound(double v) { return SystemNumber(v, 1, 4); }

} // namespace

TSimulationForm::TSimulationForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SimulationForm"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Wider than the classic 261 pixels, so range ends like "1200.0 °C" fit.
    setFixedSize(292, 370);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont title(QStringLiteral("Arial"));
    title.setBold(true);
    title.setPointSize(Label1->font().pointSize() + 1);
    Label1->setFont(title);
    Label1->setGeometry(28, 18, 120, 24);

    // Exclusive, so checking a mode button unchecks the one shown before.
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    // Each button carries a picture of its own; where one is missing, the
    // button shows the unit it simulates.
    auto speedButton = [this](const char *name, const char *picture, const QString &fallback, int y) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setCheckable(true);
        b->setGeometry(36, y, 64, 64);
        b->setIconSize(QSize(56, 56));
        const QIcon icon = namedIcon(picture, b->iconSize());
        if (!icon.isNull())
            b->setIcon(icon);
        else
            b->setText(fallback);
        b->setProperty("Picture", QString::fromLatin1(picture));
        m_group->addButton(b);
        return b;
    };
    SpeedButtonOFF = speedButton("SpeedButtonOFF", "IDB_SIM_OFF", QStringLiteral("0"), 48);
    // All input buttons share one place at y 116; applySetup leaves only the device's one visible.
    SpeedButtonINPz = speedButton("SpeedButtonINPz", "IDB_SIM_IN_PZ", QStringLiteral("%"), 116);
    SpeedButtonINoC = speedButton("SpeedButtonINoC", "IDB_SIM_IN_C", QString::fromUtf8("\u00B0C"), 116);
    SpeedButtonINoF = speedButton("SpeedButtonINoF", "IDB_SIM_IN_F", QString::fromUtf8("\u00B0F"), 116);
    SpeedButtonINmV = speedButton("SpeedButtonINmV", "IDB_SIM_IN_MV", QStringLiteral("mV"), 116);
    SpeedButtonINOhm = speedButton("SpeedButtonINOhm", "IDB_SIM_IN_OHM", QString::fromUtf8("\u03A9"), 116);
    // Both output buttons share y 184; applySetup shows the volt or the milliampere one.
    SpeedButtonOUTmA = speedButton("SpeedButtonOUTmA", "IDB_SIM_OUT_MA", QStringLiteral("mA"), 184);
    SpeedButtonOUTV = speedButton("SpeedButtonOUTV", "IDB_SIM_OUT_V", QStringLiteral("V"), 184);
    SpeedButtonTRAPEZ = speedButton("SpeedButtonTRAPEZ", "IDB_SIM_TRAPEZ", QStringLiteral("/\u203E\\"), 252);
    SpeedButtonOFF->setChecked(true);
    // "Aus" shows pressed only once the device confirmed the switch-off: while
    // another mode is shown the user's click does not press it by itself.
    connect(SpeedButtonOFF, &QToolButton::toggled, this, [this](bool on) {
        if (!on)
            SpeedButtonOFF->setCheckable(false);
    });
    connect(SpeedButtonOFF, &QToolButton::clicked, this, &TSimulationForm::SpeedButtonOFFClick);
    connect(SpeedButtonINPz, &QToolButton::clicked, this, &TSimulationForm::SpeedButtonINPzClick);
    connect(SpeedButtonINoC, &QToolButton::clicked, this, &TSimulationForm::SpeedButtonINoCClick);
    connect(SpeedButtonINoF, &QToolButton::clicked, this, &TSimulationForm::SpeedButtonINoFClick);
    connect(SpeedButtonINmV, &QToolButton::clicked, this, &TSimulationForm::SpeedButtonINmVClick);
    connect(SpeedButtonINOhm, &QToolButton::clicked, this, &TSimulationForm::SpeedButtonINOhmClick);
    connect(SpeedButtonOUTmA, &QToolButton::clicked, this, &TSimulationForm::SpeedButtonOUTmAClick);
    connect(SpeedButtonOUTV, &QToolButton::clicked, this, &TSimulationForm::SpeedButtonOUTVClick);
    connect(SpeedButtonTRAPEZ, &QToolButton::clicked, this, &TSimulationForm::SpeedButtonTRAPEZClick);

    TrackBar1 = new QSlider(Qt::Vertical, this); // the maximum at the top
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setGeometry(160, 44, 40, 244);
    // Positions 0 to 100, mapped to and from the spin box range by SimTrackPosition and
    // SimTrackValue.
    TrackBar1->setRange(0, 100);
    TrackBar1->setTickPosition(QSlider::TicksBothSides);
    TrackBar1->setTickInterval(10);
    connect(TrackBar1, &QSlider::valueChanged, this, &TSimulationForm::TrackBar1Change);

    FloatSpinEdit1 = new NumberSpinBox(this);
    FloatSpinEdit1->setObjectName(QStringLiteral("FloatSpinEdit1"));
    FloatSpinEdit1->setGeometry(140, 293, 96, 26);
    FloatSpinEdit1->setDecimals(2);
    FloatSpinEdit1->setSingleStep(1.0);
    connect(FloatSpinEdit1, &QDoubleSpinBox::valueChanged, this, &TSimulationForm::FloatSpinEdit1Change);

    LabelEnd = new QLabel(this);
    LabelEnd->setObjectName(QStringLiteral("LabelEnd"));
    LabelEnd->setGeometry(202, 48, 86, 20);
    LabelAnf = new QLabel(this);
    LabelAnf->setObjectName(QStringLiteral("LabelAnf"));
    LabelAnf->setGeometry(202, 262, 86, 20);
    LabelMWZ = new QLabel(this);
    LabelMWZ->setObjectName(QStringLiteral("LabelMWZ"));
    LabelMWZ->setFont(title);
    LabelMWZ->setGeometry(210, 156, 76, 24);

    ButtonClose = new QPushButton(this);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    ButtonClose->setGeometry(36, 332, 100, 28);
    ButtonClose->setAutoDefault(false);
    connect(ButtonClose, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    SimTimer = new QTimer(this);
    SimTimer->setObjectName(QStringLiteral("SimTimer"));
    SimTimer->setSingleShot(true);
    connect(SimTimer, &QTimer::timeout, this, &TSimulationForm::SimTimerTimer);
    // m_retry re-runs flush while a write waits behind a request in flight.
    m_retry = new QTimer(this);
    m_retry->setSingleShot(true);
    connect(m_retry, &QTimer::timeout, this, &TSimulationForm::flush);
    // m_readBound frees the mode buttons after kLinkBoundMs even when the state read never ends.
    m_readBound = new QTimer(this);
    m_readBound->setSingleShot(true);
    connect(m_readBound, &QTimer::timeout, this, &TSimulationForm::enableModeButtons);
    m_offBound = new QTimer(this);
    m_offBound->setSingleShot(true);
    // Acts only if a switch-off is still asked for and is still the write in flight; the failure
    // is then reported and queued writes may go.
    connect(m_offBound, &QTimer::timeout, this, [this] {
        if (!m_offAsked || LinkStep != 4 || !isSwitchOff(m_sent))
            return;
        LinkStep = 0; // the link has given up its repeats
        switchOffFailed();
        flush();
    });

    // Value controls stay hidden until a mode that takes a value is chosen.
    showValueControls(false);
    SetCaptions();
}

TSimulationForm::~TSimulationForm()
{
    // Cleared only while the global still points here, so a window set later is not lost.
    if (SimulationForm == this)
        SimulationForm = nullptr;
}

// --- texts, position ---

void TSimulationForm::ApplyLanguage()
{
    translateUnit(CurrentLanguage, "simulation");
    SetCaptions();
}

void TSimulationForm::SetCaptions()
{
    setWindowTitle(rssimulation.text() + QStringLiteral(" -") + statusPortText());
    ButtonClose->setText(rsschliessen);
    Label1->setText(rssimulation);
    SpeedButtonOFF->setToolTip(rssimulationenabschalt);
    SpeedButtonINPz->setToolTip(rssimulationvonpotiein);
    SpeedButtonINmV->setToolTip(rssimulationvonmveinga);
    SpeedButtonINoC->setToolTip(rssimulationvonceingan);
    SpeedButtonOUTmA->setToolTip(rssimulationvonmaausga);
    SpeedButtonOUTV->setToolTip(rssimulationvonvausgan);
    SpeedButtonTRAPEZ->setToolTip(rsinbetriebnahmefunkti);
    setHelpKeyword(this, ServiceHelpKeyword(HelpFolder));
}

void TSimulationForm::LoadWindowPosition()
{
    const QSettings s = programSettings();
    bool okX = false, okY = false;
    // A stored coordinate that is missing or not a number keeps the current one on that axis.
    const int x = s.value(QStringLiteral("SimX")).toInt(&okX);
    const int y = s.value(QStringLiteral("SimY")).toInt(&okY);
    move(okX ? x : pos().x(), okY ? y : pos().y());
}

void TSimulationForm::SaveWindowPosition()
{
    QSettings s = programSettings();
    s.setValue(QStringLiteral("SimX"), pos().x());
    s.setValue(QStringLiteral("SimY"), pos().y());
}

// --- showing and hiding ---

void TSimulationForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only shows and hides caused by the program, not by the window system, run the form's setup
    // and teardown.
    if (!event->spontaneous())
        FormShow();
}

void TSimulationForm::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

void TSimulationForm::FormShow()
{
    LoadWindowPosition();
    ApplyLanguage();
    WaitOver = false;
    m_closeRequest = -1;
    // Answers go to DeviceResponse from here until FormHide releases the handler.
    serviceLink().setResponseHandler(
        [this](const uint8_t *buf, int flags, int count) { DeviceResponse(buf, flags, count); });
    showOff();
    showValueControls(false);
    // Nothing is switched before the device's state is known: a mode chosen
    // earlier would be overwritten on screen by the state read.
    for (QAbstractButton *b : m_group->buttons())
        b->setEnabled(false);
    m_offAsked = false;
    m_closing = false;
    // The device is identified half a second after showing, in startTick.
    SimTimerTag = TagStart;
    SimTimer->start(500);
}

void TSimulationForm::FormHide()
{
    // Timers stop first so nothing new is queued; the switch-off is then awaited while the handler
    // is still installed, and only afterwards are queued writes dropped and the link released.
    SimTimer->stop();
    m_readBound->stop();
    // A switch-off the user asked for still goes out, however the window closes.
    if (m_offAsked)
        switchOffNow();
    m_retry->stop();
    m_offBound->stop();
    HelpFolder.clear();
    m_pendingMode.reset();
    m_pendingValue = false;
    serviceLink().releaseAndWaitIdle(kLinkBoundMs);
    WaitOver = true;
    SaveWindowPosition();
}

void TSimulationForm::done(int result)
{
    // The close is remembered and replayed by startTick once detectDevice has returned.
    if (m_identifying) { // the identification's own wait returns first
        m_closeRequest = result;
        return;
    }
    // m_closing skips the question when the close timer ends the window after its switch-off.
    if (!m_closing && !FormCloseQuery())
        return;
    QDialog::done(result);
}

bool TSimulationForm::FormCloseQuery()
{
    // A switch-off on its way is waited for: the question follows only when
    // the device did not take it.
    if (m_offAsked)
        switchOffNow();
    // No question when off is shown or no dialog form exists.
    if (SpeedButtonOFF->isChecked() || !DialogForm)
        return true;
    DialogForm->setWindowTitle(QStringLiteral("Parvisto"));
    DialogForm->Label1->setText(rssimulationnochaktiv);
    DialogForm->ButtonYes->setText(rsja);
    DialogForm->ButtonNo->setText(rsnein);
    DialogForm->ButtonCancel->setText(rsabbrechen);
    for (QPushButton *b : {DialogForm->ButtonYes, DialogForm->ButtonNo, DialogForm->ButtonCancel})
        b->setVisible(true);
    DialogForm->setDefaultButton(DialogForm->ButtonNo);
    DialogForm->setClientWidth(500);
    DialogForm->setPicture(QStringLiteral("IDB_INFO_BIG"));
    switch (DialogForm->ShowModal()) {
    case TDialogForm::ResultYes:
        // Switch simulation off first; the window closes half a second later.
        SimTimerTag = TagClose;
        SimTimer->start(kCloseDelayMs);
        m_offAsked = true;
        queueMode(SimModeOff);
        return false;
    case TDialogForm::ResultNo:
        return true; // the device goes on simulating
    // Cancel, or closing the dialog, keeps the window open.
    default:
        return false;
    }
}

// --- timer ---

void TSimulationForm::SimTimerTimer()
{
    SimTimer->stop();
    switch (SimTimerTag) {
    case TagStart:
        startTick();
        break;
    case TagSend:
        // Marked pending instead of sent, so it waits behind any request in flight.
        SimTimerTag = TagIdle;
        m_pendingValue = true;
        flush();
        break;
    case TagClose:
        // The switch-off may still wait behind a write whose answer was lost;
        // one that fails is told, and the window closes as the user chose.
        if (m_offAsked)
            switchOffNow();
        WaitOver = true;
        // Set around done so FormCloseQuery is not asked again on this close.
        m_closing = true;
        done(QDialog::Rejected);
        m_closing = false;
        break;
    default:
        break;
    }
}

void TSimulationForm::startTick()
{
    m_identifying = true;
    const bool found = serviceLink().detectDevice();
    m_identifying = false;
    // A close asked for during identification wins over its result.
    if (m_closeRequest >= 0) {
        done(m_closeRequest);
        return;
    }
    if (!found) {
        showMessage(this, rsfehlercom);
        done(QDialog::Rejected);
        return;
    }
    if (!DeviceFits(DeviceIdentity, ExpectedType, ExpectedVariant, ExpectedOem)) {
        showMessage(this, rsfehlersimunzulaessig);
        done(QDialog::Rejected);
        return;
    }
    // The read chain begins; if the send was refused, LinkStep is already 0 and the buttons are
    // freed at once.
    m_readBound->start(kLinkBoundMs);
    send(1, m_read.start(DeviceIdentity));
    if (LinkStep == 0)
        enableModeButtons();
}

void TSimulationForm::enableModeButtons()
{
    m_readBound->stop();
    for (QAbstractButton *b : m_group->buttons())
        b->setEnabled(true);
}

void TSimulationForm::switchOffNow()
{
    m_retry->stop();
    m_pendingValue = false;
    // A switch-off already in flight needs only its answer. Otherwise it is queued behind the
    // request in flight for up to kLinkBoundMs; if still queued then, that request is given up and
    // the switch-off sent now.
    if (!(LinkStep == 4 && isSwitchOff(m_sent))) {
        // Behind the request in flight, as long as the link waits for that.
        m_pendingMode = SimModeOff;
        if (LinkStep != 0)
            serviceLink().waitUntil([this] { return !m_pendingMode || LinkStep == 0; }, kLinkBoundMs);
        if (m_pendingMode) {
            LinkStep = 0;
            flush();
        }
    }
    // DeviceResponse or m_offBound clears m_offAsked; if neither did within the bound, the failure
    // is reported here.
    serviceLink().waitUntil([this] { return !m_offAsked; }, kSwitchOffBoundMs);
    if (m_offAsked) {
        LinkStep = 0;
        switchOffFailed();
    }
}

bool TSimulationForm::isSwitchOff(const ModbusRequest &r)
{
    const ModbusRequest off = SimModeRequest(SimModeOff);
    // Only function code and data are compared, so any request with the switch-off's code and data
    // counts.
    return r.Fc == off.Fc && r.Data == off.Data;
}

void TSimulationForm::showOff()
{
    // Restores the checkability the toggled handler took away.
    SpeedButtonOFF->setCheckable(true);
    SpeedButtonOFF->setChecked(true);
}

void TSimulationForm::switchOffConfirmed()
{
    m_offAsked = false;
    m_offBound->stop();
    showOff();
    showValueControls(false);
}

void TSimulationForm::switchOffFailed()
{
    m_offAsked = false;
    m_offBound->stop();
    showMessage(this, rssimulationnichtabge);
}

// --- the link ---

void TSimulationForm::send(int step, const ModbusRequest &r)
{
    LinkStep = step;
    m_sent = r;
    // m_sentAt times the request for flush's bound; a refused send resets LinkStep at once so
    // nothing waits for it.
    m_sentAt.start();
    if (!serviceLink().sendRequest(r))
        LinkStep = 0;
}

void TSimulationForm::queueMode(uint8_t mode)
{
    m_pendingMode = mode;
    flush();
}

void TSimulationForm::flush()
{
    // A mode goes before a value, one request per call; what stays pending goes when
    // DeviceResponse calls flush again.
    if (!m_pendingMode && !m_pendingValue)
        return;
    // One request at a time: a write waits for the answer in flight, but not
    // longer than the link's bound.
    if (LinkStep != 0) {
        // Example: a request sent 300 ms ago is retried in 200 ms; after 2000 ms, or with no timed
        // request, it is given up and this write goes. The check repeats every 200 ms until then.
        if (m_sentAt.isValid() && m_sentAt.elapsed() < kLinkBoundMs) {
            m_retry->start(kSendDelayMs);
            return;
        }
        LinkStep = 0;
    }
    if (m_pendingMode) {
        const uint8_t mode = *m_pendingMode;
        m_pendingMode.reset();
        send(4, SimModeRequest(mode));
        // Only a switch-off the user asked for is bounded and reported.
        if (mode == SimModeOff && m_offAsked) {
            if (LinkStep == 0) // the port could not be opened: nothing went out
                switchOffFailed();
            else
                m_offBound->start(kSwitchOffBoundMs);
        }
        return;
    }
    m_pendingValue = false;
    SendSimulationValue();
}

void TSimulationForm::SendSimulationValue()
{
    const double v = FloatSpinEdit1->value();
    std::optional<ModbusRequest> r;
    // Output values go out as a percentage of the output scale; input values are converted back
    // from Fahrenheit while the °F button is shown. When SimValueRequest gives nothing, nothing is
    // sent and LinkStep is unchanged.
    if (outputPressed()) {
        OutputValue = static_cast<float>(v);
        r = SimValueRequest(true, SimOutputPercent(outputScale(), v));
    } else {
        InputValue = static_cast<float>(v);
        r = SimValueRequest(false, FromDisplayTemperature(static_cast<float>(v)));
    }
    if (r)
        send(5, *r);
}

void TSimulationForm::DeviceResponse(const uint8_t *buf, int flags, int count)
{
    switch (LinkStep) {
    case 1:
    case 2:
    case 3: {
        // An answer for a step the chain is not at ends the chain without freeing the buttons
        // here.
        if (m_read.step() != LinkStep) {
            LinkStep = 0;
            break;
        }
        const SimReadChain::Next next = m_read.answer(buf, flags, count);
        // A further read of the chain goes out, keeping LinkStep in 1 to 3.
        if (next.outcome == SimReadChain::Outcome::Send) {
            send(m_read.step(), next.request);
            return;
        }
        LinkStep = 0;
        if (next.outcome == SimReadChain::Outcome::Done)
            applySetup(m_read.setup());
        // A read that failed leaves the buttons as they are, and usable.
        enableModeButtons();
        break;
    }
    case 4:
    case 5:
        // A write that was not echoed changed nothing the window keeps; a
        // switch-off that was not echoed is told.
        LinkStep = 0;
        // Only the answer to a switch-off is checked against what was sent.
        if (m_offAsked && isSwitchOff(m_sent)) {
            if (answerFits(m_sent, buf, flags, count))
                switchOffConfirmed();
            else
                switchOffFailed();
        }
        break;
    default:
        LinkStep = 0;
        break;
    }
    // Every answer, even one dropped, lets the next queued write go.
    flush();
}

// --- what was read ---

float TSimulationForm::ToDisplayTemperature(float value) const
{
    return pv::ToDisplayTemperature(shownInput(), value);
}

float TSimulationForm::FromDisplayTemperature(float value) const
{
    return pv::FromDisplayTemperature(shownInput(), value);
}

SimInput TSimulationForm::shownInput() const
{
    // Temperatures are converted while the °F button is the one shown.
    return SpeedButtonINoF->isHidden() ? SimInput::Celsius : SimInput::Fahrenheit;
}

bool TSimulationForm::outputPressed() const
{
    return SpeedButtonOUTmA->isChecked() || SpeedButtonOUTV->isChecked();
}

TSimOutputScale TSimulationForm::outputScale() const
{
    return SimOutputScaleOf(OutputType, OutputStart, OutputEnd);
}

void TSimulationForm::applySetup(const TSimSetup &s)
{
    SensorCode = s.SensorCode;
    // Picks the single input button and its unit from the device type, sensor code and the
    // program's temperature unit.
    const TSimInputKind kind = SimInputKindOf(DeviceIdentity.DeviceType, SensorCode, temperatureUnit());
    const std::pair<SimInput, QToolButton *> inputs[] = {
        {SimInput::Poti, SpeedButtonINPz},      {SimInput::Celsius, SpeedButtonINoC},
        {SimInput::Fahrenheit, SpeedButtonINoF}, {SimInput::MilliVolt, SpeedButtonINmV},
        {SimInput::Ohm, SpeedButtonINOhm},
    };
    // °C stays the button when no entry matches.
    QToolButton *inputButton = SpeedButtonINoC;
    for (const auto &[k, b] : inputs) {
        b->setVisible(k == kind.Button);
        if (k == kind.Button)
            inputButton = b;
    }
    InputUnit = kind.Unit;
    RangeStart = ToDisplayTemperature(s.RangeStart);
    RangeEnd = ToDisplayTemperature(s.RangeEnd);

    OutputType = s.OutputType;
    // Output start and end are taken only from an adjustable read; otherwise the values held so
    // far stay.
    if (s.AdjustableRead) {
        OutputStart = s.OutputStart;
        OutputEnd = s.OutputEnd;
    }
    const bool volt = SimOutputInVolt(OutputType);
    SpeedButtonOUTV->setVisible(volt);
    SpeedButtonOUTmA->setVisible(!volt);
    OutputUnit = volt ? QStringLiteral("V") : QStringLiteral("mA");
    QToolButton *outputButton = volt ? SpeedButtonOUTV : SpeedButtonOUTmA;

    InputValue = ToDisplayTemperature(s.Input);
    const TSimOutputScale scale = outputScale();
    OutputValue = static_cast<float>(SimOutputValue(scale, s.OutputPercent));

    // The device's mode restores the matching button and value controls; ramp only checks its
    // button, and any other mode shows off.
    switch (s.Mode) {
    case SimModeOutput:
        outputButton->setChecked(true);
        setSpinRange(scale.ReadMin, scale.ReadMax);
        LabelAnf->setText(scale.ReadStartText + OutputUnit);
        LabelEnd->setText(scale.ReadEndText + OutputUnit);
        setSpinValue(OutputValue);
        setTrackPosition(SimTrackPosition(OutputValue, scale.ReadMin, scale.ReadMax));
        LabelMWZ->setText(OutputUnit);
        break;
    case SimModeInput:
        inputButton->setChecked(true);
        setSpinRange(RangeStart, RangeEnd);
        LabelAnf->setText(bound(RangeStart) + u' ' + InputUnit);
        LabelEnd->setText(bound(RangeEnd) + u' ' + InputUnit);
        setSpinValue(InputValue);
        setTrackPosition(SimTrackPosition(InputValue, RangeStart, RangeEnd));
        LabelMWZ->setText(InputUnit);
        break;
    case SimModeRamp:
        SpeedButtonTRAPEZ->setChecked(true);
        break;
    default:
        showOff();
        break;
    }
    // The value controls appear only in input or output mode.
    showValueControls(inputButton->isChecked() || outputButton->isChecked());
}

// --- the buttons and value controls ---

void TSimulationForm::showValueControls(bool shown)
{
    for (QWidget *w : std::initializer_list<QWidget *>{TrackBar1, FloatSpinEdit1, LabelEnd, LabelAnf, LabelMWZ})
        w->setVisible(shown);
}

void TSimulationForm::setSpinRange(double minimum, double maximum)
{
    // m_programSets keeps the change handlers from echoing a program change back into the other
    // control; saved and restored so nested calls keep the outer state.
    const bool was = m_programSets;
    m_programSets = true;
    FloatSpinEdit1->setRange(minimum, maximum);
    m_programSets = was;
}

void TSimulationForm::setSpinValue(double value)
{
    const bool was = m_programSets;
    m_programSets = true;
    FloatSpinEdit1->setValue(value);
    m_programSets = was;
}

void TSimulationForm::setTrackPosition(int position)
{
    const bool was = m_programSets;
    m_programSets = true;
    TrackBar1->setValue(position);
    m_programSets = was;
}

void TSimulationForm::restartSendTimer()
{
    // Once a close is scheduled, value changes do not replace TagClose.
    if (SimTimerTag == TagClose && SimTimer->isActive())
        return; // closing: nothing more is sent
    SimTimerTag = TagSend;
    SimTimer->start(kSendDelayMs);
}

void TSimulationForm::inputClick(QToolButton *button)
{
    // Choosing another mode drops the switch-off not yet confirmed, so no failure is reported for
    // it.
    m_offAsked = false; // another mode replaces a switch-off not yet confirmed
    m_offBound->stop();
    button->setChecked(true);
    showValueControls(true);
    // The resistance input shows its range as numbers alone.
    const QString unit = button == SpeedButtonINOhm ? QString() : u' ' + InputUnit;
    setSpinRange(RangeStart, RangeEnd);
    LabelAnf->setText(bound(RangeStart) + unit);
    LabelEnd->setText(bound(RangeEnd) + unit);
    setSpinValue(InputValue);
    LabelMWZ->setText(InputUnit);
    // Taken from the spin box after setting its range, since the value there is already kept
    // within it.
    setTrackPosition(SimTrackPosition(FloatSpinEdit1->value(), RangeStart, RangeEnd));
    queueMode(SimModeInput);
    restartSendTimer();
}

void TSimulationForm::outputClick(QToolButton *button)
{
    m_offAsked = false;
    m_offBound->stop();
    button->setChecked(true);
    showValueControls(true);
    const TSimOutputScale scale = outputScale();
    // Clicking uses the click range of the output scale; applySetup uses its read range instead.
    setSpinRange(scale.ClickMin, scale.ClickMax);
    LabelAnf->setText(bound(scale.ClickMin) + u' ' + OutputUnit);
    LabelEnd->setText(bound(scale.ClickMax) + u' ' + OutputUnit);
    setSpinValue(OutputValue);
    LabelMWZ->setText(OutputUnit);
    setTrackPosition(SimTrackPosition(FloatSpinEdit1->value(), scale.ClickMin, scale.ClickMax));
    queueMode(SimModeOutput);
    restartSendTimer();
}

void TSimulationForm::SpeedButtonOFFClick()
{
    // Shown once the device answers; a value not sent yet is dropped.
    if (SimTimerTag == TagSend && SimTimer->isActive()) {
        SimTimer->stop();
        SimTimerTag = TagIdle;
    }
    m_pendingValue = false;
    m_offAsked = true;
    queueMode(SimModeOff);
}

void TSimulationForm::SpeedButtonTRAPEZClick()
{
    m_offAsked = false;
    m_offBound->stop();
    SpeedButtonTRAPEZ->setChecked(true);
    showValueControls(false);
    queueMode(SimModeRamp);
}

void TSimulationForm::TrackBar1Change()
{
    if (!m_programSets) // the user moved it
        setSpinValue(SimTrackValue(TrackBar1->value(), FloatSpinEdit1->minimum(), FloatSpinEdit1->maximum()));
    // Each change restarts the timer, so a slide sends one value kSendDelayMs after its last
    // movement.
    restartSendTimer();
}

void TSimulationForm::FloatSpinEdit1Change()
{
    if (!m_programSets) // the user entered it
        setTrackPosition(SimTrackPosition(FloatSpinEdit1->value(), FloatSpinEdit1->minimum(),
                                          FloatSpinEdit1->maximum()));
    // Changes by the program also restart the send timer, as with the slider.
    restartSendTimer();
}

} // namespace pv
