#pragma once
// What a limit-value window does with a record it took from a file or a read:
// the controls' settings from the parameters and back, the switching diagram,
// the connection picture, the DIP code and the device information, each with
// the rules of the core the window uses. What the window's showing leaves
// untouched goes back as it came: a write or a save of the record shown, with
// nothing changed, gives the parameters as the showing left them, but for the
// words the write always sends as 0 (the ZV58300's adjust, register 2010 of
// the ZV58500 and ZV58700).

#include "editors/limit/limitdevicedata.h"
#include "editors/limit/limitdiagram.h"
#include "editors/limit/limitdip.h"
#include "editors/limit/limitinfo.h"
#include "editors/limit/zv58300_settings.h"
#include "editors/limit/zv585700_settings.h"

#include <cstdlib>

namespace pvfuzz {

inline void showLimitRecord(pv::TLimitModel model, const pv::TLimitDeviceData &record)
{
    using namespace pv;
    using namespace pv::limit;
    TLimitParameters held = record.Parameters;
    TLimitParameters back = held;
    TLimitParameters expected;
    if (model == TLimitModel::ZV58300) {
        zv58300::TZV58300Settings s;
        zv58300::parametersToSettings(held, s);
        switchingDiagram(s);
        connectionPicture(s);
        computeDipCode(s);
        zv58300::valueRange(s.inputRow, s.unit);
        zv58300::settingsToParameters(s, back);
        zv58300::keepUntouched(s, s, held, back);
        expected = held;
        expected.Adjust = 0;
    } else {
        zv585700::TZV585700Settings s = zv585700::defaultSettings(model);
        zv585700::parametersToSettings(model, held, s);
        switchingDiagram(model, s);
        connectionPicture(model, s);
        computeDipCode(model, s);
        zv585700::configConflict(model, s);
        zv585700::updateInputRange(model, s);
        zv585700::formatLimitText(model, s, s.min);
        zv585700::formatLimitText(model, s, s.max);
        back = held; // as the showing left it
        zv585700::settingsToParameters(model, s, back);
        zv585700::keepUntouched(model, s, s, held, back);
        expected = held;
        expected.RelayDrive = 0;
    }
    if (!(back == expected))
        std::abort();
    limitDipDisplay(model, record.DipWord);
    limitDeviceInfoText(model, record);
}

} // namespace pvfuzz
