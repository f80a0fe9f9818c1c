#pragma once
// The printed configuration report of the temperature editors: the rows and
// pictures of the PDF report, placed in millimetres from the paper's top-left
// corner and converted to printer dots, each distance on its own.

#include "common/reportprint.h"
#include "editors/temperature/report.h"

namespace pv {

struct TPrintMetrics {
    TPrinterGeometry geometry;
    int lineStep11 = 0; // line step of the 11-point font, dots
    int lineStep9 = 0;  // of the 9-point font
    double logoAspect = 0; // width / height of the logo; 0 when there is none
};

// The columns in dots on the canvas.
struct TPrintColumns {
    int X0; // label column
    int Y0; // top of the logo
    int X1; // value column
    int XD; // date and signature; values of the characteristic page
    int XF; // footer; labels of the characteristic page
    int X2; // third column of the characteristic page
};

TPrintColumns printColumns(const TPrinterGeometry &g);
// The logo's height for its 50 mm width, in whole millimetres.
int printLogoHeightMm(double aspect);

// The drawing steps of the report, pages separated by NewPage.
QList<TPrintOp> layoutPrintedReport(const TTemperatureReport &report, const TPrintMetrics &m);

} // namespace pv
