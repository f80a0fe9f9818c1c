// The ZK73100's sensor table and the list built from it per firmware, its
// connection, unit and span rules, the output and fault-value rules, and the
// DIP-switch word.

#include "common/catalogue.h"
#include "common/utils.h"
#include "editors/temperature/zk73100_dip.h"
#include "editors/temperature/zk73100_output.h"
#include "editors/temperature/zk73100_sensors.h"
#include "support/testsupport.h"

using namespace pv;
using namespace pv::zk73100;

namespace {

// Puts the program's language and the unit's texts in place for one test.
struct Language {
    // Sets the global language and loads the unit's texts for it; the destructor puts German back,
    // because tests without a Language object expect the German texts.
    explicit Language(const char *lang)
    {
        CurrentLanguage = QString::fromLatin1(lang);
        translateUnit(CurrentLanguage, "zk73100");
    }
    ~Language()
    {
        CurrentLanguage = QStringLiteral("de");
        translateUnit(CurrentLanguage, "zk73100");
    }
};

} // namespace

TEST(Zk73100Sensors, RowsHoldTheirCodesLimitsAndNames)
{
    // One row of the sensor table. fwMin and fwMax are the firmware bounds, and 0 on either side
    // means that side has no bound, as the list test below shows.
    struct Case {
        int row;
        const char *de, *en, *fr;
        int code, dip, group, kind;
        float lo, hi, span;
        quint16 fwMin, fwMax;
    } cases[] = {
        {0, "Pt 100", "Pt 100", "Pt 100", 0, 0, 0, 0, -200, 850, 50, 0, 0x0199},
        {7, "Pt 1000", "Pt 1000", "Pt 1000", 1, 1, 0, 0, -200, 850, 10, 0x0200, 0},
        {13, "Ni 200", "Ni 200", "Ni 200", 11, 255, 0, 0, -60, 250, 10, 0x0200, 0},
        {17, "Thermoelement Typ C (W5Re/W26Re)", "Thermocouple Type C (W5Re/W26Re)",
         "Thermocouple typ C (W5Re/W26Re)", 15, 255, 3, 0, 0, 2315, 100, 0, 0},
        {21, "Thermoelement Typ K", "Thermocouple Type K", "Thermocouple typ K", 4, 4, 3, 0, -270, 1372, 50, 0, 0},
        {28, "Widerstand 0...5 kOhm", "Resistance 0-5 kOhms", "Résistance 0-5 kOhm", 5, 5, 0, 1, 0, 5000, 100, 0, 0x0249},
        {29, "Widerstand 0...5 kOhm", "Resistance 0-5 kOhms", "Résistance 0-5 kOhm", 5, 5, 0, 1, 0, 5000, 20, 0x0250, 0},
        {30, "mV-Eingang ±100 mV (min. Spanne 5 mV)", "mV-Input ±100 mV (min. span 5 mV)",
         "mV-Entrée ±125 mV (Intervalle min. 5 mV)", 6, 6, 1, 2, -100, 100, 5, 0, 0},
        {31, "mV-Eingang ±1000 mV (min. Spanne 50 mV)", "mV-Input ±1000 mV (min. span 50 mV)",
         "mV-Entrée ±1000 mV (Intervalle min. 50 mV)", 7, 22, 1, 2, -1000, 1000, 50, 0, 0},
        {32, "Potentiometer", "Potentiometer", "Potentiomètre", 8, 29, 4, 3, 0, 100, 10, 0, 0},
        {38, "KTY10-7, KTY11-7, KTY13-7", "KTY10-7, KTY11-7, KTY13-7", "KTY10-7, KTY11-7, KTY13-7", 29, 255, 0, 0, -50, 150, 50, 0, 0x0199},
        {39, "KT210, KT230, KTY21-6, KTY23-6", "KT210, KT230, KTY21-6, KTY23-6", "KT210, KT230, KTY21-6, KTY23-6", 24, 255, 0, 0, -50, 150, 25, 0x0200, 0},
        {46, "Eingebbare Kennlinie", "Editable characteristic", "Caractéristique modifiable", 30, 255, 0, 0, -1000, 1000, 25, 0x0200, 0x0249},
        {47, "Eingebbare Kennlinie", "Editable characteristic", "Caractéristique modifiable", 30, 255, 0, 0, -1000, 1000, 20, 0x0250, 0},
    };
    for (const Case &c : cases) {
        // The expected values are checked straight against the table entry, so moving or
        // renumbering a row in ZK73100Sensors breaks these cases.
        const TSensorEntry &e = ZK73100Sensors[c.row];
        SCOPED_TRACE(c.row);
        EXPECT_EQ(e.name("de"), QString::fromUtf8(c.de));
        EXPECT_EQ(e.name("en"), QString::fromUtf8(c.en));
        EXPECT_EQ(e.name("fr"), QString::fromUtf8(c.fr));
        EXPECT_EQ(e.Code, c.code);
        EXPECT_EQ(e.DipCode, c.dip);
        EXPECT_EQ(e.SensorGroup, c.group);
        EXPECT_EQ(e.ValueKind, c.kind);
        EXPECT_EQ(e.MinValue, c.lo);
        EXPECT_EQ(e.MaxValue, c.hi);
        EXPECT_EQ(e.MinSpan, c.span);
        EXPECT_EQ(e.MinFirmware, c.fwMin);
        EXPECT_EQ(e.MaxFirmware, c.fwMax);
    }
    // The table has 48 rows, and only rows 36 and 42 carry a hint text.
    for (int r = 0; r < 48; ++r)
        EXPECT_EQ(QByteArray(ZK73100Sensors[r].Hint).isEmpty(), r != 36 && r != 42) << r;
    // The DIP word 7 means "no switch setting": no sensor may carry DIP code 7.
    for (const TSensorEntry &e : ZK73100Sensors)
        EXPECT_NE(e.DipCode, 7) << e.NameDe;
}

