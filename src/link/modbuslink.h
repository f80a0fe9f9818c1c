#pragma once
// The Modbus RTU master: one state machine that sends a request, gathers the
// answer until 25 ms of silence, checks it and hands it to the one installed
// response handler. A missing answer or a CRC mismatch repeats the request at
// most twice; an answer cut short by a pause in the line is let run out before
// its repeat. The port and the timer are injected, so tests drive the
// timing with a manual clock; the window (TModbusForm) plugs in a QSerialPort
// and a precise QTimer.
//
// How a window talks to the device (the request-chain convention):
//   ModbusForm->SetResponseHandler([this](const uint8_t *buf, int flags, int count) {
//       DeviceResponse(buf, flags, count); });
//   pv::LinkStep = 1;
//   ModbusForm->SendRequest(pv::readRequest(3000, 2));
// The handler switches on LinkStep, checks the answer (link/answercheck.h), takes
// its data, sets the next step and sends the next request, all inside the call;
// the last step sets LinkStep to 0. The link reports no final failure: a window
// that must notice a missing answer watches LinkStep against a bound of its own.

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace pv {

// The answer frame (address, function, data, CRC), the response flags and the
// frame length including the two CRC bytes. Register values are big-endian.
using TResponseHandler = std::function<void(const uint8_t *buf, int flags, int count)>;

enum ResponseFlag : int {
    rfCrcError = 1,       // never handed to a handler: the request is repeated
    rfWrongAddress = 2,   // buf[0] is not the slave address
    rfWrongFunction = 4,  // buf[1] is neither the function sent nor its exception form
    rfException = 128,    // buf[1] = function | 0x80, buf[2] = exception code
};

// Step number of the request chain in progress, shared by all windows; 0 = idle.
inline int LinkStep = 0;
// Progress of an editor's transfer: 0 idle, 1 running, 3 read complete.
inline int LoadState = 0;

// The one slave the program talks to.
constexpr int kSlaveAddress = 68;
// Longest request data the link sends (address, function and CRC come on top).
constexpr int kMaxRequestData = 253;
// Longest answer frame the link keeps; the devices send at most 79 registers
// (163 bytes). Anything longer is cut off and judged a CRC mismatch.
constexpr int kMaxAnswerFrame = 256;

// A request as the callers build it: function code and data bytes.
struct ModbusRequest {
    uint8_t Fc = 0;
    std::vector<uint8_t> Data;
};

// Function 3: read `count` holding registers from `reg`.
ModbusRequest readRequest(uint16_t reg, uint16_t count);
// Function 6: write one register.
ModbusRequest writeOneRequest(uint16_t reg, uint16_t value);
// Function 16: write consecutive registers.
ModbusRequest writeManyRequest(uint16_t reg, const std::vector<uint16_t> &values);

// The serial port as the link uses it. open() sets 9600 baud, 8 data bits,
// even parity and 2 stop bits every time and reports failure instead of raising.
// Received bytes come back through ModbusLink::ModbusComPortRxChar.
class LinkTransport {
public:
    virtual ~LinkTransport() = default;
    virtual bool isOpen() const = 0;
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual void discard() = 0; // drops pending input and output
    virtual void write(const uint8_t *data, int len) = 0;
    virtual QString errorString() const = 0;
};

// A single-shot timer: start() (re)arms it, its expiry calls
// ModbusLink::ModbusTimerTimer.
class LinkTimer {
public:
    virtual ~LinkTimer() = default;
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;
};

class ModbusLink {
public:
    ModbusLink(LinkTransport &transport, LinkTimer &timer);

    // --- state, in the order the link keeps it ---
    int SlaveAddress = kSlaveAddress;
    // 0 idle, 1 sent and no answer byte yet, 2 bytes arriving, 3 evaluating,
    // 4 draining the rest of a cut-short answer before its repeat goes out
    int RxState = 0;
    int RxCount = 0; // bytes of the current answer in RxBuffer, CRC included
    uint8_t LastFunction = 0;
    int MaxRetries = 2;
    int RetryCount = -1; // -1: repeats off until the next new request
    std::array<uint8_t, kMaxAnswerFrame> RxBuffer{};
    TResponseHandler SavedHandler;
    TResponseHandler Handler;
    bool RxEvents = false;
    struct {
        uint8_t Fc = 0;
        std::array<uint8_t, kMaxRequestData> Data{};
        int Len = 0;
    } LastRequest;
    QString LastError; // why the last opening failed

    // --- operations ---
    // Opens the port (an open port stays open) and arms the answer timer. A
    // slave address outside 1..247 leaves SlaveAddress as it is. False when
    // the port cannot be opened; LastError then says why.
    bool OpenLink(int address, bool rxEvents);
    void EnableRxEvents(bool on) { RxEvents = on; }
    void SetResponseHandler(TResponseHandler h);
    void SaveResponseHandler();
    void RestoreResponseHandler();
    void CloseLink();
    // Sends one request, opening the port first when it is closed. False when
    // refused (more than 253 data bytes: nothing changes) or when the port
    // cannot be opened.
    bool SendRequest(uint8_t fc, const uint8_t *data, int len);
    bool SendRequest(const ModbusRequest &r)
    {
        return SendRequest(r.Fc, r.Data.data(), static_cast<int>(r.Data.size()));
    }
    bool RepeatRequest();

    // --- events ---
    void ModbusComPortRxChar(const uint8_t *bytes, int count);
    void ModbusTimerTimer();

    bool isOpen() const { return m_transport.isOpen(); }
    LinkTransport &transport() { return m_transport; }

private:
    bool writeLastRequest();
    void repeat();
    // Bytes the answer to the last request still lacks when RxCount of them
    // came; 0 when it is complete, longer, or of no length known in advance.
    int missingAnswerBytes() const;

    LinkTransport &m_transport;
    LinkTimer &m_timer;
    bool m_overflow = false; // the current answer was longer than RxBuffer
    int m_drainLeft = 0;     // bytes of a cut-short answer still to come (RxState 4)
};

} // namespace pv
