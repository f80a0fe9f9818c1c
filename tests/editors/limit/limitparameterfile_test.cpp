// Parameter files of the limit-value editors: the file a record gives, the
// reader's checks in their order, and what a load and a failed save change.

#include "editors/frame/editorframetexts.h"
#include "editors/frame/parameterframe.h"
#include "editors/limit/limitparameterfile.h"
#include "link/crc.h"
#include "support/testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <limits>

using namespace pv;

namespace {

// The record the golden file below was written from.
TLimitDeviceData zv58300Fixture()
{
    // Every header field is set, so the load test can show which of them a file carries into the
    // record and which it leaves.
    TLimitDeviceData d;
    d.DeviceType = 4;
    d.Variant = 2;
    d.HardwareLetter = 'B';
    d.OemNumber = 1;
    d.SerialNumber = 58300001;
    d.DeviceText = text16FromString(QStringLiteral("ZV 58300"));
    d.Firmware = 0x0312;
    d.HardwareWord = 0x1363;
    d.Status = 1;
    d.MeasuringPoint = text16FromString(QStringLiteral("TANK 1"));
    // ParameterSet 3 and the nonzero DIP words below appear as 0 in the golden file, as its
    // comment states, and buildLimitFile must still match that file byte for byte.
    d.ParameterSet = 3;
    TLimitParameters &p = d.Parameters;
    p.Input = 3;
    p.Alarm = 1;
    p.RelayDrive = 1;
    p.MinOnTime = 5;
    p.MaxOnTime = 600;
    p.OnDelay = 10;
    p.OffDelay = 0xFFFF;
    p.MinLimit = -20; // -2.0 % of the range
    p.MaxLimit = 800;
    p.Hysteresis = 20;
    p.FaultMask = 3;
    p.FaultOnDelay = 10;
    p.FaultMinOnTime = 5;
    d.DipWord = 0x12345;
    d.DipCode = 0x54321;
    return d;
}

// Written out byte by byte from the layout (not by the program): version 1,
// length 97, the record with parameter set and DIP words 0, CRC-16/ARC.
const QByteArray kGoldenZv58300 = QByteArray::fromHex(
    "01610004024201619679035a562035383330300000000000000000120363130154414e4b203100000000000000000000"
    "000003000100000001000000050058020a00ffff0000ecff2003140000000000000003000a0005000000000000000000"
    "000000008181");

// A record far from the fixture in every field, to see what a load takes.
TLimitDeviceData otherRecord(TLimitModel model)
{
    // Each field here differs from the fixture, so a comparison after a load shows exactly which
    // fields the load changed.
    TLimitDeviceData d;
    InitDeviceRecord(model, d);
    d.HardwareLetter = 'Z';
    d.SerialNumber = 42;
    d.DeviceText = text16FromString(QStringLiteral("anders"));
    d.Firmware = 0x0999;
    d.DipWord = 0xCAFE;
    d.DipCode = 0xBABE;
    d.MeasuringPoint = text16FromString(QStringLiteral("alt"));
    d.Parameters.MinLimit = 7;
    d.Parameters.Filter = 1.0f;
    d.Parameters.Hysteresis = 50;
    d.Parameters.HysteresisMax = 40;
    d.Parameters.StartupDelay = 20;
    // Status 2 is neither the 1 a load sets nor the 0 a wrong device leaves, so either change is
    // visible.
    d.Status = 2;
    return d;
}

// Appends the CRC-16/ARC of the frame, low byte first, so a frame changed after its CRC was cut
// passes the CRC check and reaches the reader's later checks.
QByteArray withCrc(QByteArray frame)
{
    const uint16_t crc = crcArc({reinterpret_cast<const uint8_t *>(frame.constData()), size_t(frame.size())});
    return frame.append(char(crc & 0xFF)).append(char(crc >> 8));
}

// Files go into a temporary directory removed with the object; put closes its QFile on return, so
// the content is on disk before the path is used.
struct FileDir {
    QTemporaryDir dir;
    QString put(const QString &name, const QByteArray &content)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
};

} // namespace

