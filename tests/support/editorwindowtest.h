#pragma once
// What the editor window tests share: a stand-in for the main window, the link and the popup
// an editor works with, scripted dialogs, the opening of an editor as the main
// window does it, the user's choices in the controls, the wait for a chain and
// a simulated device on its pseudo-terminal.

#include "app/ui/coreform.h"
#include "common/programstate.h"
#include "common/resourcestring.h"
#include "common/ui/dialogs.h"
#include "editors/frame/ui/editorform.h"
#include "editors/frame/ui/pdfexportform.h"
#include "device.h"
#include "link/identification.h"
#include "link/modbuslink.h"
#include "link/ui/modbusform.h"
#include "link/ui/popupform.h"
#include "support/editorlinkbench.h"
#include "support/popupanswer.h"
#include "support/testshell.h"
#include "support/testsupport.h"

#include <QComboBox>
#include <QDateTime>
#include <QPushButton>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace pvtest {

// Waits (bounded) until the editor's chain has ended.
inline void waitForChainEnd(const pv::TEditorForm &ed, int boundMs = 8000)
{
    QElapsedTimer clock;
    clock.start();
    while (ed.ChainRunning() && clock.elapsed() < boundMs) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// The moment every write of a window from editorOpener stamps.
inline QDateTime fixedWriteTime() { return QDateTime(QDate(2026, 3, 1), QTime(9, 30)); }

// Opens a model's window as the main window would for a row, runs its
// start-up tick and fixes its write's clock, so that writes compare byte for byte.
template <typename Form>
std::function<std::unique_ptr<pv::TEditorForm>(int)> editorOpener()
{
    return [](int row) -> std::unique_ptr<pv::TEditorForm> {
        pv::CurrentDevice = row;
        auto f = std::make_unique<Form>();
        f->DevTimerTimer();
        f->Clock = fixedWriteTime;
        return f;
    };
}

class EditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core = std::make_unique<TestShell>();
        pv::CoreForm = core.get();
        setProgramState();
        link = std::make_unique<pv::TModbusForm>();
        pv::ModbusForm = link.get();
        popup = std::make_unique<pv::TPopupForm>();
        pv::PopupForm = popup.get();
        pv::PopupForm->Timer1->setManual(true);
        pv::setDialogs(&script);
    }
    void TearDown() override
    {
        pv::setDialogs(nullptr);
        pv::PopupForm = nullptr;
        pv::ModbusForm = nullptr;
        pv::CoreForm = nullptr;
        mainWindow.reset();
        pv::LinkStep = 0;
        pv::LoadState = 0;
        pv::CurrentLanguage = QStringLiteral("de");
        // The main window and the editors translated their texts into the
        // language they found: the next test starts from the program's own.
        for (const pv::ResourceString *s : pv::allResourceStrings())
            s->setText(s->defaultText());
    }

    // The program state the tests start from, set once the main window exists.
    virtual void setProgramState() {}

    // The real main window in place of the stand-in, for a test of what the
    // main window itself does with an editor (opening it from its row, say).
    pv::TCoreForm &useMainWindow()
    {
        mainWindow = std::make_unique<pv::TCoreForm>(QStringList{QStringLiteral("parvisto")});
        pv::CoreForm = mainWindow.get();
        setProgramState(); // as after the main window's start
        return *mainWindow;
    }

    static void setLanguage(const char *lang)
    {
        if (pv::CoreForm)
            pv::CoreForm->Language = QString::fromLatin1(lang);
        pv::CurrentLanguage = QString::fromLatin1(lang);
    }

    // The editor of a device-table row after its start-up tick.
    template <typename Form>
    std::unique_ptr<Form> open(int row)
    {
        pv::CurrentDevice = row;
        auto f = std::make_unique<Form>();
        f->DevTimerTimer();
        return f;
    }
    // The same after a read of the device on the port (the link is left open).
    template <typename Form>
    std::unique_ptr<Form> openAndRead(int row, const QString &port)
    {
        link->PortName = port;
        auto f = open<Form>(row);
        f->GetButton->click();
        waitForChainEnd(*f);
        f->DevTimerTimer();
        return f;
    }

    // The user's choice of a list item, and the user's edit of a spin field
    // (not under a guard).
    static void choose(QComboBox *box, int index)
    {
        ASSERT_GE(index, 0);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    static void edit(QDoubleSpinBox *box, double value) { box->setValue(value); }
    // The user's typing over a line edit's text (the edit reports it as edited).
    static void type(QLineEdit &line, const QString &text)
    {
        line.selectAll();
        line.insert(text);
    }

    CleanSettings settings;
    std::unique_ptr<TestShell> core;
    std::unique_ptr<pv::TCoreForm> mainWindow; // see useMainWindow()
    std::unique_ptr<pv::TModbusForm> link;
    std::unique_ptr<pv::TPopupForm> popup;
    pv::ScriptedDialogs script;
};

// The same from the state of a fresh start: German, °C, nothing modified, no
// link step, no device identified.
class FreshEditorWindowTest : public EditorWindowTest {
protected:
    void setProgramState() override
    {
        pv::CoreForm->TemperatureUnit = 0;
        setLanguage("de");
        pv::FileModified = false;
        pv::DeviceModified = false;
        pv::LinkStep = 0;
        pv::LoadState = 0;
        pv::DeviceIdentity = pv::TDeviceIdentity{};
    }
};

// A fresh editor window with the report page the PDF export fills.
class ExportingEditorWindowTest : public FreshEditorWindowTest {
protected:
    void SetUp() override
    {
        FreshEditorWindowTest::SetUp();
        pdf = std::make_unique<pv::TPDFExportForm>();
        pv::PDFExportForm = pdf.get();
    }
    void TearDown() override
    {
        pv::PDFExportForm = nullptr;
        FreshEditorWindowTest::TearDown();
    }

    std::unique_ptr<pv::TPDFExportForm> pdf;
};

// The same with a simulated device (set its model first): startDevice() puts
// it behind the link on a manual clock, so a transfer runs in milliseconds and
// no busy machine can make an answer late, and points the link window at it.
// After each test the link is closed. (The tests of the real line serve a
// device of their own on a pseudo-terminal.)
class DeviceEditorWindowTest : public FreshEditorWindowTest {
protected:
    void TearDown() override
    {
        bench.reset();
        if (pv::ModbusForm)
            pv::ModbusForm->CloseLink();
        FreshEditorWindowTest::TearDown();
    }

    void startDevice()
    {
        if (!bench)
            bench = std::make_unique<EditorLinkBench>(dev);
        pv::ModbusForm->PortName = EditorLinkBench::portName();
    }

    devsim::Device dev;
    std::unique_ptr<EditorLinkBench> bench; // the device behind the link, once started
};

} // namespace pvtest
