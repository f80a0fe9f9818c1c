#include "editors/temperature/report_z81k73400.h"

namespace pv::z81k73400 {

ReportTexts::ReportTexts()
    : TReportUnitTexts(Unit), rstemperaturmessbereic(Unit, "rstemperaturmessbereic", "Temperatur-Messbereich")
{
}

TReportTexts reportTexts() { return pv::reportTexts(reportStrings, rsmessstellennummer); }

QList<TReportRow> reportRows(const TReportSettings &s)
{
    // The window's group captions carry the blanks that set them off from
    // the frame line; the report's labels stand without them.
    const auto label = [](const ResourceString &text) { return text.text().trimmed(); };
    TSettingsRows rows;
    rows.Sensor = {label(rssensor), s.Sensor};
    rows.Connection = {label(rskompensation), s.Connection};
    rows.Range = {reportStrings.rstemperaturmessbereic, QString()};
    rows.RangeStart = {rsmessbereichsanfang, s.RangeStart};
    rows.RangeEnd = {rsmessbereichsende, s.RangeEnd};
    rows.Output = {label(rsausgang), s.Output};
    rows.Characteristic = {label(rskennlinie), s.Characteristic};
    rows.ErrorValue = {label(rsbeifehler), s.ErrorValue};
    return settingsReportRows(rows);
}

} // namespace pv::z81k73400
