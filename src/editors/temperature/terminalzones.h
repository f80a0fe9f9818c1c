#pragma once
// Where the terminals lie on the device pictures, and the hint each one gives.

#include <QString>

namespace pv {

enum class TTerminalLayout {
    Z81K, // Z81K73400, Z81K74100: terminal 8 at the left
    ZK7,  // ZK73100 and the ZK73300 family: terminal 8 at the right
};

// The terminal (1..8) whose zone holds the point (pixels of the device
// picture, bounds included), 0 for none. Zones are tried from 8 down to 1 and
// the first that holds the point wins.
int terminalAt(TTerminalLayout layout, int x, int y);

// "(n) " and the terminal's translated function, empty for no terminal.
QString terminalHint(int terminal);

} // namespace pv
