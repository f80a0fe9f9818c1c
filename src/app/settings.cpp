/*
 * Reads and writes the main window's settings through QSettings. load starts from the values the
 * caller already holds, replaces each one that is stored and readable, and reports whether the
 * stored version differs so everything is saved back. save hands a fixed set of keys to a writer
 * callback, which the plain overload binds to QSettings and then syncs.
 */
#include "app/settings.h"
#include "common/devicetable.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <climits>
#include <memory>

namespace pv {

namespace {
// Each call opens a fresh QSettings object under the organization and application names, owned by
// the caller.
std::unique_ptr<QSettings> openSettings()
{
    return std::make_unique<QSettings>(QStringLiteral("Vorka"), QStringLiteral("Parvisto"));
}
} // namespace

QString DefaultDocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

int SettingsCodec::readInt(const QSettings &s, const QString &name, int fallback)
{
    const QVariant v = s.value(name);
    if (!v.isValid())
        return fallback;
    // Read wide, so that a number beyond int is malformed rather than cut to 32 bits.
    bool ok = false;
    const qlonglong i = v.toLongLong(&ok);
    // Example: a stored "5000000000" parses as a qlonglong but exceeds INT_MAX, so the fallback is
    // returned; text that is not a number fails ok the same way.
    return ok && i >= INT_MIN && i <= INT_MAX ? int(i) : fallback;
}

bool SettingsCodec::readBool(const QSettings &s, const QString &name, bool fallback)
{
    // Any nonzero stored integer reads as true; a missing or non-numeric value keeps the fallback.
    return readInt(s, name, fallback ? 1 : 0) != 0;
}

QPoint SettingsCodec::readPosition(const QSettings &s, const QString &xName, const QString &yName, QPoint fallback)
{
    const QPoint p(readInt(s, xName, fallback.x()), readInt(s, yName, fallback.y()));
    const auto onSomeScreen = [](int v) { return v >= -kCoordinateLimit && v <= kCoordinateLimit; };
    // Example: x 40000 with y 100 discards both coordinates and returns the whole fallback point,
    // not just its x.
    return onSomeScreen(p.x()) && onSomeScreen(p.y()) ? p : fallback;
}

int SettingsCodec::readExtent(const QSettings &s, const QString &name, int fallback)
{
    return std::clamp(readInt(s, name, fallback), 0, kCoordinateLimit);
}

bool SettingsCodec::load(TSettingsValues &v)
{
    const auto settings = openSettings();
    return load(v, *settings);
}

bool SettingsCodec::load(TSettingsValues &v, const QSettings &s)
{
    // A missing Version reads as an empty string and so also asks for the rewrite.
    const bool rewrite = s.value(QStringLiteral("Version")).toString() != QLatin1String(SettingsVersion);

    const QPoint pos = readPosition(s, QStringLiteral("PosX"), QStringLiteral("PosY"), QPoint(v.PosX, v.PosY));
    v.PosX = pos.x();
    v.PosY = pos.y();
    v.DimX = readExtent(s, QStringLiteral("DimX"), v.DimX);
    v.DimY = readExtent(s, QStringLiteral("DimY"), v.DimY);
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("File%1").arg(i + 1);
        if (s.contains(name))
            v.Files[size_t(i)] = s.value(name).toString();
    }
    v.LoadPath = s.contains(QStringLiteral("LoadPath")) ? s.value(QStringLiteral("LoadPath")).toString()
                                                        : DefaultDocumentsFolder();
    v.PDFPath = s.contains(QStringLiteral("PDFPath")) ? s.value(QStringLiteral("PDFPath")).toString()
                                                      : DefaultDocumentsFolder();
    if (s.contains(QStringLiteral("Language")))
        v.Language = s.value(QStringLiteral("Language")).toString().left(2).toLower();
    // Any stored value other than 1, such as 2 or -1, becomes 0 (degrees Celsius).
    v.TempMWZ = readInt(s, QStringLiteral("TempMWZ"), v.TempMWZ) == 1 ? 1 : 0;
    // The fallback here is true, not the value already in v, so a missing StartInfo turns the
    // about box on.
    v.StartInfo = readBool(s, QStringLiteral("StartInfo"), true);
    v.ComAutoStart = readBool(s, QStringLiteral("ComAutoStart"), true);
    for (int row = 0; row < DeviceCount; ++row) {
        // Named by the built-in number, so an override cannot rename its own value.
        const QString name = DefaultDeviceNames[size_t(row)].Number;
        v.RowOverrides[size_t(row)] =
            s.contains(name) ? std::optional<QString>(s.value(name).toString()) : std::nullopt;
    }
    return rewrite;
}

void SettingsCodec::save(const TSettingsValues &v)
{
    const auto settings = openSettings();
    save(v, [&](const QString &name, const QVariant &value) { settings->setValue(name, value); });
    // sync flushes the writes to permanent storage before the QSettings object is destroyed.
    settings->sync();
}

void SettingsCodec::save(const TSettingsValues &v, const SettingsWriter &write)
{
    write(QStringLiteral("PosX"), v.PosX);
    write(QStringLiteral("PosY"), v.PosY);
    write(QStringLiteral("DimX"), v.DimX);
    write(QStringLiteral("DimY"), v.DimY);
    for (int i = 0; i < 4; ++i)
        write(QStringLiteral("File%1").arg(i + 1), v.Files[size_t(i)]);
    write(QStringLiteral("LoadPath"), v.LoadPath);
    write(QStringLiteral("PDFPath"), v.PDFPath);
    write(QStringLiteral("Language"), v.Language);
    write(QStringLiteral("TempMWZ"), v.TempMWZ);
    write(QStringLiteral("Version"), QString::fromLatin1(SettingsVersion));
    write(QStringLiteral("StartInfo"), v.StartInfo ? 1 : 0);
}

} // namespace pv