TEST(Zk73100Sensors, TheListFollowsTheFirmware)
{
    // Inclusive range: range(4, 7) gives 4, 5, 6, 7.
    auto range = [](int from, int to) {
        std::vector<int> v;
        for (int r = from; r <= to; ++r)
            v.push_back(r);
        return v;
    };
    // Concatenates the parts in order, because offeredRows must return rows in table order.
    auto join = [](std::initializer_list<std::vector<int>> parts) {
        std::vector<int> v;
        for (const auto &p : parts)
            v.insert(v.end(), p.begin(), p.end());
        return v;
    };
    // Nothing read yet ($9999): the newest set.
    EXPECT_EQ(offeredRows(DefaultFirmware),
              join({range(4, 7), range(12, 27), range(29, 32), range(39, 44), {47}}));
    // Firmware $0150 gets the rows whose upper bound is $0199 (0 to 3, 8 to 11 and so on) plus the
    // rows with no bounds.
    EXPECT_EQ(offeredRows(0x0150), join({range(0, 3), range(8, 11), range(16, 28), range(30, 38), {45}}));
    // Between the two generations only the rows without bounds and the old resistance row.
    EXPECT_EQ(offeredRows(0x019A), join({range(16, 28), range(30, 32)}));
    // The whole gap from $019A to $01FF yields the same list, so both ends of the gap are checked.
    EXPECT_EQ(offeredRows(0x01FF), offeredRows(0x019A));
    // From $0200 the rows bounded below by $0200 appear; 28 and 46 stay until $0249, and from
    // $0250 rows 29 and 47 take their place.
    EXPECT_EQ(offeredRows(0x0200), join({range(4, 7), range(12, 28), range(30, 32), range(39, 44), {46}}));
    EXPECT_EQ(offeredRows(0x0249), offeredRows(0x0200));
    EXPECT_EQ(offeredRows(0x0250), offeredRows(DefaultFirmware));
    // Both generations offer 31 rows: 4+16+4+6+1 for the newest and 4+4+13+9+1 for $0150.
    EXPECT_EQ(offeredRows(DefaultFirmware).size(), 31u);
    EXPECT_EQ(offeredRows(0x0150).size(), 31u);
}

