/*
 * Builds and drives the single-channel diagnosis window on top of TDiagnosisWindow. The
 * constructor lays out the value panel and the five status rows. The overrides below supply what
 * the base class shows on opening, on each reading, on a missing answer and when no step is
 * pending. Readings come from m_chain, which is bound to Setup, so every text is derived from that
 * setup together with the readings of one tick. Temperatures follow the core window's unit setting
 * whenever that window exists.
 */
#include "service/ui/formdiag.h"
#include "common/programstate.h"
#include "common/ui/coreshell.h"
#include "service/diagtexts.h"
#include "service/servicecheck.h"
#include "service/ui/servicelink.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace pv {

using namespace diag;

namespace {
// Falls back to unit code 0 while no core window exists, so texts can still be formatted without
// it.
int temperatureUnit() { return CoreForm ? CoreForm->TemperatureUnit : 0; }
// One shared set of frame texts, built once at namespace scope and handed to the base class.
const TDiagnosisTexts kTexts{rsdiagnose, rsfehlercom, rsfehlerdiagunzulaessig, rsfirmware, rsschliessen};
} // namespace

// DiagTimer names the same timer as the base class's Timer; 500 is the polling period in
// milliseconds.
TFormDiag::TFormDiag(QWidget *parent)
    : TDiagnosisWindow("FormDiag", "DiagTimer", 500, "diag", true, kTexts, parent), DiagTimer(Timer)
{
    setFixedSize(460, 318);

    Panel1->setGeometry(8, 8, 444, 124);
    Label1 = label(Panel1, "Label1", 12, 8, 160);
    mwTemp = label(Panel1, "mwTemp", 12, 28, 240, 40);
    QFont big = mwTemp->font();
    // The measured value is drawn bold at twice the default point size.
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    mwTemp->setFont(big);
    Label2 = label(Panel1, "Label2", 268, 8, 160);
    mwVergl = label(Panel1, "mwVergl", 268, 34, 168, 24);
    QFont bold = mwVergl->font();
    bold.setBold(true);
    mwVergl->setFont(bold);
    Label3 = label(Panel1, "Label3", 12, 88, 160);
    mwOut = label(Panel1, "mwOut", 100, 88, 336, 24);
    mwOut->setFont(bold);

    // The status rows, top to bottom.
    placeStatusRows({
        {&LEDrangeout, "LEDrangeout", &Label9, "Label9"},
        {&LEDsensorbruch, "LEDsensorbruch", &Label7, "Label7"},
        {&LEDparaRange, "LEDparaRange", &Label5, "Label5"},
        {&LEDparaInput, "LEDparaInput", &Label6, "Label6"},
        {&LEDdeviceError, "LEDdeviceError", &Label8, "Label8"},
    }, 144);

    Label4->setGeometry(12, 284, 300, 20);
    Button1->setGeometry(352, 278, 100, 30);

    // All five lamps start off, so the window opens without a colour before any reading.
    for (QLabel *lamp : {LEDrangeout, LEDsensorbruch, LEDparaRange, LEDparaInput, LEDdeviceError})
        setLamp(lamp, Lamp::Off);
    SetCaptions();
}

void TFormDiag::SetCaptions()
{
    // The caption is the diagnosis text, then " -", then the port text.
    setWindowTitle(rsdiagnose.text() + QStringLiteral(" -") + statusPortText());
    Label1->setText(rstemperatur);
    Label2->setText(rsvergleichsstelle);
    Label3->setText(rsausgang);
    Label9->setText(rsmesswertausserhalbde);
    Label7->setText(rssensorbrucherkannt);
    Label5->setText(rsmessbereichsanfangen);
    Label6->setText(rssensortypoderanschlu);
    Label8->setText(rsgeraetefehleraustaus);
    setFrameCaptions();
}

void TFormDiag::prepareShow()
{
    // The cold-junction caption and value are only visible in service mode, but they still receive
    // text on every tick.
    Label2->setVisible(ServiceMode);
    mwVergl->setVisible(ServiceMode);
    for (QLabel *lamp : {LEDrangeout, LEDsensorbruch, LEDparaRange, LEDparaInput, LEDdeviceError})
        setLamp(lamp, Lamp::Off);
}

void TFormDiag::setValueTexts(const QString &text)
{
    for (QLabel *l : {mwTemp, mwVergl, mwOut})
        l->setText(text);
}

void TFormDiag::answerForNoStep()
{
    // Dashes replace the three values; LinkStep returns to 0 and the chain is reset, so the
    // exchange begins again from its first step.
    setValueTexts(QStringLiteral("-"));
    LinkStep = 0;
    chain().reset();
}

void TFormDiag::showReadings()
{
    const TDiagReadings &r = m_chain.readings();
    ValueUnit = DiagValueUnit(DeviceIdentity.DeviceType, Setup.SensorCode, Setup.CharacteristicKind,
                              temperatureUnit());
    // When the setup allows no value for this device type, a dash is shown instead of a number.
    mwTemp->setText(DiagValueKnown(Setup, DeviceIdentity.DeviceType) ? DiagValueText(r.Value, ValueUnit)
                                                                     : QStringLiteral("-"));
    // Read and shown in service mode only, but computed every time.
    mwVergl->setText(DiagColdJunctionText(r.ColdJunction, temperatureUnit()));

    // The lamps and the panel colour are derived from both status bytes together; PanelFault is
    // chosen whenever the lamps report a panel fault.
    const TDiagLamps lamps = DiagLampsOf(r.StatusHigh, r.StatusLow);
    setPanelColour(lamps.PanelFault ? PanelFault : PanelGood);
    // OutputFault is stored in the member because the output text below depends on it.
    OutputFault = lamps.OutputFault;
    const auto red = [](bool on) { return on ? Lamp::Red : Lamp::Off; };
    setLamp(LEDrangeout, red(lamps.RangeOut));
    setLamp(LEDsensorbruch, red(lamps.SensorBreak));
    setLamp(LEDparaRange, red(lamps.ParaRange));
    setLamp(LEDparaInput, red(lamps.ParaInput));
    setLamp(LEDdeviceError, red(lamps.DeviceError));

    // After this line ValueUnit holds the output's unit, because it is assigned again from
    // out.Unit.
    const TDiagOutput out = DiagOutput(Setup, r.OutputPercent, HasAdjustableOutput(DeviceIdentity));
    ValueUnit = out.Unit;
    mwOut->setText(DiagOutputKnown(Setup, OutputFault) ? DiagOutputText(out, r.OutputPercent, OutputFault)
                                                       : QStringLiteral("-"));
}

void TFormDiag::showMissing()
{
    // With no answer, the values become dashes, the panel shows a fault and every lamp goes off,
    // so no lamp from the last good reading stays lit.
    setValueTexts(QStringLiteral("-"));
    setPanelColour(PanelFault);
    for (QLabel *lamp : {LEDrangeout, LEDsensorbruch, LEDparaRange, LEDparaInput, LEDdeviceError})
        setLamp(lamp, Lamp::Off);
}

} // namespace pv
