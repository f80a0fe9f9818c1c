/*
 * Runs the Z81K73400's read and write chains. Each take receives the step number of the request
 * just answered, and returns the next request through ask or next, or ends with done or failed.
 * The read fills the scratch record in the order 11, 5, 2, 3, 4. The write first reads the switch
 * register and only writes when every switch is OFF.
 */
#include "editors/temperature/z81k73400_transfer.h"


namespace pv::z81k73400 {

void initDeviceRecord(TDeviceData &d) { initRecordHeader(d, 0, 0, 0x1120); }

namespace {

// Both the read at step 2 and the write's first step read two registers from here into one 32-bit
// value.
constexpr quint16 DipRegister = 20;

} // namespace

// ---- read ----

ModbusRequest ReadChain::start() { return ask(11, 3002, 10).next; }

// The step numbers are the device's own, not the order in which the steps run. An unknown step
// fails the chain.
ChainResult ReadChain::take(int step, const uint8_t *b)
{
    TDeviceData &d = m_scratch;
    switch (step) {
    case 11:
        takeSerialAndText(b, d.SerialNumber, d.DeviceText);
        return ask(5, 3028, 2);
    case 5:
        takeFirmwareAndHardware(b, d.Firmware, d.HardwareWord);
        return ask(2, DipRegister, 2);
    case 2:
        d.DipWord = frameLong(b, 3);
        return ask(3, 5002, 4);
    case 3:
        d.Timestamp = frameLong(b, 3);
        // Step 3 asked for four registers, so the time stamp and the configuration word are the
        // two longs at frame offsets 3 and 7.
        d.ConfigWord = frameLong(b, 7);
        return ask(4, 5150, 8);
    case 4:
        d.MeasuringPoint = text16TrimmedTag(b + 3);
        return done();
    default:
        return failed();
    }
}

// ---- write ----

WriteChain::WriteChain(const TText16 &measuringPoint, WordSource word, Clock clock)
    : m_measuringPoint(measuringPoint), m_word(std::move(word)), m_clock(clockOrNow(std::move(clock)))
{
}

ModbusRequest WriteChain::start() { return next(10, readRequest(DipRegister, 2)).next; }

ChainResult WriteChain::take(int step, const uint8_t *b)
{
    switch (step) {
    case 10: {
        if (frameLong(b, 3) != 0) { // the device works by its switches: writing would change nothing
            m_dipSwitchesSet = true;
            return done();
        }
        // The word is fetched only now, so it reflects the controls at this moment. Without a
        // source, 0 is written. The high half goes to 5004 and the low half to 5005.
        const uint32_t word = m_word ? m_word() : 0;
        return next(6, writeManyRequest(5004, {uint16_t(word >> 16), uint16_t(word)}));
    }
    case 6:
        return next(7, measuringPointRequest(m_measuringPoint));
    case 7:
        return next(8, timestampRequest(m_clock()));
    case 8:
        return next(9, closingCommandRequest());
    case 9:
        return done();
    default:
        return failed();
    }
}

} // namespace pv::z81k73400
