// The read and write chains of the ZK73300 family as step machines, answered by
// a small register image.

#include "editors/temperature/zk73300family_transfer.h"
#include "link/crc.h"
#include "support/testsupport.h"

#include <QMap>
#include <bit>

using namespace pv;

namespace {

// A register image that answers requests the way the device does.
QByteArray bytesOf(const ModbusRequest &r)
{
    // This is the request as sent minus the address and CRC: the function code followed by its
    // data bytes.
    return QByteArray(1, char(r.Fc)) + QByteArray(reinterpret_cast<const char *>(r.Data.data()), qsizetype(r.Data.size()));
}

// The chain takes the buffer, then the flags, then the length, which is not the order feed takes
// them in.
ChainResult feed(auto &chain, const QByteArray &frame, int flags = 0)
{
    return chain.answer(reinterpret_cast<const uint8_t *>(frame.constData()), flags, int(frame.size()));
}

// Registers that were never set read as 0, because answer uses QMap::value.
struct Registers {
    QMap<quint16, quint16> regs;
    QList<QByteArray> seen; // function code and data of every request

    // The Modbus CRC of the body is appended low byte first, as the device sends it.
    static QByteArray frame(QByteArray body)
    {
        const quint16 crc = crcModbus({reinterpret_cast<const uint8_t *>(body.constData()), size_t(body.size())});
        return body.append(char(crc & 0xFF)).append(char(crc >> 8));
    }
    // The high word goes first. For example, 150.0f is 0x43160000 and is stored as 0x4316 then
    // 0x0000, the same order the write test expects in the PC-set request.
    void setFloat(quint16 reg, float v)
    {
        const quint32 b = std::bit_cast<quint32>(v);
        regs[reg] = quint16(b >> 16);
        regs[reg + 1] = quint16(b);
    }
    // Two characters go into each register, the first in the high byte. The text must have sixteen
    // bytes, since indexes up to 15 are read.
    void setText(quint16 reg, const QByteArray &sixteen)
    {
        for (int i = 0; i < 8; ++i)
            regs[quint16(reg + i)] = quint16(quint8(sixteen[2 * i]) << 8 | quint8(sixteen[2 * i + 1]));
    }
    // The reply starts with address 68 and echoes the function code. A read adds a byte count and
    // the register values. A single write stores its value and echoes register and value. Any
    // other function is handled as a multiple write: it takes its data from byte 6 onward, after
    // the byte count at byte 5, and echoes register and count.
    QByteArray answer(const ModbusRequest &req)
    {
        const QByteArray r = bytesOf(req);
        seen << r;
        const quint16 reg = quint16(quint8(r[1]) << 8 | quint8(r[2]));
        QByteArray body;
        body.append(char(68)).append(r[0]);
        if (r[0] == 3) {
            // Only the low byte of the count is used, which is enough for the ten registers at
            // most asked for here.
            const int count = quint8(r[4]);
            body.append(char(2 * count));
            for (int i = 0; i < count; ++i) {
                const quint16 v = regs.value(quint16(reg + i));
                body.append(char(v >> 8)).append(char(v & 0xFF));
            }
        } else if (r[0] == 6) {
            regs[reg] = quint16(quint8(r[3]) << 8 | quint8(r[4]));
            body.append(r.mid(1, 4));
        } else {
            const int count = quint8(r[4]);
            for (int i = 0; i < count; ++i)
                regs[quint16(reg + i)] = quint16(quint8(r[6 + 2 * i]) << 8 | quint8(r[7 + 2 * i]));
            body.append(r.mid(1, 4));
        }
        return frame(body);
    }
};

// The values are chosen so every read field can be checked. Registers 20 and 21 together form
// 0xD30EB, the same DIP word that computeDipCode gives for Pt 1000, 3-wire, -50..150.
Registers zk73300Image()
{
    Registers d;
    d.regs[3002] = 0x0012;
    d.regs[3003] = 0xD687; // serial number 1234567
    d.setText(3004, QByteArray("ZK 73300") + QByteArray(8, '\0'));
    d.regs[3028] = 0x0213;
    d.regs[3029] = 0x1370;
    d.regs[5100] = 1;      // Pt 1000
    d.regs[5101] = 1;      // 3-wire
    d.setFloat(5102, -50);
    d.setFloat(5104, 150);
    d.regs[5106] = 0x00FA;
    d.regs[5120] = 9;      // Pt 200 on the switches
    d.regs[5121] = 2;
    d.setFloat(5122, 0);
    d.setFloat(5124, 200);
    d.regs[5126] = 0x00FB;
    d.regs[5200] = 0x0101; // falling, 4-20 mA
    d.regs[5206] = 0x00FC;
    d.regs[5207] = 1;
    d.regs[5220] = 0x0002;
    d.regs[5226] = 0x00FD;
    d.regs[5227] = 0;
    // Two leading blanks, the five characters, then NULs, which the read is expected to trim on
    // the left.
    d.setText(5150, QByteArray("  TT-12") + QByteArray(9, '\0'));
    d.regs[20] = 0x000D;
    d.regs[21] = 0x30EB;
    d.regs[22] = 1;
    return d;
}

// Runs a chain to its end against the image; returns the outcome.
template <typename Chain>
ChainOutcome run(Chain &chain, Registers &dev)
{
    // The bound of 20 answers makes a chain that never finishes count as Failed rather than
    // looping. The longest chain here sends ten requests.
    ModbusRequest r = chain.start();
    for (int guard = 0; guard < 20; ++guard) {
        const ChainResult res = feed(chain, dev.answer(r));
        if (res.outcome != ChainOutcome::Next)
            return res.outcome;
        r = res.next;
    }
    return ChainOutcome::Failed;
}

TDeviceData freshRecord(ZkModel m)
{
    TDeviceData d;
    zkInitDeviceRecord(m, d);
    return d;
}

} // namespace

