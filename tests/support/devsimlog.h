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

} // namespace pvtest
