#include "device.h"
#include "link/crc.h"

#include <modbus/modbus.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <limits>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace devsim {

namespace {

constexpr qint64 kNsPerMs = 1000000;
constexpr qint64 kByteNs = 1250000; // 11 bits at 9600 baud, rounded as the line is planned
constexpr qint64 kGapNs = 4000000;  // 3.5 character times end a request

qint64 nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

bool crcFits(const QByteArray &f)
{
    if (f.size() < 4)
        return false;
    const auto *p = reinterpret_cast<const uint8_t *>(f.constData());
    const uint16_t crc = pv::crcModbus(std::span<const uint8_t>(p, f.size() - 2));
    return p[f.size() - 2] == (crc & 0xFF) && p[f.size() - 1] == (crc >> 8);
}

QByteArray recrc(QByteArray f)
{
    f.chop(2);
    const uint16_t crc = pv::crcModbus(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t *>(f.constData()), f.size()));
    f.append(static_cast<char>(crc & 0xFF));
    f.append(static_cast<char>(crc >> 8));
    return f;
}

uint16_t word(const QByteArray &f, int i)
{
    return static_cast<uint16_t>((uint8_t(f[i]) << 8) | uint8_t(f[i + 1]));
}

// A request whose function code fixes its length is complete with its last
// byte; anything else waits for the silence after it.
bool completeByLength(const QByteArray &f)
{
    if (f.size() < 8)
        return false;
    const uint8_t fc = uint8_t(f[1]);
    const bool lengthFits = ((fc == 3 || fc == 6) && f.size() == 8)
                            || (fc == 16 && f.size() == 9 + uint8_t(f[6]));
    return lengthFits && crcFits(f);
}

} // namespace

struct Device::Modbus {
    modbus_t *ctx = nullptr;
    modbus_mapping_t *map = nullptr;
    int sock[2] = {-1, -1}; // libmodbus writes its answers into [0]; they are read from [1]
};

Device::Device(Model model) : m_model(model), m_mb(std::make_unique<Modbus>())
{
    m_mb->ctx = modbus_new_rtu("/dev/null", 9600, 'E', 8, 2);
    modbus_set_slave(m_mb->ctx, kDeviceAddress);
    // libmodbus waits this long before it flushes after a refused request;
    // the simulator has nothing to flush and must not stall its line.
    modbus_set_response_timeout(m_mb->ctx, 0, 1);
    m_mb->map = modbus_mapping_new(0, 0, 65536, 0);
    ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_mb->sock);
    ::fcntl(m_mb->sock[1], F_SETFL, O_NONBLOCK);
    modbus_set_socket(m_mb->ctx, m_mb->sock[0]);
    setModel(model);
}

Device::~Device()
{
    stop();
    modbus_set_socket(m_mb->ctx, -1);
    modbus_free(m_mb->ctx);
    modbus_mapping_free(m_mb->map);
    ::close(m_mb->sock[0]);
    ::close(m_mb->sock[1]);
}

void Device::setModel(Model model)
{
    std::lock_guard lock(m_mutex);
    m_model = model;
    RegisterImage regs(m_mb->map->tab_registers);
    fillModel(model, regs);
}

Model Device::model() const
{
    std::lock_guard lock(m_mutex);
    return m_model;
}

uint16_t Device::reg(uint16_t r) const
{
    std::lock_guard lock(m_mutex);
    return m_mb->map->tab_registers[r];
}

void Device::setReg(uint16_t r, uint16_t v)
{
    std::lock_guard lock(m_mutex);
    m_mb->map->tab_registers[r] = v;
}

void Device::setIdentity(uint8_t oem, char hardwareLetter, uint16_t firmware)
{
    std::lock_guard lock(m_mutex);
    m_mb->map->tab_registers[3001] = static_cast<uint16_t>((oem << 8) | uint8_t(hardwareLetter));
    m_mb->map->tab_registers[3028] = firmware;
}

void Device::setModeValue(uint16_t v)
{
    std::lock_guard lock(m_mutex);
    m_mb->map->tab_registers[modelInfo(m_model).type < 4 ? 22 : 102] = v;
}

void Device::withRegisters(const std::function<void(RegisterImage &)> &f)
{
    std::lock_guard lock(m_mutex);
    RegisterImage regs(m_mb->map->tab_registers);
    f(regs);
}

