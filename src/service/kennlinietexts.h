/*
 * Declares one inline ResourceString for each caption and message of the characteristic-curve
 * window. All of them are in unit "kennlinie", each is keyed by its own variable name, and the
 * German text is the third argument. Because they are inline, each constant defined in this header
 * is a single object across the whole program.
 */
#pragma once
// The texts of the characteristic-curve window (unit "kennlinie").

#include "common/resourcestring.h"

namespace pv::curve {

inline const ResourceString rseingebbareke{"kennlinie", "rseingebbareke", "Eingebbare Kennlinie"};
inline const ResourceString rssensortext{"kennlinie", "rssensortext", "Sensortext"};
inline const ResourceString rstemperaturoh{"kennlinie", "rstemperaturoh", "Temperatur ohne Nachkommastellen"};
inline const ResourceString rseingangssign{"kennlinie", "rseingangssign", "Eingangssignal"};
inline const ResourceString rsausgang{"kennlinie", "rsausgang", "Ausgang"};
inline const ResourceString rsabbrechen{"kennlinie", "rsabbrechen", "Abbrechen"};
inline const ResourceString rsohm{"kennlinie", "rsohm", "Ohm"};
inline const ResourceString rsbeispiele{"kennlinie", "rsbeispiele", "Beispiele"};
inline const ResourceString rseingangswert{"kennlinie", "rseingangswert", "Eingangswert"};
inline const ResourceString rstemperaturc{"kennlinie", "rstemperaturc", "Temperatur"};
// The error entries: a plain error caption, and a message saying the value was too large for the
// curve and was not taken.
inline const ResourceString rserrorkennlin{"kennlinie", "rserrorkennlin", "ERROR-Kennlinie"};
inline const ResourceString rswertzugross{"kennlinie", "rswertzugross",
                                          "Der Wert ist zu gross fuer die Kennlinie und wurde nicht uebernommen."};

} // namespace pv::curve
