// The limit-value configuration report built from a snapshot of what the
// window shows: its rows by model and setting, the fault-output list, the
// places on the report page and the printed layout in printer dots.

#include "common/catalogue.h"
#include "common/reportpage.h"
#include "common/utils.h"
#include "editors/limit/limitreport.h"
#include "support/printops.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <functional>
#include <tuple>

using namespace pv;
using namespace pv::limit;
using pvtest::findTextOp;
using pvtest::printOpsOf;

namespace {

// Checks buildLimitReport and the code that consumes it against a fixed German snapshot of the
// ZV58300 window, plus a ZV58500 snapshot derived from it. Each test copies a snapshot, changes a
// few fields, builds the report with this fixed date and compares row lists (Head, Settings, Dip,
// and the fault rows via limitFaultPageRows) or document fields. fillLimitReportPage places a
// built report on a TReportPage laid out for PDF. layoutLimitPrintedReport turns a Paper-built
// report into print operations for a fixed 600-dpi printer. The fixture reloads the German texts
// around every test because one test switches the language.
const QDate Today(2026, 3, 7);

// A ZV58300 as the window shows it in German with the standard fault output.
TLimitReportSnapshot zv58300()
{
    TLimitReportSnapshot s;
    s.Model = TLimitModel::ZV58300;
    s.WindowCaption = QStringLiteral("Parvisto :: ZV 58300");
    // Padded to 16 characters with blanks. The document title keeps that padding, while the head
    // row shows the trimmed text.
    s.MeasuringPoint = text16Padded("LS-4711", ' ');
    s.SerialNumber = 123456;
    s.Firmware = 0x0312;
    s.FaultMask = 0x1F0;
    s.FaultOnDelay = 5;
    s.FaultMinOnTime = 5;
    s.DeviceTitle = QStringLiteral("Grenzwertschalter ZV 58300");
    s.InputIndex = 1; // 4 ... 20 mA
    s.UnitText = QStringLiteral("mA");
    // Alarm 2 gives both switching-point rows, MAX before MIN. The cases below use 0 for MIN only,
    // 1 for MAX only and -1 for no point rows.
    s.Alarm = 2;
    // The padding blanks are there to show that the report trims the alarm text.
    s.AlarmText = QStringLiteral(" MIN-/MAX-Alarm ");
    // Limits and times are kept as the already formatted strings the window shows. The report only
    // appends units, such as " mA" or " s".
    s.Min = QStringLiteral("8,00");
    s.Max = QStringLiteral("16,00");
    s.Hyst = QStringLiteral("0,16");
    s.TeachIn = QStringLiteral("Aus");
    s.Contact = QStringLiteral("N/O Arbeitskontakt");
    s.DelayMode = 0;
    s.DelayText = QStringLiteral("Aus");
    s.Delay = QStringLiteral("0,0");
    s.OnDelayCaption = QStringLiteral("Einschaltverzoegerung");
    s.OffDelayCaption = QStringLiteral("Ausschaltverzoegerung");
    s.MinTimeCaption = QStringLiteral("Minimale Einschaltzeit");
    s.MaxTimeCaption = QStringLiteral("Maximale Einschaltzeit");
    s.OnDelay = QStringLiteral("1,0");
    s.OffDelay = QStringLiteral("-1,0");
    s.MinTime = QStringLiteral("0,5");
    s.MaxTime = QStringLiteral("9,9");
    s.FaultCaption = QStringLiteral("Meldeausgang In-Rail-Bus (E)");
    // One text per check box. On the page, each item shows as "[x]" or "[  ]" according to the
    // fault mask.
    s.FaultItems = {"Eingangsfehler", "Messbereich ueber-/unterschritten", "Alarm aktiv", "Ausgang aktiv",
                    "keine Versorgung", "Kurzschluss Speisespannung Us", "Geraetefehler",
                    "Konfigurationsfehler"};
    s.FailDelayCaption = QStringLiteral("Einschaltverzoegerung");
    s.FailMinTimeCaption = QStringLiteral("Minimale Einschaltzeit");
    s.FailDelay = QStringLiteral("0,5");
    s.FailMinTime = QStringLiteral("0,5");
    s.PcNote = QStringLiteral("Diese Einstellung ist nur im PC-Mode moeglich");
    s.PcNoteShown = true;
    s.NE43Caption = QStringLiteral("NE43: Relais OFF");
    return s;
}

TLimitReportSnapshot zv58500()
{
    // Copies every ZV58300 field, so any field not set here, such as the fault caption and the
    // delay texts, stays the ZV58300 value.
    TLimitReportSnapshot s = zv58300();
    s.Model = TLimitModel::ZV58500;
    s.FaultMask = 0x3D0;
    s.InputIndex = 0;
    s.InputText = QStringLiteral("5 A");
    s.AcDcText = QStringLiteral("AC TRMS");
    s.ShuntVoltage = QStringLiteral("60,0");
    s.ShuntCurrent = QStringLiteral("100,0");
    s.ShuntAt = QStringLiteral("bei");
    s.AlarmText = QStringLiteral("WINDOW-Alarm");
    s.HystMin = QStringLiteral("2,0");
    s.HystMax = QStringLiteral("3,0");
    s.StartupCaption = QStringLiteral("Startup delay");
    s.Startup = QStringLiteral("2,0");
    s.FaultItems = {"Alarm aktiv", "Ausgang aktiv", "keine Versorgung", "Geraetefehler",
                    "Konfigurationsfehler", "Eingangsfehler"};
    return s;
}

// Every build uses the fixed date, so the date string in the report is always "07.03.2026".
TLimitReport build(const TLimitReportSnapshot &s, TLimitReportOutput out = TLimitReportOutput::Page)
{
    return buildLimitReport(s, out, Today);
}

using R = TReportRow;

class LimitReport : public ::testing::Test {
protected:
    // Sets German before each test and again after it, so the French test cannot leave another
    // language for later tests.
    void SetUp() override { german(); }
    void TearDown() override { german(); }
    static void german()
    {
        CurrentLanguage = QStringLiteral("de");
        // The two report text units are loaded again each time because the language has just been
        // set.
        translateUnit(CurrentLanguage, "zv58300report");
        translateUnit(CurrentLanguage, "zv585700report");
    }
};

} // namespace

