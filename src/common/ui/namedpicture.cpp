#include "common/ui/namedpicture.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

namespace pv {

namespace {

// A picture of this own size fitted into the box, its proportions kept.
QSize fitted(QSize own, const QSize &box)
{
    own.scale(box, Qt::KeepAspectRatio);
    return own;
}

// An undrawn pixmap for a picture shown at `size`: never fewer pixels than
// that, more at a pixel ratio above 1.
QPixmap canvas(const QSize &size, qreal devicePixelRatio)
{
    const qreal dpr = qMax<qreal>(1.0, devicePixelRatio);
    QPixmap pm(size * dpr);
    pm.setDevicePixelRatio(dpr);
    return pm;
}

} // namespace

QString namedPicturePath(const QString &name) { return QStringLiteral(":/pictures/%1.svg").arg(name); }

bool hasNamedPicture(const QString &name) { return QFile::exists(namedPicturePath(name)); }

QPixmap namedPicture(const QString &name, const QSize &box, qreal devicePixelRatio)
{
    QSvgRenderer svg(namedPicturePath(name));
    if (!svg.isValid() || box.isEmpty())
        return QPixmap();
    const QSize size = fitted(svg.defaultSize(), box);
    QPixmap pm = canvas(size, devicePixelRatio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    svg.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    return pm;
}

std::optional<QPixmap> namedPictureShape(const QString &name, const QSize &box, qreal devicePixelRatio)
{
    QFile file(namedPicturePath(name));
    if (box.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) {
    }
    if (xml.name() != QLatin1String("svg"))
        return std::nullopt;
    bool wide = false, high = false;
    const int w = xml.attributes().value(QLatin1String("width")).toInt(&wide);
    const int h = xml.attributes().value(QLatin1String("height")).toInt(&high);
    if (!wide || !high || w <= 0 || h <= 0)
        return std::nullopt;
    return canvas(fitted(QSize(w, h), box), devicePixelRatio);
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
