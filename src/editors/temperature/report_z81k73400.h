#pragma once
// The configuration report of the Z81K73400 editor: the report texts its
// unit has beside its window texts, and the table rows of the settings as
// the window shows them (its range ends are list items).

#include "editors/temperature/report.h"
#include "editors/temperature/z81k73400_texts.h"

namespace pv::z81k73400 {

struct ReportTexts : TReportUnitTexts {
    ReportTexts();

    ResourceString rstemperaturmessbereic;
};

inline const ReportTexts reportStrings;

// The report texts as the unit has them now.
TReportTexts reportTexts();

// The selected item texts of the window (empty for no selection).
struct TReportSettings {
    QString Sensor;
    QString Connection;
    QString RangeStart;
    QString RangeEnd;
    QString Output;
    QString Characteristic;
    QString ErrorValue;
};

// The rows that follow the common ones.
QList<TReportRow> reportRows(const TReportSettings &settings);

} // namespace pv::z81k73400
