#pragma once
// What the service windows share in the core: the test whether the connected
// device is the one the opening editor expects, and the help page they show.

#include "link/identification.h"

#include <QString>
#include <cstdint>

namespace pv {

// The device passes when type and variant (the whole byte, customer bit
// included) are the expected ones and the OEM rule holds: an expected OEM of
// 0 or more must be the device's OEM number; a negative one refuses the
// device whose OEM number is its absolute value (-1 refuses OEM 1).
bool DeviceFits(const TDeviceIdentity &id, uint8_t expectedType, uint8_t expectedVariant, int expectedOem);

// "HTML/" + folder + "/diagnostic.html"; an empty folder is "common".
QString ServiceHelpKeyword(const QString &helpFolder);

// A ZK73100 from firmware 02.0.0 on has an adjustable output range.
bool HasAdjustableOutput(const TDeviceIdentity &id);

} // namespace pv
