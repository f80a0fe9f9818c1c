/*
 * Builds a new window's record: InitDeviceRecord sets the model's identity, then the model's
 * default settings are turned into the parameter block, the ZV58300 through its own converter.
 */
#include "editors/limit/limitdesignrecord.h"

#include "editors/limit/zv58300_settings.h"
#include "editors/limit/zv585700_settings.h"

namespace pv {

TLimitDeviceData limitDesignRecord(TLimitModel model)
{
    TLimitDeviceData d;
    InitDeviceRecord(model, d);
    if (model == TLimitModel::ZV58300)
        zv58300::settingsToParameters(zv58300::TZV58300Settings{}, d.Parameters);
    else
        zv585700::settingsToParameters(model, zv585700::defaultSettings(model), d.Parameters);
    return d;
}

} // namespace pv
