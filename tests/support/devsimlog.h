#pragma once
// The simulated device's request log as hex texts ("44 03 0b b8 ..."), for
// byte-exact comparisons that print readably when they fail.

#include "device.h"

#include <QStringList>

namespace pvtest {

inline QStringList hexLog(const devsim::Device &dev)
{
    QStringList out;
    for (const QByteArray &f : dev.requests())
        out << f.toHex(' ');
    return out;
}

// The four requests of a temperature transmitter's identification: type and
// variant, firmware, the release of register 5001, the mode word.
inline const QStringList kTemperatureIdentification{"44 03 0b b8 00 02 48 9f", "44 03 0b d4 00 01 c8 83",
                                                    "44 06 13 89 ff ff 53 81", "44 03 00 16 00 01 6b 5b"};

} // namespace pvtest
