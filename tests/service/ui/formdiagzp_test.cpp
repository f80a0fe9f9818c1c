// The two-channel diagnosis windows on a simulated device: opening, the port
// values by range, digital inputs, supply and status lamps, lost answers and
// refusals, for both windows.
#include "common/programstate.h"
#include "common/ui/dialogs.h"
#include "common/ui/helpseam.h"
#include "common/utils.h"
#include "devsim_diagnosis.h"
#include "service/ui/benchlink.h"
#include "service/ui/formdiagzp.h"
#include "support/testsupport.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <memory>

using namespace pv;
using devsim::Fault;
using devsim::Model;
using pvtest::BenchLink;
using pvtest::RequestSeen;

namespace {

const QString kOff = QStringLiteral("IDB_LED_OFF");
const QString kRed = QStringLiteral("IDB_LED_RT");
const QString kYellow = QStringLiteral("IDB_LED_GE");
const QString kGreen = QStringLiteral("IDB_LED_GN");

// type and variant are what the window is told to expect.
struct Window {
    const char *name;
    Model model;
    uint8_t type, variant;
};
const Window kZP36500{"ZP36500", Model::ZP36500, 13, 1};
const Window kZP6150{"ZP6150", Model::ZP6150, 15, 0};

// Any model other than the ZP36500 gets the ZP6150 window.
std::unique_ptr<TTwoChannelDiagWindow> makeWindow(const Window &w)
{
    if (w.model == Model::ZP36500)
        return std::make_unique<TFormDiagZP36500>();
    return std::make_unique<TFormDiagZP6150>();
}

class TwoChannelDiagWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        setDialogs(&script);
        CurrentLanguage = QStringLiteral("de");
        DeviceIdentity = TDeviceIdentity{};
        LinkStep = 0;
    }
    void TearDown() override
    {
        setDialogs(nullptr);
        DeviceIdentity = TDeviceIdentity{};
        LinkStep = 0;
    }
    // OUT2 set as a switch output has no analogue value, so its label stays "-".
    void use(const Window &w)
    {
        link.dev.setModel(w.model);
        link.dev.withRegisters([](devsim::RegisterImage &r) {
            r[2000] = 1;   // AI1 4-20 mA
            r[2100] = 258; // AI2 0-5 V, scaled
            r[2103] = 1;
            r[2400] = 1;   // OUT1 4-20 mA
            r[2500] = 512; // OUT2 a switch output
        });
        devsim::setTwoChannelLive(link.dev, {{50.0f, 40.0f, 50.0f, 0.0f}, {1, 0x0100, 0, 0}, 1, 241, 0});
    }
    void open(TTwoChannelDiagWindow &form, const Window &w)
    {
        form.ExpectedType = w.type;
        form.ExpectedVariant = w.variant;
        form.ExpectedOem = -1;
        form.HelpFolder = QString::fromLatin1(w.name);
        form.show();
        tick(form);
    }
    // One tick, then 300 ms on the clock so the answers arrive.
    void tick(TTwoChannelDiagWindow &form)
    {
        form.TimerTick();
        link.settle();
    }
    QStringList statusLamps(const TTwoChannelDiagWindow &f) const
    {
        QStringList out;
        // A fixed order, so expected lists index the same lamps in every test.
        for (const QLabel *l : {f.LED_Power, f.LED_Gruppe, f.LED_mbAI1, f.LED_mbAI2, f.LED_ConfPort1,
                                f.LED_ConfPort2, f.LED_ConfPort3, f.LED_ConfPort4})
            out << f.lampPicture(l);
        return out;
    }

    ScriptedDialogs script;
    BenchLink link{Model::ZP36500};
};

