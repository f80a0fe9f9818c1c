/*
 * Converts between fixed 16-byte text fields and strings, reading up to the first NUL and writing
 * fields filled with NUL or pad bytes.
 */
#include "common/textfield.h"

#include <QByteArray>
#include <algorithm>

namespace pv {

QString text16ToString(const TText16 &field)
{
    // With no NUL the end is the field's end, so all 16 bytes are read.
    const auto end = std::find(field.begin(), field.end(), uint8_t{0});
    return QString::fromUtf8(reinterpret_cast<const char *>(field.data()), end - field.begin());
}

TText16 text16FromString(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    qsizetype n = std::min<qsizetype>(utf8.size(), 16);
    // Step back over continuation bytes so that no character is split.
    if (n < utf8.size()) {
        // utf8[n] is the first byte left out. For example, 15 ASCII bytes followed by "ä" make 17
        // bytes: n starts at 16 on the second byte of "ä", steps back to 15, and the field keeps
        // 15 bytes and a NUL.
        while (n > 0 && (static_cast<uint8_t>(utf8[n]) & 0xC0) == 0x80)
            --n;
    }
    TText16 field{};
    std::copy_n(reinterpret_cast<const uint8_t *>(utf8.constData()), n, field.begin());
    return field;
}

TText16 text16Padded(const char *text, uint8_t pad)
{
    TText16 field;
    field.fill(pad);
    for (size_t i = 0; i < field.size() && text[i] != '\0'; ++i)
        field[i] = static_cast<uint8_t>(text[i]);
    return field;
}

QString text16Trimmed(const TText16 &field)
{
    const QString s = text16ToString(field);
    qsizetype first = 0, last = s.size();
    while (first < last && s.at(first).unicode() <= 0x20)
        ++first;
    while (last > first && s.at(last - 1).unicode() <= 0x20)
        --last;
    return s.mid(first, last - first);
}

TText16 text16UpToNul(const uint8_t *b)
{
    TText16 t{};
    for (int i = 0; i < 16 && b[i] != 0; ++i)
        t[size_t(i)] = b[i];
    return t;
}

TText16 text16TrimmedTag(const uint8_t *b)
{
    int n = 0;
    while (n < 16 && b[n] != 0)
        ++n;
    int first = 0, last = n;
    // Trimming works on the raw bytes, and the kept run is copied to index 0, so "  TT101 "
    // becomes "TT101" followed by NULs.
    while (first < last && b[first] <= 0x20)
        ++first;
    while (last > first && b[last - 1] <= 0x20)
        --last;
    TText16 t{};
    for (int i = first; i < last; ++i)
        t[size_t(i - first)] = b[i];
    return t;
}

} // namespace pv
