// The limit-value switches' diagnosis window on a simulated device: opening,
// texts per model, lamps, the acknowledge command, lost answers, refusals.
#include "common/programstate.h"
#include "common/ui/dialogs.h"
#include "common/ui/helpseam.h"
#include "common/utils.h"
#include "devsim_diagnosis.h"
#include "service/ui/benchlink.h"
#include "service/ui/formfaultdiag.h"
#include "support/testsupport.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace pv;
using devsim::Fault;
using devsim::Model;
using pvtest::BenchLink;
using pvtest::RequestSeen;

namespace {

const QString kOff = QStringLiteral("IDB_LED_OFF");
const QString kRed = QStringLiteral("IDB_LED_RT");
const QString kYellow = QStringLiteral("IDB_LED_GE");

class FaultDiagWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        setDialogs(&script);
        CurrentLanguage = QStringLiteral("de");
        DeviceIdentity = TDeviceIdentity{};
        LinkStep = 0;
        devsim::followAcknowledge(link.dev);
    }
    void TearDown() override
    {
        setDialogs(nullptr);
        DeviceIdentity = TDeviceIdentity{};
        LinkStep = 0;
    }

    // Opens the window as the editor of `variant` does, identifies and reads the setup.
    void open(TFormFaultDiag &form, uint8_t variant, const char *folder = "zv58300")
    {
        form.ExpectedType = 4;
        form.ExpectedVariant = variant;
        form.ExpectedOem = -1;
        form.HelpFolder = QString::fromLatin1(folder);
        form.show();
        form.FaultDiagTimerTimer();
        link.settle();
    }
    void tick(TFormFaultDiag &form)
    {
        form.FaultDiagTimerTimer();
        link.settle();
    }
    QStringList rowLamps(const TFormFaultDiag &f) const
    {
        QStringList out;
        for (const QLabel *l : {f.LED_Primary, f.LED_Secondary, f.LED_ErrRange, f.LED_ErrExtRange, f.LED_ErrNE43,
                                f.LED_ErrConf, f.LED_ErrDevice})
            out << f.lampPicture(l);
        return out;
    }
    QStringList rowTexts(const TFormFaultDiag &f) const
    {
        QStringList out;
        for (const QLabel *l : {f.Label12, f.Label11, f.Label5, f.Label14, f.Label13, f.Label6, f.Label8})
            out << (l->isHidden() ? QStringLiteral("(hidden)") : l->text());
        return out;
    }

    ScriptedDialogs script;
    BenchLink link{Model::ZV58300};
};

TEST_F(FaultDiagWindow, OpensReadsTheSetupAndShowsValueRelayAndLimits)
{
    link.dev.withRegisters([](devsim::RegisterImage &r) {
        r[2000] = 0; // 4-20 mA
        r[2010] = 0; // the primary value
    });
    devsim::setLimitLive(link.dev, {12000, 500, 0x1008});
    TFormFaultDiag form;
    open(form, 2);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Diagnose")); // no port
    EXPECT_EQ(helpKeyword(&form), QStringLiteral("HTML/zv58300/diagnostic.html"));
    EXPECT_EQ(form.Label4->text(), QStringLiteral("Firmware 03.1.2")); // German catalogue
    EXPECT_EQ(form.FaultDiagTimer->interval(), 500);
    EXPECT_TRUE(form.FaultDiagTimer->isActive());
    EXPECT_EQ(form.TimerTag, TFormFaultDiag::TagMeasure);
    EXPECT_EQ(LinkStep, 0);
    tick(form);
    EXPECT_EQ(link.cb.seen(), (std::vector<RequestSeen>{{3, 3000, 2}, {3, 3028, 1}, {6, 5001, 0xFFFF}, {3, 102, 1},
                                                        {3, 102, 1}, {3, 2000, 1}, {3, 2010, 2}, {3, 0, 5}}));
    // Byte-exact: the measurement reads five registers from 0.
    EXPECT_EQ(link.dev.requests().back().left(6), QByteArray::fromHex("440300000005"));
    EXPECT_EQ(form.mwPrimary->text(), QStringLiteral("12.00 mA"));
    EXPECT_FALSE(form.mwPrimary->isHidden());
    EXPECT_TRUE(form.mwSecondary->isHidden());
    EXPECT_EQ(form.lampPicture(form.LED_relais), kYellow);
    EXPECT_EQ(form.mwOut->text(), QStringLiteral("aktiv"));
    EXPECT_EQ(form.lampPicture(form.LED_fault), kOff);
    EXPECT_EQ(form.mwOut1->text(), QStringLiteral("inaktiv"));
    EXPECT_EQ(form.lampPicture(form.LED_GWmax), kYellow);
    EXPECT_EQ(form.lampPicture(form.LED_GWmin), kOff);
    EXPECT_EQ(rowLamps(form), QStringList(7, kOff));
    EXPECT_EQ(form.panelColour(), TFormFaultDiag::PanelGood);
    EXPECT_TRUE(form.ButtonQuittung->isHidden());
    EXPECT_TRUE(form.Label15->isHidden());

    // The status word as it changes.
    devsim::setLimitLive(link.dev, {-500, -25, 0x6011});
    link.dev.withRegisters([](devsim::RegisterImage &r) { r[2010] = 1; });
    tick(form);
    EXPECT_EQ(form.mwPrimary->text(), QStringLiteral("-0.50 mA")); // the setup is read once per start
    EXPECT_EQ(form.lampPicture(form.LED_fault), kRed);
    EXPECT_EQ(form.mwOut1->text(), QStringLiteral("aktiv"));
    EXPECT_EQ(form.lampPicture(form.LED_GWmin), kYellow);
    EXPECT_EQ(rowLamps(form), (QStringList{kRed, kOff, kOff, kOff, kOff, kRed, kOff}));
    EXPECT_EQ(form.panelColour(), TFormFaultDiag::PanelFault);
}

