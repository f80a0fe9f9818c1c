#pragma once
// The port dialog's list and the test whether a stored port is present.

#include <QString>
#include <QStringList>

namespace pv {

// "-" stands for no port.
inline const QString kNoPort = QStringLiteral("-");

// True when `name` is one of the system's ports (exact membership), or an
// absolute path to an existing character device that is a terminal, such as
// /dev/serial/by-id/... or a pseudo-terminal of the simulator.
bool isPortPresent(const QString &name, const QStringList &systemPorts);
bool isTerminalPath(const QString &name);

// The dialog's items: "-" first, then the ports sorted as text without regard
// to case, so COM10 comes before COM2; duplicates and empty names dropped.
QStringList portListItems(const QStringList &ports);

} // namespace pv