TEST(LimitFile, RecordGivesTheGoldenFile)
{
    // The bytes are compared as hex so a failure prints the differing bytes readably.
    EXPECT_EQ(buildLimitFile(TLimitModel::ZV58300, zv58300Fixture()).toHex(), kGoldenZv58300.toHex());
}

TEST(LimitFile, GoldenFileLoadsItsMeasuringPointAndParameterBlock)
{
    FileDir d;
    TLimitDeviceData rec = otherRecord(TLimitModel::ZV58300);
    const TLimitDeviceData before = rec;
    const TLimitFileResult r = LoadDataFile(TLimitModel::ZV58300, d.put("a.dat", kGoldenZv58300), rec);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.message.isEmpty());
    TLimitDeviceData expected = before;
    expected.Parameters = zv58300Fixture().Parameters;
    expected.MeasuringPoint = zv58300Fixture().MeasuringPoint;
    // A load sets this to 1 whatever the file holds, here 3 from the fixture.
    expected.ParameterSet = 1;
    expected.Status = 1;
    EXPECT_EQ(rec, expected); // identity, texts, firmware and DIP words of the file are not taken
}

TEST(LimitFile, WrittenFilesReadBackInEveryModel)
{
    FileDir d;
    for (TLimitModel m : {TLimitModel::ZV58300, TLimitModel::ZV58500, TLimitModel::ZV58700}) {
        TLimitDeviceData rec = otherRecord(m);
        // ShuntVoltage is set in every model, ZV58300 included, and the expectation below takes it
        // through each model's own layout.
        rec.Parameters.ShuntVoltage = 60.0f;
        rec.Parameters.HysteresisMax = 33;
        rec.MeasuringPoint = text16FromString(QStringLiteral("P-%1").arg(int(m)));
        // Each model gets its own file name, so one model's file never stands in for another's.
        const QString path = d.dir.filePath(QStringLiteral("m%1.dat").arg(int(m)));
        ASSERT_TRUE(SaveDataFile(m, path, rec).ok());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The file is the record plus five bytes of framing.
        EXPECT_EQ(f.size(), limitModelInfo(m).RecordLength + 5);
        TLimitDeviceData back;
        InitDeviceRecord(m, back);
        ASSERT_TRUE(LoadDataFile(m, path, back).ok());
        TLimitDeviceData expect;
        decodeLimitRecord(m, encodeLimitRecord(m, rec), expect); // what the model's layout holds
        EXPECT_EQ(back.Parameters, expect.Parameters);
        EXPECT_EQ(back.MeasuringPoint, rec.MeasuringPoint);
    }
}

