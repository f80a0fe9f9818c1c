#pragma once
// The checks every response handler makes before it takes data from an answer:
// no response flags; function 3: a byte count of twice the registers asked and
// a frame exactly that long; functions 6 and 16: the echo of the request.
// A handler whose check fails ends its chain as a failure.
//
//   void DeviceResponse(const uint8_t *buf, int flags, int count) {
//       if (!pv::answerFits(m_sent, buf, flags, count)) { fail(); return; }
//       const uint16_t w = pv::answerRegister(buf, 0);
//       ...
//   }
// where m_sent is the ModbusRequest the step sent (or use the shorthands below).

#include "link/modbuslink.h"

#include <cstdint>

namespace pv {

// A good answer to a function 3 read of `registers` registers.
bool readAnswerFits(const uint8_t *buf, int flags, int count, int registers);
// A good answer to a function 6 write of `value` to `reg`: the request echoed.
bool writeOneAnswerFits(const uint8_t *buf, int flags, int count, uint16_t reg, uint16_t value);
// A good answer to a function 16 write of `registers` registers from `reg`.
bool writeManyAnswerFits(const uint8_t *buf, int flags, int count, uint16_t reg, int registers);
// The matching check for a request of function 3, 6 or 16; any other function
// code only needs flags 0 and a frame of at least four bytes.
bool answerFits(const ModbusRequest &sent, const uint8_t *buf, int flags, int count);

// Register i (from 0) of a function 3 answer, big-endian.
inline uint16_t answerRegister(const uint8_t *buf, int i)
{
    return static_cast<uint16_t>((buf[3 + 2 * i] << 8) | buf[4 + 2 * i]);
}

} // namespace pv
