#pragma once
// Every user text of the program is a resource string of its unit: a German
// default that the unit's translation replaces with the current catalogue's text.
// Declare them at namespace scope (they register themselves), e.g.
//   inline const pv::ResourceString rsdatei{"main", "rsdatei", "Datei"};
// and read them with text() or by conversion to QString.

#include <QString>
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

} // namespace pv
