/*
 * Maps the last identified device to a window's status code for its own type and variant.
 */
#include "editors/frame/identitystatus.h"

namespace pv {

uint8_t identityStatus(const TDeviceIdentity &id, uint8_t deviceType, uint8_t variant)
{
    if (id.DeviceType == deviceType && id.Variant == variant && id.OemNumber != 6)
        return 1;
    // A matching type and variant with OEM number 6 also ends here: 2 when variant bit 7 is set,
    // else 0.
    return (id.Variant & 0x80) ? 2 : 0;
}

} // namespace pv
