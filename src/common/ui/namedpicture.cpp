#include "common/ui/namedpicture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace pv {

QPixmap namedPicture(const QString &name, const QSize &box, qreal devicePixelRatio)
{
    QSvgRenderer svg(QStringLiteral(":/pictures/%1.svg").arg(name));
    if (!svg.isValid() || box.isEmpty())
        return QPixmap();
    QSize size = svg.defaultSize();
    size.scale(box, Qt::KeepAspectRatio);
    const qreal dpr = qMax<qreal>(1.0, devicePixelRatio);
    QPixmap pm(size * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    svg.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    return pm;
}

} // namespace pv
