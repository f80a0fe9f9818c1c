/*
 * Builds the named text set of one ZK73300-family window. The constructor gives each
 * ResourceString member the window's unit, the member's own name as a string, and its German text.
 * The four inline instances in the header differ only in the unit they pass, so every window gets
 * the same keys and texts under its own unit.
 */
#include "editors/temperature/zk73300family_texts.h"

namespace pv {

// Expands to a member initializer such as rsaus(u, "rsaus", "aus"); the key is the member's name
// spelled by the preprocessor, so renaming a member also renames its key.
#define RS(name, text) name(u, #name, text)

// The initializers follow the header's declaration order, which is the order the members are built
// in.
ZkFamilyTexts::ZkFamilyTexts(const char *u)
    : unit(u),
      RS(rsanschluss, "Anschluss"),
      RS(rskompensation, "Kompensation"),
      RS(rs4leiter, "4-Leiter"),
      RS(rs3leiter, "3-Leiter"),
      RS(rs2leiter, "2-Leiter"),
      RS(rsintern, "intern"),
      RS(rsaus, "aus"),
      RS(rsminspanne50c, "min. Spanne = 50 K !"),
      RS(rsausgang, "Ausgang"),
      RS(rskennlinie, "Kennlinie"),
      RS(rssteigend, "steigend"),
      RS(rsfallend, "fallend"),
      RS(rsbeifehler, "Bei Fehler"),
      RS(rssensortyp, "Sensortyp"),
      RS(rsmessbereich, "Messbereich"),
      RS(rsbis, "bis"),
      RS(rsdieseeinstel, "Diese Einstellung ist nur im PC-Mode moeglich"),
      RS(rstemp, "Temp:"),
      RS(rscausgang, " - Ausgang:"),
      RS(rsmessstellennummer, "Messstellennummer"),
      RS(rsdatei, "Datei"),
      RS(rsoeffnen, "Oeffnen"),
      RS(rsspeichern, "Speichern"),
      RS(rsspeichernunter, "Speichern unter"),
      RS(rsexportalspdf, "Export als PDF"),
      RS(rsdrucken, "Drucken"),
      RS(rszurueck, "Zurueck"),
      RS(rsgeraet, "Geraet"),
      RS(rsausdemgeraetladen, "Aus dem Geraet laden"),
      RS(rsimgeraetspeichern, "Im Geraet speichern"),
      RS(rsdiagnose, "Diagnose ..."),
      RS(rssimulation, "Simulation"),
      RS(rseinstellungen, "Einstellungen"),
      RS(rsdeutsch, "Deutsch"),
      RS(rsenglish, "English"),
      RS(rshilfe, "Hilfe"),
      RS(rshilfethemen, "Hilfethemen Online"),
      RS(rszurwebsite, "Zur Website"),
      RS(rsueberparvisto, "Ueber"),
      RS(rsdateioeffnen, "Datei oeffnen"),
      RS(rsdatensatzspeichern, "Datensatz speichern"),
      RS(rsgertedatenlesen, "Geraetedaten lesen ..."),
      RS(rseinstellungenindasge, "Einstellungen in das Geraet uebertragen ..."),
      RS(rsdiedipschalt, "Die DIP-Schalter sind nicht auf PC-Modus")
{
}

#undef RS

} // namespace pv
