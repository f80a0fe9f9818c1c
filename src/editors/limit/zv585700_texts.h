/*
 * Declares ResourceString constants by the same macro pattern as the ZV58300 texts, each keyed by
 * its own identifier, so a name the two namespaces share is still a separate text.
 */
#pragma once
// The texts the ZV58500 and ZV58700 windows have alike and the ZV58300 has not
// (unit "zv585700").

#include "common/resourcestring.h"

namespace pv::zv585700 {

// The key that keeps these texts apart from the ZV58300's texts of the same name.
inline constexpr const char *Unit = "zv585700";

// Undefined again after the list, so the macro does not reach files that include this header.
#define PV_ZV585700_RS(name, text) inline const ResourceString name{Unit, #name, text};

// rsalarmarten follows TAlarmKind and rsacdcarten follows TAcDc, item by item; rslow and rshigh
// are the captions alarmSides gives the window alarm.
PV_ZV585700_RS(rseingangsfilter, "Eingangsfilter")
PV_ZV585700_RS(rsein, "Ein")
PV_ZV585700_RS(rsaus, "Aus")
PV_ZV585700_RS(rsstartupdelay, "Startup delay")
PV_ZV585700_RS(rskonfigurationsfehler, "Konfigurationsfehler!")
PV_ZV585700_RS(rslow, "LOW")
PV_ZV585700_RS(rshigh, "HIGH")
PV_ZV585700_RS(rsalarmarten, "MIN-Alarm,MAX-Alarm,WINDOW-Alarm")
PV_ZV585700_RS(rsacdcarten, "DC,AC ARV,AC TRMS")
PV_ZV585700_RS(rsdirectcurren, "Direct Current")
PV_ZV585700_RS(rsacaveragerec, "AC, Average Rectified Value")
PV_ZV585700_RS(rsactruerootme, "AC, True Root Mean Square")
PV_ZV585700_RS(rstransmitterspeisung, "Steuereingang")
PV_ZV585700_RS(rseingangsfehl, "Alarm aktiv,Ausgang aktiv,keine Versorgung,Geraetefehler,Konfigurationsfehler")
// ZV58500 only
PV_ZV585700_RS(rseingaenge, "5 A,150 mV,External shunt")
PV_ZV585700_RS(rsexternershunt, "Externer Shunt")
PV_ZV585700_RS(rsbei, "bei")

#undef PV_ZV585700_RS

} // namespace pv::zv585700
