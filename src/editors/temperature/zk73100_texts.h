/*
 * Declares each text of the ZK73100 window as a ResourceString constant holding the unit, a key
 * and the German default. The macro makes each one an inline variable, so every translation unit
 * that includes the header shares one object per text. The macro is undefined at the end so it
 * does not leak into other headers. The groups follow the window: settings, output, the diagram
 * value text, menus and buttons, and device transfer.
 */
#pragma once
// The texts of the ZK73100 window (unit "zk73100"). The German defaults are
// what the window shows without a catalogue.

#include "common/resourcestring.h"

namespace pv::zk73100 {

// Every text below takes this as its first key part, so changing it changes the unit of all of
// them at once.
inline constexpr const char *Unit = "zk73100";

// #name turns the identifier into the key exactly as written. For example, rsbis gets the key
// "rsbis" and the default "bis". Renaming a constant therefore also renames its key.
#define PV_ZK73100_RS(name, text) inline const ResourceString name{Unit, #name, text};

// settings
PV_ZK73100_RS(rssensortyp, "Sensortyp")
PV_ZK73100_RS(rsmessbereich, "Messbereich")
PV_ZK73100_RS(rsbis, "bis")
PV_ZK73100_RS(rsanschluss, "Anschluss")
PV_ZK73100_RS(rskompensation, "Kompensation")
PV_ZK73100_RS(rs4leiter, "4-Leiter")
PV_ZK73100_RS(rs3leiter, "3-Leiter")
PV_ZK73100_RS(rs2leiter, "2-Leiter")
PV_ZK73100_RS(rsintern, "intern")
PV_ZK73100_RS(rsextern, "extern")
PV_ZK73100_RS(rsaus, "aus")
PV_ZK73100_RS(rsmanuell, "Manuell")
PV_ZK73100_RS(rsofs2wire, "Leitungswid. 2-Leiter")
PV_ZK73100_RS(rsmantemp, "Vergleichstemp. man")
PV_ZK73100_RS(rsminspanne50c, "min. Spanne = 50 K !")
PV_ZK73100_RS(rsohm, "Ohm")
PV_ZK73100_RS(rseingebbarekennlinie, "Eingebbare Kennlinie")
PV_ZK73100_RS(rsteachinfunktion, "TeachIN - Funktion")
PV_ZK73100_RS(rsdieseeinstel, "Diese Einstellung ist nur im PC-Mode moeglich")

// output
PV_ZK73100_RS(rsausgang, "Ausgang")
PV_ZK73100_RS(rskennlinie, "Kennlinie")
PV_ZK73100_RS(rsbeifehler, "bei Fehler")
PV_ZK73100_RS(rssteigend, "steigend")
PV_ZK73100_RS(rsfallend, "fallend")
PV_ZK73100_RS(rsaufsteuernd, "aufsteuernd")
PV_ZK73100_RS(rsabsteuernd, "absteuernd")
PV_ZK73100_RS(rsausgangsbereich, "Ausgangsbereich")
PV_ZK73100_RS(rsspgausgeinstellbar, "Spannungsausgang einstellbar")
PV_ZK73100_RS(rsstromausgeinstellbar, "Stromausgang einstellbar")

// diagram value text
PV_ZK73100_RS(rscausgang, " - Ausgang:")

// menus and buttons
PV_ZK73100_RS(rsmessstellennummer, "Messstellennummer")
PV_ZK73100_RS(rsdatei, "Datei")
PV_ZK73100_RS(rsoeffnen, "Oeffnen")
PV_ZK73100_RS(rsspeichern, "Speichern")
PV_ZK73100_RS(rsspeichernunter, "Speichern unter")
PV_ZK73100_RS(rsexportalspdf, "Export als PDF")
PV_ZK73100_RS(rsdrucken, "Drucken")
PV_ZK73100_RS(rszurueck, "Zurueck")
PV_ZK73100_RS(rsgeraet, "Geraet")
PV_ZK73100_RS(rsausdemgeraetladen, "Aus dem Geraet laden")
PV_ZK73100_RS(rsimgeraetspeichern, "Im Geraet speichern")
PV_ZK73100_RS(rsdiagnose, "Diagnose ...")
PV_ZK73100_RS(rssimulation, "Simulation")
PV_ZK73100_RS(rseinstellungen, "Einstellungen")
PV_ZK73100_RS(rsdeutsch, "Deutsch")
PV_ZK73100_RS(rsenglish, "English")
PV_ZK73100_RS(rshilfe, "Hilfe")
PV_ZK73100_RS(rshilfethemen, "Hilfethemen Online")
PV_ZK73100_RS(rszurwebsite, "Zur Website")
PV_ZK73100_RS(rsueberparvisto, "Ueber")
PV_ZK73100_RS(rsdateioeffnen, "Datei oeffnen")
PV_ZK73100_RS(rsdatensatzspeichern, "Datensatz speichern")

// device transfer
PV_ZK73100_RS(rsgertedatenlesen, "Geraetedaten lesen ...")
PV_ZK73100_RS(rseinstellungenindasge, "Einstellungen in das Geraet uebertragen ...")
PV_ZK73100_RS(rsdiedipschalt, "Die DIP-Schalter sind nicht auf PC-Modus")

#undef PV_ZK73100_RS

} // namespace pv::zk73100
