// The limit-value chains over a real serial port (QSerialPort on the
// simulator's pseudo-terminal), with the simulator's request log checked byte
// for byte; the expected frames were written out from the register map, not
// by the program.

#include "device.h"
#include "editors/limit/limittransfer.h"
#include "editors/temperature/zkportfixture.h"
#include "support/testsupport.h"

using namespace pv;
using devsim::Model;
using pvtest::hexLog;
using pvtest::runOverPort;

namespace
{

// One simulated device and the link opened to it.
struct Port {
    // Declared before form, so the device is built first and its pseudo-terminal path exists when
    // the constructor hands it to the form.
    devsim::Device dev;
    TModbusForm form;
    // The device must be started before its path is read, and PortName must be set before
    // OpenLink. EXPECT rather than ASSERT records a failed start or open without leaving the
    // constructor early, so each later check still runs and fails on its own.
    explicit Port(Model model) : dev(model)
    {
        EXPECT_TRUE(dev.start());
        form.PortName = dev.portPath();
        EXPECT_TRUE(form.OpenLink(68, true));
    }
    // Tears down in the reverse order of the constructor: the link is closed while the device
    // still runs, and only then is the device stopped.
    ~Port()
    {
        form.CloseLink();
        dev.stop();
    }
};

// InitDeviceRecord sets the head and tail defaults for the model but leaves the parameter block as
// constructed, so each chain starts from a default-built block.
TLimitDeviceData newRecord(TLimitModel model)
{
    TLimitDeviceData d;
    InitDeviceRecord(model, d);
    return d;
}

} // namespace

// Each row reads one model while the device reports one parameter set. The chain must end Done
// after exactly the listed requests, and the record must carry the simulator's serial number, the
// set, that set's MAX limit and the measuring point.
TEST(LimitPort, FullReadOfEitherSet)
{
    struct Case {
        Model device;
        TLimitModel model;
        uint16_t set;
        QStringList expected;
        uint32_t serial;
        int16_t maxLimit;
    } cases[] = {
        {Model::ZV58300,
         TLimitModel::ZV58300,
         0,
         {"44 03 0b ba 00 0a e8 99", "44 03 0b d4 00 02 88 82", "44 03 00 64 00 03 4a 81",
          "44 03 07 d0 00 03 0b d3", "44 03 07 da 00 0d aa 15", "44 03 08 02 00 03 a8 fe",
          "44 03 14 1e 00 08 2f 6f"},
         58300001u,
         800},
        {Model::ZV58300,
         TLimitModel::ZV58300,
         1,
         {"44 03 0b ba 00 0a e8 99", "44 03 0b d4 00 02 88 82", "44 03 00 64 00 03 4a 81",
          "44 03 08 34 00 03 48 f0", "44 03 08 3e 00 0d e9 36", "44 03 08 66 00 03 e9 21",
          "44 03 14 1e 00 08 2f 6f"},
         58300001u,
         32767},
        {Model::ZV58500,
         TLimitModel::ZV58500,
         0,
         {"44 03 0b ba 00 0a e8 99", "44 03 0b d4 00 02 88 82", "44 03 00 64 00 03 4a 81",
          "44 03 07 d0 00 09 8b d4", "44 03 07 da 00 0b 2a 17", "44 03 08 02 00 03 a8 fe",
          "44 03 14 1e 00 08 2f 6f"},
         58500001u,
         2500},
        {Model::ZV58500,
         TLimitModel::ZV58500,
         2,
         {"44 03 0b ba 00 0a e8 99", "44 03 0b d4 00 02 88 82", "44 03 00 64 00 03 4a 81",
          "44 03 08 34 00 09 c8 f7", "44 03 08 3e 00 0b 69 34", "44 03 08 66 00 03 e9 21",
          "44 03 14 1e 00 08 2f 6f"},
         58500001u,
         4000},
        {Model::ZV58700,
         TLimitModel::ZV58700,
         0,
         {"44 03 0b ba 00 0a e8 99", "44 03 0b d4 00 02 88 82", "44 03 00 64 00 03 4a 81",
          "44 03 07 d0 00 05 8b d1", "44 03 07 da 00 0b 2a 17", "44 03 08 02 00 03 a8 fe",
          "44 03 14 1e 00 08 2f 6f"},
         58700001u,
         32767},
        {Model::ZV58700,
         TLimitModel::ZV58700,
         1,
         {"44 03 0b ba 00 0a e8 99", "44 03 0b d4 00 02 88 82", "44 03 00 64 00 03 4a 81",
          "44 03 08 34 00 05 c8 f2", "44 03 08 3e 00 0b 69 34", "44 03 08 66 00 03 e9 21",
          "44 03 14 1e 00 08 2f 6f"},
         58700001u,
         20000},
    };
    for (const Case &c : cases) {
        // The tag is the model's number times ten plus the set, which is distinct for every row
        // while sets stay below ten.
        SCOPED_TRACE(int(c.model) * 10 + c.set);
        // A fresh device per row, so its request log starts empty and its registers hold their
        // start values.
        Port p(c.device);
        // The device now reports this set. Rows with a set other than 0 differ from set 0 only in
        // the fourth to sixth requests, the ones for the parameter bank.
        p.dev.setModeValue(c.set);
        LimitReadChain chain(c.model, newRecord(c.model));
        // ASSERT ends the row here, so a failed chain is not also compared frame by frame.
        ASSERT_EQ(runOverPort(p.form, chain), ChainOutcome::Done);
        EXPECT_EQ(hexLog(p.dev), c.expected);
        const TLimitDeviceData &d = chain.record();
        EXPECT_EQ(d.SerialNumber, c.serial);
        EXPECT_EQ(d.ParameterSet, c.set);
        // The MAX limit differs between the two sets of a model, which shows it came from the bank
        // the set chose. 32767 is the MAX "off" value.
        EXPECT_EQ(d.Parameters.MaxLimit, c.maxLimit);
        EXPECT_EQ(text16ToString(d.MeasuringPoint), "LS-4711");
    }
}

