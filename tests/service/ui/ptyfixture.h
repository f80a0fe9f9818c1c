/*
 * Sets up a test fixture that builds the program's main window, link window, question box,
 * diagnosis window and a ZK73300 editor around a simulated device on a pseudo-terminal, plus a
 * helper that runs the event loop until a condition holds. SetUp stores each object in its global
 * pointer, starts the device, points the link at its port, then creates the editor. TearDown
 * clears those globals and resets the objects roughly in reverse. reg reads one float from the
 * device's register image.
 */
#pragma once
// The service windows with the program's own main window, link window and
// question box, on the simulated device's pseudo-terminal in real time.

#include "common/programstate.h"
#include "app/ui/coreform.h"
#include "common/ui/dialogform.h"
#include "common/ui/dialogs.h"
#include "common/utils.h"
#include "device.h"
#include "devsim_service.h"
#include "editors/temperature/ui/zk73300familyform.h"
#include "link/ui/modbusform.h"
#include "service/ui/formdiag.h"
#include "service/ui/servicelaunch.h"
#include "service/ui/simulationform.h"
#include "support/testsupport.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>
#include <memory>

namespace pvtest {

using namespace pv;

// Runs the event loop until `done` holds, at most `boundMs`.
inline bool waitFor(const std::function<bool()> &done, int boundMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    // The loop runs in 20 ms slices so timers and port traffic are served. With the default 5000
    // ms bound that is about 250 slices.
    while (!done() && clock.elapsed() < boundMs) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // done() is checked once more, so a condition met in the last slice still counts.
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
        // The main window's timer is stopped and its tag reset before the test drives anything.
        core->Timer1->stop();
        core->Timer1Tag = 0;
        CurrentLanguage = QStringLiteral("de");
        DialogForm = &question;
        diag = std::make_unique<TFormDiag>();
        FormDiag = diag.get();
        OpenServiceWindow = OpenEditorServiceWindow;
        DeviceIdentity = TDeviceIdentity{};
        LinkStep = 0;
        // If the device fails to start, the assert ends SetUp early: no port is set and no editor
        // is built.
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
        // The link is closed before the device stops.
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
        // The value is copied out inside the callback and stays 0 until it is read.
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

} // namespace pvtest
