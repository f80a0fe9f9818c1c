#pragma once
// The texts of the ZP36500 editor (unit "zp36500"). The German defaults are what
// the editor shows without a catalogue.

#include "common/resourcestring.h"
#include "editors/twochannel/twochanneltexts.h"

namespace pv::zp36500 {

inline constexpr const char *Unit = "zp36500";

#define PV_ZP36500_RS(name, text) inline const ResourceString name{Unit, #name, text};

// parameter file
PV_ZP36500_RS(rsdateifehlerhaft, "Datei fehlerhaft!")
PV_ZP36500_RS(rsdatensatzpasstnichtz, "Datensatz passt nicht zum Geraet!")
PV_ZP36500_RS(rsdatensatzversionwird, "Datensatz-Version wird nicht unterstuetzt!")

// the write's progress popup
PV_ZP36500_RS(rseinstellungenindasge, "Einstellungen in das Geraet uebertragen ...")
PV_ZP36500_RS(rsdatensatz, "Datensatz")

// DIP-switch display
PV_ZP36500_RS(rsdieseeinstel, "Diese Einstellung ist nur im PC-Mode moeglich")

// function mode and port overview
PV_ZP36500_RS(rsbetriebsart, "Betriebsart")
PV_ZP36500_RS(rsdatensatznam, "Datensatzname")
PV_ZP36500_RS(rseingang, "Eingang")
PV_ZP36500_RS(rsausgang, "Ausgang")
PV_ZP36500_RS(rstransmitterspeisung, "Steuereingang")
PV_ZP36500_RS(rsmeldeausgang, "Meldeausgang")
PV_ZP36500_RS(rsopencollecto, "Open Collector")
PV_ZP36500_RS(rsschaltausgan, "Schaltausgang")
PV_ZP36500_RS(rsumschaltpunk, "Umschaltpunkt")
PV_ZP36500_RS(rsgrenzwert, "Grenzwert")
PV_ZP36500_RS(rsmemory, "Memory")
PV_ZP36500_RS(rsautohand, "Auto / Hand")
PV_ZP36500_RS(rseinstellungen, "Einstellungen")

// menus, buttons, settings pages and the customer page
PV_TWOCHANNEL_TEXTS(PV_ZP36500_RS)

// the limit page's group message
PV_ZP36500_RS(rsgruppenmeldu, "Gruppenmeldung")
PV_ZP36500_RS(rsbeialarm, "bei Alarm")

#undef PV_ZP36500_RS

} // namespace pv::zp36500
