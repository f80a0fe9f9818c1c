#include "common/reportcontent.h"

namespace pv {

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

QString reportDate(const QDate &date)
{
    return QString::asprintf("%02d.%02d.%04d", date.day(), date.month(), date.year());
}

} // namespace pv
