#include "device.h"
#include "devsim_standalone.h"
#include "linkbench.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

using devsim::Device;
using devsim::Fault;
using devsim::FaultRule;
using devsim::hexBytes;
using devsim::Model;
using devsim::withCrc;

namespace {

QByteArray hex(const QByteArray &b) { return b.toHex(' ').toUpper(); }

const QByteArray kRead3000 = hexBytes("44 03 0B B8 00 02 48 9F");

// A raw client on the simulator's terminal, as a program without Qt would be.
class RawClient {
public:
    explicit RawClient(const QString &path)
    {
        m_fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios t{};
        ::tcgetattr(m_fd, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(m_fd, TCSANOW, &t);
    }
    ~RawClient() { ::close(m_fd); }
    bool ok() const { return m_fd >= 0; }
    void send(const QByteArray &b) { ASSERT_EQ(::write(m_fd, b.constData(), b.size()), b.size()); }
    // Reads until `n` bytes are in or `ms` have passed.
    QByteArray receive(int n, int ms)
    {
        QByteArray out;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (out.size() < n && std::chrono::steady_clock::now() < end) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 5) > 0) {
                char buf[256];
                const ssize_t r = ::read(m_fd, buf, sizeof buf);
                if (r > 0)
                    out.append(buf, r);
            }
        }
        return out;
    }

private:
    int m_fd = -1;
};

// The requests the device has framed, once they hold `bytes` bytes in all
// (or `ms` have passed): what a test sent is then framed, and its answer, if
// any, on its way.
std::vector<QByteArray> framedRequests(const Device &dev, qsizetype bytes, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const std::vector<QByteArray> log = dev.requests();
        qsizetype framed = 0;
        for (const QByteArray &r : log)
            framed += r.size();
        if (framed >= bytes || std::chrono::steady_clock::now() >= end)
            return log;
        ::usleep(500);
    }
}

} // namespace

TEST(Devsim, IdentificationRegistersOfEveryModel)
{
    const struct {
        Model model;
        const char *answer3000; // without CRC
        uint16_t modeRegister;
    } cases[] = {
        {Model::Z81K73400, "44 03 04 00 00 00 41", 22}, {Model::Z81K74100, "44 03 04 01 00 00 41", 22},
        {Model::ZK73100, "44 03 04 00 02 00 41", 22},   {Model::ZK73300, "44 03 04 02 02 00 41", 22},
        {Model::ZK73500, "44 03 04 04 02 00 41", 22},   {Model::ZK73700, "44 03 04 06 02 00 41", 22},
        {Model::ZK73900, "44 03 04 08 02 00 41", 22},   {Model::ZV58300, "44 03 04 02 04 00 41", 102},
        {Model::ZV58500, "44 03 04 03 04 00 41", 102},  {Model::ZV58700, "44 03 04 04 04 00 41", 102},
        {Model::ZP36500, "44 03 04 01 0D 00 41", 102},  {Model::ZP6150, "44 03 04 00 0F 00 41", 102},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(devsim::modelInfo(c.model).name);
        Device dev(c.model);
        EXPECT_EQ(hex(dev.respondBytes(kRead3000)), hex(withCrc(hexBytes(c.answer3000))));
        EXPECT_EQ(hex(dev.respondBytes(hexBytes("44 03 0B D4 00 01 C8 83"))),
                  hex(withCrc(hexBytes("44 03 02 03 12"))));
        EXPECT_EQ(hex(dev.respondBytes(hexBytes("44 06 13 89 FF FF 53 81"))),
                  hex(hexBytes("44 06 13 89 FF FF 53 81")));
        EXPECT_EQ(dev.reg(c.modeRegister), c.modeRegister == 22 ? 1 : 0);
        EXPECT_EQ(devsim::modelByName(QString::fromLatin1(devsim::modelInfo(c.model).name)), c.model);
    }
    EXPECT_EQ(devsim::modelByName(QStringLiteral("zk 73300")), Model::ZK73300);
    EXPECT_FALSE(devsim::modelByName(QStringLiteral("ZK73400")).has_value());
}

