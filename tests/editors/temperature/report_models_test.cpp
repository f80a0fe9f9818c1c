// The table rows and texts of the ZK73100, Z81K74100 and Z81K73400 reports,
// and the ZK73100's characteristic page, in each language.

#include "common/catalogue.h"
#include "editors/temperature/report_z81k73400.h"
#include "editors/temperature/report_z81k74100.h"
#include "editors/temperature/report_zk73100.h"
#include "editors/temperature/z81k74100_sensors.h"

#include <gtest/gtest.h>

using namespace pv;

namespace {

// The German locale gives the comma decimal separator seen in most expected values; the English
// one is passed in the language tests to show that labels follow the translated unit while numbers
// follow the locale argument, e.g. "2.0 V" in both English and French.
const QLocale german(QLocale::German, QLocale::Germany);
const QLocale english(QLocale::English, QLocale::UnitedStates);

// Each test starts and ends with the units in German.
class ModelReport : public ::testing::Test {
protected:
    // SetUp and TearDown both switch the three units back to German, because every expected label
    // below is German unless a test switches language itself. A test that fails halfway through a
    // language loop therefore leaves no translated texts behind for the next test.
    void SetUp() override { language("de"); }
    void TearDown() override { language("de"); }
    // Each unit keeps its own texts, so all three are translated together; switching only one
    // would leave the other reports in the old language.
    static void language(const char *lang)
    {
        for (const char *unit : {"zk73100", "z81k74100", "z81k73400"})
            translateUnit(QString::fromLatin1(lang), unit);
    }
};

// labels and values flatten a table into one column each, so one EXPECT_EQ compares the whole
// column. A missing or extra row then shows up as a shifted list in the failure output rather than
// as a single wrong index.
QStringList labels(const QList<TReportRow> &rows)
{
    QStringList out;
    for (const TReportRow &r : rows)
        out << r.Label;
    return out;
}

QStringList values(const QList<TReportRow> &rows)
{
    QStringList out;
    for (const TReportRow &r : rows)
        out << r.Value;
    return out;
}

TText16 text16(const QByteArray &bytes)
{
    TText16 f{};
    std::copy_n(reinterpret_cast<const uint8_t *>(bytes.constData()), std::min<qsizetype>(bytes.size(), 16), f.begin());
    return f;
}

// Baseline settings that the cases copy and change. The line resistance is stored with surrounding
// spaces (" 1,5 "); the expected row "1,5 Ohm" shows that it is trimmed and given its unit.
zk73100::TReportSettings zkPt100TwoWire()
{
    zk73100::TReportSettings s;
    s.Sensor = QStringLiteral("Pt 100");
    s.Connection = QStringLiteral("2-Leiter");
    s.LineResistance = QStringLiteral(" 1,5 ");
    s.DisplayUnit = QStringLiteral("°C");
    s.RangeStart = -50;
    s.RangeEnd = 150;
    s.SensorUnit = QStringLiteral("°C");
    s.Output = QStringLiteral("4 ... 20 mA");
    s.OutputCode = 1;
    s.Characteristic = QStringLiteral("steigend");
    s.ErrorValue = QStringLiteral("22 mA aufsteuernd");
    return s;
}

} // namespace

