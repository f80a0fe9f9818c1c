#include "editors/frame/editorframetexts.h"
#include "editors/temperature/frametexts.h"
#include "editors/temperature/parameterfile.h"
#include "editors/temperature/temperaturerules.h"
#include "editors/temperature/z81k74100_sensors.h"
#include "editors/temperature/zk73100_transfer.h"
#include "editors/temperature/zk73300family_transfer.h"
#include "goldenfiles.h"
#include "link/crc.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <bit>
#include <cmath>
#include <utility>
#include <vector>

using namespace pv;

namespace {

const TTemperatureFileModel kZ81K73400{0, 0, TRecordLayout::Z81K73400};
const TTemperatureFileModel kZ81K74100{0, 1, TRecordLayout::Common};
const TTemperatureFileModel kZK73100{2, 0, TRecordLayout::ZK73100};
const TTemperatureFileModel kZK73300{2, 2, TRecordLayout::ZK73300Family};
const TTemperatureFileModel kZK73500{2, 4, TRecordLayout::ZK73300Family};

// The record the golden files were written from.
TDeviceData recordFixture()
{
    TDeviceData d;
    d.DeviceType = 2;
    d.Variant = 2;
    d.HardwareLetter = 0x43;
    d.OemNumber = 5;
    d.MeasuringPoint = text16FromString(QStringLiteral("TT 12"));
    d.DipWord = 0x11223344;
    d.ConfigWord = 0x55667788;
    d.Timestamp = 0x0A0B0C0D;
    d.SerialNumber = 123456789;
    d.DeviceText = text16FromString(QStringLiteral("ZK 73300"));
    d.Firmware = 0x0213;
    d.HardwareWord = 0x1370;
    d.Status = 1;
    d.PcSet = {9, 1, -50.0f, 150.5f, 250, 21.25f, 0.5f, 1, 1, 0xBEEF, 1};
    d.CurveName = text16Padded("Pt100", ' ');
    d.CurveState = 3;
    d.CurveKinds = 0x01;
    for (int i = 0; i < 21; ++i)
        d.CurvePoints[i] = i >= 19 ? TCurvePoint{0, std::bit_cast<float>(EmptyCurvePointPattern)}
                                   : TCurvePoint{-200 + 50 * i, 18.5f + 20.0f * i};
    d.OutputStart = 4.0f;
    d.OutputEnd = 20.0f;
    return d;
}

// The fixture as a file of the model holds it: its identity, and settings
// the model's window shows (the fixture's sensor 9 is a mV input on the
// Z81K74100 and no sensor of the ZK73500, ZK73700 or ZK73900; its words name no Z81K73400 items).
TDeviceData fixtureFor(const TTemperatureFileModel &m)
{
    TDeviceData d = recordFixture();
    d.DeviceType = m.DeviceType;
    d.Variant = m.Variant;
    if (m.Layout == TRecordLayout::Common)
        d.PcSet.Sensor = 0; // Pt 100
    if (m.Layout == TRecordLayout::ZK73300Family) {
        if (m.Variant == 4)
            d.PcSet.Sensor = 2; // Ni 100
        if (m.Variant == 6) {
            d.PcSet.Sensor = 24; // a KTY of -50 to 150 degC
            d.PcSet.RangeEnd = 150.0f;
        }
        if (m.Variant == 8) {
            d.PcSet.Sensor = 4; // type K, internal compensation
            d.PcSet.Connection = 0;
        }
    }
    if (m.Layout == TRecordLayout::Z81K73400) {
        d.DipWord = 0x1CEA;    // Ni 100, 3-wire, -50 to 0 degC
        d.ConfigWord = 0x12D28; // Pt 100, 3-wire, 0 to 100 degC, 4 to 20 mA
    }
    return d;
}

// A record far from the fixture in every field, to see what a load takes.
TDeviceData otherRecord()
{
    TDeviceData d;
    d.DeviceType = 0x77;
    d.Variant = 0x66;
    d.HardwareLetter = 0x55;
    d.OemNumber = 0x44;
    d.MeasuringPoint = text16FromString(QStringLiteral("alt"));
    d.DipWord = 0xCAFE;
    d.ConfigWord = 0xBABE;
    d.Timestamp = 99;
    d.SerialNumber = 42;
    d.DeviceText = text16FromString(QStringLiteral("anders"));
    d.Firmware = 0x0999;
    d.HardwareWord = 0x0888;
    d.Status = 7;
    d.PcSet = {1, 2, 3.0f, 4.0f, 5, 6.0f, 7.0f, 0, 3, 9, 0};
    d.DipSet = {11, 2, -1.0f, 1.0f, 1, 0.0f, 0.0f, 1, 2, 3, 1};
    d.ModeWord = 0;
    d.CurveName = text16Padded("Ni", ' ');
    d.CurveState = 0;
    d.CurveKinds = 0x21;
    d.OutputStart = -1.0f;
    d.OutputEnd = -2.0f;
    return d;
}

// Every byte of a record, so that two records compare bit for bit (floats included).
QByteArray snapshot(const TDeviceData &d)
{
    QByteArray s = encodeTemperatureRecord(d, TRecordLayout::ZK73100)
                   + encodeTemperatureRecord(d, TRecordLayout::Z81K73400);
    TDeviceData dip;
    dip.PcSet = d.DipSet;
    s += encodeTemperatureRecord(dip, TRecordLayout::Common).mid(49);
    s += QByteArray::number(d.ModeWord);
    return s;
}

QByteArray withCrc(QByteArray body)
{
    const uint16_t crc = crcArc({reinterpret_cast<const uint8_t *>(body.constData()),
                                 static_cast<size_t>(body.size())});
    body.append(char(crc & 0xFF));
    body.append(char(crc >> 8));
    return body;
}

class FileDir {
public:
    QString write(const QString &name, const QByteArray &content)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST(ParameterFile, CrcIsCrc16Arc)
{
    const QByteArray check("123456789");
    EXPECT_EQ(crcArc({reinterpret_cast<const uint8_t *>(check.constData()), 9}), 0xBB3D);
}

TEST(ParameterFile, EachLayoutWritesItsGoldenFile)
{
    const struct {
        TRecordLayout layout;
        const QByteArray &golden;
    } cases[] = {
        {TRecordLayout::Z81K73400, golden::file57},
        {TRecordLayout::Common, golden::file74},
        {TRecordLayout::ZK73300Family, golden::file260},
        {TRecordLayout::ZK73100, golden::file268},
    };
    for (const auto &c : cases) {
        const QByteArray file = wrapParameterRecord(encodeTemperatureRecord(recordFixture(), c.layout));
        EXPECT_EQ(file.size(), recordLength(c.layout) + 5);
        EXPECT_EQ(file.toHex(), c.golden.toHex()) << recordLength(c.layout);
    }
}

// Reading and writing follow one list of fields: every existing file read
// field by field and written again gives its own bytes.
TEST(ParameterFile, EveryGoldenFileReadsBackToItsOwnBytes)
{
    for (const QByteArray &file : {golden::file57, golden::file74, golden::file260, golden::file268}) {
        QByteArray record;
        ASSERT_EQ(unwrapParameterFrame(file, record), TFrameCheck::Ok);
        const auto layout = TRecordLayout(record.size());
        TDeviceData d = otherRecord();
        decodeTemperatureRecord(record, layout, d);
        EXPECT_EQ(encodeTemperatureRecord(d, layout).toHex(), record.toHex()) << record.size();
        EXPECT_EQ(wrapParameterRecord(encodeTemperatureRecord(d, layout)), file) << record.size();
    }
    // And through the models' own reader and writer, with the rules asked.
    FileDir dir;
    for (const auto &m : {kZ81K73400, kZ81K74100, kZK73100, kZK73300, kZK73500}) {
        const QByteArray file = buildTemperatureFile(m, fixtureFor(m));
        ASSERT_FALSE(file.isEmpty()) << int(m.Layout);
        TDeviceData d = fixtureFor(m);
        ASSERT_EQ(loadTemperatureFile(dir.write("r.dat", file), m, d), TLoadResult::Loaded);
        EXPECT_EQ(buildTemperatureFile(m, d), file) << int(m.Layout);
    }
}

TEST(ParameterFile, LoadTakesOnlyTheModelsFields)
{
    FileDir dir;
    const TDeviceData fx = recordFixture();
    // Golden files with the type and variant of the model that reads them.
    auto fileFor = [&](const TTemperatureFileModel &m) { return buildTemperatureFile(m, fixtureFor(m)); };
    const TDeviceData before = otherRecord();
    auto expectKept = [&](const TDeviceData &d) {
        // Identity, versions, texts and time stamp of the file are never taken.
        EXPECT_EQ(d.DeviceType, before.DeviceType);
        EXPECT_EQ(d.Variant, before.Variant);
        EXPECT_EQ(d.OemNumber, before.OemNumber);
        EXPECT_EQ(d.HardwareLetter, before.HardwareLetter);
        EXPECT_EQ(d.SerialNumber, before.SerialNumber);
        EXPECT_EQ(d.DeviceText, before.DeviceText);
        EXPECT_EQ(d.Firmware, before.Firmware);
        EXPECT_EQ(d.HardwareWord, before.HardwareWord);
        EXPECT_EQ(d.Timestamp, before.Timestamp);
        EXPECT_EQ(d.Status, 1);
        EXPECT_EQ(d.MeasuringPoint, fx.MeasuringPoint);
        EXPECT_EQ(d.DipSet.Sensor, before.DipSet.Sensor);
    };

    {
        TDeviceData d = before;
        ASSERT_EQ(loadTemperatureFile(dir.write("a.dat", fileFor(kZ81K73400)), kZ81K73400, d),
                  TLoadResult::Loaded);
        expectKept(d);
        EXPECT_EQ(d.DipWord, fixtureFor(kZ81K73400).DipWord);
        EXPECT_EQ(d.ConfigWord, fixtureFor(kZ81K73400).ConfigWord);
        EXPECT_EQ(d.PcSet.Sensor, before.PcSet.Sensor);
    }
    {
        TDeviceData d = before;
        ASSERT_EQ(loadTemperatureFile(dir.write("b.dat", fileFor(kZ81K74100)), kZ81K74100, d),
                  TLoadResult::Loaded);
        expectKept(d);
        EXPECT_EQ(d.DipWord, before.DipWord);
        EXPECT_EQ(d.PcSet.RangeEnd, 150.5f);
        EXPECT_EQ(d.PcSet.OutputBlockWord, 0xBEEF);
        EXPECT_EQ(d.ModeWord, before.ModeWord);
        EXPECT_EQ(d.CurveKinds, before.CurveKinds);
    }
    for (const auto &m : {kZK73300, kZK73100}) {
        TDeviceData d = before;
        ASSERT_EQ(loadTemperatureFile(dir.write("c.dat", fileFor(m)), m, d), TLoadResult::Loaded);
        expectKept(d);
        EXPECT_EQ(d.PcSet.ManualTemperature, 21.25f);
        EXPECT_EQ(d.CurveName, fx.CurveName);
        EXPECT_EQ(d.CurveState, 3);
        EXPECT_EQ(d.CurvePoints[18].OutputValue, 700);
        EXPECT_EQ(d.ModeWord, 1);
        EXPECT_EQ(d.OutputEnd, m.Layout == TRecordLayout::ZK73100 ? 20.0f : before.OutputEnd);
    }
}

TEST(ParameterFile, Zk73100TakesTheShorterRecordAndCompletesTheOutputRange)
{
    FileDir dir;
    TDeviceData f = recordFixture();
    f.Variant = 0;
    TDeviceData d = otherRecord();
    ASSERT_EQ(loadTemperatureFile(
                  dir.write("x.dat", buildTemperatureFile({2, 0, TRecordLayout::ZK73300Family}, f)),
                  kZK73100, d),
              TLoadResult::Loaded);
    EXPECT_EQ(d.OutputStart, 0.0f);
    EXPECT_EQ(d.OutputEnd, 10.0f);
    EXPECT_EQ(d.PcSet.RangeStart, -50.0f);
}

TEST(ParameterFile, SpecialFloatsSurviveBitForBit)
{
    FileDir dir;
    // Finite all: minus zero, the empty curve-point marker, the smallest denormal.
    const uint32_t patterns[] = {0x80000000u, EmptyCurvePointPattern, 0x00000001u};
    for (uint32_t bits : patterns) {
        const float v = std::bit_cast<float>(bits);
        TDeviceData src = fixtureFor(kZK73100);
        src.PcSet.LineOffset = v;
        src.PcSet.ManualTemperature = v;
        src.CurvePoints[7].InputValue = v;
        // The range and the output range hold the values their edits can show.
        const bool small = bits != EmptyCurvePointPattern;
        if (small) {
            src.PcSet.RangeStart = v;
            src.OutputEnd = v;
        }
        TDeviceData back = otherRecord();
        ASSERT_EQ(loadTemperatureFile(dir.write("f.dat", buildTemperatureFile(kZK73100, src)), kZK73100, back),
                  TLoadResult::Loaded);
        EXPECT_EQ(std::bit_cast<uint32_t>(back.PcSet.LineOffset), bits);
        EXPECT_EQ(std::bit_cast<uint32_t>(back.PcSet.ManualTemperature), bits);
        EXPECT_EQ(std::bit_cast<uint32_t>(back.CurvePoints[7].InputValue), bits);
        if (small) {
            EXPECT_EQ(std::bit_cast<uint32_t>(back.PcSet.RangeStart), bits);
            EXPECT_EQ(std::bit_cast<uint32_t>(back.OutputEnd), bits);
        }
    }
}

// A file float that is not finite, where the record has no empty marker, is
// refused as faulty: before, it reached the window, which put a value of its
// own in its place without a word. So is one beyond ±1e30 where the model's
// link reads the float through its float rule, which would give 0 back from
// the device. The Z81K74100 reads its reference temperature and line
// resistance raw: those carry any bytes, an unset FF FF FF FF included, and a
// file holding them loads and is built again with the same bytes. A ZK73300
// family record holds those two and its curve for files only: numbers of any
// size load.
TEST(ParameterFile, FloatsAFileCannotCarryRefuseTheFile)
{
    using D = TDeviceData;
    enum Carried { AnyBytes, Numbers, LinkNumbers }; // what the field carries
    struct Row {
        const char *field;
        TTemperatureFileModel model;
        Carried carried;
        float (*at)(const D &);
        void (*put)(D &, float);
    } rows[] = {
        {"PcSet.RangeStart", kZ81K74100, LinkNumbers, [](const D &d) { return d.PcSet.RangeStart; },
         [](D &d, float v) { d.PcSet.RangeStart = v; }},
        {"PcSet.RangeEnd", kZK73300, LinkNumbers, [](const D &d) { return d.PcSet.RangeEnd; },
         [](D &d, float v) { d.PcSet.RangeEnd = v; }},
        {"PcSet.ManualTemperature", kZK73100, LinkNumbers, [](const D &d) { return d.PcSet.ManualTemperature; },
         [](D &d, float v) { d.PcSet.ManualTemperature = v; }},
        {"PcSet.LineOffset", kZK73100, LinkNumbers, [](const D &d) { return d.PcSet.LineOffset; },
         [](D &d, float v) { d.PcSet.LineOffset = v; }},
        {"CurvePoints", kZK73100, LinkNumbers, [](const D &d) { return d.CurvePoints[3].InputValue; },
         [](D &d, float v) { d.CurvePoints[3].InputValue = v; }},
        {"OutputStart", kZK73100, LinkNumbers, [](const D &d) { return d.OutputStart; },
         [](D &d, float v) { d.OutputStart = v; }},
        {"OutputEnd", kZK73100, LinkNumbers, [](const D &d) { return d.OutputEnd; },
         [](D &d, float v) { d.OutputEnd = v; }},
        {"PcSet.ManualTemperature", kZ81K74100, AnyBytes, [](const D &d) { return d.PcSet.ManualTemperature; },
         [](D &d, float v) { d.PcSet.ManualTemperature = v; }},
        {"PcSet.LineOffset", kZ81K74100, AnyBytes, [](const D &d) { return d.PcSet.LineOffset; },
         [](D &d, float v) { d.PcSet.LineOffset = v; }},
        {"PcSet.LineOffset", kZK73500, Numbers, [](const D &d) { return d.PcSet.LineOffset; },
         [](D &d, float v) { d.PcSet.LineOffset = v; }},
        {"CurvePoints", kZK73500, Numbers, [](const D &d) { return d.CurvePoints[20].InputValue; },
         [](D &d, float v) { d.CurvePoints[20].InputValue = v; }},
    };
    // Unset memory, quiet and signalling not-a-numbers, the infinities.
    const uint32_t notNumbers[] = {0xFFFFFFFFu, 0x7FC00001u, 0xFFC12345u, 0x7F800001u, 0x7F800000u, 0xFF800000u};
    // 1.0000000150e30 (the single next to 1e30, above it), its negative, and
    // 3e38 (7F 61 B1 E6).
    const uint32_t beyond1e30[] = {0x7149F2CAu, 0xF149F2CAu, 0x7F61B1E6u};
    // The largest single not above 1e30, and its negative.
    const uint32_t within1e30[] = {0x7149F2C9u, 0xF149F2C9u};
    FileDir dir;
    for (const Row &row : rows) {
        std::vector<std::pair<uint32_t, bool>> cases; // pattern, refused
        for (uint32_t bits : notNumbers)
            cases.emplace_back(bits, row.carried != AnyBytes);
        for (uint32_t bits : beyond1e30)
            cases.emplace_back(bits, row.carried == LinkNumbers);
        for (uint32_t bits : within1e30)
            cases.emplace_back(bits, false);
        for (const auto &[bits, refused] : cases) {
            SCOPED_TRACE(QStringLiteral("%1 of %2/%3, %4")
                             .arg(QLatin1String(row.field))
                             .arg(row.model.DeviceType)
                             .arg(row.model.Variant)
                             .arg(bits, 8, 16)
                             .toStdString());
            TDeviceData src = fixtureFor(row.model);
            row.put(src, std::bit_cast<float>(bits));
            // Built field by field, as another program could have written it.
            const QByteArray file = wrapParameterRecord(encodeTemperatureRecord(src, row.model.Layout));
            // A refused file changes nothing; a loaded one is built again
            // into the same bytes where the rest of the record is the file's.
            TDeviceData d = refused ? otherRecord() : fixtureFor(row.model);
            const QByteArray before = snapshot(d);
            const TLoadResult loaded = loadTemperatureFile(dir.write("float.dat", file), row.model, d);
            if (refused) {
                EXPECT_STREQ(temperatureBrokenRule(row.model, src), row.field);
                EXPECT_TRUE(buildTemperatureFile(row.model, src).isEmpty());
                EXPECT_EQ(loaded, TLoadResult::Faulty);
                EXPECT_EQ(snapshot(d), before);
            } else {
                EXPECT_EQ(temperatureBrokenRule(row.model, src), nullptr);
                EXPECT_EQ(loaded, TLoadResult::Loaded);
                EXPECT_EQ(std::bit_cast<uint32_t>(row.at(d)), bits);
                EXPECT_EQ(buildTemperatureFile(row.model, d).toHex(' '), file.toHex(' '));
            }
        }
    }
    EXPECT_EQ(loadResultMessage(TLoadResult::Faulty).text(), editorframe::rsdateifehlerhaft.text());
    // The Z81K73400 record holds no float; a model takes only its own layout's.
    TDeviceData z81k73400 = fixtureFor(kZ81K73400);
    z81k73400.PcSet.RangeStart = std::bit_cast<float>(0x7FC00001u);
    TDeviceData d = otherRecord();
    EXPECT_EQ(loadTemperatureFile(dir.write("z.dat", buildTemperatureFile(kZ81K73400, z81k73400)), kZ81K73400, d),
              TLoadResult::Loaded);
}

TEST(ParameterFile, RefusedFilesShowTheirMessageAndChangeNothing)
{
    const QByteArray good = golden::file260; // a ZK73300 file (type 2, variant 2)
    QByteArray flipped = good;
    flipped[40] = char(flipped[40] ^ 0x01);
    QByteArray v2 = good.left(good.size() - 2);
    v2[0] = 2;
    QByteArray v2BadCrc = withCrc(v2);
    v2BadCrc[v2BadCrc.size() - 1] = char(v2BadCrc.back() ^ 0x40);
    // A frame that is right in itself but longer than any reader looks at.
    QByteArray big(1, 1);
    big += QByteArray("\xfc\x03", 2) + good.mid(3, 260) + QByteArray(1020 - 260, '\0');
    big = withCrc(big);
    // 1024 bytes that start as a valid file of N = 1019, followed by more.
    QByteArray at1024(1, 1);
    at1024 += QByteArray("\xfb\x03", 2) + good.mid(3, 260) + QByteArray(1019 - 260, '\0');
    at1024 = withCrc(at1024);
    // A consistent frame whose record is shorter than the editor's.
    TDeviceData shortRec = recordFixture();
    const QByteArray shortFile = wrapParameterRecord(encodeTemperatureRecord(shortRec, TRecordLayout::Common));

    const struct {
        const char *what;
        QByteArray content;
        TTemperatureFileModel model;
        TLoadResult result;
        const ResourceString &message;
    } cases[] = {
        {"empty", QByteArray(), kZK73300, TLoadResult::Faulty, editorframe::rsdateifehlerhaft},
        {"three bytes", good.left(3), kZK73300, TLoadResult::Faulty, editorframe::rsdateifehlerhaft},
        {"one byte short", good.chopped(1), kZK73300, TLoadResult::Faulty, editorframe::rsdateifehlerhaft},
        {"one byte extra", good + '\0', kZK73300, TLoadResult::Faulty, editorframe::rsdateifehlerhaft},
        {"flipped byte", flipped, kZK73300, TLoadResult::Faulty, editorframe::rsdateifehlerhaft},
        {"version 2", withCrc(v2), kZK73300, TLoadResult::UnsupportedVersion, editorframe::rsdatensatzversionwird},
        {"version 2, bad crc", v2BadCrc, kZK73300, TLoadResult::Faulty, editorframe::rsdateifehlerhaft},
        {"over 1024 bytes", big, kZK73300, TLoadResult::Faulty, editorframe::rsdateifehlerhaft},
        {"valid 1024 and more", at1024 + QByteArray(10, 'x'), kZK73300, TLoadResult::Faulty, editorframe::rsdateifehlerhaft},
        {"record too short", shortFile, kZK73300, TLoadResult::Faulty, editorframe::rsdateifehlerhaft},
        {"record of one byte", withCrc(QByteArray("\x01\x01\x00\x02", 4)), kZK73300, TLoadResult::Faulty, editorframe::rsdateifehlerhaft},
        {"other family member", good, kZK73500, TLoadResult::WrongDevice, editorframe::rsdatensatzpasstnichtz},
        {"family file in zk73100", good, kZK73100, TLoadResult::WrongDevice, editorframe::rsdatensatzpasstnichtz},
        {"short record of another model", shortFile, kZK73500, TLoadResult::WrongDevice, editorframe::rsdatensatzpasstnichtz},
    };
    FileDir dir;
    for (const auto &c : cases) {
        TDeviceData d = otherRecord();
        const QByteArray before = snapshot(d);
        const TLoadResult r = loadTemperatureFile(dir.write("bad.dat", c.content), c.model, d);
        EXPECT_EQ(r, c.result) << c.what;
        EXPECT_EQ(loadResultMessage(r).text(), c.message.text()) << c.what;
        if (r == TLoadResult::WrongDevice) {
            EXPECT_EQ(d.Status, 0) << c.what;
            d.Status = otherRecord().Status;
        }
        EXPECT_EQ(snapshot(d), before) << c.what;
    }

    // A file of exactly 1024 bytes is still read (its N is 1019).
    TDeviceData d = otherRecord();
    EXPECT_EQ(loadTemperatureFile(dir.write("max.dat", at1024), kZK73300, d), TLoadResult::Loaded);
    EXPECT_EQ(d.PcSet.RangeEnd, 150.5f);
}

TEST(ParameterFile, TheChecksRunInOrder)
{
    // Faults of several kinds: only the first check's message counts.
    QByteArray wrongVersionAndDevice = golden::file57.left(golden::file57.size() - 2);
    wrongVersionAndDevice[0] = 3;
    FileDir dir;
    TDeviceData d = otherRecord();
    EXPECT_EQ(loadTemperatureFile(dir.write("o.dat", withCrc(wrongVersionAndDevice)), kZ81K74100, d),
              TLoadResult::UnsupportedVersion);
    EXPECT_EQ(d.Status, otherRecord().Status);
    EXPECT_EQ(loadTemperatureFile(dir.path("missing.dat"), kZK73300, d), TLoadResult::ReadError);
    EXPECT_EQ(loadResultMessage(TLoadResult::ReadError).text(),
              editorframe::rsfehlerbeimlesenderda.text());
    // A Z81K73400 file in the Z81K74100 editor: same type, other variant.
    TDeviceData z = otherRecord();
    EXPECT_EQ(loadTemperatureFile(dir.write("z.dat", buildTemperatureFile(kZ81K73400, fixtureFor(kZ81K73400))),
                                  kZ81K74100, z),
              TLoadResult::WrongDevice);
    EXPECT_EQ(z.Status, 0);
}

// What no record can carry, each in a file that is right in every other
// respect (CRC recomputed): the file is refused as faulty and changes
// nothing, and no file is built from such a record.
TEST(ParameterFile, AValueNoRecordCanCarryRefusesTheFile)
{
    const TTemperatureFileModel kZK73700{2, 6, TRecordLayout::ZK73300Family};
    using D = TDeviceData;
    const struct Row {
        const char *what;
        TTemperatureFileModel model;
        const char *field;
        void (*put)(D &);
    } rows[] = {
        {"sensor in no table", kZK73300, "PcSet.Sensor", [](D &d) { d.PcSet.Sensor = 250; }},
        {"sensor in no table", kZK73100, "PcSet.Sensor", [](D &d) { d.PcSet.Sensor = 250; }},
        {"code of no Z81K74100 row", kZ81K74100, "PcSet.Sensor", [](D &d) { d.PcSet.Sensor = 6; }},
        {"ZK73300 sensor in the ZK73500", kZK73500, "PcSet.Sensor", [](D &d) { d.PcSet.Sensor = 0; }},
        {"curve point not finite", kZK73700, "CurvePoints", [](D &d) {
             d.PcSet.Sensor = 24;
             d.CurvePoints[3].InputValue = std::bit_cast<float>(0x7F800000u);
         }},
        // The device takes a curve output as a signed 16-bit register.
        {"curve output 40000", kZK73100, "CurvePoints", [](D &d) { d.CurvePoints[0].OutputValue = 40000; }},
        {"curve output -40000", kZK73100, "CurvePoints", [](D &d) { d.CurvePoints[5].OutputValue = -40000; }},
        {"curve output 70000", kZK73100, "CurvePoints", [](D &d) { d.CurvePoints[20].OutputValue = 70000; }},
    };
    FileDir dir;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        TDeviceData src = fixtureFor(row.model);
        ASSERT_EQ(temperatureBrokenRule(row.model, src), nullptr) << temperatureBrokenRule(row.model, src);
        row.put(src);
        EXPECT_STREQ(temperatureBrokenRule(row.model, src), row.field);
        EXPECT_TRUE(buildTemperatureFile(row.model, src).isEmpty());
        // Built field by field, as another program could have written it.
        const QByteArray file = wrapParameterRecord(encodeTemperatureRecord(src, row.model.Layout));
        TDeviceData d = otherRecord();
        const QByteArray before = snapshot(d);
        const TLoadResult r = loadTemperatureFile(dir.write("bad.dat", file), row.model, d);
        EXPECT_EQ(r, TLoadResult::Faulty);
        EXPECT_EQ(loadResultMessage(r).text(), editorframe::rsdateifehlerhaft.text());
        EXPECT_EQ(snapshot(d), before);
    }
    // The register's own edges are carried.
    TDeviceData edges = fixtureFor(kZK73100);
    edges.CurvePoints[0].OutputValue = -32768;
    edges.CurvePoints[1].OutputValue = 32767;
    EXPECT_EQ(temperatureBrokenRule(kZK73100, edges), nullptr);
}

// Values the lists and edits do not show as they are, which the reader checks
// no more than its frame: each file loads and is taken as it stands (the
// window shows it by its own rule), and saves again into the same bytes.
TEST(ParameterFile, ValuesTheWindowShowsByItsOwnRuleLoadAsTheyStand)
{
    const TTemperatureFileModel kZK73700{2, 6, TRecordLayout::ZK73300Family};
    const TTemperatureFileModel kZK73900{2, 8, TRecordLayout::ZK73300Family};
    using D = TDeviceData;
    const struct Row {
        const char *what;
        TTemperatureFileModel model;
        void (*put)(D &);
    } rows[] = {
        {"Z81K74100 resistance sensor, connection 3", kZ81K74100, [](D &d) { d.PcSet.Connection = 3; }},
        {"Z81K74100 error value 2", kZ81K74100, [](D &d) { d.PcSet.ErrorValue = 2; }},
        {"Z81K74100 output code 12", kZ81K74100, [](D &d) { d.PcSet.Output = 12; }},
        {"Z81K74100 start above the last start", kZ81K74100, [](D &d) { d.PcSet.RangeStart = 800.5f; }},
        {"ZK73100 error value 5", kZK73100, [](D &d) { d.PcSet.ErrorValue = 5; }},
        {"ZK73100 output 10", kZK73100, [](D &d) { d.PcSet.Output = 10; }},
        {"ZK73100 range end 900", kZK73100, [](D &d) { d.PcSet.RangeEnd = 900.0f; }},
        {"ZK73100 adjustable current, fault 20 mA", kZK73100, [](D &d) {
             d.PcSet.Output = 9;
             d.PcSet.ErrorValue = 3;
         }},
        {"ZK73100 output end 25", kZK73100, [](D &d) { d.OutputEnd = 25.0f; }},
        {"ZK73300 range end 900", kZK73300, [](D &d) { d.PcSet.RangeEnd = 900.0f; }},
        {"ZK73300 connection 3", kZK73300, [](D &d) { d.PcSet.Connection = 3; }},
        {"ZK73300 output code 4", kZK73300, [](D &d) { d.PcSet.Output = 4; }},
        {"ZK73500 error value 99", kZK73500, [](D &d) { d.PcSet.ErrorValue = 99; }},
        {"ZK73700 KTY 4-wire", kZK73700, [](D &d) {
             d.PcSet.Sensor = 24;
             d.PcSet.Connection = 0;
         }},
        {"ZK73900 thermocouple, compensation code 1", kZK73900, [](D &d) {
             d.PcSet.Sensor = 4;
             d.PcSet.Connection = 1;
         }},
        {"measuring point FF FE", kZK73300, [](D &d) { d.MeasuringPoint = text16Padded("\xff\xfe", 0); }},
        {"measuring point holding byte 01", kZ81K74100, [](D &d) { d.MeasuringPoint = text16Padded("TT\x01", 0); }},
        {"Z81K73400 switches at 0000 0004", kZ81K73400, [](D &d) { d.DipWord = 0x00000004; }},
        {"Z81K73400 word of connection 3", kZ81K73400, [](D &d) { d.ConfigWord = 0x12D38; }},
        {"Z81K73400 word beyond bit 19", kZ81K73400, [](D &d) { d.ConfigWord = 0x112D28; }},
    };
    FileDir dir;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        TDeviceData src = fixtureFor(row.model);
        row.put(src);
        EXPECT_EQ(temperatureBrokenRule(row.model, src), nullptr) << temperatureBrokenRule(row.model, src);
        const QByteArray file = buildTemperatureFile(row.model, src);
        ASSERT_FALSE(file.isEmpty());
        // The editor's record differs in every field a file gives it.
        const TDeviceData other = otherRecord();
        TDeviceData d = src;
        d.MeasuringPoint = other.MeasuringPoint;
        d.DipWord = other.DipWord;
        d.ConfigWord = other.ConfigWord;
        d.PcSet = other.PcSet;
        d.CurveName = other.CurveName;
        d.CurvePoints = other.CurvePoints;
        d.OutputStart = other.OutputStart;
        d.OutputEnd = other.OutputEnd;
        ASSERT_EQ(loadTemperatureFile(dir.write("good.dat", file), row.model, d), TLoadResult::Loaded);
        EXPECT_EQ(buildTemperatureFile(row.model, d), file) << "the record as the file holds it";
    }
}