TEST(Devsim, ScriptedFaults)
{
    const QByteArray good = withCrc(hexBytes("44 03 04 02 02 00 41"));
    const struct {
        const char *name;
        FaultRule rule;
        std::vector<devsim::Chunk> expected;
    } cases[] = {
        {"silence", {Fault::Silence}, {}},
        {"late", {.kind = Fault::Late, .ms = 1500}, {{1500, good}}},
        {"bad CRC", {Fault::BadCrc}, {{0, good.left(8) + char(uint8_t(good[8]) ^ 0xFF)}}},
        {"wrong address", {Fault::WrongAddress}, {{0, withCrc(hexBytes("43 03 04 02 02 00 41"))}}},
        {"wrong function", {Fault::WrongFunction}, {{0, withCrc(hexBytes("44 43 04 02 02 00 41"))}}},
        {"exception", {.kind = Fault::Exception, .code = 2}, {{0, withCrc(hexBytes("44 83 02"))}}},
        {"split by a pause", {.kind = Fault::SplitByPause, .ms = 40, .at = 4},
         {{0, good.left(4)}, {40, good.mid(4)}}},
        {"short frame", {.kind = Fault::ShortFrame, .at = 3}, {{0, good.left(3)}}},
        {"only function 6", {.kind = Fault::Silence, .function = 6}, {{0, good}}},
        {"only register 22", {.kind = Fault::Silence, .firstRegister = 22}, {{0, good}}},
        {"register 3000", {.kind = Fault::Silence, .firstRegister = 3000}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Device dev(Model::ZK73300);
        dev.addFault(c.rule);
        const auto got = dev.respond(kRead3000);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].delayMs, c.expected[i].delayMs);
            EXPECT_EQ(hex(got[i].bytes), hex(c.expected[i].bytes));
        }
    }

    // A fault with a count hits that many requests, then the device answers again.
    Device dev(Model::ZK73300);
    dev.addFault({.kind = Fault::Silence, .times = 2});
    EXPECT_TRUE(dev.respond(kRead3000).empty());
    EXPECT_TRUE(dev.respond(kRead3000).empty());
    EXPECT_EQ(hex(dev.respondBytes(kRead3000)), hex(good));
}

TEST(Devsim, WritesLogAndFramesItIgnores)
{
    Device dev(Model::ZV58500);
    std::vector<std::pair<int, int>> writes;
    dev.onWrite = [&](devsim::RegisterImage &regs, uint16_t reg, int count) {
        writes.emplace_back(reg, count);
        if (reg == 8212 && regs[8212] == 0x0043)
            regs[8213] = 1; // a device reacting to a command word
    };
    const QByteArray write16 = withCrc(hexBytes("44 10 13 8A 00 02 04 12 34 AB CD"));
    EXPECT_EQ(hex(dev.respondBytes(write16)), hex(withCrc(hexBytes("44 10 13 8A 00 02"))));
    EXPECT_EQ(dev.reg(5002), 0x1234);
    EXPECT_EQ(dev.reg(5003), 0xABCD);
    const QByteArray command = withCrc(hexBytes("44 06 20 14 00 43"));
    EXPECT_EQ(hex(dev.respondBytes(command)), hex(command));
    EXPECT_EQ(dev.reg(8213), 1);
    EXPECT_EQ(writes, (std::vector<std::pair<int, int>>{{5002, 2}, {8212, 1}}));

    // A broken frame and another slave's request: logged, not answered.
    QByteArray broken = kRead3000;
    broken[7] = 0;
    EXPECT_TRUE(dev.respond(broken).empty());
    EXPECT_TRUE(dev.respond(withCrc(hexBytes("43 03 0B B8 00 02"))).empty());
    EXPECT_TRUE(dev.respond(withCrc(hexBytes("00 06 13 89 00 01"))).empty());
    EXPECT_EQ(dev.reg(5001), 0); // a broadcast changes nothing either

    // An unknown function is refused by libmodbus; a device-specific one is answered.
    EXPECT_EQ(hex(dev.respondBytes(withCrc(hexBytes("44 65 01 02")))), hex(withCrc(hexBytes("44 E5 01"))));
    dev.setCustomFunction(0x65, [](const QByteArray &req) { return hexBytes("65 00") + req.mid(2, 2); });
    EXPECT_EQ(hex(dev.respondBytes(withCrc(hexBytes("44 65 01 02")))), hex(withCrc(hexBytes("44 65 00 01 02"))));

    EXPECT_EQ(dev.requests().size(), 7u);
    EXPECT_EQ(hex(dev.requests()[0]), hex(write16));
    dev.clearLog();
    EXPECT_TRUE(dev.requests().empty());
}

