// The Z81K74100's read and write chains as step machines, answered in-process
// by the simulated device, the set upload included.

#include "device.h"
#include "devsim_z81k74100.h"
#include "editors/temperature/z81k74100_sensors.h"
#include "editors/temperature/z81k74100_transfer.h"
#include "linkbench.h"
#include "support/testsupport.h"

#include <bit>
#include <utility>

using namespace pv;
using namespace pv::z81k74100;

namespace {

// Builds the frame the link would send: unit address 68, the function code, the request data, then
// the simulator's CRC over all of it.
QByteArray frameOf(const ModbusRequest &r)
{
    QByteArray body(1, char(68));
    body.append(char(r.Fc));
    body.append(reinterpret_cast<const char *>(r.Data.data()), qsizetype(r.Data.size()));
    return devsim::withCrc(body);
}

// Gives one hex string per logged request, in the same form the port test uses.
QStringList hexLog(const devsim::Device &dev)
{
    QStringList out;
    for (const QByteArray &f : dev.requests())
        out << f.toHex(' ');
    return out;
}

// Runs a chain against the device until it ends, with the flags the link
// would give (128 for an exception answer); the outcome of the last answer.
template <typename Chain>
ChainOutcome run(devsim::Device &dev, Chain &chain)
{
    ModbusRequest req = chain.start();
    // The guard stops a chain that never ends. The longest chain here, a set 2 upload, takes 8 + 2
    // + 30 + 1 = 41 requests.
    for (int guard = 0; guard < 100; ++guard) {
        QByteArray answer = dev.respondBytes(frameOf(req));
        if (answer.size() < 4)
            return ChainOutcome::Failed; // silence: the chain waits for ever, as on the line
        // Flag 2 marks an answer from another address. Flag 4 marks one whose function code, with
        // the exception bit masked off, differs from the request's.
        int flags = (uint8_t(answer[1]) & 0x80) ? 128 : 0;
        if (uint8_t(answer[0]) != 68)
            flags |= 2;
        if ((uint8_t(answer[1]) & 0x7F) != req.Fc)
            flags |= 4;
        const ChainResult r =
            chain.answer(reinterpret_cast<const uint8_t *>(answer.constData()), flags, int(answer.size()));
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

// Builds a default record carrying the sensor code of the given table row.
TDeviceData withSensor(int row)
{
    TDeviceData d = defaults();
    d.PcSet.Sensor = Z81K74100Sensors[row].Code;
    return d;
}

// A fixed local time for WriteChain, so the time frame it sends is the same on every run.
QDateTime fixedClock() { return QDateTime(QDate(1970, 1, 3), QTime(0, 0)); }

// The simulator's stand-in sets, injected where the program would take the maker's.
QByteArray setImage(int n) { return devsim::standInSensorSet(n); }

// Each test gets a fresh simulated device and flash, so logs, faults and the held set do not carry
// over between tests.
struct Z81k74100Chains : testing::Test {
    devsim::Device dev{devsim::Model::Z81K74100};
    std::shared_ptr<devsim::Z81k74100Flash> flash = devsim::attachZ81k74100Upload(dev);
};

} // namespace

TEST_F(Z81k74100Chains, ReadFillsTheRecord)
{
    // The simulator's register values replace the defaults, read in six requests.
    ReadChain chain(defaults());
    ASSERT_EQ(run(dev, chain), ChainOutcome::Done);
    EXPECT_EQ(hexLog(dev), (QStringList{"44 03 0b ba 00 0a e8 99", "44 03 0b d4 00 02 88 82",
                                        "44 03 13 ec 00 0b cf e9", "44 03 14 50 00 01 8f 7e",
                                        "44 03 14 56 00 02 2f 7e", "44 03 14 1e 00 08 2f 6f"}));
    const TDeviceData &d = chain.record();
    EXPECT_EQ(d.SerialNumber, 74100001u);
    EXPECT_EQ(text16ToString(d.DeviceText), "Z81K 74100");
    EXPECT_EQ(d.Firmware, 0x0312);
    EXPECT_EQ(d.HardwareWord, 0x1120);
    EXPECT_EQ(d.PcSet.Sensor, 0);
    EXPECT_EQ(d.PcSet.Connection, 1);
    EXPECT_EQ(d.PcSet.RangeStart, -50.0f);
    EXPECT_EQ(d.PcSet.RangeEnd, 150.0f);
    EXPECT_EQ(d.PcSet.SensorBlockWord, 250);
    EXPECT_EQ(d.PcSet.ManualTemperature, 20.0f);
    EXPECT_EQ(d.PcSet.LineOffset, 0.5f);
    EXPECT_EQ(d.PcSet.Characteristic, 0);
    EXPECT_EQ(d.PcSet.Output, 1);
    EXPECT_EQ(d.PcSet.ErrorValue, 1);
    EXPECT_EQ(text16ToString(d.MeasuringPoint), "TT-741");
    EXPECT_EQ(d.DipWord, 0xFFFFFFFFu);
}

TEST_F(Z81k74100Chains, TextsUpToTheFirstNulAndTheMeasuringPointTrimmed)
{
    // setText fills eight registers, two characters each. The device text gets no NUL at all, and
    // the measuring point is padded with blanks.
    dev.withRegisters([](devsim::RegisterImage &r) {
        r.setText(3004, "ABCDEFGHIJKLMNOP", 8, '\0'); // 16 characters, no NUL
        r.setText(5150, "TAG12", 8, ' ');            // read back with its blanks
    });
    ReadChain chain(defaults());
    ASSERT_EQ(run(dev, chain), ChainOutcome::Done);
    // With no NUL, all 16 characters are taken.
    EXPECT_EQ(text16ToString(chain.record().DeviceText), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(text16ToString(chain.record().MeasuringPoint), "TAG12");
}

TEST_F(Z81k74100Chains, ASensorCodeOutsideTheTableKeepsTheRecordsSensor)
{
    // High byte 1 is the held set, the part the other tests read with >> 8.
    dev.setReg(5100, 0x0106); // code 6 is in no row
    ReadChain chain(withSensor(13));
    ASSERT_EQ(run(dev, chain), ChainOutcome::Done);
    EXPECT_EQ(chain.record().PcSet.Sensor, 4);
    EXPECT_EQ(chain.record().PcSet.RangeEnd, 150.0f); // the rest is taken as read
}

TEST_F(Z81k74100Chains, AFaultyAnswerEndsTheReadWithoutTakingAnything)
{
    const devsim::FaultRule faults[] = {
        {devsim::Fault::Exception, 1, 3, 5100},
        {devsim::Fault::WrongFunction, 1, 3, 5200},
        {devsim::Fault::ShortFrame, 1, 3, 5150, 40, 6},
        {devsim::Fault::WrongAddress, 1, 3, 3002},
    };
    // Each rule spoils one answer of the read. In every case the chain must end as Failed with
    // step() back at 0.
    for (const devsim::FaultRule &f : faults) {
        SCOPED_TRACE(int(f.kind));
        dev.clearFaults();
        dev.clearLog();
        dev.addFault(f);
        ReadChain chain(defaults());
        EXPECT_EQ(run(dev, chain), ChainOutcome::Failed);
        EXPECT_EQ(chain.step(), 0);
    }
}

TEST_F(Z81k74100Chains, WriteWithoutUploadWhenTheDeviceHoldsWhatTheSensorNeeds)
{
    struct Case {
        int held, row;
    };
    // Each case pairs a held set with a sensor that needs no upload on it, so the write ends at
    // its eighth request.
    for (const Case c : {Case{2, 11}, Case{2, 0}, Case{1, 3}}) { // Typ E, Pt 100, Pt 1000
        SCOPED_TRACE(testing::Message() << c.held << "/" << c.row);
        dev.clearLog();
        devsim::setZ81k74100HeldSet(dev, *flash, c.held);
        TDeviceData d = withSensor(c.row);
        WriteChain chain(d, Z81K74100Sensors[c.row].SensorGroup, fixedClock, setImage);
        ASSERT_EQ(run(dev, chain), ChainOutcome::Done);
        const QStringList log = hexLog(dev);
        ASSERT_EQ(log.size(), 8);
        EXPECT_EQ(log.last(), "44 03 13 ec 00 01 4f ee"); // the held set, and nothing after it
        EXPECT_EQ(flash->starts, 0);
    }
}

TEST_F(Z81k74100Chains, WriteRequestsInOrder)
{
    devsim::setZ81k74100HeldSet(dev, *flash, 2);
    TDeviceData d = withSensor(11); // Thermoelement Typ E, set 2
    d.MeasuringPoint = text16FromString("TE-01");
    d.PcSet.Connection = 3;
    d.PcSet.RangeStart = 0.0f;
    d.PcSet.RangeEnd = 400.0f;
    d.PcSet.ManualTemperature = 25.0f;
    d.PcSet.LineOffset = 0.0f;
    d.PcSet.Characteristic = 1;
    d.PcSet.Output = 7;
    d.PcSet.ErrorValue = 1;
    WriteChain chain(d, 2, fixedClock, setImage);
    ASSERT_EQ(run(dev, chain), ChainOutcome::Done);
    const QStringList log = hexLog(dev);
    ASSERT_EQ(log.size(), 8);
    // The measuring point: five characters and eleven blanks.
    EXPECT_TRUE(log[0].startsWith("44 10 14 1e 00 08 10 54 45 2d 30 31 20 20 20 20 20 20 20 20 20 20 20 ")) << log[0].toStdString();
    // Connection 3 goes out as 00 03 and the range end 400.0f as its float bits 43 c8 00 00, high
    // byte first.
    EXPECT_TRUE(log[1].startsWith("44 10 13 ec 00 06 0c 00 13 00 03 00 00 00 00 43 c8 00 00 ")) << log[1].toStdString();
    // The manual temperature 25.0f goes out as 41 c8 00 00, followed by the line offset 0.0f.
    EXPECT_TRUE(log[2].startsWith("44 10 13 f3 00 04 08 41 c8 00 00 00 00 00 00 ")) << log[2].toStdString();
    // Characteristic 1 and Output 7 share this one register, sent as 01 07.
    EXPECT_TRUE(log[3].startsWith("44 06 14 50 01 07 ")) << log[3].toStdString();
    EXPECT_TRUE(log[4].startsWith("44 06 14 57 00 01 ")) << log[4].toStdString();
    // 1970-01-03 00:00:00 local: 86400 seconds after 1970-01-02.
    EXPECT_TRUE(log[5].startsWith("44 10 13 8a 00 02 04 00 01 51 80 ")) << log[5].toStdString();
    // The seventh frame is a single-register command. With the held-set read after it, the write
    // comes to eight requests.
    EXPECT_TRUE(log[6].startsWith("44 06 20 14 00 43 ")) << log[6].toStdString();
    EXPECT_EQ(dev.reg(5207), 1);
    // The measuring point is stored two characters per register, first character in the high byte.
    // Register 5157, the eighth, holds two of the padding blanks.
    EXPECT_EQ(dev.reg(5150), uint16_t('T' << 8 | 'E'));
    EXPECT_EQ(dev.reg(5157), uint16_t(' ' << 8 | ' '));
}

// The reference temperature and line resistance come from the device raw and
// go back raw, whatever their bytes: unset memory (FF FF FF FF), a quiet and
// a signalling not-a-number, an infinity, a value the link's float rule would
// read as 0.
TEST_F(Z81k74100Chains, ReferenceAndLineGoBackAsTheirBytesCame)
{
    for (const uint32_t bits : {0xFFFFFFFFu, 0x7FC00001u, 0x7F800001u, 0xFF800000u, 0x7F61B1E6u}) {
        SCOPED_TRACE(testing::Message() << std::hex << bits);
        // The line offset gets the inverted bits, so the two values differ in every bit and any
        // mix-up between them shows.
        const uint32_t other = ~bits;
        for (const auto &[reg, value] : {std::pair{5107, bits}, std::pair{5109, other}}) {
            dev.setReg(uint16_t(reg), uint16_t(value >> 16));
            dev.setReg(uint16_t(reg + 1), uint16_t(value));
        }
        ReadChain read(defaults());
        ASSERT_EQ(run(dev, read), ChainOutcome::Done);
        EXPECT_EQ(std::bit_cast<uint32_t>(read.record().PcSet.ManualTemperature), bits);
        EXPECT_EQ(std::bit_cast<uint32_t>(read.record().PcSet.LineOffset), other);

        // Zeroing the registers before the write means the checks below see only what the write
        // sent.
        for (uint16_t reg = 5107; reg <= 5110; ++reg)
            dev.setReg(reg, 0);
        dev.clearLog();
        // With set 1 held and set 0 needed, no upload follows the eight requests.
        devsim::setZ81k74100HeldSet(dev, *flash, 1);
        WriteChain write(read.record(), 0, fixedClock, setImage);
        ASSERT_EQ(run(dev, write), ChainOutcome::Done);
        // The third frame carries both values as their four raw bytes each, high byte first.
        const QString sent = QString::asprintf("44 10 13 f3 00 04 08 %02x %02x %02x %02x %02x %02x %02x %02x ",
                                               bits >> 24, (bits >> 16) & 0xFF, (bits >> 8) & 0xFF, bits & 0xFF,
                                               other >> 24, (other >> 16) & 0xFF, (other >> 8) & 0xFF, other & 0xFF);
        ASSERT_GE(hexLog(dev).size(), 3);
        EXPECT_TRUE(hexLog(dev)[2].startsWith(sent)) << hexLog(dev)[2].toStdString();
        EXPECT_EQ(uint32_t(dev.reg(5107)) << 16 | dev.reg(5108), bits);
        EXPECT_EQ(uint32_t(dev.reg(5109)) << 16 | dev.reg(5110), other);
    }
}

TEST_F(Z81k74100Chains, AKtyOnADeviceHoldingSetOneUploadsSetThree)
{
    devsim::setZ81k74100HeldSet(dev, *flash, 1);
    WriteChain chain(withSensor(30), 3, fixedClock, setImage);
    ASSERT_EQ(run(dev, chain), ChainOutcome::Done);
    const QStringList log = hexLog(dev);
    // That is eight normal requests, one register write before the upload, the upload start, 13
    // chunks and a closing write: 24 in all.
    ASSERT_EQ(log.size(), 8 + 1 + 1 + 13 + 1);
    EXPECT_TRUE(log[8].startsWith("44 06 1f 41 20 00 ")) << log[8].toStdString();
    EXPECT_EQ(log[9].left(11), "44 66 30 08");
    for (int i = 0; i < 13; ++i) {
        // Chunks go from the highest down. Log chunk i sits at 0x6600 - 0x80 * i, so the first is
        // at 66 00 and the thirteenth at 60 00.
        const QString address = QStringLiteral("%1 %2").arg((0x6600 - 0x80 * i) >> 8, 2, 16, QLatin1Char('0'))
                                    .arg((0x6600 - 0x80 * i) & 0xFF, 2, 16, QLatin1Char('0'));
        EXPECT_TRUE(log[10 + i].startsWith("44 65 08 " + address + " 80 ")) << i << ": " << log[10 + i].left(20).toStdString();
        // Each chunk frame is 2 + 4 + 128 + 2 = 136 bytes, shown as 136 * 3 - 1 = 407 characters.
        EXPECT_EQ(log[10 + i].size(), (2 + 4 + 128 + 2) * 3 - 1);
    }
    EXPECT_TRUE(log.last().startsWith("44 06 1f 41 00 00 ")) << log.last().toStdString();
    EXPECT_EQ(chain.uploadedSet(), 3);
    const QByteArray image = setImage(3);
    ASSERT_EQ(image.size(), 1648);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(flash->memory.data()), 1648), image);
    EXPECT_EQ(dev.reg(5100) >> 8, 3); // the device now reports set 3
}

TEST_F(Z81k74100Chains, SetTwoSkipsItsTwoEmptyTopChunks)
{
    devsim::setZ81k74100HeldSet(dev, *flash, 0);
    WriteChain chain(withSensor(14), 2, fixedClock, setImage); // Typ L
    ASSERT_EQ(run(dev, chain), ChainOutcome::Done);
    QStringList chunks;
    // mid(9, 5) skips "44 65 08 " and takes the two address bytes.
    for (const QString &f : hexLog(dev))
        if (f.startsWith("44 65"))
            chunks << f.mid(9, 5);
    // Set 2's 3744 bytes need 30 chunks of 128. The top two chunks stay empty, so the upload runs
    // from 6e 80 down to 60 00.
    ASSERT_EQ(chunks.size(), 30);
    EXPECT_EQ(chunks.first(), "6e 80");
    EXPECT_EQ(chunks.last(), "60 00");
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(flash->memory.data()), 3744), setImage(2));
}

