// Sensor tables, connection mapping, range rules and the DIP-switch word of the
// four ZK73300-family models.

#include "editors/temperature/zk73300family_dip.h"
#include "editors/temperature/zk73300family_sensors.h"
#include "support/testsupport.h"

using namespace pv;

// Each case picks one row of a model's table and checks the table's row count, the row's three
// names, its device code, its DIP code, its limits and its minimum span.
TEST(Zk73300FamilySensors, TablesHoldTheRowsOfEachModel)
{
    struct Case {
        ZkModel model;
        size_t rows;
        int row;
        // The names are compared as exact strings, so the spacing inside them matters, such as the
        // two blanks after "Pt 2000".
        const char *de, *en, *fr;
        int code, dip;
        float lo, hi, span;
    } cases[] = {
        {ZkModel::ZK73300, 7, 0, "Pt 100    (TK 3850)", "Pt 100    (Tc 3850)", "Pt 100    (Ct 3850)", 0, 0, -200, 850, 25},
        {ZkModel::ZK73300, 7, 4, "Pt 2000  (TK 3850)", "Pt 2000  (Tc 3850)", "Pt 2000  (Ct 3850)", 31, 4, -200, 400, 25},
        {ZkModel::ZK73300, 7, 6, "JPt 100   (TK 3916)", "JPt 100   (Tc 3916)", "JPt 100   (Ct 3916)", 33, 6, -200, 510, 25},
        {ZkModel::ZK73500, 7, 1, "Ni 120    (TK 6720)", "Ni 120    (Tc 6720)", "Ni 120    (Ct 6720)", 34, 1, -80, 260, 25},
        {ZkModel::ZK73500, 7, 6, "Ni 1000  (TK 5000)", "Ni 1000  (Tc 5000)", "Ni 1000  (Ct 5000)", 36, 6, -50, 150, 25},
        {ZkModel::ZK73700, 24, 7, "KTY83-121", "KTY83-121", "KTY83-121", 41, 8, -55, 175, 25},
        {ZkModel::ZK73700, 24, 11, "KTY84-130, KTY84-150", "KTY84-130, KTY84-150", "KTY84-130, KTY84-150", 45, 12, -40, 300, 25},
        {ZkModel::ZK73700, 24, 23, "KTY82-152", "KTY82-152", "KTY82-152", 55, 26, -55, 150, 25},
        {ZkModel::ZK73900, 13, 3, "Thermoelement Typ B", "Thermocouple Type B", "Thermocouple typ B", 14, 3, 250, 1820, 100},
        {ZkModel::ZK73900, 13, 4, "Thermoelement Typ C (W5Re/W26Re)", "Thermocouple Type C (W5Re/W26Re)", "Thermocouple typ C (W5Re/W26Re)", 15, 4, 0, 2315, 100},
        {ZkModel::ZK73900, 13, 12, "Thermoelement Typ U", "Thermocouple Type U", "Thermocouple typ U", 23, 13, -270, 600, 50},
    };
    for (const Case &c : cases) {
        const auto sensors = zkModelInfo(c.model).sensors;
        ASSERT_EQ(sensors.size(), c.rows);
        const TSensorEntry &e = sensors[size_t(c.row)];
        SCOPED_TRACE(e.NameDe);
        EXPECT_EQ(e.name("de"), QString::fromUtf8(c.de));
        EXPECT_EQ(e.name("en"), QString::fromUtf8(c.en));
        EXPECT_EQ(e.name("fr"), QString::fromUtf8(c.fr));
        // A language with no column of its own, here Italian, gets the English name.
        EXPECT_EQ(e.name("it"), QString::fromUtf8(c.en));
        EXPECT_EQ(e.Code, c.code);
        EXPECT_EQ(e.DipCode, c.dip);
        EXPECT_EQ(e.MinValue, c.lo);
        EXPECT_EQ(e.MaxValue, c.hi);
        EXPECT_EQ(e.MinSpan, c.span);
        EXPECT_EQ(e.ValueKind, 0);
    }
}