TEST(Zk73100Sensors, ConnectionChoicesPicturesAndStoredCodes)
{
    const Language de("de");
    const TSensorEntry &pt100 = ZK73100Sensors[4], &typK = ZK73100Sensors[21], &mv1000 = ZK73100Sensors[31],
                       &poti = ZK73100Sensors[32], &curve = ZK73100Sensors[47];
    // One row: the sensor row, the characteristic's kind byte, the chosen list item, the list it
    // should show, whether the stored code is that item, the code, the picture, and which extra
    // fields are enabled.
    struct Case {
        const TSensorEntry *row;
        uint8_t curveKinds;
        int item;
        QStringList items;
        bool stored;
        quint8 code;
        const char *picture;
        bool lineEdit, manualEdit;
    } cases[] = {
        {&pt100, 0, 0, {"4-Leiter", "3-Leiter", "2-Leiter"}, true, 0, "IDB_4POL", false, false},
        {&pt100, 0, 2, {"4-Leiter", "3-Leiter", "2-Leiter"}, true, 2, "IDB_2POL", true, false},
        {&typK, 0, 1, {"intern", "extern", "aus", "manuell"}, true, 1, "IDB_TC_EXT", false, false},
        {&typK, 0, 2, {"intern", "extern", "aus", "manuell"}, true, 2, "IDB_TC_INT", false, false},
        {&typK, 0, 3, {"intern", "extern", "aus", "manuell"}, true, 3, "IDB_TC_INT", false, true},
        {&mv1000, 0, 0, {"2-Leiter"}, false, 2, "IDB_MVINP", false, false},
        {&poti, 0, 0, {"3-Leiter"}, false, 3, "IDB_POTI", false, false},
        // A characteristic with millivolt input lists like a millivolt sensor
        // but stores its item, as the table's group is not the millivolt group.
        {&curve, 0x01, 0, {"2-Leiter"}, false, 0, "IDB_MVINP", false, false},
        {&curve, 0x10, 1, {"4-Leiter", "3-Leiter", "2-Leiter"}, true, 1, "IDB_3POL", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row->NameDe);
        // The group comes from the row and, for a characteristic, from the kind byte: 0x01 puts
        // row 47 into the millivolt listing.
        const int group = connectionGroup(*c.row, c.curveKinds);
        const ConnectionChoices choices = connectionChoices(group);
        EXPECT_EQ(choices.items, c.items);
        EXPECT_EQ(choices.showsStoredCode, c.stored);
        // For Pt 100 and Type K the stored code is the item index; the ±1000 mV row always stores
        // 2 and the potentiometer always stores 3, whatever the item.
        EXPECT_EQ(connectionCodeFor(*c.row, c.item), c.code);
        // The picture depends on group and item: Type K item 1 shows the external picture, while
        // items 2 and 3 both show the internal one, and only item 3 enables the manual
        // temperature.
        const ConnectionPicture pic = connectionPicture(group, c.item);
        EXPECT_EQ(pic.picture, QString::fromLatin1(c.picture));
        EXPECT_EQ(pic.lineResistance, c.lineEdit);
        EXPECT_EQ(pic.manualTemperature, c.manualEdit);
    }
}