// Each refused file is loaded over the same otherRecord, so any field it changes shows against
// before.
TEST(LimitFile, RefusedFilesChangeNothingButStatusForAnotherModel)
{
    const QByteArray good = buildLimitFile(TLimitModel::ZV58300, zv58300Fixture());
    QByteArray badCrc = good;
    // Flips one bit without a new CRC, so only the CRC check can refuse the file.
    badCrc[20] = char(badCrc[20] ^ 0x01);
    // The CRC is cut so withCrc can append a fresh one after the change; byte 0 holds the version.
    QByteArray version2 = good.left(good.size() - 2);
    version2[0] = 2;
    QByteArray otherVariant = good.left(good.size() - 2);
    otherVariant[4] = 3; // record byte 1: variant of the ZV58500
    QByteArray long98 = good.left(good.size() - 2);
    // Byte 1 holds the record length. Without its CRC the frame is 97 + 3 = 100 bytes, so
    // inserting at 100 appends one zero byte and the frame holds the 98 bytes it claims.
    long98[1] = 98;
    long98.insert(100, '\0');
    QByteArray shortLength = good.left(good.size() - 2);
    // Length 96 with one byte chopped keeps this frame consistent too, so the refusal comes from
    // the record length not matching the model.
    shortLength[1] = 96;
    shortLength.chop(1);
    // This is a whole, valid file of another model, refused as WrongDevice rather than as faulty.
    const QByteArray zv58500File = buildLimitFile(TLimitModel::ZV58500, otherRecord(TLimitModel::ZV58500));
    struct Case {
        const char *what;
        QByteArray content;
        TLimitFileOutcome outcome;
        const ResourceString &message;
    } cases[] = {
        {"4 bytes", good.left(4), TLimitFileOutcome::Faulty, editorframe::rsdateifehlerhaft},
        {"empty", QByteArray(), TLimitFileOutcome::Faulty, editorframe::rsdateifehlerhaft},
        {"one byte more than its length", good + '\0', TLimitFileOutcome::Faulty, editorframe::rsdateifehlerhaft},
        {"one byte less", good.left(good.size() - 1), TLimitFileOutcome::Faulty, editorframe::rsdateifehlerhaft},
        {"over 1024 bytes", good + QByteArray(1024, '\0'), TLimitFileOutcome::Faulty, editorframe::rsdateifehlerhaft},
        {"longer record, consistent frame", withCrc(long98), TLimitFileOutcome::Faulty, editorframe::rsdateifehlerhaft},
        {"shorter record, consistent frame", withCrc(shortLength), TLimitFileOutcome::Faulty, editorframe::rsdateifehlerhaft},
        {"another model's file", zv58500File, TLimitFileOutcome::WrongDevice, editorframe::rsdatensatzpasstnichtz},
        {"CRC flip", badCrc, TLimitFileOutcome::Faulty, editorframe::rsdateifehlerhaft},
        {"version 2", withCrc(version2), TLimitFileOutcome::UnsupportedVersion, editorframe::rsdatensatzversionwird},
        {"other variant", withCrc(otherVariant), TLimitFileOutcome::WrongDevice, editorframe::rsdatensatzpasstnichtz},
    };
    FileDir d;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TLimitDeviceData rec = otherRecord(TLimitModel::ZV58300);
        const TLimitDeviceData before = rec;
        // Each case overwrites the same file name with its own content.
        const TLimitFileResult r = LoadDataFile(TLimitModel::ZV58300, d.put("f.dat", c.content), rec);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.message, c.message.text());
        TLimitDeviceData expected = before;
        // Only a wrong device touches the record, setting Status to 0; every other refusal leaves
        // it as it was.
        if (c.outcome == TLimitFileOutcome::WrongDevice)
            expected.Status = 0;
        EXPECT_EQ(rec, expected);
    }
    TLimitDeviceData rec = otherRecord(TLimitModel::ZV58300);
    // A path that does not exist gives ReadError and leaves the record equal to a freshly built
    // otherRecord.
    const TLimitFileResult missing = LoadDataFile(TLimitModel::ZV58300, d.dir.filePath("none.dat"), rec);
    EXPECT_EQ(missing.outcome, TLimitFileOutcome::ReadError);
    EXPECT_EQ(missing.message, editorframe::rsfehlerbeimlesenderda.text());
    EXPECT_EQ(rec, otherRecord(TLimitModel::ZV58300));
}

