#pragma once
// What a two-channel editor starts with: the model's identity in the header,
// and per function mode the settings that make that function work out of the
// box (common blocks, small per-mode patches, a routing matrix) with the
// processing order derived from the matrix.

#include "editors/twochannel/twochannelrecord.h"

namespace pv::twochannel {

// The header of a new editor: the model's type and variant, hardware letter
// 255, hardware word 5905, a single blank as device text, status 1.
TTwoChannelHeader defaultHeader(const TTwoChannelTraits &t);

// The data-set name of a parameter set, exactly 10 characters: "PC-MODE   ",
// "USER 1    " .. "USER 3    ", "DIP-MODE  " (any other set gives "PC-MODE   ").
QString dataSetNameOf(int parameterSet);

// The default routing matrix of a function mode (all 255 for the customer mode).
TRouting defaultConnections(const TTwoChannelTraits &t, int mode);

// The processing order the device runs for a matrix: 2 first, one code per
// source block used in a fixed order, then the connected outputs; ZP6150 ends
// with 16. The rest is 255.
TRouting buildWorkflow(const TTwoChannelTraits &t, const TRouting &connections);

// The complete default record of a function mode, its data-set name taken
// from the parameter set.
TModeParameterSet modeDefaults(const TTwoChannelTraits &t, int mode, int parameterSet = 0);

} // namespace pv::twochannel
