// The Z81K73400's read and write chains as step machines, answered in-process
// by the simulated device's register image.

#include "device.h"
#include "editors/temperature/z81k73400_transfer.h"
#include "linkbench.h"
#include "support/testsupport.h"

using namespace pv;
using namespace pv::z81k73400;

namespace {

// Builds the Modbus RTU frame the simulated device parses: address 68 (0x44, the first byte of
// every logged frame), the function code, the request data, then the CRC from devsim::withCrc.
QByteArray frameOf(const ModbusRequest &r)
{
    QByteArray body(1, char(68));
    body.append(char(r.Fc));
    body.append(reinterpret_cast<const char *>(r.Data.data()), qsizetype(r.Data.size()));
    return devsim::withCrc(body);
}

QStringList hexLog(const devsim::Device &dev)
{
    QStringList out;
    for (const QByteArray &f : dev.requests())
        out << f.toHex(' ');
    return out;
}

// Feeds each request to the device and each answer back into the chain until the chain stops
// asking. A chain still going after 20 answers counts as Failed.
template <typename Chain>
ChainOutcome run(devsim::Device &dev, Chain &chain)
{
    ModbusRequest req = chain.start();
    for (int guard = 0; guard < 20; ++guard) {
        const QByteArray answer = dev.respondBytes(frameOf(req));
        const ChainResult r = chain.answer(reinterpret_cast<const uint8_t *>(answer.constData()), 0, int(answer.size()));
        if (r.outcome != ChainOutcome::Next)
            return r.outcome;
        req = r.next;
    }
    return ChainOutcome::Failed;
}

TDeviceData defaults()
{
    TDeviceData d;
    initDeviceRecord(d);
    return d;
}

TText16 tag(const char *text) { return text16FromString(QString::fromLatin1(text)); }

QDateTime thirdOfJanuaryNoon() { return QDateTime(QDate(1970, 1, 3), QTime(12, 0, 0)); }

// Each test gets a fresh simulated Z81K73400 with an empty request log.
struct Z81k73400Chains : testing::Test {
    devsim::Device dev{devsim::Model::Z81K73400};
};

} // namespace

TEST(Z81k73400Record, DefaultsOfANewEditor)
{
    TDeviceData d;
    d.CurveState = 7; // not this model's: kept
    initDeviceRecord(d);
    EXPECT_EQ(d.HardwareLetter, 0xFF);
    EXPECT_EQ(d.HardwareWord, 0x1120);
    EXPECT_EQ(d.MeasuringPoint[0], ' ');
    EXPECT_EQ(d.MeasuringPoint[1], 0);
    EXPECT_EQ(d.DeviceText, d.MeasuringPoint);
    EXPECT_EQ(d.PcSet.RangeEnd, 100.0f);
    EXPECT_EQ(d.PcSet.SensorBlockWord, 250);
    EXPECT_EQ(d.PcSet.OutputBlockWord, 250);
    EXPECT_EQ(d.Status, 1);
    EXPECT_EQ(d.CurveState, 7);
}

TEST_F(Z81k73400Chains, ReadAsksItsFiveBlocksAndFillsTheRecord)
{
    // The timestamp's high word goes first: 0x0001 and 0xFA40 give 0x1FA40 = 129600.
    dev.setReg(5002, 0x0001);
    dev.setReg(5003, 0xFA40);
    ReadChain chain(defaults());
    ASSERT_EQ(run(dev, chain), ChainOutcome::Done);
    // Five reads with function 3, at 3002 (10 registers), 3028 (2), 20 (2), 5002 (4) and 5150 (8).
    EXPECT_EQ(hexLog(dev), QStringList({"44 03 0b ba 00 0a e8 99", "44 03 0b d4 00 02 88 82", "44 03 00 14 00 02 8a 9a",
                                        "44 03 13 8a 00 04 6f f2", "44 03 14 1e 00 08 2f 6f"}));
    const TDeviceData &d = chain.record();
    EXPECT_EQ(d.SerialNumber, 73400001u);
    EXPECT_EQ(text16ToString(d.DeviceText), "Z81K 73400");
    EXPECT_EQ(d.Firmware, 0x0312);
    EXPECT_EQ(d.HardwareWord, 0x1120);
    EXPECT_EQ(d.DipWord, 0u);
    EXPECT_EQ(d.Timestamp, 129600u);
    EXPECT_EQ(d.ConfigWord, 0x12D28u);
    EXPECT_EQ(text16ToString(d.MeasuringPoint), "TT-734");
    // A finished chain is back at step 0.
    EXPECT_EQ(chain.step(), 0);
}

