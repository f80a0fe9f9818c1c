#pragma once
// A request chain: the requests of one transfer, one after the other, as a
// step machine. start() gives the first request; every answer the link hands
// to the window goes to answer(), which gives the next request, the end, or a
// failure. Each answer is checked (link/answercheck.h) against the request it
// must fit before a step takes anything from it; one that does not fit ends
// the chain as a failure. The window only carries requests to the link and
// answers back, so every family's chains and the service windows' chains run
// in tests without a window, a port or a clock.
//
//   class MyRead : public RequestChain {
//       ModbusRequest start() override { return ask(1, 3000, 2).next; }
//       ChainResult take(int step, const uint8_t *buf) override {
//           if (step == 1) { m_type = answerRegister(buf, 0); return ask(2, 3028, 1); }
//           return done();
//       }
//   };

#include "common/textfield.h"
#include "link/modbuslink.h"

#include <QDateTime>
#include <cstdint>
#include <functional>

namespace pv {

enum class ChainOutcome { Next, Done, Failed };

struct ChainResult {
    ChainOutcome outcome = ChainOutcome::Failed;
    ModbusRequest next; // for Next
};

class RequestChain {
public:
    virtual ~RequestChain() = default;

    virtual ModbusRequest start() = 0;
    ChainResult answer(const uint8_t *buf, int flags, int count);
    int step() const { return m_step; } // the step whose answer is awaited; 0 idle

protected:
    // The checked answer to the awaited step.
    virtual ChainResult take(int step, const uint8_t *buf) = 0;
    // An answer to the awaited step that does not fit its request. It ends the
    // chain; a chain that expects a particular refusal answers it here instead.
    virtual ChainResult refused(int step, const uint8_t *buf, int flags, int count);
    ChainResult next(int step, ModbusRequest request);
    // next() with the read of count registers from reg.
    ChainResult ask(int step, quint16 reg, quint16 count);
    ChainResult done();
    ChainResult failed();

private:
    ModbusRequest m_pending;
    int m_step = 0;
};

// The local date and time a write stamps into the device; tests set their own.
using ChainClock = std::function<QDateTime()>;
// The clock given, or the wall clock when none is.
ChainClock clockOrNow(ChainClock clock);

// The two answers every family's read begins with: the 10 registers from 3002
// (serial number, then the device text up to its first NUL) and the 2 from
// 3028 (firmware, hardware word).
void takeSerialAndText(const uint8_t *buf, uint32_t &serialNumber, TText16 &deviceText);
void takeFirmwareAndHardware(const uint8_t *buf, uint16_t &firmware, uint16_t &hardwareWord);

// Seconds since 2 January 1970 00:00, from the wall-clock fields of a local
// date and time, cut to whole seconds: the time stamp every family's write
// leaves in the device.
quint32 deviceTimestamp(const QDateTime &localNow);

// The request every family's write begins with: the measuring point up to its
// first NUL, blank-padded to 16 characters, into 5150-5157.
ModbusRequest measuringPointRequest(const TText16 &tag);

// The two requests that end every write that runs to its end, in every family:
// the time stamp into 5002-5003, then the command $0043 into 8212, after which
// the device takes over the new settings.
ModbusRequest timestampRequest(const QDateTime &localNow);
ModbusRequest closingCommandRequest();

} // namespace pv