// The DIP word 7 means "no switch setting": no sensor may have a DIP code whose
// three lowest bits are all set, and every device code must name one row only.
// Every row is a temperature offered whatever the firmware, of its table's kind.
TEST(Zk73300FamilySensors, DipCodesNeverLookLikeTheNoFitWordAndCodesAreUnique)
{
    // Each model's table is expected to carry one sensor group for all its rows: 0 for ZK73300 and
    // ZK73500, 5 for ZK73700 and 6 for ZK73900.
    struct Table {
        ZkModel model;
        int sensorGroup;
    } tables[] = {{ZkModel::ZK73300, 0}, {ZkModel::ZK73500, 0}, {ZkModel::ZK73700, 5}, {ZkModel::ZK73900, 6}};
    for (const Table &t : tables) {
        const auto sensors = zkModelInfo(t.model).sensors;
        for (size_t i = 0; i < sensors.size(); ++i) {
            SCOPED_TRACE(sensors[i].NameDe);
            // Only the low three bits are compared, so a DIP code of 15 would fail here just as 7
            // would.
            EXPECT_NE(sensors[i].DipCode & 7, 7);
            // Looking up each row's own code must give back that row's index, so if a code stood
            // in two rows, one of them would get the other's index and fail.
            EXPECT_EQ(sensorRowForCode(t.model, sensors[i].Code), int(i));
            EXPECT_EQ(sensors[i].SensorGroup, t.sensorGroup);
            EXPECT_EQ(sensors[i].ValueKind, 0);
            EXPECT_EQ(sensors[i].MinFirmware, 0);
            EXPECT_EQ(sensors[i].MaxFirmware, 0);
            // ZK73900 is left out because its spans differ by row: 100 for types B and C, 50 for
            // type U.
            if (t.model != ZkModel::ZK73900) {
                EXPECT_EQ(sensors[i].MinSpan, 25.0f);
            }
        }
    }
}

// Only rows 3, 14 and 17 of the ZK73700 table may have a hint. A null Hint and an empty one both
// count as empty once they are wrapped in QByteArray.
TEST(Zk73300FamilySensors, KtyHintsOnlyOnAbbreviatedRows)
{
    const auto sensors = zkModelInfo(ZkModel::ZK73700).sensors;
    for (size_t i = 0; i < sensors.size(); ++i) {
        const bool hinted = i == 3 || i == 14 || i == 17;
        EXPECT_EQ(QByteArray(sensors[i].Hint).isEmpty(), !hinted) << i;
    }
    EXPECT_STREQ(sensors[14].Hint, "KT100, KT110, KT130, KTY10-6, KTY10-62, KTY11-6, KTY13-6, "
                                   "KTY16-6, KTY19-6M, KTY19-6Z, ST-13, ST-15, ST-16, ST-20M, ST-20Z");
}

