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
    data.Firmware = DefaultFirmware;
    data.OutputStart = 0.0f;
    data.OutputEnd = 10.0f;
}

QString firmwareText(uint16_t firmware)
{
    if (firmware == DefaultFirmware)
        return {};
    return firmware == 0 ? QStringLiteral("00.0.0") : FirmwareVersionText(firmware);
}

namespace {

using Bytes = const uint8_t *;

quint16 u16(Bytes b, int i) { return quint16(b[i] << 8 | b[i + 1]); }
quint32 u32(Bytes b, int i) { return quint32(u16(b, i)) << 16 | u16(b, i + 2); }
float f32(Bytes b, int i) { return ReadFloatBE(b + i); }

void putFloat(std::vector<uint16_t> &regs, float v)
{
    const quint32 bits = std::bit_cast<quint32>(v);
    regs.push_back(uint16_t(bits >> 16));
    regs.push_back(uint16_t(bits));
}

// The list marker (the single nearest to 1.0E37) and the six bytes of a point
// that ends the used points.
constexpr uint8_t ListMarker[4] = {0x7C, 0xF0, 0xBD, 0xC2};
constexpr uint8_t EndPoint[6] = {0x00, 0x00, 0x7C, 0xF0, 0xBD, 0xC2};
constexpr int PointsOffset = 26;

} // namespace

