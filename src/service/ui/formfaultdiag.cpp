/*
 * Implements the limit-value switch diagnosis window. The constructor lays out the value panel,
 * the limit lamps, a hidden acknowledge group and the error rows. setModelTexts picks the row
 * texts either for a current monitor or for the other models, and runs again after each
 * identification. On a tick the window either reads through m_chain, which is bound to Setup, and
 * showReadings turns those readings into texts and lamps, or, after a button click, sends the
 * acknowledge request in that tick's place. AckRequested is the state shared across these calls:
 * the button sets it, and opening the window or sending the request clears it.
 */
#include "service/ui/formfaultdiag.h"
#include "common/programstate.h"
#include "service/faultdiagtexts.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace pv {

using namespace faultdiag;

namespace {
// One shared set of frame texts, built once at namespace scope.
const TDiagnosisTexts kTexts{rsdiagnose, rsfehlercom, rsfehlerdiagunzulaessig, rsfirmware, rsschliessen};
// Relay and limit lamps use yellow or off.
Lamp yellow(bool on) { return on ? Lamp::Yellow : Lamp::Off; }
// Fault and error-row lamps use red or off.
Lamp red(bool on) { return on ? Lamp::Red : Lamp::Off; }
} // namespace

// FaultDiagTimer is the base class's Timer under this form's name; 500 is the polling period in
// milliseconds.
TFormFaultDiag::TFormFaultDiag(QWidget *parent)
    : TDiagnosisWindow("FormFaultDiag", "FaultDiagTimer", 500, "faultdiag", true, kTexts, parent),
      FaultDiagTimer(Timer)
{
    setFixedSize(460, 424);

    Panel1->setGeometry(8, 8, 444, 132);
    Label1 = label(Panel1, "Label1", 12, 8, 200);
    QFont big = font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    // The primary and secondary values share the same geometry; only their visibility, set by each
    // reading, decides what is seen.
    mwPrimary = label(Panel1, "mwPrimary", 12, 28, 300, 40);
    mwSecondary = label(Panel1, "mwSecondary", 12, 28, 300, 40);
    mwPrimary->setFont(big);
    mwSecondary->setFont(big);
    Label15 = label(Panel1, "Label15", 312, 8, 120);
    // Label15 holds the AC/DC text, is right-aligned and is only visible for current monitors.
    Label15->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = font();
    bold.setBold(true);
    Label3 = label(Panel1, "Label3", 12, 78, 180);
    LED_relais = label(Panel1, "LED_relais", 200, 80, 16, 16);
    mwOut = label(Panel1, "mwOut", 224, 78, 200);
    Label10 = label(Panel1, "Label10", 12, 102, 180);
    LED_fault = label(Panel1, "LED_fault", 200, 104, 16, 16);
    mwOut1 = label(Panel1, "mwOut1", 224, 102, 200);
    mwOut->setFont(bold);
    mwOut1->setFont(bold);

    // The limit lamps belong to the window itself, below the panel, not to Panel1.
    LED_GWmax = label(this, "LED_GWmax", 20, 154, 16, 16);
    Label9 = label(this, "Label9", 46, 152, 210);
    LED_GWmin = label(this, "LED_GWmin", 20, 178, 16, 16);
    Label7 = label(this, "Label7", 46, 176, 210);
    // The acknowledge group, shown only while the device asks for it.
    LED_Quittung = label(this, "LED_Quittung", 264, 154, 16, 16);
    Label2 = label(this, "Label2", 288, 152, 164);
    ButtonQuittung = new QPushButton(this);
    ButtonQuittung->setObjectName(QStringLiteral("ButtonQuittung"));
    ButtonQuittung->setGeometry(286, 174, 120, 28);
    connect(ButtonQuittung, &QPushButton::clicked, this, &TFormFaultDiag::ButtonQuittungClick);
    // The acknowledge lamp, its caption and the button stay hidden until a reading asks for
    // acknowledgement.
    for (QWidget *w : std::initializer_list<QWidget *>{LED_Quittung, Label2, ButtonQuittung})
        w->hide();

    placeStatusRows({
        {&LED_Primary, "LED_Primary", &Label12, "Label12"},
        {&LED_Secondary, "LED_Secondary", &Label11, "Label11"},
        {&LED_ErrRange, "LED_ErrRange", &Label5, "Label5"},
        {&LED_ErrExtRange, "LED_ErrExtRange", &Label14, "Label14"},
        {&LED_ErrNE43, "LED_ErrNE43", &Label13, "Label13"},
        {&LED_ErrConf, "LED_ErrConf", &Label6, "Label6"},
        {&LED_ErrDevice, "LED_ErrDevice", &Label8, "Label8"},
    }, 214);

    Label4->setGeometry(12, 388, 300, 20);
    Button1->setGeometry(352, 384, 100, 30);

    for (QLabel *lamp : lamps())
        setLamp(lamp, Lamp::Off);
    SetCaptions();
}