TEST_F(LimitReport, HeadRowsByRecordAndModel)
{
    const struct {
        const char *what;
        std::function<void(TLimitReportSnapshot &)> change;
        QList<R> head;
    } cases[] = {
        {"ZV58300 MIN/MAX: MAX first, values with the unit",
         [](TLimitReportSnapshot &) {},
         {{"Messstellennummer", "LS-4711"}, {}, {"Gerät:", "Grenzwertschalter ZV 58300"},
          {"Firmware:", "Version 03.1.2"}, {"Seriennummer:", "00123456"}, {},
          {"Eingang", "4 ... 20 mA"}, {"Alarm", "MIN-/MAX-Alarm"}, {"Schaltpunkt MAX", "16,00 mA"},
          {"Schaltpunkt MIN", "8,00 mA"}, {"Hysterese", "0,16 mA"}, {"TeachIN", "Aus"}}},
        {"empty measuring point, no firmware, no serial number; MIN alarm",
         [](TLimitReportSnapshot &s) {
             // An empty but padded measuring point prints as a line of 29 underscores to write on.
             // Firmware and serial number 0 drop their rows, together with the blank row that
             // follows them.
             s.MeasuringPoint = text16Padded("", ' ');
             s.Firmware = 0;
             s.SerialNumber = 0;
             s.Alarm = 0;
             s.AlarmText = QStringLiteral("MIN-Alarm");
         },
         {{"Messstellennummer", QString(29, u'_')}, {}, {"Gerät:", "Grenzwertschalter ZV 58300"}, {},
          {"Eingang", "4 ... 20 mA"}, {"Alarm", "MIN-Alarm"}, {"Schaltpunkt MIN", "8,00 mA"},
          {"Hysterese", "0,16 mA"}, {"TeachIN", "Aus"}}},
        {"ZV58300 MAX alarm: only the MAX row",
         [](TLimitReportSnapshot &s) {
             s.Alarm = 1;
             s.AlarmText = QStringLiteral("MAX-Alarm");
             s.Firmware = 0;
             s.SerialNumber = 0;
         },
         {{"Messstellennummer", "LS-4711"}, {}, {"Gerät:", "Grenzwertschalter ZV 58300"}, {},
          {"Eingang", "4 ... 20 mA"}, {"Alarm", "MAX-Alarm"}, {"Schaltpunkt MAX", "16,00 mA"},
          {"Hysterese", "0,16 mA"}, {"TeachIN", "Aus"}}},
    };
    for (const auto &c : cases) {
        TLimitReportSnapshot s = zv58300();
        c.change(s);
        // The whole head is compared. In the first case, serial number 123456 is zero-filled to
        // eight digits ("00123456") and firmware 0x0312 prints as "Version 03.1.2".
        EXPECT_EQ(build(s).Head, c.head) << c.what;
    }
}