// The device on its terminal: requests framed by length or by silence, answers
// at wire speed when asked.
TEST(Devsim, OnAPseudoTerminal)
{
    for (const bool wire : {false, true}) {
        SCOPED_TRACE(wire ? "wire time" : "no wire time");
        Device dev(Model::ZK73300);
        dev.setCustomFunction(0x66, [](const QByteArray &) { return hexBytes("66 00"); });
        ASSERT_TRUE(dev.start({.wireTime = wire}));
        RawClient client(dev.portPath());
        ASSERT_TRUE(client.ok());

        const auto t0 = std::chrono::steady_clock::now();
        client.send(kRead3000);
        const QByteArray answer = client.receive(9, 1000);
        const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        EXPECT_EQ(hex(answer), hex(withCrc(hexBytes("44 03 04 02 02 00 41"))));
        if (wire) {
            EXPECT_GE(ms, (8 + 9) * 1.25 - 0.5); // request and answer on the line
            ASSERT_EQ(dev.requests().size(), 1u);
        }

        // A request of a length no function code fixes ends by silence; two
        // halves with a short gap are one frame. A loaded machine may stretch
        // the gap past the 4 ms that end a frame, on the test's side or on the
        // terminal's way to the device: such a try shows nothing about the
        // framing and is made again. A try ends only when the device has framed
        // every byte of it and its answer, if any, is read, so that no try
        // runs into the next one.
        const QByteArray custom = withCrc(hexBytes("44 66 00 01 02 03 04 05"));
        std::vector<QByteArray> log;
        bool shortGap = false;
        for (int attempt = 0; attempt < 50 && !(shortGap && log.size() == 1); ++attempt) {
            dev.clearLog();
            client.send(custom.left(5));
            const auto firstHalf = std::chrono::steady_clock::now();
            ::usleep(1000);
            client.send(custom.mid(5));
            shortGap = std::chrono::steady_clock::now() - firstHalf < std::chrono::milliseconds(3);
            log = framedRequests(dev, custom.size(), 2000);
            QByteArray framed;
            for (const QByteArray &r : log)
                framed += r;
            ASSERT_EQ(hex(framed), hex(custom)) << "every byte sent is framed, once";
            if (log.size() == 1) {
                EXPECT_EQ(hex(client.receive(5, 1000)), hex(withCrc(hexBytes("44 66 00"))));
            }
        }
        ASSERT_TRUE(shortGap) << "no try kept the gap short";
        ASSERT_EQ(log.size(), 1u) << "two halves with a short gap are one frame";
        EXPECT_EQ(hex(log[0]), hex(custom));
        EXPECT_EQ(hex(client.receive(1, 20)), "") << "nothing follows the answer";
        dev.stop();
    }
}

