// The simulation window on a simulated device: what it reads and shows, the
// writes the buttons and value controls make, closing and its position.
#include "common/programstate.h"
#include "support/testshell.h"
#include "common/ui/dialogform.h"
#include "common/ui/dialogs.h"
#include "common/ui/helpseam.h"
#include "common/utils.h"
#include "link/ui/modbusform.h"
#include "service/ui/benchlink.h"
#include "service/ui/simulationform.h"
#include "support/heapgrowth.h"
#include "support/systemlocale.h"
#include "support/testsupport.h"

#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace pv;
using devsim::Fault;
using devsim::Model;
using pvtest::BenchLink;
using pvtest::RequestSeen;

namespace {

class SimWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        setDialogs(&script);
        link = std::make_unique<TModbusForm>();
        ModbusForm = link.get();
        core = std::make_unique<pvtest::TestShell>();
        CoreForm = core.get();
        core->TemperatureUnit = 0;
        CurrentLanguage = QStringLiteral("de");
        DialogForm = &question;
        DeviceIdentity = TDeviceIdentity{};
        LinkStep = 0;
    }
    void TearDown() override
    {
        setDialogs(nullptr);
        DialogForm = nullptr;
        CoreForm = nullptr;
        core.reset();
        ModbusForm = nullptr;
        link.reset();
        DeviceIdentity = TDeviceIdentity{};
        LinkStep = 0;
    }

    // Opens the window as a ZK73300 editor does and reads the device.
    std::unique_ptr<TSimulationForm> open(uint8_t type = 2, uint8_t variant = 2)
    {
        auto f = std::make_unique<TSimulationForm>();
        f->ExpectedType = type;
        f->ExpectedVariant = variant;
        f->ExpectedOem = -1;
        f->HelpFolder = QStringLiteral("zk73300");
        f->show();
        f->SimTimerTimer();
        bench.settle();
        bench.dev.clearLog();
        return f;
    }
    // The value sent 200 ms after the last change.
    void sendPending(TSimulationForm &f)
    {
        EXPECT_TRUE(f.SimTimer->isActive());
        EXPECT_EQ(f.SimTimer->interval(), 200);
        EXPECT_EQ(f.SimTimerTag, TSimulationForm::TagSend);
        f.SimTimerTimer();
        bench.settle();
    }
    float reg(uint16_t r)
    {
        float v = 0;
        bench.dev.withRegisters([&](devsim::RegisterImage &img) { v = img.floatAt(r); });
        return v;
    }
    // The simulation writes the device received.
    std::vector<RequestSeen> writes() const
    {
        std::vector<RequestSeen> out;
        for (const RequestSeen &r : bench.cb.seen())
            if (r.fc != 3 && r.reg >= 1000 && r.reg <= 1004)
                out.push_back(r);
        return out;
    }
    static QStringList shownButtons(const TSimulationForm &f)
    {
        QStringList out;
        for (const QToolButton *b : f.findChildren<QToolButton *>())
            if (!b->isHidden())
                out << b->objectName();
        out.sort();
        return out;
    }

    ScriptedDialogs script;
    std::unique_ptr<TModbusForm> link;
    std::unique_ptr<pvtest::TestShell> core;
    TDialogForm question;
    BenchLink bench{Model::ZK73300};
    pvtest::CleanSettings settings;
};

