#include "service/ui/formdiag.h"
#include "app/programstate.h"
#include "app/ui/coreform.h"
#include "common/catalogue.h"
#include "common/ui/dialogs.h"
#include "common/ui/helpseam.h"
#include "common/utils.h"
#include "service/diagtexts.h"
#include "service/servicecheck.h"
#include "service/ui/servicelink.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

namespace pv {

using namespace diag;

const QColor TFormDiag::PanelGood = QColor(0xAE, 0xF2, 0xBB);
const QColor TFormDiag::PanelFault = QColor(0xF2, 0xAE, 0xAE);

namespace {
constexpr int kIdleWaitMs = 2000; // how long a closing window waits for an answer in flight
int temperatureUnit() { return CoreForm ? CoreForm->TemperatureUnit : 0; }
} // namespace

TFormDiag::TFormDiag(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDiag"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(460, 318);

    auto label = [this](QWidget *parent, const char *name, int x, int y) {
        auto *l = new QLabel(parent);
        l->setObjectName(QString::fromLatin1(name));
        l->move(x, y);
        return l;
    };

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 444, 124);
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setAutoFillBackground(true);
    Label1 = label(Panel1, "Label1", 12, 8);
    mwTemp = label(Panel1, "mwTemp", 12, 28);
    QFont big = mwTemp->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    mwTemp->setFont(big);
    mwTemp->resize(240, 40);
    Label2 = label(Panel1, "Label2", 268, 8);
    mwVergl = label(Panel1, "mwVergl", 268, 34);
    mwVergl->resize(168, 24);
    QFont bold = mwVergl->font();
    bold.setBold(true);
    mwVergl->setFont(bold);
    Label3 = label(Panel1, "Label3", 12, 88);
    mwOut = label(Panel1, "mwOut", 100, 88);
    mwOut->setFont(bold);
    mwOut->resize(336, 24);
    for (QLabel *l : {Label1, Label2, Label3})
        l->resize(160, 20);

    // The status rows, top to bottom.
    struct Row {
        QLabel **lamp;
        const char *lampName;
        QLabel **text;
        const char *textName;
    };
    const Row rows[] = {
        {&LEDrangeout, "LEDrangeout", &Label9, "Label9"},
        {&LEDsensorbruch, "LEDsensorbruch", &Label7, "Label7"},
        {&LEDparaRange, "LEDparaRange", &Label5, "Label5"},
        {&LEDparaInput, "LEDparaInput", &Label6, "Label6"},
        {&LEDdeviceError, "LEDdeviceError", &Label8, "Label8"},
    };
    int y = 144;
    for (const Row &r : rows) {
        *r.lamp = label(this, r.lampName, 20, y + 2);
        (*r.lamp)->resize(16, 16);
        *r.text = label(this, r.textName, 46, y);
        (*r.text)->resize(400, 20);
        y += 24;
    }

    Label4 = label(this, "Label4", 12, 284);
    Label4->resize(300, 20);
    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(352, 278, 100, 30);
    connect(Button1, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    DiagTimer = new QTimer(this);
    DiagTimer->setObjectName(QStringLiteral("DiagTimer"));
    DiagTimer->setSingleShot(true);
    DiagTimer->setInterval(TickMs);
    connect(DiagTimer, &QTimer::timeout, this, &TFormDiag::DiagTimerTimer);

    for (QLabel *lamp : {LEDrangeout, LEDsensorbruch, LEDparaRange, LEDparaInput, LEDdeviceError})
        setLamp(lamp, false);
    setPanelColour(PanelGood);
    SetCaptions();
}

void TFormDiag::ApplyLanguage()
{
    TranslateUnitStrings(CurrentLanguage);
    SetCaptions();
}

void TFormDiag::TranslateUnitStrings(const QString &language) { translateUnit(language, "diag"); }

void TFormDiag::SetCaptions()
{
    setWindowTitle(rsdiagnose.text() + QStringLiteral(" -") + statusPortText());
    Label1->setText(rstemperatur);
    Label2->setText(rsvergleichsstelle);
    Label3->setText(rsausgang);
    Label4->setText(rsfirmware);
    Button1->setText(rsschliessen);
    Label9->setText(rsmesswertausserhalbde);
    Label7->setText(rssensorbrucherkannt);
    Label5->setText(rsmessbereichsanfangen);
    Label6->setText(rssensortypoderanschlu);
    Label8->setText(rsgeraetefehleraustaus);
    setHelpKeyword(this, ServiceHelpKeyword(HelpFolder));
}

void TFormDiag::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormDiag::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

void TFormDiag::FormShow()
{
    ApplyLanguage();
    serviceLink().setResponseHandler(
        [this](const uint8_t *buf, int flags, int count) { DeviceResponse(buf, flags, count); });
    DiagTimerTag = TagStart;
    DiagTimer->start(TickMs);
    MissCount = 0;
    m_answerRefused = false;
    m_closeRequest = -1;
    m_chain.reset();
    Label2->setVisible(ServiceMode);
    mwVergl->setVisible(ServiceMode);
    for (QLabel *lamp : {LEDrangeout, LEDsensorbruch, LEDparaRange, LEDparaInput, LEDdeviceError})
        setLamp(lamp, false);
}

void TFormDiag::FormHide()
{
    DiagTimer->stop();
    HelpFolder.clear();
    m_chain.reset();
    serviceLink().releaseAndWaitIdle(kIdleWaitMs);
}

void TFormDiag::done(int result)
{
    // The identification runs its own wait; the window closes once it has returned.
    if (m_identifying) {
        m_closeRequest = result;
        return;
    }
    QDialog::done(result);
}

void TFormDiag::DiagTimerTimer()
{
    DiagTimer->stop();
    if (LinkStep != 0 || m_answerRefused) {
        // The previous tick's chain has not come to its end.
        m_answerRefused = false;
        ++MissCount;
        if (MissCount > 1)
            showMissing();
        DiagTimerTag = TagStart;
        LinkStep = 0;
        m_chain.reset();
        DiagTimer->start(TickMs);
        return;
    }
    if (DiagTimerTag == TagStart) {
        startTick();
        return;
    }
    MissCount = 0;
    DiagTimer->start(TickMs);
    send(m_chain.startMeasurement());
}

void TFormDiag::startTick()
{
    m_identifying = true;
    const bool found = serviceLink().detectDevice();
    m_identifying = false;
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
        showMessage(this, rsfehlerdiagunzulaessig);
        done(QDialog::Rejected);
        return;
    }
    Label4->setText(rsfirmware.text() + u' ' + FirmwareVersionText(DeviceIdentity.Firmware));
    // The timer runs while the setup is read, so a lost answer is noticed
    // like one of the measurement; the setup's end starts it afresh.
    DiagTimerTag = TagMeasure;
    DiagTimer->start(TickMs);
    send(m_chain.startSetup(DeviceIdentity));
}

