#pragma once
// Where the terminals lie on the device pictures the temperature and
// limit-value fronts share.

namespace pv {

enum class TTerminalLayout {
    Z81K, // Z81K73400, Z81K74100: terminal 8 at the left
    ZK7,  // ZK73100, the ZK73300 family and the limit-value fronts: terminal 8 at the right
};

// The terminal (1..8) whose zone holds the point (pixels of the device
// picture, bounds included), 0 for none. Zones are tried from 8 down to 1 and
// the first that holds the point wins.
int terminalAt(TTerminalLayout layout, int x, int y);

} // namespace pv