// An independent Modbus master reads and writes through the simulator.
TEST(Devsim, AnswersMbpoll)
{
    const QString mbpoll = QStandardPaths::findExecutable(QStringLiteral("mbpoll"));
    if (mbpoll.isEmpty())
        GTEST_SKIP() << "mbpoll is not installed";
    Device dev(Model::ZK73300);
    ASSERT_TRUE(dev.start());
    auto run = [&](QStringList args) {
        QProcess p;
        args = QStringList{QStringLiteral("-m"), QStringLiteral("rtu"), QStringLiteral("-a"), QStringLiteral("68"),
                           QStringLiteral("-b"), QStringLiteral("9600"), QStringLiteral("-P"), QStringLiteral("even"),
                           QStringLiteral("-s"), QStringLiteral("2"), QStringLiteral("-0"), QStringLiteral("-1"),
                           QStringLiteral("-o"), QStringLiteral("3")}
               + args;
        args.insert(args.indexOf(QStringLiteral("PORT")), dev.portPath());
        args.removeAll(QStringLiteral("PORT"));
        p.start(mbpoll, args);
        EXPECT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    };
    const QString read = run({QStringLiteral("-r"), QStringLiteral("3000"), QStringLiteral("-c"), QStringLiteral("2"),
                              QStringLiteral("-t"), QStringLiteral("4:hex"), QStringLiteral("PORT")});
    EXPECT_TRUE(read.contains(QStringLiteral("[3000]: \t0x0202"))) << read.toStdString();
    EXPECT_TRUE(read.contains(QStringLiteral("[3001]: \t0x0041"))) << read.toStdString();
    run({QStringLiteral("-r"), QStringLiteral("5002"), QStringLiteral("PORT"), QStringLiteral("4660"),
         QStringLiteral("43981")});
    run({QStringLiteral("-r"), QStringLiteral("8212"), QStringLiteral("PORT"), QStringLiteral("67")});
    EXPECT_EQ(dev.reg(5002), 0x1234);
    EXPECT_EQ(dev.reg(5003), 0xABCD);
    EXPECT_EQ(dev.reg(8212), 0x0043);
    std::set<int> functions;
    for (const QByteArray &r : dev.requests())
        functions.insert(uint8_t(r[1]));
    EXPECT_EQ(functions, (std::set<int>{3, 6, 16}));
    dev.stop();
}

// Run on its own, the simulator answers as the in-process tests set it up: a
// ZK73100 prepared for the teach-in has a potentiometer input, follows the
// start, end-point and store commands to register 1100, and the keys typed on
// its terminal move the wiper, which a started teach-in's drag pointer follows.
TEST(Devsim, OnItsOwnAZk73100FollowsTheTeachIn)
{
    Device dev(Model::ZK73100);
    devsim::followModelCommands(dev);
    devsim::prepareTeachIn(dev);
    const auto pointer = [&] {
        std::pair<float, float> p;
        dev.withRegisters([&](devsim::RegisterImage &r) { p = {r.floatAt(6024), r.floatAt(6026)}; });
        return p;
    };
    const auto live = [&] {
        float v = 0;
        dev.withRegisters([&](devsim::RegisterImage &r) { v = r.floatAt(0); });
        return v;
    };
    const auto command = [&](const char *frame) {
        EXPECT_EQ(hex(dev.respondBytes(withCrc(hexBytes(frame)))), hex(withCrc(hexBytes(frame))));
    };
    EXPECT_EQ(dev.reg(5100) & 0xFF, 8); // the potentiometer, which the teach-in accepts
    EXPECT_EQ(dev.reg(22), 1);          // in PC mode
    EXPECT_EQ(live(), 50.0f);
    EXPECT_EQ(devsim::teachInKey(dev, '+'), 55.0f); // before the start the pointer stays
    EXPECT_EQ(pointer(), std::make_pair(50.0f, 50.0f));
    command("44 06 04 4C 00 01"); // start: both ends at the live value
    EXPECT_EQ(pointer(), std::make_pair(55.0f, 55.0f));
    for (int i = 0; i < 3; ++i)
        devsim::teachInKey(dev, '+');
    EXPECT_EQ(pointer(), std::make_pair(70.0f, 55.0f));
    for (int i = 0; i < 5; ++i)
        devsim::teachInKey(dev, '-');
    EXPECT_EQ(pointer(), std::make_pair(70.0f, 45.0f));
    EXPECT_EQ(devsim::teachInKey(dev, 'x'), std::nullopt);
    EXPECT_EQ(live(), 45.0f);
    dev.withRegisters([](devsim::RegisterImage &r) { r.setFloat(0, 80.0f); });
    command("44 06 04 4C 00 03"); // an end point where the input stands now
    EXPECT_EQ(pointer(), std::make_pair(80.0f, 45.0f));
    devsim::teachInKey(dev, '-'); // the manual end points no longer follow the input
    EXPECT_EQ(pointer(), std::make_pair(80.0f, 45.0f));
    command("44 06 04 4C 00 02"); // store into the PC range
    dev.withRegisters([](devsim::RegisterImage &r) {
        EXPECT_EQ(r.floatAt(5102), 45.0f);
        EXPECT_EQ(r.floatAt(5104), 80.0f);
    });
    for (int i = 0; i < 30; ++i)
        devsim::teachInKey(dev, '+');
    EXPECT_EQ(live(), 100.0f); // the wiper's end
}

