/*
 * Implements the shared service tests: an identity check against the opener's expectations, the
 * help path, and the firmware test for an adjustable output.
 */
#include "service/servicecheck.h"

#include <cstdlib>

namespace pv {

bool DeviceFits(const TDeviceIdentity &id, uint8_t expectedType, uint8_t expectedVariant, int expectedOem)
{
    if (id.DeviceType != expectedType || id.Variant != expectedVariant)
        return false;
    if (expectedOem < 0)
        return id.OemNumber != std::abs(expectedOem);
    return id.OemNumber == expectedOem;
}

QString ServiceHelpKeyword(const QString &helpFolder)
{
    // left(255) caps the folder length; "zk" gives "HTML/zk/diagnostic.html".
    const QString folder = helpFolder.isEmpty() ? QStringLiteral("common") : helpFolder.left(255);
    return QStringLiteral("HTML/") + folder + QStringLiteral("/diagnostic.html");
}

bool HasAdjustableOutput(const TDeviceIdentity &id)
{
    return id.DeviceType == 2 && id.Variant == 0 && id.Firmware >= 0x0200;
}

} // namespace pv
