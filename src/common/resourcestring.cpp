#include "common/resourcestring.h"

namespace pv {

static std::vector<const ResourceString *> &registry()
{
    static std::vector<const ResourceString *> strings;
    return strings;
}

ResourceString::ResourceString(const char *unit, const char *name, const char *defaultText)
    : m_unit(unit), m_name(name), m_default(defaultText), m_text(QString::fromUtf8(defaultText))
{
    registry().push_back(this);
}

QString ResourceString::identifier() const
{
    return (QString::fromLatin1(m_unit) + u'.' + QString::fromLatin1(m_name)).toLower();
}

const std::vector<const ResourceString *> &allResourceStrings() { return registry(); }

} // namespace pv
