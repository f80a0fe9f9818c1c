#pragma once
// The two-channel editors' printed configuration report (ZP36500, ZP6150):
// title, measuring point, device, firmware, serial number, for the ZP36500
// the DIP-switch picture with the PC-mode note, date and signature line, and
// the footer, on one sheet laid out in millimetres. There is no PDF report
// for these models. The window hands over what it shows (a snapshot) and the
// report is built from that alone:
//
//   TTwoChannelReportSnapshot s; ... // record, title label, DIP display
//   printReport(this, [&](const TPrintMetrics &m) {
//       return layoutTwoChannelPrintedReport(buildTwoChannelReport(s, QDate::currentDate()), m); });

#include "common/reportcontent.h"
#include "common/reportprint.h"
#include "editors/twochannel/twochannelrecord.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace pv::twochannel {

// The report texts of a two-channel unit.
struct TTwoChannelReportUnitTexts : TReportUnitTexts {
    explicit TTwoChannelReportUnitTexts(const char *unit);
    ResourceString rsmessstellennummer;
};

const TTwoChannelReportUnitTexts &twoChannelReportTexts(TwoChannelModel model);

struct TTwoChannelReportSnapshot {
    TwoChannelModel Model = TwoChannelModel::ZP36500;
    QString MeasuringPoint; // as stored, up to the first NUL (16 or 18 characters)
    uint16_t Firmware = 0;
    uint32_t SerialNumber = 0;
    QString DeviceTitle;   // the title label
    QString PcNote;        // the PC-mode note's text (ZP36500)
    bool PcNoteShown = false;
    QVariant DipS1;        // the DIP-switch picture as shown (ZP36500)
};

struct TTwoChannelReport {
    QString Title;
    QList<TReportRow> Head; // measuring point to the blank row after the device rows
    bool DipSection = false; // ZP36500
    TReportRow Dip;          // the value only while the PC-mode note shows
    QVariant DipS1;
    QString Date, DateSignature, Footer1, Footer2;
};

TTwoChannelReport buildTwoChannelReport(const TTwoChannelReportSnapshot &s, const QDate &today);

// The drawing steps of the report on one sheet.
QList<TPrintOp> layoutTwoChannelPrintedReport(const TTwoChannelReport &r, const TPrintMetrics &m);

} // namespace pv::twochannel
