#include "editors/temperature/report_zk73300family.h"

namespace pv {

#define RS(name, text) name(u, #name, text)

ZkReportTexts::ZkReportTexts(const char *u)
    : RS(rskonfigurationsprotok, "Konfigurations-Protokoll"),
      RS(rsversion, "Version"),
      RS(rsgert, "Geraet:"),
      RS(rsfirmware, "Firmware:"),
      RS(rsseriennummer, "Seriennummer:"),
      RS(rssensor, "Sensor"),
      RS(rsmessbereichsanfang, "Messbereichsanfang"),
      RS(rsmessbereichsende, "Messbereichsende"),
      RS(rsdipschalter, "DIP-Schalter:"),
      RS(rsdatumsignatur, "Datum              Signatur"),
      RS(rsfooter1, "Footer1"),
      RS(rsfooter2, "Footer2")
{
}

#undef RS

const ZkReportTexts &zkReportTexts(ZkModel model)
{
    switch (model) {
    case ZkModel::ZK73500:
        return zk73500ReportTexts;
    case ZkModel::ZK73700:
        return zk73700ReportTexts;
    case ZkModel::ZK73900:
        return zk73900ReportTexts;
    case ZkModel::ZK73300:
        break;
    }
    return zk73300ReportTexts;
}

TReportTexts zkFamilyReportTexts(const ZkFamilyTexts &w, const ZkReportTexts &r)
{
    TReportTexts t;
    t.Title = r.rskonfigurationsprotok;
    t.Version = r.rsversion;
    t.MeasuringPoint = w.rsmessstellennummer;
    t.Device = r.rsgert;
    t.Firmware = r.rsfirmware;
    t.SerialNumber = r.rsseriennummer;
    t.DipSwitches = r.rsdipschalter;
    t.PcModeNote = w.rsdieseeinstel;
    t.DateSignature = r.rsdatumsignatur;
    t.Footer1 = r.rsfooter1;
    t.Footer2 = r.rsfooter2;
    return t;
}

QList<TReportRow> zkFamilyReportRows(const ZkFamilyTexts &w, const ZkReportTexts &r,
                                     const TZkReportSettings &s, const QLocale &locale)
{
    const QString unit = u' ' + s.UnitText;
    return {
        {r.rssensor, s.Sensor},
        {w.rskompensation, s.Connection},
        {},
        {w.rsmessbereich, QString()},
        {r.rsmessbereichsanfang, reportNumber(s.RangeStart, 1, locale) + unit},
        {r.rsmessbereichsende, reportNumber(s.RangeEnd, 1, locale) + unit},
        {},
        {w.rsausgang, s.Output},
        {w.rskennlinie, s.Characteristic},
        {w.rsbeifehler, s.ErrorValue},
    };
}

} // namespace pv