void Device::addFault(const FaultRule &rule)
{
    std::lock_guard lock(m_mutex);
    m_faults.push_back(rule);
}

void Device::clearFaults()
{
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

void Device::setCustomFunction(uint8_t fc, std::function<QByteArray(const QByteArray &)> handler)
{
    std::lock_guard lock(m_mutex);
    m_custom[fc] = std::move(handler);
}

void Device::setTurnaround(int ms)
{
    std::lock_guard lock(m_mutex);
    m_turnaround = ms;
}

std::vector<QByteArray> Device::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_log;
}

std::vector<Device::ExchangeTiming> Device::timings() const
{
    std::lock_guard lock(m_mutex);
    return m_timings;
}

void Device::clearLog()
{
    std::lock_guard lock(m_mutex);
    m_log.clear();
    m_timings.clear();
}

QByteArray Device::libmodbusAnswer(const QByteArray &frame, bool exception, uint8_t code)
{
    const auto *req = reinterpret_cast<const uint8_t *>(frame.constData());
    const uint8_t fc = req[1];
    if (exception) {
        modbus_reply_exception(m_mb->ctx, req, code);
    } else if (fc != 3 && fc != 6 && fc != 16 && m_custom.count(fc)) {
        const QByteArray payload = m_custom[fc](frame.left(frame.size() - 2));
        if (payload.isEmpty())
            return {};
        QByteArray raw(1, char(kDeviceAddress));
        raw += payload;
        modbus_send_raw_request(m_mb->ctx, reinterpret_cast<const uint8_t *>(raw.constData()),
                                static_cast<int>(raw.size()));
    } else {
        modbus_reply(m_mb->ctx, req, static_cast<int>(frame.size()), m_mb->map);
    }
    QByteArray answer;
    char buf[512];
    for (;;) {
        const ssize_t n = ::read(m_mb->sock[1], buf, sizeof buf);
        if (n <= 0)
            break;
        answer.append(buf, n);
    }
    return answer;
}

std::vector<Chunk> Device::respond(const QByteArray &frame)
{
    std::lock_guard lock(m_mutex);
    m_log.push_back(frame);
    if (!crcFits(frame))
        return {};
    const uint8_t address = uint8_t(frame[0]);
    if (address != kDeviceAddress)
        return {}; // another slave's request, or a broadcast (this device answers none)

    const uint8_t fc = uint8_t(frame[1]);
    const int first = frame.size() >= 6 ? word(frame, 2) : -1;
    const FaultRule *fault = nullptr;
    for (FaultRule &rule : m_faults) {
        if (rule.times == 0 || (rule.function && *rule.function != fc)
            || (rule.firstRegister && *rule.firstRegister != first))
            continue;
        if (rule.times > 0)
            --rule.times;
        fault = &rule;
        break;
    }
    if (fault && fault->kind == Fault::Silence)
        return {};

    bool exception = fault && fault->kind == Fault::Exception;
    uint8_t exceptionCode = fault ? fault->code : 0;
    if (!fault && registersExist && (fc == 3 || fc == 6 || fc == 16) && first >= 0
        && !registersExist(fc, static_cast<uint16_t>(first), fc == 6 ? 1 : word(frame, 4))) {
        exception = true;
        exceptionCode = 2; // illegal data address
    }
    QByteArray answer = libmodbusAnswer(frame, exception, exceptionCode);
    if (answer.isEmpty())
        return {};
    if (!exception && (fc == 6 || fc == 16) && uint8_t(answer[1]) == fc && onWrite && first >= 0) {
        RegisterImage regs(m_mb->map->tab_registers);
        onWrite(regs, static_cast<uint16_t>(first), fc == 6 ? 1 : word(frame, 4));
    }

    const qint64 t = m_turnaround;
    if (!fault || exception)
        return {{t, answer}};
    switch (fault->kind) {
    case Fault::Late:
        return {{fault->ms, answer}};
    case Fault::BadCrc:
        answer[answer.size() - 1] = char(answer[answer.size() - 1] ^ 0xFF);
        return {{t, answer}};
    case Fault::WrongAddress:
        answer[0] = char(kDeviceAddress - 1);
        return {{t, recrc(answer)}};
    case Fault::WrongFunction:
        answer[1] = char(fc ^ 0x40);
        return {{t, recrc(answer)}};
    case Fault::SplitByPause:
        return {{t, answer.left(fault->at)}, {fault->ms, answer.mid(fault->at)}};
    case Fault::ShortFrame:
        return {{t, answer.left(fault->at)}};
    default:
        return {{t, answer}};
    }
}