TEST_F(LimitReport, ZV58500AndZV58700InputAndSwitchingPointRows)
{
    const struct {
        const char *what;
        std::function<void(TLimitReportSnapshot &)> change;
        QList<R> model;
    } cases[] = {
        {"ZV58500 window alarm: HIGH then LOW, each with its hysteresis",
         [](TLimitReportSnapshot &) {},
         {{"Eingang", "5 A"}, {"Eingangsfilter", "Ein"}, {"Alarm", "WINDOW-Alarm"},
          {"Schaltpunkt HIGH", "16,00 A AC TRMS"}, {"Hysterese HIGH", "3,0 %"},
          {"Schaltpunkt LOW", "8,00 A AC TRMS"}, {"Hysterese LOW", "2,0 %"}}},
        {"ZV58500 external shunt: shunt data, unit stays A; filter off; MIN alarm",
         [](TLimitReportSnapshot &s) {
             s.InputIndex = 2;
             s.InputText = QStringLiteral("External shunt");
             s.FilterOff = true;
             s.Alarm = 0;
             s.AlarmText = QStringLiteral("MIN-Alarm");
         },
         {{"Eingang", "External shunt: 60,0 mV bei 100,0 A"}, {"Eingangsfilter", "Aus"}, {"Alarm", "MIN-Alarm"},
          {"Schaltpunkt MIN", "8,00 A AC TRMS"}, {"Hysterese MIN", "2,0 %"}}},
        {"ZV58500 150 mV input: millivolts; MAX alarm",
         [](TLimitReportSnapshot &s) {
             s.InputIndex = 1;
             s.InputText = QStringLiteral("150 mV");
             s.AcDcText = QStringLiteral("DC");
             s.Alarm = 1;
             s.AlarmText = QStringLiteral("MAX-Alarm");
         },
         {{"Eingang", "150 mV"}, {"Eingangsfilter", "Ein"}, {"Alarm", "MAX-Alarm"},
          {"Schaltpunkt MAX", "16,00 mV DC"}, {"Hysterese MAX", "3,0 %"}}},
        {"ZV58700: the AC/DC text is the input, volts; no alarm selected: no point rows",
         [](TLimitReportSnapshot &s) {
             s.Model = TLimitModel::ZV58700;
             s.AcDcText = QStringLiteral(" AC ARV ");
             s.Alarm = -1;
             s.AlarmText.clear();
         },
         {{"Eingang", "AC ARV"}, {"Eingangsfilter", "Ein"}, {"Alarm", ""}}},
    };
    for (const auto &c : cases) {
        TLimitReportSnapshot s = zv58500();
        c.change(s);
        // The first six head rows are the same for every model: measuring point, blank, device,
        // firmware, serial number, blank. The model-dependent rows start at index 6.
        const QList<R> head = build(s).Head;
        ASSERT_GE(head.size(), 6) << c.what;
        // The unit follows the input. Index 0 gives A. The external shunt (index 2) also keeps A
        // and adds the shunt data. Index 1 gives mV. ZV58700 gives V, and its input row is the
        // trimmed AC/DC text.
        EXPECT_EQ(head.mid(6), c.model) << c.what;
    }
    TLimitReportSnapshot s = zv58500();
    s.Model = TLimitModel::ZV58700;
    s.Alarm = 0;
    // Index 9 is 6 common rows + Eingang, Eingangsfilter and Alarm. So with the MIN alarm, the
    // first switching point on a ZV58700 is in volts with the AC/DC text appended.
    EXPECT_EQ(build(s).Head.at(9), R("Schaltpunkt MIN", "8,00 V AC TRMS"));
}

