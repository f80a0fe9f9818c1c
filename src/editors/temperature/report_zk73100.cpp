/*
 * Builds the ZK73100's report: its extra report texts, the settings rows and a second page that
 * lists the editable characteristic. reportRows fills a TSettingsRows like the other temperature
 * editors, but it names the user curve beside the sensor and adds an output-range row for the two
 * adjustable outputs. curvePage lays out a header of measuring point, date and units, then one row
 * per curve point.
 */
#include "editors/temperature/report_zk73100.h"

namespace pv::zk73100 {

// Passes the unit, the member's own name as a string and the given text to each ResourceString
// member.
#define RS(name, text) name(Unit, #name, text)

ReportTexts::ReportTexts()
    : TSensorRangeReportTexts(Unit),
      RS(rsausgangsbere, "Ausgangsbereich"),
      RS(rseingebbareke, "Eingebbare Kennlinie"),
      RS(rsdatum, "Datum"),
      RS(rssensortext, "Sensortext"),
      RS(rseingangssign, "Eingangssignal"),
      RS(rsanzeige, "Anzeige"),
      RS(rseingangswert, "Eingangswert [Ohm]"),
      RS(rstemperaturc, "Temperatur [°C]")
{
}

#undef RS

TReportTexts reportTexts() { return pv::reportTexts(reportStrings, rsmessstellennummer, rsdieseeinstel); }

namespace {

// The output codes whose range the user sets; only these two get an output-range row, in V or mA.
constexpr int VoltageOutput = 8;
constexpr int CurrentOutput = 9;

QString bracketed(const QString &unit) { return QStringLiteral(" [") + unit + u']'; }

} // namespace

QList<TReportRow> reportRows(const TReportSettings &s, const TText16 &curveName, const QLocale &locale)
{
    const ReportTexts &r = reportStrings;
    TSettingsRows rows;
    QString sensor = s.Sensor;
    // The curve name is trimmed and quoted after the sensor text, so sensor "X" with the name "Pt
    // " gives X: "Pt".
    if (s.UserCharacteristic)
        sensor += QStringLiteral(": \"") + text16ToString(curveName).trimmed() + u'"';
    rows.Sensor = {r.rssensor, sensor};
    rows.Connection = {rskompensation, s.Connection};
    if (s.LineResistance)
        rows.LineResistance = typedValueRow(rsofs2wire, *s.LineResistance, QStringLiteral("Ohm"));
    if (s.ManualTemperature)
        rows.ManualTemperature = typedValueRow(rsmantemp, *s.ManualTemperature, s.DisplayUnit);
    rows.Range = {rsmessbereich, QString()};
    rows.RangeStart = {r.rsmessbereichsanfang, reportRangeValue(s.RangeStart, s.SensorUnit, locale)};
    rows.RangeEnd = {r.rsmessbereichsende, reportRangeValue(s.RangeEnd, s.SensorUnit, locale)};
    rows.Output = {rsausgang, s.Output};
    if (s.OutputCode == VoltageOutput || s.OutputCode == CurrentOutput) {
        const QString unit = s.OutputCode == VoltageOutput ? QStringLiteral("V") : QStringLiteral("mA");
        // Start, the rsbis text and end, with both range values formatted in the same unit.
        rows.OutputRange = {r.rsausgangsbere, reportRangeValue(s.OutputStart, unit, locale) + u' ' + rsbis.text()
                                                  + u' ' + reportRangeValue(s.OutputEnd, unit, locale)};
    }
    rows.Characteristic = {rskennlinie, s.Characteristic};
    rows.ErrorValue = {rsbeifehler, s.ErrorValue};
    return settingsReportRows(rows);
}

TCurvePage curvePage(const TText16 &measuringPoint, const QDate &today, const TCurveReport &curve,
                     const QString &sensorUnit, const QLocale &locale)
{
    const ReportTexts &r = reportStrings;
    // Only the low nibble of Kinds selects the input kind: 0 means a resistance input in Ohm, any
    // other value mV; the high nibble plays no part here.
    const bool ohm = (curve.Kinds & 0x0F) == 0;
    const QString inputUnit = ohm ? rsohm.text() : QStringLiteral("mV");
    TCurvePage page;
    page.Title = r.rseingebbareke;
    // The empty rows separate the header, the curve description and the column heading, whose two
    // extra cells name the input and output columns with their units.
    page.Rows = {
        {rsmessstellennummer, reportMeasuringPoint(measuringPoint)},
        {r.rsdatum, reportDate(today)},
        {},
        {r.rssensortext, text16ToString(curve.Name)},
        {r.rseingangssign, inputUnit},
        {r.rsanzeige, sensorUnit},
        {},
        {rskennlinie, r.rseingangswert + bracketed(inputUnit), r.rstemperaturc + bracketed(sensorUnit)},
    };
    // One row for each of the 21 points. Ohm inputs show one decimal and mV inputs three, and the
    // output is printed by QString::number as it stands.
    for (const TCurvePoint &p : curve.Points)
        page.Rows.append({QString(), reportNumber(p.InputValue, ohm ? 1 : 3, locale), QString::number(p.OutputValue)});
    return page;
}

} // namespace pv::zk73100
