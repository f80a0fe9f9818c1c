#pragma once
// The parameter-file frame (".dat") that the temperature and limit-value
// editors share: format version 1, the record length N (little-endian), the N
// record bytes, and the CRC-16/ARC over all of it, low byte first; N + 5 bytes
// in all. Every value in a file is little-endian, unlike the link; LeWriter and
// LeReader write and read a record field by field, so a layout is spelt out
// instead of resting on how a compiler packs a struct.
//
//   QByteArray record;
//   switch (readParameterFrame(path, record, 97)) { case TFrameCheck::Ok: ... }
//   writeParameterFile(path, wrapParameterRecord(record));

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
// Writes the bytes through a QSaveFile: the file on disk changes only when
// everything was written. False when the file could not be written, and for
// empty content, which a record builder gives for a record it refuses to write.
bool writeParameterFile(const QString &path, const QByteArray &content);

// The name a save dialog proposes for a record without a file: the measuring
// point trimmed of blanks and "_" before the model's name, made fit for a file
// name, then "_YYYY-MM-DD.dat" (" TANK/1 ", "ZV 58300", 2026-12-10 ->
// "TANK1_ZV_58300_2026-12-10.dat").
QString proposedParameterFileName(const QString &measuringPoint, const QString &modelName, const QDate &today);

class LeWriter {
public:
    explicit LeWriter(QByteArray &out) : m_out(out) {}
    void u8(uint8_t v) { m_out.append(static_cast<char>(v)); }
    void u16(uint16_t v)
    {
        u8(static_cast<uint8_t>(v));
        u8(static_cast<uint8_t>(v >> 8));
    }
    void i16(int16_t v) { u16(static_cast<uint16_t>(v)); }
    void u32(uint32_t v)
    {
        u16(static_cast<uint16_t>(v));
        u16(static_cast<uint16_t>(v >> 16));
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void f32(float v);
    template <size_t N>
    void bytes(const std::array<uint8_t, N> &t)
    {
        for (uint8_t b : t)
            u8(b);
    }
    void text(const TText16 &t) { bytes(t); }

private:
    QByteArray &m_out;
};

// Reads from the start of a record; the caller makes sure it is long enough.
class LeReader {
public:
    explicit LeReader(const QByteArray &in) : m_in(in) {}
    uint8_t u8() { return static_cast<uint8_t>(m_in.at(m_pos++)); }
    uint16_t u16()
    {
        const uint16_t lo = u8();
        return static_cast<uint16_t>(lo | (u8() << 8));
    }
    int16_t i16() { return static_cast<int16_t>(u16()); }
    uint32_t u32()
    {
        const uint32_t lo = u16();
        return lo | (static_cast<uint32_t>(u16()) << 16);
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    float f32();
    template <size_t N>
    std::array<uint8_t, N> bytes()
    {
        std::array<uint8_t, N> t;
        for (uint8_t &b : t)
            b = u8();
        return t;
    }
    TText16 text() { return bytes<16>(); }
    qsizetype position() const { return m_pos; }

private:
    const QByteArray &m_in;
    qsizetype m_pos = 0;
};

} // namespace pv