TEST_F(Z81k74100Chains, ADeviceWithoutSetsGetsSetOneForABuiltInSensor)
{
    devsim::setZ81k74100HeldSet(dev, *flash, 0);
    WriteChain chain(withSensor(0), 0, fixedClock, setImage);
    ASSERT_EQ(run(dev, chain), ChainOutcome::Done);
    EXPECT_EQ(chain.uploadedSet(), 1);
    // Set 1 fills 10 chunks of the flash.
    EXPECT_EQ(flash->chunks, 10);
    EXPECT_EQ(dev.reg(5100) >> 8, 1);
}

TEST_F(Z81k74100Chains, ARefusedMeasuringPointIsReleasedAndWrittenOnce)
{
    dev.addFault({devsim::Fault::Exception, 1, 16, 5150});
    devsim::setZ81k74100HeldSet(dev, *flash, 2);
    WriteChain chain(withSensor(0), 0, fixedClock, setImage);
    ASSERT_EQ(run(dev, chain), ChainOutcome::Done);
    const QStringList log = hexLog(dev);
    ASSERT_GE(log.size(), 5);
    // After the refusal, the chain sends three single-register writes, writes the measuring point
    // again and then goes on with the rest.
    EXPECT_TRUE(log[1].startsWith("44 06 1f 40 00 00 ")) << log[1].toStdString();
    EXPECT_TRUE(log[2].startsWith("44 06 15 7c 00 00 ")) << log[2].toStdString();
    EXPECT_TRUE(log[3].startsWith("44 06 1f 40 00 ff ")) << log[3].toStdString();
    EXPECT_EQ(log[4], log[0]); // the measuring point again
    EXPECT_TRUE(log[5].startsWith("44 10 13 ec ")) << log[5].toStdString();

    // A device that keeps refusing ends the write as failed after one release.
    dev.clearLog();
    dev.addFault({devsim::Fault::Exception, -1, 16, 5150});
    WriteChain again(withSensor(0), 0, fixedClock, setImage);
    EXPECT_EQ(run(dev, again), ChainOutcome::Failed);
    // The first write, the three release writes and the second write make five requests, and then
    // the chain gives up.
    EXPECT_EQ(hexLog(dev).size(), 5);
}

