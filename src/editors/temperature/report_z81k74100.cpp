/*
 * Builds the Z81K74100's report texts and its settings rows by filling a TSettingsRows from the
 * window's settings and handing it to settingsReportRows. Line resistance and manual temperature
 * get rows only while their typed texts are present, with the fixed units Ohm and °C. The range
 * row has no value of its own and heads the start and end rows.
 */
#include "editors/temperature/report_z81k74100.h"

namespace pv::z81k74100 {

TReportTexts reportTexts() { return pv::reportTexts(reportStrings, rsmessstellennummer); }

QList<TReportRow> reportRows(const TReportSettings &s, const QLocale &locale)
{
    TSettingsRows rows;
    rows.Sensor = {reportStrings.rssensor, s.Sensor};
    rows.Connection = {rskompensation, s.Connection};
    if (s.LineResistance)
        rows.LineResistance = typedValueRow(rsofs2wire, *s.LineResistance, QStringLiteral("Ohm"));
    if (s.ManualTemperature)
        rows.ManualTemperature = typedValueRow(rsmantemp, *s.ManualTemperature, QStringLiteral("°C"));
    rows.Range = {rsmessbereich, QString()};
    rows.RangeStart = {reportStrings.rsmessbereichsanfang, reportRangeValue(s.RangeStart, s.RangeUnit, locale)};
    rows.RangeEnd = {reportStrings.rsmessbereichsende, reportRangeValue(s.RangeEnd, s.RangeUnit, locale)};
    rows.Output = {rsausgang, s.Output};
    rows.Characteristic = {rskennlinie, s.Characteristic};
    rows.ErrorValue = {rsbeifehler, s.ErrorValue};
    return settingsReportRows(rows);
}

} // namespace pv::z81k74100
