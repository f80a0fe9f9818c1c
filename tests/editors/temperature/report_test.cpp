// What the temperature editors' configuration report shows: the derived
// texts, the rows every model shares, the ZK73300 family's rows and how a
// report fills the page.

#include "common/catalogue.h"
#include "common/reportpage.h"
#include "editors/temperature/report.h"
#include "editors/temperature/report_zk73300family.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace pv;

namespace {

// The same 16-byte zero-filled copy as in the model tests: shorter input leaves trailing zero
// bytes and longer input is cut off.
TText16 text16(const QByteArray &bytes)
{
    TText16 f{};
    std::copy_n(reinterpret_cast<const uint8_t *>(bytes.constData()), std::min<qsizetype>(bytes.size(), 16), f.begin());
    return f;
}

// Distinct German strings for every field, so each caption placed on the page can be traced back
// to the field it came from.
TReportTexts sampleTexts()
{
    TReportTexts t;
    t.Title = QStringLiteral("Protokoll der Programmierung");
    t.Version = QStringLiteral("Version");
    t.MeasuringPoint = QStringLiteral("Messstellennummer");
    t.Device = QStringLiteral("Gerät");
    t.Firmware = QStringLiteral("Firmware");
    t.SerialNumber = QStringLiteral("Seriennummer");
    t.DipSwitches = QStringLiteral("DIP-Schalter");
    t.PcModeNote = QStringLiteral("Diese Einstellung ist im DIP-Mode nicht möglich");
    t.DateSignature = QStringLiteral("Datum              Unterschrift");
    t.Footer1 = QStringLiteral("address");
    t.Footer2 = QStringLiteral("contact");
    return t;
}

// Restores the German default texts of the family units after a test translated them.
struct GermanTexts {
    // As a destructor it runs on any exit from the test body, including a failed ASSERT, so the
    // next test again sees German texts for all four family units.
    ~GermanTexts()
    {
        for (const char *unit : {"zk73300", "zk73500", "zk73700", "zk73900"})
            translateUnit(QStringLiteral("de"), unit);
    }
};

} // namespace

TEST(TemperatureReport, MeasuringPointIsTakenAsStoredOrARuleToFillIn)
{
    struct Case {
        QByteArray stored;
        QString shown;
        QString documentTitle;
    };
    // The stored field is read up to its first zero byte and kept as stored, with no trimming
    // ("TT-0815 " keeps its space). All 16 bytes are used when none is zero. An empty field, or
    // one starting with a zero byte, shows 29 underscores, and the document title then drops its "
    // - " suffix.
    const Case cases[] = {
        {QByteArray("TT-0815 ", 8), QStringLiteral("TT-0815 "), QStringLiteral("Report - TT-0815 ")},
        {QByteArray("1234567890ABCDEF"), QStringLiteral("1234567890ABCDEF"), QStringLiteral("Report - 1234567890ABCDEF")},
        {QByteArray("AB\0CD", 5), QStringLiteral("AB"), QStringLiteral("Report - AB")},
        {QByteArray(), QString(29, u'_'), QStringLiteral("Report")},
        {QByteArray("\0XYZ", 4), QString(29, u'_'), QStringLiteral("Report")},
    };
    for (const Case &c : cases) {
        // The raw bytes name the case, so a failure shows which stored field went wrong.
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(reportMeasuringPoint(text16(c.stored)), c.shown);
        EXPECT_EQ(reportDocumentTitle(QStringLiteral("Report"), text16(c.stored)), c.documentTitle);
    }
}

