#pragma once
// The ZP36500's DIP-switch code: the position of the ten switches of S1 that
// sets the device up like the record of a function mode, or 0 when no switch
// position can (the setting is then possible in PC mode only). Bit k is
// switch k+1; every valid code has a fixed bit set, so 0 is never a position.
//
//   const uint32_t code = ComputeDipCode(mode, record, rangeIndexesOf(record));
//   // draw IDB_DIP10 with switches = code, highlight = code ? 0 : 0x3FF

#include "editors/twochannel/twochannelrecord.h"

#include <array>
#include <cstdint>

namespace pv::twochannel {

inline constexpr uint32_t DipInvalid = 0x80000000u;
inline constexpr uint32_t DipAllSwitches = 0x3FF;

// The range-list indexes (0..7, see RangeCodes) the four port lists show
// for the record.
std::array<int, 4> rangeIndexesOf(const TModeParameterSet &r);

// One switch: "0 ... 20 mA" off, "0 ... 10 V" on, any other range invalid.
uint32_t DipRangeMaskA(int rangeIndex, uint32_t mask);
// Two switches (lower, upper): 0 none, 1 upper, 4 both, 6 lower.
uint32_t DipRangeMaskB(int rangeIndex, uint32_t mask);
// Three switches: the list index bit-reversed over low, middle, high.
uint32_t DipRangeMaskC(int rangeIndex, uint32_t mask);
// Whether port 1..4 holds what the DIP setting implies besides its range.
bool IsDipDefaultPort(const TModeParameterSet &r, int port, uint16_t inverse, bool clippingFree);

// The code for mode (the selected entry of the mode list) with the port
// lists at rangeIndex; 0 when no switch position fits.
uint32_t ComputeDipCode(int mode, const TModeParameterSet &r, const std::array<int, 4> &rangeIndex);

// What the display shows for a code: the switch bits and the highlighted ones.
struct TDipDisplay {
    uint32_t Switches;
    uint32_t Highlight;
    bool PcModeOnly; // the note "only in PC mode" is shown
};
TDipDisplay dipDisplayOf(uint32_t code);

} // namespace pv::twochannel