TEST_F(LimitReport, DelayRowsByMode)
{
    const struct {
        TLimitModel model;
        int mode;
        QList<R> settings;
    } cases[] = {
        {TLimitModel::ZV58300, 2,
         {{"Wirkrichtung", "N/O Arbeitskontakt"}, {"Schaltverzögerung", "Abfallverzoegerung", "3,5 s"}, {}}},
        {TLimitModel::ZV58300, 3,
         {{"Wirkrichtung", "N/O Arbeitskontakt"}, {"Schaltverzögerung", "Abfallverzoegerung"}, {}}},
        {TLimitModel::ZV58300, 5,
         {{"Wirkrichtung", "N/O Arbeitskontakt"}, {"Schaltverzögerung", "Abfallverzoegerung"},
          {"", "Einschaltverzoegerung", "1,0 s"}, {"", "Ausschaltverzoegerung", "-1,0 s (Quittungsbetrieb)"},
          {"", "Minimale Einschaltzeit", "0,5 s"}, {"", "Maximale Einschaltzeit", "9,9 s"}, {}}},
        {TLimitModel::ZV58500, 5,
         {{"Wirkrichtung", "N/O Arbeitskontakt"}, {"Schaltverzögerung", "Abfallverzoegerung"},
          {"", "Einschaltverzoegerung", "1,0 s"}, {"", "Ausschaltverzoegerung", "-1,0 s (Quittungsbetrieb)"},
          {"", "Minimale Einschaltzeit", "0,5 s"}, {"", "Maximale Einschaltzeit", "9,9 s"},
          {"", "Startup delay", "2,0 s"}, {}}},
    };
    for (const auto &c : cases) {
        TLimitReportSnapshot s = c.model == TLimitModel::ZV58300 ? zv58300() : zv58500();
        s.DelayMode = c.mode;
        // The blanks around the delay text check that the report trims it.
        s.DelayText = QStringLiteral(" Abfallverzoegerung ");
        s.Delay = QStringLiteral("3,5");
        // With latching set, the -1,0 off delay in mode 5 gets the "(Quittungsbetrieb)" suffix.
        s.OffDelayLatching = true;
        // Mode 2 puts the delay value in the third column. Mode 3 shows only the delay text. Mode
        // 5 adds the four time rows, and on a ZV58500 also the start-up row. Every list ends with
        // a blank row.
        EXPECT_EQ(build(s).Settings, c.settings) << c.mode;
    }
    TLimitReportSnapshot s = zv58300();
    s.DelayMode = 5;
    s.OffDelay = QStringLiteral("2,0");
    // Built from the default ZV58300 snapshot, an off delay of "2,0" gets no suffix.
    EXPECT_EQ(build(s).Settings.at(3), R("", "Ausschaltverzoegerung", "2,0 s"));
}

