/*
 * Splits a DIP word into ten-bit lever patterns, S1 from bits 0 to 9 and S2 from bits 10 to 19;
 * only zkDipDisplay highlights or notes.
 */
#include "editors/temperature/dipswitches.h"

namespace pv {

TDipDisplay zkDipDisplay(uint32_t word)
{
    TDipDisplay d;
    d.s1Bits = word & 0x3FFu;
    d.s2Bits = (word >> 10) & 0x3FFu;
    d.pcLabelVisible = word == DipWordPcModeOnly;
    d.s1Highlight = d.pcLabelVisible ? 7u : 0u;
    return d;
}

TDipDisplay z81kDipDisplay(uint32_t word)
{
    TDipDisplay d;
    d.s1Bits = word & 0x3FFu;
    d.s2Bits = (word >> 10) & 0x3FFu;
    return d;
}

} // namespace pv
