#pragma once
// Texts the settings pages of the three limit-value editors share (unit
// "limitsettings"): captions of the input, switching-point, delay and
// fault-output controls, and the terminal hints of the device picture. The
// German defaults are what the windows show without a catalogue.

#include "common/resourcestring.h"

namespace pv::limitsettings {

inline constexpr const char *Unit = "limitsettings";

#define PV_LIMIT_RS(name, text) inline const ResourceString name{Unit, #name, text};

// settings page
PV_LIMIT_RS(rseingang, "Eingang")
PV_LIMIT_RS(rsschaltpunkte, "Schaltpunkte")
PV_LIMIT_RS(rsmin, "MIN")
PV_LIMIT_RS(rsmax, "MAX")
PV_LIMIT_RS(rshysterese, "Hysterese")
PV_LIMIT_RS(rsschaltverzoegerung, "Schaltverzoegerung")
PV_LIMIT_RS(rsschaltpunkt, "Schaltpunkt")
PV_LIMIT_RS(rsalarm, "Alarm")
PV_LIMIT_RS(rswirkrichtung, "Wirkrichtung")
PV_LIMIT_RS(rsnoarbeitskontakt, "N/O Arbeitskontakt")
PV_LIMIT_RS(rsncruhekontakt, "N/C Ruhekontakt")
PV_LIMIT_RS(rsdieseeinstellungist, "Diese Einstellung ist nur im PC-Mode moeglich")
PV_LIMIT_RS(rsmeldeausgang, "Meldeausgang")

// extended delay page
PV_LIMIT_RS(rseinschaltverzoegerung, "Einschaltverzoegerung")
PV_LIMIT_RS(rsausschaltverzoegerung, "Ausschaltverzoegerung")
PV_LIMIT_RS(rsminimaleeinschaltzei, "Minimale Einschaltzeit")
PV_LIMIT_RS(rsmaximaleeinschaltzei, "Maximale Einschaltzeit")
PV_LIMIT_RS(rsfuerquittungsbetrieb, "fuer Quittungsbetrieb -0,1 einstellen")
PV_LIMIT_RS(rsschliessen, "Schliessen")

// fault-output page
PV_LIMIT_RS(rsmeldeausganginrailb, "Meldeausgang In-Rail-Bus (E)")
PV_LIMIT_RS(rsmeldung, "Meldung")
PV_LIMIT_RS(rsaufstandardsetzen, "Auf Standard setzen")

// menus and buttons of the window
PV_LIMIT_RS(rsmessstellennummer, "Messstellennummer")
PV_LIMIT_RS(rsdatei, "Datei")
PV_LIMIT_RS(rsoeffnen, "Oeffnen")
PV_LIMIT_RS(rsspeichern, "Speichern")
PV_LIMIT_RS(rsspeichernunter, "Speichern unter")
PV_LIMIT_RS(rsexportalspdf, "Export als PDF")
PV_LIMIT_RS(rsdrucken, "Drucken")
PV_LIMIT_RS(rszurueck, "Zurueck")
PV_LIMIT_RS(rsgeraet, "Geraet")
PV_LIMIT_RS(rsausdemgeraetladen, "Aus dem Geraet laden")
PV_LIMIT_RS(rsimgeraetspeichern, "Im Geraet speichern")
PV_LIMIT_RS(rsdiagnose, "Diagnose ...")
PV_LIMIT_RS(rseinstellungen, "Einstellungen")
PV_LIMIT_RS(rsdeutsch, "Deutsch")
PV_LIMIT_RS(rsenglish, "English")
PV_LIMIT_RS(rsfrancais, "Français")
PV_LIMIT_RS(rshilfe, "Hilfe")
PV_LIMIT_RS(rshilfethemen, "Hilfethemen Online")
PV_LIMIT_RS(rszurwebsite, "Zur Website")
PV_LIMIT_RS(rsueber, "Ueber")
PV_LIMIT_RS(rsdateioeffnen, "Datei oeffnen")
PV_LIMIT_RS(rsdatensatzspeichern, "Datensatz speichern")

// terminal hints (terminal 1 is the model's own)
PV_LIMIT_RS(rshilfsenergieminus, "Hilfsenergie -")
PV_LIMIT_RS(rshilfsenergieplus, "Hilfsenergie +")
PV_LIMIT_RS(rsrelaiskontakt, "Relaiskontakt")
PV_LIMIT_RS(rseingangu, "Spannungseingang")
PV_LIMIT_RS(rsground, "Ground")
PV_LIMIT_RS(rseingangi, "Stromeingang")

#undef PV_LIMIT_RS

} // namespace pv::limitsettings
