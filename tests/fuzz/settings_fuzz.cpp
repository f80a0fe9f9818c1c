// The settings file as any program or person may have left it: read through
// the codec, and the window geometry it gives put through the on-screen test
// and the rectangle arithmetic the main window does with it.
#include "fuzzinput.h"

#include "app/settings.h"
#include "app/startup.h"

#include <QFile>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>

using namespace pv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    static int n = 0;
    // A new name each time: QSettings keeps files it has read in a cache of its own.
    const QString path = dir.filePath(QStringLiteral("%1.conf").arg(++n));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    TSettingsValues v;
    {
        const QSettings s(path, QSettings::IniFormat);
        SettingsCodec::load(v, s);
    }
    QFile::remove(path);

    const QRect screen(0, 0, 1920, 1080);
    IsOnMonitor(v.PosX, v.PosY, v.DimX, screen);
    const QRect window(v.PosX, v.PosY, v.DimX, v.DimY);
    volatile bool overlaps = window.intersects(screen);
    volatile int edge = window.right() + window.bottom();
    (void)overlaps;
    (void)edge;
    return 0;
}
