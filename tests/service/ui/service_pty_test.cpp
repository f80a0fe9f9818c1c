// The service windows opened from a ZK73300 editor's menu, on the simulated
// device's pseudo-terminal in real time: the program's own identification and
// serial link, the window's own timers.
#include "service/ui/ptyfixture.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace pv;
using pvtest::ServiceOnPty;
using pvtest::waitFor;

namespace {

TEST_F(ServiceOnPty, DiagnosisFromTheEditorMenuPollsTheDevice)
{
    devsim::setLiveValues(dev, {36.5f, 21.5f, 36.5f});
    bool checked = false;
    script.answerModal([&](QDialog *d) {
        auto *f = static_cast<TFormDiag *>(d);
        EXPECT_EQ(f->ExpectedType, 2);
        EXPECT_EQ(f->ExpectedVariant, 2);
        EXPECT_EQ(f->ExpectedOem, -1);
        EXPECT_EQ(f->HelpFolder, QStringLiteral("zk73300"));
        f->show();
        EXPECT_TRUE(waitFor([&] { return f->mwOut->text().contains(u'%'); }));
        EXPECT_EQ(f->Label4->text(), QStringLiteral("Firmware:  03.1.2"));
        EXPECT_EQ(f->mwTemp->text(), QString::fromUtf8("36.5 \u00B0C"));
        EXPECT_EQ(f->mwOut->text(), QStringLiteral("9.84 mA (36.5 %)"));
        // It goes on polling: a new value shows up.
        devsim::setLiveValues(dev, {80.0f, 21.5f, 80.0f});
        EXPECT_TRUE(waitFor([&] { return f->mwTemp->text() == QString::fromUtf8("80.0 \u00B0C"); }));
        f->Button1->click();
        checked = true;
        return int(QDialog::Rejected);
    });
    editor->MenuDeviceDiag->trigger();
    EXPECT_TRUE(checked);
    EXPECT_FALSE(diag->isVisible());
    EXPECT_EQ(LinkStep, 0);
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(ServiceOnPty, SimulationFromTheEditorMenuDrivesTheDeviceAndSwitchesItOff)
{
    devsim::followSimulation(dev);
    bool checked = false;
    script.answerModal([&](QDialog *d) {
        auto *f = static_cast<TSimulationForm *>(d);
        EXPECT_EQ(SimulationForm, f);
        f->show();
        EXPECT_TRUE(waitFor([&] { return f->SpeedButtonINoF->isHidden() && LinkStep == 0; }));
        f->SpeedButtonINoC->click();
        f->FloatSpinEdit1->setValue(42.0);
        EXPECT_TRUE(waitFor([&] { return dev.reg(1000) == 2 && reg(1001) == 42.0f; }));
        EXPECT_FLOAT_EQ(devsim::liveValues(dev).value, 42.0f);
        // Closing while it simulates: switch it off first.
        script.answerModal(TDialogForm::ResultYes);
        f->ButtonClose->click();
        EXPECT_TRUE(waitFor([&] { return !f->isVisible(); }));
        checked = true;
        return int(QDialog::Rejected);
    });
    editor->MenuItem13->trigger();
    EXPECT_TRUE(checked);
    EXPECT_EQ(dev.reg(1000), 0);
    EXPECT_EQ(SimulationForm, nullptr);
    EXPECT_EQ(LinkStep, 0);
    EXPECT_TRUE(script.messages().isEmpty());
}

// A switch-off the device leaves unanswered, through the link's repeats: the
// window's own bound tells it, and "Aus" shows only when a later one is echoed.
TEST_F(ServiceOnPty, AnUnansweredSwitchOffIsToldAndNotShown)
{
    bool checked = false;
    script.answerModal([&](QDialog *d) {
        auto *f = static_cast<TSimulationForm *>(d);
        f->show();
        EXPECT_TRUE(waitFor([&] { return f->SpeedButtonINoF->isHidden() && LinkStep == 0; }));
        f->SpeedButtonINoC->click();
        EXPECT_TRUE(waitFor([&] { return dev.reg(1000) == 2 && LinkStep == 0; }));
        dev.addFault({.kind = devsim::Fault::Silence, .function = 6, .firstRegister = 1000});
        f->SpeedButtonOFF->click();
        EXPECT_TRUE(waitFor([&] { return !script.messages().isEmpty(); }, 8000));
        EXPECT_EQ(script.messages(), QStringList{QStringLiteral("Simulation konnte nicht abgeschaltet werden!")});
        EXPECT_FALSE(f->SpeedButtonOFF->isChecked());
        EXPECT_TRUE(f->SpeedButtonINoC->isChecked());
        EXPECT_EQ(dev.reg(1000), 2);
        dev.clearFaults();
        f->SpeedButtonOFF->click();
        EXPECT_TRUE(waitFor([&] { return f->SpeedButtonOFF->isChecked(); }));
        EXPECT_EQ(dev.reg(1000), 0);
        f->ButtonClose->click();
        EXPECT_FALSE(f->isVisible());
        checked = true;
        return int(QDialog::Rejected);
    });
    editor->MenuItem13->trigger();
    EXPECT_TRUE(checked);
    EXPECT_EQ(script.messages().size(), 1);
    EXPECT_EQ(LinkStep, 0);
}

} // namespace

namespace {

// Without a port and without an earlier identification nothing can be asked.
TEST_F(ServiceOnPty, WithoutAPortTheDiagnosisSaysSoAndCloses)
{
    ModbusForm->PortName = kNoPort;
    script.answerModal([&](QDialog *d) {
        d->show();
        EXPECT_TRUE(waitFor([&] { return !d->isVisible(); }));
        return int(QDialog::Rejected);
    });
    editor->MenuDeviceDiag->trigger();
    EXPECT_EQ(script.messages(),
              QStringList{QString::fromUtf8("Fehler:\nkeine Kommunikation mit dem Ger\u00E4t m\u00F6glich.")});
    EXPECT_TRUE(dev.requests().empty());
    EXPECT_EQ(diag->mwTemp->text().front(), u'('); // the editor's hint where the value would be
}

} // namespace
