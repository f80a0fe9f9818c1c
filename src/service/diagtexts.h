/*
 * Declares the window's texts as ResourceString constants, each with the unit "diag", its key and
 * a German default text. DiagValueUnit appends rsohm to values in ohm, and DiagOutputText uses
 * rserrorout for the fault state.
 */
#pragma once
// The texts of the temperature transmitters' diagnosis window (unit "diag").

#include "common/resourcestring.h"

namespace pv::diag {

inline const ResourceString rsdiagnose{"diag", "rsdiagnose", "Diagnose"};
inline const ResourceString rsfehlercom{"diag", "rsfehlercom", "keine Kommunikation"};
inline const ResourceString rsfehlerdiagunzulaessig{"diag", "rsfehlerdiagunzulaessig", "Diagnose unzulaessig"};
inline const ResourceString rsfirmware{"diag", "rsfirmware", "Firmware: "};
inline const ResourceString rsschliessen{"diag", "rsschliessen", "Schliessen"};
inline const ResourceString rstemperatur{"diag", "rstemperatur", "Temperatur"};
inline const ResourceString rsvergleichsstelle{"diag", "rsvergleichsstelle", "Vergleichsstelle"};
inline const ResourceString rsausgang{"diag", "rsausgang", "Ausgang"};
inline const ResourceString rsohm{"diag", "rsohm", "Ohm"};
inline const ResourceString rserrorout{"diag", "rserrorout", "ERROROUT"};
// This text and the next four read, in German, as the meanings TDiagLamps gives RangeOut,
// SensorBreak, ParaRange, ParaInput and DeviceError, in that order.
inline const ResourceString rsmesswertausserhalbde{"diag", "rsmesswertausserhalbde",
                                                   "Messwert ausserhalb des Messbereichs"};
inline const ResourceString rssensorbrucherkannt{"diag", "rssensorbrucherkannt", "Sensorbruch erkannt"};
inline const ResourceString rsmessbereichsanfangen{"diag", "rsmessbereichsanfangen",
                                                   "Messbereichsanfang, -ende oder -spanne falsch"};
inline const ResourceString rssensortypoderanschlu{"diag", "rssensortypoderanschlu",
                                                   "Sensortyp oder Anschlussart falsch"};
inline const ResourceString rsgeraetefehleraustaus{"diag", "rsgeraetefehleraustaus",
                                                   "Geraetefehler, Austausch notwendig"};

} // namespace pv::diag