TEST_F(FaultDiagWindow, TheCurrentMonitorHasItsOwnRowsAcDcTextAndAcknowledgeCaptions)
{
    link.dev.setModel(Model::ZV58500);
    devsim::followAcknowledge(link.dev);
    link.dev.withRegisters([](devsim::RegisterImage &r) {
        r[2000] = 0x0201; // AC TRMS behind an external shunt of 60 mV at 10000 A
        r.setFloat(2005, 60.0f);
        r.setFloat(2007, 10000.0f);
    });
    devsim::setLimitLive(link.dev, {15000, 0, 0x0120});
    // The last identification before the window's own found a ZV58300.
    DeviceIdentity.DeviceType = 4;
    DeviceIdentity.Variant = 2;
    TFormFaultDiag form;
    open(form, 3, "ZV58500");
    tick(form);
    EXPECT_EQ(rowTexts(form),
              (QStringList{QStringLiteral("Messwert fehlerhaft"), QString::fromUtf8("Au\u00DFerhalb Messbereich"),
                           QStringLiteral("Hysterese zu klein"), QStringLiteral("keine Versorgungsspannung"),
                           QStringLiteral("Konfigurationsfehler"),
                           QString::fromUtf8("Ger\u00E4tefehler, Austausch notwendig"), QStringLiteral("(hidden)")}));
    EXPECT_TRUE(form.LED_ErrDevice->isHidden());
    EXPECT_EQ(form.Label15->text(), QStringLiteral("AC TRMS"));
    EXPECT_FALSE(form.Label15->isHidden());
    EXPECT_EQ(form.mwPrimary->text(), QStringLiteral(" 25.0 kA"));
    // $0100 is out of range here, $0020 lights nothing.
    EXPECT_EQ(rowLamps(form), (QStringList{kOff, kRed, kOff, kOff, kOff, kOff, kOff}));
    EXPECT_EQ(form.panelColour(), TFormFaultDiag::PanelGood);
    EXPECT_EQ(form.Label2->text(), QStringLiteral("Memory"));
    EXPECT_EQ(form.ButtonQuittung->text(), QStringLiteral("Restart"));
    EXPECT_EQ(link.cb.seen()[5], (RequestSeen{3, 2000, 9}));
}

