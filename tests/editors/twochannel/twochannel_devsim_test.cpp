// The two-channel chains over a real serial port (QSerialPort on the
// simulator's pseudo-terminal), with the simulator's request log checked byte
// for byte: a full read and a full write of each model.

#include "editors/temperature/zkportfixture.h"
#include "editors/twochannel/twochanneleditor.h"
#include "twochannelbench.h"

using namespace pv;
using namespace pv::twochannel;
using pvtest::hexLog;

namespace {

// A request frame: address, function, the data given in hex, then its CRC.
QString frame(const QByteArray &hexBody)
{
    // Puts the address byte 44 in front of the body, appends the CRC and spaces the bytes as
    // hexLog does; frame("0607cf0000") gives 44 06 07 cf 00 00 and two CRC bytes.
    return devsim::withCrc(QByteArray::fromHex("44" + hexBody)).toHex(' ');
}

// Four hex digits, high byte first: hex16(2800) is "0af0" and hex16(1) is "0001".
QByteArray hex16(int v) { return QByteArray::number(uint16_t(v), 16).rightJustified(4, '0'); }

// The straight default curve, each value low byte first.
QByteArray straightCurve()
{
    // 21 points at 500 * k with their bytes swapped, each written twice for x and y; point 1 (500
    // = 0x01f4) becomes "f401f401".
    QByteArray h;
    for (int k = 0; k < 21; ++k) {
        const uint16_t v = uint16_t(500 * k);
        const QByteArray le = QByteArray::number(uint16_t(v << 8 | v >> 8), 16).rightJustified(4, '0');
        h += le + le;
    }
    return h;
}

// 3f800000 is 1.0f as a big-endian IEEE float; the other words are zero.
const QByteArray SpanAndPolynom = "00000000" "3f800000" "00000000" "3f800000" "000000000000000000000000";

// The fixed tail holds -5000 (ec78), 50 (0032) and 5000 (1388) high byte first, matching the
// default LimitLo and hysteresis of the defaults test.
QByteArray inputBlock(int range, int filter)
{
    return hex16(range) + hex16(filter) + "0000" "0000" + SpanAndPolynom + straightCurve()
        + "ec78" "0032" "1388" "0032" "0000" "0000" "0000";
}

// 42c80000 is 100.0f, the default ClipValueHi.
QByteArray outputBlock(int range)
{
    // The filter goes out as 0 whatever the record holds.
    return hex16(range) + "0000" "0000" "0000" + SpanAndPolynom + straightCurve()
        + "00000000" "00000000" "42c80000" "0000" "0000";
}

// The request sequence of a whole read. faultRegisters is the count read at 2900 (0x0b54): 3 on
// the ZP36500, 4 on the ZP6150.
QStringList readLog(int faultRegisters)
{
    QStringList log{frame("030bba000a"), frame("030bd40002"), frame("0300640003"), frame("0607cf0000"),
                    frame("030ba60008"), frame("0307d00043"), frame("0308340043"), frame("0309600044"),
                    frame("0309c40044")};
    // Eight computing blocks of 8 registers each, at 2800, 2810, … 2870.
    for (int k = 0; k < 8; ++k)
        log << frame("03" + hex16(2800 + 10 * k) + "0008");
    log << frame("030b400010") << frame("030b54" + hex16(faultRegisters)) << frame("030b860020")
        << frame("03141e0008");
    return log;
}

QStringList writeLog(bool zp6150)
{
    // The tag "FT 101/A" padded to 16 bytes goes out first as 8 registers with byte count 0x10.
    QStringList log{frame("10141e000810" + QByteArray("FT 101/A        ").toHex()), frame("0607cf0000"),
                    frame("1007d0004386" + inputBlock(1, 50)), frame("1008340043" "86" + inputBlock(256, 200)),
                    frame("1009600044" "88" + outputBlock(256)), frame("1009c40044" "88" + outputBlock(1))};
    for (int k = 0; k < 8; ++k) {
        // Only the SPLIT block carries a value, 42480000 or 50.0f, its default Value1.
        const QByteArray values = k == SPLIT ? "42480000" "00000000" : "00000000" "00000000";
        log << frame("10" + hex16(2800 + 10 * k) + "000810" "0000000000000000" + values);
    }
    log << frame("100b40001020" "0000000000000000" "00000000" "00000000" "42c80000" "42c80000" "0000000000640078");
    // The ZP6150 writes a fourth fault word, 8000; the ZP36500 writes three.
    log << (zp6150 ? frame("100b54000408" "01d0" "0005" "0005" "8000") : frame("100b54000306" "01d0" "0005" "0005"));
    // 64 bytes either way: 02 00 01 0a 0b are mode 0's flow codes 2, 0, 1, 10, 11, and the ZP6150
    // adds 10 (16) and gives up one ff of padding.
    const QByteArray matrix = "ffffff0102" + QByteArray("ff").repeated(27) + (zp6150 ? "020001" "0a" "0b" "10" : "020001" "0a" "0b")
        + QByteArray("ff").repeated(zp6150 ? 26 : 27);
    log << frame("100b86002040" + matrix);
    log << frame("100ba6000810" + QByteArray("DEVSIM").toHex() + "00000000" "03ff820cff" "00");
    log << frame("10138a000204" "6b1c4f47") << frame("0620140043");
    return log;
}

template <devsim::Model M>
struct TwoChannelPort : pvtest::ZkPortFixture<M> {
    std::shared_ptr<devsim::TwoChannelSets> sets = devsim::attachTwoChannel(this->dev);
    TwoChannelEditorModel model{M == devsim::Model::ZP36500 ? TwoChannelModel::ZP36500 : TwoChannelModel::ZP6150};

