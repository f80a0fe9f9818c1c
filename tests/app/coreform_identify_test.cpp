// The main window's identification through QSerialPort on the simulator's
// pseudo-terminal, in real time.
#include "common/devicetable.h"
#include "common/programstate.h"
#include "app/ui/coreform.h"
#include "common/ui/dialogs.h"
#include "device.h"
#include "link/identification.h"
#include "link/ui/modbusform.h"
#include "support/testsupport.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <memory>
#include <optional>

using namespace pv;
using devsim::Device;
using devsim::Fault;
using devsim::Model;

namespace {

int storedComConfirmed()
{
    return QSettings(QStringLiteral("Vorka"), QStringLiteral("Parvisto")).value(QStringLiteral("COMconfirmed"), -1).toInt();
}

class IdentifyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pvtest::CleanSettings::clear();
        setDialogs(&scripted);
        ShowStartInfo = false;
        DeviceNames = DefaultDeviceNames;
        ComConfirmed = false;
        DeviceIdentity = {};
        link = std::make_unique<TModbusForm>();
        ModbusForm = link.get();
        core = std::make_unique<TCoreForm>(QStringList{QStringLiteral("parvisto")});
        core->Timer1->stop(); // no start-up tick in these tests
        core->Timer1Tag = 0;
    }
    void TearDown() override
    {
        core.reset();
        ModbusForm = nullptr;
        link.reset();
        setDialogs(nullptr);
        ComConfirmed = false;
        DeviceIdentity = {};
        LinkStep = 0;
        pvtest::CleanSettings::clear();
    }
    // A handler an editor would have installed; identification must put it back.
    void installEditorHandler()
    {
        editorCalls = 0;
        link->SetResponseHandler([this](const uint8_t *, int, int) { ++editorCalls; });
    }
    void expectEditorHandlerBack()
    {
        ASSERT_TRUE(link->link().Handler);
        link->link().Handler(nullptr, 0, 0);
        EXPECT_EQ(editorCalls, 1);
        EXPECT_FALSE(link->link().SavedHandler);
    }

    ScriptedDialogs scripted;
    std::unique_ptr<TModbusForm> link;
    std::unique_ptr<TCoreForm> core;
    int editorCalls = 0;
};

} // namespace

TEST_F(IdentifyTest, DetectDeviceOnAPseudoTerminal)
{
    const struct {
        const char *name;
        Model model;
        uint16_t mode;
        std::optional<devsim::FaultRule> fault;
        bool result;
        TDeviceIdentity identity;
        const char *lastRequest;
    } cases[] = {
        {"ZK73300 in PC mode", Model::ZK73300, 1, {}, true, {2, 2, 7, 'C', 0x0205, 1}, "44 03 00 16 00 01 6b 5b"},
        {"ZV58500 on parameter set 1", Model::ZV58500, 1, {}, true, {4, 3, 7, 'C', 0x0205, 1},
         "44 03 00 66 00 01 6a 80"},
        {"exception at step 4", Model::ZK73300, 0, devsim::FaultRule{.kind = Fault::Exception, .firstRegister = 22},
         true, {2, 2, 7, 'C', 0x0205, 1}, "44 03 00 16 00 01 6b 5b"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Device dev(c.model);
        dev.setIdentity(7, 'C', 0x0205);
        dev.setModeValue(c.mode);
        if (c.fault)
            dev.addFault(*c.fault);
        ASSERT_TRUE(dev.start());
        link->PortName = dev.portPath();
        installEditorHandler();
        LinkStep = 5;
        LoadState = 3;

        EXPECT_EQ(core->DetectDevice(), c.result);
        EXPECT_EQ(DeviceIdentity, c.identity);
        EXPECT_EQ(LinkStep, 0);
        EXPECT_EQ(LoadState, 0);
        EXPECT_TRUE(ComConfirmed);
        EXPECT_EQ(storedComConfirmed(), 1);
        ASSERT_EQ(dev.requests().size(), 4u);
        EXPECT_EQ(dev.requests().back().toHex(' '), QByteArray(c.lastRequest));
        EXPECT_FALSE(core->Timer1->isActive());
        expectEditorHandlerBack();
        link->CloseLink();
    }
}

TEST_F(IdentifyTest, SilentDeviceEndsAfterThreeSeconds)
{
    Device dev(Model::ZK73300);
    dev.addFault({Fault::Silence});
    ASSERT_TRUE(dev.start());
    link->PortName = dev.portPath();
    ComConfirmed = true;
    installEditorHandler();
    const TDeviceIdentity before = DeviceIdentity;

    // A second identification right after the first waits its full time again.
    for (const size_t requests : {3u, 6u}) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(core->DetectDevice());
        EXPECT_GE(clock.elapsed(), 2900);
        EXPECT_LT(clock.elapsed(), 6000); // bounded, with room for a loaded machine
        EXPECT_EQ(dev.requests().size(), requests); // each request and its two repeats
    }
    EXPECT_EQ(DeviceIdentity, before);
    EXPECT_EQ(LinkStep, 0);
    EXPECT_FALSE(ComConfirmed);
    EXPECT_EQ(storedComConfirmed(), 0);
    expectEditorHandlerBack();
}

