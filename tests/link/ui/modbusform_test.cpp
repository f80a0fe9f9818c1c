#include "common/programstate.h"
#include "common/catalogue.h"
#include "common/ui/dialogs.h"
#include "device.h"
#include "link/answercheck.h"
#include "link/portlist.h"
#include "link/ui/modbusform.h"
#include "link/ui/popupform.h"
#include "modemlines.h"
#include "support/testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTextEdit>
#include <QTimer>

#include <memory>

using pv::TModbusForm;

namespace {

QSettings settings() { return QSettings(QStringLiteral("Vorka"), QStringLiteral("Parvisto")); }

// Runs the event loop until `done` holds or `ms` have passed.
bool waitFor(const std::function<bool()> &done, int ms)
{
    QEventLoop loop;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    bound.start(ms);
    poll.start(2);
    if (!done())
        loop.exec();
    return done();
}

class ModbusFormTest : public ::testing::Test {
protected:
    void SetUp() override { pv::setDialogs(&scripted); }
    void TearDown() override
    {
        pv::setDialogs(nullptr);
        pv::ComConfirmed = false;
        pv::LinkStep = 0;
    }
    pvtest::CleanSettings clean;
    pv::ScriptedDialogs scripted;
};

} // namespace

TEST_F(ModbusFormTest, StoredLinkSettingsAreLoaded)
{
    devsim::Device dev;
    ASSERT_TRUE(dev.start());
    const struct {
        const char *name;
        QVariant comDialog, port, confirmed; // invalid = not stored
        bool checked;
        QString portName;
        bool comConfirmed;
    } cases[] = {
        {"first start", {}, {}, {}, true, QStringLiteral("-"), false},
        {"port not on this machine", 0, QStringLiteral("COM7"), 1, false, QStringLiteral("-"), true},
        {"a terminal path that exists", 1, dev.portPath(), 0, true, dev.portPath(), false},
        {"a path that is no terminal", {}, QStringLiteral("/dev/null"), {}, true, QStringLiteral("-"), false},
        {"malformed numbers", QStringLiteral("ja"), QStringLiteral("-"), QStringLiteral("x"), true,
         QStringLiteral("-"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        pvtest::CleanSettings::clear();
        {
            QSettings s = settings();
            if (c.comDialog.isValid())
                s.setValue(QStringLiteral("COMdialog"), c.comDialog);
            if (c.port.isValid())
                s.setValue(QStringLiteral("Port"), c.port);
            if (c.confirmed.isValid())
                s.setValue(QStringLiteral("COMconfirmed"), c.confirmed);
        }
        pv::ComConfirmed = !c.comConfirmed;
        TModbusForm form;
        EXPECT_EQ(form.CheckBox1->isChecked(), c.checked);
        EXPECT_EQ(form.PortName, c.portName);
        EXPECT_EQ(pv::ComConfirmed, c.comConfirmed);
        // A port missing at start is forgotten in memory only.
        if (c.port.isValid()) {
            EXPECT_EQ(settings().value(QStringLiteral("Port")), c.port);
        }
        form.FormActivate();
        EXPECT_EQ(form.ComboBoxPort->currentText(), c.portName);
        EXPECT_EQ(form.ComboBoxPort->itemText(0), QStringLiteral("-"));
    }
}

TEST(PortList, OrderAndPresence)
{
    EXPECT_EQ(pv::portListItems({QStringLiteral("COM2"), QStringLiteral("COM10"), QStringLiteral("com3"),
                                 QStringLiteral("COM2"), QStringLiteral("-"), QString()}),
              (QStringList{QStringLiteral("-"), QStringLiteral("COM10"), QStringLiteral("COM2"),
                           QStringLiteral("com3")}));
    EXPECT_EQ(pv::portListItems({}), QStringList{QStringLiteral("-")});

    devsim::Device dev;
    ASSERT_TRUE(dev.start());
    const QStringList system{QStringLiteral("ttyUSB10"), QStringLiteral("ttyS0")};
    const struct {
        QString name;
        bool present;
    } cases[] = {
        {QStringLiteral("ttyUSB10"), true},
        {QStringLiteral("ttyUSB1"), false}, // a prefix of a listed port is not that port
        {QStringLiteral("ttyS0,ttyUSB10"), false},
        {QStringLiteral("-"), false},
        {dev.portPath(), true},
        {QStringLiteral("/dev/null"), false},
        {QStringLiteral("/dev/pts/99999"), false},
        {QStringLiteral("dev/pts/0"), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pv::isPortPresent(c.name, system), c.present) << c.name.toStdString();
}

// The port as the link sets it up, and one request answered through it.
TEST_F(ModbusFormTest, TalksToTheDeviceThroughTheSerialPort)
{
    devsim::Device dev(devsim::Model::ZK73300);
    ASSERT_TRUE(dev.start());
    TModbusForm form;
    form.PortName = dev.portPath();
    ASSERT_TRUE(form.OpenLink(68, true)) << form.lastError().toStdString();

    QSerialPort &port = form.ModbusComPort().port();
    EXPECT_EQ(port.baudRate(), 9600);
    EXPECT_EQ(port.dataBits(), QSerialPort::Data8);
    EXPECT_EQ(port.parity(), QSerialPort::EvenParity);
    EXPECT_EQ(port.stopBits(), QSerialPort::TwoStop);
    EXPECT_EQ(port.flowControl(), QSerialPort::NoFlowControl);
    EXPECT_EQ(port.error(), QSerialPort::NoError); // the terminal's missing modem lines are harmless

    QByteArray answer;
    int flags = -1;
    form.SetResponseHandler([&](const uint8_t *buf, int f, int count) {
        answer = QByteArray(reinterpret_cast<const char *>(buf), count);
        flags = f;
        pv::LinkStep = 0;
    });
    pv::LinkStep = 1;
    ASSERT_TRUE(form.SendRequest(pv::readRequest(3000, 2)));
    EXPECT_TRUE(waitFor([] { return pv::LinkStep == 0; }, 2000));
    EXPECT_EQ(flags, 0);
    EXPECT_EQ(answer.toHex(' '), QByteArray("44 03 04 02 02 00 41 8e bf"));
    ASSERT_EQ(dev.requests().size(), 1u);
    EXPECT_EQ(dev.requests()[0].toHex(' '), QByteArray("44 03 0b b8 00 02 48 9f"));

    form.CloseLink();
    EXPECT_FALSE(form.isOpen());
    EXPECT_FALSE(form.link().Handler);
}

// The link's timer fires once and not before its time (how soon after it is
// the benchmarks' to measure); a restart replaces the time, a stop cancels it.
TEST_F(ModbusFormTest, LinkTimerFiresOnceAtItsTime)
{
    pv::MonotonicLinkTimer timer;
    QElapsedTimer clock;
    std::vector<qint64> firedNs;
    QEventLoop loop;
    QObject::connect(&timer, &pv::MonotonicLinkTimer::timeout, &loop, [&] {
        firedNs.push_back(clock.nsecsElapsed());
        loop.quit();
    });
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    clock.start();
    timer.start(40);
    timer.start(25); // the restart replaces the 40 ms
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 25);
    loop.exec();
    ASSERT_EQ(firedNs.size(), 1u);
    EXPECT_GE(firedNs[0], 25'000'000);
    EXPECT_FALSE(timer.isActive());

    // Nothing more comes of it, and a stopped timer never fires.
    timer.start(10);
    timer.stop();
    QEventLoop quiet;
    QTimer::singleShot(80, &quiet, &QEventLoop::quit);
    quiet.exec();
    EXPECT_EQ(firedNs.size(), 1u);
    EXPECT_FALSE(timer.isActive());
}

// A real port comes up with DTR and RTS raised; the link lowers both, and no
// error of the port is left behind.
TEST_F(ModbusFormTest, ModemLinesAreHeldOff)
{
    devsim::Device dev(devsim::Model::ZK73300);
    ASSERT_TRUE(dev.start());
    const pvtest::ModemLines lines;
    TModbusForm form;
    form.PortName = dev.portPath();
    ASSERT_TRUE(form.OpenLink(68, true)) << form.lastError().toStdString();
    QSerialPort &port = form.ModbusComPort().port();
    EXPECT_FALSE(port.isDataTerminalReady());
    EXPECT_FALSE(port.isRequestToSend());
    EXPECT_EQ(port.pinoutSignals() & (QSerialPort::DataTerminalReadySignal | QSerialPort::RequestToSendSignal),
              QSerialPort::NoSignal);
    EXPECT_EQ(port.error(), QSerialPort::NoError);
    form.CloseLink();
}

TEST_F(ModbusFormTest, OkTakesOverTheChoice)
{
    devsim::Device first, second;
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(second.start());
    TModbusForm form;
    form.PortName = first.portPath();
    ASSERT_TRUE(form.OpenLink(68, true));

    auto choose = [&](const QString &item) {
        form.FormActivate();
        if (form.ComboBoxPort->findText(item) < 0)
            form.ComboBoxPort->addItem(item); // as if the system listed it
        form.ComboBoxPort->setCurrentIndex(form.ComboBoxPort->findText(item));
        pvtest::child<QPushButton>(&form, "OKButton")->click();
    };

    // Another port: the open one is closed, the new one stored and opened.
    choose(second.portPath());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.PortName, second.portPath());
    EXPECT_TRUE(form.isOpen());
    EXPECT_EQ(form.ModbusComPort().portName(), second.portPath());
    EXPECT_EQ(settings().value(QStringLiteral("Port")).toString(), second.portPath());
    EXPECT_EQ(settings().value(QStringLiteral("COMdialog")).toInt(), 1);
    EXPECT_EQ(form.link().SlaveAddress, 68);

    // "-": closed, stored, nothing opened.
    choose(QStringLiteral("-"));
    EXPECT_EQ(form.PortName, QStringLiteral("-"));
    EXPECT_FALSE(form.isOpen());
    EXPECT_EQ(settings().value(QStringLiteral("Port")).toString(), QStringLiteral("-"));
    EXPECT_TRUE(scripted.messages().isEmpty());

    // A port that cannot be opened: the choice is stored and the failure shown.
    choose(QStringLiteral("/dev/pts/99999"));
    EXPECT_FALSE(form.isOpen());
    EXPECT_EQ(settings().value(QStringLiteral("Port")).toString(), QStringLiteral("/dev/pts/99999"));
    ASSERT_EQ(scripted.messages().size(), 1);
    EXPECT_TRUE(scripted.messages()[0].startsWith(QStringLiteral("/dev/pts/99999: ")));
}

// A simulator started while the program runs stores its terminal; the next
// opening of the dialog offers it next to the port in use.
TEST_F(ModbusFormTest, TerminalsInUseAndStoredAreOffered)
{
    devsim::Device inUse, stored;
    ASSERT_TRUE(inUse.start());
    ASSERT_TRUE(stored.start());
    TModbusForm form;
    form.PortName = inUse.portPath();
    ASSERT_TRUE(form.OpenLink(68, true));
    auto items = [&] {
        form.FormActivate();
        QStringList out;
        for (int i = 0; i < form.ComboBoxPort->count(); ++i)
            out << form.ComboBoxPort->itemText(i);
        return out;
    };
    const struct {
        QString storedPort;
        bool offered;
    } cases[] = {
        {stored.portPath(), true},
        {inUse.portPath(), true},
        {QStringLiteral("/dev/null"), false},
        {QStringLiteral("/dev/pts/99999"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.storedPort.toStdString());
        settings().setValue(QStringLiteral("Port"), c.storedPort);
        const QStringList list = items();
        EXPECT_EQ(list.first(), QStringLiteral("-"));
        EXPECT_EQ(list.count(inUse.portPath()), 1);
        EXPECT_EQ(list.count(c.storedPort), c.offered ? 1 : 0);
        EXPECT_EQ(form.ComboBoxPort->currentText(), inUse.portPath());
    }
    form.CloseLink();
}

TEST_F(ModbusFormTest, CancelKeepsTheStoredBoxButNotTheRunningOne)
{
    TModbusForm form;
    form.FormActivate();
    form.CheckBox1->setChecked(false);
    pvtest::child<QPushButton>(&form, "CancelButton")->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(form.CheckBox1->isChecked());
    EXPECT_FALSE(settings().contains(QStringLiteral("COMdialog")));
    EXPECT_FALSE(settings().contains(QStringLiteral("Port")));
}

// A device that vanishes while the port is open (a USB adapter pulled): the
// port is closed, no message box appears, and a transfer that runs fails once
// as one without an answer, whatever the editor's status holds.
TEST_F(ModbusFormTest, LostPortIsClosedAndToldOnceByTheRunningTransfer)
{
    for (const bool transferRuns : {false, true}) {
        SCOPED_TRACE(transferRuns ? "a transfer runs" : "idle");
        scripted.clearShown();
        pv::translateUnit(QStringLiteral("de"), "popup");
        pv::TPopupForm popup;
        pv::PopupForm = &popup;
        popup.setStatusSource(&popup, [] { return 2; }); // as if a customer-specific device
        auto dev = std::make_unique<devsim::Device>();
        ASSERT_TRUE(dev->start());
        TModbusForm form;
        form.PortName = dev->portPath();
        ASSERT_TRUE(form.OpenLink(68, true));
        if (transferRuns)
            popup.beginTransfer(QStringLiteral("Geraetedaten lesen ..."));
        dev.reset(); // both ends of the terminal go away
        form.SendRequest(pv::readRequest(3000, 2));
        // Bounded generously: on a loaded machine the hang-up reaches the port late.
        EXPECT_TRUE(waitFor([&] { return !form.isOpen(); }, 5000));
        EXPECT_TRUE(scripted.messages().isEmpty()) << scripted.messages().join(u'|').toStdString();
        if (transferRuns) {
            EXPECT_TRUE(waitFor([&] { return popup.state() == pv::TPopupForm::State::Failed; }, 3000))
                << "told within three ticks, before the popup's own time-out";
            const QString memo = popup.Memo1->toPlainText();
            EXPECT_EQ(memo.count(QStringLiteral("Kommunikationsfehler!")), 1) << memo.toStdString();
            EXPECT_EQ(memo.count(u'\n'), 2) << "one failure line: " << memo.toStdString();
        } else {
            EXPECT_EQ(popup.state(), pv::TPopupForm::State::Hidden);
        }
        popup.hide();
        pv::PopupForm = nullptr;
    }
}

// The window as designed is too narrow for its German caption, which the
// window manager then cuts ("Einstellu…nikation"); it grows with the caption
// in every language and its controls grow along.
TEST_F(ModbusFormTest, IsWideEnoughForItsCaption)
{
    for (const char *language : {"de", "en", "fr"}) {
        SCOPED_TRACE(language);
        pv::translateUnit(QString::fromLatin1(language), "main");
        TModbusForm form;
        EXPECT_GE(form.width(), pv::captionWidth(form));
        EXPECT_GE(form.width(), 230);
        EXPECT_EQ(form.ButtonPanel1->geometry().right(), form.width() - 7);
        EXPECT_EQ(form.ComboBoxPort->geometry().right(), form.width() - 17);
    }
    pv::translateUnit(QStringLiteral("de"), "main");
}
