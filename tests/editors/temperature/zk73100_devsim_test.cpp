// The ZK73100 chains over a real serial port (QSerialPort on the simulator's
// pseudo-terminal), with the simulator's request log checked byte for byte.

#include "device.h"
#include "editors/temperature/zk73100_sensors.h"
#include "editors/temperature/zk73100_transfer.h"
#include "support/testsupport.h"
#include "zkportfixture.h"

using namespace pv;
using pvtest::hexLog;
using pvtest::runOverPort;

namespace {

// Binds the shared port fixture to the ZK73100 model; the tests below use its `form` and simulated
// `dev`, which this fixture supplies.
struct Zk73100Port : pvtest::ZkPortFixture<devsim::Model::ZK73100> {};

} // namespace

TEST_F(Zk73100Port, FullReadRequestsAndRecord)
{
    TDeviceData base;
    zk73100::initDeviceRecord(base);
    // The chain starts from a defaults record and the rows offered for that record's firmware, so
    // the list is the one for a device not yet read.
    zk73100::ReadChain chain(base, zk73100::offeredRows(base.Firmware));
    ASSERT_EQ(runOverPort(form, chain), ChainOutcome::Done);
    // Each frame is address $44, function $03, start register, register count and CRC, in the
    // order the chain asks; reordering the chain's steps breaks this list. For example, "14 b4 00
    // 4f" reads 79 registers from $14B4 = 5300, which is the characteristic block.
    const QStringList expected{
        "44 03 0b ba 00 0a e8 99", "44 03 0b d4 00 02 88 82", "44 03 13 ec 00 0b cf e9",
        "44 03 14 00 00 07 0f 6d", "44 03 14 50 00 05 8e bd", "44 03 14 56 00 02 2f 7e",
        "44 03 14 b4 00 4f 4f 7d", "44 03 14 64 00 01 ce b0", "44 03 14 6a 00 02 ef 72",
        "44 03 14 1e 00 08 2f 6f", "44 03 00 14 00 03 4b 5a",
    };
    EXPECT_EQ(hexLog(dev), expected);
    const TDeviceData &d = chain.record();
    EXPECT_EQ(text16ToString(d.MeasuringPoint), "TI-3100");
    EXPECT_EQ(d.Firmware, 0x0312);
    EXPECT_EQ(d.PcSet.RangeEnd, 150.0f);
    EXPECT_EQ(d.OutputEnd, 20.0f);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(d.CurveName.data()), 16), "Pt100 short     ");
    EXPECT_EQ(d.CurvePoints[2].OutputValue, 200);
    EXPECT_EQ(d.CurvePoints[2].InputValue, 175.8f);
    EXPECT_EQ(d.CurvePoints[3].OutputValue, 0);
    EXPECT_EQ(d.ModeWord, 1);
}

TEST_F(Zk73100Port, FullWriteRequestsAndRegisters)
{
    TDeviceData data;
    zk73100::initDeviceRecord(data);
    data.MeasuringPoint = text16FromString(QStringLiteral("TT 12"));
    data.PcSet.Sensor = 1; // Pt 1000
    data.PcSet.Connection = 2;
    data.PcSet.RangeStart = -50.0f;
    data.PcSet.RangeEnd = 350.5f;
    data.PcSet.ManualTemperature = 20.5f;
    data.PcSet.LineOffset = 1.25f;
    data.PcSet.Characteristic = 1;
    data.PcSet.Output = 9;
    data.OutputStart = 4.0f;
    data.OutputEnd = 20.0f;
    data.PcSet.ErrorValue = 3;
    // The injected clock makes the time-dependent frame fixed, so the expected log can be compared
    // byte for byte.
    zk73100::WriteChain chain(data, true, [] { return QDateTime(QDate(1970, 1, 3), QTime(0, 0)); });
    ASSERT_EQ(runOverPort(form, chain), ChainOutcome::Done);
    // Function $10 frames write register blocks and $06 frames write one register, in the chain's
    // order: the tag, the sensor set, the output, the characteristic, the time word and the last
    // single write.
    const QStringList expected{
        "44 10 14 1e 00 08 10 54 54 20 31 32 20 20 20 20 20 20 20 20 20 20 20 1b ea",
        "44 10 13 ec 00 06 0c 00 01 00 02 c2 48 00 00 43 af 40 00 2e 18",
        "44 10 13 f3 00 04 08 41 a4 00 00 3f a0 00 00 63 1f",
        "44 10 14 50 00 05 0a 01 09 40 80 00 00 41 a0 00 00 cd 51",
        "44 06 14 57 00 03 73 7e",
        "44 10 14 b4 00 4f 9e 50 74 31 30 30 20 20 20 20 20 20 20 20 20 20 20 00 00 00 00 00 00 7c f0 "
        "bd c2 ff 38 41 94 00 00 ff 5d 42 09 33 33 ff 87 42 4e cc cd ff b6 42 8d 66 66 ff ec 42 b8 66 "
        "66 00 29 42 e7 cc cd 00 65 43 0a e6 66 00 a2 43 21 cc cd 00 dc 43 37 33 33 01 18 43 4c e6 66 "
        "01 54 43 62 33 33 01 8d 43 76 19 9a 01 c5 43 84 99 9a 01 fe 43 8e 26 66 02 32 43 96 b3 33 02 "
        "6c 43 a0 0c cd 02 a3 43 a8 c0 00 02 db 43 b1 66 66 03 0e 43 b9 26 66 03 40 43 c0 99 9a 03 52 "
        "43 c3 40 00 00 00 7c f0 bd c2 ea fb",
        "44 10 13 8a 00 02 04 00 01 51 80 8b 7d",
        "44 06 20 14 00 43 8d 6a",
    };
    EXPECT_EQ(hexLog(dev), expected);
    // The register checks read the simulator's image after the writes. 1.25 is the float
    // $3FA00000, so its high word lands in 5109 and its low word in 5110, and $FF38 is -200 as a
    // signed 16-bit value.
    EXPECT_EQ(dev.reg(5100), 1);
    EXPECT_EQ(dev.reg(5110), 0x0000); // low word of 1.25
    EXPECT_EQ(dev.reg(5109), 0x3FA0);
    EXPECT_EQ(dev.reg(5207), 3);
    EXPECT_EQ(dev.reg(5313), 0xFF38);
    EXPECT_EQ(dev.reg(8212), 0x0043);
}

// An exception answer ends the read: nothing is asked after it.
TEST_F(Zk73100Port, ABrokenReadStopsAtTheFaultyAnswer)
{
    // The simulator answers function 3 at register 5300 with exception code 3. That address is the
    // characteristic block, the seventh read in the list above.
    dev.addFault({devsim::Fault::Exception, -1, uint8_t(3), uint16_t(5300)});
    TDeviceData base;
    zk73100::initDeviceRecord(base);
    zk73100::ReadChain chain(base, zk73100::offeredRows(base.Firmware));
    EXPECT_EQ(runOverPort(form, chain), ChainOutcome::Failed);
    // Six good reads plus the one that drew the exception make seven requests; the chain sends
    // nothing after the failure.
    ASSERT_EQ(dev.requests().size(), 7u);
    EXPECT_EQ(dev.requests().back().toHex(' '), "44 03 14 b4 00 4f 4f 7d");
}
