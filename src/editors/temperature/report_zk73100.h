#pragma once
// The configuration report of the ZK73100 editor: the report texts its unit
// has beside its window texts, the table rows of the settings as the window
// shows them, and the second page that lists an editable characteristic.

#include "editors/temperature/report.h"
#include "editors/temperature/zk73100_texts.h"

#include <array>
#include <optional>

namespace pv::zk73100 {

struct ReportTexts : TSensorRangeReportTexts {
    ReportTexts();

    ResourceString rsausgangsbere;
    // the characteristic page
    ResourceString rseingebbareke, rsdatum, rssensortext, rseingangssign, rsanzeige, rseingangswert,
        rstemperaturc;
};

inline const ReportTexts reportStrings;

// The report texts as the unit has them now.
TReportTexts reportTexts();

// The settings as the window shows them: item texts (empty for no
// selection), the typed texts of the line-resistance and manual-temperature
// edits while they are shown, the range values in the sensor's unit.
struct TReportSettings {
    QString Sensor;
    bool UserCharacteristic = false; // the selected row is the editable characteristic
    QString Connection;
    std::optional<QString> LineResistance;
    std::optional<QString> ManualTemperature;
    QString DisplayUnit; // "°C" or "°F"
    double RangeStart = 0;
    double RangeEnd = 0;
    QString SensorUnit; // the window's unit of the range values
    QString Output;
    int OutputCode = 0;
    double OutputStart = 0; // the adjustable output range
    double OutputEnd = 0;
    QString Characteristic;
    QString ErrorValue;
};

// The rows that follow the common ones. The characteristic's sensor text
// names the curve; an adjustable output adds its range.
QList<TReportRow> reportRows(const TReportSettings &settings, const TText16 &curveName,
                             const QLocale &locale = SystemLocale());

// The characteristic as the device record holds it.
struct TCurveReport {
    TText16 Name{};
    uint8_t Kinds = 0; // low nibble: input kind, 0 Ohm, otherwise mV
    std::array<TCurvePoint, 21> Points{};
};

// The second page: measuring point, date, the curve's name and units, then
// its 21 points (input and output column).
TCurvePage curvePage(const TText16 &measuringPoint, const QDate &today, const TCurveReport &curve,
                     const QString &sensorUnit, const QLocale &locale = SystemLocale());

} // namespace pv::zk73100
