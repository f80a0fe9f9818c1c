/*
 * Declares one inline ResourceString for each caption, button and message of the simulation
 * window. All of them are in unit "simulation", each is keyed by its variable name, and the German
 * text is the third argument.
 */
#pragma once
// The texts of the simulation window (unit "simulation").

#include "common/resourcestring.h"

namespace pv::sim {

// The window caption and its close button.
inline const ResourceString rssimulation{"simulation", "rssimulation", "Simulation"};
inline const ResourceString rsschliessen{"simulation", "rsschliessen", "Schliessen"};
// Errors: the device gives no answer, or the simulation may not be used on it.
inline const ResourceString rsfehlercom{"simulation", "rsfehlercom", "keine Kommunikation"};
inline const ResourceString rsfehlersimunzulaessig{"simulation", "rsfehlersimunzulaessig",
                                                   "Simulation unzulaessig"};
// The button that switches every simulation off.
inline const ResourceString rssimulationenabschalt{"simulation", "rssimulationenabschalt",
                                                   "Simulationen abschalten"};
inline const ResourceString rssimulationvonpotiein{"simulation", "rssimulationvonpotiein",
                                                   "Simulation von Potentiometer-Eingang"};
inline const ResourceString rssimulationvonmveinga{"simulation", "rssimulationvonmveinga",
                                                   "Simulation von mV-Eingang"};
inline const ResourceString rssimulationvonceingan{"simulation", "rssimulationvonceingan",
                                                   "Simulation von \u00B0C-Eingang"};
inline const ResourceString rssimulationvonmaausga{"simulation", "rssimulationvonmaausga",
                                                   "Simulation von mA-Ausgang"};
inline const ResourceString rssimulationvonvausgan{"simulation", "rssimulationvonvausgan",
                                                   "Simulation von V-Ausgang"};
// The commissioning function, a ramp on the output.
inline const ResourceString rsinbetriebnahmefunkti{"simulation", "rsinbetriebnahmefunkti",
                                                   "Inbetriebnahmefunktion (Rampe am Ausgang)"};
// Warnings that a simulation is still running and that it could not be switched off.
inline const ResourceString rssimulationnochaktiv{"simulation", "rssimulationnochaktiv", "Simulation noch aktiv"};
inline const ResourceString rssimulationnichtabge{"simulation", "rssimulationnichtabge",
                                                  "Simulation konnte nicht abgeschaltet werden!"};
// Answer buttons of a question, with a cancel.
inline const ResourceString rsja{"simulation", "rsja", "Ja"};
inline const ResourceString rsnein{"simulation", "rsnein", "Nein"};
inline const ResourceString rsabbrechen{"simulation", "rsabbrechen", "Abbrechen"};

} // namespace pv::sim