// A float that is not finite in a file whose frame is whole, or one beyond
// +-1e30, which a device would get and the next read give back as 0: refused
// as faulty where it is taken, so it never reaches the window, a device or
// another file.
TEST(LimitFile, FloatThatDoesNotComeBackRefusesTheFile)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char *what;
        TLimitModel model;
        float TLimitParameters::*field;
        float value;
    } cases[] = {
        {"ZV58500 filter NaN", TLimitModel::ZV58500, &TLimitParameters::Filter, nan},
        {"ZV58500 shunt voltage +inf", TLimitModel::ZV58500, &TLimitParameters::ShuntVoltage, inf},
        {"ZV58500 shunt current -inf", TLimitModel::ZV58500, &TLimitParameters::ShuntCurrent, -inf},
        {"ZV58700 filter NaN", TLimitModel::ZV58700, &TLimitParameters::Filter, nan},
        {"ZV58500 shunt voltage 3e38 (7F 61 B1 E6)", TLimitModel::ZV58500, &TLimitParameters::ShuntVoltage, 3e38f},
        {"ZV58500 shunt current -3e38", TLimitModel::ZV58500, &TLimitParameters::ShuntCurrent, -3e38f},
        {"ZV58500 shunt current 1.0000000150e30 (71 49 F2 CA), above 1e30", TLimitModel::ZV58500,
         &TLimitParameters::ShuntCurrent, 0x1.93e594p99f},
        {"ZV58700 filter -1.0000000150e30", TLimitModel::ZV58700, &TLimitParameters::Filter, -0x1.93e594p99f},
    };
    // Each case spoils one float of otherRecord while the rest of the record stays one the reader
    // accepts, so the refusal comes from that float alone.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TLimitDeviceData bad = otherRecord(c.model);
        bad.Parameters.*c.field = c.value;
        // Built field by field, as another program could have written it.
        const QByteArray file = wrapParameterRecord(encodeLimitRecord(c.model, bad));
        TLimitDeviceData rec = otherRecord(c.model);
        const TLimitDeviceData before = rec;
        // parseLimitFile checks the bytes with no file on disk; the refused float must leave rec
        // equal to before.
        const TLimitFileResult r = parseLimitFile(c.model, file, rec);
        EXPECT_EQ(r.outcome, TLimitFileOutcome::Faulty);
        EXPECT_EQ(r.message, editorframe::rsdateifehlerhaft.text());
        EXPECT_EQ(rec, before);
    }
    // The ZV58300 has no float: the same bytes in its layout are no float.
    TLimitDeviceData zv58300 = otherRecord(TLimitModel::ZV58300);
    zv58300.Parameters.Filter = nan;
    TLimitDeviceData rec = otherRecord(TLimitModel::ZV58300);
    EXPECT_TRUE(parseLimitFile(TLimitModel::ZV58300, wrapParameterRecord(encodeLimitRecord(TLimitModel::ZV58300, zv58300)), rec).ok());
}

TEST(LimitFile, FailedSaveLeavesTheFileOnDisk)
{
    FileDir d;
    const QString path = d.put("kept.dat", "old content");
    TLimitDeviceData rec = otherRecord(TLimitModel::ZV58500);
    // buildLimitFile returns an empty array for this record, as checked below, and
    // writeParameterFile refuses an empty one.
    rec.Parameters.Filter = std::numeric_limits<float>::quiet_NaN();
    const TLimitFileResult r = SaveDataFile(TLimitModel::ZV58500, path, rec);
    EXPECT_EQ(r.outcome, TLimitFileOutcome::WriteError);
    EXPECT_EQ(r.message, editorframe::rsfehlerbeimschreibend.text());
    EXPECT_TRUE(buildLimitFile(TLimitModel::ZV58500, rec).isEmpty());
    EXPECT_FALSE(writeParameterFile(path, buildLimitFile(TLimitModel::ZV58500, rec))); // as the editor base saves
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The earlier content survives the failed save untouched.
    EXPECT_EQ(f.readAll(), "old content");

    // A missing folder also fails the save, and no file is created on the way.
    const TLimitFileResult nowhere =
        SaveDataFile(TLimitModel::ZV58300, d.dir.filePath("no/such/folder/x.dat"), zv58300Fixture());
    EXPECT_EQ(nowhere.outcome, TLimitFileOutcome::WriteError);
    EXPECT_FALSE(QFile::exists(d.dir.filePath("no/such/folder/x.dat")));
}

// The tag is trimmed and some characters are changed: '/' and ':' are dropped, and '<' and '>'
// become parentheses. Spaces in the model become underscores and the day is written
// year-month-day. A blank tag drops its part and the underscore after it; for example " TANK/1 "
// gives TANK1.
TEST(LimitFile, ProposedName)
{
    struct Case {
        const char *tag;
        const char *model;
        QDate day;
        const char *name;
    } cases[] = {
        {" TANK/1 ", "ZV 58300", QDate(2026, 12, 10), "TANK1_ZV_58300_2026-12-10.dat"},
        {"", "ZV 58500", QDate(2027, 1, 2), "ZV_58500_2027-01-02.dat"},
        {"   ", "ZV 58700", QDate(2026, 3, 4), "ZV_58700_2026-03-04.dat"},
        {"a<b>:c", "ZV 58700", QDate(2026, 3, 4), "a(b)c_ZV_58700_2026-03-04.dat"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(proposedParameterFileName(QString::fromLatin1(c.tag),
                                            QString::fromLatin1(c.model), c.day),
                  QString::fromLatin1(c.name));
}
