#pragma once
// What a temperature editor's configuration report shows, independent of
// where it goes (PDF page or printer): the texts of the editor's unit, the
// table rows, the derived texts (measuring point, numbers, date) and which
// blocks are present. Each model supplies its texts and its own rows; the
// rows every model shares are built here.

#include "common/reportcontent.h"
#include "common/utils.h"
#include "editors/temperature/devicedata.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace pv {

// The report texts as the editor's unit currently has them.
struct TReportTexts {
    QString Title;          // report title, also the document title
    QString Version;        // "Version"
    QString MeasuringPoint; // label of the measuring-point row
    QString Device;
    QString Firmware;
    QString SerialNumber;
    QString DipSwitches;    // caption of the DIP-switch pictures
    QString PcModeNote;     // "this setting is possible in PC mode only"
    QString DateSignature;  // caption under the signature line
    QString Footer1;
    QString Footer2;
};

// The unit texts of a model whose window words its sensor and range ends
// otherwise than the report does.
struct TSensorRangeReportTexts : TReportUnitTexts {
    explicit TSensorRangeReportTexts(const char *unit);

    ResourceString rssensor, rsmessbereichsanfang, rsmessbereichsende;
};

// The report texts as the unit has them now, with the two the window shares:
// the measuring-point label and the PC-mode note (empty for a model without one).
TReportTexts reportTexts(const TReportUnitTexts &unit, const QString &measuringPointLabel,
                         const QString &pcModeNote = QString());

// The second page of an editable characteristic: its title and its rows.
struct TCurvePage {
    QString Title;
    QList<TReportRow> Rows;
};

// What a model hands to the report: everything beyond the frame's own data.
struct TTemperatureReportContent {
    TReportTexts Texts;
    QString FirmwareText;       // empty when no firmware has been read
    QString DeviceTitle;        // the caption of the editor's title label
    QList<TReportRow> ModelRows; // the rows after the common ones
    QVariant ConnectionPicture;  // a picture name or a drawn picture
    std::optional<TCurvePage> CurvePage;
};

// One report as the PDF page and the printer draw it.
struct TTemperatureReport {
    TReportTexts Texts;
    QString DocumentTitle;
    QString Creator;
    QString Subject;             // the editor window's caption
    QList<TReportRow> Rows;      // common rows, then the model's
    bool DipBlock = true;        // DIP pictures with caption and switch names
    QVariant DipS1, DipS2;
    bool HasPcModeNote = false;  // the model has the PC-mode note ...
    bool PcModeNoteShown = false; // ... and it is shown now
    QVariant ConnectionPicture;
    QVariant Diagram;
    QString Date;
    std::optional<TCurvePage> CurvePage;
};

// The measuring point for the value column: the text, or a rule of 29
// underscores to be filled in by hand when there is none.
QString reportMeasuringPoint(const TText16 &field);
// A value with a fixed number of decimals (no grouping) and the decimal
// separator of the given locale, by default the user's regional settings.
QString reportNumber(double value, int decimals, const QLocale &locale = SystemLocale());
// The rows every model starts with: measuring point, blank, device, firmware,
// serial number (left out when it is 0), blank. firmwareText is the model's
// firmware text (empty when none has been read).
QList<TReportRow> commonReportRows(const TReportTexts &texts, const TText16 &measuringPoint,
                                   const QString &deviceTitle, const QString &firmwareText,
                                   uint32_t serialNumber);

// The report of a model's content with the record's measuring point and
// serial number, the window caption and the date; pictures are left to the caller.
TTemperatureReport composeTemperatureReport(const TTemperatureReportContent &content,
                                            const TText16 &measuringPoint, uint32_t serialNumber,
                                            const QString &windowCaption, const QDate &today);

// The settings part of the table, shared by every model: sensor, connection,
// the optional line resistance and manual reference temperature, blank, the
// range caption with start and end, blank, output, the optional output range,
// characteristic and error value. A row that is absent takes no line.
struct TSettingsRows {
    TReportRow Sensor, Connection;
    std::optional<TReportRow> LineResistance, ManualTemperature;
    TReportRow Range, RangeStart, RangeEnd;
    TReportRow Output;
    std::optional<TReportRow> OutputRange;
    TReportRow Characteristic, ErrorValue;
};
QList<TReportRow> settingsReportRows(const TSettingsRows &rows);
// A typed value as the report shows it: the edit's text trimmed, a blank, the unit.
TReportRow typedValueRow(const QString &label, const QString &typed, const QString &unit);
// A range end: the value with one decimal, a blank, the unit.
QString reportRangeValue(double value, const QString &unit, const QLocale &locale = SystemLocale());

struct TReportPage;
// Fills the report page for the first page of a report: switches off what the
// report does not use, sets the document information, captions, table,
// pictures and date. The page must have been laid out (PDFReportLayout).
void fillReportPage(TReportPage &page, const TTemperatureReport &report);
// Turns the filled page into the characteristic page: only title and the
// three text columns stay printable.
void fillCurvePage(TReportPage &page, const TCurvePage &curve);

} // namespace pv
