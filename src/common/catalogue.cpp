/*
 * Turns gettext PO text into two lookup tables, one keyed by the lower-cased "#:" references and
 * one by msgid, and answers translations from them. parse keeps the entry being built and a
 * pointer to the field that quoted continuation lines extend, and its flush step commits that
 * entry. builtIn reads a catalogue from the Qt resources once per two-letter language and caches
 * misses as well. translateUnit uses that catalogue to replace the text of every registered
 * resource string of one unit.
 */
#include "common/catalogue.h"
#include "common/resourcestring.h"

#include <QFile>
#include <QList>

#include <map>
#include <optional>

namespace pv {

namespace {

// Decodes a PO string literal body (between the quotes) with its C escapes.
QString unescape(QByteArrayView body)
{
    // Escapes are ASCII, so decoding them as bytes before the UTF-8 conversion leaves multi-byte
    // characters whole.
    QByteArray out;
    out.reserve(body.size());
    for (qsizetype i = 0; i < body.size(); ++i) {
        char c = body[i];
        // A lone backslash at the very end is kept as it is.
        if (c != '\\' || i + 1 >= body.size()) {
            out.append(c);
            continue;
        }
        char e = body[++i];
        switch (e) {
        case 'n': out.append('\n'); break;
        case 't': out.append('\t'); break;
        case 'r': out.append('\r'); break;
        case '"': out.append('"'); break;
        case '\\': out.append('\\'); break;
        // An unknown escape keeps its backslash, so "a\qb" stays "a\qb".
        default: out.append('\\').append(e); break;
        }
    }
    return QString::fromUtf8(out);
}

std::optional<QString> quoted(QByteArrayView line)
{
    qsizetype first = line.indexOf('"');
    qsizetype last = line.lastIndexOf('"');
    // Takes everything between the outermost quotes, so msgid "say \"hi\"" yields say "hi". A line
    // with fewer than two quotes gives nullopt, which callers turn into an empty string.
    if (first < 0 || last <= first)
        return std::nullopt;
    return unescape(line.sliced(first + 1, last - first - 1));
}

struct Entry {
    QStringList refs;
    QString msgid, msgstr;
    bool hasMsgid = false;
};

} // namespace

Catalogue Catalogue::parse(const QByteArray &poText)
{
    Catalogue cat;
    Entry e;
    QString *current = nullptr;
    auto flush = [&] {
        // An entry with an empty msgstr is dropped. For a reference seen twice the later insert
        // wins, while for a msgid seen twice the first one is kept. The empty msgid of the header
        // never enters the msgid table.
        if (e.hasMsgid && !e.msgstr.isEmpty()) {
            for (const QString &r : std::as_const(e.refs))
                cat.m_byId.insert(r.toLower(), e.msgstr);
            if (!e.msgid.isEmpty() && !cat.m_byMsgid.contains(e.msgid))
                cat.m_byMsgid.insert(e.msgid, e.msgstr);
        }
        e = Entry{};
        current = nullptr;
    };
    const QList<QByteArray> lines = poText.split('\n');
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.isEmpty()) {
            flush();
        } else if (line.startsWith("#:")) {
            // A reference line after a msgid begins a new entry, even without a blank line in
            // between.
            if (e.hasMsgid)
                flush();
            for (const QByteArray &r : line.mid(2).simplified().split(' '))
                if (!r.isEmpty())
                    e.refs << QString::fromUtf8(r);
        } else if (line.startsWith('#')) {
            continue;
        } else if (line.startsWith("msgctxt")) {
            if (e.hasMsgid)
                flush();
            // Contexts are not stored, and clearing current drops their continuation lines.
            current = nullptr;
        } else if (line.startsWith("msgid_plural")) {
            // Must be tested before "msgid", which it also starts with. Plural ids are ignored.
            current = nullptr;
        } else if (line.startsWith("msgid")) {
            if (e.hasMsgid)
                flush();
            e.hasMsgid = true;
            e.msgid = quoted(line).value_or(QString());
            current = &e.msgid;
        } else if (line.startsWith("msgstr")) {
            // Each msgstr[n] of a plural entry replaces the one before, so the last form is kept.
            e.msgstr = quoted(line).value_or(QString());
            current = &e.msgstr;
        } else if (line.startsWith('"') && current) {
            current->append(quoted(line).value_or(QString()));
        }
    }
    // Commits the last entry when the text does not end with a blank line.
    flush();
    return cat;
}

const Catalogue *Catalogue::builtIn(const QString &language)
{
    if (!isLanguageCode(language))
        return nullptr;
    // Languages without a catalogue are remembered too, so a missing one is not
    // searched for again at every translation.
    static std::map<QString, std::optional<Catalogue>> cache;
    auto it = cache.find(language);
    if (it == cache.end()) {
        std::optional<Catalogue> cat;
        QFile f(QStringLiteral(":/i18n/Parvisto.") + language);
        if (f.open(QIODevice::ReadOnly))
            cat = parse(f.readAll());
        it = cache.emplace(language, std::move(cat)).first;
    }
    // std::map nodes never move, so the returned pointer stays valid for the run.
    return it->second ? &*it->second : nullptr;
}

QString Catalogue::lookup(const QString &identifier, const QString &defaultText) const
{
    // Both sides are lower-cased, so identifiers match without regard to case.
    if (auto it = m_byId.constFind(identifier.toLower()); it != m_byId.cend())
        return *it;
    if (auto it = m_byMsgid.constFind(defaultText); it != m_byMsgid.cend())
        return *it;
    return defaultText;
}

bool translateUnit(const QString &language, const char *unit)
{
    const Catalogue *cat = Catalogue::builtIn(language);
    if (!cat)
        return false;
    const QByteArray wanted = QByteArray(unit).toLower();
    for (const ResourceString *rs : allResourceStrings())
        if (QByteArray(rs->unit()).toLower() == wanted)
            rs->setText(cat->lookup(rs->identifier(), rs->defaultText()));
    return true;
}

bool isLanguageCode(const QString &code)
{
    // "de" counts as a code; "DE", "deu" and "d1" do not.
    return code.size() == 2 && code[0] >= u'a' && code[0] <= u'z' && code[1] >= u'a' && code[1] <= u'z';
}

} // namespace pv
