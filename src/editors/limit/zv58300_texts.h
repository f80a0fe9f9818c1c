/*
 * Declares each text as an inline ResourceString constant under the unit key below, built by a
 * local macro that is undefined again after the list so it does not leak into including files.
 */
#pragma once
// The texts of the ZV58300 window's own controls (unit "zv58300").

#include "common/resourcestring.h"

namespace pv::zv58300 {

// Every text below is registered under this key; zv585700 has its own Unit, so identically named
// texts such as rsaus or rstransmitterspeisung stay distinct.
inline constexpr const char *Unit = "zv58300";

// The macro stringizes name, so each constant's key is its own identifier; renaming a constant
// changes the key it is looked up by.
#define PV_ZV58300_RS(name, text) inline const ResourceString name{Unit, #name, text};

// rsalarmarten lists its items in the order of TAlarmKind: 0 MIN, 1 MAX, 2 MIN/MAX.
PV_ZV58300_RS(rseinheit, "Einheit")
PV_ZV58300_RS(rsteachin, "TeachIN")
PV_ZV58300_RS(rsaus, "Aus")
PV_ZV58300_RS(rsschaltpunkt, "Schaltpunkt")
PV_ZV58300_RS(rsminmaxgrenzwerte, "MIN/MAX-Grenzwerte")
PV_ZV58300_RS(rsne43relaisoff, "NE43: Relais OFF")
PV_ZV58300_RS(rsueberwachungeinste, "Ueberwachung einstellen")
PV_ZV58300_RS(rsmessbereich, "Messbereich")
PV_ZV58300_RS(rserweitertermessber, "Erweiterter Messbereich")
PV_ZV58300_RS(rsnamurfehlergrenzen, "NAMUR Fehlergrenzen")
PV_ZV58300_RS(rsalarmarten, "MIN-Alarm,MAX-Alarm,MIN-/MAX-Alarm")
PV_ZV58300_RS(rstransmitterspeisung, "Transmitterspeisung")
PV_ZV58300_RS(rseingangsfehl,
              "Eingangsfehler,Messbereich ueber-/unterschritten,Alarm aktiv,Ausgang aktiv,"
              "keine Versorgung,Kurzschluss Speisespannung Us,Geraetefehler,Konfigurationsfehler")

#undef PV_ZV58300_RS

} // namespace pv::zv58300