// Whether a file loads never depends on the device read before it.
TEST(ParameterFile, AFileLoadsWhateverFirmwareTheEditorLastRead)
{
    for (const auto &[output, fault] : {std::pair{9, 1}, std::pair{0, 3}}) {
        TDeviceData src = fixtureFor(kZK73100);
        src.PcSet.Output = uint8_t(output); // "Stromausgang einstellbar"
        src.PcSet.ErrorValue = uint8_t(fault); // "20 mA" with 0 ... 20 mA
        FileDir dir;
        const QString path = dir.write("fw.dat", buildTemperatureFile(kZK73100, src));
        for (uint16_t firmware : {0x0150, 0x0200, 0x9999}) {
            TDeviceData editor = otherRecord();
            editor.Firmware = firmware;
            EXPECT_EQ(loadTemperatureFile(path, kZK73100, editor), TLoadResult::Loaded) << firmware;
            EXPECT_EQ(editor.PcSet.Output, output);
            EXPECT_EQ(editor.PcSet.ErrorValue, fault);
        }
    }
}

TEST(TemperatureRules, NewEditorsRecordsAndTheEdgesOfTheEditsKeepThem)
{
    TDeviceData z81k74100, zk73100;
    z81k74100::initDeviceRecord(z81k74100);
    zk73100::initDeviceRecord(zk73100);
    EXPECT_EQ(temperatureBrokenRule(kZ81K74100, z81k74100), nullptr);
    EXPECT_EQ(temperatureBrokenRule(kZK73100, zk73100), nullptr);
    for (ZkModel m : {ZkModel::ZK73300, ZkModel::ZK73500, ZkModel::ZK73700, ZkModel::ZK73900}) {
        TDeviceData d;
        zkInitDeviceRecord(m, d);
        // A new window shows its table's first sensor and connection.
        d.PcSet.Sensor = zkModelInfo(m).sensors[0].Code;
        d.PcSet.Connection = quint8(connectionCodeForEntry(m, 0));
        EXPECT_EQ(temperatureBrokenRule({2, zkModelInfo(m).variant, TRecordLayout::ZK73300Family}, d), nullptr)
            << zkModelInfo(m).unit;
    }
}

