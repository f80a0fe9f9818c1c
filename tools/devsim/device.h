#pragma once
// The simulated device: a Modbus RTU slave at address 68 with the register
// image of one model, scriptable faults and a log of every request.
//
// Two ways to use it:
// - respond(frame): the answer to one request frame, synchronously, as
//   chunks with their delays. LinkBench::answerWith / answerInChunks take it,
//   so a request chain runs against the device on a manual clock:
//       devsim::Device dev(devsim::Model::ZK73300);
//       devsim::LinkBench bench;
//       bench.answerInChunks([&](const QByteArray &r) { return dev.respond(r); });
// - start(): the device on a pseudo-terminal, served by a thread of its own,
//   so the program's QSerialPort talks to it in real time. The test just runs
//   its event loop; portPath() is the name to give ModbusForm->PortName.
//       devsim::Device dev(devsim::Model::ZV58500);
//       ASSERT_TRUE(dev.start());
//       ModbusForm->PortName = dev.portPath();
//
// Functions 3, 6 and 16 are answered by libmodbus (modbus_reply on a mapping of
// all 65536 holding registers); other function codes by setCustomFunction
// handlers, else with an "illegal function" exception. Every method is safe to
// call from the test's thread while the device thread runs.

#include "linkbench.h"
#include "models.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace devsim {

constexpr int kDeviceAddress = 68;

enum class Fault {
    Silence,       // no answer at all
    Late,          // the answer after `ms` milliseconds
    BadCrc,        // the CRC's high byte spoilt
    WrongAddress,  // answered as slave 67
    WrongFunction, // the function code replaced by another one (fc ^ 0x40)
    Exception,     // exception answer with code `code`
    SplitByPause,  // the answer cut after `at` bytes, the rest `ms` later
    ShortFrame,    // only the first `at` bytes of the answer
};

struct FaultRule {
    Fault kind;
    int times = -1;                      // how many matching requests it hits; -1 all
    std::optional<uint8_t> function{};   // only requests with this function code
    std::optional<uint16_t> firstRegister{}; // only requests starting at this register
    int ms = 40;                         // Late, SplitByPause
    int at = 3;                          // SplitByPause, ShortFrame
    uint8_t code = 2;                    // Exception
};

class Device {
public:
    explicit Device(Model model = Model::ZK73300);
    ~Device();
    Device(const Device &) = delete;
    Device &operator=(const Device &) = delete;

    // --- registers ---
    void setModel(Model model); // a fresh image of that model
    Model model() const;
    uint16_t reg(uint16_t r) const;
    void setReg(uint16_t r, uint16_t v);
    // Identification values other than the model's defaults.
    void setIdentity(uint8_t oem, char hardwareLetter, uint16_t firmware);
    // PC mode (1) or DIP-switch mode (0) of a temperature transmitter; the
    // active parameter set of the others (0 = the PC setting).
    void setModeValue(uint16_t v);
    // Runs `f` on the image under the device's lock (for several registers at once).
    void withRegisters(const std::function<void(RegisterImage &)> &f);

    // --- behaviour ---
    void addFault(const FaultRule &rule);
    void clearFaults();
    // Called after every accepted write (function 6 or 16): first register, count.
    std::function<void(RegisterImage &, uint16_t reg, int count)> onWrite;
    // Whether a request of function 3, 6 or 16 for `count` registers from `reg`
    // touches only registers the model has; one that does not is answered with
    // exception 02 (illegal data address). Unset: every register exists.
    std::function<bool(uint8_t fc, uint16_t reg, int count)> registersExist;
    // Answers a function code that libmodbus does not handle: gets the request
    // frame without its CRC, returns the answer's bytes after the address
    // (function code and data; the CRC is added), or empty for no answer.
    void setCustomFunction(uint8_t fc, std::function<QByteArray(const QByteArray &request)> handler);
    // Delay of a normal answer after the request (default 0).
    void setTurnaround(int ms);

    // --- the answer to one request ---
    // `frame` is a complete request with its CRC. A frame for another slave
    // or with a wrong CRC gets no answer (empty), as on a real line. Every frame
    // is logged.
    std::vector<Chunk> respond(const QByteArray &frame);
    QByteArray respondBytes(const QByteArray &frame); // the chunks joined, faults' timing dropped

    // --- log ---
    std::vector<QByteArray> requests() const;
    // When the device on its pseudo-terminal took each answered request and
    // wrote the last byte of its answer (monotonic clock, ns), and how long a
    // 9600-baud line needs from the request's first byte to the answer's last
    // (both frames' bytes and the answer's own delays): what the device adds
    // beyond the line is answerEndNs - requestNs - lineNs.
    struct ExchangeTiming {
        qint64 requestNs;
        qint64 answerEndNs;
        qint64 lineNs;
    };
    std::vector<ExchangeTiming> timings() const;
    void clearLog(); // requests and timings

    // --- on a pseudo-terminal ---
    struct Options {
        bool wireTime = false; // 9600 baud 8E2: 1.25 ms a byte both ways
        // Where serial-port lock files are looked for; empty: where QSerialPort
        // looks. A terminal locked by a running program is not handed out.
        QString lockFolder{};
    };
    bool start(Options options);
    bool start() { return start(Options{}); }
    // Why the last start() found no terminal (empty after a start that did).
    QString startError() const { return m_startError; }
    void stop();
    bool running() const { return m_thread.joinable(); }
    QString portPath() const { return m_portPath; }

private:
    void serve();
    void handleFrame(const QByteArray &frame, qint64 firstByteNs);
    QByteArray libmodbusAnswer(const QByteArray &frame, bool exception, uint8_t code);

    mutable std::recursive_mutex m_mutex;
    Model m_model;
    struct Modbus;
    std::unique_ptr<Modbus> m_mb;
    std::vector<FaultRule> m_faults;
    std::map<uint8_t, std::function<QByteArray(const QByteArray &)>> m_custom;
    std::vector<QByteArray> m_log;
    std::vector<ExchangeTiming> m_timings;
    int m_turnaround = 0;

    Options m_options;
    int m_master = -1;
    int m_slave = -1;
    int m_stopPipe[2] = {-1, -1};
    QString m_portPath;
    QString m_startError;
    std::thread m_thread;
};

} // namespace devsim
