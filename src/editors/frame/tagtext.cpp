#include "editors/frame/tagtext.h"

#include <algorithm>

namespace pv {

namespace {

// The bytes one character takes; -1 when the encoding has none for it.
int charBytes(char32_t c, TTagEncoding encoding)
{
    if (encoding == TTagEncoding::Latin1)
        return c <= 0xFF ? 1 : -1;
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// The UTF-16 units of the character starting at i, and of the one ending at i.
qsizetype unitsAt(const QString &s, qsizetype i)
{
    return i + 1 < s.size() && s.at(i).isHighSurrogate() && s.at(i + 1).isLowSurrogate() ? 2 : 1;
}
qsizetype unitsBefore(const QString &s, qsizetype i)
{
    return i >= 2 && s.at(i - 1).isLowSurrogate() && s.at(i - 2).isHighSurrogate() ? 2 : 1;
}

char32_t charAt(const QString &s, qsizetype i)
{
    return unitsAt(s, i) == 2 ? QChar::surrogateToUcs4(s.at(i), s.at(i + 1)) : char32_t(s.at(i).unicode());
}

} // namespace

qsizetype tagByteCount(const QString &text, TTagEncoding encoding)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); i += unitsAt(text, i)) {
        const int b = charBytes(charAt(text, i), encoding);
        if (b < 0)
            return -1;
        n += b;
    }
    return n;
}

QString fitTypedTag(const QString &edited, int &cursor, const QString &before, int capacity, TTagEncoding encoding)
{
    QString text = edited;
    qsizetype at = std::clamp<qsizetype>(cursor, 0, text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units = unitsAt(text, i);
        if (charBytes(charAt(text, i), encoding) >= 0) {
            i += units;
            continue;
        }
        text.remove(i, units);
        if (at > i)
            at -= std::min(units, at - i);
    }
    // What the user put in goes first, from the cursor back, so that a paste
    // keeps its head; a tag that was longer already (shown as read) is then
    // cut at its end to what the device gets.
    const qsizetype held = std::max<qsizetype>(capacity, tagByteCount(before, encoding));
    while (at > 0 && tagByteCount(text, encoding) > held) {
        const qsizetype units = unitsBefore(text, at);
        text.remove(at - units, units);
        at -= units;
    }
    while (!text.isEmpty() && tagByteCount(text, encoding) > capacity)
        text.chop(unitsBefore(text, text.size()));
    cursor = int(std::min(at, text.size()));
    return text;
}

} // namespace pv
