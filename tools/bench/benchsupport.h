#pragma once
// What every benchmark here shares: an offscreen program with throw-away
// settings, the simulated device on its pseudo-terminal at 9600-baud timing
// with the program's link pointed at it, a chain run on that link, and the
// table that sets each chain's runs against its floor.
//
// The floor of a chain is worked out from the requests the chain itself asks
// for (never from what reached the device, so a repeat or an extra request
// shows as a worse ratio): every request and answer byte at 1.25 ms (start,
// 8 data, parity, 2 stop bits) plus the link's 25 ms end-of-frame silence per
// answer. Beside the ratio each row shows, per exchange, what the program adds
// beyond the silence (from an answer's last byte read to the next request
// written), what the simulator adds beyond the line (from a request taken to
// its answer's last byte written) and what the pseudo-terminal adds on the
// way there and back.
//
//   int main(int argc, char *argv[]) {
//       bench::Program program(argc, argv);
//       bench::Rig rig(devsim::Model::ZK73300, "bench_x");
//       if (!rig.started()) return 2;
//       bench::Row &row = program.table.row("ZK73300 write");
//       for (int i = 0; i < program.runs; ++i)
//           rig.transfer(row, true, [] { return std::make_unique<pv::ZkWriteChain>(...); });
//       return program.finish();
//   }

#include "common/programstate.h"
#include "app/ui/coreform.h"
#include "device.h"
#include "link/crc.h"
#include "link/identification.h"
#include "link/requestchain.h"
#include "link/ui/modbusform.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace bench {

inline constexpr double ByteMs = 1.25;
inline constexpr double FrameEndMs = 25.0;
// A chain passes when the median of its runs is at most this many times its floor.
inline constexpr double MaxRatio = 1.03;
// ... and when the program adds at most this much to an exchange (median).
inline constexpr double MaxProgramMs = 0.5;

// The offscreen platform unless another is asked for; the user's own settings
// stay untouched while the benchmark runs.
struct Environment {
    QTemporaryDir settingsDir;
    Environment()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    }
};


// The monotonic clock the simulator stamps its exchanges with.
inline qint64 monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// --- floors -----------------------------------------------------------------

// Bytes of the answer a request gets: function 3 address, function, count,
// the registers and the CRC; functions 6 and 16 their 8-byte echo.
inline int answerBytes(const pv::ModbusRequest &r)
{
    if (r.Fc == 3 && r.Data.size() >= 4)
        return 5 + 2 * ((r.Data[2] << 8) | r.Data[3]);
    return 8;
}

inline double floorMs(const std::vector<pv::ModbusRequest> &requests)
{
    double ms = 0;
    for (const pv::ModbusRequest &r : requests)
        ms += (4 + int(r.Data.size()) + answerBytes(r)) * ByteMs + FrameEndMs;
    return ms;
}

// --- chains -----------------------------------------------------------------

// What a chain makes of an answer: the next request, its end, or a failure.
struct Next {
    enum Kind { Send, Done, Failed } kind = Failed;
    pv::ModbusRequest request;
};
using Step = std::function<Next(const uint8_t *buf, int flags, int count)>;

inline Step chainStep(pv::RequestChain &chain)
{
    return [&chain](const uint8_t *buf, int flags, int count) {
        const pv::ChainResult r = chain.answer(buf, flags, count);
        switch (r.outcome) {
        case pv::ChainOutcome::Next:
            return Next{Next::Send, r.next};
        case pv::ChainOutcome::Done:
            return Next{Next::Done, {}};
        default:
            return Next{Next::Failed, {}};
        }
    };
}

inline Step identifyStep(pv::IdentifyChain &chain)
{
    return [&chain](const uint8_t *buf, int flags, int count) {
        const pv::IdentifyChain::Next n = chain.answer(buf, flags, count);
        if (n.outcome == pv::IdentifyChain::Outcome::Send)
            return Next{Next::Send, n.request};
        return Next{n.outcome == pv::IdentifyChain::Outcome::Done ? Next::Done : Next::Failed, {}};
    };
}

// One run of a chain: whether it ended well, and the requests it asked for.
struct Run {
    bool ok = false;
    std::vector<pv::ModbusRequest> requests;
};

inline QByteArray frameOf(const pv::ModbusRequest &r)
{
    QByteArray f(1, char(devsim::kDeviceAddress));
    f.append(char(r.Fc));
    f.append(reinterpret_cast<const char *>(r.Data.data()), qsizetype(r.Data.size()));
    const uint16_t crc = pv::crcModbus(std::span<const uint8_t>(reinterpret_cast<const uint8_t *>(f.constData()),
                                                                size_t(f.size())));
    f.append(char(crc & 0xFF));
    f.append(char(crc >> 8));
    return f;
}