TEST_F(Z81k74100Chains, FailuresEndTheWriteBeforeAnythingMoreIsSent)
{
    struct Case {
        const char *what;
        std::function<void(TDeviceData &, devsim::Device &)> setup;
        int requests;
    };
    // A range end that is not a number stops the write after its first frame. The error-value
    // write is the fifth frame and the closing command the seventh. The upload start is the tenth,
    // after the eight requests and the register write that comes before an upload.
    const Case cases[] = {
        {"range not a number", [](TDeviceData &d, devsim::Device &) { d.PcSet.RangeEnd = std::nanf(""); }, 1},
        {"exception to the error value",
         [](TDeviceData &, devsim::Device &v) { v.addFault({devsim::Fault::Exception, 1, 6, 5207}); }, 5},
        {"wrong function to the closing command",
         [](TDeviceData &, devsim::Device &v) { v.addFault({devsim::Fault::WrongFunction, 1, 6, 8212}); }, 7},
        {"exception to the upload start",
         [this](TDeviceData &, devsim::Device &v) {
             // Holding set 0 instead of the loop's set 1 makes the Pt 100 write need set 1
             // uploaded.
             devsim::setZ81k74100HeldSet(v, *flash, 0);
             v.addFault({devsim::Fault::Exception, 1, 0x66});
         },
         10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dev.clearFaults();
        dev.clearLog();
        devsim::setZ81k74100HeldSet(dev, *flash, 1);
        TDeviceData d = withSensor(0);
        c.setup(d, dev);
        WriteChain chain(d, 0, fixedClock, setImage);
        EXPECT_EQ(run(dev, chain), ChainOutcome::Failed);
        EXPECT_EQ(hexLog(dev).size(), c.requests);
    }
}

// Without the image of the set it may have to upload, the write first asks
// which set the device holds: a device that needs the missing set is left
// untouched, one that does not gets the write as it always is.
TEST_F(Z81k74100Chains, WithoutTheSetsImageOnlyADeviceThatNeedsNoUploadIsWritten)
{
    // A source with no image for any set.
    const SensorSetSource none = [](int) { return QByteArray(); };
    struct Case {
        const char *what;
        int held, row, missing;
        qsizetype requests;
    };
    // missing is the set the write would need but has no image for, or 0 when no upload is needed.
    // If missing is not 0, only the held-set read is sent. Otherwise the full eight-request write
    // follows it.
    const Case cases[] = {
        {"KTY, device holds set 1", 1, 30, 3, 1},
        {"Typ E, device holds none", 0, 11, 2, 1},
        {"Pt 100, device holds none", 0, 0, 1, 1},
        {"KTY, device holds set 3", 3, 30, 0, 1 + 8},
        {"Pt 100, device holds set 2", 2, 0, 0, 1 + 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dev.clearLog();
        devsim::setZ81k74100HeldSet(dev, *flash, c.held);
        const uint16_t before = dev.reg(5150);
        WriteChain chain(withSensor(c.row), Z81K74100Sensors[c.row].SensorGroup, fixedClock, none);
        EXPECT_EQ(run(dev, chain), ChainOutcome::Done);
        EXPECT_EQ(chain.missingSet(), c.missing);
        const QStringList log = hexLog(dev);
        ASSERT_EQ(log.size(), c.requests);
        EXPECT_EQ(log.first(), "44 03 13 ec 00 01 4f ee"); // the held set comes first
        if (c.missing != 0) {
            // A refused write leaves the measuring point register as it was.
            EXPECT_EQ(dev.reg(5150), before);
        } else {
            EXPECT_TRUE(log[1].startsWith("44 10 14 1e 00 08 ")) << log[1].toStdString();
            // The held set is read again as the last request.
            EXPECT_EQ(log.last(), "44 03 13 ec 00 01 4f ee");
        }
        // No upload starts in any case.
        EXPECT_EQ(flash->starts, 0);
        EXPECT_EQ(chain.uploadedSet(), 0);
    }
}
