/*
 * Serves the report of the four ZK73300-family editors from one code path. zkReportTexts picks the
 * model's report-text set, and the other two functions combine it with the window texts passed in.
 * The rows use the shared TSettingsRows layout but fill no line-resistance, manual-temperature or
 * output-range row.
 */
#include "editors/temperature/report_zk73300family.h"

namespace pv {

const ZkReportTexts &zkReportTexts(ZkModel model)
{
    switch (model) {
    case ZkModel::ZK73500:
        return zk73500ReportTexts;
    case ZkModel::ZK73700:
        return zk73700ReportTexts;
    case ZkModel::ZK73900:
        return zk73900ReportTexts;
    case ZkModel::ZK73300:
        // ZK73300 and any value outside the listed cases fall through to the ZK73300 texts.
        break;
    }
    return zk73300ReportTexts;
}

TReportTexts zkFamilyReportTexts(const ZkFamilyTexts &w, const ZkReportTexts &r)
{
    return reportTexts(r, w.rsmessstellennummer, w.rsdieseeinstel);
}

QList<TReportRow> zkFamilyReportRows(const ZkFamilyTexts &w, const ZkReportTexts &r,
                                     const TZkReportSettings &s, const QLocale &locale)
{
    TSettingsRows rows;
    rows.Sensor = {r.rssensor, s.Sensor};
    rows.Connection = {w.rskompensation, s.Connection};
    rows.Range = {w.rsmessbereich, QString()};
    rows.RangeStart = {r.rsmessbereichsanfang, reportRangeValue(s.RangeStart, s.UnitText, locale)};
    rows.RangeEnd = {r.rsmessbereichsende, reportRangeValue(s.RangeEnd, s.UnitText, locale)};
    rows.Output = {w.rsausgang, s.Output};
    rows.Characteristic = {w.rskennlinie, s.Characteristic};
    rows.ErrorValue = {w.rsbeifehler, s.ErrorValue};
    return settingsReportRows(rows);
}

} // namespace pv
