#pragma once
// The texts both two-channel units (zp36500, zp6150) have under the same names:
// the frame's menus and buttons, the settings pages, the customer page. Each
// unit declares them in its own namespace from this list, so a model's
// catalogue can word them its own way; a window takes its model's set
// through twoChannelTexts().

#include "common/resourcestring.h"
#include "editors/twochannel/twochannelrecord.h"

// X(name, German default) for every text of the list.
#define PV_TWOCHANNEL_TEXTS(X) \
    X(rsdatei, "Datei") \
    X(rsoeffnen, "Oeffnen") \
    X(rsspeichern, "Speichern") \
    X(rsspeichernunter, "Speichern unter") \
    X(rsexportalspdf, "Export als PDF") \
    X(rsdrucken, "Drucken") \
    X(rszurueck, "Zurueck") \
    X(rsgeraet, "Geraet") \
    X(rsausdemgeraetladen, "Aus dem Geraet laden") \
    X(rsimgeraetspeichern, "Im Geraet speichern") \
    X(rsdiagnose, "Diagnose ...") \
    X(rsdeutsch, "Deutsch") \
    X(rsenglish, "English") \
    X(rsfranais, "Français") \
    X(rshilfe, "Hilfe") \
    X(rshilfethemen, "Hilfethemen Online") \
    X(rszurwebsite, "Zur Website") \
    X(rsueber, "Ueber") \
    X(rsmessstellennummer, "Messstellennummer") \
    X(rsdateioeffnen, "Datei oeffnen") \
    X(rsdatensatzspeichern, "Datensatz speichern") \
    X(rsok, "OK") \
    X(rsabbrechen, "Abbrechen") \
    X(rseinstellunge, "Einstellungen Eingang%s") \
    X(rseinstellunge7, "Einstellungen Ausgang %s") \
    X(rseinstellunge8, "Einstellungen Verrechnung") \
    X(rseingangsfilt, "Eingangsfilter") \
    X(rsskalierungli, "Skalierung/Linearisierung") \
    X(rszerooffset, "Zero (Offset)") \
    X(rsspanfactor, "Span (Factor)") \
    X(rspolynoma0a4, "Polynom") \
    X(rssteuersignal, "Steuersignal") \
    X(rsinvertiert, "invertiert") \
    X(rsclipping, "Clipping") \
    X(rskonstant, "Konstant") \
    X(rsinvertierung, "Invertierung des Ausgangs") \
    X(rsgrenzwerthig, "Grenzwert High") \
    X(rsgrenzwertlow, "Grenzwert Low") \
    X(rshysterese, "Hysterese") \
    X(rsalarmbereich, "Alarmbereich") \
    X(rslowundhigh, "<Low und >High") \
    X(rszwischenhigh, "Zwischen High und Low") \
    X(rsparameter, "Parameter") \
    X(rssehrschnell1, "Sehr schnell (100 Hz)") \
    X(rsschnell50hz, "Schnell (50 Hz)") \
    X(rsnormal10hz, "Normal (10 Hz)") \
    X(rslangsam5hz, "Langsam (5 Hz)") \
    X(rssehrlangsam2, "Sehr langsam (2 Hz)") \
    X(rsaus, "Aus") \
    X(rszerospan, "Zero/Span") \
    X(rszerospan2, "Zero/Span2") \
    X(rseingebbareke, "Eingebbare Kennlinie") \
    X(rseinststeuereingang, "Einstellungen Steuereingang") \
    X(rslogikpegel, "Logik-Pegel") \
    X(rseinstmeldeausgang, "Einstellungen Meldeausgang") \
    X(rseinstgrenzwert, "Einstellungen Grenzwert") \
    X(rseinstumschaltung, "Einstellungen Umschaltung") \
    X(rseinsthandbetrieb, "Einstellungen Handbetrieb") \
    X(rsumschaltgrenze, "Umschaltgrenze") \
    X(rstotzone, "Totzone") \
    X(rsausgangswertbeihand, "Ausgangswert bei Hand") \
    X(rsunlesbarewerte, "Rot markierte Werte sind keine Zahlen von -327,68 bis 327,67.")

namespace pv::twochannel {

struct TTwoChannelTexts {
#define PV_TWOCHANNEL_TEXT_MEMBER(name, text) const ResourceString &name;
    PV_TWOCHANNEL_TEXTS(PV_TWOCHANNEL_TEXT_MEMBER)
#undef PV_TWOCHANNEL_TEXT_MEMBER
    // The ZP36500's group message of the limit page; none in the ZP6150.
    const ResourceString *rsgruppenmeldu;
    const ResourceString *rsbeialarm;
};

const TTwoChannelTexts &twoChannelTexts(TwoChannelModel model);

} // namespace pv::twochannel