TEST_F(Z81k73400Chains, MeasuringPointAsTheDeviceAnswersIt)
{
    struct Case {
        QByteArray registers; // 16 bytes as in 5150-5157
        QString tag;
    };
    const Case cases[] = {
        {QByteArray(16, ' '), QString()},
        {QByteArray("TI-42") + QByteArray(11, '\0'), "TI-42"},
        {QByteArray("  TI 7\t ") + QByteArray(8, ' '), "TI 7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        for (int i = 0; i < 8; ++i)
            dev.setReg(uint16_t(5150 + i), uint16_t(quint8(c.registers[2 * i]) << 8 | quint8(c.registers[2 * i + 1])));
        ReadChain chain(defaults());
        ASSERT_EQ(run(dev, chain), ChainOutcome::Done);
        EXPECT_EQ(text16ToString(chain.record().MeasuringPoint), c.tag);
        // Zero-padded after the text.
        EXPECT_EQ(chain.record().MeasuringPoint[size_t(c.tag.size())], 0);
    }
}

TEST_F(Z81k73400Chains, AReadThatFailsHalfwayStopsThere)
{
    // An exception to the block with the configuration word: the chain ends as
    // a failure and asks nothing more; the window then keeps its record.
    dev.addFault({devsim::Fault::Exception, -1, 3, 5002});
    ReadChain chain(defaults());
    EXPECT_EQ(run(dev, chain), ChainOutcome::Failed);
    // The fourth request, the block at 5002, got the exception; the fifth block at 5150 was never
    // asked for.
    EXPECT_EQ(dev.requests().size(), 4u);
    EXPECT_EQ(chain.step(), 0);
}

TEST_F(Z81k73400Chains, WriteSendsWordTagTimeStampAndClosingCommand)
{
    // The word is passed as a function and the clock as a fixed time, so both are under the test's
    // control.
    WriteChain chain(tag("TT-73"), [] { return 0x12D28u; }, thirdOfJanuaryNoon);
    ASSERT_EQ(run(dev, chain), ChainOutcome::Done);
    // The order is: switch read at 20, the word written to 5004, the tag at 5150 padded with
    // spaces to 16 bytes, the time at 5002, and finally function 6 writing 0x43 to register 8212.
    EXPECT_EQ(hexLog(dev),
              QStringList({"44 03 00 14 00 02 8a 9a", "44 10 13 8c 00 02 04 00 01 2d 28 2a 29",
                           "44 10 14 1e 00 08 10 54 54 2d 37 33 20 20 20 20 20 20 20 20 20 20 20 e3 22",
                           "44 10 13 8a 00 02 04 00 01 fa 40 f4 1d", "44 06 20 14 00 43 8d 6a"}));
    dev.withRegisters([](devsim::RegisterImage &r) {
        EXPECT_EQ(r.u32(5004), 0x12D28u);
        EXPECT_EQ(r.u32(5002), 129600u); // one and a half days
        EXPECT_EQ(r[8212], 0x43);
    });
}

TEST_F(Z81k73400Chains, TheWordIsTakenWhenTheSwitchesHaveAnswered)
{
    uint32_t word = 0x1u;
    WriteChain chain(tag("A"), [&] { return word; }, thirdOfJanuaryNoon);
    const ModbusRequest first = chain.start();
    word = 0xEF82Cu; // the user changed a setting while the first request was out
    const QByteArray answer = dev.respondBytes(frameOf(first));
    const ChainResult r = chain.answer(reinterpret_cast<const uint8_t *>(answer.constData()), 0, int(answer.size()));
    ASSERT_EQ(r.outcome, ChainOutcome::Next);
    // The write carries 0x000EF82C, the value set after start(), so the word is read only when the
    // switch answer arrives.
    EXPECT_EQ(r.next.Data, std::vector<uint8_t>({0x13, 0x8C, 0x00, 0x02, 0x04, 0x00, 0x0E, 0xF8, 0x2C}));
}

TEST_F(Z81k73400Chains, WriteRefusedWhileASwitchIsOn)
{
    // One switch register set at a time; either one being nonzero is enough to refuse.
    const uint16_t positions[][2] = {{0x0000, 0x0004}, {0x0008, 0x0000}};
    for (const auto &p : positions) {
        dev.clearLog();
        dev.setReg(20, p[0]);
        dev.setReg(21, p[1]);
        WriteChain chain(tag("TT"), [] { return 0x12D28u; });
        // A refusal still ends as Done, not Failed; dipSwitchesSet tells the caller why nothing
        // was written after the single read.
        EXPECT_EQ(run(dev, chain), ChainOutcome::Done);
        EXPECT_TRUE(chain.dipSwitchesSet());
        EXPECT_EQ(hexLog(dev), QStringList({"44 03 00 14 00 02 8a 9a"}));
        EXPECT_EQ(chain.step(), 0);
    }
    // Register 8212 is still 0, so no closing command reached the device in either case.
    dev.withRegisters([](devsim::RegisterImage &r) { EXPECT_EQ(r[8212], 0); });
}

TEST_F(Z81k73400Chains, AWriteWhoseEchoDoesNotFitFails)
{
    // An exception to the word: nothing after it is sent, no closing command.
    dev.addFault({devsim::Fault::Exception, -1, 16, 5004});
    WriteChain chain(tag("TT"), [] { return 0x12D28u; });
    EXPECT_EQ(run(dev, chain), ChainOutcome::Failed);
    // Only the switch read and the refused word write went out.
    EXPECT_EQ(dev.requests().size(), 2u);
    dev.withRegisters([](devsim::RegisterImage &r) { EXPECT_EQ(r[8212], 0); });
}
