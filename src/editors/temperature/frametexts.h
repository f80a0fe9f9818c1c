#pragma once
// Texts of the temperature editors' shared frame: the parameter-file messages,
// the two questions and the frame's menu and button captions. Unit "tempeditor";
// the frame translates it together with the model's own unit.

#include "common/resourcestring.h"

namespace pv::tempeditor {

inline constexpr const char *Unit = "tempeditor";

// Parameter-file messages.
inline const ResourceString rsfehlerbeimlesenderda{Unit, "rsfehlerbeimlesenderda", "Fehler beim Lesen der Datei!"};
inline const ResourceString rsdateifehlerhaft{Unit, "rsdateifehlerhaft", "Datei fehlerhaft!"};
inline const ResourceString rsdatensatzversionwird{Unit, "rsdatensatzversionwird", "Datensatz-Version wird nicht unterstuetzt!"};
inline const ResourceString rsdatensatzpasstnichtz{Unit, "rsdatensatzpasstnichtz", "Datensatz passt nicht zum Geraet!"};
inline const ResourceString rsfehlerbeimschreibend{Unit, "rsfehlerbeimschreibend", "Fehler beim Schreiben der Datei!"};

} // namespace pv::tempeditor

namespace pv::tempeditor {

// Terminal hints of the device picture.
inline const ResourceString rshilfsenergieminus{Unit, "rshilfsenergieminus", "Hilfsenergie -"};
inline const ResourceString rshilfsenergieplus{Unit, "rshilfsenergieplus", "Hilfsenergie +"};
inline const ResourceString rsausgangminus{Unit, "rsausgangminus", "Ausgang -"};
inline const ResourceString rsausgangplus{Unit, "rsausgangplus", "Ausgang +"};
inline const ResourceString rseingang{Unit, "rseingang", "Eingang"};

} // namespace pv::tempeditor

namespace pv::tempeditor {

// The two questions of the frame and the question box's buttons.
inline const ResourceString rsmoechtensieihredaten{Unit, "rsmoechtensieihredaten", "Moechten Sie Ihre Daten speichern?"};
inline const ResourceString rsmoechtensiediedatenz{Unit, "rsmoechtensiediedatenz", "Moechten Sie die Daten zum Geraet uebertragen?"};
inline const ResourceString rsja{Unit, "rsja", "Ja"};
inline const ResourceString rsnein{Unit, "rsnein", "Nein"};
inline const ResourceString rsabbrechen{Unit, "rsabbrechen", "Abbrechen"};

} // namespace pv::tempeditor