TEST(ParameterFile, WriteGoesThroughASaveFile)
{
    FileDir dir;
    const QString path = dir.path("w.dat");
    EXPECT_TRUE(writeParameterFile(path, golden::file74));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), golden::file74);
    EXPECT_FALSE(writeParameterFile(dir.path("no/such/folder/w.dat"), golden::file74));
}

TEST(DeviceText, MeasuringPointIsCutAtACharacterBoundary)
{
    const struct {
        const char *text;
        const char *hex; // the 16 bytes of the field
    } cases[] = {
        {"TT 12", "54542031320000000000000000000000"},
        {"ABCDEFGHIJKLMNOP", "4142434445464748494a4b4c4d4e4f50"},
        {"ABCDEFGHIJKLMNOPQ", "4142434445464748494a4b4c4d4e4f50"},
        // 15 letters and an umlaut of two bytes: the umlaut does not fit.
        {"ABCDEFGHIJKLMNO\u00c4", "4142434445464748494a4b4c4d4e4f00"},
        {"\u00e4\u00f6\u00fc\u00e4\u00f6\u00fc\u00e4\u00f6\u00fc", "c3a4c3b6c3bcc3a4c3b6c3bcc3a4c3b6"},
        {"ABCDEFGHIJKLM\u20ac", "4142434445464748494a4b4c4de282ac"},
        {"ABCDEFGHIJKLMN\u20ac", "4142434445464748494a4b4c4d4e0000"},
        {"", "00000000000000000000000000000000"},
    };
    for (const auto &c : cases) {
        const TText16 f = text16FromString(QString::fromUtf8(c.text));
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(f.data()), 16).toHex(), QByteArray(c.hex))
            << c.text;
    }
    const TText16 raw = text16Padded("\x01 TT\t12 \x02", 0);
    EXPECT_EQ(text16Trimmed(raw), QStringLiteral("TT\t12"));
}