TEST_F(LimitReport, FaultRowsUnlessTheFaultOutputIsStandard)
{
    // The standard fault output depends on the model. The same mask, 0x3D0, counts as standard on
    // a ZV58700 but, as the loop shows, not on a ZV58300.
    EXPECT_TRUE(isStandardFaultOutput(TLimitModel::ZV58300, 0x1F0, 5, 5));
    EXPECT_TRUE(isStandardFaultOutput(TLimitModel::ZV58700, 0x3D0, 5, 5));
    // Changing any one of mask, on-delay or minimum on-time from the ZV58300 standard (0x1F0, 5,
    // 5) makes it non-standard.
    for (auto [mask, on, min] : {std::tuple{0x1F1, 5, 5}, std::tuple{0x1F0, 6, 5}, std::tuple{0x1F0, 5, 4},
                                  std::tuple{0x3D0, 5, 5}})
        EXPECT_FALSE(isStandardFaultOutput(TLimitModel::ZV58300, uint16_t(mask), uint16_t(on), uint16_t(min)));

    TLimitReportSnapshot s = zv58300();
    // The base snapshot holds the standard output, so the page gets no fault rows at all.
    EXPECT_TRUE(limitFaultPageRows(build(s)).isEmpty());

    s.FaultMask = 0x085; // items 0 and 2, and one bit of the configuration-error pair
    s.FailDelay = QStringLiteral("1,5");
    // Only the first item row carries the caption. After the eight items come the fail delay and
    // the minimum on-time, in seconds, and then a blank row.
    EXPECT_EQ(limitFaultPageRows(build(s)),
              (QList<R>{{"Meldeausgang In-Rail-Bus (E)", "[x] Eingangsfehler"},
                        {"", "[  ] Messbereich ueber-/unterschritten"},
                        {"", "[x] Alarm aktiv"},
                        {"", "[  ] Ausgang aktiv"},
                        {"", "[  ] keine Versorgung"},
                        {"", "[  ] Kurzschluss Speisespannung Us"},
                        {"", "[  ] Geraetefehler"},
                        {"", "[x] Konfigurationsfehler"},
                        {"", "Einschaltverzoegerung", "1,5 s"},
                        {"", "Minimale Einschaltzeit", "0,5 s"},
                        {}}));

    TLimitReportSnapshot t = zv58500();
    // The mask 0x3D0 and on-delay 5 are standard here, so a minimum on-time of 10 is what makes
    // the rows appear.
    t.FaultMinOnTime = 10;
    t.FaultMask = 0x204; // the sixth check-box item is not reported
    const QList<R> rows = limitFaultPageRows(build(t));
    // The expected caption is "Meldeausgang ...", not the snapshot's caption, so the ZV58500 fault
    // caption comes from the report's own texts.
    EXPECT_EQ(rows.mid(0, 5), (QList<R>{{"Meldeausgang ...", "[x] Alarm aktiv"},
                                        {"", "[  ] Ausgang aktiv"},
                                        {"", "[  ] keine Versorgung"},
                                        {"", "[  ] Geraetefehler"},
                                        {"", "[x] Konfigurationsfehler"}}));
    // 5 item rows + 2 time rows + 1 blank row = 8.
    EXPECT_EQ(rows.size(), 8);
}

TEST_F(LimitReport, TheDipRowShowsTheNoteOnlyWhileItIsShown)
{
    TLimitReportSnapshot s = zv58300();
    // The DIP row's label is fixed. Its value is the PC-mode note, and it is empty when the note
    // is hidden.
    EXPECT_EQ(build(s).Dip, R("DIP-Schalter:", "Diese Einstellung ist nur im PC-Mode moeglich"));
    s.PcNoteShown = false;
    EXPECT_EQ(build(s).Dip, R("DIP-Schalter:", ""));
}

TEST_F(LimitReport, DocumentInformationKeepsTheStoredMeasuringPoint)
{
    TLimitReportSnapshot s = zv58300();
    TLimitReport r = build(s);
    // The title keeps the 16-character padded measuring point: "LS-4711" is 7 characters, followed
    // by 9 blanks.
    EXPECT_EQ(r.DocumentTitle, "Konfigurations-Protokoll - LS-4711" + QString(9, u' '));
    EXPECT_EQ(r.Creator, "Parvisto Version 3.10.0");
    EXPECT_EQ(r.Subject, "Parvisto :: ZV 58300");
    // The date is the fixed test date in dd.MM.yyyy form.
    EXPECT_EQ(r.Date, "07.03.2026");
    s.MeasuringPoint = text16Padded("", ' ');
    EXPECT_EQ(build(s).DocumentTitle, "Konfigurations-Protokoll - " + QString(16, u' '));
    // The footer: the maker's made-up postal address, then its reserved
    // domain once, and no telephone number someone could really have.
    EXPECT_TRUE(r.Footer1.contains(QStringLiteral("00000 Vorkastadt")));
    EXPECT_FALSE(r.Footer1.contains("vorka.example"));
    EXPECT_EQ(r.Footer2.count("www.vorka.example"), 1);
    EXPECT_FALSE((r.Footer1 + r.Footer2).contains(QRegularExpression("\\+\\s*\\d|Tel|Hotline")));
}

