/*
 * Declares the inline ResourceString texts of the teach-in window in unit "teachin", each keyed by
 * its variable name with the German text last.
 */
#pragma once
// The texts of the teach-in window (unit "teachin").

#include "common/resourcestring.h"

namespace pv::teach {

inline const ResourceString rsteachin{"teachin", "rsteachin", "TeachIN"};
inline const ResourceString rsschleppzeige{"teachin", "rsschleppzeige", "Schleppzeiger"};
inline const ResourceString rsmanuelleendp{"teachin", "rsmanuelleendp", "Manuelle Endpunkte"};
inline const ResourceString rsspeichern{"teachin", "rsspeichern", "Speichern"};
inline const ResourceString rsabbrechen{"teachin", "rsabbrechen", "Abbrechen"};
inline const ResourceString rsman{"teachin", "rsman", "MAN"};
inline const ResourceString rsset{"teachin", "rsset", "SET"};
inline const ResourceString rsmin{"teachin", "rsmin", "min"};
inline const ResourceString rsmax{"teachin", "rsmax", "max"};
// Errors: no answer from the device, or a sensor that cannot be taught.
inline const ResourceString rsfehlercom{"teachin", "rsfehlercom", "keine Kommunikation"};
inline const ResourceString rsfehlerteachunzulaessig{"teachin", "rsfehlerteachunzulaessig", "TeachIN unzulaessig"};
// Its default text is a single run-together word, not a sentence.
inline const ResourceString rsfehlerteachnurpcbetrieb{"teachin", "rsfehlerteachnurpcbetrieb",
                                                      "FehlerTeachNurPcBetrieb"};

} // namespace pv::teach