void TFormDiag::send(const ModbusRequest &r)
{
    LinkStep = m_chain.step();
    if (!serviceLink().sendRequest(r)) {
        // Nothing went out (the port cannot be opened): the next tick counts it missing.
        m_answerRefused = true;
        LinkStep = 0;
        m_chain.reset();
    }
}

void TFormDiag::DeviceResponse(const uint8_t *buf, int flags, int count)
{
    if (LinkStep == 0 || LinkStep != m_chain.step()) {
        // An answer no step waits for, e.g. one that came after a tick gave it up.
        for (QLabel *l : {mwTemp, mwVergl, mwOut})
            l->setText(QStringLiteral("-"));
        LinkStep = 0;
        m_chain.reset();
        return;
    }
    const DiagChain::Next next = m_chain.answer(buf, flags, count);
    switch (next.outcome) {
    case DiagChain::Outcome::Send:
        send(next.request);
        break;
    case DiagChain::Outcome::SetupDone:
        DiagTimerTag = TagMeasure;
        DiagTimer->start(TickMs);
        send(next.request);
        break;
    case DiagChain::Outcome::Done:
        LinkStep = 0;
        showReadings();
        break;
    case DiagChain::Outcome::Failed:
        LinkStep = 0;
        m_answerRefused = true;
        break;
    }
}

void TFormDiag::showReadings()
{
    const TDiagReadings &r = m_chain.readings();
    ValueUnit = DiagValueUnit(DeviceIdentity.DeviceType, Setup.SensorCode, Setup.CharacteristicKind,
                              temperatureUnit());
    mwTemp->setText(DiagValueText(r.Value, ValueUnit));
    // Read and shown in service mode only, but computed every time.
    mwVergl->setText(DiagColdJunctionText(r.ColdJunction, temperatureUnit()));

    const TDiagLamps lamps = DiagLampsOf(r.StatusHigh, r.StatusLow);
    setPanelColour(lamps.PanelFault ? PanelFault : PanelGood);
    OutputFault = lamps.OutputFault;
    setLamp(LEDrangeout, lamps.RangeOut);
    setLamp(LEDsensorbruch, lamps.SensorBreak);
    setLamp(LEDparaRange, lamps.ParaRange);
    setLamp(LEDparaInput, lamps.ParaInput);
    setLamp(LEDdeviceError, lamps.DeviceError);

    const TDiagOutput out = DiagOutput(Setup, r.OutputPercent, HasAdjustableOutput(DeviceIdentity));
    ValueUnit = out.Unit;
    mwOut->setText(DiagOutputText(out, r.OutputPercent, OutputFault));
}

void TFormDiag::showMissing()
{
    for (QLabel *l : {mwTemp, mwVergl, mwOut})
        l->setText(QStringLiteral("-"));
    setPanelColour(PanelFault);
    for (QLabel *lamp : {LEDrangeout, LEDsensorbruch, LEDparaRange, LEDparaInput, LEDdeviceError})
        setLamp(lamp, false);
}

void TFormDiag::setLamp(QLabel *lamp, bool on)
{
    const QString name = on ? QStringLiteral("IDB_LED_RT") : QStringLiteral("IDB_LED_OFF");
    if (lamp->property("Picture").toString() == name)
        return;
    lamp->setProperty("Picture", name);
    lamp->setPixmap(servicePicture(name, 16, 16));
}

QString TFormDiag::lampPicture(const QLabel *lamp) const { return lamp->property("Picture").toString(); }

void TFormDiag::setPanelColour(const QColor &c)
{
    QPalette p = Panel1->palette();
    p.setColor(QPalette::Window, c);
    Panel1->setPalette(p);
}

} // namespace pv
