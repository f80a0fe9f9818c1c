#pragma once
// Rules the main window applies while the program starts.

#include <QRect>
#include <QString>
#include <QStringList>

namespace pv {

// The program's language from a locale name such as "fr_CA": its first two
// letters in lower case when they are "de" or "fr", else "en".
QString LanguageFromLocaleName(const QString &localeName);

// The service-mode switch: the first argument after the program name is
// exactly "/KELMX". arguments as QCoreApplication::arguments() gives them.
bool IsServiceModeSwitch(const QStringList &arguments);

// Whether a window at left, top with this width lies on the monitor: its right
// edge not left of the monitor, its left edge at least 40 pixels inside the
// right edge, its top not above the monitor and at least 60 pixels above the
// bottom edge.
bool IsOnMonitor(int left, int top, int width, const QRect &monitor);

} // namespace pv