TEST_F(LimitReport, FrenchTakesTheRangeNameAndEveryReportText)
{
    // Only the ZV58300 report unit is loaded in French, which is enough for a ZV58300 snapshot.
    // The fixture's TearDown brings German back afterwards.
    CurrentLanguage = QStringLiteral("fr");
    translateUnit(CurrentLanguage, "zv58300report");
    TLimitReportSnapshot s = zv58300();
    s.Language = CurrentLanguage;
    s.FaultMask = 0;
    s.DelayMode = 5;
    s.OffDelayLatching = true;
    // The fault rows are emptied and delay mode 5 with latching is set, so that Settings index 3
    // holds the translated latching suffix.
    const TLimitReport r = build(s);
    EXPECT_EQ(r.Title, "Protocole de configuration");
    EXPECT_EQ(r.Head.at(0).Label, "Repère du point de mesure");
    EXPECT_EQ(r.Head.at(6), R("Entrée", "4 ... 20 mA"));
    EXPECT_EQ(r.Head.at(8).Label, "Point de commutation MAX");
    EXPECT_EQ(r.Settings.at(1).Label, "Retard de commutation");
    EXPECT_EQ(r.Settings.at(3).Third, "-1,0 s (à acquitter)");
    EXPECT_EQ(r.Dip.Label, "Micro-interrupteurs:");
    EXPECT_EQ(r.Creator, "Parvisto Version 3.10.0");
}

TEST_F(LimitReport, PagePlacesPicturesByTheRowsAboveThem)
{
    const struct {
        const char *what;
        std::function<void(TLimitReportSnapshot &)> change;
        int head;      // rows before the pictures
        int imageGap;  // wiring picture below them
        int textLines; // value column with the DIP row
    } cases[] = {
        {"ZV58300 full", [](TLimitReportSnapshot &) {}, 12, 10, 12 + 6 + 3 + 1},
        {"ZV58300 no firmware or serial, NE43, note hidden",
         [](TLimitReportSnapshot &s) {
             s.Firmware = 0;
             s.SerialNumber = 0;
             s.InputIndex = 16;
             s.PcNoteShown = false;
         },
         10, 10, 10 + 7 + 3},
        {"ZV58500 with fault rows",
         [](TLimitReportSnapshot &s) {
             s.Model = TLimitModel::ZV58500;
             s.FaultMask = 0x3D0;
             s.FaultOnDelay = 1;
         },
         13, 20, 13 + 7 + 3 + 8 + 1},
    };
    for (const auto &c : cases) {
        TLimitReportSnapshot s = zv58300();
        c.change(s);
        TReportPage page;
        PDFReportLayout(page);
        fillLimitReportPage(page, build(s));
        // Every case starts from PDFReportLayout. The first text block sits at 102 and the fourth
        // text column at 370, whatever the rows are.
        EXPECT_EQ(page.PRText1.Top, 102) << c.what;
        EXPECT_EQ(page.PRText4.Left, 370) << c.what;
        // Head rows are 13 units high. In the first case the wiring picture is at 102 + 13 × 12 +
        // 10 = 268. With fault rows the gap grows from 10 to 20, which puts it level with the
        // second picture.
        EXPECT_EQ(page.PRImage3.Top, 102 + 13 * c.head + c.imageGap) << c.what;
        EXPECT_EQ(page.PRImage2.Top, 102 + 13 * c.head + 20) << c.what;
        EXPECT_EQ(page.PRImage3.Left, 90);
        EXPECT_EQ(page.PRImage2.Width, 200);
        EXPECT_EQ(page.PRText2.Lines.size(), c.textLines) << c.what;
        // Hiding the note gives the label column one more line than the value column.
        EXPECT_EQ(page.PRText1.Lines.size(), c.textLines + (s.PcNoteShown ? 0 : 1)) << c.what;
        // Value-column lines are 14 units high, so the DIP pictures follow all the text. In the
        // first case that is 102 + 14 × 22 = 410.
        EXPECT_EQ(page.PRImageDIP_S1.Top, 102 + 14 * c.textLines) << c.what;
        EXPECT_EQ(page.PRImageDIP_S2.Top, page.PRImageDIP_S1.Top);
        EXPECT_EQ(page.PRLabel1.Top, page.PRImageDIP_S1.Top + 43);
        // The date and signature labels keep fixed places, each 52 below its base position.
        EXPECT_EQ(page.PRLabelDatum.Top, 664 + 52);
        EXPECT_EQ(page.PRText3.Top, 732 + 52);
        EXPECT_FALSE(page.PRLabel2.Printable);
        EXPECT_FALSE(page.PRLabel5.Printable);
    }
    TLimitReportSnapshot s = zv58300();
    s.InputIndex = 16;
    TReportPage page;
    PDFReportLayout(page);
    fillLimitReportPage(page, build(s));
    EXPECT_EQ(page.PRText2.Lines.mid(12, 7),
              (QStringList{"", "", "", "", "", "NE43: Relais OFF", ""}));
}