TEST_F(SimWindow, ReadsTheDeviceOnceAndShowsItsInputAndOutput)
{
    auto f = std::make_unique<TSimulationForm>();
    f->ExpectedType = 2;
    f->ExpectedVariant = 2;
    f->ExpectedOem = -1;
    f->show();
    EXPECT_EQ(shownButtons(*f).size(), 9); // all of them until the device is known
    EXPECT_TRUE(f->SpeedButtonOFF->isChecked());
    EXPECT_EQ(f->SimTimer->interval(), 500);
    EXPECT_EQ(f->SimTimerTag, TSimulationForm::TagStart);
    EXPECT_EQ(helpKeyword(f.get()), QStringLiteral("HTML/common/diagnostic.html"));
    f->SimTimerTimer();
    bench.settle();

    EXPECT_EQ(bench.cb.seen(), (std::vector<RequestSeen>{{3, 3000, 2}, {3, 3028, 1}, {6, 5001, 0xFFFF}, {3, 22, 1},
                                                         {3, 5100, 6}, {3, 5200, 1}, {3, 1000, 5}}));
    EXPECT_EQ(shownButtons(*f), (QStringList{"SpeedButtonINoC", "SpeedButtonOFF", "SpeedButtonOUTmA",
                                             "SpeedButtonTRAPEZ"}));
    EXPECT_TRUE(f->SpeedButtonOFF->isChecked());
    EXPECT_TRUE(f->FloatSpinEdit1->isHidden());
    EXPECT_TRUE(f->TrackBar1->isHidden());
    EXPECT_EQ(f->InputUnit, QString::fromUtf8("\u00B0C"));
    EXPECT_EQ(f->OutputUnit, QStringLiteral("mA"));
    EXPECT_EQ(LinkStep, 0);
    EXPECT_TRUE(writes().empty());
}

TEST_F(SimWindow, OpensInTheSimulationTheDeviceRunsAndSendsTheNewValue)
{
    const pvtest::PretendSystem german("de_DE"); // the range ends with a decimal comma
    bench.dev.setReg(5200, 1); // 4-20 mA
    devsim::setSimulation(bench.dev, 1, 0.0f, 50.0f);
    auto f = open();
    EXPECT_TRUE(f->SpeedButtonOUTmA->isChecked());
    EXPECT_DOUBLE_EQ(f->FloatSpinEdit1->value(), 12.0);
    EXPECT_EQ(f->TrackBar1->value(), 50);
    EXPECT_EQ(f->LabelAnf->text(), QStringLiteral("4,0 mA"));
    EXPECT_EQ(f->LabelEnd->text(), QStringLiteral("20,0 mA"));
    EXPECT_EQ(f->LabelMWZ->text(), QStringLiteral("mA"));
    EXPECT_FALSE(f->FloatSpinEdit1->isHidden());

    f->FloatSpinEdit1->setValue(20.0); // as the user enters it
    EXPECT_EQ(f->TrackBar1->value(), 100);
    sendPending(*f);
    EXPECT_EQ(writes(), (std::vector<RequestSeen>{{16, 1003, 2}}));
    EXPECT_FLOAT_EQ(reg(1003), 100.0f);
}

TEST_F(SimWindow, InFahrenheitTheRangeAndValueAreShownInFahrenheitAndSentInCelsius)
{
    core->TemperatureUnit = 1;
    auto f = open(); // ZK73300: 0 .. 100 °C
    EXPECT_EQ(shownButtons(*f), (QStringList{"SpeedButtonINoF", "SpeedButtonOFF", "SpeedButtonOUTmA",
                                             "SpeedButtonTRAPEZ"}));
    f->SpeedButtonINoF->click();
    bench.settle();
    EXPECT_EQ(f->LabelAnf->text(), QString::fromUtf8("32.0 \u00B0F"));
    EXPECT_EQ(f->LabelEnd->text(), QString::fromUtf8("212.0 \u00B0F"));
    EXPECT_EQ(f->LabelMWZ->text(), QString::fromUtf8("\u00B0F"));
    EXPECT_EQ(bench.dev.reg(1000), 2);
    f->FloatSpinEdit1->setValue(212.0);
    sendPending(*f);
    EXPECT_FLOAT_EQ(reg(1001), 100.0f);
    EXPECT_FLOAT_EQ(f->InputValue, 212.0f);
}

TEST_F(SimWindow, AnAdjustableVoltageOutputTakesItsRangeFromTheDevice)
{
    bench.dev.setModel(Model::ZK73100);
    bench.dev.setIdentity(0, 'A', 0x0200);
    bench.dev.withRegisters([](devsim::RegisterImage &r) {
        r[5200] = 8;
        r.setFloat(5201, 0.0f);
        r.setFloat(5203, 10.0f);
    });
    auto f = open(2, 0);
    EXPECT_FALSE(f->SpeedButtonOUTV->isHidden());
    EXPECT_TRUE(f->SpeedButtonOUTmA->isHidden());
    f->SpeedButtonOUTV->click();
    bench.settle();
    EXPECT_DOUBLE_EQ(f->FloatSpinEdit1->minimum(), 0.0);
    EXPECT_DOUBLE_EQ(f->FloatSpinEdit1->maximum(), 10.0);
    EXPECT_EQ(f->LabelEnd->text(), QStringLiteral("10.0 V"));
    f->FloatSpinEdit1->setValue(5.0);
    sendPending(*f);
    EXPECT_EQ(bench.dev.reg(1000), 1);
    EXPECT_FLOAT_EQ(reg(1003), 50.0f);
}

