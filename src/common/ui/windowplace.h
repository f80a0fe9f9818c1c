#pragma once
// Putting a window at a position the program keeps: the frame's top-left, as
// pos() gives it and the settings store it.
//
//   editor->move(...) is not enough for a window not shown yet: when its
//   layout fixes its size while it is being shown, Qt takes the position for
//   the client area's and the window opens one title bar lower than asked, so
//   every hand-over between windows creeps. placeWindow() settles the size
//   first:
//       pv::placeWindow(editor, pos());

#include <QPoint>

class QWidget;

namespace pv {

// Moves the window's frame to `frameTopLeft`, its size settled beforehand.
void placeWindow(QWidget *window, QPoint frameTopLeft);

} // namespace pv
