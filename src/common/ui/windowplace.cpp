#include "common/ui/windowplace.h"

#include <QLayout>
#include <QWidget>

namespace pv {

void placeWindow(QWidget *window, QPoint frameTopLeft)
{
    // A resize between move() and the window's mapping turns the frame
    // position into a client position; once the layout has fixed the size
    // before the move, showing the window resizes nothing.
    window->ensurePolished();
    if (QLayout *layout = window->layout())
        layout->activate();
    window->move(frameTopLeft);
}

} // namespace pv
