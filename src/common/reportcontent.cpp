/*
 * Builds the report parts that all editor families share: each unit's report texts, the title and
 * creator lines, the opening rows of the table, and the date text. Each function returns a new
 * value made from its arguments and the header's constants.
 */
#include "common/reportcontent.h"

#include "common/utils.h"

namespace pv {

// Turns the member name into its text key, so rsgert looks itself up as "rsgert" in unit u.
#define RS(name, text) name(u, #name, text)

TReportUnitTexts::TReportUnitTexts(const char *u)
    : RS(rskonfigurationsprotok, "Konfigurations-Protokoll"),
      RS(rsversion, "Version"),
      RS(rsgert, "Geraet:"),
      RS(rsfirmware, "Firmware:"),
      RS(rsseriennummer, "Seriennummer:"),
      RS(rsdipschalter, "DIP-Schalter:"),
      RS(rsdatumsignatur, "Datum              Signatur"),
      RS(rsfooter1, "Footer1"),
      RS(rsfooter2, "Footer2")
{
}

#undef RS

QString reportMeasuringPointText(const TText16 &field) { return text16ToString(field); }

QString reportDocumentTitle(const QString &title, const TText16 &field)
{
    const QString text = reportMeasuringPointText(field);
    return text.isEmpty() ? title : title + QStringLiteral(" - ") + text;
}

QString reportCreator(const QString &versionWord)
{
    return QStringLiteral("Parvisto ") + versionWord + u' ' + QLatin1String(ReportProgramVersion);
}

QList<TReportRow> reportHeadRows(const TReportUnitTexts &t, const QString &measuringPointLabel,
                                 const QString &measuringPoint, const QString &deviceTitle, uint16_t firmware,
                                 uint32_t serialNumber)
{
    QList<TReportRow> rows;
    // A point of blanks only, such as "   ", shows as 29 underscores to write on; any other value
    // is kept untrimmed.
    rows.append({measuringPointLabel, measuringPoint.trimmed().isEmpty() ? QString(MeasuringPointRuleLength, u'_')
                                                                         : measuringPoint});
    rows.append(TReportRow());
    rows.append({t.rsgert, deviceTitle});
    const QString firmwareText = FirmwareVersionText(firmware);
    // The firmware row is left out when FirmwareVersionText gives an empty text.
    if (!firmwareText.isEmpty())
        rows.append({t.rsfirmware, t.rsversion + u' ' + firmwareText});
    // A serial number of 0 counts as unknown; any other is zero-padded to eight digits, so 1234
    // gives "00001234".
    if (serialNumber != 0)
        rows.append({t.rsseriennummer, QString::asprintf("%08u", serialNumber)});
    rows.append(TReportRow());
    return rows;
}

QString reportDate(const QDate &date)
{
    return QString::asprintf("%02d.%02d.%04d", date.day(), date.month(), date.year());
}

} // namespace pv
