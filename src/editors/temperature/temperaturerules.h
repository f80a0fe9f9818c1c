#pragma once
// What a temperature record may hold: per model a table of field rules
// (common/fieldrules.h) for every value its window shows and its device or
// file takes: codes in the model's tables (sensor, connection, output,
// characteristic, error value), the measuring range within the edits the
// sensor row gives (its limits less the minimum span), the ZK73100's
// adjustable output within its edits, finite floats (the curve's empty points
// included), a measuring point the window can show, and for the Z81K73400 a
// configuration word (and switch word) whose every field names an item.
// Fields the window never shows (block words, curve name and kinds of the
// ZK73300 family) have no rule.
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

// A Z81K73400 word the window shows as it is: sensor and connection name
// items, both range codes are in the sensor's lists, nothing beyond bit 19.
bool z81k73400WordShowable(uint32_t word);

} // namespace pv
