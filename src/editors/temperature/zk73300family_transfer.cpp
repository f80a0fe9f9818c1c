/*
 * Builds the starting record for a ZK73300-family editor and runs device reads and writes as
 * tagged request chains. Each request carries a step tag, and when its answer arrives take() is
 * called with that tag. take() stores the answer and returns the next tagged request, done() or
 * failed(). ZkReadBase handles the serial, firmware, DIP set, measuring point and mode steps.
 * ZkReadChain handles the PC-set tags 2, 3 and 4 and passes every other tag down, so a read visits
 * 20, 6, 2, 21, 3, 4, 22, 23, 5, 24 in turn.
 */
#include "editors/temperature/zk73300family_transfer.h"

#include <cmath>

namespace pv {

void zkInitDeviceRecord(ZkModel model, TDeviceData &data)
{
    initRecordHeader(data, 2, zkModelInfo(model).variant, 0x1370);
    data.DipSet = defaultParameterSet();
    data.ModeWord = 1;
    data.CurveName = text16Padded("Pt100", ' ');
    data.CurveState = 0;
    data.CurveKinds = 0;
    // A Pt 100 curve: output in degC, input in Ohm.
    static const int32_t out[21] = {-200, -163, -121, -74, -20, 41,  101, 162, 220, 280, 340,
                                    397,  453,  510,  562, 620, 675, 731, 782, 832, 850};
    // Paired index by index with out: point 0 is -200 degC at 18.5 Ohm, and point 20 is 850 degC
    // at 390.5 Ohm. Both arrays must keep 21 entries, the count the loop copies.
    static const float in[21] = {18.5f,  34.3f,  51.7f,  70.7f,  92.2f,  115.9f, 138.9f,
                                 161.8f, 183.2f, 204.9f, 226.2f, 246.1f, 265.2f, 284.3f,
                                 301.4f, 320.1f, 337.5f, 354.8f, 370.3f, 385.2f, 390.5f};
    for (size_t i = 0; i < 21; ++i)
        data.CurvePoints[i] = {out[i], in[i]};
}

// ---- read ----

ModbusRequest ZkReadBase::start() { return ask(20, 3002, 10).next; }

ChainResult ZkReadBase::take(int step, const uint8_t *b)
{
    TDeviceData &d = m_scratch;
    switch (step) {
    case 20:
        takeSerialAndText(b, d.SerialNumber, d.DeviceText);
        return ask(6, 3028, 2);
    case 6:
        takeFirmwareAndHardware(b, d.Firmware, d.HardwareWord);
        // The PC set's sensor block is answered under tag 2, which only a derived chain handles;
        // the base alone answers it with failed().
        return ask(2, 5100, sensorBlockRegisters());
    case 21:
        takeSensorBlock(b, d.DipSet); // the DIP set's codes are shown as they come
        return ask(3, 5200, outputRegisters());
    case 22:
        takeOutputWord(b, d.DipSet);
        return ask(23, 5226, 2);
    case 23:
        takeErrorValue(b, d.DipSet);
        return ask(5, 5150, 8);
    case 5:
        // The tag text is taken from three bytes into this answer.
        d.MeasuringPoint = text16TrimmedTag(b + 3);
        return ask(24, 20, 3);
    case 24:
        takeDipAndMode(b, d);
        return done();
    default:
        return failed();
    }
}

ZkReadChain::ZkReadChain(ZkModel model, const TDeviceData &base) : ZkReadBase(base), m_model(model) {}

ChainResult ZkReadChain::take(int step, const uint8_t *b)
{
    TDeviceData &d = m_scratch;
    switch (step) {
    case 2:
        takeSensorBlock(b, d.PcSet);
        d.PcSet.Sensor = sensorCodeFromDevice(m_model, d.PcSet.Sensor);
        d.PcSet.Connection = connectionCodeFromDevice(m_model, d.PcSet.Connection);
        return ask(21, 5120, 7);
    case 3:
        takeOutputWord(b, d.PcSet);
        return ask(4, 5206, 2);
    case 4:
        takeErrorValue(b, d.PcSet);
        return ask(22, 5220, 1);
    default:
        return ZkReadBase::take(step, b);
    }
}

// ---- write ----

ZkWriteChain::ZkWriteChain(const TDeviceData &data, bool pcMode, Clock clock)
    : m_data(data), m_pcMode(pcMode), m_clock(clockOrNow(std::move(clock)))
{
}

ModbusRequest ZkWriteChain::start()
{
    return next(7, measuringPointRequest(m_data.MeasuringPoint)).next;
}

ChainResult ZkWriteChain::take(int step, const uint8_t *)
{
    const TParameterSet &p = m_data.PcSet;
    switch (step) {
    case 7: {
        if (!m_pcMode) // on its DIP switches the device takes only the tag
            return done();
        // This is checked after the measuring point has already been written, so a non-finite
        // range fails the chain with only the tag sent.
        if (!std::isfinite(p.RangeStart) || !std::isfinite(p.RangeEnd))
            return failed(); // never send a value that is not a number
        return next(9, writeManyRequest(5100, sensorBlockWords(p)));
    }
    case 9:
        return next(10, writeOneRequest(5200, outputWord(p)));
    case 10:
        return next(11, writeOneRequest(5207, p.ErrorValue));
    case 11:
        return next(12, timestampRequest(m_clock()));
    case 12:
        return next(13, closingCommandRequest());
    case 13:
        return done();
    default:
        return failed();
    }
}

} // namespace pv
