#pragma once
// Limit-value records for tests and fuzz targets.

#include "editors/limit/zv58300_settings.h"
#include "editors/limit/zv585700_settings.h"

namespace pvtest {

// The record of a new window after ControlsToRecord: its design settings,
// which keep every field rule, so a write sends it whole.
inline pv::TLimitDeviceData designRecord(pv::TLimitModel model)
{
    using namespace pv;
    TLimitDeviceData d;
    InitDeviceRecord(model, d);
    if (model == TLimitModel::ZV58300)
        zv58300::settingsToParameters(zv58300::TZV58300Settings{}, d.Parameters);
    else
        zv585700::settingsToParameters(model, zv585700::defaultSettings(model), d.Parameters);
    return d;
}

} // namespace pvtest