TEST(TemperatureReport, NumbersUseTheRegionalDecimalSeparatorAndDatesAreDayMonthYear)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Numbers get a fixed number of decimals, the locale's separator and no grouping. Halves round
    // to even, so -0.25 becomes -0.2, and 12.3456 at three decimals becomes 12,346.
    EXPECT_EQ(reportNumber(100.0, 1, german), QStringLiteral("100,0"));
    EXPECT_EQ(reportNumber(-0.25, 1, english), QStringLiteral("-0.2")); // halves to even
    EXPECT_EQ(reportNumber(1562.04, 1, english), QStringLiteral("1562.0")); // no grouping
    EXPECT_EQ(reportNumber(12.3456, 3, german), QStringLiteral("12,346"));
    EXPECT_EQ(reportDate(QDate(2025, 3, 7)), QStringLiteral("07.03.2025"));
    // The year is zero-padded to four digits, so 987 is printed as 0987.
    EXPECT_EQ(reportDate(QDate(987, 12, 31)), QStringLiteral("31.12.0987"));
    // The creator text puts the given word after a fixed program name and before the version
    // number.
    EXPECT_EQ(reportCreator(QStringLiteral("Version")), QStringLiteral("Parvisto Version 3.10.0"));
}

TEST(TemperatureReport, CommonRowsLeaveOutSerialNumberZeroAndShowNoFirmwareAsEmpty)
{
    const TReportTexts t = sampleTexts();
    const TText16 mp = text16("TT-0815");
    // The firmware is prefixed with the firmware text's value ("Version 02.1.3"), and the serial
    // is zero-padded to eight digits (4711 gives 00004711).
    const QList<TReportRow> full = commonReportRows(t, mp, QStringLiteral("ZK 73300"), QStringLiteral("02.1.3"), 4711);
    const QList<TReportRow> expected = {
        {t.MeasuringPoint, QStringLiteral("TT-0815")},
        {},
        {t.Device, QStringLiteral("ZK 73300")},
        {t.Firmware, QStringLiteral("Version 02.1.3")},
        {t.SerialNumber, QStringLiteral("00004711")},
        {},
    };
    EXPECT_EQ(full, expected);

    // A serial of 0 drops the serial row, which leaves five rows. An empty firmware still gets its
    // row, with an empty value instead of a lone prefix.
    const QList<TReportRow> bare = commonReportRows(t, mp, QStringLiteral("ZK 73300"), QString(), 0);
    ASSERT_EQ(bare.size(), 5);
    EXPECT_EQ(bare[3], TReportRow(t.Firmware, QString()));
    EXPECT_EQ(bare[4], TReportRow()); // the blank row follows the firmware row directly

    // Index 4 is the serial row whenever the serial is not zero. Serials wider than eight digits
    // are printed in full, up to the largest 32-bit value.
    EXPECT_EQ(commonReportRows(t, mp, {}, {}, 123456789)[4].Value, QStringLiteral("123456789"));
    EXPECT_EQ(commonReportRows(t, mp, {}, {}, 0xFFFFFFFFu)[4].Value, QStringLiteral("4294967295"));
}