namespace {

// A 600-dpi printer whose printable area starts 4 mm into the sheet.
TPrintMetrics printer()
{
    TPrintMetrics m;
    // Horizontal and vertical resolution, then the printable-area offsets in dots. 95 dots at 600
    // dpi is about 4 mm.
    m.geometry = {600, 600, 95, 95};
    // Dots per line at 11 pt and at 9 pt. The positions checked below step by 60.
    m.lineStep11 = 60;
    m.lineStep9 = 50;
    m.logoAspect = 2.0;
    return m;
}

} // namespace

TEST_F(LimitReport, PrintedZV58300FaultItemsInTwoColumns)
{
    TLimitReportSnapshot s = zv58300();
    // This mask is non-standard, so the fault items are printed. It sets the items checked below
    // and leaves the second and fourth unset.
    s.FaultMask = 0x1F5;
    const QList<TPrintOp> ops = layoutLimitPrintedReport(build(s, TLimitReportOutput::Paper), printer());
    const TPrintColumns c = printColumns(printer().geometry);
    const int mm14 = MmToDots(14, 600);

    // Logo 2:1 into 50 x 25 mm at the origin.
    ASSERT_EQ(ops.first().kind, TPrintOp::Picture);
    EXPECT_EQ(ops.first().picture.toString(), "IDB_LOGO");
    EXPECT_EQ(ops.first().x, c.X0);
    EXPECT_EQ(ops.first().width, MmToDots(50, 600));
    EXPECT_EQ(ops.first().height, MmToDots(25, 600));

    // Values with no blank before the unit on paper.
    ASSERT_NE(findTextOp(ops, "16,00mA"), nullptr);
    // The head starts 45 mm below the top of the printable area. Every row, blank rows included,
    // takes one 60-dot step.
    const int y0 = c.Y0 + MmToDots(45, 600);
    EXPECT_EQ(findTextOp(ops, "LS-4711")->y, y0);
    // The MAX switching point is head row 8, the same index it has on the page, so it lies 8 × 60
    // = 480 dots below the measuring point.
    EXPECT_EQ(findTextOp(ops, "16,00mA")->y, y0 + 8 * 60);

    const TPrintOp *label = findTextOp(ops, "Meldeausgang In-Rail-Bus (E)");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->x, c.X0);
    // On paper an unset box is a figure dash in brackets, not the page's two blanks.
    const QString unset = QString::fromUtf8("[\u2012] ");
    const struct {
        QString text;
        int x, line;
    } items[] = {{"[x] Eingangsfehler", c.X1, 0},
                 {unset + "Messbereich ueber-/unterschritten", c.X2, 0},
                 {"[x] Alarm aktiv", c.X1, 1},
                 {unset + "Ausgang aktiv", c.X2, 1},
                 {"[x] keine Versorgung", c.X1, 2},
                 {"[x] Konfigurationsfehler", c.X2, 3}};
    for (const auto &item : items) {
        const TPrintOp *op = findTextOp(ops, item.text);
        ASSERT_NE(op, nullptr) << item.text.toStdString();
        EXPECT_EQ(op->x, item.x) << item.text.toStdString();
        EXPECT_EQ(op->y, label->y + item.line * 60) << item.text.toStdString();
        EXPECT_EQ(op->fontSize, 8);
    }
    const TPrintOp *failDelay = findTextOp(ops, "0,5 s");
    ASSERT_NE(failDelay, nullptr);
    EXPECT_EQ(failDelay->x, c.X3);
    // The fail delay comes on the line after the four item lines, in the value column X3 and at 11
    // pt.
    EXPECT_EQ(failDelay->y, label->y + 4 * 60);
    EXPECT_EQ(failDelay->fontSize, 11);
    // One step after the two time rows, then the DIP row with the note.
    const TPrintOp *dip = findTextOp(ops, "DIP-Schalter:");
    EXPECT_EQ(dip->y, label->y + 7 * 60);
    EXPECT_EQ(findTextOp(ops, s.PcNote)->y, dip->y);
    // The DIP switch names come one step plus 14 mm below the DIP row, leaving room for the switch
    // pictures.
    EXPECT_EQ(findTextOp(ops, QString::fromLatin1(ReportDipNamesPrint))->y, dip->y + 60 + mm14);
    EXPECT_EQ(findTextOp(ops, "07.03.2026")->y, dip->y + 60 + mm14 + 4 * 60);
    EXPECT_EQ(findTextOp(ops, "Datum              Signatur")->fontSize, 9);
    // Date and signature lines follow 4 and 5 steps after the names. The signature label is
    // printed at 9 pt.
    EXPECT_EQ(findTextOp(ops, "Datum              Signatur")->y, dip->y + 60 + mm14 + 5 * 60);
    EXPECT_EQ(findTextOp(ops, s.PcNote)->x, c.X1);
}

