/*
 * Keeps the four-entry recent-file list, shortens a path for a menu caption, and reads the type
 * and variant bytes at offsets 3 and 4 of a parameter file.
 */
#include "app/recentfiles.h"

#include <QFile>

namespace pv {

void pushRecentFile(RecentFileList &list, const QString &fileName)
{
    if (fileName.isEmpty() || fileName == list[0])
        return;
    // The entry the file held (or the last one) is overwritten as the others move down.
    size_t from = list.size() - 1;
    // Example: {A,B,C,D} with C gives from = 2 and {C,A,B,D}; a new name E keeps from = 3 and
    // gives {E,A,B,C}.
    if (fileName == list[1])
        from = 1;
    else if (fileName == list[2])
        from = 2;
    for (size_t i = from; i > 0; --i)
        list[i] = list[i - 1];
    list[0] = fileName;
}

QString ShortenPath(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    // A path without any slash gives an empty first folder: "x.dat" becomes "/ ... /x.dat".
    const qsizetype end = path.indexOf(u'/', path.startsWith(u'/') ? 1 : 0);
    const QString firstFolder = end > 0 ? path.left(end) : QString();
    return firstFolder + QStringLiteral("/ ... /") + name;
}

std::optional<FileTypeBytes> readFileTypeBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = f.read(10);
    FileTypeBytes b;
    if (head.size() >= 5) {
        b.type = uint8_t(head[3]);
        b.variant = uint8_t(head[4]);
    }
    return b;
}

} // namespace pv
