/*
 * Implements the two-channel diagnosis windows. TTwoChannelDiagWindow builds the layout, sets the
 * captions and fills the display on each tick. TFormDiagZP36500 and TFormDiagZP6150 only choose
 * the model, the text set, the caption of the second status row and the timer's name. Each reading
 * is shown port by port through ShowPortValue and then through ShowDeviceStatus; both work from
 * Diag, which m_chain fills. The model also selects the frame texts given to the base class, and
 * it is passed to TwoChannelLampsOf together with the status word.
 */
#include "service/ui/formdiagzp.h"

#include "common/utils.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace pv {

using namespace diagzp;

namespace {
// Picks from a model's full text set the five texts that the base frame needs.
TDiagnosisTexts frameTexts(const TwoChannelDiagTexts &t)
{
    return {t.rsdiagnose, t.rsfehlercom, t.rsfehlerdiagunzulaessig, t.rsfirmware, t.rsschliessen};
}
// One frame text set for each model; the constructor chooses between them by model.
const TDiagnosisTexts kZP36500Texts = frameTexts(zp36500Texts);
const TDiagnosisTexts kZP6150Texts = frameTexts(zp6150Texts);
// Range and configuration lamps use only red or off.
Lamp red(bool on) { return on ? Lamp::Red : Lamp::Off; }
} // namespace

// The polling period is 800 ms. m_texts and m_groupText are references, so the text sets passed in
// must live as long as the window; both derived classes pass sets defined at namespace level.
TTwoChannelDiagWindow::TTwoChannelDiagWindow(const char *objectName, const char *timerName, const char *unit,
                                             TwoChannelModel model, const TwoChannelDiagTexts &texts,
                                             const ResourceString &groupText, QWidget *parent)
    : TDiagnosisWindow(objectName, timerName, 800, unit, false,
                       model == TwoChannelModel::ZP36500 ? kZP36500Texts : kZP6150Texts, parent),
      m_model(model), m_texts(texts), m_groupText(groupText)
{
    setFixedSize(460, 440);
    Panel1->setGeometry(8, 8, 444, 184);
    Label1 = label(Panel1, "Label1", 12, 8, 200);
    // One large bold font, shared by all four value labels.
    QFont big = font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);

    // Each row puts its caption at y+8 beside a 34-pixel-high value at y, and rows are 38 pixels
    // apart; for example, AI 2 at 68 has its caption at 76.
    const auto valueRow = [&](QLabel *&caption, const char *captionName, QLabel *&value, const char *valueName,
                              int y) {
        caption = label(Panel1, captionName, 12, y + 8, 56);
        value = label(Panel1, valueName, 68, y, 220, 34);
        value->setFont(big);
    };
    valueRow(Label12, "Label12", mwAI1, "mwAI1", 30);
    valueRow(Label15, "Label15", mwAI2, "mwAI2", 68);
    valueRow(Label2, "Label2", mwAO1, "mwAO1", 106);
    valueRow(Label3, "Label3", mwAO2, "mwAO2", 144);
    // The digital inputs beside their analogue inputs.
    Label18 = label(Panel1, "Label18", 300, 38, 40);
    // Each digital input shares the row of its analogue input: DI 1 at y 38 beside AI 1's row at
    // 30, and DI 2 at 76 beside AI 2's row at 68.
    LED_dido1 = label(Panel1, "LED_dido1", 342, 40, 16, 16);
    bDI1 = label(Panel1, "bDI1", 366, 38, 60);
    Label19 = label(Panel1, "Label19", 300, 76, 40);
    LED_dido2 = label(Panel1, "LED_dido2", 342, 78, 16, 16);
    bDI2 = label(Panel1, "bDI2", 366, 76, 60);

    placeStatusRows({
        {&LED_Power, "LED_Power", &Label16, "Label16"},
        {&LED_Gruppe, "LED_Gruppe", &Label10, "Label10"},
        {&LED_mbAI1, "LED_mbAI1", &Label11, "Label11"},
        {&LED_mbAI2, "LED_mbAI2", &Label5, "Label5"},
        {&LED_ConfPort1, "LED_ConfPort1", &Label14, "Label14"},
        {&LED_ConfPort2, "LED_ConfPort2", &Label13, "Label13"},
        {&LED_ConfPort3, "LED_ConfPort3", &Label6, "Label6"},
        {&LED_ConfPort4, "LED_ConfPort4", &Label8, "Label8"},
    }, 202);

    Label4->setGeometry(12, 404, 300, 20);
    Button1->setGeometry(352, 400, 100, 30);

    // lamps() covers both digital-input lamps and all eight status lamps, so every lamp starts
    // off, and the values start as dashes.
    for (QLabel *lamp : lamps())
        setLamp(lamp, Lamp::Off);
    for (QLabel *l : {mwAI1, mwAI2, mwAO1, mwAO2})
        l->setText(QStringLiteral("-"));
}

// The size in the return type has to match the ten lamps listed here.
std::array<QLabel *, 10> TTwoChannelDiagWindow::lamps() const
{
    return {LED_dido1, LED_dido2, LED_Power, LED_Gruppe, LED_mbAI1, LED_mbAI2,
            LED_ConfPort1, LED_ConfPort2, LED_ConfPort3, LED_ConfPort4};
}

