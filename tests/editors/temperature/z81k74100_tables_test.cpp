// The Z81K74100's settings rules and the checks of the linearisation-set images it uploads.

#include "common/catalogue.h"
#include "devsim_z81k74100.h"
#include "common/utils.h"
#include "editors/temperature/z81k74100_sensors.h"
#include "editors/temperature/z81k74100_texts.h"
#include "editors/temperature/z81k74100_transfer.h"
#include "support/systemlocale.h"
#include "support/testsupport.h"

#include <QFile>
#include <set>

using namespace pv;
using namespace pv::z81k74100;

TEST(Z81k74100Sensors, EveryCodeOnceAndTheGapsEmpty)
{
    // Codes go into a std::set, so a duplicate makes insert return false. The size then equals
    // SensorCount only if no code repeats.
    std::set<int> codes;
    for (const TSensorEntry &row : Z81K74100Sensors)
        EXPECT_TRUE(codes.insert(row.Code).second) << int(row.Code);
    EXPECT_EQ(codes.size(), size_t(SensorCount));
    // Codes 5 to 7, 49 and 255 have no row, so rowForCode gives -1. Codes are not in row order:
    // code 48 is row 21, while code 47 is row 45.
    for (int code : {5, 6, 7, 49, 255})
        EXPECT_EQ(rowForCode(code), -1) << code;
    EXPECT_EQ(rowForCode(0), 0);
    EXPECT_EQ(rowForCode(48), 21);
    EXPECT_EQ(rowForCode(47), 45);
}

