#pragma once
// The parameter-file frame (".dat") that the temperature and limit-value
// editors share: format version 1, the record length N (little-endian), the N
// record bytes, and the CRC-16/ARC over all of it, low byte first; N + 5 bytes
// in all. Every value in a file is little-endian, unlike the link; LeWriter and
// LeReader (the shared field writer and reader in that order) write and read a
// record field by field.
//
//   QByteArray record;
//   switch (readParameterFrame(path, record, 97)) { case TFrameCheck::Ok: ... }
//   writeParameterFile(path, wrapParameterRecord(record));

#include "common/fieldcodec.h"
#include "common/textfield.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <array>
#include <cstdint>

namespace pv {

// Readers look at no more than this; a larger file is refused as faulty.
inline constexpr qint64 MaxParameterFileSize = 1024;

enum class TFrameCheck {
    Ok,
    ReadError,          // the file could not be opened or read
    Faulty,             // size not N + 5, too large, N not the one expected, or CRC wrong
    UnsupportedVersion, // format version not 1
};

// Version 1, N, the record, then the CRC (low byte first) over all before it.
QByteArray wrapParameterRecord(const QByteArray &record);
// Checks a whole file's content in the order size, CRC, version; on Ok the
// record holds the N record bytes. With expectedLength >= 0 an N other than
// that counts as a wrong size, before anything else is looked at.
TFrameCheck unwrapParameterFrame(const QByteArray &file, QByteArray &record, int expectedLength = -1);
// Reads a file (its real size first, nothing read when it is too large) and unwraps it.
TFrameCheck readParameterFrame(const QString &path, QByteArray &record, int expectedLength = -1);
// Writes the bytes as the whole file (writeWholeFile): the file on disk
// changes only when everything was written. False when the file could not be
// written, and for empty content, which a record builder gives for a record
// it refuses to write.
bool writeParameterFile(const QString &path, const QByteArray &content);

// The name a save dialog proposes for a record without a file: the measuring
// point trimmed of blanks and "_" before the model's name, made fit for a file
// name, then "_YYYY-MM-DD.dat" (" TANK/1 ", "ZV 58300", 2026-12-10 ->
// "TANK1_ZV_58300_2026-12-10.dat").
QString proposedParameterFileName(const QString &measuringPoint, const QString &modelName, const QDate &today);

// The file's byte order for the shared field writer and reader.
using LeWriter = FieldWriter;
using LeReader = FieldReader;

} // namespace pv