// entryShown is the list entry that displays a stored code, with -1 for none. fromDevice is the
// code a read keeps. ZK73700 entries start at code 1, so its codes 0 and 3 show nothing and read
// as 1. ZK73300 code 3 shows nothing and reads as 0.
TEST(Zk73300FamilySensors, ConnectionMappingPerModel)
{
    struct Case {
        ZkModel model;
        int code;
        int entryShown;     // entry that shows a stored code (-1 none)
        int fromDevice;     // what a read keeps of the code
    } cases[] = {
        {ZkModel::ZK73300, 0, 0, 0}, {ZkModel::ZK73300, 1, 1, 1}, {ZkModel::ZK73300, 2, 2, 2},
        {ZkModel::ZK73300, 3, -1, 0}, {ZkModel::ZK73500, 2, 2, 2}, {ZkModel::ZK73500, 9, -1, 0},
        {ZkModel::ZK73700, 0, -1, 1}, {ZkModel::ZK73700, 1, 0, 1}, {ZkModel::ZK73700, 2, 1, 2},
        {ZkModel::ZK73700, 3, -1, 1}, {ZkModel::ZK73900, 0, 0, 0}, {ZkModel::ZK73900, 1, 0, 1},
        {ZkModel::ZK73900, 2, 1, 2}, {ZkModel::ZK73900, 3, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << zkModelInfo(c.model).unit << " code " << c.code);
        EXPECT_EQ(connectionEntryForCode(c.model, c.code), c.entryShown);
        EXPECT_EQ(connectionCodeFromDevice(c.model, quint8(c.code)), c.fromDevice);
    }
    // The mapping back from an entry goes the other way. ZK73700 entry 2 has no code (-1), but it
    // still names a picture.
    struct Entry {
        ZkModel model;
        int entry, code;
        const char *picture;
    } entries[] = {
        {ZkModel::ZK73300, 0, 0, "IDB_4POL"}, {ZkModel::ZK73300, 1, 1, "IDB_3POL"},
        {ZkModel::ZK73300, 2, 2, "IDB_2POL"}, {ZkModel::ZK73500, 2, 2, "IDB_2POL"},
        {ZkModel::ZK73700, 0, 1, "IDB_3POL_KTY"}, {ZkModel::ZK73700, 1, 2, "IDB_2POL_KTY"},
        {ZkModel::ZK73900, 0, 0, "IDB_TC_INT"}, {ZkModel::ZK73900, 1, 2, "IDB_TC_INT"},
        {ZkModel::ZK73700, 2, -1, "IDB_2POL_KTY"},
    };
    for (const Entry &e : entries) {
        EXPECT_EQ(connectionCodeForEntry(e.model, e.entry), e.code) << e.picture;
        EXPECT_EQ(connectionPictureName(e.model, e.entry), QLatin1String(e.picture));
    }
}

// The fallback for a code the model does not know is different for each model. ZK73900 returns 53
// unchanged.
TEST(Zk73300FamilySensors, UnknownSensorCodeFromDeviceBecomesTheFirstRow)
{
    EXPECT_EQ(sensorCodeFromDevice(ZkModel::ZK73300, 99), 0);
    EXPECT_EQ(sensorCodeFromDevice(ZkModel::ZK73500, 99), 2);
    EXPECT_EQ(sensorCodeFromDevice(ZkModel::ZK73700, 0), 24);
    EXPECT_EQ(sensorCodeFromDevice(ZkModel::ZK73900, 53), 53);
}

// RangeLimits is {startMin, startMax, endMin, endMax}. The start may rise to the maximum less the
// minimum span, and the end may fall to the minimum plus that span. For Pt 100 (-200..850, span
// 25) that gives start -200..825 and end -175..850. In Fahrenheit these become -328, 1517, -283
// and 1562.
TEST(Zk73300FamilySensors, RangeLimitsAndSpanInBothUnits)
{
    struct Case {
        ZkModel model;
        int row;
        bool fahrenheit;
        RangeLimits limits;
        // The minimum span is converted as a difference, times 1.8 with no offset: 25 becomes 45
        // and 100 becomes 180. For Typ B, 1720 °C becomes 1720 × 1.8 + 32 = 3128 °F.
        const char *minSpan;
    } cases[] = {
        {ZkModel::ZK73300, 0, false, {-200, 825, -175, 850}, "25"},
        {ZkModel::ZK73300, 0, true, {-328, 1517, -283, 1562}, "45"},
        {ZkModel::ZK73900, 3, false, {250, 1720, 350, 1820}, "100"},
        {ZkModel::ZK73900, 3, true, {482, 3128, 662, 3308}, "180"},
        {ZkModel::ZK73700, 11, false, {-40, 275, -15, 300}, "25"},
    };
    for (const Case &c : cases) {
        const TSensorEntry &row = zkModelInfo(c.model).sensors[size_t(c.row)];
        SCOPED_TRACE(testing::Message() << row.NameDe << (c.fahrenheit ? " degF" : " degC"));
        const RangeLimits l = rangeLimits(row, c.fahrenheit);
        EXPECT_EQ(l.startMin, c.limits.startMin);
        EXPECT_EQ(l.startMax, c.limits.startMax);
        EXPECT_EQ(l.endMin, c.limits.endMin);
        EXPECT_EQ(l.endMax, c.limits.endMax);
        EXPECT_EQ(minSpanText(row, c.fahrenheit), QLatin1String(c.minSpan));
    }
}