// Each model's record is written in PC mode with a fixed clock. The device must receive exactly
// the listed frames and its PC bank must hold the MAX limit. A read afterwards must give back the
// measuring point, MIN limit and hysteresis.
TEST(LimitPort, FullWriteOfEachModel)
{
    TLimitDeviceData zv58300 = newRecord(TLimitModel::ZV58300);
    zv58300.MeasuringPoint = text16FromString(QStringLiteral("TANK 1"));
    zv58300.ParameterSet = 1; // a write goes to the PC bank all the same
    {
        TLimitParameters &p = zv58300.Parameters;
        p.Input = 3;
        p.Alarm = 1;
        p.RelayDrive = 1;
        p.Contact = 1;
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
    }
    TLimitDeviceData zv58500 = newRecord(TLimitModel::ZV58500);
    zv58500.MeasuringPoint = text16FromString(QStringLiteral("I-MON 5"));
    {
        TLimitParameters &p = zv58500.Parameters;
        p.Input = 2; // external shunt: the device gets the 150 mV input
        p.SignalKind = 2;
        p.Alarm = 2;
        p.Filter = 100.0f;
        p.ShuntVoltage = 60.0f;
        p.ShuntCurrent = 250.0f;
        p.RelayDrive = 9; // kept in the record, written as 0
        p.OnDelay = 5;
        p.OffDelay = 5;
        p.StartupDelay = 20;
        p.MinLimit = 500;
        p.MaxLimit = 2500;
        p.Hysteresis = 10;
        p.HysteresisMax = 15;
        p.FaultMask = 0x0014; // "Alarm aktiv", "keine Versorgung"
        p.FaultOnDelay = 10;
    }
    TLimitDeviceData zv58700 = newRecord(TLimitModel::ZV58700);
    zv58700.MeasuringPoint = text16FromString(QStringLiteral("U-MON"));
    {
        TLimitParameters &p = zv58700.Parameters;
        p.Input = 0; // up to 75 V: the MAX point is 23 V
        p.Alarm = 1;
        p.Filter = 1.0f;
        p.Contact = 1;
        p.StartupDelay = 20;
        // MinLimitOffValue switches the MIN point off; a read turns register word 0x8001 back into
        // this value.
        p.MinLimit = MinLimitOffValue;
        p.MaxLimit = 2300;
        p.Hysteresis = 50;
        p.HysteresisMax = 50;
        p.FaultMask = 0x0018; // "Ausgang aktiv", "keine Versorgung"
    }
    struct Case {
        Model device;
        TLimitModel model;
        const TLimitDeviceData &record;
        QStringList expected;
    } cases[] = {
        {Model::ZV58300,
         TLimitModel::ZV58300,
         zv58300,
         {"44 10 14 1e 00 08 10 54 41 4e 4b 20 31 20 20 20 20 20 20 20 20 20 20 6e 75",
          "44 10 07 d0 00 03 06 00 03 00 01 00 00 1f 58",
          "44 10 07 da 00 0b 16 00 01 00 01 00 05 02 58 00 0a ff ff 00 00 ff ec 03 20 00 14 00 00 35 fe",
          "44 10 08 02 00 03 06 00 03 00 0a 00 05 3b ee", "44 10 13 8a 00 02 04 00 01 51 9e 0b 75",
          "44 06 20 14 00 43 8d 6a"}},
        {Model::ZV58500,
         TLimitModel::ZV58500,
         zv58500,
         {"44 10 14 1e 00 08 10 49 2d 4d 4f 4e 20 35 20 20 20 20 20 20 20 20 20 ee 68",
          "44 10 07 d0 00 09 12 02 01 00 02 00 00 42 c8 00 00 42 70 00 00 43 7a 00 00 fe e3",
          "44 10 07 da 00 0b 16 00 00 00 00 00 00 00 00 00 05 00 05 00 14 01 f4 09 c4 00 0a 00 0f 0a 6f",
          "44 10 08 02 00 03 06 00 14 00 0a 00 00 8f ee", "44 10 13 8a 00 02 04 00 01 51 9e 0b 75",
          "44 06 20 14 00 43 8d 6a"}},
        {Model::ZV58700,
         TLimitModel::ZV58700,
         zv58700,
         {"44 10 14 1e 00 08 10 55 2d 4d 4f 4e 20 20 20 20 20 20 20 20 20 20 20 f7 24",
          "44 10 07 d0 00 05 0a 00 00 00 01 00 00 3f 80 00 00 a8 53",
          "44 10 07 da 00 0b 16 00 00 00 01 00 00 00 00 00 00 00 00 00 14 80 01 08 fc 00 32 00 32 a6 f1",
          "44 10 08 02 00 03 06 00 18 00 00 00 00 bf ed", "44 10 13 8a 00 02 04 00 01 51 9e 0b 75",
          "44 06 20 14 00 43 8d 6a"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.model));
        Port p(c.device);
        // The third argument selects PC mode, which writes every block. The clock callback returns
        // a fixed time, so whatever time the chain sends is the same on every run.
        LimitWriteChain chain(c.model, c.record, true,
                              [] { return QDateTime(QDate(1970, 1, 3), QTime(0, 0, 30)); });
        ASSERT_EQ(runOverPort(p.form, chain), ChainOutcome::Done);
        EXPECT_FALSE(chain.measuringPointOnly());
        EXPECT_EQ(hexLog(p.dev), c.expected);
        // 2018 is the PC bank's second block (2010) plus 8, the position of MaxLimit in the words
        // limitSecondBlockWords builds. The ZV58300 record has ParameterSet 1, yet its value lands
        // here.
        EXPECT_EQ(p.dev.reg(2018), uint16_t(c.record.Parameters.MaxLimit)); // the PC bank took it
        // After a full write, register 8212 holds 0x0043; the DIP-mode test expects it still at 0.
        EXPECT_EQ(p.dev.reg(8212), 0x0043);
        // A later read of the PC set gives the record's settings back.
        p.dev.clearLog();
        LimitReadChain read(c.model, c.record);
        ASSERT_EQ(runOverPort(p.form, read), ChainOutcome::Done);
        EXPECT_EQ(read.record().MeasuringPoint, c.record.MeasuringPoint);
        EXPECT_EQ(read.record().Parameters.MinLimit, c.record.Parameters.MinLimit);
        EXPECT_EQ(read.record().Parameters.Hysteresis, c.record.Parameters.Hysteresis);
    }
}

