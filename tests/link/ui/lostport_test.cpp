// A pulled cable: the simulated device vanishes from its pseudo-terminal in the
// middle of a transfer. The window that runs the transfer tells it once, in the
// program's language, and no message box appears; once the device is back at
// the same path (a stable link name, as /dev/serial/by-id gives), the next
// transfer opens the port afresh and succeeds.
#include "common/programstate.h"
#include "app/ui/coreform.h"
#include "common/catalogue.h"
#include "common/ui/dialogs.h"
#include "device.h"
#include "editors/temperature/ui/zk73300familyform.h"
#include "link/modbuslink.h"
#include "link/ui/modbusform.h"
#include "link/ui/popupform.h"
#include "service/ui/formdiag.h"
#include "support/testsupport.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <memory>

using namespace pv;

namespace {

bool waitFor(const std::function<bool()> &done, int boundMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < boundMs) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

// The program's windows on a simulated ZK 73300 reached through a link name
// that stays when the device behind it is replaced.
class LostPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setDialogs(&script);
        core = std::make_unique<TCoreForm>(QStringList{QStringLiteral("parvisto")});
        CoreForm = core.get();
        core->Timer1->stop();
        core->Timer1Tag = 0;
        link = std::make_unique<TModbusForm>();
        ModbusForm = link.get();
        popup = std::make_unique<TPopupForm>();
        PopupForm = popup.get();
        CurrentLanguage = QStringLiteral("en");
        core->Language = CurrentLanguage;
        LinkStep = 0;
        LoadState = 0;
        DeviceIdentity = TDeviceIdentity{};
        portLink = dir.filePath(QStringLiteral("ttyUSB-by-id"));
        plugIn();
        ModbusForm->PortName = portLink;
    }
    void TearDown() override
    {
        if (ModbusForm)
            ModbusForm->CloseLink();
        if (dev)
            dev->stop();
        setDialogs(nullptr);
        PopupForm = nullptr;
        popup.reset();
        ModbusForm = nullptr;
        link.reset();
        CoreForm = nullptr;
        core.reset();
        LinkStep = 0;
        LoadState = 0;
        CurrentLanguage = QStringLiteral("de");
        translateUnit(CurrentLanguage, "popup");
    }

    // A device on a new pseudo-terminal, answering a little slowly so that a
    // transfer can be cut in its middle; the link name points at it.
    void plugIn()
    {
        dev = std::make_unique<devsim::Device>(devsim::Model::ZK73300);
        dev->setTurnaround(60);
        ASSERT_TRUE(dev->start());
        QFile::remove(portLink);
        ASSERT_TRUE(QFile::link(dev->portPath(), portLink));
    }
    // The cable pulled: the device is gone and so is its link name, as the
    // system drops a stable name with its adapter. (The pseudo-terminal's own
    // name may at once be taken by a device of another test running
    // alongside; a link name left behind would lead the program to it.)
    void pull()
    {
        dev->stop();
        QFile::remove(portLink);
    }
    // The cable pulled once `requests` requests have reached the device.
    void pullAfter(size_t requests)
    {
        ASSERT_TRUE(waitFor([&] { return dev->requests().size() >= requests; }, 5000));
        pull();
    }

    pvtest::CleanSettings settings;
    ScriptedDialogs script;
    QTemporaryDir dir;
    QString portLink;
    std::unique_ptr<devsim::Device> dev;
    std::unique_ptr<TCoreForm> core;
    std::unique_ptr<TModbusForm> link;
    std::unique_ptr<TPopupForm> popup;
};

TEST_F(LostPortTest, ReadCutByAPulledCableIsToldOnceByThePopupAndTheNextReadSucceeds)
{
    CurrentDevice = 3;
    TZK73300Form editor;
    editor.DevTimerTimer(); // its start-up tick

    editor.DeviceLoadData();
    pullAfter(6); // identified, the read under way
    ASSERT_TRUE(waitFor([&] { return popup->state() == TPopupForm::State::Failed; }, 8000));
    const QString memo = popup->Memo1->toPlainText();
    EXPECT_EQ(memo.count(QStringLiteral("Communication error!")), 1) << memo.toStdString();
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join(u'|').toStdString();
    EXPECT_FALSE(ModbusForm->isOpen()) << "the lost port is closed";

    // Nothing more is told while the window waits to be closed.
    waitFor([] { return false; }, 300);
    EXPECT_EQ(popup->Memo1->toPlainText(), memo);
    EXPECT_TRUE(script.messages().isEmpty());

    popup->Button1->click();
    plugIn();
    editor.DeviceLoadData();
    ASSERT_TRUE(waitFor([&] { return popup->state() == TPopupForm::State::Succeeded; }, 8000))
        << popup->Memo1->toPlainText().toStdString();
    EXPECT_EQ(DeviceIdentity.DeviceType, 2);
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(LostPortTest, DiagnosisToldOnceInItsOwnWordsAndOpensAgainOnceTheDeviceIsBack)
{
    TFormDiag diag;
    FormDiag = &diag;
    diag.ExpectedType = 2;
    diag.ExpectedVariant = 2;
    const auto reading = [&] { return !diag.mwTemp->text().isEmpty() && diag.mwTemp->text() != QLatin1String("-"); };
    diag.show();
    ASSERT_TRUE(waitFor(reading, 8000)) << "the diagnosis never showed a value";

    pull();
    // The next tick finds no device any more: the window says so itself and closes.
    ASSERT_TRUE(waitFor([&] { return diag.isHidden(); }, 8000));
    EXPECT_EQ(script.messages(), QStringList{QStringLiteral("Error:\nno communication with the device possible.")});
    EXPECT_FALSE(ModbusForm->isOpen()) << "the lost port is closed";

    plugIn();
    script.clearShown();
    diag.mwTemp->clear();
    diag.show();
    EXPECT_TRUE(waitFor(reading, 8000)) << "the diagnosis did not work with the device back";
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join(u'|').toStdString();
    diag.hide();
    FormDiag = nullptr;
}

TEST_F(LostPortTest, DeviceReplacedWhileIdleIsFoundByTheFirstAutomaticSelection)
{
    ASSERT_TRUE(ModbusForm->OpenLink(kSlaveAddress, true)); // an editor holds the port open
    pull();
    plugIn(); // the device is back at the same path before anything was sent
    EXPECT_TRUE(core->AutoSelectDevice());
    ASSERT_NE(core->ListView1->currentItem(), nullptr);
    EXPECT_EQ(core->ListView1->currentItem()->text(), QStringLiteral("ZK 73300"));
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join(u'|').toStdString();
}

} // namespace
