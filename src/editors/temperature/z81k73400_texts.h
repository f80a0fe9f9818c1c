/*
 * Declares the Z81K73400 window's translatable strings as ResourceString constants. Each constant
 * is built from the shared unit, its own identifier spelled as a string, and a German default. The
 * group titles keep their leading and trailing blanks as part of the text. The macro is removed
 * again at the end of the namespace, so it cannot clash with the other editors' text headers. The
 * inline variables allow this header to be included in many translation units while keeping one
 * object per constant.
 */
#pragma once
// The texts of the Z81K73400 window (unit "z81k73400"). The German defaults are
// what the window shows without a catalogue.

#include "common/resourcestring.h"

namespace pv::z81k73400 {

// Every constant in this header passes this same unit, which keeps them apart from the same-named
// constants of other editors' units.
inline constexpr const char *Unit = "z81k73400";

// The second argument is the identifier itself, stringified by #name, so renaming a constant also
// changes what it passes to ResourceString.
#define PV_Z81K73400_RS(name, text) inline const ResourceString name{Unit, #name, text};

// settings groups and their items
PV_Z81K73400_RS(rssensor, " Sensor ")
PV_Z81K73400_RS(rspt100, "Pt 100")
PV_Z81K73400_RS(rspt1000, "Pt 1000")
PV_Z81K73400_RS(rsni100, "Ni 100")
PV_Z81K73400_RS(rstypj, "Typ J")
PV_Z81K73400_RS(rstypk, "Typ K")
PV_Z81K73400_RS(rskompensation, " Kompensation ")
PV_Z81K73400_RS(rs4leiter, "4-Leiter")
PV_Z81K73400_RS(rs3leiter, "3-Leiter")
PV_Z81K73400_RS(rs2leiter, "2-Leiter")
PV_Z81K73400_RS(rsintern, "intern")
PV_Z81K73400_RS(rsextern, "extern")
PV_Z81K73400_RS(rsaus, "aus")
PV_Z81K73400_RS(rstemperaturmessbereich, " Temperatur-Messbereich ")
PV_Z81K73400_RS(rsmessbereichsanfang, "Messbereichsanfang")
PV_Z81K73400_RS(rsmessbereichsende, "Messbereichsende")
PV_Z81K73400_RS(rsminspanne, "min. Spanne = 50 K !")
PV_Z81K73400_RS(rsausgang, " Ausgang ")
PV_Z81K73400_RS(rskennlinie, " Kennlinie ")
PV_Z81K73400_RS(rssteigend, "steigend")
PV_Z81K73400_RS(rsfallend, "fallend")
PV_Z81K73400_RS(rsbeifehler, " bei Fehler ")

// diagram value text
PV_Z81K73400_RS(rstemp, "Temp:")
PV_Z81K73400_RS(rscausgang, "\u00B0C - Ausgang:")

// menus and buttons
PV_Z81K73400_RS(rsmessstellennummer, "Messstellennummer")
PV_Z81K73400_RS(rsdatei, "Datei")
PV_Z81K73400_RS(rsoeffnen, "Oeffnen")
PV_Z81K73400_RS(rsspeichern, "Speichern")
PV_Z81K73400_RS(rsspeichernunter, "Speichern unter")
PV_Z81K73400_RS(rsexportalspdf, "Export als PDF")
PV_Z81K73400_RS(rsdrucken, "Drucken")
PV_Z81K73400_RS(rszurueck, "Zurueck")
PV_Z81K73400_RS(rsgeraet, "Geraet")
PV_Z81K73400_RS(rsausdemgeraetladen, "Aus dem Geraet laden")
PV_Z81K73400_RS(rsimgeraetspeichern, "Im Geraet speichern")
PV_Z81K73400_RS(rsdiagnose, "Diagnose ...")
PV_Z81K73400_RS(rseinstellungen, "Einstellungen")
PV_Z81K73400_RS(rsdeutsch, "Deutsch")
PV_Z81K73400_RS(rsenglish, "English")
PV_Z81K73400_RS(rshilfe, "Hilfe")
PV_Z81K73400_RS(rshilfethemen, "Hilfethemen Online")
PV_Z81K73400_RS(rszurwebsite, "Zur Website")
PV_Z81K73400_RS(rsueber, "Ueber")
PV_Z81K73400_RS(rsdateioeffnen, "Datei oeffnen")
PV_Z81K73400_RS(rsdatensatzspeichern, "Datensatz speichern")

// device transfer
PV_Z81K73400_RS(rsgeraetedatenlesen, "Geraetedaten lesen ...")
PV_Z81K73400_RS(rseinstellungenindasge, "Einstellungen in das Geraet uebertragen ...")
PV_Z81K73400_RS(rsdipschalternichtoff, "DIP-Schalter sind nicht alle auf OFF")

#undef PV_Z81K73400_RS

} // namespace pv::z81k73400