TEST_F(IdentifyTest, WithoutAPortNothingIsSent)
{
    const struct {
        const char *name;
        QString port;
    } cases[] = {
        {"no port chosen", kNoPort},
        {"a port that cannot be opened", QStringLiteral("/dev/pts/99999")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Device dev(Model::ZK73300);
        ASSERT_TRUE(dev.start());
        link->PortName = c.port;
        ComConfirmed = true;
        installEditorHandler();
        EXPECT_FALSE(core->DetectDevice());
        EXPECT_TRUE(dev.requests().empty());
        EXPECT_FALSE(link->isOpen());
        EXPECT_FALSE(ComConfirmed);
        EXPECT_EQ(storedComConfirmed(), 0);
        EXPECT_EQ(DeviceIdentity, TDeviceIdentity{});
        expectEditorHandlerBack();
    }
}

// A found device followed by no port: the second identification fails.
TEST_F(IdentifyTest, PortRemovedAfterASuccess)
{
    Device dev(Model::ZK73100);
    ASSERT_TRUE(dev.start());
    link->PortName = dev.portPath();
    EXPECT_TRUE(core->DetectDevice());
    link->CloseLink();
    link->PortName = kNoPort;
    EXPECT_FALSE(core->DetectDevice());
    EXPECT_EQ(dev.requests().size(), 4u);
    EXPECT_FALSE(ComConfirmed);
}

TEST_F(IdentifyTest, AutomaticSelectionPicksTheConnectedModel)
{
    const struct {
        Model model;
        int item; // -1: nothing selected
        const char *caption;
    } cases[] = {
        {Model::ZP6150, 8, "ZP 6150"},
        {Model::ZK73300, 1, "ZK 73300"},
        {Model::ZV58700, -1, ""}, // not listed in the built-in table
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        core->ListView1->clearSelection();
        core->ListView1->setCurrentRow(-1);
        Device dev(c.model);
        ASSERT_TRUE(dev.start());
        link->PortName = dev.portPath();
        EXPECT_EQ(core->AutoSelectDevice(), c.item >= 0);
        EXPECT_EQ(core->ListView1->currentRow(), c.item);
        if (c.item >= 0) {
            EXPECT_EQ(core->ListView1->currentItem()->text(), QLatin1String(c.caption));
            EXPECT_TRUE(core->ListView1->currentItem()->isSelected());
        }
        EXPECT_FALSE(link->isOpen()); // closed again after the selection
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    // No port: nothing selected, and the hourglass is gone as well.
    link->PortName = kNoPort;
    EXPECT_FALSE(core->AutoSelectDevice());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A window handler that runs during the wait cannot start a second
// identification on top of the first.
TEST_F(IdentifyTest, SecondIdentificationDuringTheWaitIsRefused)
{
    Device dev(Model::ZK73300);
    dev.setTurnaround(20);
    ASSERT_TRUE(dev.start());
    link->PortName = dev.portPath();
    std::optional<bool> inner;
    QTimer::singleShot(10, core.get(), [&] { inner = core->DetectDevice(); });
    EXPECT_TRUE(core->DetectDevice());
    EXPECT_EQ(inner, false);
    EXPECT_EQ(dev.requests().size(), 4u);
    EXPECT_TRUE(ComConfirmed);
}

// The registry confirms a device on a port this machine does not have: the
// start-up tick shows the automatic button for what the earlier run found, its
// automatic selection fails without opening anything, and the confirmation is
// taken back in memory and in the registry.
TEST_F(IdentifyTest, ConfirmedPortMissingOnThisMachine)
{
    {
        QSettings s(QStringLiteral("Vorka"), QStringLiteral("Parvisto"));
        s.setValue(QStringLiteral("Port"), QStringLiteral("COM7"));
        s.setValue(QStringLiteral("COMconfirmed"), 1);
    }
    core = std::make_unique<TCoreForm>(QStringList{QStringLiteral("parvisto")});
    const int startTick = core->Timer1Tag;
    core->Timer1->stop();
    // The program body creates the link window after the main window.
    link = std::make_unique<TModbusForm>();
    ModbusForm = link.get();
    ASSERT_EQ(link->PortName, kNoPort);
    ASSERT_TRUE(ComConfirmed);
    ASSERT_TRUE(ComAutoStart);
    installEditorHandler();

    core->Timer1Tag = startTick;
    core->Timer1Timer();
    EXPECT_FALSE(ComConfirmed);
    EXPECT_EQ(storedComConfirmed(), 0);
    EXPECT_FALSE(link->isOpen());
    EXPECT_EQ(core->ListView1->currentRow(), -1);
    EXPECT_FALSE(core->ButtonAutoStart->isHidden());
    EXPECT_TRUE(scripted.messages().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    expectEditorHandlerBack();
}
