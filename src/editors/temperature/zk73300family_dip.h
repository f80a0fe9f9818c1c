#pragma once
// The DIP-switch word of the ZK73300 family: how the two ten-way switches would
// have to stand to give the settings shown in the editor. It is computed for
// display only; 7 means that no switch setting gives them (PC mode only).

#include "editors/temperature/zk73300family_sensors.h"

#include <QString>
#include <array>

namespace pv {

// One row of a DIP value table: the value per model column as a decimal integer
// text (empty = that column has no switch setting for this row) and its code.
struct TDipTemperatureEntry {
    std::array<QString, 4> Texts;
    quint8 Code;
};

// Range temperatures that can be set on the switches, one column per model in
// the order ZK73300, ZK73500, ZK73700, ZK73900.
const std::array<TDipTemperatureEntry, 32> &DipStartTemperatures();
const std::array<TDipTemperatureEntry, 64> &DipEndTemperatures();

inline constexpr quint32 kDipNoFit = 7;

// What the word is computed from: the editor's selections and field values as
// the window shows them (range values in the display unit).
struct ZkDipInputs {
    int sensorRow = -1;       // selected row of the sensor list
    int connectionEntry = -1; // selected entry of the connection list
    double startDisplay = 0;
    double endDisplay = 0;
    bool fahrenheit = false;
    int outputIndex = 0;
    int characteristicIndex = 0;
    int errorIndex = 0;
};

// Without a selected sensor row or connection entry no switch setting can be
// named, so the word is the PC-mode word then.
quint32 computeDipCode(ZkModel model, const ZkDipInputs &in);

} // namespace pv
