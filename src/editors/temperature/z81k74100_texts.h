/*
 * Declares the Z81K74100 window's translatable strings. Each is a ResourceString built from the
 * unit "z81k74100", its identifier spelled as a string, and a German default. Here, unlike the
 * Z81K73400 texts, rscausgang begins with " - " and has no unit, because diagramValueText puts the
 * input's unit before it. rsmanuell is the fourth thermocouple connection entry, the one that
 * brings the manual reference temperature row. The two linearisation messages contain a %s
 * placeholder that the caller must fill before showing them. A text with a missing or extra
 * placeholder would break that fill.
 */
#pragma once
// The texts of the Z81K74100 window (unit "z81k74100"). The German defaults are
// what the window shows without a catalogue.

#include "common/resourcestring.h"

namespace pv::z81k74100 {

// This unit keeps these constants apart from the Z81K73400's constants of the same name, such as
// rs4leiter or rstemp.
inline constexpr const char *Unit = "z81k74100";

// The identifier is stringified by #name and passed as the second argument, so renaming a constant
// such as rsminspanne50c also changes what reaches ResourceString.
#define PV_Z81K74100_RS(name, text) inline const ResourceString name{Unit, #name, text};

// settings
PV_Z81K74100_RS(rssensortyp, "Sensortyp")
PV_Z81K74100_RS(rsmessbereich, "Messbereich")
PV_Z81K74100_RS(rsbis, "bis")
PV_Z81K74100_RS(rsanschluss, "Anschluss")
PV_Z81K74100_RS(rskompensation, "Kompensation")
PV_Z81K74100_RS(rs4leiter, "4-Leiter")
PV_Z81K74100_RS(rs3leiter, "3-Leiter")
PV_Z81K74100_RS(rs2leiter, "2-Leiter")
PV_Z81K74100_RS(rsintern, "intern")
PV_Z81K74100_RS(rsextern, "extern")
PV_Z81K74100_RS(rsaus, "aus")
PV_Z81K74100_RS(rsmanuell, "Manuell")
PV_Z81K74100_RS(rsofs2wire, "Ofs2Wire")
PV_Z81K74100_RS(rsmantemp, "ManTemp")
PV_Z81K74100_RS(rsminspanne50c, "min. Spanne = 50 K !")

// output
PV_Z81K74100_RS(rsausgang, "Ausgang")
PV_Z81K74100_RS(rskennlinie, "Kennlinie")
PV_Z81K74100_RS(rsbeifehler, "bei Fehler")
PV_Z81K74100_RS(rssteigend, "steigend")
PV_Z81K74100_RS(rsfallend, "fallend")

// diagram value text
PV_Z81K74100_RS(rstemp, "Temp:")
PV_Z81K74100_RS(rsinput, "Input:")
PV_Z81K74100_RS(rspotentiometer, "Potentiometer:")
PV_Z81K74100_RS(rscausgang, " - Ausgang:")

// menus and buttons
PV_Z81K74100_RS(rsmessstellennummer, "Messstellennummer")
PV_Z81K74100_RS(rsdatei, "Datei")
PV_Z81K74100_RS(rsoeffnen, "Oeffnen")
PV_Z81K74100_RS(rsspeichern, "Speichern")
PV_Z81K74100_RS(rsspeichernunter, "Speichern unter")
PV_Z81K74100_RS(rsexportalspdf, "Export als PDF")
PV_Z81K74100_RS(rsdrucken, "Drucken")
PV_Z81K74100_RS(rszurueck, "Zurueck")
PV_Z81K74100_RS(rsgeraet, "Geraet")
PV_Z81K74100_RS(rsausdemgeraetladen, "Aus dem Geraet laden")
PV_Z81K74100_RS(rsimgeraetspeichern, "Im Geraet speichern")
PV_Z81K74100_RS(rsdiagnose, "Diagnose ...")
PV_Z81K74100_RS(rssimulation, "Simulation")
PV_Z81K74100_RS(rseinstellungen, "Einstellungen")
PV_Z81K74100_RS(rsdeutsch, "Deutsch")
PV_Z81K74100_RS(rsenglish, "English")
PV_Z81K74100_RS(rshilfe, "Hilfe")
PV_Z81K74100_RS(rshilfethemen, "Hilfethemen Online")
PV_Z81K74100_RS(rszurwebsite, "Zur Website")
PV_Z81K74100_RS(rsueberparvisto, "Ueber")
PV_Z81K74100_RS(rsdateioeffnen, "Datei oeffnen")
PV_Z81K74100_RS(rsdatensatzspeichern, "Datensatz speichern")

// device transfer
PV_Z81K74100_RS(rsgertedatenlesen, "Geraetedaten lesen ...")
PV_Z81K74100_RS(rseinstellungenindasge, "Einstellungen in das Geraet uebertragen ...")
PV_Z81K74100_RS(rslinearisierungssatzfehlt,
                "Der Linearisierungssatz %s, den das Gerät für diesen Sensor braucht, ist im Programm nicht "
                "enthalten. Das Gerät wurde nicht verändert.")
PV_Z81K74100_RS(rslinearisierungssatzfehltnach,
                "Die Einstellungen wurden übertragen, doch dem Gerät fehlt danach der Linearisierungssatz %s, "
                "den es für diesen Sensor braucht. Er ist im Programm nicht enthalten und wurde nicht übertragen.")

#undef PV_Z81K74100_RS

} // namespace pv::z81k74100
