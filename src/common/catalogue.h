#pragma once
// A gettext PO catalogue as the program carries it: entries found by their
// identifier (the "#:" reference, e.g. "main.rsdatei") or by their msgid.

#include <QHash>
#include <QString>

namespace pv {

class Catalogue {
public:
    // Parses PO text; malformed entries are skipped, never fatal.
    static Catalogue parse(const QByteArray &poText);
    // The built-in catalogue "Parvisto.<language>", or nullptr when the program has
    // none for that language. Each catalogue is parsed once and kept for the run:
    // every window translates itself at each language change, and a catalogue is
    // several hundred kilobytes.
    static const Catalogue *builtIn(const QString &language);

    // msgstr of the entry with this identifier, else of the entry whose msgid is
    // the default text, else the default text itself. An empty msgstr counts as missing.
    QString lookup(const QString &identifier, const QString &defaultText) const;
    bool hasIdentifier(const QString &identifier) const { return m_byId.contains(identifier); }
    qsizetype size() const { return m_byId.size(); }

private:
    QHash<QString, QString> m_byId;
    QHash<QString, QString> m_byMsgid;
};

// Translates every resource string of a unit (lower-case unit name) into the
// language; without a catalogue for it the unit's texts stay as they are.
// Returns false when the language has no catalogue.
bool translateUnit(const QString &language, const char *unit);

// Only two lower-case letters count as a language code; anything else is no code.
bool isLanguageCode(const QString &code);

} // namespace pv
