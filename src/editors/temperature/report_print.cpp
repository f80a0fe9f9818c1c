#include "editors/temperature/report_print.h"

#include "common/utils.h"


namespace pv {

QList<TPrintOp> layoutPrintedReport(const TTemperatureReport &r, const TPrintMetrics &m)
{
    TPrintLayout p(m);
    const TPrintColumns c = printColumns(m.geometry);

    p.head(c, r.Texts.Title);
    // A long table (a device read, a line or reference row and an adjustable
    // output) would run under the PC-mode note or the DIP switches below it:
    // its rows close up to end above the first of them.
    const bool note = r.HasPcModeNote && r.PcModeNoteShown;
    const int tableTop = c.Y0 + p.mmY(45);
    const int tableBottom = c.Y0 + p.mmY(note ? 130 : r.DipBlock ? 135 : 160);
    p.rows(c, tableTop, r.Rows, p.rowStepWithin(tableTop, tableBottom, r.Rows.size()));

    if (note)
        p.text(c.X1, c.Y0 + p.mmY(130), r.Texts.PcModeNote);
    if (r.DipBlock) {
        p.text(c.X0, c.Y0 + p.mmY(138), r.Texts.DipSwitches);
        p.picture(r.DipS1, c.X1, c.Y0 + p.mmY(135), p.mmX(39), p.mmY(13));
        p.picture(r.DipS2, c.X1 + p.mmX(42), c.Y0 + p.mmY(135), p.mmX(39), p.mmY(13));
    }
    p.picture(r.ConnectionPicture, c.X0, c.Y0 + p.mmY(160), p.mmX(50), p.mmY(36));
    p.picture(r.Diagram, c.X1, c.Y0 + p.mmY(160), p.mmX(65), p.mmY(47));
    if (r.DipBlock)
        p.text(c.X1, c.Y0 + p.mmY(149), QString::fromLatin1(ReportDipNamesPrint));

    p.signatureAndFooter(c, c.Y0 + p.mmY(220), r.Date, r.Texts.DateSignature, 254, r.Texts.Footer1,
                         r.Texts.Footer2);

    if (r.CurvePage) {
        p.newPage();
        int Y = c.Y0 + p.mmY(45);
        p.fontSize = 13;
        p.bold = true;
        p.text(c.XD, c.Y0 + p.mmY(26), r.CurvePage->Title);
        p.fontSize = 11;
        p.bold = false;
        const int L = m.lineStep11;
        for (const TReportRow &row : r.CurvePage->Rows) {
            p.text(c.XF, Y, row.Label);
            p.text(c.XD, Y, row.Value);
            p.text(c.X2, Y, row.Third);
            Y += L;
        }
    }
    return p.ops;
}

} // namespace pv
