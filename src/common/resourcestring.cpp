/*
 * Keeps a program-wide list of every resource string as it is constructed, and fills "%s"
 * placeholders in texts.
 */
#include "common/resourcestring.h"

namespace pv {

static std::vector<const ResourceString *> &registry()
{
    // A function-local list is built on first use, so strings constructed during other files'
    // static initialisation always find it ready.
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

QString formatList(const QString &text, const QStringList &args)
{
    QString out;
    out.reserve(text.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'%' || i + 1 >= text.size()) {
            out.append(c);
            continue;
        }
        const QChar conv = text[i + 1];
        if (conv == u's' || conv == u'S') {
            if (next < args.size())
                out.append(args[next]);
            ++next;
            // The argument counter advances even past the last argument: with the single argument
            // "x", "a %s b %s" gives "a x b ".
            ++i;
        } else if (conv == u'%') {
            out.append(u'%');
            ++i;
        } else {
            out.append(c);
        }
    }
    return out;
}

} // namespace pv