// The order here matches the labels array in setModelTexts, so index i is the same row in both.
std::array<QLabel *, kFaultDiagRows> TFormFaultDiag::rowLamps() const
{
    return {LED_Primary, LED_Secondary, LED_ErrRange, LED_ErrExtRange, LED_ErrNE43, LED_ErrConf, LED_ErrDevice};
}

// The relay, fault and limit lamps plus every row lamp; LED_Quittung is not included, because each
// reading sets it red itself.
std::array<QLabel *, 11> TFormFaultDiag::lamps() const
{
    const auto rows = rowLamps();
    return {LED_relais, LED_fault, LED_GWmax, LED_GWmin, rows[0], rows[1], rows[2], rows[3], rows[4], rows[5],
            rows[6]};
}

void TFormFaultDiag::SetCaptions()
{
    Label1->setText(rsmesswert);
    Label3->setText(rsrelaisausgan);
    Label10->setText(rsmeldeausgang);
    // The relay texts start as active and inactive; showReadings rewrites them from the relay and
    // fault states.
    mwOut->setText(rsaktiv);
    mwOut1->setText(rsinaktiv);
    Label9->setText(rsgrenzwertmax);
    Label7->setText(rsgrenzwertmin);
    setModelTexts();
    setFrameCaptions();
}

void TFormFaultDiag::setModelTexts()
{
    // A current monitor uses a list whose last entry is null: that row's text is emptied and its
    // label and lamp are hidden. The other models show every row.
    const bool monitor = IsCurrentMonitor(DeviceIdentity);
    const std::array<const ResourceString *, kFaultDiagRows> standard{
        &rsprimrermessw, &rssekundrermes, &rsauerhalbmess, &rsauerhalberwe,
        &rsmesswertimne, &rskonfiguratio, &rsgeraetefehleraustaus};
    const std::array<const ResourceString *, kFaultDiagRows> currentMonitor{
        &rsmesswertfehl, &rsauerhalbmess, &rshysteresezuk, &rskeineversorg,
        &rskonfiguratio, &rsgeraetefehleraustaus, nullptr};
    const auto &texts = monitor ? currentMonitor : standard;
    const std::array<QLabel *, kFaultDiagRows> labels{Label12, Label11, Label5, Label14, Label13, Label6, Label8};
    const auto lampsOfRows = rowLamps();
    for (int i = 0; i < kFaultDiagRows; ++i) {
        labels[i]->setText(texts[i] ? texts[i]->text() : QString());
        labels[i]->setVisible(texts[i] != nullptr);
        lampsOfRows[i]->setVisible(texts[i] != nullptr);
    }
    Label15->setVisible(monitor);
    // Label2 and the button read rsmemory and rsrestart for a current monitor, and rsquittung and
    // rsquittieren otherwise.
    Label2->setText(monitor ? rsmemory : rsquittung);
    ButtonQuittung->setText(monitor ? rsrestart : rsquittieren);
}

