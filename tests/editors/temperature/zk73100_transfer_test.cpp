// The ZK73100's read and write chains as step machines, answered in-process by
// the simulated device's register image.

#include "device.h"
#include "editors/temperature/zk73100_sensors.h"
#include "editors/temperature/zk73100_transfer.h"
#include "linkbench.h"
#include "support/testsupport.h"
#include "zkportfixture.h"

#include <bit>

using namespace pv;
using namespace pv::zk73100;
using pvtest::hexLog;

namespace {

// Builds the frame the serial path would send (address 68, which is $44, the function, the data
// and a CRC), so the simulator logs the same bytes that the hex strings expect.
QByteArray frameOf(const ModbusRequest &r)
{
    QByteArray body(1, char(68));
    body.append(char(r.Fc));
    body.append(reinterpret_cast<const char *>(r.Data.data()), qsizetype(r.Data.size()));
    return devsim::withCrc(body);
}

// Runs a chain against the device until it ends; the outcome of the last answer.
template <typename Chain>
ChainOutcome run(devsim::Device &dev, Chain &chain)
{
    ModbusRequest req = chain.start();
    // The guard caps a run at 50 answers; a chain that never ends counts as Failed instead of
    // hanging the test.
    for (int guard = 0; guard < 50; ++guard) {
        const QByteArray answer = dev.respondBytes(frameOf(req));
        const ChainResult r =
            chain.answer(reinterpret_cast<const uint8_t *>(answer.constData()), 0, int(answer.size()));
        // Any outcome other than Next (Done or Failed) ends the run; Next carries the chain's
        // following request.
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

// The six bytes of a characteristic point, high byte first.
void setPoint(devsim::Device &dev, int k, int16_t out, uint32_t inputBits)
{
    // Points start at register 5313 and take three registers each: the output value, then the
    // float input's high and low words. For example, k = 1 starts at 5316.
    const uint16_t reg = uint16_t(5313 + 3 * k);
    dev.setReg(reg, uint16_t(out));
    dev.setReg(uint16_t(reg + 1), uint16_t(inputBits >> 16));
    dev.setReg(uint16_t(reg + 2), uint16_t(inputBits));
}

// Each test gets a fresh simulated device, and listed holds the rows offered for the default
// firmware.
struct Zk73100Chains : testing::Test {
    devsim::Device dev{devsim::Model::ZK73100};
    std::vector<int> listed = offeredRows(DefaultFirmware);
};

} // namespace

TEST(Zk73100Record, Defaults)
{
    const TDeviceData d = defaults();
    EXPECT_EQ(d.DeviceType, 2);
    EXPECT_EQ(d.Variant, 0);
    EXPECT_EQ(d.HardwareLetter, 0xFF);
    EXPECT_EQ(d.Firmware, 0x9999);
    EXPECT_EQ(d.HardwareWord, 0x1370);
    EXPECT_EQ(d.ModeWord, 1);
    EXPECT_EQ(d.PcSet.RangeEnd, 100.0f);
    EXPECT_EQ(d.PcSet.SensorBlockWord, 0xFA);
    EXPECT_EQ(d.DipSet.OutputBlockWord, 0xFA);
    EXPECT_EQ(d.OutputStart, 0.0f);
    EXPECT_EQ(d.OutputEnd, 10.0f);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(d.CurveName.data()), 16), "Pt100           ");
    EXPECT_EQ(d.CurvePoints[0].OutputValue, -200);
    EXPECT_EQ(d.CurvePoints[0].InputValue, 18.5f);
    EXPECT_EQ(d.CurvePoints[20].OutputValue, 850);
    EXPECT_EQ(d.CurvePoints[20].InputValue, 390.5f);
}

TEST(Zk73100Record, FirmwareText)
{
    // The text shows the high byte as two digits and then each nibble of the low byte: $0312 gives
    // "03.1.2", and $9999 (not yet read) gives an empty text.
    EXPECT_EQ(firmwareText(0x9999), ""); // nothing read yet
    EXPECT_EQ(firmwareText(0x0000), "00.0.0");
    EXPECT_EQ(firmwareText(0x0312), "03.1.2");
    EXPECT_EQ(firmwareText(0x0250), "02.5.0");
}

TEST_F(Zk73100Chains, OlderFirmwareReadsOneOutputRegisterAndKeepsTheOutputDefaults)
{
    // Register 3028 holds the firmware, which the chain copies into the record, as the next lines
    // check.
    dev.setReg(3028, 0x0150);
    ReadChain chain(defaults(), offeredRows(0x0150));
    ASSERT_EQ(run(dev, chain), ChainOutcome::Done);
    // Older firmware reads a single register at $1450 = 5200 instead of five, so the adjustable
    // range keeps its defaults of 0 and 10.
    EXPECT_TRUE(hexLog(dev).contains("44 03 14 50 00 01 8f 7e")) << hexLog(dev).join('\n').toStdString();
    EXPECT_EQ(chain.record().Firmware, 0x0150);
    EXPECT_EQ(chain.record().OutputStart, 0.0f);
    EXPECT_EQ(chain.record().OutputEnd, 10.0f);
}

