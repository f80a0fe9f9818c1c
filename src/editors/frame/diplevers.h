#pragma once
// The levers of a ten-way DIP switch as its picture draws them.

#include <cstdint>

namespace pv {

// One lever of a ten-way switch.
struct TDipLever {
    bool on;
    bool highlighted; // only an ON lever can be, unless offLeversToo
};
// offLeversToo: an OFF lever in highlight is marked as well (the limit-value
// switches show which switches to look at when no setting gives the word).
TDipLever dipLever(uint32_t bits, uint32_t highlight, int lever, bool offLeversToo = false);

} // namespace pv
