// The Z81K74100 chains over a real serial port (QSerialPort on the simulator's
// pseudo-terminal), with the simulator's request log checked byte for byte.

#include "device.h"
#include "devsim_z81k74100.h"
#include "editors/temperature/z81k74100_sensors.h"
#include "editors/temperature/z81k74100_transfer.h"
#include "editors/temperature/z81k74100_upload.h"
#include "link/ui/modbusform.h"
#include "support/testsupport.h"

#include <QEventLoop>
#include <QTimer>

using namespace pv;
using namespace pv::z81k74100;

namespace {

// Drives a chain over the real link. Each answer goes to chain.answer. A Next result sends its
// next request from inside the handler, and any other result is stored and quits the loop. If no
// final answer arrives within boundMs, the timer quits the loop and the result stays Failed.
template <typename Chain>
ChainOutcome runOverPort(TModbusForm &form, Chain &chain, int boundMs = 15000)
{
    QEventLoop loop;
    ChainOutcome outcome = ChainOutcome::Failed;
    form.SetResponseHandler([&](const uint8_t *buf, int flags, int count) {
        const ChainResult r = chain.answer(buf, flags, count);
        if (r.outcome == ChainOutcome::Next) {
            form.SendRequest(r.next);
            return;
        }
        outcome = r.outcome;
        loop.quit();
    });
    // The loop is the timer's context object, so a timer still pending when the function returns
    // is dropped along with the loop.
    QTimer::singleShot(boundMs, &loop, &QEventLoop::quit);
    form.SendRequest(chain.start());
    loop.exec();
    // The handler captures loop, outcome and chain by reference, so clearing it keeps a late
    // answer from reaching them after they are gone.
    form.SetResponseHandler(nullptr);
    return outcome;
}

// Gives one space-separated hex string for each request the simulator received, in order, so a
// whole exchange can be compared frame by frame.
QStringList hexLog(const devsim::Device &dev)
{
    QStringList out;
    for (const QByteArray &f : dev.requests())
        out << f.toHex(' ');
    return out;
}

struct Z81k74100Port : testing::Test {
    devsim::Device dev{devsim::Model::Z81K74100};
    // The flash the simulator attaches here keeps the counters that the upload test checks, such
    // as completed.
    std::shared_ptr<devsim::Z81k74100Flash> flash = devsim::attachZ81k74100Upload(dev);
    TModbusForm form;
    void SetUp() override
    {
        ASSERT_TRUE(dev.start());
        form.PortName = dev.portPath();
        // Unit address 68 is the 44 that begins every expected frame.
        ASSERT_TRUE(form.OpenLink(68, true));
    }
    void TearDown() override
    {
        form.CloseLink();
        dev.stop();
    }
};

// Builds a default record with the sensor of the given table row and the measuring point TT-1. The
// read test shows the device's TT-741 replacing that name.
TDeviceData record(int row)
{
    TDeviceData d;
    initDeviceRecord(d);
    d.PcSet.Sensor = Z81K74100Sensors[row].Code;
    d.MeasuringPoint = text16FromString("TT-1");
    return d;
}

} // namespace

TEST_F(Z81k74100Port, FullReadRequestsAndRecord)
{
    ReadChain chain(record(0));
    ASSERT_EQ(runOverPort(form, chain), ChainOutcome::Done);
    EXPECT_EQ(hexLog(dev), (QStringList{"44 03 0b ba 00 0a e8 99", "44 03 0b d4 00 02 88 82",
                                        "44 03 13 ec 00 0b cf e9", "44 03 14 50 00 01 8f 7e",
                                        "44 03 14 56 00 02 2f 7e", "44 03 14 1e 00 08 2f 6f"}));
    EXPECT_EQ(text16ToString(chain.record().MeasuringPoint), "TT-741");
    EXPECT_EQ(chain.record().PcSet.ManualTemperature, 20.0f);
}

TEST_F(Z81k74100Port, WriteWithTheUploadOfSetThree)
{
    const auto clock = [] { return QDateTime(QDate(1970, 1, 3), QTime(0, 0)); };
    WriteChain chain(record(24), 3, clock, devsim::standInSensorSet); // KT210 ..., set 3; the device holds set 1
    ASSERT_EQ(runOverPort(form, chain, 30000), ChainOutcome::Done);
    const QStringList head{
        "44 10 14 1e 00 08 10 54 54 2d 31 20 20 20 20 20 20 20 20 20 20 20 20 2f 1f",
        "44 10 13 ec 00 06 0c 00 1a 00 00 00 00 00 00 42 c8 00 00 82 f2",
        "44 10 13 f3 00 04 08 00 00 00 00 00 00 00 00 4f 1f",
        "44 06 14 50 00 00 82 be",
        "44 06 14 57 00 00 33 7f",
        "44 10 13 8a 00 02 04 00 01 51 80 8b 7d",
        "44 06 20 14 00 43 8d 6a",
        "44 03 13 ec 00 01 4f ee",
    };
    const QStringList upload = pvtest::z81k74100UploadFrames(3);
    // The upload is two leading requests, thirteen 128-byte chunks for set 3 and one closing
    // request. So upload[2] is the first chunk and upload[14] the last one, which goes to 60 00.
    ASSERT_EQ(upload.size(), 2 + 13 + 1);
    EXPECT_TRUE(upload[2].startsWith("44 65 08 66 00 80 ")) << upload[2].left(30).toStdString();
    EXPECT_TRUE(upload[14].startsWith("44 65 08 60 00 80 4c 53 03 ")) << upload[14].left(40).toStdString();
    EXPECT_EQ(hexLog(dev), head + upload);
    EXPECT_EQ(flash->completed, 1);
    // High byte 3 is the set the device now holds. The low byte is the sensor code that went out
    // in the second head frame.
    EXPECT_EQ(dev.reg(5100), 0x031A);
}

TEST_F(Z81k74100Port, SetTwoGoesFromItsHighestFilledChunkDown)
{
    devsim::setZ81k74100HeldSet(dev, *flash, 1);
    WriteChain chain(record(14), 2, {}, devsim::standInSensorSet); // Typ L
    ASSERT_EQ(runOverPort(form, chain, 30000), ChainOutcome::Done);
    const QStringList log = hexLog(dev);
    const QStringList upload = pvtest::z81k74100UploadFrames(2);
    // Set 2 needs 30 chunks, starting with the highest one it fills at 6e 80. The eight head
    // frames come before the upload.
    ASSERT_EQ(upload.size(), 2 + 30 + 1);
    EXPECT_TRUE(upload[2].startsWith("44 65 08 6e 80 80 ")) << upload[2].left(30).toStdString();
    ASSERT_EQ(log.size(), 8 + upload.size());
    EXPECT_EQ(log.mid(8), upload);
    EXPECT_EQ(dev.reg(5100) >> 8, 2);
}
