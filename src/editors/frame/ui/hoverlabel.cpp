/*
 * Reports each pointer move over the label as picture-pixel coordinates through mouseMoved, and
 * the pointer leaving it through mouseLeft.
 */
#include "editors/frame/ui/hoverlabel.h"

#include <QMouseEvent>

namespace pv {

void THoverLabel::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    emit mouseMoved(p.x(), p.y());
    QLabel::mouseMoveEvent(event);
}

void THoverLabel::leaveEvent(QEvent *event)
{
    emit mouseLeft();
    QLabel::leaveEvent(event);
}

} // namespace pv
