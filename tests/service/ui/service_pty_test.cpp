// The service windows opened from a ZK73300 editor's menu, on the simulated
// device's pseudo-terminal in real time: the program's own identification and
// serial link, the window's own timers.
#include "app/programstate.h"
#include "app/ui/coreform.h"
#include "common/ui/dialogform.h"
#include "common/ui/dialogs.h"
#include "device.h"
#include "devsim_service.h"
#include "editors/temperature/ui/zk73300familyform.h"
#include "link/ui/modbusform.h"
#include "service/ui/formdiag.h"
#include "service/ui/servicelaunch.h"
#include "service/ui/simulationform.h"
#include "support/testsupport.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace pv;

namespace {

// Runs the event loop until `done` holds, at most `boundMs`.
bool waitFor(const std::function<bool()> &done, int boundMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < boundMs) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

class ServiceOnPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        setDialogs(&script);
        link = std::make_unique<TModbusForm>();
        ModbusForm = link.get();
        core = std::make_unique<TCoreForm>(QStringList{QStringLiteral("parvisto")});
        CoreForm = core.get();
        core->Timer1->stop();
        core->Timer1Tag = 0;
        CurrentLanguage = QStringLiteral("de");
        DialogForm = &question;
        diag = std::make_unique<TFormDiag>();
        FormDiag = diag.get();
        OpenServiceWindow = OpenTemperatureServiceWindow;
        DeviceIdentity = TDeviceIdentity{};
        LinkStep = 0;
        ASSERT_TRUE(dev.start());
        ModbusForm->PortName = dev.portPath();
        CurrentDevice = 3;
        editor = std::make_unique<TZK73300Form>();
        editor->DevTimerTimer(); // its start-up, done long before a menu is used
    }
    void TearDown() override
    {
        editor.reset();
        OpenServiceWindow = nullptr;
        FormDiag = nullptr;
        diag.reset();
        setDialogs(nullptr);
        DialogForm = nullptr;
        if (ModbusForm)
            ModbusForm->CloseLink();
        dev.stop();
        CoreForm = nullptr;
        core.reset();
        ModbusForm = nullptr;
        link.reset();
        DeviceIdentity = TDeviceIdentity{};
        LinkStep = 0;
    }
    float reg(uint16_t r)
    {
        float v = 0;
        dev.withRegisters([&](devsim::RegisterImage &img) { v = img.floatAt(r); });
        return v;
    }

    devsim::Device dev{devsim::Model::ZK73300};
    pvtest::CleanSettings settings;
    ScriptedDialogs script;
    TDialogForm question;
    std::unique_ptr<TModbusForm> link;
    std::unique_ptr<TCoreForm> core;
    std::unique_ptr<TFormDiag> diag;
    std::unique_ptr<TZK73300Form> editor;
};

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

} // namespace
