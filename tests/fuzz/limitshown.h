#pragma once
// What a limit-value window does with a record it took from a file or a read:
// the controls' settings from the parameters and back, the switching diagram,
// the connection picture, the DIP code and the device information, each with
// the rules of the core the window uses. A record shown and written with
// nothing changed is one the window takes as it is: showing and writing it
// again gives the same parameters, so an untouched save, load and write
// changes nothing more.

#include "editors/limit/limitdevicedata.h"
#include "editors/limit/limitdiagram.h"
#include "editors/limit/limitdip.h"
#include "editors/limit/limitinfo.h"
#include "editors/limit/zv58300_settings.h"
#include "editors/limit/zv585700_settings.h"

#include <cstdlib>

namespace pvfuzz {

// The parameters an untouched window writes for a record it shows.
inline pv::TLimitParameters writtenUntouched(pv::TLimitModel model, const pv::TLimitParameters &held)
{
    using namespace pv;
    using namespace pv::limit;
    TLimitParameters shownFrom = held;
    TLimitParameters back;
    if (model == TLimitModel::ZV58300) {
        zv58300::TZV58300Settings s;
        zv58300::parametersToSettings(shownFrom, s);
        switchingDiagram(s);
        connectionPicture(s);
        computeDipCode(s);
        zv58300::valueRange(s.inputRow, s.unit);
        back = shownFrom;
        zv58300::settingsToParameters(s, back);
        zv58300::keepUntouched(TTouched{}, zv58300::writtenAsShown(shownFrom, s), back);
    } else {
        zv585700::TZV585700Settings s = zv585700::defaultSettings(model);
        zv585700::parametersToSettings(model, shownFrom, s);
        switchingDiagram(model, s);
        connectionPicture(model, s);
        computeDipCode(model, s);
        zv585700::configConflict(model, s);
        zv585700::updateInputRange(model, s);
        zv585700::formatLimitText(model, s, s.min);
        zv585700::formatLimitText(model, s, s.max);
        back = shownFrom; // as the showing left it
        zv585700::settingsToParameters(model, s, back);
        zv585700::keepUntouched(model, TTouched{}, s, zv585700::writtenAsShown(model, shownFrom, s), back);
    }
    return back;
}

// Whether the record's floats come back as they are from a device that got
// them: the first block as a write sends it, taken as a read takes it.
inline bool floatsComeBack(pv::TLimitModel model, const pv::TLimitParameters &p)
{
    pv::TLimitParameters back = p;
    pv::takeLimitFirstBlock(model, pv::limitFirstBlockWords(model, p), back);
    const auto same = [](float a, float b) { return a == b; }; // a NaN never comes back
    return same(back.Filter, p.Filter) && same(back.ShuntVoltage, p.ShuntVoltage)
           && same(back.ShuntCurrent, p.ShuntCurrent);
}

inline void showLimitRecord(pv::TLimitModel model, const pv::TLimitDeviceData &record)
{
    const pv::TLimitParameters once = writtenUntouched(model, record.Parameters);
    if (!(writtenUntouched(model, once) == once))
        std::abort();
    pv::limit::limitDipDisplay(model, record.DipWord);
    pv::limitDeviceInfoText(model, record);
}

} // namespace pvfuzz
