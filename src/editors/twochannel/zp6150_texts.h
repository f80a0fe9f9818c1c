#pragma once
// The texts of the ZP6150 editor (unit "zp6150"). The German defaults are what
// the editor shows without a catalogue.

#include "common/resourcestring.h"
#include "editors/twochannel/twochanneltexts.h"

namespace pv::zp6150 {

inline constexpr const char *Unit = "zp6150";

#define PV_ZP6150_RS(name, text) inline const ResourceString name{Unit, #name, text};

// parameter file
PV_ZP6150_RS(rsdateifehlerhaft, "Datei fehlerhaft!")
PV_ZP6150_RS(rsdatensatzpasstnichtz, "Datensatz passt nicht zum Geraet!")
PV_ZP6150_RS(rsdatensatzversionwird, "Datensatz-Version wird nicht unterstuetzt!")

// the write's progress popup
PV_ZP6150_RS(rseinstellungenindasge, "Einstellungen in das Geraet uebertragen ...")
PV_ZP6150_RS(rsdatensatz, "Datensatz")

// function mode and port overview
PV_ZP6150_RS(rsbetriebsart, "Betriebsart")
PV_ZP6150_RS(rsdatensatznam, "Datensatzname")
PV_ZP6150_RS(rseingang, "Eingang")
PV_ZP6150_RS(rsausgang, "Ausgang")
PV_ZP6150_RS(rstransmitterspeisung, "Steuereingang")
PV_ZP6150_RS(rsreseteingang, "Reset-Eingang")
PV_ZP6150_RS(rsmeldeausgang, "Meldeausgang")
PV_ZP6150_RS(rsopencollecto, "Open Collector")
PV_ZP6150_RS(rsschaltausgan, "Schaltausgang")
PV_ZP6150_RS(rsumschaltpunk, "Umschaltpunkt")
PV_ZP6150_RS(rsgrenzwert, "Grenzwert")
PV_ZP6150_RS(rsmemory, "Memory")
PV_ZP6150_RS(rsautohand, "Auto / Hand")
PV_ZP6150_RS(rseinstellungen, "Einstellungen")

// menus, buttons, settings pages and the customer page
PV_TWOCHANNEL_TEXTS(PV_ZP6150_RS)

// the switching output DO3 and its page
PV_ZP6150_RS(rseinstellunge9, "Einstellungen Schaltausgang")
PV_ZP6150_RS(rsstatus, "Status")
PV_ZP6150_RS(rsausgangssign, "Ausgangssignal")
PV_ZP6150_RS(rssignalzustan, "Signalzustand")
PV_ZP6150_RS(rsausfallmeldu, "Ausfallmeldungen")
PV_ZP6150_RS(rswarnungen, "Warnungen")
PV_ZP6150_RS(rsinfomationen, "Infomationen")
PV_ZP6150_RS(rsalleausgewhl, "Alle ausgewaehlten Signale")

#undef PV_ZP6150_RS

} // namespace pv::zp6150
