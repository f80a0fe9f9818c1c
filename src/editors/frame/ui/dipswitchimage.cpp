/*
 * Draws ten DIP levers onto the switch-block picture. For each index, dipLever decides from bits
 * and highlight whether the lever is on and whether it is highlighted. An on lever fills its top
 * half white or yellow and its bottom half gray. An off lever does the reverse. A black one-pixel
 * edge is drawn along the split and the right side of each lever.
 */
#include "editors/frame/ui/dipswitchimage.h"

#include "editors/frame/diplevers.h"
#include "editors/frame/ui/pictures.h"

#include <QPainter>

namespace pv {

QImage drawDipSwitches(uint32_t bits, uint32_t highlight, bool offLeversToo)
{
    QImage img = renderPicture(QStringLiteral("IDB_DIP10"), QSize(DipImageWidth, DipImageHeight));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::black, 0);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    const QColor white(255, 255, 255), yellow(255, 255, 0), gray(128, 128, 128);
    for (int i = 0; i < 10; ++i) {
        // Levers are 11 pixels apart from x=5 and 7 pixels wide, so lever 9 covers x 104 to 111,
        // inside the 116-pixel-wide image.
        const int x = 5 + 11 * i;
        const TDipLever lever = dipLever(bits, highlight, i, offLeversToo);
        if (lever.on) {
            p.fillRect(x, 12, 7, 8, lever.highlighted ? yellow : white);
            p.fillRect(x, 20, 7, 8, gray);
            // Shadow towards the middle and the right, up to (not including) the last point.
            drawPixelLine(p, {x, 20}, {x + 7, 20});
            drawPixelLine(p, {x + 7, 20}, {x + 7, 11});
        } else {
            p.fillRect(x, 12, 7, 8, gray);
            p.fillRect(x, 20, 7, 8, lever.highlighted ? yellow : white);
            drawPixelLine(p, {x, 19}, {x + 7, 19});
            drawPixelLine(p, {x + 7, 19}, {x + 7, 28});
        }
    }
    return img;
}

} // namespace pv
