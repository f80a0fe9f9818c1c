#pragma once
// What a two-channel mode record may hold: a table of field rules
// (common/fieldrules.h) for what the windows show and the device takes. Range
// codes in their table (a switch output's codes only on the outputs), scaling
// codes 0 to 4, alarm zone and group message 0 or 1, clipping bits 0 and 1,
// the fields the device takes one byte of within a byte, switching points
// and hystereses of the inputs within the computing-block page's edits, every
// float finite, routing entries a routing number or "not connected",
// customer-parameter ids an entry of the dictionary or none, and a data-set
// name the window can show. Values the pages hold within their spin limits
// only while they are edited (zero, span, polynomial, clip values, constants)
// need to be finite.
//
//   if (const char *field = twoChannelBrokenRule(record)) ... // refuse; field names the value
//
// A parameter file whose record breaks a rule is refused as faulty; a record
// that breaks one is neither saved nor written to a device.

#include "common/fieldrules.h"
#include "editors/twochannel/twochannelrecord.h"

#include <vector>

namespace pv::twochannel {

const std::vector<TFieldRule<TModeParameterSet>> &twoChannelFieldRules();

// The field of the first rule the record breaks; nullptr when it keeps them all.
const char *twoChannelBrokenRule(const TModeParameterSet &record);

} // namespace pv::twochannel