TEST_F(SimWindow, DraggingTheTrackBarSendsOnceAfterTheLastMove)
{
    auto f = open();
    f->SpeedButtonINoC->click();
    bench.settle();
    bench.dev.clearLog();
    for (int pos : {10, 20, 35, 60})
        f->TrackBar1->setValue(pos); // as the user drags it
    EXPECT_DOUBLE_EQ(f->FloatSpinEdit1->value(), 60.0);
    EXPECT_TRUE(writes().empty());
    sendPending(*f);
    EXPECT_EQ(writes(), (std::vector<RequestSeen>{{16, 1001, 2}}));
    EXPECT_FLOAT_EQ(reg(1001), 60.0f);
}

TEST_F(SimWindow, ModeButtonsWriteTheModeAndAWriteWaitsForTheAnswerInFlight)
{
    auto f = open();
    f->SpeedButtonTRAPEZClick();
    EXPECT_TRUE(f->TrackBar1->isHidden());
    f->SpeedButtonOUTmAClick(); // clicked before the ramp's answer is there
    bench.settle();
    EXPECT_EQ(writes(), (std::vector<RequestSeen>{{6, 1000, 4}, {6, 1000, 1}}));
    f->SpeedButtonOFFClick();
    bench.settle();
    EXPECT_EQ(bench.dev.reg(1000), 0);
    EXPECT_TRUE(f->FloatSpinEdit1->isHidden());
    EXPECT_EQ(LinkStep, 0);
}

TEST_F(SimWindow, ClosingWhileSimulatingAsks)
{
    struct Case {
        int answer;
        bool closesNow;
        int modeAfter;
    };
    for (const Case c : {Case{TDialogForm::ResultYes, false, 0}, Case{TDialogForm::ResultNo, true, 2},
                         Case{TDialogForm::ResultCancel, false, 2}}) {
        SCOPED_TRACE(c.answer);
        auto f = open();
        f->SpeedButtonINoC->click();
        bench.settle();
        script.answerModal([&](QDialog *d) {
            auto *q = static_cast<TDialogForm *>(d);
            EXPECT_EQ(q->Label1->text(), QStringLiteral("Simulation noch aktiv.\nSimulation abschalten?"));
            EXPECT_TRUE(q->ButtonNo->isDefault());
            EXPECT_EQ(q->width(), 500);
            return c.answer;
        });
        f->ButtonClose->click();
        bench.settle();
        EXPECT_EQ(f->isVisible(), !c.closesNow);
        EXPECT_EQ(bench.dev.reg(1000), c.modeAfter);
        if (c.answer == TDialogForm::ResultYes) {
            EXPECT_TRUE(f->SpeedButtonOFF->isChecked());
            EXPECT_EQ(f->SimTimerTag, TSimulationForm::TagClose);
            EXPECT_EQ(f->SimTimer->interval(), 500);
            f->SimTimerTimer(); // half a second later
            EXPECT_FALSE(f->isVisible());
            EXPECT_TRUE(f->WaitOver);
        }
        f.reset();
        bench.dev.setReg(1000, 0);
    }
}

