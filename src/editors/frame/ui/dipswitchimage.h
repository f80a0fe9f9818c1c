#pragma once
// One ten-way DIP switch drawn on the switch-block picture.

#include <QImage>
#include <cstdint>

namespace pv {

inline constexpr int DipImageWidth = 116;
inline constexpr int DipImageHeight = 40;

// The levers from the low ten bits of bits (ON knobs at the top, yellow where
// highlight has the lever's bit: ON levers only, or OFF levers too), drawn on
// "IDB_DIP10"; without that picture the levers are drawn on a transparent image.
QImage drawDipSwitches(uint32_t bits, uint32_t highlight, bool offLeversToo = false);

} // namespace pv
