#pragma once
// What a temperature record cannot carry, per model: a sensor code that no row
// of the model's table has (the window would have no row to show it by); a
// float that is not finite (never written to a device or a file), or, where
// the link reads the float through its float rule, one beyond ±1e30, which
// would come back from the device as 0; and for the ZK73100 a curve output
// beyond the signed 16 bits its register holds. The Z81K74100's reference
// temperature and line resistance, which its link reads raw, carry any bytes.
// Every other value, codes the lists cannot show included, the window shows
// by its own rule and the record carries as it came.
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
