#pragma once
// How the limit-value and two-channel windows judge the device the last
// identification found.

#include "link/identification.h"

#include <cstdint>

namespace pv {

// The Status an identity gives for a window of this device type and variant:
// 1 the device is the window's model (and its OEM number is not 6); otherwise
// 2 for a customer-specific device (variant bit 7), 0 for any other.
uint8_t identityStatus(const TDeviceIdentity &id, uint8_t deviceType, uint8_t variant);

} // namespace pv
