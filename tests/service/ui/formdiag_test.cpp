// The transmitter diagnosis window on a simulated device: opening, refusing,
// polling, lost answers and closing.
#include "common/programstate.h"
#include "common/ui/dialogs.h"
#include "common/ui/helpseam.h"
#include "common/utils.h"
#include "service/ui/benchlink.h"
#include "service/ui/formdiag.h"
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

// The fixture resets the program-wide state both before and after each test. BenchLink registers
// itself as the service link on construction and removes itself on destruction.
class DiagWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        setDialogs(&script);
        CurrentLanguage = QStringLiteral("de");
        DeviceIdentity = TDeviceIdentity{};
        ServiceMode = false;
        LinkStep = 0;
    }
    void TearDown() override
    {
        setDialogs(nullptr);
        ServiceMode = false;
        DeviceIdentity = TDeviceIdentity{};
        LinkStep = 0;
    }

    // Opens the window as a ZK73300 editor does and runs its first tick.
    void open(TFormDiag &form, int oem = -1)
    {
        // What a ZK73300 editor expects. The first tick, called by hand, identifies the device and
        // reads the setup. settle then moves the clock 300 ms so the device's answers arrive.
        form.ExpectedType = 2;
        form.ExpectedVariant = 2;
        form.ExpectedOem = oem;
        form.HelpFolder = QStringLiteral("zk73300");
        form.show();
        form.DiagTimerTimer();
        link.settle();
    }
    QStringList lamps(const TFormDiag &f) const
    {
        QStringList out;
        // A fixed order, so expected lists index the same lamps in every test.
        for (const QLabel *l : {f.LEDrangeout, f.LEDsensorbruch, f.LEDparaRange, f.LEDparaInput, f.LEDdeviceError})
            out << f.lampPicture(l);
        return out;
    }
    QColor panel(const TFormDiag &f) const { return f.Panel1->palette().color(QPalette::Window); }

    ScriptedDialogs script;
    // Declared after `script`, so the link is torn down first.
    BenchLink link{Model::ZK73300};
};

const QString kOff = QStringLiteral("IDB_LED_OFF");
const QString kRed = QStringLiteral("IDB_LED_RT");

TEST_F(DiagWindow, OpensIdentifiesReadsTheSetupAndShowsTheValues)
{
    // Firmware 0x0312 is shown as "03.1.2".
    link.dev.setIdentity(0, 'A', 0x0312);
    devsim::setLiveValues(link.dev, {41.0f, 21.0f, 41.0f});
    TFormDiag form;
    open(form);

    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Label4->text(), QStringLiteral("Firmware:  03.1.2"));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Messwert")); // German catalogue
    EXPECT_EQ(form.mwTemp->text(), QString::fromUtf8("41.0 \u00B0C"));
    // The output runs 4-20 mA, so 41 % gives 4 + 16 × 0.41 = 10.56 mA.
    EXPECT_EQ(form.mwOut->text(), QStringLiteral("10.56 mA (41.0 %)")); // 4-20 mA
    EXPECT_EQ(lamps(form), QStringList(5, kOff));
    EXPECT_EQ(panel(form), TFormDiag::PanelGood);
    EXPECT_EQ(helpKeyword(&form), QStringLiteral("HTML/zk73300/diagnostic.html"));
    // The bench has no port, so the title has nothing after the dash.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Diagnose -"));
    // Identification (3000, 3028, the write to 5001, 22), then the setup (5100, 5200, 5207), then
    // the first measurement (0, 17, 12).
    EXPECT_EQ(link.cb.seen(), (std::vector<RequestSeen>{{3, 3000, 2}, {3, 3028, 1}, {6, 5001, 0xFFFF}, {3, 22, 1},
                                                        {3, 5100, 2}, {3, 5200, 1}, {3, 5207, 1},
                                                        {3, 0, 4}, {3, 17, 1}, {3, 12, 2}}));
    // Measuring from now on, every 500 ms.
    EXPECT_TRUE(form.DiagTimer->isActive());
    EXPECT_EQ(form.DiagTimer->interval(), 500);
    EXPECT_EQ(form.DiagTimerTag, TFormDiag::TagMeasure);
    EXPECT_EQ(LinkStep, 0);

    devsim::setLiveValues(link.dev, {60.0f, 21.0f, 60.0f});
    // Lights only the second lamp and turns the panel to fault.
    devsim::setStatus(link.dev, 0x00, 0x06);
    link.dev.clearLog();
    // Once the setup is read, each tick sends only the three measurement reads.
    form.DiagTimerTimer();
    link.settle();
    EXPECT_EQ(link.cb.seen(), (std::vector<RequestSeen>{{3, 0, 4}, {3, 17, 1}, {3, 12, 2}}));
    EXPECT_EQ(form.mwTemp->text(), QString::fromUtf8("60.0 \u00B0C"));
    EXPECT_EQ(lamps(form), (QStringList{kOff, kRed, kOff, kOff, kOff}));
    EXPECT_EQ(panel(form), TFormDiag::PanelFault);
}

