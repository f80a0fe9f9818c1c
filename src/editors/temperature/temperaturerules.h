#pragma once
// What a temperature record cannot carry, per model: a sensor code that no row
// of the model's table has (the window would have no row to show it by), a
// float that is not finite (never written to a device or a file), and for the
// ZK73100 a curve output beyond the signed 16 bits its register holds. Every
// other value, codes the lists cannot show included, the window shows by its
// own rule and the record carries as it came.
//
//   if (const char *field = temperatureBrokenRule(model, record)) ... // refuse; field names the value
//
// A parameter file that breaks a rule is refused as faulty; a record that
// breaks one is neither saved nor written to a device.

#include "common/fieldrules.h"
#include "editors/temperature/devicedata.h"
#include "editors/temperature/parameterfile.h"

#include <span>

namespace pv {

std::span<const TFieldRule<TDeviceData>> temperatureFieldRules(const TTemperatureFileModel &model);

// The field of the first rule the record breaks; nullptr when it keeps them all.
const char *temperatureBrokenRule(const TTemperatureFileModel &model, const TDeviceData &record);

} // namespace pv
