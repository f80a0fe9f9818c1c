#pragma once
// Limit-value records for tests and fuzz targets.

#include "editors/limit/limitdesignrecord.h"

namespace pvtest {

// The record of a new window after ControlsToRecord: its design settings, as
// a write sends them.
inline pv::TLimitDeviceData designRecord(pv::TLimitModel model) { return pv::limitDesignRecord(model); }

} // namespace pvtest
