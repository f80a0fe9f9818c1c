#pragma once
// The cases in which a limit-value editor refuses the simulated device, for
// tests and the command line (--refuse oem6|customer|othertype).

#include "device.h"

#include <QString>
#include <optional>

namespace devsim {

enum class Refusal {
    Oem6,            // OEM number 6
    CustomerVariant, // the model's variant with bit 7 set (customer-specific device)
    OtherType,       // device type 13 with the model's variant
};

void scriptRefusal(Device &dev, Refusal refusal);
// "oem6", "customer", "othertype"; nullopt for anything else.
std::optional<Refusal> refusalByName(const QString &name);

} // namespace devsim