QByteArray Device::respondBytes(const QByteArray &frame)
{
    QByteArray out;
    for (const Chunk &c : respond(frame))
        out += c.bytes;
    return out;
}

// --- on a pseudo-terminal ---------------------------------------------------

namespace {

// Where QSerialPort looks for the lock file of a port (Qt's name for
// /dev/pts/N is LCK..pts_N): the first of its folders that it may read and that
// holds the file or may be written to. On Debian that is /var/lock.
QString serialPortLockFile(const QString &lockName)
{
    for (const char *folder : {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp", "/tmp",
                               "/var/tmp", "/var/lock/lockdev", "/run/lock"}) {
        const QFileInfo dir(QString::fromLatin1(folder));
        const QString path = QDir(dir.filePath()).filePath(lockName);
        if (dir.isReadable() && (QFileInfo::exists(path) || dir.isWritable()))
            return path;
    }
    return {};
}

// Whether a lock file bars the terminal. A program that has just closed the
// port (whose number the kernel hands out again at once) may not have removed
// its lock yet, and would refuse the program opening the new terminal. A
// program that was killed leaves its lock behind for good; the toolkit takes
// such a lock over once the process it names is gone, and so may we. The first
// line names the process (QLockFile writes the program and host below it, older
// tools the number alone); a lock naming no process, or one on another host,
// cannot be checked and stays taken, as does any of a live process.
bool lockBarsTerminal(const QString &path)
{
    QFile lock(path);
    if (!lock.exists())
        return false;
    if (!lock.open(QIODevice::ReadOnly))
        return true;
    const QList<QByteArray> lines = lock.read(4096).split('\n');
    bool ok = false;
    const qint64 pid = lines.value(0).trimmed().toLongLong(&ok);
    if (!ok || pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return true;
    const QByteArray host = lines.value(2).trimmed();
    if (!host.isEmpty() && host != QSysInfo::machineHostName().toLocal8Bit())
        return true;
    return !(::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
}

QString lockNameOf(const char *ptyPath)
{
    QString name = QString::fromLocal8Bit(ptyPath);
    name.remove(QStringLiteral("/dev/")).replace(u'/', u'_');
    return QStringLiteral("LCK..") + name;
}

// A pseudo-terminal that no lock file bars; the refused ones are kept open
// while looking, so the kernel does not hand the same number out again. Empty
// on success, else why there is none.
QString openFreePty(int &master, int &slave, char *name, const QString &lockFolder)
{
    constexpr int kAttempts = 16;
    std::vector<std::pair<int, int>> refused;
    QString first, last, folder, error;
    for (int attempt = 0;; ++attempt) {
        if (attempt == kAttempts) {
            error = QStringLiteral("no free pseudo-terminal: %1 to %2 are each locked by a running program, "
                                   "or by a lock naming no process of this host (lock files in %3)")
                        .arg(first, last, folder);
            break;
        }
        if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
            error = QStringLiteral("openpty: ") + QString::fromLocal8Bit(std::strerror(errno));
            break;
        }
        const QString lockName = lockNameOf(name);
        const QString lock =
            lockFolder.isEmpty() ? serialPortLockFile(lockName) : QDir(lockFolder).filePath(lockName);
        if (lock.isEmpty() || !lockBarsTerminal(lock))
            break;
        if (first.isEmpty())
            first = QString::fromLocal8Bit(name);
        last = QString::fromLocal8Bit(name);
        folder = QFileInfo(lock).path();
        refused.emplace_back(master, slave);
        master = slave = -1;
    }
    for (const auto &[m, s] : refused) {
        ::close(m);
        ::close(s);
    }
    return error;
}

} // namespace

bool Device::start(Options options)
{
    if (running())
        return true;
    m_options = options;
    char name[256] = {};
    m_startError = openFreePty(m_master, m_slave, name, options.lockFolder);
    if (!m_startError.isEmpty())
        return false;
    // The slave end raw, so nothing is echoed or translated before the
    // program has set it up itself.
    termios t{};
    ::tcgetattr(m_slave, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(m_slave, TCSANOW, &t);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    ::fcntl(m_master, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    if (::pipe2(m_stopPipe, O_CLOEXEC) != 0) {
        m_startError = QStringLiteral("pipe: ") + QString::fromLocal8Bit(std::strerror(errno));
        ::close(m_master);
        ::close(m_slave);
        m_master = m_slave = -1;
        return false;
    }
    m_portPath = QString::fromLocal8Bit(name);
    m_thread = std::thread([this] { serve(); });
    return true;
}

void Device::stop()
{
    if (!m_thread.joinable())
        return;
    const char c = 'x';
    [[maybe_unused]] auto n = ::write(m_stopPipe[1], &c, 1);
    m_thread.join();
    for (int *fd : {&m_master, &m_slave, &m_stopPipe[0], &m_stopPipe[1]}) {
        ::close(*fd);
        *fd = -1;
    }
}

namespace {

// Waits until the monotonic time `until`; false when asked to stop meanwhile.
bool waitUntil(qint64 until, int stopFd)
{
    for (;;) {
        const qint64 left = until - nowNs();
        if (left <= 0)
            return true;
        if (left > 3 * kNsPerMs) {
            pollfd p{stopFd, POLLIN, 0};
            if (::poll(&p, 1, int((left - 2 * kNsPerMs) / kNsPerMs)) > 0)
                return false;
            continue;
        }
        timespec ts{time_t(until / 1000000000), long(until % 1000000000)};
        ::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr);
    }
}

void writeAll(int fd, const char *p, qint64 n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, p, size_t(n));
        if (w > 0) {
            p += w;
            n -= w;
        } else if (w < 0 && errno == EAGAIN) {
            pollfd pf{fd, POLLOUT, 0};
            ::poll(&pf, 1, 10);
        } else if (w < 0 && errno != EINTR) {
            return;
        }
    }
}

} // namespace