TEST_F(FaultDiagWindow, AcknowledgeIsSentOnTheNextTickAndTheValuesAreReadOnTheTickAfter)
{
    devsim::setLimitLive(link.dev, {12000, 500, 0x1800});
    TFormFaultDiag form;
    open(form, 2);
    tick(form);
    ASSERT_FALSE(form.ButtonQuittung->isHidden());
    EXPECT_FALSE(form.Label2->isHidden());
    EXPECT_EQ(form.lampPicture(form.LED_Quittung), kRed);
    EXPECT_EQ(form.Label2->text(), QStringLiteral("Quittung?"));
    EXPECT_EQ(form.ButtonQuittung->text(), QStringLiteral("Quittieren"));

    form.ButtonQuittung->click();
    link.dev.clearLog();
    form.MissCount = 1; // the acknowledge tick leaves the count as it is
    tick(form);
    EXPECT_EQ(link.cb.seen(), (std::vector<RequestSeen>{{6, 11, 1}}));
    EXPECT_EQ(link.dev.requests()[0].left(6), QByteArray::fromHex("4406000b0001"));
    EXPECT_EQ(form.MissCount, 1);
    EXPECT_EQ(LinkStep, 0);
    EXPECT_FALSE(form.ButtonQuittung->isHidden()); // nothing read yet
    tick(form);
    EXPECT_EQ(link.cb.seen().back(), (RequestSeen{3, 0, 5}));
    EXPECT_EQ(form.MissCount, 0);
    EXPECT_TRUE(form.ButtonQuittung->isHidden());
    EXPECT_TRUE(form.LED_Quittung->isHidden());
    EXPECT_EQ(form.lampPicture(form.LED_relais), kOff); // the device let go of the relay

    // A click is forgotten when the window closes.
    form.ButtonQuittung->click();
    form.close();
    form.show();
    EXPECT_FALSE(form.AckRequested);
}

TEST_F(FaultDiagWindow, LostAnswersShowDashesAndRedThenTheWindowRecovers)
{
    devsim::setLimitLive(link.dev, {12000, 500, 0x1000});
    TFormFaultDiag form;
    open(form, 2);
    tick(form);
    // The device still tells who it is but no longer its values and setup.
    link.dev.addFault({Fault::Silence, -1, 3, 0});
    link.dev.addFault({Fault::Silence, -1, 3, 2000});
    tick(form);   // lost
    tick(form);   // first miss: identify again at the next tick
    EXPECT_EQ(form.MissCount, 1);
    EXPECT_EQ(form.mwPrimary->text(), QStringLiteral("12.00 mA"));
    tick(form);   // identified; the setup is lost
    tick(form);   // second miss
    EXPECT_EQ(form.MissCount, 2);
    EXPECT_EQ(form.mwPrimary->text(), QStringLiteral("-"));
    EXPECT_EQ(form.mwSecondary->text(), QStringLiteral("-"));
    EXPECT_EQ(form.panelColour(), TFormFaultDiag::PanelFault);
    for (QLabel *l : form.lamps())
        EXPECT_EQ(form.lampPicture(l), kOff) << l->objectName().toStdString();
    EXPECT_EQ(form.mwOut->text(), QStringLiteral("aktiv")); // keeps its state

    link.dev.clearFaults();
    tick(form); // identifies and reads the setup
    tick(form); // measures
    EXPECT_EQ(form.mwPrimary->text(), QStringLiteral("12.00 mA"));
    EXPECT_EQ(form.panelColour(), TFormFaultDiag::PanelGood);
    EXPECT_EQ(form.MissCount, 0);
}

TEST_F(FaultDiagWindow, ARefusedSetupRegisterShowsDashWhereItIsNeededAndTheRestGoesOn)
{
    link.dev.addFault({Fault::Exception, -1, 3, 2000});
    devsim::setLimitLive(link.dev, {12000, 500, 0x1000});
    TFormFaultDiag form;
    open(form, 2);
    tick(form);
    tick(form);
    EXPECT_EQ(form.MissCount, 0);
    EXPECT_EQ(form.mwPrimary->text(), QStringLiteral("-"));
    EXPECT_EQ(form.lampPicture(form.LED_relais), kYellow);
    EXPECT_EQ(form.TimerTag, TFormFaultDiag::TagMeasure);
}