TEST_F(DiagWindow, RefusesWhatTheEditorDoesNotExpect)
{
    struct Case {
        const char *what;
        Model model;
        uint8_t oem;
        int expectedOem;
        bool silent;
        const char *message; // nullptr: the window opens
    };
    // With expectedOem -1, OEM 0 and 2 pass and OEM 1 is refused. An explicit 3 refuses a device
    // with OEM 2.
    const Case cases[] = {
        {"no answer", Model::ZK73300, 0, -1, true, "Fehler:\nkeine Kommunikation mit dem Ger\u00E4t m\u00F6glich."},
        {"another model", Model::ZK73500, 0, -1, false, "Diagnose nicht m\u00F6glich"},
        {"a limit-value switch", Model::ZV58500, 0, -1, false, "Diagnose nicht m\u00F6glich"},
        {"OEM 1 refused", Model::ZK73300, 1, -1, false, "Diagnose nicht m\u00F6glich"},
        {"OEM 0 passes", Model::ZK73300, 0, -1, false, nullptr},
        {"OEM 2 passes", Model::ZK73300, 2, -1, false, nullptr},
        {"OEM must be 3", Model::ZK73300, 2, 3, false, "Diagnose nicht m\u00F6glich"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        link.dev.setModel(c.model);
        link.dev.setIdentity(c.oem, 'A', 0x0312);
        link.dev.clearFaults();
        if (c.silent)
            link.dev.addFault({Fault::Silence});
        link.dev.clearLog();
        script.clearShown();
        TFormDiag form;
        open(form, c.expectedOem);
        if (c.message) {
            ASSERT_EQ(script.messages().size(), 1);
            // Only the start is compared, since the message may carry a list of reasons after it.
            EXPECT_TRUE(script.messages()[0].startsWith(QString::fromUtf8(c.message))) << script.messages()[0].toStdString();
            EXPECT_FALSE(form.isVisible());
            EXPECT_FALSE(form.DiagTimer->isActive());
            EXPECT_FALSE(link.handlerInstalled());
            // Nothing but the identification went to the device.
            for (const RequestSeen &r : link.cb.seen())
                EXPECT_TRUE(r.reg == 3000 || r.reg == 3028 || r.reg == 5001 || r.reg == 22 || r.reg == 102)
                    << r.reg;
        } else {
            EXPECT_TRUE(script.messages().isEmpty());
            EXPECT_TRUE(form.isVisible());
            form.close();
        }
    }
}

// One lost answer sends the window back to identification and keeps the shown values. Two misses
// in a row replace them with dashes, turn the panel to fault and switch the lamps off.
TEST_F(DiagWindow, OneLostAnswerStartsOverTwoInARowShowDashes)
{
    TFormDiag form;
    open(form);
    const QString shown = form.mwTemp->text();
    // Only the next read of the status register 17 goes unanswered.
    link.dev.addFault({Fault::Silence, 1, 3, 17});

    form.DiagTimerTimer(); // the status answer is lost
    link.settle();
    // This tick finds the answer missing, and LinkStep 0 shows the request was dropped.
    form.DiagTimerTimer(); // finds it missing: identify again at the next tick
    EXPECT_EQ(form.MissCount, 1);
    EXPECT_EQ(form.DiagTimerTag, TFormDiag::TagStart);
    EXPECT_EQ(LinkStep, 0);
    EXPECT_EQ(form.mwTemp->text(), shown);
    const int detects = link.detects;
    // TagStart makes this tick run the identification again.
    form.DiagTimerTimer();
    link.settle();
    EXPECT_EQ(link.detects, detects + 1);
    form.DiagTimerTimer(); // a measurement on an idle link
    link.settle();
    // A complete measurement resets the miss count.
    EXPECT_EQ(form.MissCount, 0);
    EXPECT_EQ(form.mwTemp->text(), shown);

    // From here every read of 17 goes unanswered.
    link.dev.addFault({Fault::Silence, -1, 3, 17});
    form.DiagTimerTimer();
    link.settle();
    form.DiagTimerTimer(); // first miss
    EXPECT_NE(form.mwTemp->text(), QStringLiteral("-"));
    // The identification and setup succeed; only the status is lost again.
    form.DiagTimerTimer(); // identifies again, reads the setup, loses the status again
    link.settle();
    form.DiagTimerTimer(); // second miss
    EXPECT_EQ(form.MissCount, 2);
    for (const QLabel *l : {form.mwTemp, form.mwVergl, form.mwOut})
        EXPECT_EQ(l->text(), QStringLiteral("-"));
    EXPECT_EQ(panel(form), TFormDiag::PanelFault);
    EXPECT_EQ(lamps(form), QStringList(5, kOff));
}

// An exception answer to the output read is treated like a missing one: the old output text stays
// and the next tick counts a miss.
TEST_F(DiagWindow, ABrokenAnswerCountsAsMissingAndShowsNothingOfIt)
{
    TFormDiag form;
    open(form);
    const QString output = form.mwOut->text();
    link.dev.addFault({Fault::Exception, -1, 3, 12});
    form.DiagTimerTimer();
    link.settle();
    EXPECT_EQ(form.mwOut->text(), output);
    EXPECT_EQ(LinkStep, 0); // nothing is in flight any more
    form.DiagTimerTimer();
    EXPECT_EQ(form.MissCount, 1);
    EXPECT_EQ(form.DiagTimerTag, TFormDiag::TagStart);
}

// An answer arriving while no step waits for it, passed straight to the window, clears the values
// to dashes and leaves the link idle.
TEST_F(DiagWindow, AnAnswerNoStepWaitsForShowsDashes)
{
    TFormDiag form;
    open(form);
    const uint8_t late[] = {68, 3, 2, 0, 0, 0, 0};
    form.DeviceResponse(late, 0, 7);
    for (const QLabel *l : {form.mwTemp, form.mwVergl, form.mwOut})
        EXPECT_EQ(l->text(), QStringLiteral("-"));
    EXPECT_EQ(LinkStep, 0);
}

TEST_F(DiagWindow, OutputAtItsFaultValueAndColdJunctionInServiceMode)
{
    link.dev.withRegisters([](devsim::RegisterImage &r) {
        r[5200] = 1; // 4-20 mA
        r[5207] = 2; // fault value low, 3.5 mA
    });
    devsim::setLiveValues(link.dev, {20.0f, 22.5f, 50.0f});
    // This status puts the output on its fault value. Neither mode lights a lamp for it, but the
    // panel shows fault.
    devsim::setStatus(link.dev, 0x40, 0x00);
    for (const bool service : {false, true}) {
        // Set before the window is made, so the opening sees the mode.
        ServiceMode = service;
        TFormDiag form;
        open(form);
        EXPECT_EQ(form.mwOut->text(), QStringLiteral("3.50 mA (FEHLER)"));
        EXPECT_EQ(form.mwVergl->text(), QString::fromUtf8("22.5 \u00B0C"));
        // The cold-junction row is read in both modes but shown only in service mode.
        EXPECT_EQ(form.mwVergl->isHidden(), !service);
        EXPECT_EQ(form.Label2->isHidden(), !service);
        EXPECT_EQ(panel(form), TFormDiag::PanelFault);
        EXPECT_EQ(lamps(form), QStringList(5, kOff)); // the output fault lights no lamp
        form.close();
    }
}

TEST_F(DiagWindow, ClosingWaitsForTheAnswerInFlightAndLeavesNoHandler)
{
    TFormDiag form;
    open(form);
    // Called without settle, so the measurement's answer is still outstanding when the window is
    // closed.
    form.DiagTimerTimer(); // a measurement in flight
    ASSERT_NE(LinkStep, 0);
    // Closing waits for that answer, leaves no handler or timer, and clears HelpFolder.
    form.Button1->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(LinkStep, 0);
    EXPECT_FALSE(link.handlerInstalled());
    EXPECT_FALSE(form.DiagTimer->isActive());
    EXPECT_TRUE(form.HelpFolder.isEmpty());

    // Opened again by an editor that passes no folder.
    form.show();
    EXPECT_EQ(helpKeyword(&form), QStringLiteral("HTML/common/diagnostic.html"));
    EXPECT_EQ(form.DiagTimerTag, TFormDiag::TagStart);
    EXPECT_EQ(form.MissCount, 0);
    EXPECT_EQ(lamps(form), QStringList(5, kOff));
}

TEST_F(DiagWindow, ACloseDuringTheIdentificationSendsNothingAfterIt)
{
    TFormDiag form;
    // Closes the window from inside the identification. Afterwards no setup read (5100) may go
    // out.
    link.duringDetect = [&] { form.Button1->click(); };
    open(form);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(link.handlerInstalled());
    for (const RequestSeen &r : link.cb.seen())
        EXPECT_NE(r.reg, 5100);
}

TEST_F(DiagWindow, ALostSetupAnswerIsNoticedByTheNextTick)
{
    // Only the first answer to the last setup read is lost, so the window still starts its timer.
    link.dev.addFault({Fault::Silence, 1, 3, 5207});
    TFormDiag form;
    open(form);
    EXPECT_TRUE(form.DiagTimer->isActive());
    form.DiagTimerTimer();
    EXPECT_EQ(form.MissCount, 1);
    // The next tick re-identifies and reads the setup again, this time answered.
    form.DiagTimerTimer(); // identifies and reads the setup again
    link.settle();
    EXPECT_EQ(form.DiagTimerTag, TFormDiag::TagMeasure);
    // The output of 23.5 % on 4-20 mA gives 4 + 16 × 0.235 = 7.76 mA.
    EXPECT_EQ(form.mwOut->text(), QStringLiteral("7.76 mA (23.5 %)"));
}

} // namespace
