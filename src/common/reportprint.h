#pragma once
// A printed report as a list of drawing steps in printer dots, so that its
// layout can be computed (and checked) without a printer; the printing window
// carries the steps out on the printer's canvas.

#include <QList>
#include <QString>
#include <QVariant>

namespace pv {

struct TPrintOp {
    enum Kind { Text, Picture, Line, NewPage };
    Kind kind = Text;
    int x = 0; // text: top-left corner; picture: rectangle; line: start
    int y = 0;
    int width = 0; // picture: size; line: end point (x + width, y + height)
    int height = 0;
    QString text;
    int fontSize = 11; // points
    bool bold = false;
    QVariant picture; // a picture name or a drawn picture
};

// Where the canvas lies on the paper: the resolution and how far the printable
// area (the canvas origin) is from the left and top paper edges, in dots.
struct TPrinterGeometry {
    int dpiX = 600;
    int dpiY = 600;
    int offsetLeft = 0;
    int offsetTop = 0;
};

// The line step of a font: the height of its text, times 1.2, rounded to whole dots.
int printLineStep(int textHeightDots);

} // namespace pv
