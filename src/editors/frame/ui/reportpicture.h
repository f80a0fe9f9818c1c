#pragma once
// Pictures of a window taken into a report snapshot, as the report draws them:
// what a label shows, or a diagram with its overlay.

#include <QVariant>

class QLabel;

namespace pv {

// The picture a label shows, as a drawn picture; null when it shows none.
QVariant reportPicture(const QLabel *label);
// The diagram made opaque with an overlay drawn on it at its top-left corner.
QVariant reportPictureWithOverlay(const QLabel *picture, const QLabel *overlay);

} // namespace pv