TEST_F(FaultDiagWindow, RefusesAnotherModelOrOemAndSendsNothingAfterTheIdentification)
{
    struct Case {
        const char *what;
        Model model;
        uint8_t oem;
        uint8_t expectedVariant;
        const char *message;
    };
    const Case cases[] = {
        {"ZV58300 editor on a ZV58500", Model::ZV58500, 0, 2, "Diagnose nicht m\u00F6glich"},
        {"ZV58700 editor on a ZV58300", Model::ZV58300, 0, 4, "Diagnose nicht m\u00F6glich"},
        {"OEM 1", Model::ZV58300, 1, 2, "Diagnose nicht m\u00F6glich"},
        {"a temperature transmitter", Model::ZK73300, 0, 2, "Diagnose nicht m\u00F6glich"},
        {"OEM 0 passes", Model::ZV58300, 0, 2, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        link.dev.setModel(c.model);
        link.dev.setIdentity(c.oem, 'A', 0x0312);
        link.dev.clearLog();
        script.clearShown();
        TFormFaultDiag form;
        open(form, c.expectedVariant);
        if (c.message) {
            ASSERT_EQ(script.messages().size(), 1);
            EXPECT_TRUE(script.messages()[0].startsWith(QString::fromUtf8(c.message)));
            EXPECT_FALSE(form.isVisible());
            EXPECT_FALSE(link.handlerInstalled());
            for (const RequestSeen &r : link.cb.seen())
                EXPECT_TRUE(r.reg == 3000 || r.reg == 3028 || r.reg == 5001 || r.reg == 22 || r.reg == 102) << r.reg;
            EXPECT_LE(link.cb.seen().size(), 4u);
        } else {
            EXPECT_TRUE(script.messages().isEmpty());
            EXPECT_TRUE(form.isVisible());
            form.close();
        }
    }
}

} // namespace

// The link's faults at the window: an answer that comes too late, with a
// spoilt CRC, or cut by a pause so long that its rest comes only after the
// link has given up (a shorter pause lets the repeats join into a whole
// answer, which is one) is no answer. The
// poll is missed, nothing of it is shown, and the window goes on once the
// device answers well again; the acknowledge write under the same faults is
// not taken as done.
TEST_F(FaultDiagWindow, LateBadCrcAndSplitAnswersAreMissedAndShowNothingOfThem)
{
    struct Case {
        const char *what;
        devsim::FaultRule rule;
    } cases[] = {
        {"late", {.kind = Fault::Late, .ms = 1200}},
        {"bad CRC", {.kind = Fault::BadCrc}},
        {"split by a pause", {.kind = Fault::SplitByPause, .ms = 1500, .at = 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        link.dev.clearFaults();
        devsim::setLimitLive(link.dev, {12000, 500, 0x1800});
        TFormFaultDiag form;
        open(form, 2);
        tick(form);
        ASSERT_EQ(form.mwPrimary->text(), QStringLiteral("12.00 mA"));
        ASSERT_FALSE(form.ButtonQuittung->isHidden());

        // A poll under the fault: what the device would say now is not shown.
        devsim::setLimitLive(link.dev, {-500, -25, 0x2811});
        devsim::FaultRule poll = c.rule;
        poll.function = 3;
        poll.firstRegister = 0;
        link.dev.addFault(poll);
        tick(form);
        tick(form);
        EXPECT_EQ(form.MissCount, 1);
        EXPECT_EQ(form.mwPrimary->text(), QStringLiteral("12.00 mA"));
        EXPECT_EQ(form.lampPicture(form.LED_fault), kOff);
        EXPECT_EQ(form.lampPicture(form.LED_GWmin), kOff);

        // The acknowledge write under the fault: its answer never counts.
        link.dev.clearFaults();
        devsim::setLimitLive(link.dev, {12000, 500, 0x1800});
        tick(form); // identifies again
        tick(form); // reads the setup and measures
        ASSERT_FALSE(form.ButtonQuittung->isHidden());
        devsim::FaultRule ack = c.rule;
        ack.function = 6;
        link.dev.addFault(ack);
        form.ButtonQuittung->click();
        tick(form);
        tick(form);
        EXPECT_NE(LinkStep, 15);
        EXPECT_FALSE(form.ButtonQuittung->isHidden());

        // Answers well again: the window goes on.
        link.dev.clearFaults();
        for (int i = 0; i < 4 && form.MissCount != 0; ++i)
            tick(form);
        tick(form);
        EXPECT_EQ(form.MissCount, 0);
        EXPECT_EQ(form.mwPrimary->text(), QStringLiteral("12.00 mA"));
        form.close();
        link.settle(3000);
    }
}
