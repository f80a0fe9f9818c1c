#pragma once
// The program's pictures by name (":/pictures/<name>.svg"), drawn to fit a box.

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace pv {

// The picture scaled to fit the box with its proportions kept, on a
// transparent ground; at a device pixel ratio above 1 it is drawn with that
// many more pixels. A null pixmap when the program does not carry the picture
// (yet), so the place shows nothing.
QPixmap namedPicture(const QString &name, const QSize &box, qreal devicePixelRatio = 1.0);

// The picture as a menu or button icon, drawn to fit the box; a null icon when
// the program does not carry it. Every window asking for the same picture and
// box gets the same icon.
QIcon namedIcon(const char *name, QSize box = QSize(32, 32));

} // namespace pv
