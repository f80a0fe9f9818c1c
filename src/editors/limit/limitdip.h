#pragma once
// The DIP-switch word of the limit-value switches: how the two ten-way
// switches S1 (bits 0-9) and S2 (bits 10-19) would have to stand to give the
// settings the editor shows. 0 means that no switch setting gives them (the
// device must be set from the PC).
//
// A code of n bits at base b lies with its most significant bit on the lowest
// switch: bit b + n - 1 - k of the word holds bit k of the code.

#include "editors/limit/zv58300_settings.h"
#include "editors/limit/zv585700_settings.h"

#include <array>
#include <cstdint>

namespace pv::limit {

uint32_t placeCode(uint32_t code, int bits, int base);

// Hysteresis values (tenths) of the 3-bit code at base 10 (ZV58500, ZV58700).
const std::array<int, 8> &HysteresisCodes();

// Switching-point values of the ZV58500's 7-bit code at base 13: mA for the
// "5 A" input, hundredths of a millivolt for the 150 mV and shunt inputs.
// Code 127 holds a value no setting reaches.
struct TTripCode {
    int current5A;
    int voltage150mV;
};
const std::array<TTripCode, 128> &TripCodes();

// ZV58700: hundredths of a volt of the 7-bit code at base 13.
const std::array<int, 128> &VoltageCodes();

// ZV58500 window alarm: 5-bit codes of the low limit (base 10) and of the
// high limit (base 15), mA / hundredths of a millivolt.
struct TWindowCode {
    int low5A, low150mV, high5A, high150mV;
};
const std::array<TWindowCode, 32> &WindowCodes();

uint32_t computeDipCode(const zv58300::TZV58300Settings &s);
uint32_t computeDipCode(TLimitModel model, const zv585700::TZV585700Settings &s);

// What the two switch pictures show for a word: the levers, the yellow ones
// (ON or OFF) and the PC-mode note.
struct TLimitDipDisplay {
    uint32_t s1Bits = 0, s1Highlight = 0;
    uint32_t s2Bits = 0, s2Highlight = 0;
    bool pcLabelVisible = false;
};
// Word 0: the ZV58300 marks its four input switches, the others all twenty.
TLimitDipDisplay limitDipDisplay(TLimitModel model, uint32_t word);

} // namespace pv::limit