// A mode chosen before the device's state is read would be overwritten on
// screen by that state while the device still got the mode: the buttons wait.
TEST_F(SimWindow, NoModeButtonActsBeforeTheStartReadsEnd)
{
    auto f = std::make_unique<TSimulationForm>();
    f->ExpectedType = 2;
    f->ExpectedVariant = 2;
    f->ExpectedOem = -1;
    f->show();
    f->SimTimerTimer(); // identified; the first read is in flight
    ASSERT_EQ(LinkStep, 1);
    f->SpeedButtonINoC->click(); // the user is quicker than the device
    f->SpeedButtonOUTmA->click();
    bench.settle();
    EXPECT_EQ(writes(), std::vector<RequestSeen>{});
    EXPECT_EQ(bench.dev.reg(1000), 0);
    EXPECT_TRUE(f->SpeedButtonOFF->isChecked());
    EXPECT_TRUE(f->FloatSpinEdit1->isHidden());
    // Once read, the buttons act, and the window shows what the device was told.
    EXPECT_TRUE(f->SpeedButtonINoC->isEnabled());
    f->SpeedButtonINoC->click();
    bench.settle();
    EXPECT_EQ(bench.dev.reg(1000), 2);
    EXPECT_TRUE(f->SpeedButtonINoC->isChecked());
}

// "Yes, switch off" while the answer to the write before is lost: the
// switch-off still goes out, with the link's repeats, before the window hides,
// and the user learns when the device did not take it.
TEST_F(SimWindow, TheSwitchOffOnClosingGoesOutEvenWhenTheAnswerBeforeWasLost)
{
    for (const bool deviceAnswers : {true, false}) {
        SCOPED_TRACE(deviceAnswers);
        bench.dev.clearFaults();
        bench.dev.setReg(1000, 0);
        script.clearShown();
        auto f = open();
        f->SpeedButtonINoC->click();
        bench.settle();
        ASSERT_EQ(bench.dev.reg(1000), 2);
        bench.dev.addFault({Fault::Silence, 3, 6}); // this write and its two repeats go unanswered
        f->SpeedButtonOUTmA->click();
        bench.settle(500);
        ASSERT_EQ(LinkStep, 4);
        if (!deviceAnswers)
            bench.dev.addFault({Fault::Silence});
        script.answerModal(TDialogForm::ResultYes);
        f->ButtonClose->click();
        EXPECT_TRUE(f->isVisible());
        f->SimTimerTimer(); // half a second later
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(LinkStep, 0);
        if (deviceAnswers) {
            EXPECT_EQ(bench.dev.reg(1000), 0);
            EXPECT_TRUE(script.messages().isEmpty());
        } else {
            EXPECT_EQ(bench.dev.reg(1000), 2);
            EXPECT_EQ(script.messages(), QStringList{QStringLiteral("Simulation konnte nicht abgeschaltet werden!")});
        }
    }
}

// "Aus" while a value write is still unanswered, "Schließen" a tenth of a
// second later: the switch-off waits for that answer instead of being dropped,
// and the window closes without the question once the device confirmed it.
TEST_F(SimWindow, OffThenCloseWhileAValueWriteIsUnansweredSwitchesTheDeviceOff)
{
    auto f = open();
    f->SpeedButtonINoC->click();
    bench.settle();
    ASSERT_EQ(bench.dev.reg(1000), 2);
    bench.dev.clearLog();
    bench.dev.addFault({.kind = Fault::Late, .times = 1, .function = 16, .ms = 600});
    f->FloatSpinEdit1->setValue(60.0);
    sendPending(*f);
    ASSERT_EQ(LinkStep, 5); // its answer comes 600 ms after the write
    f->SpeedButtonOFF->click();
    EXPECT_FALSE(f->SpeedButtonOFF->isChecked()); // not before the device took it
    EXPECT_TRUE(f->SpeedButtonINoC->isChecked());
    bench.settle(100);
    f->ButtonClose->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(script.shown().empty()); // neither the question nor a message
    EXPECT_EQ(writes(), (std::vector<RequestSeen>{{16, 1001, 2}, {6, 1000, 0}}));
    EXPECT_EQ(bench.dev.reg(1000), 0);
    EXPECT_FLOAT_EQ(reg(1001), 60.0f);
    EXPECT_EQ(LinkStep, 0);
}

