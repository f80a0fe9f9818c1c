#pragma once
// Draws the transfer diagram into an image of 301 x 173 pixels; the editors
// show it and the reports reuse it.

#include "editors/temperature/transferdiagram.h"

#include <QColor>
#include <QImage>

namespace pv {

QImage drawTransferDiagram(const TTransferDiagram &d, const QColor &background);

} // namespace pv
