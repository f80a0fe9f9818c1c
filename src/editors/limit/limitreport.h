#pragma once
// The limit-value editors' configuration report, independent of where it
// goes: the window hands over what its controls display and what its record
// holds (a snapshot), and the report is built from that alone. The same
// report is put on the shared PDF page and laid out for the printer.

#include "common/reportcontent.h"
#include "common/reportprint.h"
#include "common/textfield.h"
#include "editors/limit/limitmodel.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace pv {
struct TReportPage;
}

namespace pv::limit {

// The report texts of a limit-value unit (ZV58300; ZV58500 and ZV58700 share one).
struct TLimitReportUnitTexts : TReportUnitTexts {
    explicit TLimitReportUnitTexts(const char *unit);

    ResourceString rsmessstellennummer, rseingang, rseingangsfilt, rsein, rsaus, rsalarm;
    ResourceString rsschaltpunkt, rshysterese, rsmax, rsmin, rshigh, rslow, rsteachin;
    ResourceString rswirkrichtung, rsschaltverzoe, rsquittungsbet, rsmeldeausgang;
};

const TLimitReportUnitTexts &limitReportTexts(TLimitModel model);
// The unit whose catalogue entries the report texts of a model take.
const char *limitReportUnit(TLimitModel model);

// What the window shows at the moment of the command: the record's fields
// after the controls went into it, and the controls' display texts exactly as
// shown (spin edits with their decimals and separator).
struct TLimitReportSnapshot {
    TLimitModel Model = TLimitModel::ZV58300;
    QString Language = QStringLiteral("de");
    QString WindowCaption;

    // The record.
    TText16 MeasuringPoint{};
    uint32_t SerialNumber = 0;
    uint16_t Firmware = 0;
    uint16_t FaultMask = 0;
    uint16_t FaultOnDelay = 0;   // 0.1 s
    uint16_t FaultMinOnTime = 0; // 0.1 s

    QString DeviceTitle;   // Label1
    int InputIndex = -1;   // EingangComboBox
    QString InputText;     // its selected item
    QString UnitText;      // ComboBoxMWZ (ZV58300)
    QString AcDcText;      // ComboBoxACDC (ZV58500, ZV58700)
    QString ShuntVoltage;  // FloatSpinEditShuntV (ZV58500)
    QString ShuntCurrent;  // FloatSpinEditShuntA
    QString ShuntAt;       // Label42
    bool FilterOff = false; // RadioButtonFilterOFF
    int Alarm = -1;        // AlarmRadioGroup
    QString AlarmText;
    QString Min, Max;      // FloatSpinEditMin, FloatSpinEditMax
    QString Hyst;          // FloatSpinEditHyst (ZV58300)
    QString HystMin, HystMax; // FloatSpinEditHystMin, FloatSpinEditHystMax
    QString TeachIn;       // caption of the selected teach-in button, RadioButtonTeachInOFF's otherwise
    QString Contact;       // WirkrichtungRadioGroup item
    int DelayMode = 0;     // DelayComboBox
    QString DelayText;
    QString Delay;         // FloatSpinEditDelay
    QString OnDelayCaption, OffDelayCaption, MinTimeCaption, MaxTimeCaption, StartupCaption; // Label22-25, Label37
    QString OnDelay, OffDelay, MinTime, MaxTime, Startup;
    bool OffDelayLatching = false; // the off-delay edit's value is below 0
    QString FaultCaption;  // Label32
    QStringList FaultItems; // CheckGroupFailFlags
    QString FailDelayCaption, FailMinTimeCaption; // Label33, Label34
    QString FailDelay, FailMinTime;
    QString PcNote;        // PCLabel
    bool PcNoteShown = false;
    QString NE43Caption;   // LabelNE43

    // Pictures as the window shows them (a picture name or a drawn picture);
    // the diagram already carries the NE43 overlay where it applies.
    QVariant Wiring, Diagram, DipS1, DipS2;
};

enum class TLimitReportOutput { Page, Paper };

struct TLimitFaultItem {
    bool Set = false;
    QString Text;
    bool operator==(const TLimitFaultItem &) const = default;
};

struct TLimitReport {
    TLimitModel Model = TLimitModel::ZV58300;
    QString Title, Creator, DocumentTitle, Subject;
    QString DipLabel, DateSignature, Footer1, Footer2, Date;
    QList<TReportRow> Head;     // measuring point to the model rows
    bool NE43 = false;          // ZV58300 on the NE43 range
    QString NE43Caption;
    QList<TReportRow> Settings; // direction, delay, extended delay rows, blank
    bool FaultRows = false;     // the fault output is not standard
    QString FaultLabel;
    QList<TLimitFaultItem> FaultItems;
    TReportRow FaultDelay, FaultMinTime;
    TReportRow Dip;             // the value only while the PC-mode note shows
    QVariant Wiring, Diagram, DipS1, DipS2;
};

// The standard fault output: the model's mask with both times 0.5 s.
bool isStandardFaultOutput(TLimitModel model, uint16_t mask, uint16_t onDelay, uint16_t minOnTime);

// The report of a snapshot; Paper writes the ZV58300 values with no blank
// before the unit, as the printed layout has them.
TLimitReport buildLimitReport(const TLimitReportSnapshot &s, TLimitReportOutput output, const QDate &today);

inline constexpr const char *FaultMarkerSet = "[x] ";
inline constexpr const char *FaultMarkerUnsetPage = "[  ] ";
inline constexpr const char *FaultMarkerUnsetPaper = "[\u2012] ";

// The fault-output rows of the page: label on the first, markers, the two
// time rows and a blank row; none for the standard fault output.
QList<TReportRow> limitFaultPageRows(const TLimitReport &r);
// The lines of the text columns of the page, pictures' blank rows included.
QList<TReportRow> limitPageRows(const TLimitReport &r);

// Fills the shared page (laid out by PDFReportLayout) with the report.
void fillLimitReportPage(TReportPage &page, const TLimitReport &r);

// The drawing steps of the printed report on one sheet.
QList<TPrintOp> layoutLimitPrintedReport(const TLimitReport &r, const TPrintMetrics &m);

} // namespace pv::limit
