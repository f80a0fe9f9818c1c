#pragma once
// The simulated device's request log as hex texts ("44 03 0b b8 ..."), for
// byte-exact comparisons that print readably when they fail.

#include "device.h"
#include "linkbench.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace pvtest {

inline QStringList hexLog(const devsim::Device &dev)
{
    QStringList out;
    for (const QByteArray &f : dev.requests())
        out << f.toHex(' ');
    return out;
}

// A request log as hex texts with registers patched: each function-16 frame
// that carries one of the registers gets the value given for it, and its CRC
// anew. The log of a write as it must be when only those registers differ
// from the write it was taken from.
inline QStringList patchedLog(const std::vector<QByteArray> &log,
                              const std::vector<std::pair<uint16_t, uint16_t>> &registers)
{
    QStringList out;
    for (QByteArray frame : log) {
        const auto word = [&frame](int i) { return uint16_t(uint8_t(frame[i]) << 8 | uint8_t(frame[i + 1])); };
        if (frame.size() > 9 && frame[1] == char(0x10)) {
            const uint16_t first = word(2), count = word(4);
            for (auto [reg, value] : registers)
                if (reg >= first && reg < first + count) {
                    frame[7 + 2 * (reg - first)] = char(value >> 8);
                    frame[8 + 2 * (reg - first)] = char(value & 0xFF);
                }
            frame = devsim::withCrc(frame.left(frame.size() - 2));
        }
        out << frame.toHex(' ');
    }
    return out;
}

// The four requests of a temperature transmitter's identification: type and
// variant, firmware, the release of register 5001, the mode word.
inline const QStringList kTemperatureIdentification{"44 03 0b b8 00 02 48 9f", "44 03 0b d4 00 01 c8 83",
                                                    "44 06 13 89 ff ff 53 81", "44 03 00 16 00 01 6b 5b"};

} // namespace pvtest
