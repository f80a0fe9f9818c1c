#pragma once
// Opens the temperature transmitters' diagnosis or simulation window for an
// editor (the editors' OpenServiceWindow hook).

#include "editors/temperature/ui/temperatureeditorform.h"

namespace pv {

// Diagnosis: the lasting FormDiag with the editor's expectations and preset
// value texts, shown modally. Simulation: a SimulationForm made for this use,
// shown modally and freed.
void OpenTemperatureServiceWindow(QWidget *editor, const TServiceLaunch &launch);

} // namespace pv
