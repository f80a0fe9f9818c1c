#pragma once
// The record of a new limit-value window: the model's design settings, as a
// write sends them.

#include "editors/limit/limitdevicedata.h"

namespace pv {

TLimitDeviceData limitDesignRecord(TLimitModel model);

} // namespace pv