TEST_F(ModelReport, Zk73100RowsFollowConnectionOutputAndSensor)
{
    struct Case {
        const char *what;
        zk73100::TReportSettings settings;
        QStringList labels;
        QStringList values;
    };
    // Manual compensation replaces the line-resistance row with a reference-temperature row.
    // Output code 8 together with a start and end adds an "Ausgangsbereich" row after "Ausgang",
    // which makes 12 rows instead of 11.
    zk73100::TReportSettings thermo = zkPt100TwoWire();
    thermo.Sensor = QStringLiteral("Thermoelement Typ K");
    thermo.Connection = QStringLiteral("Manuell");
    // Clearing the optional matters: with no line resistance the report falls back to the
    // connection text alone for the third row's choice.
    thermo.LineResistance.reset();
    thermo.ManualTemperature = QStringLiteral("77,0");
    thermo.DisplayUnit = QStringLiteral("°F");
    thermo.SensorUnit = QStringLiteral("°F");
    thermo.Output = QStringLiteral("Spannungsausgang einstellbar");
    thermo.OutputCode = 8;
    thermo.OutputStart = 2;
    thermo.OutputEnd = 10;
    // The user characteristic makes the sensor value quote the curve's name. It also has no line
    // resistance and no manual temperature, so its expected labels have no third detail row and
    // are one row shorter than the 2-wire case.
    zk73100::TReportSettings curve = zkPt100TwoWire();
    curve.Sensor = QStringLiteral("Eingebbare Kennlinie");
    curve.UserCharacteristic = true;
    curve.LineResistance.reset();
    curve.SensorUnit = QStringLiteral("%");
    // 99.95 is expected as "100,0 %" after rounding to one decimal. 20.25 becomes "20,2", which
    // matches the halves-to-even rounding that report_test checks with -0.25.
    curve.RangeEnd = 99.95;
    // The expected range texts show code 8 printed in V and code 9 in mA. The same start and end
    // fields serve both codes.
    curve.OutputCode = 9;
    curve.OutputStart = 4;
    curve.OutputEnd = 20.25;

    const Case cases[] = {
        {"2-wire resistance, fixed output", zkPt100TwoWire(),
         {"Sensor", "Kompensation", "Leitungswid. 2-Leiter", "", "Messbereich", "Messbereichsanfang",
          "Messbereichsende", "", "Ausgang", "Kennlinie", "bei Fehler"},
         {"Pt 100", "2-Leiter", "1,5 Ohm", "", "", "-50,0 °C", "150,0 °C", "", "4 ... 20 mA", "steigend",
          "22 mA aufsteuernd"}},
        {"thermocouple, manual reference in °F, adjustable voltage", thermo,
         {"Sensor", "Kompensation", "Vergleichstemp. man", "", "Messbereich", "Messbereichsanfang",
          "Messbereichsende", "", "Ausgang", "Ausgangsbereich", "Kennlinie", "bei Fehler"},
         {"Thermoelement Typ K", "Manuell", "77,0 °F", "", "", "-50,0 °F", "150,0 °F", "",
          "Spannungsausgang einstellbar", "2,0 V bis 10,0 V", "steigend", "22 mA aufsteuernd"}},
        {"characteristic, adjustable current", curve,
         {"Sensor", "Kompensation", "", "Messbereich", "Messbereichsanfang", "Messbereichsende", "", "Ausgang",
          "Ausgangsbereich", "Kennlinie", "bei Fehler"},
         {"Eingebbare Kennlinie: \"NTC 10k\"", "2-Leiter", "", "", "-50,0 %", "100,0 %", "", "4 ... 20 mA",
          "4,0 mA bis 20,2 mA", "steigend", "22 mA aufsteuernd"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The same name field goes to every case; only the characteristic case shows it. The
        // expected "\"NTC 10k\"" shows that the name stops at the first zero byte (the trailing
        // "xx" is ignored) and loses its leading and trailing spaces.
        const QList<TReportRow> rows = zk73100::reportRows(c.settings, text16(QByteArray("  NTC 10k  \0xx", 14)), german);
        EXPECT_EQ(labels(rows), c.labels);
        EXPECT_EQ(values(rows), c.values);
    }
}

// Same settings in two languages, always with the English locale. Labels and page texts change
// with language(), while the numbers keep the locale's period.
TEST_F(ModelReport, Zk73100TextsInEnglishAndFrench)
{
    zk73100::TReportSettings s = zkPt100TwoWire();
    s.OutputCode = 8;
    s.OutputStart = 2;
    s.OutputEnd = 10;
    struct Case {
        const char *language;
        QStringList labels;
        QString outputRange;
        QString title, device, serial, dateSignature;
    };
    const Case cases[] = {
        {"en",
         {"Sensor", "Compensation", "Cable resistance 2-wire", "", "Measuring range", "Begin of measuring range",
          "End of measuring range", "", "Output", "Output range", "Characteristics", "On Error"},
         QStringLiteral("2.0 V to 10.0 V"), "Protocol of Programming", "Device", "Serial number",
         "Date                Signature"},
        {"fr",
         {"Capteur", "Compensation de soudure froide:", "Résistance du câble 2 fils", "", "Plage de mesure",
          "Début de la plage de mesure", "Fin de la plage de mesure", "", "Sortie", "Plage de sortie",
          "Caractérist.", "En cas d'erreur"},
         QStringLiteral("2.0 V à\u00A0 10.0 V"), "Protocole de configuration", "Appareil:", "Numéro de série:",
         "Date                signature"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        language(c.language);
        // An all-zero measuring point is passed because only labels and the output range are
        // compared here.
        const QList<TReportRow> rows = zk73100::reportRows(s, {}, english);
        EXPECT_EQ(labels(rows), c.labels);
        // Index 9 is the output range: rows 0 to 8 are sensor, compensation, line resistance,
        // blank, range caption, start, end, blank and output. The French text keeps the
        // non-breaking space exactly as expected.
        EXPECT_EQ(rows[9].Value, c.outputRange);
        const TReportTexts t = zk73100::reportTexts();
        EXPECT_EQ(t.Title, c.title);
        EXPECT_EQ(t.Device, c.device);
        EXPECT_EQ(t.SerialNumber, c.serial);
        EXPECT_EQ(t.DateSignature, c.dateSignature);
        EXPECT_FALSE(t.PcModeNote.isEmpty());
        EXPECT_TRUE(t.Footer2.contains(QStringLiteral("vorka.example")));
    }
}

TEST_F(ModelReport, Zk73100CharacteristicPageListsTheCurve)
{
    zk73100::TCurveReport curve;
    curve.Name = text16(" NTC 10k        ");
    // 21 points with first member i*5-20 (-20 to 80) and second member 100 + i*12.3456. The last
    // one is 100 + 20*12.3456 = 346.912, which the cases expect as "346,9" or "346,912".
    for (int i = 0; i < 21; ++i)
        curve.Points[size_t(i)] = {i * 5 - 20, 100.0f + float(i) * 12.3456f};
    struct Case {
        const char *what;
        uint8_t kinds;
        QString sensorUnit;
        QString inputUnit;
        QString firstInput, lastInput;
    };
    // The two kinds values are expected to switch both the input unit and its decimals: 0x00 gives
    // Ohm with one decimal, and 0x31 gives mV with three. The display unit is always the
    // sensorUnit argument.
    const Case cases[] = {
        {"Ohm input, temperature output", 0x00, QStringLiteral("°C"), QStringLiteral("Ohm"),
         QStringLiteral("100,0"), QStringLiteral("346,9")},
        {"mV input, percent output", 0x31, QStringLiteral("%"), QStringLiteral("mV"), QStringLiteral("100,000"),
         QStringLiteral("346,912")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        curve.Kinds = c.kinds;
        const TCurvePage page = zk73100::curvePage({}, QDate(2025, 3, 7), curve, c.sensorUnit, german);
        EXPECT_EQ(page.Title, QStringLiteral("Eingebbare Kennlinie"));
        // 29 rows: 8 heading rows followed by one row per point (21). ASSERT stops the case before
        // the fixed indices below can run past the end.
        ASSERT_EQ(page.Rows.size(), 29);
        // With an all-zero measuring point the first row shows 29 underscores as a line to fill in
        // by hand. The date is written day.month.year with leading zeros.
        const QList<TReportRow> head = {
            {QStringLiteral("Messstellennummer"), QString(29, u'_')},
            {QStringLiteral("Datum"), QStringLiteral("07.03.2025")},
            {},
            {QStringLiteral("Sensortext"), QStringLiteral(" NTC 10k        ")},
            {QStringLiteral("Messung"), c.inputUnit},
            {QStringLiteral("Anzeige"), c.sensorUnit},
            {},
            {QStringLiteral("Kennlinie"), QStringLiteral("Messung [") + c.inputUnit + u']',
             QStringLiteral("Anzeige [") + c.sensorUnit + u']'},
        };
        EXPECT_EQ(page.Rows.mid(0, 8), head);
        // Each point row has an empty label, then the point's second member as the measured input
        // and its first member as the display value.
        EXPECT_EQ(page.Rows[8], TReportRow(QString(), c.firstInput, QStringLiteral("-20")));
        EXPECT_EQ(page.Rows[28], TReportRow(QString(), c.lastInput, QStringLiteral("80")));
    }
    // Switches to English only for the remaining checks; TearDown restores German afterwards. The
    // English page also spells the Ohm unit "Ohms".
    language("en");
    curve.Kinds = 0;
    const TCurvePage en = zk73100::curvePage(text16("TT-1"), QDate(2025, 3, 7), curve, QStringLiteral("°F"), english);
    EXPECT_EQ(en.Title, QStringLiteral("Editable characteristic"));
    EXPECT_EQ(en.Rows[0], TReportRow(QStringLiteral("Point of measuring"), QStringLiteral("TT-1")));
    EXPECT_EQ(en.Rows[4], TReportRow(QStringLiteral("Measurement"), QStringLiteral("Ohms")));
    EXPECT_EQ(en.Rows[7], TReportRow(QStringLiteral("Characteristics"), QStringLiteral("Measurement [Ohms]"),
                                     QStringLiteral("Display [°F]")));
}

TEST_F(ModelReport, Z81k74100RowsShowTheExtraRowOfTheConnectionAndTheSensorsUnit)
{
    z81k74100::TReportSettings twoWire;
    twoWire.Sensor = QStringLiteral("Pt 100");
    twoWire.Connection = QStringLiteral("2-Leiter");
    twoWire.LineResistance = QStringLiteral("0,8");
    twoWire.RangeStart = 0;
    twoWire.RangeEnd = 100;
    // The range unit comes from the first entry of the sensor table; the manual case's expected
    // "21,5 °C" shows it printed with the reference temperature, trimmed of its leading space.
    twoWire.RangeUnit = z81k74100::rangeUnit(z81k74100::Z81K74100Sensors[0]);
    twoWire.Output = QStringLiteral("4 ... 20 mA");
    twoWire.Characteristic = QStringLiteral("steigend");
    twoWire.ErrorValue = QStringLiteral("22 mA");
    z81k74100::TReportSettings manual = twoWire;
    manual.Sensor = QStringLiteral("Thermoelement Typ K");
    manual.Connection = QStringLiteral("Manuell");
    manual.LineResistance.reset();
    manual.ManualTemperature = QStringLiteral(" 21,5");
    z81k74100::TReportSettings plain = twoWire;
    plain.Connection = QStringLiteral("3-Leiter");
    plain.LineResistance.reset();

    // All three variants share this tail. Only the third row depends on the connection: 2-wire
    // adds the line resistance, manual adds the reference temperature, and 3-wire adds nothing,
    // giving 10 rows.
    const QStringList tail = {"", "Messbereich", "Messbereichsanfang", "Messbereichsende", "", "Ausgang", "Kennlinie",
                              "bei Fehler"};
    EXPECT_EQ(labels(z81k74100::reportRows(twoWire, german)),
              QStringList({"Sensor", "Kompensation", "Leitungswid. 2-Leiter"}) + tail);
    EXPECT_EQ(z81k74100::reportRows(twoWire, german)[2].Value, QStringLiteral("0,8 Ohm"));
    EXPECT_EQ(labels(z81k74100::reportRows(manual, german)),
              QStringList({"Sensor", "Kompensation", "Vergleichstemp. man"}) + tail);
    EXPECT_EQ(z81k74100::reportRows(manual, german)[2].Value, QStringLiteral("21,5 °C"));
    EXPECT_EQ(labels(z81k74100::reportRows(plain, german)), QStringList({"Sensor", "Kompensation"}) + tail);

    // The range unit by sensor: potentiometer, the two millivolt inputs, the resistance input, temperatures.
    struct Unit {
        int code;
        const char *range;
    };
    // Each code is mapped through rowForCode to its sensor table entry. Rows 4 and 5 are the range
    // start and end, so 0 and 100 appear with one decimal and that entry's unit; for example, code
    // 48 gives "0,0 Ohm 100,0 Ohm".
    for (const Unit &u : {Unit{8, "0,0 % 100,0 %"}, Unit{9, "0,0 mV 100,0 mV"}, Unit{10, "0,0 mV 100,0 mV"},
                          Unit{48, "0,0 Ohm 100,0 Ohm"}, Unit{4, "0,0 °C 100,0 °C"}, Unit{29, "0,0 °C 100,0 °C"}}) {
        SCOPED_TRACE(u.code);
        plain.RangeUnit = z81k74100::rangeUnit(z81k74100::Z81K74100Sensors[z81k74100::rowForCode(u.code)]);
        const QList<TReportRow> rows = z81k74100::reportRows(plain, german);
        EXPECT_EQ(rows[4].Value + u' ' + rows[5].Value, QString::fromUtf8(u.range));
    }

    // French labels combined with the English locale. Only labels and fixed texts are checked, so
    // the locale has no visible effect here.
    language("fr");
    EXPECT_EQ(labels(z81k74100::reportRows(twoWire, english)),
              QStringList({"Capteur", "Compensation", "Résistance du câble 2 fils", "", "Plage de mesure",
                           "Début de la plage de mesure", "Fin de la plage de mesure", "", "Sortie", "Caractérist.",
                           "En cas d'erreur"}));
    EXPECT_EQ(z81k74100::reportRows(manual, english)[2].Label, QStringLiteral("Temp. de soudure froide manuelle"));
    EXPECT_EQ(z81k74100::reportTexts().MeasuringPoint, QStringLiteral("Point de mesure"));
    // This unit has no PC-mode note text, so its report prints none.
    EXPECT_TRUE(z81k74100::reportTexts().PcModeNote.isEmpty());
}

TEST_F(ModelReport, Z81k73400LabelsStandWithoutTheGroupCaptionsBlanks)
{
    // The settings are filled positionally with ready-made strings. The values are expected to
    // pass through unchanged (for example "0 °C" is not reformatted), which is why reportRows
    // takes no locale.
    z81k73400::TReportSettings s{QStringLiteral("Pt 100"), QStringLiteral("3-Leiter"), QStringLiteral("0 °C"),
                                 QStringLiteral("100 °C"), QStringLiteral("4 ... 20 mA"), QStringLiteral("steigend"),
                                 QStringLiteral("22 mA")};
    struct Case {
        const char *language;
        QStringList labels;
        QString title;
    };
    const Case cases[] = {
        {"de",
         {"Sensor", "Kompensation", "", "Temperatur-Messbereich", "Messbereichsanfang", "Messbereichsende", "",
          "Ausgang", "Kennlinie", "bei Fehler"},
         QStringLiteral("Protokoll der Programmierung")},
        {"en",
         {"Sensor", "Compensation", "", "Temperature Range", "Begin of measuring range", "End of measuring range", "",
          "Output", "Characteristics", "On Error"},
         QStringLiteral("Protocol of Programming")},
        {"fr",
         {"Capteur", "Compensation", "", "Plage de température", "Début de la plage de mes.",
          "Fin de la plage de mesure", "", "Sortie", "Caractérist.", "En cas d'erreur"},
         QStringLiteral("Protocole de configuration")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        language(c.language);
        const QList<TReportRow> rows = z81k73400::reportRows(s);
        EXPECT_EQ(labels(rows), c.labels);
        // Values are the same in every language; rows 2, 3 and 6 are empty because they are blanks
        // or the range caption.
        EXPECT_EQ(values(rows), QStringList({"Pt 100", "3-Leiter", "", "", "0 °C", "100 °C", "", "4 ... 20 mA",
                                             "steigend", "22 mA"}));
        EXPECT_EQ(z81k73400::reportTexts().Title, c.title);
    }
}
