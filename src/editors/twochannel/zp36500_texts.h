#pragma once
// The texts of the ZP36500 editor (unit "zp36500"). The German defaults are what
// the editor shows without a catalogue.

#include "common/resourcestring.h"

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

#undef PV_ZP36500_RS

} // namespace pv::zp36500
