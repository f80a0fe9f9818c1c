#pragma once
// Number texts of the editors' diagrams.

#include <QString>

namespace pv {

// Numbers for the diagram's texts: fixed-point with the given decimals in the
// program language's notation.
QString diagramNumber(double value, int decimals);

} // namespace pv
