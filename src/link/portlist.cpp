#include "link/portlist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace pv {

bool isTerminalPath(const QString &name)
{
    if (!QDir::isAbsolutePath(name))
        return false;
    struct stat st {};
    if (::stat(QFile::encodeName(name).constData(), &st) != 0 || !S_ISCHR(st.st_mode))
        return false;
    // Looked up without opening the device: opening a real serial port would
    // raise its modem lines. Pseudo-terminal slaves have majors 136 to 143;
    // other terminals are listed by the kernel under the tty class.
    const unsigned maj = major(st.st_rdev);
    if (maj >= 136 && maj <= 143)
        return true;
    const QString sysLink = QStringLiteral("/sys/dev/char/%1:%2").arg(maj).arg(minor(st.st_rdev));
    return QFileInfo(sysLink).canonicalFilePath().contains(QLatin1String("/tty/"));
}

bool isPortPresent(const QString &name, const QStringList &systemPorts)
{
    if (name.isEmpty() || name == kNoPort)
        return false;
    return systemPorts.contains(name) || isTerminalPath(name);
}

QStringList portListItems(const QStringList &ports)
{
    QStringList items;
    for (const QString &p : ports)
        if (!p.isEmpty() && p != kNoPort && !items.contains(p))
            items << p;
    std::sort(items.begin(), items.end(), [](const QString &a, const QString &b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    items.prepend(kNoPort);
    return items;
}

} // namespace pv
