/*
 * Draws a TTransferDiagram into a fixed-size RGB image. It fills the background, draws the gray
 * grid with the output scale's texts down the left, and puts the start and end texts under their
 * columns. Only a valid diagram also gets the zero column and the curve, so even an invalid one
 * yields a picture with its axes and range texts. All lines are one pixel wide and unantialiased,
 * except the curve's wider pen.
 */
#include "editors/temperature/ui/transferdiagramimage.h"

#include "editors/frame/ui/pictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <cmath>

namespace pv {

namespace {

// A one-pixel line from the first point up to, not including, the second
// (the pen is cosmetic with a flat cap).
void line(QPainter &p, int x1, int y1, int x2, int y2) { drawPixelLine(p, {x1, y1}, {x2, y2}); }

// Text placed by its top-left corner, opaque on the brush colour.
void text(QPainter &p, int x, int y, const QString &s)
{
    const QFontMetrics fm(p.font());
    const QRect r(x, y, fm.horizontalAdvance(s), fm.height());
    // The box is filled with the brush, the background, before the text goes on. A grid line under
    // a label is hidden, so the text stays readable.
    p.fillRect(r, p.brush());
    p.drawText(r, Qt::AlignLeft | Qt::AlignTop, s);
}

int textWidth(const QPainter &p, const QString &s) { return QFontMetrics(p.font()).horizontalAdvance(s); }

} // namespace

QImage drawTransferDiagram(const TTransferDiagram &d, const QColor &background)
{
    using namespace diagram;
    QImage img(Width, Height, QImage::Format_RGB32);
    img.fill(background);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen gray(QColor(128, 128, 128), 0);
    gray.setCapStyle(Qt::FlatCap);
    p.setPen(gray);
    p.setBrush(background);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    p.setFont(font);

    // A diagram without its own scale is labelled with outputScale(0).
    const TOutputScale &s = d.scale ? *d.scale : outputScale(0);
    auto axisText = [&](int row, const char *t) {
        const QString str = scaleText(t);
        // Right-aligned so every axis text ends at x = 42; a text 30 pixels wide starts at x = 12.
        text(p, 42 - textWidth(p, str), row, str);
    };
    axisText(0, s.top);
    // A live-zero scale has four texts and two inner grid lines (rows 54 and 102); the other kind
    // has three texts and one line at row 66.
    if (s.liveZero()) {
        axisText(48, s.middle);
        axisText(96, s.bottom);
        axisText(120, s.zeroLine);
        line(p, Left, 54, Right, 54);
        line(p, Left, 102, Right, 102);
    } else {
        axisText(60, s.middle);
        axisText(120, s.bottom);
        line(p, Left, 66, Right, 66);
    }
    for (int row : {6, 126, 127})
        line(p, Left, row, Right, row);
    line(p, StartX, 0, StartX, 130);
    line(p, EndX, 0, EndX, 130);
    // Centred under its column: a 20-pixel text at StartX starts at StartX - 10.
    text(p, StartX - textWidth(p, d.startText) / 2, 131, d.startText);
    text(p, EndX - textWidth(p, d.endText) / 2, 131, d.endText);

    // An invalid diagram returns here with only the grid and the range texts.
    if (!d.DiagramValid)
        return img;
    if (d.zeroColumn) {
        const int x0 = *d.zeroColumn;
        line(p, x0, 0, x0, 130);
        // The zero column is two pixels wide, at x0 - 1 and x0, with its "0" starting three pixels
        // left of x0.
        line(p, x0 - 1, 0, x0 - 1, 130);
        if (d.zeroText)
            text(p, x0 - 3, 131, QStringLiteral("0"));
    }
    QPen curve(QColor(0, 168, 151), 3);
    p.setPen(curve);
    QPolygon poly;
    for (const TDiagramPoint &pt : d.TransferPoints)
        poly << QPoint(static_cast<int>(std::nearbyint(pt.x)), diagramRow(pt.y));
    p.drawPolyline(poly);
    return img;
}

} // namespace pv
