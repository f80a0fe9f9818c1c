#pragma once
// Texts of the frame every editor window stands on: the two questions, the
// question box's buttons and the parameter-file messages. Unit "editorframe";
// every editor translates it together with its own unit.

#include "common/resourcestring.h"

namespace pv::editorframe {

inline constexpr const char *Unit = "editorframe";

inline const ResourceString rsmoechtensieihredaten{Unit, "rsmoechtensieihredaten", "Moechten Sie Ihre Daten speichern?"};
inline const ResourceString rsmoechtensiediedatenz{Unit, "rsmoechtensiediedatenz", "Moechten Sie die Daten zum Geraet uebertragen?"};
inline const ResourceString rsja{Unit, "rsja", "Ja"};
inline const ResourceString rsnein{Unit, "rsnein", "Nein"};
inline const ResourceString rsabbrechen{Unit, "rsabbrechen", "Abbrechen"};

inline const ResourceString rsfehlerbeimlesenderda{Unit, "rsfehlerbeimlesenderda", "Fehler beim Lesen der Datei!"};
inline const ResourceString rsdateifehlerhaft{Unit, "rsdateifehlerhaft", "Datei fehlerhaft!"};
inline const ResourceString rsdatensatzversionwird{Unit, "rsdatensatzversionwird", "Datensatz-Version wird nicht unterstuetzt!"};
inline const ResourceString rsdatensatzpasstnichtz{Unit, "rsdatensatzpasstnichtz", "Datensatz passt nicht zum Geraet!"};
inline const ResourceString rsfehlerbeimschreibend{Unit, "rsfehlerbeimschreibend", "Fehler beim Schreiben der Datei!"};
inline const ResourceString rseinstellungnichtzuldatei{Unit, "rseinstellungnichtzuldatei",
                                                       "Einstellung nicht zulaessig, die Datei wurde nicht geschrieben: %s"};

} // namespace pv::editorframe

namespace pv::editorframe {

// The transfer lines of the limit-value and two-channel editors' frame.
inline const ResourceString rsgertedatenlesen{Unit, "rsgertedatenlesen", "Geraetedaten lesen ..."};
inline const ResourceString rseinstellungenindasge{Unit, "rseinstellungenindasge", "Einstellungen in das Geraet uebertragen ..."};
inline const ResourceString rsdiedipschalt{Unit, "rsdiedipschalt", "Die DIP-Schalter sind nicht auf PC-Modus"};

} // namespace pv::editorframe