// A switch-off that does not reach the device, or that the device refuses,
// is told, and the window goes on showing the simulation the device runs;
// "Aus" shows only once the device confirmed it.
TEST_F(SimWindow, OffThatDoesNotGoThroughIsToldAndNotShown)
{
    struct Case {
        const char *name;
        bool portLost;
    };
    for (const Case c : {Case{"port lost", true}, Case{"exception answer", false}}) {
        SCOPED_TRACE(c.name);
        script.clearShown();
        auto f = open();
        f->SpeedButtonINoC->click();
        bench.settle();
        ASSERT_EQ(bench.dev.reg(1000), 2);
        auto &port = bench.cb.bench.port;
        if (c.portLost) { // the cable pulled: the port is closed and does not open again
            port.close();
            port.failOpen = true;
        } else {
            bench.dev.addFault({.kind = Fault::Exception, .times = 1, .function = 6, .code = 4});
        }
        f->SpeedButtonOFF->click();
        bench.settle();
        EXPECT_EQ(script.messages(), QStringList{QStringLiteral("Simulation konnte nicht abgeschaltet werden!")});
        EXPECT_FALSE(f->SpeedButtonOFF->isChecked());
        EXPECT_TRUE(f->SpeedButtonINoC->isChecked());
        EXPECT_FALSE(f->FloatSpinEdit1->isHidden());
        EXPECT_EQ(bench.dev.reg(1000), 2);
        EXPECT_EQ(LinkStep, 0);

        // The device still simulates, so closing asks.
        script.answerModal(TDialogForm::ResultCancel);
        f->ButtonClose->click();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(script.shown().back().kind, QStringLiteral("modal"));

        // Once the device is reached again, "Aus" goes through and shows.
        port.failOpen = false;
        f->SpeedButtonOFF->click();
        bench.settle();
        EXPECT_TRUE(f->SpeedButtonOFF->isChecked());
        EXPECT_TRUE(f->FloatSpinEdit1->isHidden());
        EXPECT_EQ(bench.dev.reg(1000), 0);
        EXPECT_EQ(script.messages().size(), 1);
        f->ButtonClose->click();
        EXPECT_FALSE(f->isVisible());
        f.reset();
    }
}

TEST_F(SimWindow, RefusesWhatTheEditorDoesNotExpect)
{
    struct Case {
        Model model;
        bool silent;
        const char *message;
    };
    for (const Case c : {Case{Model::ZK73300, true, "Fehler:\nkeine Kommunikation"},
                         Case{Model::ZK73700, false, "Simulation nicht m\u00F6glich"}}) {
        bench.dev.setModel(c.model);
        bench.dev.clearFaults();
        if (c.silent)
            bench.dev.addFault({Fault::Silence});
        script.clearShown();
        auto f = std::make_unique<TSimulationForm>();
        f->ExpectedType = 2;
        f->ExpectedVariant = 2;
        f->ExpectedOem = -1;
        f->show();
        bench.dev.clearLog();
        f->SimTimerTimer();
        bench.settle();
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_TRUE(script.messages()[0].startsWith(QString::fromUtf8(c.message)))
            << script.messages()[0].toStdString();
        EXPECT_FALSE(f->isVisible());
        for (const RequestSeen &r : bench.cb.seen())
            EXPECT_NE(r.reg, 5100);
    }
}

TEST_F(SimWindow, ReopensWhereItWasClosed)
{
    {
        auto f = open();
        f->move(123, 77);
        f->close();
        EXPECT_FALSE(bench.handlerInstalled());
        EXPECT_TRUE(f->HelpFolder.isEmpty());
    }
    const QSettings s(QStringLiteral("Vorka"), QStringLiteral("Parvisto"));
    EXPECT_EQ(s.value(QStringLiteral("SimX")).toInt(), 123);
    EXPECT_EQ(s.value(QStringLiteral("SimY")).toInt(), 77);
    auto again = open();
    EXPECT_EQ(again->pos(), QPoint(123, 77));
}

// Opened, drawn with every mode button and closed again and again, the window
// leaves the heap as it found it: its buttons' pictures are not kept per window.
TEST_F(SimWindow, OpeningAndClosingAgainAndAgainKeepsNothing)
{
    auto trip = [this] {
        {
            auto f = open();
            for (QToolButton *b : f->findChildren<QToolButton *>())
                b->show();
            f->grab();
            f->close();
        }
        // What showing and closing queued for the window system goes too.
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
    };
    for (int i = 0; i < 3; ++i)
        trip();
    EXPECT_LT(pvtest::typicalHeapGrowth(15, trip), 512); // bytes per trip; a picture is kilobytes
}

} // namespace