TEST_F(Zk73100Chains, NewerFirmwareReadsTheAdjustableRange)
{
    dev.setReg(3028, 0x0200);
    ReadChain chain(defaults(), listed);
    ASSERT_EQ(run(dev, chain), ChainOutcome::Done);
    EXPECT_TRUE(hexLog(dev).contains("44 03 14 50 00 05 8e bd")) << hexLog(dev).join('\n').toStdString();
    const TDeviceData &d = chain.record();
    EXPECT_EQ(d.OutputStart, 4.0f); // $40 $80 $00 $00
    EXPECT_EQ(d.OutputEnd, 20.0f);  // $41 $A0 $00 $00
    EXPECT_EQ(d.PcSet.Output, 1);
    EXPECT_EQ(d.PcSet.Connection, 1);
    EXPECT_EQ(d.PcSet.RangeEnd, 150.0f);
    EXPECT_EQ(d.SerialNumber, 73100001u);
    EXPECT_EQ(text16ToString(d.DeviceText), "ZK 73100");
}

TEST_F(Zk73100Chains, CharacteristicPointsEndAtTheMarker)
{
    for (int k = 0; k < 5; ++k)
        setPoint(dev, k, int16_t(k == 0 ? -200 : 10 * k), std::bit_cast<uint32_t>(100.0f + k));
    dev.setReg(5313, 0xFF38);   // -200
    dev.setReg(5309, 0x0012);   // only the low nibble counts: input kind 2
    dev.setReg(5310, 0x0001);   // output kind 1
    // Point 5 carries the end marker, so the read stops taking points there; point 6 is set only
    // to show that nothing after the marker is read.
    setPoint(dev, 5, 0, 0x7CF0BDC2u);
    setPoint(dev, 6, 55, std::bit_cast<uint32_t>(1.0f)); // after the end: not taken
    ReadChain chain(defaults(), listed);
    ASSERT_EQ(run(dev, chain), ChainOutcome::Done);
    const TDeviceData &d = chain.record();
    // The record joins the output kind (high nibble) with the low nibble of the input kind: 1 and
    // 2 give $12, and the 1 in the high nibble of 5309 is dropped.
    EXPECT_EQ(d.CurveKinds, 0x12);
    EXPECT_EQ(d.CurveState, 1);
    EXPECT_EQ(d.CurvePoints[0].OutputValue, -200);
    EXPECT_EQ(d.CurvePoints[4].OutputValue, 40);
    EXPECT_EQ(d.CurvePoints[4].InputValue, 104.0f);
    for (int k = 5; k < 21; ++k) {
        EXPECT_EQ(d.CurvePoints[size_t(k)].OutputValue, 0) << k;
        EXPECT_EQ(std::bit_cast<uint32_t>(d.CurvePoints[size_t(k)].InputValue), EmptyCurvePointPattern) << k;
    }
    // Written back, the unused points go out as 0 and the end-marker float.
    const std::vector<uint16_t> block = characteristicBlock(d);
    ASSERT_EQ(block.size(), 79u);
    EXPECT_EQ(block[9], 0x0002);  // input kind
    EXPECT_EQ(block[10], 0x0001); // output kind
    EXPECT_EQ(block[11], 0x7CF0);
    EXPECT_EQ(block[12], 0xBDC2);
    EXPECT_EQ(block[13], 0xFF38);
    EXPECT_EQ(block[13 + 3 * 5], 0x0000);
    // Unused points are not sent as the marker: each goes out with output 0 and the float
    // $4EF9E17C.
    EXPECT_EQ(block[13 + 3 * 5 + 1], 0x4EF9);
    EXPECT_EQ(block[13 + 3 * 5 + 2], 0xE17C);
    EXPECT_EQ((std::vector<uint16_t>(block.end() - 3, block.end())), (std::vector<uint16_t>{0x0000, 0x7CF0, 0xBDC2}));
}

TEST_F(Zk73100Chains, SensorCodesTheListDoesNotOfferAndForcedConnections)
{
    struct Case {
        uint16_t sensor, connection;
        // A case gives the raw sensor and connection codes on the device and what the record
        // should keep for the PC set.
        uint8_t keptSensor, keptConnection;
    } cases[] = {
        {1, 2, 1, 2},    // Pt 1000, 2-wire: as it comes
        {99, 2, 0, 2},   // unknown: the first listed row, Pt 100
        {7, 0, 7, 2},    // ±1000 mV: always 2
        {8, 1, 8, 3},    // potentiometer: always 3
        {30, 5, 30, 5},  // the characteristic keeps its connection code unchecked
    };
    for (const Case &c : cases) {
        dev.setReg(5100, c.sensor);
        dev.setReg(5101, c.connection);
        // Registers 5120 and 5121 hold the DIP set, which the chain copies unchecked, so its codes
        // always equal the raw ones.
        dev.setReg(5120, c.sensor); // the DIP set is taken as it comes
        dev.setReg(5121, c.connection);
        ReadChain chain(defaults(), listed);
        ASSERT_EQ(run(dev, chain), ChainOutcome::Done);
        EXPECT_EQ(chain.record().PcSet.Sensor, c.keptSensor) << c.sensor;
        EXPECT_EQ(chain.record().PcSet.Connection, c.keptConnection) << c.sensor;
        EXPECT_EQ(chain.record().DipSet.Sensor, c.sensor);
        EXPECT_EQ(chain.record().DipSet.Connection, c.connection);
    }
}