TEST_F(LimitReport, PrintedZV58500FaultItemsOnePerLineAndNE43OnlyOnZV58300)
{
    TLimitReportSnapshot s = zv58500();
    s.FaultOnDelay = 7;
    s.PcNoteShown = false;
    // Input index 16 would add the NE43 caption on a ZV58300, but not on this model.
    s.InputIndex = 16; // not a ZV58300 range: no NE43 caption
    const QList<TPrintOp> ops = layoutLimitPrintedReport(build(s, TLimitReportOutput::Paper), printer());
    const TPrintColumns c = printColumns(printer().geometry);
    EXPECT_NE(findTextOp(ops, "16,00 A AC TRMS"), nullptr);
    EXPECT_EQ(findTextOp(ops, "NE43: Relais OFF"), nullptr);
    const TPrintOp *label = findTextOp(ops, "Meldeausgang ...");
    ASSERT_NE(label, nullptr);
    const TPrintOp *first = findTextOp(ops, QString::fromUtf8("[\u2012] Alarm aktiv"));
    const TPrintOp *last = findTextOp(ops, "[x] Konfigurationsfehler");
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->y, label->y);
    EXPECT_EQ(last->y, label->y + 4 * 60);
    EXPECT_EQ(last->x, c.X1);
    // Two steps after the time rows; the hidden note keeps the pictures on the DIP line.
    const TPrintOp *dip = findTextOp(ops, "DIP-Schalter:");
    EXPECT_EQ(dip->y, label->y + 9 * 60);
    for (const TPrintOp &op : ops)
        if (op.kind == TPrintOp::Picture && op.y == dip->y) {
            // With the note hidden, the only pictures on the DIP line are the two switch images,
            // at X1 and 42 mm to the right of it.
            EXPECT_TRUE(op.x == c.X1 || op.x == c.X1 + MmToDots(42, 600));
        }
    int onDipLine = 0;
    for (const TPrintOp &op : ops)
        onDipLine += op.kind == TPrintOp::Picture && op.y == dip->y;
    EXPECT_EQ(onDipLine, 2);

    // The standard fault output: the DIP row follows the delay rows' blank line.
    TLimitReportSnapshot standard = zv58500();
    const QList<TPrintOp> plain = layoutLimitPrintedReport(build(standard, TLimitReportOutput::Paper), printer());
    // Without fault rows, the DIP row is three steps below the contact row, after the delay row
    // and its blank line.
    EXPECT_EQ(findTextOp(plain, "DIP-Schalter:")->y, findTextOp(plain, "N/O Arbeitskontakt")->y + 3 * 60);

    TLimitReportSnapshot ne43 = zv58300();
    ne43.InputIndex = 16;
    const QList<TPrintOp> withNE43 = layoutLimitPrintedReport(build(ne43, TLimitReportOutput::Paper), printer());
    const QList<TPrintOp> without = layoutLimitPrintedReport(build(zv58300(), TLimitReportOutput::Paper), printer());
    ASSERT_NE(findTextOp(withNE43, "NE43: Relais OFF"), nullptr);
    EXPECT_EQ(findTextOp(withNE43, "NE43: Relais OFF")->x, c.X1);
    // The NE43 caption and its blank line push the contact row down two steps, and the caption
    // adds exactly one text operation.
    EXPECT_EQ(findTextOp(withNE43, "N/O Arbeitskontakt")->y, findTextOp(without, "N/O Arbeitskontakt")->y + 2 * 60);
    EXPECT_EQ(printOpsOf(withNE43, TPrintOp::Text).size(), printOpsOf(without, TPrintOp::Text).size() + 1);
}
