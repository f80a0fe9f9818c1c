#pragma once
// What a limit-value record may hold: per model a table of field rules
// (common/fieldrules.h) for every setting the window shows and the device
// takes: codes in their tables, times in the ranges of their edits, switching
// points and hystereses in the input's range (the "off" values of the two
// limits besides), finite floats and a measuring point the window can show.
// The words the device never gets and the window never shows (the ZV58300's
// 2016, adjust and unused bytes, register 2002 and 2010 of the ZV58500/700)
// have no rule.
//
//   if (const char *field = limitBrokenRule(model, record)) ... // refuse; field names the value
//
// A parameter file that breaks a rule is refused as faulty, a record that
// breaks one is neither saved nor written to a device.

#include "common/fieldrules.h"
#include "editors/limit/limitdevicedata.h"

#include <span>

namespace pv {

std::span<const TFieldRule<TLimitDeviceData>> limitFieldRules(TLimitModel model);

// The field of the first rule the record breaks; nullptr when it keeps them all.
const char *limitBrokenRule(TLimitModel model, const TLimitDeviceData &record);

} // namespace pv