// Both windows open the same way and poll every 800 ms. The opening tick only identifies, and the
// ports are read at the second tick.
TEST_F(TwoChannelDiagWindow, OpensSelectsTheSetReadsThePortsAndShowsTheirValues)
{
    for (const Window &w : {kZP36500, kZP6150}) {
        SCOPED_TRACE(w.name);
        use(w);
        link.dev.setModeValue(2);
        link.dev.clearLog();
        auto form = makeWindow(w);
        open(*form, w);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->Timer->interval(), 800);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Diagnose"));
        EXPECT_EQ(helpKeyword(form.get()), QStringLiteral("HTML/%1/diagnostic.html").arg(QLatin1String(w.name)));
        EXPECT_EQ(form->Label4->text(), QStringLiteral("Firmware 03.1.2"));
        // After the opening tick no port has been read yet.
        for (const QLabel *l : {form->mwAI1, form->mwAI2, form->mwAO1, form->mwAO2})
            EXPECT_EQ(l->text(), QStringLiteral("-"));
        tick(*form);
        // Identification, two reads of 102, a write to 1999, register 2982, the four port setups
        // from 2000, 2100, 2400 and 2500, then the measurement reads.
        EXPECT_EQ(link.cb.seen(),
                  (std::vector<RequestSeen>{{3, 3000, 2}, {3, 3028, 1}, {6, 5001, 0xFFFF}, {3, 102, 1},
                                            {3, 102, 1}, {6, 1999, 2}, {3, 2982, 8}, {3, 2000, 4}, {3, 2100, 4},
                                            {3, 2400, 4}, {3, 2500, 4},
                                            {3, 6402, 8}, {3, 6469, 4}, {3, 6477, 1}, {3, 20, 1}, {3, 58, 1}}));
        EXPECT_EQ(form->mwAI1->text(), QStringLiteral("12.000 mA"));
        EXPECT_EQ(form->mwAI2->text(), QStringLiteral(" 40.00 %"));
        EXPECT_EQ(form->mwAO1->text(), QStringLiteral("10.000 mA"));
        EXPECT_EQ(form->mwAO2->text(), QStringLiteral("-"));
        EXPECT_EQ(form->lampPicture(form->LED_dido1), kYellow);
        EXPECT_EQ(form->bDI1->text(), QStringLiteral("high"));
        EXPECT_EQ(form->lampPicture(form->LED_dido2), kOff); // high byte only
        EXPECT_EQ(form->bDI2->text(), QStringLiteral("low"));
        EXPECT_EQ(form->Label16->text(), QStringLiteral("Versorgungsspannung: 24.1 V"));
        // Only the power lamp lights, green.
        EXPECT_EQ(statusLamps(*form), (QStringList{kGreen, kOff, kOff, kOff, kOff, kOff, kOff, kOff}));
        EXPECT_EQ(form->panelColour(), TDiagnosisWindow::PanelGood);
        EXPECT_EQ(form->Label14->text(), QStringLiteral("Konfigurationsfehler Port 1"));
        EXPECT_EQ(form->Label5->text(), QString::fromUtf8("Au\u00DFerhalb Messbereich AI2"));
        form->close();
    }
}

// The one status row the two windows handle differently. The ZP36500 labels it "Gruppenmeldung
// aktiv" and lights it red on 0x2000. The ZP6150 labels it "Schaltausgang aktiv" and lights it
// yellow on 0x4000. The other bit leaves the lamp off in either window.
TEST_F(TwoChannelDiagWindow, TheStatusRowThatDiffersBetweenTheTwoWindows)
{
    struct Case {
        Window w;
        uint16_t status;
        const char *label10;
        QString group;
        bool panelFault;
    };
    const Case cases[] = {
        {kZP36500, 0x2000, "Gruppenmeldung aktiv", kRed, true},
        {kZP36500, 0x4000, "Gruppenmeldung aktiv", kOff, false},
        {kZP6150, 0x4000, "Schaltausgang aktiv", kYellow, false},
        {kZP6150, 0x2000, "Schaltausgang aktiv", kOff, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.w.name);
        use(c.w);
        // The 0x0502 added to every case lights the same lamps each time: power, mbAI2, ConfPort1
        // and ConfPort3 red.
        devsim::setTwoChannelLive(link.dev, {{50, 50, 50, 50}, {0, 0, 0, 0}, 0, 180, uint16_t(c.status | 0x0502)});
        auto form = makeWindow(c.w);
        open(*form, c.w);
        // The second tick reads the ports and the status.
        tick(*form);
        EXPECT_EQ(form->Label10->text(), QString::fromLatin1(c.label10));
        EXPECT_EQ(statusLamps(*form), (QStringList{kRed, c.group, kOff, kRed, kRed, kOff, kRed, kOff}));
        EXPECT_EQ(form->panelColour(), TDiagnosisWindow::PanelFault); // power and ranges are faults
        form->close();
    }
}

