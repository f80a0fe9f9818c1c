#pragma once
// What the two DIP-switch pictures show for a DIP word: the levers of S1 and
// S2, which ON levers are highlighted, and whether the PC-mode note is shown.

#include "editors/frame/diplevers.h"

#include <cstdint>

namespace pv {

// The PC-mode-only word of the ZK73100 and the ZK73300 family: no switch
// setting gives the editor's settings.
inline constexpr uint32_t DipWordPcModeOnly = 7;

struct TDipDisplay {
    uint32_t s1Bits = 0;      // low ten bits: switch n of S1 is bit n-1
    uint32_t s1Highlight = 0; // ON levers of S1 drawn in yellow
    uint32_t s2Bits = 0;
    bool pcLabelVisible = false;
};

// ZK73100 and ZK73300 family: the PC-mode-only word shows switches 1 to 3 of
// S1 in yellow and the note.
TDipDisplay zkDipDisplay(uint32_t word);
// Z81K73400: every word alike, never highlighted, no note.
TDipDisplay z81kDipDisplay(uint32_t word);

} // namespace pv
