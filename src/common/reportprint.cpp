/*
 * Builds a printed report as drawing steps in printer dots, converting millimetres with the
 * printer's resolution. Steps are appended in call order. A text step copies the font size and
 * boldness in force when it is added, so the font changes inside head and signatureAndFooter apply
 * to every later text call.
 */
#include "common/reportprint.h"

#include <algorithm>

#include "common/utils.h"

#include <cmath>

namespace pv {

int TPrintLayout::mmX(int mm) const { return MmToDots(mm, m.geometry.dpiX); }
int TPrintLayout::mmY(int mm) const { return MmToDots(mm, m.geometry.dpiY); }

void TPrintLayout::text(int x, int y, const QString &s)
{
    // An empty text adds no step, but rows still moves y down past it.
    if (s.isEmpty())
        return;
    TPrintOp op;
    op.kind = TPrintOp::Text;
    op.x = x;
    op.y = y;
    op.text = s;
    op.fontSize = fontSize;
    op.bold = bold;
    ops.append(op);
}

void TPrintLayout::picture(const QVariant &picture, int x, int y, int w, int h)
{
    TPrintOp op;
    op.kind = TPrintOp::Picture;
    op.x = x;
    op.y = y;
    op.width = w;
    op.height = h;
    op.picture = picture;
    ops.append(op);
}

void TPrintLayout::line(int x1, int y1, int x2, int y2)
{
    TPrintOp op;
    op.kind = TPrintOp::Line;
    op.x = x1;
    op.y = y1;
    op.width = x2 - x1;
    op.height = y2 - y1;
    ops.append(op);
}

void TPrintLayout::newPage()
{
    TPrintOp op;
    op.kind = TPrintOp::NewPage;
    ops.append(op);
}

void TPrintLayout::head(const TPrintColumns &c, const QString &title)
{
    const int logoHeight = printLogoHeightMm(m.logoAspect);
    if (logoHeight > 0)
        picture(QStringLiteral("IDB_LOGO"), c.X0, c.Y0, mmX(50), mmY(logoHeight));
    fontSize = 14;
    bold = true;
    text(c.X1, c.Y0 + mmY(26), title);
    fontSize = 11;
    bold = false;
}

int TPrintLayout::rows(const TPrintColumns &c, int y, const QList<TReportRow> &rows, int step)
{
    for (const TReportRow &row : rows) {
        text(c.X0, y, row.Label);
        text(c.X1, y, row.Value);
        y += step > 0 ? step : m.lineStep11;
    }
    return y;
}

int TPrintLayout::rowStepWithin(int top, int bottom, qsizetype rows) const
{
    const int step = m.lineStep11;
    // The rows fit when the last row's top plus one step stays within bottom. For example, top
    // 100, bottom 500, step 100 and 5 rows need 600, so the step becomes (500-100-100)/4 = 75, and
    // it never drops below 1 dot.
    if (rows < 2 || top + (rows - 1) * step + step <= bottom)
        return step;
    return std::max(1, int((bottom - top - step) / (rows - 1)));
}

void TPrintLayout::signatureAndFooter(const TPrintColumns &c, int y, const QString &date, const QString &signature,
                                      int footerTopMm, const QString &footer1, const QString &footer2)
{
    text(c.XD, y, date);
    y += m.lineStep11;
    fontSize = 9;
    bold = false;
    text(c.XD, y, signature);
    line(c.XD, y, c.XD + mmX(100), y);

    // The footer sits at a fixed depth below the origin, whatever y the signature ended at.
    y = c.Y0 + mmY(footerTopMm);
    line(c.XF, y, c.XF + mmX(175), y);
    y += mmY(1);
    text(c.XF, y, footer1);
    y += m.lineStep9;
    text(c.XF, y, footer2);
}

TPrintColumns printColumns(const TPrinterGeometry &g)
{
    TPrintColumns c;
    // Subtracting the offsets turns distances from the paper edge into canvas positions: X0 lies
    // 35 mm from the left edge, XF lies 14 mm left of X0, and X3 lies 120 mm right of X0.
    c.X0 = MmToDots(35, g.dpiX) - g.offsetLeft;
    c.Y0 = MmToDots(15, g.dpiY) - g.offsetTop;
    c.X1 = c.X0 + MmToDots(60, g.dpiX);
    c.XD = c.X0 + MmToDots(45, g.dpiX);
    c.XF = c.X0 - MmToDots(14, g.dpiX);
    c.X2 = c.X1 + MmToDots(30, g.dpiX);
    c.X3 = c.X2 + MmToDots(30, g.dpiX);
    return c;
}

int printLogoHeightMm(double aspect)
{
    // Zero, negative and NaN aspects all give 0, which head takes as no logo; an aspect of 2.5
    // gives 20 mm.
    if (!(aspect > 0))
        return 0;
    return int(std::nearbyint(50.0 / aspect));
}

int printLineStep(int textHeightDots) { return int(std::nearbyint(textHeightDots * 1.2)); }

} // namespace pv
