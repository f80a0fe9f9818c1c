/*
 * Declares every localizable string of the limit-value switches' diagnosis window as an inline
 * ResourceString under the single unit "faultdiag". Each is given by key and German default text.
 * Being inline, each string is one object however many files include the header.
 */
#pragma once
// The texts of the limit-value switches' diagnosis window (unit "faultdiag").

#include "common/resourcestring.h"

namespace pv::faultdiag {

// The first five keys repeat those of the two-channel windows; only the unit name keeps the
// entries apart.
inline const ResourceString rsdiagnose{"faultdiag", "rsdiagnose", "Diagnose"};
inline const ResourceString rsfehlercom{"faultdiag", "rsfehlercom", "keine Kommunikation"};
inline const ResourceString rsfehlerdiagunzulaessig{"faultdiag", "rsfehlerdiagunzulaessig", "Diagnose unzulaessig"};
inline const ResourceString rsfirmware{"faultdiag", "rsfirmware", "Firmware: "};
inline const ResourceString rsschliessen{"faultdiag", "rsschliessen", "Schliessen"};
// Singular, unlike the two-channel windows' rsmesswerte.
inline const ResourceString rsmesswert{"faultdiag", "rsmesswert", "Messwert"};
inline const ResourceString rsrelaisausgan{"faultdiag", "rsrelaisausgan", "Relaisausgang"};
inline const ResourceString rsmeldeausgang{"faultdiag", "rsmeldeausgang", "Meldeausgang"};
inline const ResourceString rsaktiv{"faultdiag", "rsaktiv", "aktiv"};
inline const ResourceString rsinaktiv{"faultdiag", "rsinaktiv", "inaktiv"};
inline const ResourceString rsgrenzwertmax{"faultdiag", "rsgrenzwertmax", "Grenzwert MAX aktiv"};
inline const ResourceString rsgrenzwertmin{"faultdiag", "rsgrenzwertmin", "Grenzwert MIN aktiv"};
inline const ResourceString rsquittung{"faultdiag", "rsquittung", "Quittung"};
inline const ResourceString rsquittieren{"faultdiag", "rsquittieren", "Quittieren"};
inline const ResourceString rsmemory{"faultdiag", "rsmemory", "Memory"};
inline const ResourceString rsrestart{"faultdiag", "rsrestart", "Restart"};
// Names the units [V] and [mA] that FaultDiagValueUnit gives the ZV58300.
inline const ResourceString rsprimrermessw{"faultdiag", "rsprimrermessw",
                                           "Prim\u00E4rer Messwert [V] oder [mA] fehlerhaft"};
inline const ResourceString rssekundrermes{"faultdiag", "rssekundrermes", "Sekund\u00E4rer Messwert [%] fehlerhaft"};
// The same key and default text as in the two-channel units.
inline const ResourceString rsauerhalbmess{"faultdiag", "rsauerhalbmess", "Au\u00DFerhalb Messbereich"};
inline const ResourceString rsauerhalberwe{"faultdiag", "rsauerhalberwe", "Au\u00DFerhalb erweiterten Messbereich"};
inline const ResourceString rsmesswertimne{"faultdiag", "rsmesswertimne", "Messwert im NE43-Fehlerbereich"};
// The same key as the two-channel units' port error, but its default text has no "Port".
inline const ResourceString rskonfiguratio{"faultdiag", "rskonfiguratio", "Konfigurationsfehler"};
inline const ResourceString rsgeraetefehleraustaus{"faultdiag", "rsgeraetefehleraustaus",
                                                   "Geraetefehler, Austausch notwendig"};
inline const ResourceString rsmesswertfehl{"faultdiag", "rsmesswertfehl", "Messwert fehlerhaft"};
inline const ResourceString rshysteresezuk{"faultdiag", "rshysteresezuk", "Hysterese zu klein"};
inline const ResourceString rskeineversorg{"faultdiag", "rskeineversorg", "keine Versorgungsspannung"};

} // namespace pv::faultdiag