// zkInitDeviceRecord fills in the family's defaults but must leave alone fields it does not own,
// such as OutputStart.
TEST(Zk73300FamilyTransfer, InitialRecordHoldsTheModelDefaults)
{
    for (ZkModel m : {ZkModel::ZK73300, ZkModel::ZK73500, ZkModel::ZK73700, ZkModel::ZK73900}) {
        TDeviceData d;
        d.OutputStart = 3.0f; // not a field of this family: left alone
        zkInitDeviceRecord(m, d);
        EXPECT_EQ(d.DeviceType, 2);
        EXPECT_EQ(d.Variant, zkModelInfo(m).variant);
        EXPECT_EQ(d.HardwareLetter, 255);
        EXPECT_EQ(d.HardwareWord, 0x1370);
        EXPECT_EQ(d.ModeWord, 1);
        EXPECT_EQ(d.Status, 1);
        // A tag of one blank padded with NULs. The curve name, by contrast, is padded with blanks.
        EXPECT_EQ(d.MeasuringPoint, text16Padded(" ", 0));
        EXPECT_EQ(d.DeviceText, text16Padded(" ", 0));
        EXPECT_EQ(d.CurveName, text16Padded("Pt100", ' '));
        for (const TParameterSet *s : {&d.PcSet, &d.DipSet}) {
            EXPECT_EQ(s->RangeEnd, 100.0f);
            EXPECT_EQ(s->SensorBlockWord, 250);
            EXPECT_EQ(s->OutputBlockWord, 250);
        }
        EXPECT_EQ(d.CurvePoints[0].OutputValue, -200);
        EXPECT_EQ(d.CurvePoints[20].InputValue, 390.5f);
        EXPECT_EQ(d.CurvePoints[10].InputValue, 226.2f);
        EXPECT_EQ(d.OutputStart, 3.0f);
    }
}

TEST(Zk73300FamilyTransfer, ReadTakesEveryRegisterIntoTheScratchRecord)
{
    Registers dev = zk73300Image();
    const TDeviceData before = freshRecord(ZkModel::ZK73300);
    ZkReadChain chain(ZkModel::ZK73300, before);
    ASSERT_EQ(run(chain, dev), ChainOutcome::Done);
    // Once the chain has ended, its step is back at 0.
    EXPECT_EQ(chain.step(), 0);

    QList<QPair<int, int>> asked;
    for (const QByteArray &r : dev.seen) {
        EXPECT_EQ(r[0], 3);
        // The register is taken from bytes 1 and 2, and the count from the low byte 4 only.
        asked << qMakePair(quint8(r[1]) << 8 | quint8(r[2]), int(quint8(r[4])));
    }
    const QList<QPair<int, int>> expected{{3002, 10}, {3028, 2}, {5100, 7}, {5120, 7}, {5200, 1},
                                          {5206, 2},  {5220, 1}, {5226, 2}, {5150, 8}, {20, 3}};
    EXPECT_EQ(asked, expected);

    const TDeviceData &d = chain.record();
    EXPECT_EQ(d.SerialNumber, 1234567u);
    EXPECT_EQ(text16ToString(d.DeviceText), "ZK 73300");
    EXPECT_EQ(d.Firmware, 0x0213);
    EXPECT_EQ(d.HardwareWord, 0x1370);
    EXPECT_EQ(d.PcSet.Sensor, 1);
    EXPECT_EQ(d.PcSet.Connection, 1);
    EXPECT_EQ(d.PcSet.RangeStart, -50.0f);
    EXPECT_EQ(d.PcSet.RangeEnd, 150.0f);
    EXPECT_EQ(d.PcSet.SensorBlockWord, 0xFA);
    EXPECT_EQ(d.PcSet.Characteristic, 1);
    EXPECT_EQ(d.PcSet.Output, 1);
    EXPECT_EQ(d.PcSet.OutputBlockWord, 0xFC);
    EXPECT_EQ(d.PcSet.ErrorValue, 1);
    EXPECT_EQ(d.DipSet.Sensor, 9);
    EXPECT_EQ(d.DipSet.Connection, 2);
    EXPECT_EQ(d.DipSet.RangeEnd, 200.0f);
    EXPECT_EQ(d.DipSet.SensorBlockWord, 0xFB);
    EXPECT_EQ(d.DipSet.Output, 2);
    EXPECT_EQ(d.DipSet.OutputBlockWord, 0xFD);
    // Two leading blanks and trailing NULs: the six characters, then ten NULs.
    EXPECT_EQ(d.MeasuringPoint, text16Padded("TT-12", 0));
    EXPECT_EQ(d.DipWord, 0xD30EBu);
    EXPECT_EQ(d.ModeWord, 1);
    EXPECT_EQ(d.ConfigWord, 0xFFFFFFFFu);
    EXPECT_EQ(d.Timestamp, 0u);
    // What the read does not touch stays as it was.
    EXPECT_EQ(d.CurveName, before.CurveName);
}

