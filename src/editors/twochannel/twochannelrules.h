#pragma once
// What a two-channel mode record may hold: a table of field rules
// (common/fieldrules.h) for what the windows show and the device takes. Range
// codes in their table (a switch output's codes only on the outputs), scaling
// codes 0 to 4, alarm zone and group message 0 or 1, clipping bits 0 and 1,
// switching points and hystereses of the inputs within the computing-block
// page's edits, every float finite, routing entries a routing number or "not
// connected", customer-parameter ids an entry of the dictionary or none, and
// a data-set name the window can show (Latin-1 without control characters).
// Values the pages hold within their spin limits only while they are edited
// (zero, span, polynomial, clip values, constants) need to be finite. The
// fields the device takes only the low byte of (an inversion, a computing
// block's or the controller's mode) take any value: every low byte is one
// the device may get, and the file keeps the whole word.
//
//   if (const char *field = twoChannelBrokenRule(record)) ... // refuse; field names the value
//
// A parameter file whose record breaks a rule is refused as faulty; a record
// that breaks one is neither saved nor written to a device. A record a device
// read brings is taken as the window shows it (asWindowShows), which keeps
// every rule, so what was read can always be written back and filed.

#include "common/fieldrules.h"
#include "editors/twochannel/twochannelrecord.h"

#include <vector>

namespace pv::twochannel {

const std::vector<TFieldRule<TModeParameterSet>> &twoChannelFieldRules();

// The field of the first rule the record breaks; nullptr when it keeps them all.
const char *twoChannelBrokenRule(const TModeParameterSet &record);

// The record as the window shows it: a range code without a row shows (and
// becomes) "0 ... 10 V", a scaling code without a row "Aus", an alarm zone or
// group message other than 1 the unchecked choice, clipping its two bits, a
// switching point or hysteresis its edit's nearest limit, a routing entry
// that names nothing "not connected". Every other field stays as it is.
TModeParameterSet asWindowShows(const TModeParameterSet &record);

} // namespace pv::twochannel
