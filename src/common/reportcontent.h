#pragma once
// What every editor family's configuration report shares, whatever the
// family puts into it: the row of the report table, the texts each editor
// unit carries for its report, and the texts the report derives itself.

#include "common/resourcestring.h"
#include "common/textfield.h"

#include <QDate>
#include <QList>
#include <QString>
#include <utility>

namespace pv {

// One line of the report table: label column, value column and a third
// column that only some rows fill. A blank row has all empty.
struct TReportRow {
    TReportRow() = default;
    TReportRow(QString label, QString value, QString third = QString())
        : Label(std::move(label)), Value(std::move(value)), Third(std::move(third)) {}
    QString Label;
    QString Value;
    QString Third;
    bool operator==(const TReportRow &) const = default;
};

// The report texts every editor unit carries beside its window texts, each
// unit its own copy (declare one per unit at namespace scope).
struct TReportUnitTexts {
    explicit TReportUnitTexts(const char *unit);

    ResourceString rskonfigurationsprotok, rsversion, rsgert, rsfirmware, rsseriennummer;
    ResourceString rsdipschalter, rsdatumsignatur, rsfooter1, rsfooter2;
};

inline constexpr int MeasuringPointRuleLength = 29;
inline constexpr const char *ReportProgramVersion = "3.10.0";
// The switch names under the two DIP pictures, on the page and on paper.
inline constexpr const char *ReportDipNamesPage = " S1                                 S2";
inline constexpr const char *ReportDipNamesPrint = "S1                                  S2";

// The measuring point as the device holds it (up to the first NUL, blanks
// kept); empty when there is none.
QString reportMeasuringPointText(const TText16 &field);
// The report title, followed by " - " and the measuring point when there is one.
QString reportDocumentTitle(const QString &title, const TText16 &field);
// "Parvisto Version 3.10.0" with the unit's word for version.
QString reportCreator(const QString &versionWord);

// The rows a limit-value or two-channel report opens with: the measuring
// point (a rule of underscores when it holds nothing but blanks), a blank
// row, the device, its firmware and serial number when known, a blank row.
QList<TReportRow> reportHeadRows(const TReportUnitTexts &t, const QString &measuringPointLabel,
                                 const QString &measuringPoint, const QString &deviceTitle, uint16_t firmware,
                                 uint32_t serialNumber);

// Day, month and year as "DD.MM.YYYY".
QString reportDate(const QDate &date);

} // namespace pv