// A code the model does not know is replaced only in the PC set, while the DIP set keeps what the
// device sent. ZK73700 connection 0 becomes 1, and ZK73900 sensor 99 with connection 7 becomes 4
// and 0.
TEST(Zk73300FamilyTransfer, CodesTheModelDoesNotKnowAreReplacedInThePcSetOnly)
{
    struct Case {
        ZkModel model;
        quint16 sensor, connection;
        int pcSensor, pcConnection;
    } cases[] = {
        {ZkModel::ZK73300, 99, 1, 0, 1},  {ZkModel::ZK73500, 99, 2, 2, 2},
        {ZkModel::ZK73700, 45, 0, 45, 1}, {ZkModel::ZK73700, 45, 2, 45, 2},
        {ZkModel::ZK73300, 33, 3, 33, 0}, {ZkModel::ZK73900, 14, 2, 14, 2},
        {ZkModel::ZK73900, 99, 7, 4, 0},
    };
    for (const Case &c : cases) {
        Registers dev = zk73300Image();
        dev.regs[5100] = c.sensor;
        dev.regs[5101] = c.connection;
        dev.regs[5120] = c.sensor;
        dev.regs[5121] = c.connection;
        ZkReadChain chain(c.model, freshRecord(c.model));
        ASSERT_EQ(run(chain, dev), ChainOutcome::Done);
        SCOPED_TRACE(testing::Message() << zkModelInfo(c.model).unit << " " << c.sensor << "/" << c.connection);
        EXPECT_EQ(chain.record().PcSet.Sensor, c.pcSensor);
        EXPECT_EQ(chain.record().PcSet.Connection, c.pcConnection);
        EXPECT_EQ(chain.record().DipSet.Sensor, c.sensor);
        EXPECT_EQ(chain.record().DipSet.Connection, c.connection);
    }
}

// An answer that does not fit its request, in the middle of a read, ends the
// chain as a failure, and answers still due afterwards go nowhere.
TEST(Zk73300FamilyTransfer, AnAnswerThatDoesNotFitEndsTheChain)
{
    // This fits the request due after five answers, the sixth in the read order: two registers
    // from 5206, which the image holds as 0x00FC and 0x0001.
    const QByteArray good = Registers::frame(QByteArray::fromHex("44030400FC0001"));
    struct Case {
        const char *what;
        QByteArray frame;
        int flags;
    } cases[] = {
        {"exception", Registers::frame(QByteArray::fromHex("448302")), 128},
        {"flagged address", good, 2},
        {"byte count of one register", Registers::frame(QByteArray::fromHex("44030200FC")), 0},
        {"frame shorter than its count", Registers::frame(QByteArray::fromHex("44030400FC00")), 0},
        {"echo of a write", Registers::frame(QByteArray::fromHex("4406145600FC")), 0},
    };
    for (const Case &c : cases) {
        Registers dev = zk73300Image();
        ZkReadChain chain(ZkModel::ZK73300, freshRecord(ZkModel::ZK73300));
        ModbusRequest r = chain.start();
        for (int i = 0; i < 5; ++i)
            r = feed(chain, dev.answer(r)).next;
        ASSERT_EQ(chain.step(), 4);
        EXPECT_EQ(feed(chain, c.frame, c.flags).outcome, ChainOutcome::Failed) << c.what;
        // After a failure the chain is reset, and even the fitting answer is then refused.
        EXPECT_EQ(chain.step(), 0);
        EXPECT_EQ(feed(chain, good).outcome, ChainOutcome::Failed) << c.what;
    }
    Registers dev = zk73300Image();
    ZkReadChain chain(ZkModel::ZK73300, freshRecord(ZkModel::ZK73300));
    ModbusRequest r = chain.start();
    for (int i = 0; i < 5; ++i)
        r = feed(chain, dev.answer(r)).next;
    // Unflagged, the same frame is accepted, so each case above fails only because of its own
    // flaw.
    EXPECT_EQ(feed(chain, good).outcome, ChainOutcome::Next); // the same answer, unflagged, fits
}

