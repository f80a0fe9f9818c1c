/*
 * Turns a two-channel snapshot into report content and then into print operations.
 * buildTwoChannelReport picks the model's texts and copies the snapshot's values;
 * layoutTwoChannelPrintedReport places that content on one sheet, so building has to come before
 * layout.
 */
#include "editors/twochannel/twochannelreport.h"

namespace pv::twochannel {

namespace {

const TTwoChannelReportUnitTexts zp36500Texts("zp36500report");
const TTwoChannelReportUnitTexts zp6150Texts("zp6150report");

} // namespace

TTwoChannelReportUnitTexts::TTwoChannelReportUnitTexts(const char *unit)
    : TReportUnitTexts(unit), rsmessstellennummer(unit, "rsmessstellennummer", "Messstellennummer")
{
}

const TTwoChannelReportUnitTexts &twoChannelReportTexts(TwoChannelModel model)
{
    // Any model other than the ZP36500 gets the ZP6150 texts.
    return model == TwoChannelModel::ZP36500 ? zp36500Texts : zp6150Texts;
}

TTwoChannelReport buildTwoChannelReport(const TTwoChannelReportSnapshot &s, const QDate &today)
{
    const TTwoChannelReportUnitTexts &t = twoChannelReportTexts(s.Model);
    TTwoChannelReport r;
    r.Title = t.rskonfigurationsprotok;
    r.Head = reportHeadRows(t, t.rsmessstellennummer, s.MeasuringPoint, s.DeviceTitle, s.Firmware, s.SerialNumber);
    r.DipSection = s.Model == TwoChannelModel::ZP36500;
    if (r.DipSection) {
        // The row's value stays empty unless the PC-mode note shows, so the layout then draws the
        // label alone.
        r.Dip = {t.rsdipschalter, s.PcNoteShown ? s.PcNote : QString()};
        r.DipS1 = s.DipS1;
    }
    r.Date = reportDate(today);
    r.DateSignature = t.rsdatumsignatur;
    r.Footer1 = t.rsfooter1;
    r.Footer2 = t.rsfooter2;
    return r;
}

QList<TPrintOp> layoutTwoChannelPrintedReport(const TTwoChannelReport &r, const TPrintMetrics &m)
{
    TPrintLayout p(m);
    const TPrintColumns c = printColumns(m.geometry);
    const int s = m.lineStep11;
    // The head rows start 45 mm below the columns' first y.
    int y = c.Y0 + p.mmY(45);

    p.head(c, r.Title);
    y = p.rows(c, y, r.Head);
    if (r.DipSection) {
        p.text(c.X0, y, r.Dip.Label);
        // Only a drawn note moves the picture down a line; without it the picture starts on the
        // label's line.
        if (!r.Dip.Value.isEmpty()) {
            p.text(c.X1, y, r.Dip.Value);
            y += s;
        }
        p.picture(r.DipS1, c.X1, y, p.mmX(39), p.mmY(13));
        y += p.mmY(14);
        p.text(c.X1, y, QString::fromLatin1(ReportDipNamesPrint));
        y += 3 * s;
    }
    p.signatureAndFooter(c, y, r.Date, r.DateSignature, 264, r.Footer1, r.Footer2);
    return p.ops;
}

} // namespace pv::twochannel