// A span exactly at the minimum passes, and anything below it fails. Typ B at 572..752 °F spans
// 180 °F, which is 100 °C and passes, while 751.9 fails. A reversed range such as 100..0 has a
// negative span and counts as too small.
TEST(Zk73300FamilySensors, SpanCheckAcceptsExactlyTheMinimum)
{
    const TSensorEntry &pt100 = ZK73300Sensors[0];
    const TSensorEntry &typB = ZK73900Sensors[3];
    struct Case {
        const TSensorEntry *row;
        bool fahrenheit;
        double start, end;
        bool tooSmall;
    } cases[] = {
        {&typB, false, 300, 350, true},  {&typB, false, 300, 400, false},
        {&typB, true, 572, 752, false},  {&typB, true, 572, 751.9, true},
        {&pt100, false, 0, 25, false},   {&pt100, false, 0, 24.9, true},
        {&pt100, true, 32, 77, false},   {&pt100, true, 32, 76.9, true},
        {&pt100, false, 100, 0, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(spanTooSmall(c.start, c.end, *c.row, c.fahrenheit), c.tooSmall)
            << c.row->NameDe << " " << c.start << ".." << c.end << (c.fahrenheit ? " F" : " C");
}

TEST(Zk73300FamilySensors, UnitConversionsAndOutputCodes)
{
    // -40 is the same in both scales. 212 °F converts back to 100 °C, while a span of 10 becomes
    // 18 with no 32 added.
    EXPECT_EQ(toDisplayUnit(-40, true), -40.0f);
    EXPECT_EQ(fromDisplayUnit(212, true), 100.0f);
    EXPECT_EQ(fromDisplayUnit(77, true), 25.0f);
    EXPECT_EQ(spanToDisplayUnit(10, true), 18.0f);
    EXPECT_EQ(toDisplayUnit(12.5f, false), 12.5f);
    // With the Pt 100 row, a unit value of 1 selects Fahrenheit and 0 selects Celsius.
    EXPECT_TRUE(showsFahrenheit(1, ZK73300Sensors[0]));
    EXPECT_FALSE(showsFahrenheit(0, ZK73300Sensors[0]));

    // No selection (-1) is stored as output code 0, and an unknown code such as 7 shows as entry
    // 0.
    EXPECT_EQ(outputIndexToCode(-1), 0);
    EXPECT_EQ(outputIndexToCode(3), 3);
    EXPECT_EQ(outputCodeToIndex(7), 0);
    EXPECT_EQ(outputCodeToIndex(2), 2);
    struct Case {
        int output;
        const char *high, *low;
    } texts[] = {{0, "22 mA", "0 mA"}, {1, "22 mA", "4 mA"}, {2, "11 V", "0 V"}, {3, "5,5 V", "0 V"}};
    for (const Case &c : texts) {
        EXPECT_STREQ(errorValueTexts(c.output).high, c.high);
        EXPECT_STREQ(errorValueTexts(c.output).low, c.low);
    }
}

// Texts holds one text per column, and an empty text means that column has no setting in that row:
// start row 16 has none in column 2. Code is the switch value, which does not follow the row
// index: start row 0 has code 1, row 8 has code 0, and row 31 has code 31.
TEST(Zk73300FamilyDip, TemperatureTablesPerColumn)
{
    const auto &start = DipStartTemperatures();
    EXPECT_EQ(start[0].Texts[0], "-200");
    EXPECT_EQ(start[0].Code, 1);
    EXPECT_EQ(start[8].Texts[1], "0");
    EXPECT_EQ(start[8].Code, 0);
    EXPECT_EQ(start[15].Texts[2], "175");
    EXPECT_TRUE(start[16].Texts[2].isEmpty());
    EXPECT_EQ(start[16].Texts[3], "200");
    EXPECT_EQ(start[31].Texts[0], "1000");
    EXPECT_EQ(start[31].Code, 31);

    // The end table runs to row 63, whose code is 63. Row 10 has code 0, with "100" in column 3.
    const auto &end = DipEndTemperatures();
    EXPECT_EQ(end[0].Texts[0], "-150");
    EXPECT_EQ(end[10].Texts[3], "100");
    EXPECT_EQ(end[10].Code, 0);
    EXPECT_EQ(end[46].Texts[3], "1000");
    EXPECT_EQ(end[47].Texts[0], "1025");
    EXPECT_EQ(end[47].Texts[3], "1050");
    EXPECT_EQ(end[55].Texts[2], "1225");
    EXPECT_EQ(end[55].Texts[3], "1500");
    EXPECT_EQ(end[63].Texts[1], "1425");
    EXPECT_EQ(end[63].Texts[3], "2500");
    EXPECT_EQ(end[63].Code, 63);
}

// The ZkDipInputs fields in order are: sensor row, connection, start, end, Fahrenheit flag,
// output, characteristic and error value. A row or connection of -1 means none. computeDipCode
// returns 7 whenever any setting has no switch position. Going by the cases, the start code sits
// from bit 5 (77 °F = 25 °C gives 9 << 5) and the end code from bit 10 (end 1025 gives 47 << 10).
// Fahrenheit inputs are converted first, so 32..212 °F gives the same word as 0..100 °C. 80 °F is
// about 26.7 °C and matches no start, and neither does 10 as a start or 110 as an end.
TEST(Zk73300FamilyDip, WordsOfTheSettings)
{
    struct Case {
        const char *what;
        ZkModel model;
        ZkDipInputs in;
        quint32 word;
    } cases[] = {
        {"start settings", ZkModel::ZK73300, {0, 0, 0, 100, false, 0, 0, 0}, 0},
        {"Pt 1000, 3-wire, -50..150, 4-20 mA, falling, low", ZkModel::ZK73300,
         {3, 1, -50, 150, false, 1, 1, 1}, 0xD30EB},
        {"Ni 120, 4-wire, -75..75, 0-10 V", ZkModel::ZK73500, {1, 0, -75, 75, false, 2, 0, 0}, 0x228C1},
        {"KTY84-130, 2-wire, 175..300, 0-5 V", ZkModel::ZK73700, {11, 1, 175, 300, false, 3, 0, 0}, 0x34BEC},
        {"KTY start 200 has no switch setting", ZkModel::ZK73700, {11, 1, 200, 300, false, 3, 0, 0}, 7},
        {"Typ K, off, 0..1200, 4-20 mA", ZkModel::ZK73900, {0, 1, 0, 1200, false, 1, 0, 0}, 0x1C810},
        {"Typ B, internal, 600..1800", ZkModel::ZK73900, {3, 0, 600, 1800, false, 0, 0, 0}, 0xEB43},
        {"TC end 1025 is not in its column", ZkModel::ZK73900, {0, 0, 0, 1025, false, 0, 0, 0}, 7},
        {"Pt end 1025 is code 47", ZkModel::ZK73300, {0, 0, 0, 1025, false, 0, 0, 0}, 47u << 10},
        {"start 10", ZkModel::ZK73300, {3, 1, 10, 150, false, 1, 1, 1}, 7},
        {"end 110", ZkModel::ZK73300, {3, 1, -50, 110, false, 1, 1, 1}, 7},
        {"32..212 degF is 0..100 degC", ZkModel::ZK73300, {0, 0, 32, 212, true, 0, 0, 0}, 0},
        {"32..212 degF, KTY", ZkModel::ZK73700, {0, 0, 32, 212, true, 0, 0, 0}, 0},
        {"77 degF is 25 degC", ZkModel::ZK73300, {0, 0, 77, 212, true, 0, 0, 0}, 9u << 5},
        {"80 degF matches nothing", ZkModel::ZK73300, {0, 0, 80, 212, true, 0, 0, 0}, 7},
        {"no sensor selected", ZkModel::ZK73300, {-1, 0, 0, 100, false, 0, 0, 0}, 7},
        {"no connection selected", ZkModel::ZK73700, {0, -1, 0, 100, false, 0, 0, 0}, 7},
    };
    for (const Case &c : cases)
        EXPECT_EQ(computeDipCode(c.model, c.in), c.word)
            << c.what << ": 0x" << std::hex << computeDipCode(c.model, c.in);
}
