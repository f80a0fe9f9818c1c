/*
 * Computes the reflected CRC-16 of polynomial 0xA001 one byte per call, through a table built at
 * compile time.
 */
#include "link/crc.h"
#include <array>

namespace pv {

namespace {
// Entry i is byte i run through eight shift-and-xor rounds, so CrcStep needs only one lookup per
// byte.
constexpr std::array<uint16_t, 256> makeTable()
{
    std::array<uint16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
        uint16_t c = static_cast<uint16_t>(i);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? static_cast<uint16_t>((c >> 1) ^ 0xA001) : static_cast<uint16_t>(c >> 1);
        t[i] = c;
    }
    return t;
}
constexpr auto kTable = makeTable();
} // namespace

uint16_t CrcStep(uint8_t b, uint16_t crc)
{
    return static_cast<uint16_t>((crc >> 8) ^ kTable[(crc ^ b) & 0xFF]);
}

} // namespace pv
