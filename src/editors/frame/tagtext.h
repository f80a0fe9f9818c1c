#pragma once
// What the measuring-point edit of every editor takes from the user: no more
// than the device holds, counted in the bytes of the family's encoding, so
// that the edit shows exactly what is stored. The edit calls fitTypedTag after
// each change the user makes (typing, pasting, deleting); a tag the program
// shows (read from a device or a file) is not put through it and stays as
// it came.

#include "common/textfield.h"

#include <QString>

namespace pv {

// How a family's devices hold the tag: UTF-8 (temperature and limit-value
// devices) or one Latin-1 byte a character (two-channel devices).
enum class TTagEncoding { Utf8, Latin1 };

// The bytes text takes in the encoding; -1 when a character has no byte there.
qsizetype tagByteCount(const QString &text, TTagEncoding encoding);

// The edit's text after the user changed `before` into `edited`, the cursor
// standing after what was typed or pasted. Characters the encoding has no
// byte for are dropped. What was put in beyond the capacity is refused
// character by character from the cursor back, so a paste keeps its head; a
// tag that was longer than the capacity already (shown as read) is cut at its
// end to the capacity once the user edits it. Only whole characters go; the
// cursor moves with the text.
QString fitTypedTag(const QString &edited, int &cursor, const QString &before, int capacity,
                    TTagEncoding encoding);

// A tag read or loaded and the text its edit was given for it. The edit may
// show the bytes only in part (a control character as a blank, bytes of no
// UTF-8 text as replacement characters) and nobody can type them back, so
// while the edit holds exactly that text, it stands for the bytes as they came.
class TShownTag {
public:
    void show(const TText16 &bytes, const QString &text)
    {
        m_bytes = bytes;
        m_text = text;
        m_shown = true;
    }
    bool standsFor(const QString &edited) const { return m_shown && edited == m_text; }
    const TText16 &bytes() const { return m_bytes; }

private:
    TText16 m_bytes{};
    QString m_text;
    bool m_shown = false;
};

} // namespace pv
