#pragma once
// Texts the three limit-value editors share (unit "limiteditor"): the
// parameter-file messages and the end of a write that reached only the
// measuring point. The editor window translates this unit together with the
// model's own.

#include "common/resourcestring.h"

namespace pv::limiteditor {

inline constexpr const char *Unit = "limiteditor";

// Parameter-file messages.
inline const ResourceString rsfehlerbeimlesenderda{Unit, "rsfehlerbeimlesenderda", "Fehler beim Lesen der Datei!"};
inline const ResourceString rsdateifehlerhaft{Unit, "rsdateifehlerhaft", "Datei fehlerhaft!"};
inline const ResourceString rsdatensatzversionwird{Unit, "rsdatensatzversionwird", "Datensatz-Version wird nicht unterstuetzt!"};
inline const ResourceString rsdatensatzpasstnichtz{Unit, "rsdatensatzpasstnichtz", "Datensatz passt nicht zum Geraet!"};
inline const ResourceString rsfehlerbeimschreibend{Unit, "rsfehlerbeimschreibend", "Fehler beim Schreiben der Datei!"};

// A write to a device on its DIP switches: it took only the measuring point.
inline const ResourceString rsnurdiemessstellennu{Unit, "rsnurdiemessstellennu", "Nur die Messstellennummer wurde uebertragen."};

} // namespace pv::limiteditor
