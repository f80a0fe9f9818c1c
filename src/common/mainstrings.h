#pragma once
// Texts of the main window's unit "main" (German defaults; the catalogues
// translate them). The file opening uses some of them too; the port dialog's
// three texts of this unit stand with the port dialog (link/ui/modbusform.h).

#include "common/resourcestring.h"

namespace pv {

inline const ResourceString rsdatei{"main", "rsdatei", "Datei"};
inline const ResourceString rsoeffnen{"main", "rsoeffnen", "Oeffnen"};
inline const ResourceString rsbeenden{"main", "rsbeenden", "Beenden"};
inline const ResourceString rseinstellungen{"main", "rseinstellungen", "Einstellungen"};
inline const ResourceString rsdeutsch{"main", "rsdeutsch", "Deutsch"};
inline const ResourceString rsenglish{"main", "rsenglish", "English"};
inline const ResourceString rskommunikation{"main", "rskommunikation", "Kommunikation"};
inline const ResourceString rshilfe{"main", "rshilfe", "Hilfe"};
inline const ResourceString rshilfethemen{"main", "rshilfethemen", "Hilfethemen Online"};
inline const ResourceString rszurwebsite{"main", "rszurwebsite", "Zur Website"};
inline const ResourceString rsnachupdatessuchen{"main", "rsnachupdatessuchen", "Nach Updates suchen"};
inline const ResourceString rsueberparvisto{"main", "rsueberparvisto", "Ueber"};
inline const ResourceString rskeincom{"main", "rskeincom", "kein COM"};
inline const ResourceString rsversion{"main", "rsversion", "Version"};
inline const ResourceString rsprogrammbeenden{"main", "rsprogrammbeenden", "Programm beenden"};
inline const ResourceString rsgeraetauswaehlen{"main", "rsgeraetauswaehlen", "Geraet auswaehlen"};
inline const ResourceString rsautomatischauswaehle{"main", "rsautomatischauswaehle", "Automatisch auswaehlen"};
inline const ResourceString rsfehlerbeimlesenderda{"main", "rsfehlerbeimlesenderda", "Fehler beim Lesen der Datei!"};
inline const ResourceString rsdateifehlerhaft{"main", "rsdateifehlerhaft", "Datei fehlerhaft!"};
inline const ResourceString rskeineditorfuerdatei{"main", "rskeineditorfuerdatei",
    "Die Datei wurde nicht geoeffnet: fuer dieses Geraet kann kein Editor geoeffnet werden."};
inline const ResourceString rsopendialogfilter{"main", "rsopendialogfilter", "Geraetedaten (*.dat)|*.dat|Alle Dateien (*.*)|*.*"};
inline const ResourceString rssavepdfdialogfilter{"main", "rssavepdfdialogfilter", "Adobe PDF-Datei (*.pdf)|*.pdf|Alle Dateien (*.*)|*.*"};

// Names that stay the same in every language.
inline constexpr const char *ProductName = "Parvisto";
inline constexpr const char *CompanyName = "Vorka Messtechnik";

} // namespace pv