TEST(Z81k74100Sensors, RowsAsTheDeviceKnowsThem)
{
    // Each case checks one row's names in three languages, its code, its class as held in DipCode,
    // its linearisation set as held in SensorGroup, and its limits lo, hi and minimum span.
    struct Case {
        int row;
        const char *de, *en, *fr;
        int code, cls, set;
        float lo, hi, span;
    };
    const Case cases[] = {
        {0, "Pt 100", "Pt 100", "Pt 100", 0, Resistance, 0, -200, 850, 50},
        {7, "Ni 1000", "Ni 1000", "Ni 1000", 15, Resistance, 1, -50, 180, 50},
        {8, "Thermoelement Typ B", "Thermocouple Type B", "Thermocouple typ B", 16, Thermocouple, 2, 250, 1820, 100},
        {9, "Thermoelement Typ C (W5Re/W26Re)", "Thermocouple Type C (W5Re/W26Re)",
         "Thermocouple typ C (W5Re/W26Re)", 17, Thermocouple, 2, 0, 2315, 100},
        {13, "Thermoelement Typ K", "Thermocouple Type K", "Thermocouple typ K", 4, Thermocouple, 1, -270, 1372, 50},
        {20, "Potentiometer", "Potentiometer", "Potentiomètre", 8, Potentiometer, 0, 0, 100, 10},
        {21, "Widerstand 0...5 kOhm", "Resistance 0-5 kOhms", "Résistance 0-5 kOhm", 48, Resistance, 0, 0, 5000, 100},
        {22, "mV-Eingang ±125 mV (min. Spanne 5 mV)", "mV-Input ±125 mV (min. span 5 mV)",
         "mV-Entrée ±125 mV (Intervalle min. 5 mV)", 9, Millivolt, 0, -125, 125, 5},
        {23, "mV-Eingang ±1000 mV (min. Spanne 50 mV)", "mV-Input ±1000 mV (min. span 50 mV)",
         "mV-Entrée ±1000 mV (Intervalle min. 50 mV)", 10, Millivolt, 0, -1000, 1000, 50},
        {35, "KTY84-130, KTY84-150", "KTY84-130, KTY84-150", "KTY84-130, KTY84-150", 37, Resistance, 3, -40, 300, 50},
        {45, "KTY81-252, KTY82-252", "KTY81-252, KTY82-252", "KTY81-252, KTY82-252", 47, Resistance, 3, -55, 150, 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        const TSensorEntry &r = Z81K74100Sensors[c.row];
        EXPECT_EQ(r.name("de"), QString::fromUtf8(c.de));
        EXPECT_EQ(r.name("en"), QString::fromUtf8(c.en));
        EXPECT_EQ(r.name("fr"), QString::fromUtf8(c.fr));
        EXPECT_EQ(r.Code, c.code);
        EXPECT_EQ(r.DipCode, c.cls);
        EXPECT_EQ(r.SensorGroup, c.set);
        EXPECT_EQ(r.MinValue, c.lo);
        EXPECT_EQ(r.MaxValue, c.hi);
        EXPECT_EQ(r.MinSpan, c.span);
    }
    // Only the three shortened names carry a hint, and it starts like the name.
    for (int row = 0; row < SensorCount; ++row) {
        const QString name = Z81K74100Sensors[row].name("de");
        const QString hint = QString::fromUtf8(Z81K74100Sensors[row].Hint);
        // The two dots mark a shortened name, and chopped(2) removes them before the prefix check.
        EXPECT_EQ(name.endsWith(".."), !hint.isEmpty()) << row;
        if (!hint.isEmpty()) {
            EXPECT_TRUE(hint.startsWith(name.chopped(2))) << row;
        }
    }
}

TEST(Z81k74100Sensors, RangeBoundsAndTheSpanCheck)
{
    // Typ B has lo 250, hi 1820 and span 100. So the start may run from 250 to 1820 - 100 = 1720,
    // and the end from 250 + 100 = 350 to 1820.
    const TSensorEntry &typB = Z81K74100Sensors[8];
    const RangeBounds l = rangeBounds(typB);
    EXPECT_EQ(l.startMin, 250);
    EXPECT_EQ(l.startMax, 1720);
    EXPECT_EQ(l.endMin, 350);
    EXPECT_EQ(l.endMax, 1820);

    struct Case {
        int row;
        double start, end;
        bool tooSmall;
    };
    // The span is end minus start, compared against MinSpan. For row 8, 349.9 - 250 = 99.9 falls
    // short of 100. For row 22, -2.5 .. 2.5 gives exactly 5 and passes. For the potentiometer,
    // 19.9 - 10 = 9.9 falls short of its 10.
    const Case cases[] = {
        {8, 250, 350, false},  // exactly the minimum passes
        {8, 250, 349.9, true},
        {0, 0, 100, false},
        {0, 0, 49.9, true},
        {22, -2.5, 2.5, false}, // 5 mV
        {22, 0, 4.9, true},
        {20, 10, 19.9, true}, // 10 %
        {21, 0, 100, false},  // 100 Ohm
    };
    for (const Case &c : cases)
        EXPECT_EQ(spanTooSmall(c.start, c.end, Z81K74100Sensors[c.row]), c.tooSmall)
            << c.row << ": " << c.start << " .. " << c.end;
}

TEST(Z81k74100Sensors, UnitsAndSpanWarningInTheGermanWindow)
{
    // translateUnit sets the unit texts for one language. Unit is shared with later tests, so
    // German is set first and restored at the end.
    translateUnit(QStringLiteral("de"), Unit);
    struct Case {
        int row;
        const char *unit, *warning;
    };
    const Case cases[] = {
        {0, "°C", "min. Spanne = 50 °C !"},
        {8, "°C", "min. Spanne = 100 °C !"},
        {20, "%", "min. Spanne = 10 % !"},
        {21, "Ohm", "min. Spanne = 100 Ohm !"},
        {22, "mV", "min. Spanne = 5 mV !"},
        {30, "°C", "min. Spanne = 50 °C !"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(rangeUnit(Z81K74100Sensors[c.row]), QString::fromUtf8(c.unit)) << c.row;
        EXPECT_EQ(spanErrorText(Z81K74100Sensors[c.row]), QString::fromUtf8(c.warning)) << c.row;
    }
    translateUnit(QStringLiteral("fr"), Unit);
    // Switching to French changes the wording of the same warning, not the number or unit.
    EXPECT_EQ(spanErrorText(Z81K74100Sensors[23]), QStringLiteral("Intervalle min. = 50 mV !"));
    translateUnit(QStringLiteral("de"), Unit);
}

TEST(Z81k74100Sensors, DiagramValueTextByTheSensorClass)
{
    // The words follow the program's language, the output number the regional settings.
    struct Case {
        const char *system, *language;
        int code;
        double input, output;
        const char *unit, *text;
    };
    // The input is shown rounded to a whole number: 120.5 gives 120, 49.6 gives 50 and -250.4
    // gives -250. The output is shown with two decimals, so 12.3456 gives 12,35.
    const Case cases[] = {
        {"de_DE", "de", 4, 120.5, 12.3456, " mA", "Temp: 120 °C - Ausgang: 12,35 mA"}, // thermocouple, halves to even
        {"de_DE", "de", 8, 49.6, 5.0, " V", "Potentiometer: 50 % - Ausgang: 5,00 V"},
        {"de_DE", "de", 10, -250.4, 4.0, " mA", "Eingang: -250 mV - Ausgang: 4,00 mA"},
        {"de_DE", "de", 48, 2500.0, 12.0, " mA", "Temp: 2500 °C - Ausgang: 12,00 mA"}, // the resistance input too
        {"de_DE", "en", 9, 12.0, 0.5, " V", "Input: 12 mV - Output: 0,50 V"},
        {"en_US", "de", 9, 12.0, 0.5, " V", "Eingang: 12 mV - Ausgang: 0.50 V"},
        {"en_US", "fr", 8, 10.0, 20.0, " mA", "Potentiomètre : 10 % - Sortie : 20.00 mA"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // PretendSystem is declared inside the loop, so each case gets its own system locale for
        // that case alone.
        const pvtest::PretendSystem system(c.system);
        CurrentLanguage = QString::fromLatin1(c.language);
        translateUnit(CurrentLanguage, Unit);
        EXPECT_EQ(diagramValueText(Z81K74100Sensors[rowForCode(c.code)], c.input, c.output, QString::fromLatin1(c.unit)),
                  QString::fromUtf8(c.text));
    }
    // Restores German so later tests do not inherit the last case's language.
    CurrentLanguage = QStringLiteral("de");
    translateUnit(CurrentLanguage, Unit);
}

TEST(Z81k74100Sensors, ConnectionsPicturesAndExtraRows)
{
    EXPECT_EQ(connectionItems(Resistance).size(), 3);
    EXPECT_EQ(connectionItems(Millivolt).size(), 1);
    EXPECT_EQ(connectionItems(Potentiometer).size(), 1);
    EXPECT_EQ(connectionItems(Thermocouple).size(), 4);
    struct Case {
        int cls, entry;
        int code;
        const char *picture;
        bool line, manual;
    };
    // An entry index is not the stored code: the only millivolt entry stores 2 and the only
    // potentiometer entry stores 1. Among these cases, only resistance entry 2 asks for a line
    // resistance, and only thermocouple entry 3 asks for a manual temperature.
    const Case cases[] = {
        {Resistance, 0, 0, "IDB_4POL", false, false},   {Resistance, 1, 1, "IDB_3POL", false, false},
        {Resistance, 2, 2, "IDB_2POL", true, false},    {Millivolt, 0, 2, "IDB_MVINP", false, false},
        {Potentiometer, 0, 1, "IDB_POTI", false, false}, {Thermocouple, 0, 0, "IDB_TC_INT", false, false},
        {Thermocouple, 1, 1, "IDB_TC_EXT", false, false}, {Thermocouple, 2, 2, "IDB_TC_INT", false, false},
        {Thermocouple, 3, 3, "IDB_TC_INT", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.cls << "/" << c.entry);
        EXPECT_EQ(connectionCode(c.cls, c.entry), c.code);
        const ConnectionView v = connectionView(c.cls, c.entry);
        EXPECT_STREQ(v.picture, c.picture);
        EXPECT_EQ(v.lineResistance, c.line);
        EXPECT_EQ(v.manualTemperature, c.manual);
    }
    // A stored code the list has no entry for selects the first entry.
    EXPECT_EQ(connectionEntry(Resistance, 3), 0);
    // connectionEntry maps a stored code back to an entry index. Thermocouple code 3 is entry 3,
    // and millivolt code 2 is entry 0, the list's only entry.
    EXPECT_EQ(connectionEntry(Thermocouple, 3), 3);
    EXPECT_EQ(connectionEntry(Millivolt, 2), 0);
}

TEST(Z81k74100Sensors, ErrorValuesFollowTheOutput)
{
    // The error texts are chosen by the same output index as the range text, so a current output
    // shows mA error values and a voltage output shows V.
    EXPECT_STREQ(outputRangeText(0), "0 ... 20 mA");
    EXPECT_STREQ(errorTexts(0).upper, "22 mA");
    EXPECT_STREQ(errorTexts(0).lower, "0 mA");
    EXPECT_STREQ(outputRangeText(7), "1 ... 5 V");
    EXPECT_STREQ(errorTexts(7).upper, "5,5 V");
    EXPECT_STREQ(errorTexts(7).lower, "1 V");
    EXPECT_STREQ(errorTexts(5).lower, "2 mA");
}

TEST(Z81k74100Upload, DecisionByTheSetHeldAndTheSetNeeded)
{
    struct Case {
        int held, needed, upload;
    };
    // The cases give the rule. No upload happens when the held set is the needed one, or when the
    // sensor needs none (0) and some set is held. A device holding no set gets set 1 for a sensor
    // that needs none. In every other case, the needed set is uploaded whatever is held.
    const Case cases[] = {
        {2, 2, 0}, // "Thermoelement Typ E" on a device holding set 2
        {2, 0, 0}, // Pt 100 needs no set
        {0, 0, 1}, // a device without any set gets set 1
        {1, 3, 3}, // a KTY on a device holding set 1
        {0, 2, 2},
        {3, 1, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(setToUpload(c.held, c.needed), c.upload) << c.held << "/" << c.needed;
}

TEST(Z81k74100Upload, SetImagesFillTheirChunks)
{
    struct Case {
        int set;
        int chunks;
    };
    // Set 1 fills 10 chunks, set 2 fills 30 and set 3 fills 13. With 128-byte chunks, set 3's 1648
    // bytes make 12 full chunks and one of 112.
    for (const Case c : {Case{1, 10}, Case{2, 30}, Case{3, 13}}) {
        SCOPED_TRACE(c.set);
        TUploadBuffer buffer;
        ASSERT_TRUE(LoadSensorSet(c.set, buffer, devsim::standInSensorSet));
        int sent = 0;
        for (int k = 0; k < ChunkCount; ++k)
            sent += chunkEmpty(buffer, k) ? 0 : 1;
        EXPECT_EQ(sent, c.chunks);
        // The byte just past the image and the buffer's last byte are both 0xFF, so the space
        // after the image holds 0xFF.
        EXPECT_EQ(buffer[size_t(sensorSetLength(c.set))], 0xFF);
        EXPECT_EQ(buffer[UploadBufferSize - 1], 0xFF);
    }
}

// An image that is not exactly the set the device expects is never taken, so
// nothing of it can reach the device.
TEST(Z81k74100Upload, OnlyAnImageOfTheSetsLengthWithAFirstChunkIsTaken)
{
    const QByteArray set3 = devsim::standInSensorSet(3);
    ASSERT_EQ(set3.size(), 1648);
    struct Case {
        const char *what;
        int set;
        QByteArray image;
        bool taken;
    };
    // Only the exact length for the named set, with a first chunk that is not all 0xFF, is taken.
    // 1647 or 1649 bytes fail, set 2 expects a different length, and set 4 is no set at all.
    const Case cases[] = {
        {"the set", 3, set3, true},
        {"no image", 3, QByteArray(), false},
        {"one byte short", 3, set3.left(1647), false},
        {"one byte more", 3, set3 + char(0), false},
        {"another set's image", 2, set3, false},
        {"first chunk only $FF", 3, QByteArray(128, char(0xFF)) + set3.mid(128), false},
        {"no such set", 4, set3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TUploadBuffer buffer;
        // Zeroing first means whatever the buffer holds afterwards was written by LoadSensorSet,
        // whether the image was taken or refused.
        buffer.fill(0);
        // The source lambda ignores the set number it is given and returns this case's image.
        EXPECT_EQ(LoadSensorSet(c.set, buffer, [&c](int) { return c.image; }), c.taken);
        int sent = 0;
        for (int k = 0; k < ChunkCount; ++k)
            sent += chunkEmpty(buffer, k) ? 0 : 1;
        EXPECT_EQ(sent, c.taken ? 13 : 0); // a refused image leaves nothing to send
    }
}

TEST(Z81k74100Upload, ChunkRequestCarriesItsAddress)
{
    TUploadBuffer buffer;
    // Each byte holds its own index cut to 8 bits, so a chunk's data shows which buffer offset it
    // came from.
    for (int i = 0; i < UploadBufferSize; ++i)
        buffer[size_t(i)] = uint8_t(i);
    // Chunk 31 starts at offset 31 * 128 = 0xF80. Its data is 08, then the address 6F 80 (0x6000 +
    // 0xF80), then 80, then 128 bytes running from offset 0xF80 (byte 0x80) to 0xFFF (byte 0xFF).
    const ModbusRequest r = chunkRequest(buffer, 31);
    EXPECT_EQ(r.Fc, 0x65);
    ASSERT_EQ(r.Data.size(), 132u);
    EXPECT_EQ(r.Data[0], 0x08);
    EXPECT_EQ(r.Data[1], 0x6F);
    EXPECT_EQ(r.Data[2], 0x80);
    EXPECT_EQ(r.Data[3], 0x80);
    EXPECT_EQ(r.Data[4], uint8_t(0xF80));
    EXPECT_EQ(r.Data[131], uint8_t(0xFFF));
    const ModbusRequest start = uploadStartRequest();
    // The upload start is function 0x66 with the bytes 30 08, the same pair seen after "44 66" in
    // the chain tests.
    EXPECT_EQ(start.Fc, 0x66);
    EXPECT_EQ(start.Data, (std::vector<uint8_t>{0x30, 0x08}));
}

TEST(Z81k74100Record, Defaults)
{
    TDeviceData d;
    d.ModeWord = 7; // not one of the fields the defaults set
    // ModeWord still holds the 7 set before, so initDeviceRecord leaves at least that field alone.
    initDeviceRecord(d);
    EXPECT_EQ(d.DeviceType, 0);
    EXPECT_EQ(d.Variant, 1);
    EXPECT_EQ(d.HardwareLetter, 0xFF);
    EXPECT_EQ(d.HardwareWord, 0x1120);
    EXPECT_EQ(text16ToString(d.MeasuringPoint), " ");
    EXPECT_EQ(d.PcSet.RangeEnd, 100.0f);
    EXPECT_EQ(d.PcSet.SensorBlockWord, 250);
    EXPECT_EQ(d.PcSet.OutputBlockWord, 250);
    EXPECT_EQ(d.ModeWord, 7);
}
