#include "common/reportprint.h"

#include <cmath>

namespace pv {

int printLineStep(int textHeightDots) { return int(std::nearbyint(textHeightDots * 1.2)); }

} // namespace pv