// The chain answered at once by `twin`, a device of the same model off the
// line: the requests it asks for when nothing goes wrong, for the floor of a
// chain that a window runs out of the benchmark's sight.
inline Run dryRun(devsim::Device &twin, pv::ModbusRequest first, const Step &step)
{
    Run run;
    pv::ModbusRequest request = std::move(first);
    for (int guard = 0; guard < 200; ++guard) {
        run.requests.push_back(request);
        const QByteArray a = twin.respondBytes(frameOf(request));
        if (a.size() < 4)
            return run;
        int flags = 0;
        if (uint8_t(a[0]) != devsim::kDeviceAddress)
            flags |= pv::rfWrongAddress;
        if (uint8_t(a[1]) != request.Fc)
            flags |= (uint8_t(a[1]) & 0x7F) == request.Fc ? pv::rfException : pv::rfWrongFunction;
        const Next n = step(reinterpret_cast<const uint8_t *>(a.constData()), flags, int(a.size()));
        if (n.kind != Next::Send) {
            run.ok = n.kind == Next::Done;
            return run;
        }
        request = n.request;
    }
    return run;
}

// The identification's requests, as the main window's DetectDevice asks them
// of a device of the twin's model.
inline std::vector<pv::ModbusRequest> identificationRequests(devsim::Device &twin)
{
    pv::TDeviceIdentity id;
    pv::IdentifyChain chain(id);
    return dryRun(twin, chain.start(), identifyStep(chain)).requests;
}

// --- the table --------------------------------------------------------------

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One chain's runs.
struct Row {
    std::string name;
    double floor = 0;
    std::vector<double> ratios;
    std::vector<double> programMs; // per exchange, one value per run
    std::vector<double> simulatorMs;
    std::vector<double> terminalMs; // both ways through the pseudo-terminal
    int failures = 0;

    bool good() const
    {
        return failures == 0 && !ratios.empty() && median(ratios) <= MaxRatio
               && median(programMs) <= MaxProgramMs;
    }
};

class Table {
public:
    Row &row(const std::string &name)
    {
        m_rows.push_back(std::make_unique<Row>());
        m_rows.back()->name = name;
        return *m_rows.back();
    }
    // Prints every row; true when all of them pass.
    bool print() const
    {
        std::printf("%-28s %9s %6s %6s %6s %6s %8s %8s %8s %s\n", "chain", "floor ms", "runs", "min", "median",
                    "max", "prog ms", "sim ms", "pty ms", "");
        bool all = true;
        for (const auto &r : m_rows) {
            const auto [lo, hi] = std::minmax_element(r->ratios.begin(), r->ratios.end());
            const bool good = r->good();
            all = all && good;
            std::printf("%-28s %9.2f %6zu %6.3f %6.3f %6.3f %8.3f %8.3f %8.3f %s", r->name.c_str(), r->floor,
                        r->ratios.size(), r->ratios.empty() ? 0 : *lo, median(r->ratios),
                        r->ratios.empty() ? 0 : *hi, median(r->programMs), median(r->simulatorMs),
                        median(r->terminalMs), good ? "ok" : "FAIL");
            if (r->failures)
                std::printf(" (%d failed)", r->failures);
            std::printf("\n");
        }
        std::printf("ratio: time over floor, median of the runs at most %.2f; prog/sim/pty: what the program, the "
                    "simulator and the pseudo-terminal (both ways) add per exchange (median, program at most %.1f ms)\n",
                    MaxRatio, MaxProgramMs);
        return all;
    }

private:
    std::vector<std::unique_ptr<Row>> m_rows;
};

// The program around a benchmark: the environment, the application named as
// Parvisto, the runs per chain (the first argument, else five) and the table.
class Program {
    Environment m_env; // before the application exists
    QApplication m_app;

public:
    Program(int &argc, char *argv[]) : m_app(argc, argv), runs(argc > 1 ? std::max(1, atoi(argv[1])) : 5)
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Vorka"));
        QCoreApplication::setApplicationName(QStringLiteral("Parvisto"));
    }
    const int runs;
    Table table;
    // The exit status: 0 when every row passed.
    int finish() const { return table.print() ? 0 : 1; }
};

// --- the rig ----------------------------------------------------------------

// The simulated device with 9600-baud wire time, the program's link pointed at
// it and the main window without its start-up timer, so that only what a
// benchmark drives runs on the line. It watches the program's side of the
// line: when answer bytes were read and requests written.
struct Rig {
    devsim::Device dev;
    devsim::Device twin; // off the line: answers dry runs
    pv::TModbusForm link;
    std::unique_ptr<pv::TCoreForm> core;

