#pragma once
// A printed report as a list of drawing steps in printer dots, so that its
// layout can be computed (and checked) without a printer; the printing window
// carries the steps out on the printer's canvas.

#include "common/reportcontent.h"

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

// What a printed layout measures on the printer before it places anything.
struct TPrintMetrics {
    TPrinterGeometry geometry;
    int lineStep11 = 0; // line step of the 11-point font, dots
    int lineStep9 = 0;  // of the 9-point font
    double logoAspect = 0; // width / height of the logo; 0 when there is none
};

// The line step of a font: the height of its text, times 1.2, rounded to whole dots.
int printLineStep(int textHeightDots);

// The columns in dots on the canvas.
struct TPrintColumns {
    int X0; // label column
    int Y0; // top of the logo
    int X1; // value column
    int XD; // date and signature; values of the characteristic page
    int XF; // footer; labels of the characteristic page
    int X2; // third column of the characteristic page; second value column
    int X3; // time column
};

TPrintColumns printColumns(const TPrinterGeometry &g);
// The logo's height for its 50 mm width, in whole millimetres.
int printLogoHeightMm(double aspect);

// Collects the drawing steps of a printed report in the current font; empty
// texts draw nothing.
class TPrintLayout {
public:
    explicit TPrintLayout(const TPrintMetrics &m) : m(m) {}

    int mmX(int mm) const;
    int mmY(int mm) const;

    void text(int x, int y, const QString &s);
    void picture(const QVariant &picture, int x, int y, int w, int h);
    void line(int x1, int y1, int x2, int y2);
    void newPage();
    // The logo 50 mm wide at the origin and the title (14 point bold) beside
    // it; the font is 11 point regular after it.
    void head(const TPrintColumns &c, const QString &title);
    // Rows from y down, label at X0 and value at X1, one 11-point line step
    // each (or step dots when given); gives the top of the next row.
    int rows(const TPrintColumns &c, int y, const QList<TReportRow> &rows, int step = 0);
    // The line step that lets rows starting at top end above bottom: the
    // 11-point step, or less for a table too long for that room.
    int rowStepWithin(int top, int bottom, qsizetype rows) const;
    // The date at y with the signature caption on its line one row below (9
    // point), and the footer: a rule footerTopMm below the origin with the two
    // footer lines under it. The font is 9 point after it.
    void signatureAndFooter(const TPrintColumns &c, int y, const QString &date, const QString &signature,
                            int footerTopMm, const QString &footer1, const QString &footer2);

    const TPrintMetrics &m;
    QList<TPrintOp> ops;
    int fontSize = 11;
    bool bold = false;
};

} // namespace pv
