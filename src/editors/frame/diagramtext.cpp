/*
 * Formats a value in fixed-point notation of the program language, with any group separators
 * removed, so thousands stay one unbroken run of digits.
 */
#include "editors/frame/diagramtext.h"

#include "common/utils.h"

#include <QLocale>

namespace pv {

QString diagramNumber(double value, int decimals)
{
    const QLocale locale(CurrentLanguage);
    QString s = locale.toString(value, 'f', decimals);
    s.remove(locale.groupSeparator());
    return s;
}

} // namespace pv
