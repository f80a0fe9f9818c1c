#pragma once
// What a limit-value window does with a record it took from a file or a read:
// the controls' settings from the parameters and back, the switching diagram,
// the connection picture, the DIP code and the device information, each with
// the rules of the core the window uses.

#include "editors/limit/limitdevicedata.h"
#include "editors/limit/limitdiagram.h"
#include "editors/limit/limitdip.h"
#include "editors/limit/limitinfo.h"
#include "editors/limit/zv58300_settings.h"
#include "editors/limit/zv585700_settings.h"

namespace pvfuzz {

inline void showLimitRecord(pv::TLimitModel model, const pv::TLimitDeviceData &record)
{
    using namespace pv;
    using namespace pv::limit;
    TLimitParameters p = record.Parameters;
    if (model == TLimitModel::ZV58300) {
        zv58300::TZV58300Settings s;
        zv58300::parametersToSettings(p, s);
        switchingDiagram(s);
        connectionPicture(s);
        computeDipCode(s);
        zv58300::valueRange(s.inputRow, s.unit);
        zv58300::settingsToParameters(s, p);
    } else {
        zv585700::TZV585700Settings s = zv585700::defaultSettings(model);
        zv585700::parametersToSettings(model, p, s);
        switchingDiagram(model, s);
        connectionPicture(model, s);
        computeDipCode(model, s);
        zv585700::configConflict(model, s);
        zv585700::updateInputRange(model, s);
        zv585700::formatLimitText(model, s, s.min);
        zv585700::formatLimitText(model, s, s.max);
        zv585700::settingsToParameters(model, s, p);
    }
    limitDipDisplay(model, record.DipWord);
    limitDeviceInfoText(model, record);
}

} // namespace pvfuzz