// With the device in DIP mode, a write sends a single frame, the measuring point. The limit
// registers are left untouched even though the record's MaxLimit and filter differ from the
// device's.
TEST(LimitPort, DipModeWriteSendsOnlyTheMeasuringPoint)
{
    Port p(Model::ZV58500);
    p.dev.setModeValue(1);
    const uint16_t limitBefore = p.dev.reg(2018);
    TLimitDeviceData rec = newRecord(TLimitModel::ZV58500);
    rec.MeasuringPoint = text16FromString(QStringLiteral("I-MON 5"));
    rec.Parameters.MaxLimit = 1234;
    rec.Parameters.Filter = 100.0f;
    TDeviceIdentity id;
    id.ModeByte = 1;
    // limitPcMode decides from the identity's mode byte. With ModeByte 1 it gives the mode in
    // which only the measuring point is written, which measuringPointOnly then confirms.
    LimitWriteChain chain(TLimitModel::ZV58500, rec, limitPcMode(id));
    ASSERT_EQ(runOverPort(p.form, chain), ChainOutcome::Done);
    EXPECT_TRUE(chain.measuringPointOnly());
    EXPECT_EQ(hexLog(p.dev),
              QStringList{"44 10 14 1e 00 08 10 49 2d 4d 4f 4e 20 35 20 20 20 20 20 20 20 20 20 ee 68"});
    EXPECT_EQ(p.dev.reg(2018), limitBefore);
    EXPECT_EQ(p.dev.reg(5002), 0);
    EXPECT_EQ(p.dev.reg(8212), 0);
}

// The simulator answers every request that starts at register 2010, the second block of the set-0
// bank, with an exception. The chain must fail on that request and send nothing more.
TEST(LimitPort, ExceptionMidReadEndsTheReadThere)
{
    Port p(Model::ZV58300);
    devsim::FaultRule rule;
    rule.kind = devsim::Fault::Exception;
    rule.firstRegister = 2010;
    p.dev.addFault(rule);
    LimitReadChain chain(TLimitModel::ZV58300, newRecord(TLimitModel::ZV58300));
    EXPECT_EQ(runOverPort(p.form, chain), ChainOutcome::Failed);
    const QStringList expected{"44 03 0b ba 00 0a e8 99", "44 03 0b d4 00 02 88 82",
                               "44 03 00 64 00 03 4a 81", "44 03 07 d0 00 03 0b d3",
                               "44 03 07 da 00 0d aa 15"};
    EXPECT_EQ(hexLog(p.dev), expected); // the exception is not repeated, nothing asked after it
}
