#pragma once
// Opens a service window for an editor (the editors' OpenServiceWindow hook).

#include "editors/temperature/ui/temperatureeditorform.h"

namespace pv {

// Diagnosis: the lasting diagnosis window of the editor's family, chosen by
// the expected device type (4 the limit-value switches, 13 the ZP36500, 15 the
// ZP6150, the temperature transmitters otherwise), with the editor's
// expectations, shown modally. Simulation: a SimulationForm made for this use,
// shown modally and freed.
void OpenEditorServiceWindow(QWidget *editor, const TServiceLaunch &launch);

} // namespace pv