TEST(Zk73100Sensors, UnitTextsAndSpanWarnings)
{
    const Language de("de");
    // One case: the row, the characteristic's kind byte, the temperature unit chosen (0 °C, 1 °F),
    // and the expected unit and minimum-span texts.
    struct Case {
        int row;
        uint8_t curveKinds;
        int temperatureUnit;
        const char *unit;
        const char *warning;
    } cases[] = {
        {4, 0, 0, "°C", "min. Spanne = 10 °C !"},
        {4, 0, 1, "°F", "min. Spanne = 18 °F !"},
        {21, 0, 1, "°F", "min. Spanne = 90 °F !"},
        {29, 0, 1, "Ohm", "min. Spanne = 20 Ohm !"},
        {30, 0, 1, "mV", "min. Spanne = 5 mV !"},
        {32, 0, 0, "%", "min. Spanne = 10 % !"},
        {47, 0x10, 0, "Ohm", "min. Spanne = 20 Ohm !"},
        {47, 0x20, 0, "mV", "min. Spanne = 20 mV !"},
        {47, 0x30, 0, "%", "min. Spanne = 20 % !"},
        {47, 0x40, 1, "°F", "min. Spanne = 36 °F !"},
        // Millivolt input, output in Ohm: the millivolt group names its unit itself.
        {47, 0x11, 0, "Ohm", "min. Spanne = 20 mV !"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << " kinds " << int(c.curveKinds));
        const TSensorEntry &row = ZK73100Sensors[c.row];
        EXPECT_EQ(sensorUnitText(row, c.curveKinds, c.temperatureUnit), QString::fromUtf8(c.unit));
        // For a characteristic the high nibble of the kind byte picks the unit: 0x10 gives Ohm,
        // 0x20 mV, 0x30 % and 0x40 a temperature.
        EXPECT_EQ(spanErrorText(row, c.curveKinds, c.temperatureUnit), QString::fromUtf8(c.warning));
    }
}

TEST(Zk73100Sensors, RangeLimitsAndSpanCheckInFahrenheit)
{
    const TSensorEntry &pt100 = ZK73100Sensors[4];
    // Pt 100 spans -200 to 850 °C, which is -328 to 1562 °F. The start may rise only to 1562 - 18
    // = 1544, and the end may fall only to -328 + 18 = -310, leaving room for the minimum span of
    // 18 °F.
    const RangeLimits f = rangeLimits(pt100, true);
    EXPECT_FLOAT_EQ(f.startMin, -328.0f);
    EXPECT_FLOAT_EQ(f.startMax, 1544.0f);
    EXPECT_FLOAT_EQ(f.endMin, -310.0f);
    EXPECT_FLOAT_EQ(f.endMax, 1562.0f);
    // 0 to 5 °C shown as 32 to 41 °F: 9 °F against a minimum of 18 °F.
    EXPECT_TRUE(spanTooSmall(32.0, 41.0, pt100, true));
    // A span equal to the minimum passes, so the check is a strict less-than.
    EXPECT_FALSE(spanTooSmall(0.0, 10.0, pt100, false)); // exactly the minimum
    EXPECT_TRUE(spanTooSmall(0.0, 9.9, pt100, false));
}

