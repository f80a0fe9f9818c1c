#pragma once
// The ZK73100's DIP-switch word: how its two ten-way switches would have to
// stand to give the settings the editor shows. It is computed for display only;
// 7 (no sensor has DIP code 7) means that the switches cannot express them.
//
// Bits 0-4 sensor (for resistance sensors and thermocouples bits 0-2 the sensor
// and bits 3-4 the connection), 5-9 start code, 10-15 end code, 16-17 output,
// 18 falling characteristic, 19 fault value at the range start.

#include "editors/temperature/zk73300family_dip.h"
#include "editors/temperature/zk73300family_sensors.h"

#include <array>
#include <cstdint>

namespace pv {

// The values of one switch code per value kind; columns: temperature in °C,
// mV, Ohm, %. Empty texts offer no value; "TIN" never matches.
const std::array<TDipTemperatureEntry, 32> &ZK73100DipStartValues();
const std::array<TDipTemperatureEntry, 64> &ZK73100DipEndValues();

namespace zk73100 {

// What the word is computed from: the window's selections and its range spin
// edits in the display unit.
struct DipInputs {
    const TSensorEntry *row = nullptr; // the selected sensor row; nullptr: none
    int connectionItem = -1;
    double startDisplay = 0;
    double endDisplay = 100;
    bool fahrenheit = false; // the range is shown in °F
    int outputCode = 0;      // already mapped from the list index
    int characteristicItem = 0;
    int faultItem = 0;
};

// The word, or 7 when a needed selection is missing or the switches cannot give
// the settings.
uint32_t computeDipCode(const DipInputs &in);

} // namespace zk73100
} // namespace pv
