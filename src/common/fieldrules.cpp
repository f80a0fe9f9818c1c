#include "common/fieldrules.h"

#include <QString>
#include <QStringDecoder>

namespace pv {

bool showableText(const char *bytes, qsizetype size)
{
    qsizetype length = 0;
    while (length < size && bytes[length] != '\0')
        ++length;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(QByteArrayView(bytes, length));
    if (utf8.hasError())
        return false;
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

bool showableLatin1(const char *bytes, qsizetype size)
{
    for (qsizetype i = 0; i < size && bytes[i] != '\0'; ++i)
        if (QChar::fromLatin1(bytes[i]).category() == QChar::Other_Control)
            return false;
    return true;
}

QString shownText(QString text)
{
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return text;
}

} // namespace pv