    Rig(devsim::Model model, const char *programName) : dev(model), twin(model)
    {
        if (!dev.start({.wireTime = true})) {
            std::fprintf(stderr, "%s\n", qPrintable(dev.startError()));
            return;
        }
        pv::ShowStartInfo = false;
        pv::ModbusForm = &link;
        core = std::make_unique<pv::TCoreForm>(QStringList{QString::fromLatin1(programName)});
        core->Timer1->stop();
        core->Timer1Tag = 0;
        link.PortName = dev.portPath();
        QSerialPort &port = link.ModbusComPort().port();
        QObject::connect(&port, &QSerialPort::readyRead, &port, [this] { m_events.push_back({monotonicNs(), false}); });
        QObject::connect(&port, &QSerialPort::bytesWritten, &port,
                         [this] { m_events.push_back({monotonicNs(), true}); });
    }
    ~Rig()
    {
        link.CloseLink();
        pv::ModbusForm = nullptr;
        core.reset();
        dev.stop();
    }
    bool started() const { return core != nullptr; }

    // The chain on the link until it ends (bounded), with the requests it asked for.
    Run runChain(pv::ModbusRequest first, const Step &step)
    {
        Run run;
        QEventLoop loop;
        link.SetResponseHandler([&](const uint8_t *buf, int flags, int count) {
            const Next n = step(buf, flags, count);
            if (n.kind == Next::Send) {
                run.requests.push_back(n.request);
                link.SendRequest(n.request);
                return;
            }
            run.ok = n.kind == Next::Done;
            loop.quit();
        });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        run.requests.push_back(first);
        link.SendRequest(first);
        loop.exec();
        link.SetResponseHandler(nullptr);
        return run;
    }

    // One timed transfer into `row`: the main window's identification when
    // `identify`, then the chain `make` gives (it may read DeviceIdentity and
    // give none to refuse the device), and `taken` once the chain ended well.
    // Planned are the identification's requests and the chain's own.
    void transfer(Row &row, bool identify, const std::function<std::unique_ptr<pv::RequestChain>()> &make,
                  const std::function<bool(pv::RequestChain &)> &taken = {})
    {
        std::vector<pv::ModbusRequest> planned;
        begin();
        bool ok = true;
        if (identify) {
            planned = identification();
            ok = core->DetectDevice();
        }
        if (ok) {
            const std::unique_ptr<pv::RequestChain> chain = make();
            ok = chain != nullptr;
            if (chain) {
                const Run run = runChain(chain->start(), chainStep(*chain));
                planned.insert(planned.end(), run.requests.begin(), run.requests.end());
                ok = run.ok && (!taken || taken(*chain));
            }
        }
        end(row, planned, ok);
    }

    // The requests of the main window's identification of this model.
    const std::vector<pv::ModbusRequest> &identification()
    {
        if (m_identification.empty())
            m_identification = identificationRequests(twin);
        return m_identification;
    }

    // A run is timed from begin() to end().
    void begin()
    {
        dev.clearLog();
        m_events.clear();
        m_start = monotonicNs();
    }
    void end(Row &row, const std::vector<pv::ModbusRequest> &planned, bool ok)
    {
        const double ms = double(monotonicNs() - m_start) / 1e6;
        if (!ok || planned.empty()) {
            ++row.failures;
            return;
        }
        row.floor = floorMs(planned);
        row.ratios.push_back(ms / row.floor);
        // The program: from an answer's last byte read to the next request written.
        double program = 0;
        int gaps = 0;
        qint64 lastRead = 0;
        for (const Event &e : m_events) {
            if (!e.write) {
                lastRead = e.ns;
            } else if (lastRead) {
                program += double(e.ns - lastRead) / 1e6 - FrameEndMs;
                ++gaps;
                lastRead = 0;
            }
        }
        row.programMs.push_back(gaps ? program / gaps : 0);
        // The simulator: from a request taken to its answer's end, beyond the line.
        double simulator = 0;
        const auto timings = dev.timings();
        for (const devsim::Device::ExchangeTiming &t : timings)
            simulator += double(t.answerEndNs - t.requestNs - t.lineNs) / 1e6;
        row.simulatorMs.push_back(timings.empty() ? 0 : simulator / double(timings.size()));
        // The pseudo-terminal: from a request written to the simulator taking
        // it, and from an answer's end written to its last byte read.
        std::vector<qint64> writes, lastReads;
        for (size_t i = 0; i < m_events.size(); ++i) {
            if (m_events[i].write)
                writes.push_back(m_events[i].ns);
            else if (i + 1 == m_events.size() || m_events[i + 1].write)
                lastReads.push_back(m_events[i].ns);
        }
        double terminal = 0;
        if (writes.size() == timings.size() && lastReads.size() == timings.size()) {
            for (size_t k = 0; k < timings.size(); ++k)
                terminal += double(timings[k].requestNs - writes[k] + lastReads[k] - timings[k].answerEndNs) / 1e6;
            row.terminalMs.push_back(terminal / double(timings.size()));
        }
    }

private:
    struct Event {
        qint64 ns;
        bool write;
    };
    std::vector<Event> m_events;
    std::vector<pv::ModbusRequest> m_identification;
    qint64 m_start = 0;
};

} // namespace bench