void TFormFaultDiag::prepareShow()
{
    // A click left over from the previous opening is dropped.
    AckRequested = false;
    for (QLabel *lamp : lamps())
        setLamp(lamp, Lamp::Off);
}

void TFormFaultDiag::identified()
{
    // The texts were chosen for the device the last identification before this
    // window found; the device diagnosed now decides.
    setModelTexts();
}

void TFormFaultDiag::measurementTick()
{
    if (!AckRequested) {
        TDiagnosisWindow::measurementTick();
        return;
    }
    // The acknowledge command takes this tick's place; the next one reads again.
    AckRequested = false;
    // The timer is restarted with TickMs before sending, so the next tick follows one period after
    // this request.
    m_chain.requestAcknowledge();
    Timer->start(TickMs);
    send(chain().startMeasurement());
}

void TFormFaultDiag::showReadings()
{
    // While the chain reports an acknowledged answer, nothing on the display changes in this tick.
    if (m_chain.acknowledged())
        return;
    const bool monitor = IsCurrentMonitor(DeviceIdentity);
    // The values and the unit are derived from Setup, the raw readings and the device identity
    // together; the visibility of the two value labels follows v.
    const TFaultDiagValues v = FaultDiagValuesOf(Setup, m_chain.readings(), DeviceIdentity);
    ValueUnit = FaultDiagValueUnit(Setup, DeviceIdentity);
    mwPrimary->setText(v.Primary);
    mwSecondary->setText(v.Secondary);
    mwPrimary->setVisible(v.PrimaryVisible);
    mwSecondary->setVisible(v.SecondaryVisible);
    // Only current monitors show the AC/DC text, which is derived from Setup.InputWord.
    if (monitor)
        Label15->setText(FaultDiagAcDcText(Setup.InputWord));

    // The monitor flag is passed along with the status word to choose the lamp states.
    const TFaultDiagLamps l = FaultDiagLampsOf(m_chain.readings().Status, monitor);
    setPanelColour(l.PanelFault ? PanelFault : PanelGood);
    setLamp(LED_relais, yellow(l.Relay));
    mwOut->setText(l.Relay ? rsaktiv : rsinaktiv);
    setLamp(LED_fault, red(l.FaultOutput));
    mwOut1->setText(l.FaultOutput ? rsaktiv : rsinaktiv);
    // The lamp is always red; l.Acknowledge decides whether the whole group is seen at all.
    setLamp(LED_Quittung, Lamp::Red);
    for (QWidget *w : std::initializer_list<QWidget *>{LED_Quittung, Label2, ButtonQuittung})
        w->setVisible(l.Acknowledge);
    setLamp(LED_GWmax, yellow(l.LimitMax));
    setLamp(LED_GWmin, yellow(l.LimitMin));
    const auto rows = rowLamps();
    // Row i shows l.Rows[i] in rowLamps order; rows hidden by setModelTexts still receive a
    // colour.
    for (int i = 0; i < kFaultDiagRows; ++i)
        setLamp(rows[i], red(l.Rows[i]));
}

void TFormFaultDiag::showMissing()
{
    // The relay texts are left as they are; only the values become dashes, and every lamp from
    // lamps() goes off.
    mwPrimary->setText(QStringLiteral("-"));
    mwSecondary->setText(QStringLiteral("-"));
    setPanelColour(PanelFault);
    for (QLabel *lamp : lamps())
        setLamp(lamp, Lamp::Off);
}

void TFormFaultDiag::answerForNoStep()
{
    // Dashes replace both values and the relay text; LinkStep returns to 0 and the chain is reset.
    for (QLabel *l : {mwPrimary, mwSecondary, mwOut})
        l->setText(QStringLiteral("-"));
    LinkStep = 0;
    chain().reset();
}

} // namespace pv
