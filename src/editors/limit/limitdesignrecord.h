#pragma once
// The record of a new limit-value window: the model's design settings, which
// keep every field rule, so a write sends it whole.

#include "editors/limit/limitdevicedata.h"

namespace pv {

TLimitDeviceData limitDesignRecord(TLimitModel model);

} // namespace pv
