#pragma once
// What the temperature editors' request chains share: the fields of an answer
// by their place in the frame, the parameter-set blocks as they are read and
// written, and the read chain's scratch record. Each model's chain keeps only
// its own order of steps and what no other model has.

#include "editors/temperature/devicedata.h"
#include "link/requestchain.h"

#include <cstdint>
#include <vector>

namespace pv {

// Fields of an answer by the offset of their first byte in the frame (the
// data start at 3), big-endian.
quint16 frameWord(const uint8_t *b, int offset);
quint32 frameLong(const uint8_t *b, int offset);
float frameFloat(const uint8_t *b, int offset);
// A float as two registers, the high word first.
void appendFloat(std::vector<uint16_t> &regs, float v);

// The sensor block (from 5100 or 5120): sensor and connection in the low
// bytes, range start and end, block word. The five-register reading leaves
// no reference temperature or line resistance; the eleven-register one
// carries them on (5107-5110).
void takeSensorBlock(const uint8_t *b, TParameterSet &set);
void takeSensorBlockWithLine(const uint8_t *b, TParameterSet &set);
// The output word (5200 or 5220): characteristic in the high byte, output in the low byte.
void takeOutputWord(const uint8_t *b, TParameterSet &set);
// The output block word and the error value (5206-5207 or 5226-5227).
void takeErrorValue(const uint8_t *b, TParameterSet &set);
// The DIP switches and the mode (20-22).
void takeDipAndMode(const uint8_t *b, TDeviceData &data);

// The registers a write sends: the sensor block into 5100, the reference
// temperature and line resistance into 5107, the output word into 5200.
std::vector<uint16_t> sensorBlockWords(const TParameterSet &set);
std::vector<uint16_t> referenceAndLineWords(const TParameterSet &set);
quint16 outputWord(const TParameterSet &set);

// The scratch record a read starts from: the record as it stands with the
// fields the read answers set to "unknown"; the parameter sets keep their
// values until the answers replace them.
TDeviceData zkReadScratch(const TDeviceData &base);

// A temperature read: its answers fill a scratch record that the window
// commits only on Done, so a read that stops halfway changes nothing.
class TemperatureReadChain : public RequestChain {
public:
    const TDeviceData &record() const { return m_scratch; }

protected:
    // base: the record as it stands, with the identity of the device copied in.
    explicit TemperatureReadChain(const TDeviceData &base) : m_scratch(zkReadScratch(base)) {}

    TDeviceData m_scratch;
};

} // namespace pv