TEST_F(Zk73100Chains, MeasuringPointIsTrimmedOnReadAndBlankPaddedOnWrite)
{
    // Register 5150 ($141E) gets the text "  TT-1_2" with leading blanks and NUL padding; the read
    // drops the blanks and pads with NUL, and the write pads the same text to 16 bytes with blanks
    // ($20).
    dev.withRegisters([](devsim::RegisterImage &r) { r.setText(5150, QByteArray("  TT-1_2") + QByteArray(8, '\0'), 8, '\0'); });
    ReadChain read(defaults(), listed);
    ASSERT_EQ(run(dev, read), ChainOutcome::Done);
    const TDeviceData d = read.record();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(d.MeasuringPoint.data()), 16),
              QByteArray("TT-1_2") + QByteArray(10, '\0'));
    dev.clearLog();
    WriteChain write(d, true);
    EXPECT_EQ(frameOf(write.start()).toHex(' '),
              QByteArray("44 10 14 1e 00 08 10 54 54 2d 31 5f 32 20 20 20 20 20 20 20 20 20 20 25 0c"));
}

TEST_F(Zk73100Chains, AnAnswerThatDoesNotFitEndsTheChain)
{
    struct Case {
        const char *what;
        devsim::FaultRule rule;
    } cases[] = {
        {"exception", {devsim::Fault::Exception, -1, uint8_t(3), uint16_t(5300)}},
        {"short frame", {devsim::Fault::ShortFrame, -1, uint8_t(3), uint16_t(5200), 40, 9}},
        {"wrong function", {devsim::Fault::WrongFunction, -1, uint8_t(3), uint16_t(3028)}},
    };
    for (const Case &c : cases) {
        dev.clearFaults();
        dev.addFault(c.rule);
        // A fresh chain for each case, so a failure in one case cannot leave state for the next.
        ReadChain chain(defaults(), listed);
        // The handler gets a wrong function flagged; the chain refuses it either way.
        EXPECT_EQ(run(dev, chain), ChainOutcome::Failed) << c.what;
        // Whichever request failed (the read at 5300, at 5200 or at 3028), step() is 0 afterwards.
        EXPECT_EQ(chain.step(), 0) << c.what;
    }
}

TEST_F(Zk73100Chains, WriteInDipModeSendsOnlyTheTag)
{
    // Passing false selects the DIP-mode write, which sends only the measuring-point frame at
    // $141E and then ends.
    WriteChain chain(defaults(), false);
    ASSERT_EQ(run(dev, chain), ChainOutcome::Done);
    ASSERT_EQ(dev.requests().size(), 1u);
    EXPECT_EQ(dev.requests()[0].toHex(' ').left(17), "44 10 14 1e 00 08");
}

TEST_F(Zk73100Chains, OlderFirmwareWritesTheOutputWordAlone)
{
    TDeviceData d = defaults();
    d.Firmware = 0x0150;
    d.PcSet.Characteristic = 1;
    d.PcSet.Output = 3;
    WriteChain chain(d, true, [] { return QDateTime(QDate(1970, 1, 3), QTime(0, 0)); });
    ASSERT_EQ(run(dev, chain), ChainOutcome::Done);
    // On firmware $0150 the output goes as one $06 write at 5200: characteristic 1 in the high
    // byte and output 3 in the low byte give $0103.
    EXPECT_TRUE(hexLog(dev).contains("44 06 14 50 01 03 c3 2f")) << hexLog(dev).join('\n').toStdString();
    EXPECT_EQ(dev.reg(5200), 0x0103);
    EXPECT_EQ(dev.reg(5201), 0x4080); // the adjustable range on the device stays as it was
}

TEST_F(Zk73100Chains, AValueThatIsNotANumberIsNeverSent)
{
    TDeviceData d = defaults();
    // A NaN input in point 3 makes the chain fail after the tag, so the characteristic block is
    // never sent.
    d.CurvePoints[3].InputValue = std::numeric_limits<float>::quiet_NaN();
    WriteChain chain(d, true);
    EXPECT_EQ(run(dev, chain), ChainOutcome::Failed);
    EXPECT_EQ(dev.requests().size(), 1u); // the tag only
}
