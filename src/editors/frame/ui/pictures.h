#pragma once
// The program's pictures, loaded by name from ":/pictures/<name>.svg". A
// picture that is not there gives an empty (transparent) image, so a window
// shows nothing in its place.

#include <QImage>
#include <QSize>
#include <QString>

namespace pv {

bool pictureExists(const QString &name);
// The picture rendered at size; transparent where it draws nothing.
QImage renderPicture(const QString &name, const QSize &size);

} // namespace pv

class QPainter;
class QPoint;

namespace pv {

// A one-pixel horizontal or vertical line that sets every pixel from a up to,
// not including, b, whatever its direction (Qt's flat-cap line always leaves
// out the pixel at the larger coordinate instead). Uses the painter's pen.
void drawPixelLine(QPainter &p, const QPoint &a, const QPoint &b);

} // namespace pv

class QPixmap;

namespace pv {

// The picture at the size it was drawn for; a null pixmap when it is missing.
QPixmap picturePixmap(const QString &name);

} // namespace pv
