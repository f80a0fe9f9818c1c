// The teach-in from the ZK73100 editor's button on the simulated device's
// pseudo-terminal in real time: the program's own identification, link and
// timers; and the teach-in as a person tries it with the simulator on its own.
#include "common/programstate.h"
#include "support/testshell.h"
#include "common/ui/dialogs.h"
#include "common/utils.h"
#include "device.h"
#include "devsim_standalone.h"
#include "devsim_teachin.h"
#include "link/identification.h"
#include "link/ui/modbusform.h"
#include "service/ui/teachinform.h"
#include "support/editorwindowtest.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace pv;

namespace {

bool waitUntil(const std::function<bool()> &done, int boundMs = 5000)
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

TEST(TeachInOnPty, TeachInFromTheEditorButtonStoresTheRangeInDeviceAndRecord)
{
    ScriptedDialogs script;
    setDialogs(&script);
    auto link = std::make_unique<TModbusForm>();
    ModbusForm = link.get();
    auto core = std::make_unique<pvtest::TestShell>();
    CoreForm = core.get();
    CurrentLanguage = QStringLiteral("en");
    DeviceIdentity = TDeviceIdentity{};
    LinkStep = 0;
    devsim::Device dev(devsim::Model::ZK73100);
    ASSERT_TRUE(dev.start());
    dev.setModeValue(1); // PC mode
    devsim::setTeachIn(dev, {.sensor = 6, .live = 42.0f});
    devsim::followTeachIn(dev);
    ModbusForm->PortName = dev.portPath();
    CurrentDevice = 2;
    OpenTeachInWindow = OpenTeachInFor;
    {
        TZK73100Form editor;
        editor.DevTimerTimer(); // its start-up, done long before a button is used
        editor.TeachInBitBtn->setVisible(true);
        bool checked = false;
        script.answerModal([&](QDialog *d) {
            auto *f = static_cast<TTeachInForm *>(d);
            EXPECT_EQ(TeachInForm, f);
            f->show();
            // Started: the pointer sits on the live value.
            EXPECT_TRUE(waitUntil([&] { return f->Panel1->text() == QStringLiteral("42.0"); }));
            EXPECT_FALSE(f->Button1->isEnabled());
            devsim::setTeachIn(dev, {.sensor = 6, .live = 60.0f, .first = 61.5f, .second = 12.5f});
            EXPECT_TRUE(waitUntil([&] { return f->Button1->isEnabled(); }));
            EXPECT_EQ(f->Panel3->text(), QStringLiteral("60.0"));
            f->Button1->click();
            checked = true;
            return f->result();
        });
        editor.TeachInBitBtn->click();
        EXPECT_TRUE(checked);
        EXPECT_FLOAT_EQ(DeviceData.PcSet.RangeStart, 12.5f);
        EXPECT_FLOAT_EQ(DeviceData.PcSet.RangeEnd, 61.5f);
        float start = 0, end = 0;
        dev.withRegisters([&](devsim::RegisterImage &img) {
            start = img.floatAt(5102);
            end = img.floatAt(5104);
        });
        EXPECT_FLOAT_EQ(start, 12.5f);
        EXPECT_FLOAT_EQ(end, 61.5f);
        EXPECT_EQ(LinkStep, 0);
        EXPECT_TRUE(script.messages().isEmpty());
        // The last word to the device was the end command.
        const QByteArray last = dev.requests().back();
        EXPECT_EQ(QByteArray(last.constData() + 1, 5), QByteArray("\x06\x04\x4c\x00\x00", 5));
    }
    OpenTeachInWindow = nullptr;
    setDialogs(nullptr);
    ModbusForm->CloseLink();
    dev.stop();
    CoreForm = nullptr;
    core.reset();
    ModbusForm = nullptr;
    link.reset();
    DeviceIdentity = TDeviceIdentity{};
    LinkStep = 0;
    CurrentLanguage = QStringLiteral("de");
}

// The simulator as `devsim --teach-in` prepares it: the editor's read finds
// the potentiometer input and shows the teach-in button; in the window the
// wiper is moved with the keys of the simulator's terminal until the span
// allows "Speichern", and the taught range reaches device and record.
class TeachInWithTheSimulator : public pvtest::FreshEditorWindowTest {
protected:
    void TearDown() override
    {
        OpenTeachInWindow = nullptr;
        if (ModbusForm)
            ModbusForm->CloseLink();
        dev.stop();
        FreshEditorWindowTest::TearDown();
    }
    devsim::Device dev{devsim::Model::ZK73100};
};

TEST_F(TeachInWithTheSimulator, RunsEndToEndWithTheKeysOfTheSimulator)
{
    devsim::followModelCommands(dev);
    devsim::prepareTeachIn(dev);
    ASSERT_TRUE(dev.start());
    OpenTeachInWindow = OpenTeachInFor;
    auto ed = openAndRead<TZK73100Form>(2, dev.portPath());
    EXPECT_EQ(ed->SensorCombo->currentText(), QStringLiteral("Potentiometer"));
    ASSERT_FALSE(ed->TeachInBitBtn->isHidden());

    bool ran = false;
    script.answerModal([&](QDialog *d) {
        auto *f = static_cast<TTeachInForm *>(d);
        f->show();
        // Started: both pointer ends sit on the wiper at 50 %.
        EXPECT_TRUE(waitUntil([&] { return f->Panel2->text() == QStringLiteral("50.0"); }));
        EXPECT_EQ(f->Panel1->text(), QStringLiteral("50.0"));
        devsim::teachInKey(dev, '+');
        EXPECT_TRUE(waitUntil([&] { return f->Panel2->text() == QStringLiteral("55.0"); }));
        EXPECT_EQ(f->Panel3->text(), QStringLiteral("55.0"));
        EXPECT_FALSE(f->Button1->isEnabled()); // a span of 5 is too small
        for (int i = 0; i < 3; ++i)
            devsim::teachInKey(dev, '-');
        EXPECT_TRUE(waitUntil([&] { return f->Button1->isEnabled(); }));
        EXPECT_EQ(f->Panel1->text(), QStringLiteral("40.0"));
        EXPECT_EQ(f->Panel2->text(), QStringLiteral("55.0"));
        f->Button1->click();
        ran = true;
        return f->result();
    });
    ed->TeachInBitBtn->click();
    ASSERT_TRUE(ran);
    EXPECT_FLOAT_EQ(DeviceData.PcSet.RangeStart, 40.0f);
    EXPECT_FLOAT_EQ(DeviceData.PcSet.RangeEnd, 55.0f);
    dev.withRegisters([](devsim::RegisterImage &img) {
        EXPECT_FLOAT_EQ(img.floatAt(5102), 40.0f);
        EXPECT_FLOAT_EQ(img.floatAt(5104), 55.0f);
    });
    EXPECT_TRUE(script.messages().isEmpty());
    EXPECT_EQ(LinkStep, 0);
}

} // namespace
