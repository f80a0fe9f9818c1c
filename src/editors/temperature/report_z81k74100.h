#pragma once
// The configuration report of the Z81K74100 editor: the report texts its
// unit has beside its window texts, and the table rows of the settings as
// the window shows them. The Z81K74100 has no DIP switches and works in °C.

#include "editors/temperature/report.h"
#include "editors/temperature/z81k74100_texts.h"

#include <optional>

namespace pv::z81k74100 {

inline const TSensorRangeReportTexts reportStrings{Unit};

// The report texts as the unit has them now.
TReportTexts reportTexts();

// The settings as the window shows them: item texts (empty for no
// selection), the typed texts of the line-resistance and manual-temperature
// edits while they are shown, the range values with the unit of the sensor.
struct TReportSettings {
    QString Sensor;
    QString Connection;
    std::optional<QString> LineResistance;
    std::optional<QString> ManualTemperature;
    double RangeStart = 0;
    double RangeEnd = 0;
    QString RangeUnit; // rangeUnit() of the selected sensor row
    QString Output;
    QString Characteristic;
    QString ErrorValue;
};

// The rows that follow the common ones.
QList<TReportRow> reportRows(const TReportSettings &settings, const QLocale &locale = SystemLocale());

} // namespace pv::z81k74100
