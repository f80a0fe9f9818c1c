/*
 * Renders named SVG pictures from the application resources into images and pixmaps, and draws
 * one-pixel axis lines. Each renderer checks pictureExists before building a QSvgRenderer, so a
 * missing name gives a transparent image or a null pixmap.
 */
#include "editors/frame/ui/pictures.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace pv {

namespace {
QString picturePath(const QString &name) { return QStringLiteral(":/pictures/") + name + QStringLiteral(".svg"); }
} // namespace

bool pictureExists(const QString &name) { return QFile::exists(picturePath(name)); }

QImage renderPicture(const QString &name, const QSize &size)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    // Stays fully transparent when the picture is missing or its SVG is invalid.
    img.fill(Qt::transparent);
    if (!pictureExists(name))
        return img;
    QSvgRenderer svg(picturePath(name));
    if (svg.isValid()) {
        QPainter p(&img);
        svg.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return img;
}

} // namespace pv

namespace pv {

void drawPixelLine(QPainter &p, const QPoint &a, const QPoint &b)
{
    if (a == b)
        return;
    // Each of sx and sy is -1, 0 or 1. For a=(5,2) and b=(1,2), sx=-1 and last=(2,2), so x runs
    // from 5 down to 2 and b itself is left out.
    const int sx = (b.x() > a.x()) - (b.x() < a.x());
    const int sy = (b.y() > a.y()) - (b.y() < a.y());
    const QPoint last = b - QPoint(sx, sy);
    if (a != last)
        p.drawLine(a, last);
    // drawLine leaves out the end at the larger coordinate: set both ends.
    p.drawPoint(a);
    p.drawPoint(last);
}

} // namespace pv

#include <QPixmap>

namespace pv {

QPixmap picturePixmap(const QString &name)
{
    if (!pictureExists(name))
        return {};
    QSvgRenderer svg(picturePath(name));
    if (!svg.isValid())
        return {};
    return QPixmap::fromImage(renderPicture(name, svg.defaultSize()));
}

} // namespace pv
