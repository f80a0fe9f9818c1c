/*
 * Holds the localizable strings of two two-channel diagnosis windows. Each unit gets one
 * TwoChannelDiagTexts instance, and each also gets one loose string that the other unit lacks.
 * Every ResourceString is built from a unit, a key and a German default text, so the same key
 * under another unit is a separate entry.
 */
#pragma once
// The texts of the two two-channel diagnosis windows, each a unit of its own
// ("diagZP36500" and "diagzp6150") with the same strings but one.

#include "common/resourcestring.h"

namespace pv::diagzp {

struct TwoChannelDiagTexts {
    // The one unit name is passed to all nine members, so a single instance binds every shared key
    // to its own unit.
    explicit TwoChannelDiagTexts(const char *unit)
        : rsdiagnose{unit, "rsdiagnose", "Diagnose"},
          rsfehlercom{unit, "rsfehlercom", "keine Kommunikation"},
          rsfehlerdiagunzulaessig{unit, "rsfehlerdiagunzulaessig", "Diagnose unzulaessig"},
          rsfirmware{unit, "rsfirmware", "Firmware: "},
          rsschliessen{unit, "rsschliessen", "Schliessen"},
          rsmesswerte{unit, "rsmesswerte", "Messwerte"},
          rsversorgungss{unit, "rsversorgungss", "Versorgungsspannung"},
          rsauerhalbmess{unit, "rsauerhalbmess", "Au\u00DFerhalb Messbereich"},
          rskonfiguratio{unit, "rskonfiguratio", "Konfigurationsfehler Port"}
    {
    }
    const ResourceString rsdiagnose;
    const ResourceString rsfehlercom;
    const ResourceString rsfehlerdiagunzulaessig;
    const ResourceString rsfirmware;
    const ResourceString rsschliessen;
    const ResourceString rsmesswerte;
    const ResourceString rsversorgungss;
    const ResourceString rsauerhalbmess;
    const ResourceString rskonfiguratio;
};

inline const TwoChannelDiagTexts zp36500Texts{"diagZP36500"};
// Only the diagZP36500 unit has this key. It stands outside the struct because the two windows
// differ in this one string.
inline const ResourceString rsgruppenmeldu2{"diagZP36500", "rsgruppenmeldu2", "Gruppenmeldung aktiv"};
inline const TwoChannelDiagTexts zp6150Texts{"diagzp6150"};
// Only the diagzp6150 unit has this key.
inline const ResourceString rsschaltausgan{"diagzp6150", "rsschaltausgan", "Schaltausgang aktiv"};

} // namespace pv::diagzp