    // Type and variant come from the editor's own traits, so the identity always matches the model
    // under test; letter and firmware are fixed.
    TDeviceIdentity identity() const
    {
        TDeviceIdentity id;
        id.DeviceType = model.traits().DeviceType;
        id.Variant = model.traits().Variant;
        id.HardwareLetter = 'A';
        id.Firmware = 0x0312;
        return id;
    }
    ChainOutcome readOverPort()
    {
        auto chain = model.readChain(identity());
        const ChainOutcome outcome = pvtest::runOverPort(this->form, *chain);
        // Only a finished read reaches the model, so a failed chain leaves records and header as
        // they were.
        if (outcome == ChainOutcome::Done)
            model.commitRead(*chain);
        return outcome;
    }
    ChainOutcome writeOverPort()
    {
        const QByteArray tag = model.ControlsToRecord(textOf(model.MeasuringPoint));
        // A fixed clock keeps the written bytes the same on every run.
        auto chain = model.writeChain(0, tag, [] { return QDateTime(QDate(2026, 12, 12), QTime(19, 30, 15)); });
        return pvtest::runOverPort(this->form, *chain);
    }
};

using Zp36500Port = TwoChannelPort<devsim::Model::ZP36500>;
using Zp6150Port = TwoChannelPort<devsim::Model::ZP6150>;

} // namespace

TEST_F(Zp36500Port, FullReadAndWriteByteForByte)
{
    ASSERT_EQ(readOverPort(), ChainOutcome::Done);
    EXPECT_EQ(hexLog(dev), readLog(3));
    // The simulator's AO1 filter 1234 arrives in the record, yet the write below still sends 0000
    // in its place.
    EXPECT_EQ(model.record().AO1.Filter, 1234);
    EXPECT_EQ(model.record().AI1.Curve[1].X, 500);
    dev.clearLog();
    ASSERT_EQ(writeOverPort(), ChainOutcome::Done);
    EXPECT_EQ(hexLog(dev), writeLog(false));
}

TEST_F(Zp6150Port, FullReadAndWriteByteForByte)
{
    ASSERT_EQ(readOverPort(), ChainOutcome::Done);
    EXPECT_EQ(hexLog(dev), readLog(4));
    EXPECT_EQ(textOf(model.DeviceHeader.DeviceText), "ZP 6150");
    dev.clearLog();
    ASSERT_EQ(writeOverPort(), ChainOutcome::Done);
    EXPECT_EQ(hexLog(dev), writeLog(true));
}

TEST_F(Zp36500Port, AnExceptionAtTheFirstOutputBlockEndsTheReadAndChangesNothing)
{
    devsim::FaultRule exception{};
    exception.kind = devsim::Fault::Exception;
    exception.firstRegister = 2400;
    exception.code = 4;
    dev.addFault(exception);
    const auto records = model.ModeRecords;
    const auto header = model.DeviceHeader;
    EXPECT_EQ(readOverPort(), ChainOutcome::Failed);
    // The log ends with the eighth request, the first at register 2400 (0x0960), which got the
    // exception.
    EXPECT_EQ(hexLog(dev), readLog(3).mid(0, 8));
    EXPECT_EQ(model.ModeRecords, records);
    EXPECT_EQ(model.DeviceHeader, header);
    EXPECT_EQ(textOf(model.MeasuringPoint), " ");
}

TEST_F(Zp36500Port, RegistersTheDeviceDoesNotHaveAreRefused)
{
    // The computing blocks are 8 registers, 10 apart: 2808 is none of them.
    struct Probe : RequestChain {
        // Two registers from 2808 fall between the 8-register computing blocks at 2800 and 2810,
        // so the simulator refuses them.
        ModbusRequest start() override { return ask(1, 2808, 2).next; }
        ChainResult take(int, const uint8_t *) override { return done(); }
    } probe;
    EXPECT_EQ(pvtest::runOverPort(form, probe), ChainOutcome::Failed);
    // The ZP6150 has a fourth fault register at 2903; the ZP36500 refuses four registers from 2900
    // but accepts the 68 written at 2500.
    EXPECT_TRUE(devsim::twoChannelRegistersExist(devsim::Model::ZP6150, 3, 2903, 1));
    EXPECT_FALSE(devsim::twoChannelRegistersExist(devsim::Model::ZP36500, 3, 2900, 4));
    EXPECT_FALSE(devsim::twoChannelRegistersExist(devsim::Model::ZP36500, 16, 2560, 10));
    EXPECT_TRUE(devsim::twoChannelRegistersExist(devsim::Model::ZP36500, 16, 2500, 68));
}
