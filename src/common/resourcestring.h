#pragma once
// Every user text of the program is a resource string of its unit: a German
// default that the unit's translation replaces with the current catalogue's text.
// Declare them at namespace scope (they register themselves), e.g.
//   inline const pv::ResourceString rsdatei{"main", "rsdatei", "Datei"};
// and read them with text() or by conversion to QString.
// Two units often have strings of the same name ("rsabbrechen"): an inline
// variable of one name in one namespace is one object program-wide, so the
// second unit's string would silently vanish. Keep a unit's strings in a
// namespace of its own when they are in a header, and static in a .cpp.

#include <QString>
#include <QStringList>
#include <vector>

namespace pv {

class ResourceString {
public:
    ResourceString(const char *unit, const char *name, const char *defaultText);
    ResourceString(const ResourceString &) = delete;
    ResourceString &operator=(const ResourceString &) = delete;

    const char *unit() const { return m_unit; }
    const char *name() const { return m_name; }
    QString defaultText() const { return QString::fromUtf8(m_default); }
    QString identifier() const; // "unit.name" in lower case

    const QString &text() const { return m_text; }
    operator const QString &() const { return m_text; }
    void setText(const QString &text) const { m_text = text; }

private:
    const char *m_unit;
    const char *m_name;
    const char *m_default;
    mutable QString m_text;
};

// All resource strings the program has, in registration order.
const std::vector<const ResourceString *> &allResourceStrings();

// Fills the "%s" placeholders of a (translated) text with the arguments in order;
// "%%" gives "%". Translations do not always keep the placeholders of the German
// text, so a mismatch never fails: spare arguments are left out, a placeholder
// without an argument becomes empty, and any other "%" sequence stays as it is.
// An argument is inserted as it stands, even when it holds "%s" itself.
QString formatList(const QString &text, const QStringList &args);

inline QString formatArg(const QString &s) { return s; }
inline QString formatArg(const ResourceString &s) { return s.text(); }
inline QString formatArg(const char *s) { return QString::fromUtf8(s); }
inline QString formatArg(QChar c) { return QString(c); }

template <typename... Args>
QString format(const QString &text, const Args &...args)
{
    return formatList(text, QStringList{formatArg(args)...});
}

} // namespace pv