void TTwoChannelDiagWindow::SetCaptions()
{
    Label1->setText(m_texts.rsmesswerte);
    Label12->setText(QStringLiteral("AI 1"));
    Label15->setText(QStringLiteral("AI 2"));
    Label18->setText(QStringLiteral("DI 1"));
    Label19->setText(QStringLiteral("DI 2"));
    Label2->setText(QStringLiteral("OUT 1"));
    Label3->setText(QStringLiteral("OUT 2"));
    Label16->setText(m_texts.rsversorgungss);
    Label10->setText(m_groupText);
    // The two range rows share one text, told apart by the appended " AI1" or " AI2".
    Label11->setText(m_texts.rsauerhalbmess.text() + QStringLiteral(" AI1"));
    Label5->setText(m_texts.rsauerhalbmess.text() + QStringLiteral(" AI2"));
    // The configuration rows are numbered 1 to 4 in the order Label14, Label13, Label6, Label8,
    // which is also their top-to-bottom order.
    int port = 1;
    for (QLabel *l : {Label14, Label13, Label6, Label8})
        l->setText(m_texts.rskonfiguratio.text() + u' ' + QString::number(port++));
    setFrameCaptions();
}

void TTwoChannelDiagWindow::prepareShow()
{
    for (QLabel *l : {mwAI1, mwAI2, mwAO1, mwAO2})
        l->setText(QStringLiteral("-"));
    for (QLabel *lamp : lamps())
        setLamp(lamp, Lamp::Off);
}

void TTwoChannelDiagWindow::ShowPortValue(int port)
{
    // port indexes PortReadings directly. Ports 0 and 1 are inputs; port 2 is shown as OUT 1 and
    // every other value as OUT 2.
    const TPortReading &p = Diag.PortReadings[port];
    switch (port) {
    case 0:
    case 1: {
        (port == 0 ? mwAI1 : mwAI2)->setText(TwoChannelInputText(p));
        // A high digital input lights the lamp yellow and its text reads "high"; a low input turns
        // the lamp off and the text reads "low".
        setLamp(port == 0 ? LED_dido1 : LED_dido2, p.DigitalInput ? Lamp::Yellow : Lamp::Off);
        (port == 0 ? bDI1 : bDI2)->setText(p.DigitalInput ? QStringLiteral("high") : QStringLiteral("low"));
        break;
    }
    default:
        (port == 2 ? mwAO1 : mwAO2)->setText(TwoChannelOutputText(p));
        break;
    }
}

void TTwoChannelDiagWindow::ShowDeviceStatus()
{
    // Each tick replaces the plain caption set by SetCaptions with the caption, the supply voltage
    // formatted by SystemNumber with 1 and 3, and " V".
    Label16->setText(m_texts.rsversorgungss.text() + QStringLiteral(": ")
                     + SystemNumber(Diag.SupplyVoltage, 1, 3) + QStringLiteral(" V"));
    // The power and group lamps take their colour straight from TwoChannelLampsOf; the range and
    // configuration lamps are only red or off.
    const TTwoChannelLamps l = TwoChannelLampsOf(Diag.DeviceStatus, Diag.PowerOk, m_model);
    setLamp(LED_Power, l.Power);
    setLamp(LED_Gruppe, l.Group);
    setLamp(LED_mbAI1, red(l.RangeAI1));
    setLamp(LED_mbAI2, red(l.RangeAI2));
    QLabel *const ports[4] = {LED_ConfPort1, LED_ConfPort2, LED_ConfPort3, LED_ConfPort4};
    // ConfigPort[k] lights the k-th configuration row, counted from the top.
    for (int k = 0; k < 4; ++k)
        setLamp(ports[k], red(l.ConfigPort[k]));
    // The panel turns green again once the device answers; red while a red lamp is lit.
    setPanelColour(l.PanelFault ? PanelFault : PanelGood);
}

void TTwoChannelDiagWindow::showReadings()
{
    // All four ports are shown first, then the device status, which also sets the panel colour.
    for (int k = 0; k < 4; ++k)
        ShowPortValue(k);
    ShowDeviceStatus();
}

void TTwoChannelDiagWindow::showMissing()
{
    for (QLabel *l : {mwAI1, mwAI2, mwAO1, mwAO2})
        l->setText(QStringLiteral("-"));
    setPanelColour(PanelFault);
    // LED_Power is left out, so the power lamp keeps its last state while the device does not
    // answer.
    for (QLabel *lamp : {LED_dido1, LED_dido2, LED_Gruppe, LED_mbAI1, LED_mbAI2, LED_ConfPort1, LED_ConfPort2,
                         LED_ConfPort3, LED_ConfPort4})
        setLamp(lamp, Lamp::Off);
}

// The ZP36500 window passes its own text set and uses rsgruppenmeldu2 as the caption of the second
// status row; captions are set once the object is fully constructed.
TFormDiagZP36500::TFormDiagZP36500(QWidget *parent)
    : TTwoChannelDiagWindow("FormDiagZP36500", "DiagZP36500Timer", "diagZP36500", TwoChannelModel::ZP36500,
                            zp36500Texts, rsgruppenmeldu2, parent),
      DiagZP36500Timer(Timer)
{
    SetCaptions();
}

// The ZP6150 window differs only in its names, its text set and rsschaltausgan as the second
// status row's caption.
TFormDiagZP6150::TFormDiagZP6150(QWidget *parent)
    : TTwoChannelDiagWindow("FormDiagZP6150", "DiagZP6150Timer", "diagzp6150", TwoChannelModel::ZP6150,
                            zp6150Texts, rsschaltausgan, parent),
      DiagZP6150Timer(Timer)
{
    SetCaptions();
}

} // namespace pv
