/*
 * Builds and checks the version-1 parameter-file frame and reads and writes such files.
 * wrapParameterRecord frames a record for writeParameterFile. readParameterFrame reads a file
 * whole, within the size limit, and passes the bytes to unwrapParameterFrame. That function
 * returns the record only when size, CRC and version all pass.
 */
#include "editors/frame/parameterframe.h"

#include "common/wholefile.h"
#include "common/utils.h"
#include "link/crc.h"

#include <QFile>
#include <bit>
#include <span>

namespace pv {

namespace {

std::span<const uint8_t> bytesOf(const QByteArray &a, qsizetype count)
{
    return {reinterpret_cast<const uint8_t *>(a.constData()), static_cast<size_t>(count)};
}

} // namespace

QByteArray wrapParameterRecord(const QByteArray &record)
{
    QByteArray file;
    file.reserve(record.size() + 5);
    LeWriter w(file);
    w.u8(1);
    w.u16(static_cast<uint16_t>(record.size()));
    file.append(record);
    // The CRC covers the version, the length and the record appended so far; a 2-byte record gives
    // a 7-byte file with the CRC in bytes 5 and 6.
    w.u16(crcArc(bytesOf(file, file.size())));
    return file;
}

TFrameCheck unwrapParameterFrame(const QByteArray &file, QByteArray &record, int expectedLength)
{
    const qint64 size = file.size();
    // Five bytes are the least a frame has (version, length, CRC), so the header reads below stay
    // in range.
    if (size > MaxParameterFileSize || size < 5)
        return TFrameCheck::Faulty;
    const auto *b = reinterpret_cast<const uint8_t *>(file.constData());
    const qint64 n = b[1] | (b[2] << 8);
    if (size != n + 5 || (expectedLength >= 0 && n != expectedLength))
        return TFrameCheck::Faulty;
    // With size == n + 5 checked, n + 3 and n + 4 are the last two bytes of the file.
    const uint16_t stored = static_cast<uint16_t>(b[n + 3] | (b[n + 4] << 8));
    if (crcArc(bytesOf(file, n + 3)) != stored)
        return TFrameCheck::Faulty;
    // The version is looked at only after the CRC passed, so a damaged file gives Faulty even when
    // its first byte is not 1.
    if (b[0] != 1)
        return TFrameCheck::UnsupportedVersion;
    record = file.mid(3, n);
    return TFrameCheck::Ok;
}

TFrameCheck readParameterFrame(const QString &path, QByteArray &record, int expectedLength)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return TFrameCheck::ReadError;
    // The real size decides before anything is read: a large file is never
    // taken by its first part.
    const qint64 size = f.size();
    if (size > MaxParameterFileSize)
        return TFrameCheck::Faulty;
    // A read error, or a file whose size changed between the size check and the read, counts as
    // ReadError rather than Faulty.
    const QByteArray content = f.read(MaxParameterFileSize);
    if (f.error() != QFileDevice::NoError || content.size() != size)
        return TFrameCheck::ReadError;
    return unwrapParameterFrame(content, record, expectedLength);
}

QString proposedParameterFileName(const QString &measuringPoint, const QString &modelName, const QDate &today)
{
    const QString tag = measuringPoint.trimmed();
    // An empty or all-blank measuring point leaves the model name alone, with no leading
    // underscore.
    const QString stem = (tag.isEmpty() ? QString() : tag + u'_') + modelName;
    return SafeFileName(stem) + QString::asprintf("_%04d-%02d-%02d", today.year(), today.month(), today.day())
           + QStringLiteral(".dat");
}

bool writeParameterFile(const QString &path, const QByteArray &content)
{
    // Empty content is refused before any file is opened, so the target stays as it was.
    return !content.isEmpty() && writeWholeFile(path, content);
}

} // namespace pv
