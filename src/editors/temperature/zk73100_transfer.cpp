/*
 * Builds the ZK73100's default record and its firmware text, and packs and unpacks the 79-register
 * user characteristic. It also runs the device read and write as step machines. The read chain
 * handles only the steps whose answers differ from the family's and hands every other step to
 * ZkReadBase. Answers fill the scratch record. The write chain keeps its own copy of the record
 * and walks the steps 7, 8, 9, 10, 11, 25, 12, 13; each take() returns the request whose answer
 * comes back as the next step.
 */
#include "editors/temperature/zk73100_transfer.h"

#include "common/utils.h"
#include "editors/temperature/zk73100_output.h"
#include "editors/temperature/zk73100_sensors.h"

#include <bit>
#include <cmath>

namespace pv::zk73100 {

void initDeviceRecord(TDeviceData &data)
{
    // The family's defaults (the Pt 100 characteristic included), with the
    // ZK73100's identity, the firmware that passes every firmware test until a
    // device has been read, and the adjustable output's default range.
    zkInitDeviceRecord(ZkModel::ZK73300, data);
    data.Variant = 0;
    // With $9999, firmwareText() shows nothing until a device read replaces the firmware.
    data.Firmware = DefaultFirmware;
    // ReadChain starts its scratch record with the same 0 to 10, so an older device that never
    // answers the range leaves these values.
    data.OutputStart = 0.0f;
    data.OutputEnd = 10.0f;
}

QString firmwareText(uint16_t firmware)
{
    if (firmware == DefaultFirmware)
        return {};
    // Examples: 0x9999 gives "" (caught above), 0 gives "00.0.0", and any other word goes to
    // FirmwareVersionText().
    return firmware == 0 ? QStringLiteral("00.0.0") : FirmwareVersionText(firmware);
}

namespace {

// The list marker (the single nearest to 1.0E37) and the six bytes of a point
// that ends the used points.
constexpr uint8_t ListMarker[4] = {0x7C, 0xF0, 0xBD, 0xC2};
// A point after the last used one is a zero output word followed by the four marker bytes, so
// takeCharacteristic() can find the end by comparing six bytes.
constexpr uint8_t EndPoint[6] = {0x00, 0x00, 0x7C, 0xF0, 0xBD, 0xC2};
// Byte offset of the first point: 16 name bytes plus five registers (state, two kinds, two marker
// halves) gives 16 + 10 = 26.
constexpr int PointsOffset = 26;

} // namespace

std::vector<uint16_t> characteristicBlock(const TDeviceData &d)
{
    std::vector<uint16_t> regs;
    regs.reserve(CharacteristicRegisters);
    // Two name bytes go into each register, the first in the high byte.
    for (int i = 0; i < 16; i += 2)
        regs.push_back(uint16_t(d.CurveName[size_t(i)] << 8 | d.CurveName[size_t(i + 1)]));
    regs.push_back(d.CurveState);
    // The kinds byte is split into its low and high nibble, one register each. For example, 0x21
    // gives registers 1 and 2.
    regs.push_back(d.CurveKinds & 0x0F);
    regs.push_back(d.CurveKinds >> 4);
    regs.push_back(uint16_t(ListMarker[0] << 8 | ListMarker[1]));
    regs.push_back(uint16_t(ListMarker[2] << 8 | ListMarker[3]));
    for (const TCurvePoint &p : d.CurvePoints) {
        // Only the low 16 bits of the output value go out, so a negative value keeps its
        // two's-complement pattern.
        regs.push_back(uint16_t(p.OutputValue & 0xFFFF));
        appendFloat(regs, p.InputValue);
    }
    regs.push_back(uint16_t(EndPoint[0] << 8 | EndPoint[1]));
    regs.push_back(uint16_t(EndPoint[2] << 8 | EndPoint[3]));
    regs.push_back(uint16_t(EndPoint[4] << 8 | EndPoint[5]));
    return regs;
}

void takeCharacteristic(const uint8_t *block, TDeviceData &d)
{
    std::copy_n(block, 16, d.CurveName.begin());
    d.CurveState = block[17];
    // Only the low bytes of the two kind registers are joined back. For example, byte 19 = 1 and
    // byte 21 = 2 give 0x21, the reverse of characteristicBlock().
    d.CurveKinds = uint8_t((block[21] & 0x0F) << 4 | (block[19] & 0x0F));
    bool ended = false;
    for (int k = 0; k < 21; ++k) {
        const uint8_t *p = block + PointsOffset + 6 * k;
        // Once a point equals EndPoint, that point and every later one count as empty, whatever
        // bytes follow.
        ended = ended || std::equal(p, p + 6, EndPoint);
        TCurvePoint &point = d.CurvePoints[size_t(k)];
        if (ended) {
            point.OutputValue = 0;
            point.InputValue = std::bit_cast<float>(EmptyCurvePointPattern);
        } else {
            point.OutputValue = int16_t(frameWord(p, 0));
            point.InputValue = frameFloat(p, 2);
        }
    }
}

// ---- read ----

ReadChain::ReadChain(const TDeviceData &base, std::vector<int> listedRows)
    : ZkReadBase(base), m_rows(std::move(listedRows))
{
    // The characteristic keeps its values until the answers replace them; the
    // adjustable range, which an older firmware does not answer, starts at its default.
    m_scratch.OutputStart = 0.0f;
    m_scratch.OutputEnd = 10.0f;
}

// Five registers are the output word plus two floats (range start and end); one is the word alone.
// The firmware is the scratch record's, copied in with the device identity.
quint16 ReadChain::outputRegisters() const { return newerFirmware(m_scratch.Firmware) ? 5 : 1; }

void ReadChain::takePcSensorBlock(const uint8_t *b)
{
    TParameterSet &s = m_scratch.PcSet;
    takeSensorBlockWithLine(b, s);
    // A sensor the list does not offer becomes the list's first one.
    const TSensorEntry *row = nullptr;
    // Only rows the window's list offers count. A code the table has but this firmware's list
    // leaves out is therefore replaced as well.
    for (int r : m_rows)
        if (ZK73100Sensors[r].Code == b[4]) {
            row = &ZK73100Sensors[r];
            break;
        }
    // With an empty list, the device's sensor and connection bytes are kept unchanged.
    if (!row && !m_rows.empty())
        row = &ZK73100Sensors[m_rows.front()];
    s.Sensor = row ? row->Code : b[4];
    // For millivolt and potentiometer rows, connectionCodeFor() stores their fixed codes 2 and 3,
    // whatever the device sent.
    s.Connection = row ? connectionCodeFor(*row, b[6]) : b[6];
}

ChainResult ReadChain::take(int step, const uint8_t *b)
{
    TDeviceData &d = m_scratch;
    switch (step) {
    case 2:
        takePcSensorBlock(b);
        return ask(21, 5120, 7);
    case 3:
        takeOutputWord(b, d.PcSet);
        if (newerFirmware(d.Firmware)) {
            // The data starts at byte 3: the output word fills bytes 3-4, then the floats follow
            // at 5 and 9. They are only present when outputRegisters() asked for 5.
            d.OutputStart = frameFloat(b, 5);
            d.OutputEnd = frameFloat(b, 9);
        }
        return ask(4, 5206, 2);
    case 4:
        takeErrorValue(b, d.PcSet);
        return ask(18, 5300, CharacteristicRegisters);
    case 18:
        // b + 3 skips the answer's header, so the offsets in takeCharacteristic() count from the
        // data.
        takeCharacteristic(b + 3, d);
        return ask(22, 5220, 1);
    default:
        return ZkReadBase::take(step, b);
    }
}

// ---- write ----

WriteChain::WriteChain(const TDeviceData &data, bool pcMode, Clock clock)
    : m_data(data), m_pcMode(pcMode), m_clock(clockOrNow(std::move(clock)))
{
}

// The tag is written in every mode; its answer comes back as step 7.
ModbusRequest WriteChain::start() { return next(7, measuringPointRequest(m_data.MeasuringPoint)).next; }

bool WriteChain::allFinite() const
{
    const TParameterSet &p = m_data.PcSet;
    bool finite = std::isfinite(p.RangeStart) && std::isfinite(p.RangeEnd)
                  && std::isfinite(p.ManualTemperature) && std::isfinite(p.LineOffset);
    // The range floats are only checked when they are also sent, that is, from firmware $0200 on.
    if (newerFirmware(m_data.Firmware))
        finite = finite && std::isfinite(m_data.OutputStart) && std::isfinite(m_data.OutputEnd);
    for (const TCurvePoint &pt : m_data.CurvePoints)
        finite = finite && std::isfinite(pt.InputValue);
    return finite;
}

ChainResult WriteChain::take(int step, const uint8_t *)
{
    const TParameterSet &p = m_data.PcSet;
    switch (step) {
    case 7: {
        if (!m_pcMode) { // on its DIP switches the device takes only the tag
            return done();
        }
        if (!allFinite()) { // never send a value that is not a number
            return failed();
        }
        return next(8, writeManyRequest(5100, sensorBlockWords(p)));
    }
    case 8:
        return next(9, writeManyRequest(5107, referenceAndLineWords(p)));
    case 9: {
        // Older firmware gets the word alone in a single-register write. Newer firmware gets word,
        // start and end together at 5200, the same five registers the read asks for.
        const quint16 word = outputWord(p);
        if (!newerFirmware(m_data.Firmware))
            return next(10, writeOneRequest(5200, word));
        std::vector<uint16_t> v{word};
        appendFloat(v, m_data.OutputStart);
        appendFloat(v, m_data.OutputEnd);
        return next(10, writeManyRequest(5200, v));
    }
    case 10:
        return next(11, writeOneRequest(5207, p.ErrorValue));
    case 11:
        // Step 25 is a label, not a position: it places the characteristic write between the fault
        // value and the time stamp.
        return next(25, writeManyRequest(5300, characteristicBlock(m_data)));
    case 25:
        // The clock is read when this step runs, not when the chain was built.
        return next(12, timestampRequest(m_clock()));
    case 12:
        return next(13, closingCommandRequest());
    case 13:
        return done();
    default:
        return failed();
    }
}

} // namespace pv::zk73100