void Device::handleFrame(const QByteArray &frame, qint64 firstByteNs)
{
    const std::vector<Chunk> chunks = respond(frame);
    qint64 t = m_options.wireTime ? firstByteNs + frame.size() * kByteNs : nowNs();
    qint64 lineNs = frame.size() * kByteNs;
    if (!waitUntil(t, m_stopPipe[0]))
        return;
    for (const Chunk &c : chunks) {
        t += c.delayMs * kNsPerMs;
        lineNs += c.delayMs * kNsPerMs + c.bytes.size() * kByteNs;
        if (!m_options.wireTime) {
            if (!waitUntil(t, m_stopPipe[0]))
                return;
            writeAll(m_master, c.bytes.constData(), c.bytes.size());
            continue;
        }
        // Each byte arrives when its last bit is on the line.
        for (char b : c.bytes) {
            t += kByteNs;
            if (!waitUntil(t, m_stopPipe[0]))
                return;
            writeAll(m_master, &b, 1);
        }
    }
    if (!chunks.empty()) {
        std::lock_guard lock(m_mutex);
        m_timings.push_back({firstByteNs, nowNs(), lineNs});
    }
}

void Device::serve()
{
    QByteArray buf;
    qint64 firstNs = 0;
    qint64 lastNs = 0;
    char in[512];
    for (;;) {
        int timeout = -1;
        if (!buf.isEmpty()) {
            const qint64 left = lastNs + kGapNs - nowNs();
            timeout = left <= 0 ? 0 : int((left + kNsPerMs - 1) / kNsPerMs);
        }
        pollfd p[2] = {{m_master, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
        const int rc = ::poll(p, 2, timeout);
        if (rc < 0 && errno != EINTR)
            return;
        if (p[1].revents)
            return;
        if (p[0].revents & POLLIN) {
            const ssize_t n = ::read(m_master, in, sizeof in);
            if (n > 0) {
                const qint64 now = nowNs();
                if (buf.isEmpty())
                    firstNs = now;
                lastNs = now;
                buf.append(in, n);
                if (completeByLength(buf)) {
                    handleFrame(buf, firstNs);
                    buf.clear();
                }
                continue;
            }
        } else if (p[0].revents & (POLLHUP | POLLERR)) {
            // Nobody holds the terminal's other end open: wait a little.
            pollfd s{m_stopPipe[0], POLLIN, 0};
            if (::poll(&s, 1, 5) > 0)
                return;
        }
        if (!buf.isEmpty() && nowNs() >= lastNs + kGapNs) {
            handleFrame(buf, firstNs);
            buf.clear();
        }
    }
}

} // namespace devsim
