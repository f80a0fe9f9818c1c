#include "common/ui/namedpicture.h"

#include <QCoreApplication>
#include <QHash>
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

QIcon namedIcon(const char *name, QSize box)
{
    // One icon per picture and size for the whole run. The style keeps what it
    // draws of an icon in the toolkit's pixmap cache under the picture's own
    // key; an icon made afresh for every window would leave entries of the
    // closed windows there, a few kilobytes per window and picture, until the
    // cache were full.
    static QHash<QByteArray, QIcon> *icons = nullptr;
    if (!icons) {
        icons = new QHash<QByteArray, QIcon>;
        qAddPostRoutine([] { // the pictures go with the application
            delete icons;
            icons = nullptr;
        });
    }
    const QByteArray key = QByteArray(name) + ' ' + QByteArray::number(box.width()) + 'x'
                           + QByteArray::number(box.height());
    const auto known = icons->constFind(key);
    if (known != icons->constEnd())
        return *known;
    const QPixmap picture = namedPicture(QString::fromLatin1(name), box);
    return icons->insert(key, picture.isNull() ? QIcon() : QIcon(picture)).value();
}

} // namespace pv
