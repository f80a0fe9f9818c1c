// The ZK73300-family chains over a real serial port (QSerialPort on the
// simulator's pseudo-terminal), with the simulator's request log checked byte
// for byte.

#include "editors/temperature/zk73300family_transfer.h"
#include "device.h"
#include "support/testsupport.h"
#include "zkportfixture.h"

using namespace pv;
using pvtest::hexLog;
using pvtest::runOverPort;

namespace {

// Each test gets `dev`, a ZK73300 simulator, and `form`, a link opened to it at address 68. SetUp
// starts both, and TearDown closes the link before it stops the device.
struct PortFixture : pvtest::ZkPortFixture<devsim::Model::ZK73300> {};

} // namespace

TEST_F(PortFixture, FullReadRequestsAndRecord)
{
    TDeviceData base;
    zkInitDeviceRecord(ZkModel::ZK73300, base);
    ZkReadChain chain(ZkModel::ZK73300, base);
    // runOverPort sends each next request from the answer handler. It returns Failed if the chain
    // has not ended within its ten-second bound.
    ASSERT_EQ(runOverPort(form, chain), ChainOutcome::Done);
    // Each request is address 0x44 (68), function 03, start register, register count, and then the
    // CRC with its low byte first. The start registers and counts match the read order the
    // transfer test checks, beginning with ten registers from 3002.
    const QStringList expected{
        "44 03 0b ba 00 0a e8 99", "44 03 0b d4 00 02 88 82", "44 03 13 ec 00 07 cf ec",
        "44 03 14 00 00 07 0f 6d", "44 03 14 50 00 01 8f 7e", "44 03 14 56 00 02 2f 7e",
        "44 03 14 64 00 01 ce b0", "44 03 14 6a 00 02 ef 72", "44 03 14 1e 00 08 2f 6f",
        "44 03 00 14 00 03 4b 5a",
    };
    EXPECT_EQ(hexLog(dev), expected);
    const TDeviceData &d = chain.record();
    EXPECT_EQ(d.SerialNumber, 73300001u);
    EXPECT_EQ(text16ToString(d.DeviceText), "ZK 73300");
    EXPECT_EQ(text16ToString(d.MeasuringPoint), "TI-4711");
    EXPECT_EQ(d.PcSet.RangeEnd, 100.0f);
    EXPECT_EQ(d.PcSet.Output, 1);
    EXPECT_EQ(d.ModeWord, 1);
}

TEST_F(PortFixture, FullWriteRequestsAndRegisters)
{
    TDeviceData data;
    zkInitDeviceRecord(ZkModel::ZK73300, data);
    data.MeasuringPoint = text16FromString(QStringLiteral("TT 12"));
    data.PcSet.Sensor = 31; // Pt 2000
    data.PcSet.Connection = 2;
    data.PcSet.RangeStart = -50.0f;
    data.PcSet.RangeEnd = 350.5f;
    data.PcSet.Characteristic = 1;
    data.PcSet.Output = 3;
    data.PcSet.ErrorValue = 1;
    // The clock is fixed one day after the timestamp's zero (2 Jan 1970), so registers 5002 and
    // 5003 must end up holding 86400.
    ZkWriteChain chain(data, true, [] { return QDateTime(QDate(1970, 1, 3), QTime(0, 0)); });
    ASSERT_EQ(runOverPort(form, chain), ChainOutcome::Done);
    const QStringList expected{
        "44 10 14 1e 00 08 10 54 54 20 31 32 20 20 20 20 20 20 20 20 20 20 20 1b ea",
        "44 10 13 ec 00 06 0c 00 1f 00 02 c2 48 00 00 43 af 40 00 4e 30",
        "44 06 14 50 01 03 c3 2f",
        "44 06 14 57 00 01 f2 bf",
        "44 10 13 8a 00 02 04 00 01 51 80 8b 7d",
        "44 06 20 14 00 43 8d 6a",
    };
    EXPECT_EQ(hexLog(dev), expected);
    EXPECT_EQ(dev.reg(5100), 31);
    EXPECT_EQ(dev.reg(5101), 2);
    // Characteristic 1 is the high byte and output 3 the low byte of register 5200, written
    // together by the single-register request to 0x1450.
    EXPECT_EQ(dev.reg(5200), 0x0103);
    EXPECT_EQ(dev.reg(5207), 1);
    EXPECT_EQ(quint32(dev.reg(5002)) << 16 | dev.reg(5003), 86400u);
    EXPECT_EQ(dev.reg(8212), 0x0043);
}
