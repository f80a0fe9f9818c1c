/*
 * Checks a device answer against the request that was sent: function 3 reads by byte count and
 * frame length, and functions 6 and 16 by an eight-byte echo of address and value or count.
 */
#include "link/answercheck.h"

namespace pv {

namespace {
bool echoes(const uint8_t *buf, int flags, int count, uint8_t fc, uint16_t a, uint16_t b)
{
    // Bytes 2 to 5 must repeat a and then b, high byte first; buf[0] is not checked.
    return flags == 0 && buf != nullptr && count == 8 && buf[1] == fc && buf[2] == (a >> 8)
           && buf[3] == (a & 0xFF) && buf[4] == (b >> 8) && buf[5] == (b & 0xFF);
}
uint16_t word(const std::vector<uint8_t> &d, size_t i)
{
    // A request too short for word i reads as 0, which the read and write-many checks reject as
    // zero registers.
    return static_cast<uint16_t>(d.size() > i + 1 ? (d[i] << 8) | d[i + 1] : 0);
}
} // namespace

bool readAnswerFits(const uint8_t *buf, int flags, int count, int registers)
{
    // Example: a read of two registers needs buf[2] to be 4 and a nine-byte frame.
    return flags == 0 && buf != nullptr && registers > 0 && buf[1] == 3
           && buf[2] == 2 * registers && count == 5 + 2 * registers;
}

bool writeOneAnswerFits(const uint8_t *buf, int flags, int count, uint16_t reg, uint16_t value)
{
    return echoes(buf, flags, count, 6, reg, value);
}

bool writeManyAnswerFits(const uint8_t *buf, int flags, int count, uint16_t reg, int registers)
{
    return registers > 0 && echoes(buf, flags, count, 16, reg, static_cast<uint16_t>(registers));
}

bool answerFits(const ModbusRequest &sent, const uint8_t *buf, int flags, int count)
{
    switch (sent.Fc) {
    case 3:
        // Data holds the start register and then the count; only the count is checked against the
        // answer.
        return sent.Data.size() == 4 && readAnswerFits(buf, flags, count, word(sent.Data, 2));
    case 6:
        return sent.Data.size() == 4
               && writeOneAnswerFits(buf, flags, count, word(sent.Data, 0), word(sent.Data, 2));
    case 16:
        return sent.Data.size() >= 4
               && writeManyAnswerFits(buf, flags, count, word(sent.Data, 0), word(sent.Data, 2));
    default:
        return flags == 0 && buf != nullptr && count >= 4;
    }
}

} // namespace pv