TEST(TemperatureReport, Zk73300FamilyRowsInEachLanguage)
{
    GermanTexts restore;
    TZkReportSettings s;
    // The sensor text, with its inner spaces, is expected back unchanged in row 0.
    s.Sensor = QStringLiteral("Pt 100    (TK 3850)");
    s.Connection = QStringLiteral("3-Leiter");
    s.RangeStart = -50.0;
    s.RangeEnd = 150.04;
    s.UnitText = QStringLiteral("°C");
    s.Output = QStringLiteral("4 ... 20 mA");
    s.Characteristic = QStringLiteral("steigend");
    s.ErrorValue = QStringLiteral("22 mA");
    const QLocale german(QLocale::German, QLocale::Germany);

    struct Case {
        const char *language;
        QStringList labels;
    };
    const Case cases[] = {
        {"de", {"Sensor", "Kompensation", "", "Messbereich", "Messbereichsanfang", "Messbereichsende", "",
                "Ausgang", "Kennlinie", "bei Fehler"}},
        {"en", {"Sensor", "Compensation", "", "Measuring range", "Begin of measuring range",
                "End of measuring range", "", "Output", "Characteristics", "On Error"}},
        {"fr", {"Capteur", "Compensation", "", "Plage de mesure", "Début de la plage de mes.",
                "Fin de la plage de mesure", "", "Sortie", "Caractérist.", "En cas d'erreur"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        translateUnit(QString::fromLatin1(c.language), "zk73300");
        // The locale is passed explicitly. 150.04 shows as "150,0" in every language because the
        // locale stays German while the labels change with translateUnit.
        const QList<TReportRow> rows = zkFamilyReportRows(zk73300Texts, zk73300ReportTexts, s, german);
        QStringList labels;
        for (const TReportRow &r : rows)
            labels << r.Label;
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(rows[0].Value, s.Sensor);
        EXPECT_EQ(rows[1].Value, s.Connection);
        // Row 3 is the range caption, which has a label but no value.
        EXPECT_EQ(rows[3].Value, QString());
        EXPECT_EQ(rows[4].Value, QStringLiteral("-50,0 °C"));
        EXPECT_EQ(rows[5].Value, QStringLiteral("150,0 °C"));
        EXPECT_EQ(rows[7].Value, s.Output);
        EXPECT_EQ(rows[8].Value, s.Characteristic);
        EXPECT_EQ(rows[9].Value, s.ErrorValue);
    }
}

TEST(TemperatureReport, EachFamilyUnitHasItsOwnReportTexts)
{
    GermanTexts restore;
    // Only zk73700 and zk73300 are switched to French; the other units keep German until
    // GermanTexts restores these two.
    translateUnit(QStringLiteral("fr"), "zk73700");
    translateUnit(QStringLiteral("fr"), "zk73300");
    // The units keep their own copies: the ZK73700 one names the cold junction.
    EXPECT_EQ(zkFamilyReportRows(zk73700Texts, zk73700ReportTexts, {})[1].Label,
              QStringLiteral("Compensation de soudure froide:"));
    EXPECT_EQ(zkFamilyReportRows(zk73300Texts, zk73300ReportTexts, {})[1].Label,
              QStringLiteral("Compensation"));
    const TReportTexts t = zkFamilyReportTexts(zk73300Texts, zk73300ReportTexts);
    EXPECT_EQ(t.Title, QStringLiteral("Protocole de configuration"));
    EXPECT_EQ(t.Device, QStringLiteral("Appareil:"));
    EXPECT_EQ(t.DateSignature, QStringLiteral("Date                signature"));
    EXPECT_EQ(t.PcModeNote, QStringLiteral("Ce réglage n'est pas possible en mode DIP"));
    // The footer must be a real translated text, not empty and not the bare field name.
    EXPECT_FALSE(t.Footer1.isEmpty());
    EXPECT_NE(t.Footer1, QStringLiteral("Footer1"));
    // zkReportTexts hands back the model's own static texts, so comparing addresses proves it is
    // the same object and not a copy.
    EXPECT_EQ(&zkReportTexts(ZkModel::ZK73900), &zk73900ReportTexts);
}

TEST(TemperatureReport, FillingThePageSwitchesOffWhatTheReportDoesNotUse)
{
    TTemperatureReportContent content;
    content.Texts = sampleTexts();
    content.FirmwareText = QStringLiteral("02.1.3");
    content.DeviceTitle = QStringLiteral("Pt-Temperatur-Messumformer ZK 73300");
    content.ModelRows = {{QStringLiteral("Sensor"), QStringLiteral("Pt 100")}};
    content.ConnectionPicture = QStringLiteral("IDB_3POL");
    // A serial of 0 leaves the serial row out, so the left column below has six lines: measuring
    // point, blank, device, firmware, blank and the one model row.
    TTemperatureReport r = composeTemperatureReport(content, text16("TT-1"), 0,
                                                    QStringLiteral("Parvisto :: ZK 73300 :: Vorka"),
                                                    QDate(2025, 3, 7));
    QImage dip(116, 40, QImage::Format_RGB32);
    r.DipS1 = dip;
    r.DipS2 = dip;
    r.HasPcModeNote = true;

    struct Case {
        const char *what;
        bool dipBlock;
        bool noteShown;
    };
    for (const Case &c : {Case{"ZK73300 family, DIP setting fits", true, false},
                          Case{"ZK73300 family, PC mode only", true, true},
                          Case{"no DIP switches", false, false}}) {
        SCOPED_TRACE(c.what);
        TReportPage page;
        // Marks every item non-printable to mimic a previous export. PDFReportLayout must make
        // them printable again, otherwise the kept items checked below would fail.
        for (TReportItem *item : page.items()) // a previous export's leftovers
            item->Printable = false;
        PDFReportLayout(page);
        r.DipBlock = c.dipBlock;
        r.PcModeNoteShown = c.noteShown;
        fillReportPage(page, r);

        // PRText4 is the third column, which only the characteristic page uses.
        EXPECT_FALSE(page.PRText4.Printable);
        // The note's caption is always filled in, but it prints only when the report shows it.
        EXPECT_EQ(page.PRLabel5.Printable, c.noteShown);
        EXPECT_EQ(page.PRLabel5.Caption, sampleTexts().PcModeNote);
        for (const TReportItem *dipItem : {&page.PRImageDIP_S1, &page.PRImageDIP_S2, &page.PRLabel1, &page.PRLabel2})
            EXPECT_EQ(dipItem->Printable, c.dipBlock) << dipItem->Name;
        // When the DIP block is off, its captions are cleared as well as hidden.
        EXPECT_EQ(page.PRLabel1.Caption, c.dipBlock ? QStringLiteral(" S1                                 S2") : QString());
        EXPECT_EQ(page.PRLabel2.Caption, c.dipBlock ? QStringLiteral("DIP-Schalter") : QString());
        for (const TReportItem *kept : {&page.PRImage1, &page.PRLabel4, &page.PRText1, &page.PRText2, &page.PRImage2,
                                        &page.PRImage3, &page.PRLabelDatum, &page.PRRect1, &page.PRRect2,
                                        &page.PRLabel3, &page.PRText3})
            EXPECT_TRUE(kept->Printable) << kept->Name;

        // The document title is the report title plus " - " and the measuring point. The subject
        // is the caption passed to composeTemperatureReport.
        EXPECT_EQ(page.PReport1.Title, QStringLiteral("Protokoll der Programmierung - TT-1"));
        EXPECT_EQ(page.PReport1.Creator, QStringLiteral("Parvisto Version 3.10.0"));
        EXPECT_EQ(page.PReport1.Author, QStringLiteral("Parvisto"));
        EXPECT_EQ(page.PReport1.Subject, QStringLiteral("Parvisto :: ZK 73300 :: Vorka"));
        EXPECT_EQ(page.PRLabel4.Caption, QStringLiteral("Protokoll der Programmierung"));
        EXPECT_EQ(page.PRLabel3.Caption, QStringLiteral("Datum              Unterschrift"));
        EXPECT_EQ(page.PRLabelDatum.Caption, QStringLiteral("07.03.2025"));
        EXPECT_EQ(page.PRText3.Lines, QStringList({QStringLiteral("address"), QStringLiteral("contact")}));
        EXPECT_EQ(page.PRText1.Lines,
                  QStringList({"Messstellennummer", "", "Gerät", "Firmware", "", "Sensor"}));
        EXPECT_EQ(page.PRText2.Lines,
                  QStringList({"TT-1", "", "Pt-Temperatur-Messumformer ZK 73300", "Version 02.1.3", "", "Pt 100"}));
        EXPECT_EQ(page.PRImage1.Picture.toString(), QStringLiteral("IDB_LOGO"));
        EXPECT_EQ(page.PRImage3.Picture.toString(), QStringLiteral("IDB_3POL"));
    }
}

TEST(TemperatureReport, TheCharacteristicPageKeepsOnlyTitleAndThreeColumns)
{
    TReportPage page;
    PDFReportLayout(page);
    // Stale content in PRText1 must be replaced, not appended to.
    page.PRText1.Lines = {QStringLiteral("old")};
    TCurvePage curve;
    curve.Title = QStringLiteral("Eingebbare Kennlinie");
    curve.Rows = {{QStringLiteral("Kennlinie"), QStringLiteral("Messung [Ohm]"), QStringLiteral("Anzeige [°C]")},
                  {QString(), QStringLiteral("18.5"), QStringLiteral("-200")}};
    fillCurvePage(page, curve);
    // Only the title label and the three text columns stay printable; every other item is switched
    // off, including the logo, the pictures and the footer.
    for (const TReportItem *item : page.items()) {
        const bool shown = item == &page.PRText1 || item == &page.PRText2 || item == &page.PRText4
                           || item == &page.PRLabel4;
        EXPECT_EQ(item->Printable, shown) << item->Name;
    }
    EXPECT_EQ(page.PRLabel4.Caption, curve.Title);
    // Each curve row is split across the columns: label, input and display. An empty label still
    // takes a line, so the columns stay aligned.
    EXPECT_EQ(page.PRText1.Lines, QStringList({"Kennlinie", ""}));
    EXPECT_EQ(page.PRText2.Lines, QStringList({"Messung [Ohm]", "18.5"}));
    EXPECT_EQ(page.PRText4.Lines, QStringList({"Anzeige [°C]", "-200"}));
}

// The longest table (a device read, a line or reference row and an adjustable
// output: 18 rows) ends above the PC-mode note and the DIP switches instead of
// running under them; a shorter one keeps the design's line step, and the
// next export starts from that step again.
TEST(TemperatureReport, ALongTableEndsAboveWhatIsPrintedBeneathIt)
{
    TTemperatureReportContent content;
    content.Texts = sampleTexts();
    content.FirmwareText = QStringLiteral("02.1.3");
    content.DeviceTitle = QStringLiteral("Temperatur-Messumformer ZK 73100");
    content.ConnectionPicture = QStringLiteral("IDB_3POL");
    struct Case {
        const char *what;
        int modelRows;
        bool noteShown;
        bool dipBlock;
        int leading;
    };
    // 14 is the design's leading. With the note beneath, 18 rows no longer fit and close up to 13.
    // Without the note, or with 17 rows, the DIP pictures below leave room for the full step.
    for (const Case &c : {Case{"18 rows under the note", 12, true, true, 13},
                          Case{"18 rows, DIP switches beneath", 12, false, true, 14},
                          Case{"17 rows under the note", 11, true, true, 14},
                          Case{"18 rows without DIP switches", 12, false, false, 14}}) {
        SCOPED_TRACE(c.what);
        content.ModelRows.clear();
        for (int i = 0; i < c.modelRows; ++i)
            content.ModelRows.append({QStringLiteral("Label %1").arg(i), QStringLiteral("Value %1").arg(i)});
        TTemperatureReport r = composeTemperatureReport(content, text16("TT-1"), 4711, QStringLiteral("caption"),
                                                        QDate(2025, 3, 7));
        r.HasPcModeNote = true;
        r.PcModeNoteShown = c.noteShown;
        r.DipBlock = c.dipBlock;
        TReportPage page;
        PDFReportLayout(page);
        fillReportPage(page, r);
        // Six common rows (the serial is not zero) plus the model rows.
        ASSERT_EQ(page.PRText1.Lines.size(), 6 + c.modelRows);
        EXPECT_EQ(page.PRText1.Leading, c.leading);
        EXPECT_EQ(page.PRText2.Leading, c.leading);
        // The table's bottom is its top plus one leading per line, and it is compared against the
        // tops of the blocks beneath it.
        const int lastLineEnd = page.PRText1.Top + int(page.PRText1.Lines.size()) * page.PRText1.Leading;
        if (c.noteShown) {
            EXPECT_LE(lastLineEnd, page.PRLabel5.Top);
        }
        if (c.dipBlock) {
            EXPECT_LE(lastLineEnd, page.PRImageDIP_S1.Top);
        }
        // Laying out the page again must bring the leading back to 14, so a closed-up table does
        // not carry over into the next export.
        PDFReportLayout(page);
        EXPECT_EQ(page.PRText1.Leading, 14);
    }
}
