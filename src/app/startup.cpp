/*
 * Start-up rules for the language, the service-mode argument and whether a window lies on a
 * monitor.
 */
#include "app/startup.h"

namespace pv {

QString LanguageFromLocaleName(const QString &localeName)
{
    const QString code = localeName.left(2).toLower();
    if (code == QLatin1String("de") || code == QLatin1String("fr"))
        return code;
    return QStringLiteral("en");
}

bool IsServiceModeSwitch(const QStringList &arguments)
{
    return arguments.size() >= 2 && arguments[1] == QLatin1String("/KELMX");
}

bool IsOnMonitor(int left, int top, int width, const QRect &monitor)
{
    // Example: on a 1920x1080 monitor at 0,0, left may reach 1880 and top 1020; the height is not
    // checked.
    return left + width >= monitor.left() && left <= monitor.left() + monitor.width() - 40
        && top >= monitor.top() && top <= monitor.top() + monitor.height() - 60;
}

} // namespace pv
