/*
 * Decodes the fields of a device answer frame into the parameter set and the device record, and
 * encodes the parameter set back into register words for a write. The readers take big-endian
 * bytes at fixed frame offsets, with the data starting at offset 3. The writers emit 16-bit
 * registers, with each float split high word first. zkReadScratch prepares the record that a read
 * fills.
 */
#include "editors/temperature/temperaturechain.h"

#include "common/utils.h"

#include <bit>

namespace pv {

// Offsets count bytes into the frame, and b must hold at least i+2 bytes; the bytes 0x12 0x34 give
// 0x1234.
quint16 frameWord(const uint8_t *b, int i) { return quint16(b[i] << 8 | b[i + 1]); }
quint32 frameLong(const uint8_t *b, int i) { return quint32(frameWord(b, i)) << 16 | frameWord(b, i + 2); }
float frameFloat(const uint8_t *b, int i) { return ReadFloatBE(b + i); }

void appendFloat(std::vector<uint16_t> &regs, float v)
{
    // The float's IEEE bits go out unchanged, so 1.0f (0x3F800000) gives the register 0x3F80 and
    // then 0x0000.
    const quint32 bits = std::bit_cast<quint32>(v);
    regs.push_back(uint16_t(bits >> 16));
    regs.push_back(uint16_t(bits));
}

void takeSensorBlock(const uint8_t *b, TParameterSet &set)
{
    // Sensor and connection are the low bytes of the registers at offsets 3 and 5; the floats
    // follow at 7 and 11.
    set.Sensor = b[4];
    set.Connection = b[6];
    set.RangeStart = frameFloat(b, 7);
    set.RangeEnd = frameFloat(b, 11);
    set.SensorBlockWord = frameWord(b, 15);
    // The short reading carries no reference temperature or line offset, so both are reset to zero
    // instead of keeping earlier values.
    set.ManualTemperature = 0.0f;
    set.LineOffset = 0.0f;
}

void takeSensorBlockWithLine(const uint8_t *b, TParameterSet &set)
{
    takeSensorBlock(b, set);
    set.ManualTemperature = frameFloat(b, 17);
    set.LineOffset = frameFloat(b, 21);
}

void takeOutputWord(const uint8_t *b, TParameterSet &set)
{
    set.Characteristic = b[3];
    set.Output = b[4];
}

void takeErrorValue(const uint8_t *b, TParameterSet &set)
{
    set.OutputBlockWord = frameWord(b, 3);
    set.ErrorValue = b[6];
}

void takeDipAndMode(const uint8_t *b, TDeviceData &d)
{
    d.DipWord = frameLong(b, 3);
    d.ModeWord = frameWord(b, 7);
}

std::vector<uint16_t> sensorBlockWords(const TParameterSet &p)
{
    // Sensor and connection each fill a whole register, and the two range floats follow as two
    // registers each, six words in all.
    std::vector<uint16_t> v{p.Sensor, p.Connection};
    appendFloat(v, p.RangeStart);
    appendFloat(v, p.RangeEnd);
    return v;
}

std::vector<uint16_t> referenceAndLineWords(const TParameterSet &p)
{
    std::vector<uint16_t> v;
    appendFloat(v, p.ManualTemperature);
    appendFloat(v, p.LineOffset);
    return v;
}

// The inverse of takeOutputWord: characteristic in the high byte, output in the low byte.
quint16 outputWord(const TParameterSet &p) { return quint16(p.Characteristic << 8 | p.Output); }

TDeviceData zkReadScratch(const TDeviceData &base)
{
    TDeviceData d = base;
    d.MeasuringPoint = {};
    d.DeviceText = {};
    // These values mean "unknown" until the answers replace them; Status and ModeWord start at 1.
    d.DipWord = 0xFFFFFFFFu;
    d.ConfigWord = 0xFFFFFFFFu;
    d.Timestamp = 0;
    d.SerialNumber = 0;
    d.HardwareWord = 0;
    d.Status = 1;
    d.ModeWord = 1;
    return d;
}

} // namespace pv
