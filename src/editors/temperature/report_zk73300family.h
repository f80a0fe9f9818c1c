#pragma once
// The configuration report of the four ZK73300-family editors: the report
// texts each unit has beside its window texts, and the family's table rows.

#include "common/resourcestring.h"
#include "editors/temperature/report.h"
#include "editors/temperature/zk73300family_sensors.h"
#include "editors/temperature/zk73300family_texts.h"

namespace pv {

// The report texts of one family unit that its window texts do not have.
using ZkReportTexts = TSensorRangeReportTexts;

inline const ZkReportTexts zk73300ReportTexts{"zk73300"};
inline const ZkReportTexts zk73500ReportTexts{"zk73500"};
inline const ZkReportTexts zk73700ReportTexts{"zk73700"};
inline const ZkReportTexts zk73900ReportTexts{"zk73900"};

const ZkReportTexts &zkReportTexts(ZkModel model);

// The report texts as the unit has them now.
TReportTexts zkFamilyReportTexts(const ZkFamilyTexts &window, const ZkReportTexts &report);

// The settings as the window shows them: item texts of the lists and radio
// groups (empty for no selection), the range values in the display unit.
struct TZkReportSettings {
    QString Sensor;
    QString Connection;
    double RangeStart = 0;
    double RangeEnd = 0;
    QString UnitText; // "°C" or "°F"
    QString Output;
    QString Characteristic;
    QString ErrorValue;
};

// The rows that follow the common ones.
QList<TReportRow> zkFamilyReportRows(const ZkFamilyTexts &window, const ZkReportTexts &report,
                                     const TZkReportSettings &settings,
                                     const QLocale &locale = SystemLocale());

} // namespace pv
