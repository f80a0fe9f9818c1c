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

} // namespace pv