TEST(Zk73100Output, CodesOfListItemsByFirmware)
{
    struct Case {
        int index;
        uint16_t firmware;
        int code;
    } cases[] = {
        {0, 0x0150, 0}, {1, 0x0150, 1}, {7, 0x0150, 7}, {8, 0x01FF, 0}, {9, 0x01FF, 0},
        {8, 0x0200, 8}, {9, 0x9999, 9}, {-1, 0x0200, 0}, {10, 0x0200, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(zk73100::outputIndexToCode(c.index, c.firmware), c.code) << c.index << " " << c.firmware;
    EXPECT_EQ(zk73100::outputCodeToIndex(9), 9);
    EXPECT_EQ(zk73100::outputCodeToIndex(12), 0); // a code above 9 shows "0 ... 20 mA"
    // Up to $01FF the list has eight items ending with "1 ... 5 V"; from $0200 the two adjustable
    // items follow.
    EXPECT_EQ(outputItems(0x01FF).size(), 8);
    EXPECT_EQ(outputItems(0x01FF).last(), "1 ... 5 V");
    EXPECT_EQ(outputItems(0x0200).mid(8), (QStringList{"Spannungsausgang einstellbar", "Stromausgang einstellbar"}));
}

TEST(Zk73100Output, FaultValueItems)
{
    // One case: the language, the output code, the firmware, the adjustable range's ends, the
    // expected fault-value items and the output unit.
    struct Case {
        const char *lang;
        int code;
        uint16_t firmware;
        double start, end;
        QStringList items;
        const char *unit;
    } cases[] = {
        {"de", 1, 0x01FF, 0, 0, {"22 mA; aufsteuernd", "4 mA"}, "mA"},
        {"de", 1, 0x0200, 0, 0, {"22 mA; aufsteuernd", "4 mA", "3,5 mA; absteuernd", "20 mA"}, "mA"},
        {"en", 1, 0x0200, 0, 0, {"22 mA; upscale", "4 mA", "3.5 mA; downscale", "20 mA"}, "mA"},
        {"de", 3, 0x0200, 0, 0, {"5,5 V; aufsteuernd", "0 V", "0 V; absteuernd", "5 V"}, "V"},
        {"de", 7, 0x0200, 0, 0, {"5,5 V; aufsteuernd", "1 V", "0,875 V; absteuernd", "5 V"}, "V"},
        // The adjustable range's ends are the system's numbers (a point here), not the language's.
        {"de", 9, 0x0200, 4, 20, {"22 mA; aufsteuernd", "4.0 mA", "0 mA; absteuernd", "20.0 mA"}, "mA"},
        {"fr", 8, 0x0200, 0.5, 7.0, {"11 V; vers le haut", "0.5 V", "0 V; vers le bas", "7.0 V"}, "V"},
    };
    for (const Case &c : cases) {
        const Language lang(c.lang);
        SCOPED_TRACE(testing::Message() << c.lang << " code " << c.code);
        // Fixed values follow the language's decimal sign ("3,5" in German, "3.5" in English), but
        // the adjustable range's ends are formatted with a point in every language.
        EXPECT_EQ(faultValueItems(c.code, c.firmware, c.start, c.end, CurrentLanguage), c.items);
        EXPECT_EQ(outputUnit(c.code), QString::fromLatin1(c.unit));
    }
}

TEST(Zk73100Output, AdjustableRangeSpan)
{
    const Language de("de");
    // A span of at least 1 is accepted; a falling range counts as too small whatever its size.
    EXPECT_FALSE(outputSpanTooSmall(4.0, 5.0)); // exactly 1 is accepted
    EXPECT_TRUE(outputSpanTooSmall(4.0, 4.5));
    EXPECT_TRUE(outputSpanTooSmall(10.0, 2.0)); // falling
    EXPECT_EQ(outputSpanErrorText(OutputAdjustableCurrent), "min. Spanne = 1 mA");
    EXPECT_EQ(outputSpanErrorText(OutputAdjustableVoltage), "min. Spanne = 1 V");
    // The adjustable ranges top out at 10 for voltage and 20 for current.
    EXPECT_EQ(adjustableOutputMaximum(OutputAdjustableVoltage), 10.0);
    EXPECT_EQ(adjustableOutputMaximum(OutputAdjustableCurrent), 20.0);
}

TEST(Zk73100Dip, WordsOfTheSettings)
{
    const TSensorEntry &pt100 = ZK73100Sensors[4], &pt1000 = ZK73100Sensors[7], &pt200 = ZK73100Sensors[5],
                       &typK = ZK73100Sensors[21], &mv1000 = ZK73100Sensors[31], &poti = ZK73100Sensors[32],
                       &curve = ZK73100Sensors[47], &ohm = ZK73100Sensors[29];
    // One case: a description, the switch inputs (sensor row, connection item, range start and
    // end, whether the range is in °F, output code, characteristic and fault-value item), and the
    // expected word.
    struct Case {
        const char *what;
        DipInputs in;
        uint32_t word;
    } cases[] = {
        {"Pt 100 4-wire 0..100 all off", {&pt100, 0, 0, 100, false, 0, 0, 0}, 0},
        {"Pt 1000 3-wire -50..150 4-20 falling start", {&pt1000, 1, -50, 150, false, 1, 1, 1}, 0xD30E9},
        {"+-1000 mV -500..500", {&mv1000, 0, -500, 500, false, 0, 0, 0}, 0x50D6},
        {"Potentiometer 0..100 %", {&poti, 0, 0, 100, false, 0, 0, 0}, 0xF83D},
        {"32..212 °F", {&pt100, 0, 32, 212, true, 0, 0, 0}, 0},
        {"33..212 °F", {&pt100, 0, 33, 212, true, 0, 0, 0}, 7},
        {"Typ K intern -200..1000", {&typK, 0, -200, 1000, false, 2, 0, 0}, 4 | 1 << 5 | 46 << 10 | 2 << 16},
        {"Typ K manual", {&typK, 3, 0, 100, false, 0, 0, 0}, 7},
        {"Pt 200 has no switch code", {&pt200, 0, 0, 100, false, 0, 0, 0}, 7},
        {"characteristic", {&curve, 0, 0, 100, false, 0, 0, 0}, 7},
        {"end 101 °C", {&pt100, 0, 0, 101, false, 0, 0, 0}, 7},
        {"0 ... 10 mA", {&pt100, 0, 0, 100, false, 4, 0, 0}, 7},
        {"adjustable output", {&pt100, 0, 0, 100, false, 9, 0, 0}, 7},
        {"fault item 2", {&pt100, 0, 0, 100, false, 0, 0, 2}, 7},
        {"resistance 0..600 Ohm 2-wire", {&ohm, 2, 0, 600, false, 0, 0, 0}, 5 | 2 << 3 | 1 << 5},
        {"no sensor selected", {nullptr, 0, 0, 100, false, 0, 0, 0}, 7},
        {"no characteristic selected", {&pt100, 0, 0, 100, false, 0, -1, 0}, 7},
    };
    for (const Case &c : cases)
        EXPECT_EQ(computeDipCode(c.in), c.word) << c.what;
}

TEST(Zk73100Dip, TablesEndWithValuesThatNeverMatch)
{
    // Each table entry has a code and four texts; the last start entry (31) and the last end entry
    // (63) hold "TIN" in the fourth column.
    const auto &start = ZK73100DipStartValues();
    const auto &end = ZK73100DipEndValues();
    // The all-off position is code 0 in both tables.
    EXPECT_EQ(start[8].Code, 0);
    EXPECT_EQ(start[8].Texts, (std::array<QString, 4>{"0", "-35", "400", "8"}));
    EXPECT_EQ(end[10].Code, 0);
    EXPECT_EQ(end[10].Texts, (std::array<QString, 4>{"100", "100", "600", "48"}));
    EXPECT_EQ(start[31].Texts[3], "TIN");
    EXPECT_EQ(end[63].Texts[3], "TIN");
    // Spot checks across the formula rows.
    EXPECT_EQ(start[7].Texts, (std::array<QString, 4>{"-25", "-40", "350", "7"}));
    EXPECT_EQ(start[25].Texts, (std::array<QString, 4>{"550", "50", "3500", "65"}));
    EXPECT_EQ(end[48].Texts, (std::array<QString, 4>{"1050", "-90", "3700", "86"}));
    EXPECT_EQ(end[61].Texts, (std::array<QString, 4>{"1375", "", "5000", "99"}));
    // Only the end table reorders: its all-off position sits at index 10 with code 0, so indices 0
    // to 9 carry codes 1 to 10 and every higher index keeps its own number.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(end[size_t(i)].Code, i == 10 ? 0 : (i < 10 ? i + 1 : i)) << i;
}
