/*
 * Reads one lever's state and mark from two bit masks, lever 0 being bit 0.
 */
#include "editors/frame/diplevers.h"

namespace pv {

TDipLever dipLever(uint32_t bits, uint32_t highlight, int lever, bool offLeversToo)
{
    // lever must lie in 0..31, as a shift of 32 or more is undefined for a 32-bit value.
    const uint32_t mask = 1u << lever;
    const bool on = (bits & mask) != 0;
    return {on, (on || offLeversToo) && (highlight & mask) != 0};
}

} // namespace pv
