#pragma once
// The program's pictures by name (":/pictures/<name>.svg"), drawn to fit a box.

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <optional>

namespace pv {

// Where the program carries the picture of this name.
QString namedPicturePath(const QString &name);
// Whether the program carries it (yet).
bool hasNamedPicture(const QString &name);

// The picture scaled to fit the box with its proportions kept, on a
// transparent ground; at a device pixel ratio above 1 it is drawn with that
// many more pixels. A null pixmap when the program does not carry the picture
// (yet), so the place shows nothing.
QPixmap namedPicture(const QString &name, const QSize &box, qreal devicePixelRatio = 1.0);

// What namedPicture() would give, undrawn: a pixmap of the drawing's size and
// pixel ratio, known from the picture's own width and height (whole numbers, as
// the program's pictures give them) without drawing it. Nothing when the
// picture is missing or gives its size another way: then only drawing it tells.
std::optional<QPixmap> namedPictureShape(const QString &name, const QSize &box, qreal devicePixelRatio = 1.0);

// The picture as a menu or button icon, drawn to fit the box; a null icon when
// the program does not carry it. Every window asking for the same picture and
// box gets the same icon.
QIcon namedIcon(const char *name, QSize box = QSize(32, 32));

} // namespace pv