TEST(Zk73300FamilyTransfer, WriteSendsThePcSetTimeStampAndCommand)
{
    TDeviceData d = freshRecord(ZkModel::ZK73300);
    d.MeasuringPoint = text16Padded("TT-12", 0);
    d.PcSet.Sensor = 1;
    d.PcSet.Connection = 1;
    d.PcSet.RangeStart = -50;
    d.PcSet.RangeEnd = 150;
    d.PcSet.Characteristic = 1;
    d.PcSet.Output = 1;
    d.PcSet.ErrorValue = 1;
    Registers dev;
    const QDateTime at(QDate(1970, 1, 4), QTime(0, 0, 5));
    ZkWriteChain chain(d, true, [&] { return at; });
    ASSERT_EQ(run(chain, dev), ChainOutcome::Done);

    // The requests are logged without address and CRC. The tag's NULs go out as blanks (0x20). The
    // PC set is six registers from 5100: sensor, connection, then -50 and 150 as floats. 0x0101 in
    // register 5200 carries characteristic and output. The timestamp 0x0002A305 is 172805.
    const QStringList expected{
        "10 14 1e 00 08 10 54 54 2d 31 32 20 20 20 20 20 20 20 20 20 20 20",
        "10 13 ec 00 06 0c 00 01 00 01 c2 48 00 00 43 16 00 00",
        "06 14 50 01 01",
        "06 14 57 00 01",
        "10 13 8a 00 02 04 00 02 a3 05",
        "06 20 14 00 43",
    };
    QStringList sent;
    for (const QByteArray &r : dev.seen)
        sent << r.toHex(' ');
    EXPECT_EQ(sent, expected);
    // 4 Jan 1970 00:00:05 is two days and five seconds after the timestamp's zero.
    EXPECT_EQ(dev.regs[5002] << 16 | dev.regs[5003], 2 * 86400 + 5);
}

TEST(Zk73300FamilyTransfer, WriteInDipModeSendsOnlyTheTag)
{
    Registers dev;
    // Passing false selects DIP mode, in which only the tag request is sent.
    ZkWriteChain chain(freshRecord(ZkModel::ZK73900), false);
    ASSERT_EQ(run(chain, dev), ChainOutcome::Done);
    ASSERT_EQ(dev.seen.size(), 1);
    // The default tag: one blank, then NULs; sent as sixteen blanks.
    EXPECT_EQ(dev.seen[0], QByteArray::fromHex("10141e000810") + QByteArray(16, ' '));
}

TEST(Zk73300FamilyTransfer, WriteRefusesARangeThatIsNotANumber)
{
    TDeviceData d = freshRecord(ZkModel::ZK73300);
    d.PcSet.RangeEnd = std::numeric_limits<float>::quiet_NaN();
    Registers dev;
    ZkWriteChain chain(d, true);
    EXPECT_EQ(run(chain, dev), ChainOutcome::Failed);
    // The tag goes out before the range is checked, so the chain fails when the PC-set request is
    // built and that request is never sent.
    EXPECT_EQ(dev.seen.size(), 1); // the tag only
}

// Seconds are counted from 2 Jan 1970 00:00, and earlier times give 0. Milliseconds are cut off,
// not rounded. 5 Mar 2024 12:30 is 19786 days plus 12.5 hours (45000 s) after that zero.
TEST(Zk73300FamilyTransfer, TimeStampCountsWallClockSecondsFromTheSecondOfJanuary1970)
{
    struct Case {
        QDateTime at;
        quint32 t;
    } cases[] = {
        {QDateTime(QDate(1970, 1, 2), QTime(0, 0)), 0},
        {QDateTime(QDate(1970, 1, 3), QTime(0, 0)), 86400},
        {QDateTime(QDate(1970, 1, 4), QTime(0, 0)), 2 * 86400},
        {QDateTime(QDate(1970, 1, 3), QTime(0, 0, 1, 999)), 86401}, // cut, not rounded
        {QDateTime(QDate(2024, 3, 5), QTime(12, 30, 0)), quint32(19786) * 86400 + 45000},
        {QDateTime(QDate(1970, 1, 1), QTime(12, 0)), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(deviceTimestamp(c.at), c.t) << c.at.toString(Qt::ISODate).toStdString();
}