std::vector<uint16_t> characteristicBlock(const TDeviceData &d)
{
    std::vector<uint16_t> regs;
    regs.reserve(CharacteristicRegisters);
    for (int i = 0; i < 16; i += 2)
        regs.push_back(uint16_t(d.CurveName[size_t(i)] << 8 | d.CurveName[size_t(i + 1)]));
    regs.push_back(d.CurveState);
    regs.push_back(d.CurveKinds & 0x0F);
    regs.push_back(d.CurveKinds >> 4);
    regs.push_back(uint16_t(ListMarker[0] << 8 | ListMarker[1]));
    regs.push_back(uint16_t(ListMarker[2] << 8 | ListMarker[3]));
    for (const TCurvePoint &p : d.CurvePoints) {
        regs.push_back(uint16_t(p.OutputValue & 0xFFFF));
        putFloat(regs, p.InputValue);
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
    d.CurveKinds = uint8_t((block[21] & 0x0F) << 4 | (block[19] & 0x0F));
    bool ended = false;
    for (int k = 0; k < 21; ++k) {
        const uint8_t *p = block + PointsOffset + 6 * k;
        ended = ended || std::equal(p, p + 6, EndPoint);
        TCurvePoint &point = d.CurvePoints[size_t(k)];
        if (ended) {
            point.OutputValue = 0;
            point.InputValue = std::bit_cast<float>(EmptyCurvePointPattern);
        } else {
            point.OutputValue = int16_t(u16(p, 0));
            point.InputValue = f32(p, 2);
        }
    }
}

// ---- read ----

ReadChain::ReadChain(const TDeviceData &base, std::vector<int> listedRows)
    : m_scratch(zkReadScratch(base)), m_rows(std::move(listedRows))
{
    // The characteristic keeps its values until the answers replace them; the
    // adjustable range, which an older firmware does not answer, starts at its default.
    m_scratch.OutputStart = 0.0f;
    m_scratch.OutputEnd = 10.0f;
}

ModbusRequest ReadChain::start() { return ask(20, 3002, 10).next; }

void ReadChain::takeSensorBlock(Bytes b)
{
    TParameterSet &s = m_scratch.PcSet;
    // A sensor the list does not offer becomes the list's first one.
    const TSensorEntry *row = nullptr;
    for (int r : m_rows)
        if (ZK73100Sensors[r].Code == b[4]) {
            row = &ZK73100Sensors[r];
            break;
        }
    if (!row && !m_rows.empty())
        row = &ZK73100Sensors[m_rows.front()];
    s.Sensor = row ? row->Code : b[4];
    s.Connection = row ? connectionCodeFor(*row, b[6]) : b[6];
    s.RangeStart = f32(b, 7);
    s.RangeEnd = f32(b, 11);
    s.SensorBlockWord = u16(b, 15);
    s.ManualTemperature = f32(b, 17);
    s.LineOffset = f32(b, 21);
}

ChainResult ReadChain::take(int step, const uint8_t *b)
{
    TDeviceData &d = m_scratch;
    switch (step) {
    case 20:
        d.SerialNumber = u32(b, 3);
        d.DeviceText = text16UpToNul(b + 7);
        return ask(6, 3028, 2);
    case 6:
        d.Firmware = u16(b, 3);
        d.HardwareWord = u16(b, 5);
        return ask(2, 5100, 11);
    case 2:
        takeSensorBlock(b);
        return ask(21, 5120, 7);
    case 21: // the DIP set's codes are shown as they come
        d.DipSet.Sensor = b[4];
        d.DipSet.Connection = b[6];
        d.DipSet.RangeStart = f32(b, 7);
        d.DipSet.RangeEnd = f32(b, 11);
        d.DipSet.SensorBlockWord = u16(b, 15);
        d.DipSet.ManualTemperature = 0.0f;
        d.DipSet.LineOffset = 0.0f;
        return ask(3, 5200, newerFirmware(d.Firmware) ? 5 : 1);
    case 3:
        d.PcSet.Characteristic = b[3];
        d.PcSet.Output = b[4];
        if (newerFirmware(d.Firmware)) {
            d.OutputStart = f32(b, 5);
            d.OutputEnd = f32(b, 9);
        }
        return ask(4, 5206, 2);
    case 4:
        d.PcSet.OutputBlockWord = u16(b, 3);
        d.PcSet.ErrorValue = b[6];
        return ask(18, 5300, CharacteristicRegisters);
    case 18:
        takeCharacteristic(b + 3, d);
        return ask(22, 5220, 1);
    case 22:
        d.DipSet.Characteristic = b[3];
        d.DipSet.Output = b[4];
        return ask(23, 5226, 2);
    case 23:
        d.DipSet.OutputBlockWord = u16(b, 3);
        d.DipSet.ErrorValue = b[6];
        return ask(5, 5150, 8);
    case 5:
        d.MeasuringPoint = text16TrimmedTag(b + 3);
        return ask(24, 20, 3);
    case 24:
        d.DipWord = u32(b, 3);
        d.ModeWord = u16(b, 7);
        return done();
    default:
        return failed();
    }
}

// ---- write ----

WriteChain::WriteChain(const TDeviceData &data, bool pcMode, Clock clock)
    : m_data(data), m_pcMode(pcMode), m_clock(std::move(clock))
{
    if (!m_clock)
        m_clock = [] { return QDateTime::currentDateTime(); };
}

ModbusRequest WriteChain::start() { return next(7, measuringPointRequest(m_data.MeasuringPoint)).next; }

bool WriteChain::allFinite() const
{
    const TParameterSet &p = m_data.PcSet;
    bool finite = std::isfinite(p.RangeStart) && std::isfinite(p.RangeEnd)
                  && std::isfinite(p.ManualTemperature) && std::isfinite(p.LineOffset);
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
        std::vector<uint16_t> v{p.Sensor, p.Connection};
        putFloat(v, p.RangeStart);
        putFloat(v, p.RangeEnd);
        return next(8, writeManyRequest(5100, v));
    }
    case 8: {
        std::vector<uint16_t> v;
        putFloat(v, p.ManualTemperature);
        putFloat(v, p.LineOffset);
        return next(9, writeManyRequest(5107, v));
    }
    case 9: {
        const quint16 word = quint16(p.Characteristic << 8 | p.Output);
        if (!newerFirmware(m_data.Firmware))
            return next(10, writeOneRequest(5200, word));
        std::vector<uint16_t> v{word};
        putFloat(v, m_data.OutputStart);
        putFloat(v, m_data.OutputEnd);
        return next(10, writeManyRequest(5200, v));
    }
    case 10:
        return next(11, writeOneRequest(5207, p.ErrorValue));
    case 11:
        return next(25, writeManyRequest(5300, characteristicBlock(m_data)));
    case 25:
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
