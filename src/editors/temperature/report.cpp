/*
 * Builds the report the temperature editors share: the common and settings rows, a report composed
 * from a model's content, and the PDF page filled from it. composeTemperatureReport puts the
 * common rows before the model's. fillReportPage lays the report onto a laid-out page, and
 * fillCurvePage then reuses that same page for the characteristic, overriding the visibility and
 * leading the first page left.
 */
#include "editors/temperature/report.h"

#include "common/reportpage.h"

#include <cstdio>

#include <algorithm>

namespace pv {

// Each text gets the constructor's unit, its own member name as key through #name, and its default
// text, so the constructor's parameter must be called u.
#define RS(name, text) name(u, #name, text)

TSensorRangeReportTexts::TSensorRangeReportTexts(const char *u)
    : TReportUnitTexts(u),
      RS(rssensor, "Sensor"),
      RS(rsmessbereichsanfang, "Messbereichsanfang"),
      RS(rsmessbereichsende, "Messbereichsende")
{
}

#undef RS

TReportTexts reportTexts(const TReportUnitTexts &u, const QString &measuringPointLabel, const QString &pcModeNote)
{
    TReportTexts t;
    t.Title = u.rskonfigurationsprotok;
    t.Version = u.rsversion;
    t.MeasuringPoint = measuringPointLabel;
    t.Device = u.rsgert;
    t.Firmware = u.rsfirmware;
    t.SerialNumber = u.rsseriennummer;
    t.DipSwitches = u.rsdipschalter;
    t.PcModeNote = pcModeNote;
    t.DateSignature = u.rsdatumsignatur;
    t.Footer1 = u.rsfooter1;
    t.Footer2 = u.rsfooter2;
    return t;
}

QString reportMeasuringPoint(const TText16 &field)
{
    const QString text = reportMeasuringPointText(field);
    // An empty measuring point becomes a rule of MeasuringPointRuleLength underscores, so the line
    // can be filled in by hand.
    return text.isEmpty() ? QString(MeasuringPointRuleLength, u'_') : text;
}

QString reportNumber(double value, int decimals, const QLocale &locale)
{
    return FixedNumber(value, decimals, locale);
}

QList<TReportRow> commonReportRows(const TReportTexts &texts, const TText16 &measuringPoint,
                                   const QString &deviceTitle, const QString &firmwareText,
                                   uint32_t serialNumber)
{
    QList<TReportRow> rows;
    rows.append(TReportRow(texts.MeasuringPoint, reportMeasuringPoint(measuringPoint)));
    rows.append(TReportRow());
    rows.append(TReportRow(texts.Device, deviceTitle));
    // The firmware row stays even when no firmware was read, leaving its value empty, whereas the
    // serial row below is dropped for 0.
    rows.append(TReportRow(texts.Firmware,
                           firmwareText.isEmpty() ? QString() : texts.Version + u' ' + firmwareText));
    if (serialNumber != 0)
        rows.append(TReportRow(texts.SerialNumber, QString::asprintf("%08u", serialNumber)));
    rows.append(TReportRow());
    return rows;
}

QList<TReportRow> settingsReportRows(const TSettingsRows &s)
{
    // Sensor and connection always appear; an absent optional row takes no line and no blank in
    // its place.
    QList<TReportRow> rows{s.Sensor, s.Connection};
    for (const std::optional<TReportRow> &row : {s.LineResistance, s.ManualTemperature})
        if (row)
            rows.append(*row);
    rows << TReportRow() << s.Range << s.RangeStart << s.RangeEnd << TReportRow() << s.Output;
    if (s.OutputRange)
        rows.append(*s.OutputRange);
    rows << s.Characteristic << s.ErrorValue;
    return rows;
}

TReportRow typedValueRow(const QString &label, const QString &typed, const QString &unit)
{
    // For example, typed " 12,5 " with unit "Ω" gives "12,5 Ω".
    return {label, typed.trimmed() + u' ' + unit};
}

QString reportRangeValue(double value, const QString &unit, const QLocale &locale)
{
    // For example, 100 with "°C" gives "100.0 °C", using the locale's decimal separator.
    return reportNumber(value, 1, locale) + u' ' + unit;
}

TTemperatureReport composeTemperatureReport(const TTemperatureReportContent &content,
                                            const TText16 &measuringPoint, uint32_t serialNumber,
                                            const QString &windowCaption, const QDate &today)
{
    // DipBlock, the DIP pictures, the diagram and the note flags keep their defaults (DIP block
    // on, no note) for the caller to set.
    TTemperatureReport r;
    r.Texts = content.Texts;
    r.DocumentTitle = reportDocumentTitle(content.Texts.Title, measuringPoint);
    r.Creator = reportCreator(content.Texts.Version);
    r.Subject = windowCaption;
    r.Rows = commonReportRows(content.Texts, measuringPoint, content.DeviceTitle,
                              content.FirmwareText, serialNumber)
             + content.ModelRows;
    r.ConnectionPicture = content.ConnectionPicture;
    r.Date = reportDate(today);
    r.CurvePage = content.CurvePage;
    return r;
}

namespace {

// The line step of the settings table: the design's, or less for a table
// too long to end above the first item printed beneath it (the PC-mode note,
// the DIP switches, the pictures), which it would otherwise overprint.
int tableLeading(const TReportPage &page, qsizetype lines)
{
    // For example, top 100, step 14 and a printable item below at Top 300 give bottom 300. Twenty
    // lines would need 100+19·14+14 = 380, so the step becomes (300−100−14)/19 = 9. Items at or
    // above top are ignored, and max(1, …) keeps the step positive.
    const int top = page.PRText1.Top;
    const int step = page.PRText1.Leading;
    int bottom = top + page.PRText1.Height;
    for (const TReportItem *below : {&page.PRLabel5, &page.PRImageDIP_S1, &page.PRLabel2, &page.PRImage2,
                                     &page.PRImage3})
        if (below->Printable && below->Top > top)
            bottom = std::min(bottom, below->Top);
    if (lines < 2 || top + (lines - 1) * step + step <= bottom)
        return step;
    return std::max(1, int((bottom - top - step) / (lines - 1)));
}

} // namespace

void fillReportPage(TReportPage &page, const TTemperatureReport &r)
{
    // What this report does not use.
    page.PRText4.Printable = false;
    // The note prints only when the model has one and it is shown now; PRLabel5's flag must be
    // final before tableLeading reads it below.
    page.PRLabel5.Printable = r.HasPcModeNote && r.PcModeNoteShown;
    // With a DIP block, these four items keep whatever printability the layout gave them.
    if (!r.DipBlock) {
        page.PRImageDIP_S1.Printable = false;
        page.PRImageDIP_S2.Printable = false;
        page.PRLabel1.Printable = false;
        page.PRLabel2.Printable = false;
    }

    page.PReport1.Creator = r.Creator;
    page.PReport1.Author = QStringLiteral("Parvisto");
    page.PReport1.Title = r.DocumentTitle;
    page.PReport1.Subject = r.Subject;

    page.PRLabel1.Caption = r.DipBlock ? QString::fromLatin1(ReportDipNamesPage) : QString();
    page.PRLabel2.Caption = r.DipBlock ? r.Texts.DipSwitches : QString();
    page.PRLabel3.Caption = r.Texts.DateSignature;
    page.PRLabel4.Caption = r.Texts.Title;
    page.PRText3.Lines = {r.Texts.Footer1, r.Texts.Footer2};

    // The label and value columns are rebuilt in step, one line each per row, so they stay
    // aligned.
    page.PRText1.Lines.clear();
    page.PRText2.Lines.clear();
    for (const TReportRow &row : r.Rows) {
        page.PRText1.Lines.append(row.Label);
        page.PRText2.Lines.append(row.Value);
    }
    // Comes after every Printable flag above is set, since tableLeading only makes room for items
    // that still print.
    page.PRText1.Leading = page.PRText2.Leading = tableLeading(page, r.Rows.size());
    // Without a note the layout's caption stays, but PRLabel5 is not printable.
    if (r.HasPcModeNote)
        page.PRLabel5.Caption = r.Texts.PcModeNote;

    page.PRImage1.Picture = QStringLiteral("IDB_LOGO");
    if (r.DipBlock) {
        page.PRImageDIP_S1.Picture = r.DipS1;
        page.PRImageDIP_S2.Picture = r.DipS2;
    }
    page.PRImage2.Picture = r.Diagram;
    page.PRImage3.Picture = r.ConnectionPicture;
    page.PRLabelDatum.Caption = r.Date;
}

void fillCurvePage(TReportPage &page, const TCurvePage &curve)
{
    // Everything is hidden first, so only the title and the three text columns print, whatever the
    // first page enabled.
    for (TReportItem *item : page.items())
        item->Printable = false;
    page.PRText1.Printable = true;
    page.PRText2.Printable = true;
    page.PRLabel4.Printable = true;
    page.PRText4.Printable = true;
    page.PRLabel4.Caption = curve.Title;
    // The characteristic's lines at the design's step, whatever the first page took.
    for (TReportItem *text : {&page.PRText1, &page.PRText2, &page.PRText4})
        text->Leading = 14;
    page.PRText1.Lines.clear();
    page.PRText2.Lines.clear();
    page.PRText4.Lines.clear();
    // The third column takes each row's Third value, which the first page does not use.
    for (const TReportRow &row : curve.Rows) {
        page.PRText1.Lines.append(row.Label);
        page.PRText2.Lines.append(row.Value);
        page.PRText4.Lines.append(row.Third);
    }
}

} // namespace pv