namespace {

// The number of the pseudo-terminal the kernel hands out next.
int nextPtyNumber()
{
    int master = -1, slave = -1;
    char name[256] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0)
        return -1;
    ::close(master);
    ::close(slave);
    return QString::fromLocal8Bit(name).section(u'/', -1).toInt();
}

// A process id that no process has any more.
qint64 deadPid()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

} // namespace

// Serial-port lock files in a folder of the test's own, for the next numbers
// the kernel hands out (a few more than the simulator tries, in case another
// program takes a number meanwhile): every program that is killed leaves its
// lock file behind, and a program that has just closed its port may not have
// removed its lock yet.
TEST(DevsimPty, LockFilesOfRunningProgramsBarATerminalThoseOfKilledOnesDoNot)
{
    const QByteArray host = QSysInfo::machineHostName().toLocal8Bit();
    const QByteArray live = QByteArray::number(QCoreApplication::applicationPid()) + "\nparvisto\n" + host + '\n';
    const QByteArray dead = QByteArray::number(deadPid()) + "\nparvisto\n" + host + '\n';
    const QByteArray deadAlone = "     " + QByteArray::number(deadPid()) + '\n'; // an older tool's lock
    const QByteArray elsewhere = QByteArray::number(deadPid()) + "\nparvisto\nanother-host\n";
    const struct {
        const char *what;
        QByteArray first, rest; // the next number's lock, the following numbers' (none when empty)
        bool starts;
        bool skipsFirst;
    } cases[] = {
        {"a running program's lock on the next number", live, {}, true, true},
        {"no process named in the lock", "", {}, true, true},
        {"a lock from another host, which cannot be checked", elsewhere, {}, true, true},
        {"killed programs' locks on the next numbers", dead, dead, true, false},
        {"locks holding the process id alone", deadAlone, deadAlone, true, false},
        {"running programs' locks on the next numbers", live, live, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const int next = nextPtyNumber();
        ASSERT_GE(next, 0);
        for (int n = next; n < next + 64; ++n) {
            if (n > next && c.rest.isEmpty())
                break;
            QFile lock(folder.filePath(QStringLiteral("LCK..pts_%1").arg(n)));
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            lock.write(n == next ? c.first : c.rest);
        }

        Device dev;
        EXPECT_EQ(dev.start({.lockFolder = folder.path()}), c.starts);
        if (c.starts) {
            EXPECT_TRUE(dev.startError().isEmpty());
            if (c.skipsFirst) {
                EXPECT_NE(dev.portPath(), QStringLiteral("/dev/pts/%1").arg(next));
            }
        } else {
            EXPECT_TRUE(dev.startError().contains(QStringLiteral("locked by a running program")))
                << dev.startError().toStdString();
            EXPECT_TRUE(dev.startError().contains(folder.path())) << dev.startError().toStdString();
        }
        dev.stop();
    }
}
