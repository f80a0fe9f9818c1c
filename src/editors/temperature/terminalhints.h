#pragma once
// The hint each terminal of a temperature transmitter's device picture gives.

#include "editors/frame/terminalzones.h"

#include <QString>

namespace pv {

// "(n) " and the terminal's translated function, empty for no terminal.
QString terminalHint(int terminal);

} // namespace pv
