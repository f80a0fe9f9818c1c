/*
 * Replaces each control character in a text with a blank, as an edit shows it.
 */
#include "common/fieldrules.h"

#include <QString>

namespace pv {

QString shownText(QString text)
{
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return text;
}

} // namespace pv
