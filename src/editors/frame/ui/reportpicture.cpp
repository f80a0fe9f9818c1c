/*
 * Turns the pixmaps shown by labels into QImage variants for a report. A null label or an empty
 * pixmap gives a null QVariant, so the report draws nothing there.
 */
#include "editors/frame/ui/reportpicture.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace pv {

QVariant reportPicture(const QLabel *label)
{
    const QPixmap pixmap = label ? label->pixmap() : QPixmap();
    return pixmap.isNull() ? QVariant() : QVariant(pixmap.toImage());
}

QVariant reportPictureWithOverlay(const QLabel *picture, const QLabel *overlay)
{
    const QPixmap base = picture ? picture->pixmap() : QPixmap();
    if (base.isNull())
        return QVariant();
    // RGB32 filled with white makes the diagram opaque, and copying the device pixel ratio keeps
    // its logical size.
    QImage copy(base.size(), QImage::Format_RGB32);
    copy.setDevicePixelRatio(base.devicePixelRatio());
    copy.fill(Qt::white);
    QPainter p(&copy);
    p.drawPixmap(0, 0, base);
    if (overlay && !overlay->pixmap().isNull())
        p.drawPixmap(0, 0, overlay->pixmap()); // its white is transparent already
    p.end();
    return copy;
}

} // namespace pv