TEST_F(TwoChannelDiagWindow, LostAnswersShowDashesAndRedAndTheWindowRecovers)
{
    use(kZP6150);
    auto form = makeWindow(kZP6150);
    open(*form, kZP6150);
    tick(*form);
    // The device still tells who it is but no longer its values and setup.
    link.dev.addFault({Fault::Silence, -1, 3, 6402});
    link.dev.addFault({Fault::Silence, -1, 3, 2000});
    // The requests sent here go unanswered.
    tick(*form);
    // The first miss keeps the last values.
    tick(*form); // first miss
    EXPECT_EQ(form->MissCount, 1);
    EXPECT_EQ(form->mwAI1->text(), QStringLiteral("12.000 mA"));
    // Identification still answers, so the window goes on to the setup, which is lost.
    tick(*form); // identified; the setup is lost
    tick(*form); // second miss
    for (const QLabel *l : {form->mwAI1, form->mwAI2, form->mwAO1, form->mwAO2})
        EXPECT_EQ(l->text(), QStringLiteral("-"));
    EXPECT_EQ(form->panelColour(), TDiagnosisWindow::PanelFault);
    EXPECT_EQ(form->lampPicture(form->LED_dido1), kOff);
    EXPECT_EQ(form->lampPicture(form->LED_Power), kGreen); // keeps its state
    // The input text is kept as well, although its lamp is off.
    EXPECT_EQ(form->bDI1->text(), QStringLiteral("high"));

    link.dev.clearFaults();
    // One tick identifies and reads the setup, the next measures.
    tick(*form);
    tick(*form);
    EXPECT_EQ(form->mwAI1->text(), QStringLiteral("12.000 mA"));
    // Answers again: the panel follows the status, not the lost answers.
    EXPECT_EQ(form->panelColour(), TDiagnosisWindow::PanelGood);
}

// Another model is refused, but these windows do not check the OEM number.
TEST_F(TwoChannelDiagWindow, RefusesAnotherModelButNotAnOemNumber)
{
    struct Case {
        const char *what;
        Window device, window;
        uint8_t oem;
        bool refused;
    };
    const Case cases[] = {
        {"ZP36500 window on a ZP6150", kZP6150, kZP36500, 0, true},
        {"ZP6150 window on a ZP36500", kZP36500, kZP6150, 0, true},
        {"OEM 1 is not looked at", kZP6150, kZP6150, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        use(c.device);
        link.dev.setIdentity(c.oem, 'A', 0x0312);
        link.dev.clearLog();
        script.clearShown();
        auto form = makeWindow(c.window);
        open(*form, c.window);
        EXPECT_EQ(form->isVisible(), !c.refused);
        if (c.refused) {
            ASSERT_EQ(script.messages().size(), 1);
            EXPECT_TRUE(script.messages()[0].startsWith(QString::fromUtf8("Diagnose nicht m\u00F6glich")));
            // Only identification requests went out before the refusal; no setup or measurement
            // read followed.
            EXPECT_LE(link.cb.seen().size(), 4u);
        } else {
            EXPECT_TRUE(script.messages().isEmpty());
        }
        // Closed in either case, so the next case starts with no window open.
        form->close();
    }
}

} // namespace
