#pragma once
#include <cstdint>
#include <span>

namespace pv {

// One step of the table-driven CRC-16 of the reflected polynomial 0xA001.
// Started at 0xFFFF it gives CRC-16/MODBUS (the link), started at 0 CRC-16/ARC
// (the parameter files).
uint16_t CrcStep(uint8_t b, uint16_t crc);

inline uint16_t crc16(std::span<const uint8_t> bytes, uint16_t start)
{
    uint16_t crc = start;
    for (uint8_t b : bytes)
        crc = CrcStep(b, crc);
    return crc;
}
inline uint16_t crcModbus(std::span<const uint8_t> bytes) { return crc16(bytes, 0xFFFF); }
inline uint16_t crcArc(std::span<const uint8_t> bytes) { return crc16(bytes, 0x0000); }

} // namespace pv
