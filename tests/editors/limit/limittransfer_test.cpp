// The limit-value transfer: the acceptance of an identified device, and the
// read and write chains against the simulated device on a manual clock.

#include "editors/limit/limittransfer.h"
#include "devsim_limit.h"
#include "limitbench.h"
#include "support/limitrecords.h"
#include "support/testsupport.h"

#include <algorithm>
#include <limits>
#include <optional>

using namespace pv;
using devsim::Model;

namespace {

// Checks the limit-value transfer in two parts. One part is the pure identity rules:
// identityStatus, takeIdentification and limitPcMode on hand-made identities and records. The
// other part is LimitReadChain and LimitWriteChain run by pvtest::LimitBench against a simulated
// device, where the register image can be preset, faults injected and the requested registers
// logged in order. A read chain fills a record that a later write chain can send back. The write's
// third argument selects a full write or a write of the measuring point alone. Each failure case
// checks both the Failed outcome and that no register is requested after the failing one.
TLimitDeviceData newRecord(TLimitModel model)
{
    TLimitDeviceData d;
    InitDeviceRecord(model, d);
    return d;
}

// The clock value given to the write chain, built from local date and time parts.
QDateTime at(int y, int mo, int d, int h, int mi, int s) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); }

} // namespace

TEST(LimitEntry, IdentityGivesStatus)
{
    struct Case {
        uint8_t type, variant, oem;
        uint8_t status;
    } cases[] = {
        {4, 2, 0, 1},    // the window's model
        {4, 2, 5, 1},    // any OEM number but 6
        {4, 2, 6, 0},    // OEM number 6
        {4, 3, 0, 0},    // another limit-value model
        {13, 2, 0, 0},   // another device type
        {4, 0x82, 0, 2}, // the model, customer-specific
        {4, 0x83, 0, 2}, // another model, customer-specific
        {4, 0x82, 6, 2}, // customer-specific wins over OEM 6
        {255, 0, 0, 0},  // nothing identified yet
    };
    for (const Case &c : cases) {
        TDeviceIdentity id;
        id.DeviceType = c.type;
        id.Variant = c.variant;
        id.OemNumber = c.oem;
        // The window's model is device type 4, variant 2. Status 1 means it matches, 0 means
        // another device or OEM number 6, and 2 means a customer-specific variant (0x82, 0x83).
        // Status 2 is reported even when the OEM number is 6.
        EXPECT_EQ(identityStatus(id, 4, 2), c.status) << int(c.type) << "/" << int(c.variant) << "/" << int(c.oem);
    }
}

TEST(LimitEntry, IdentificationTakenIntoTheRecord)
{
    TDeviceIdentity found;
    found.DeviceType = 4;
    found.Variant = 0x83;
    found.OemNumber = 2;
    found.HardwareLetter = 'D';
    found.Firmware = 0x0312;
    struct Case {
        bool answered;
        LimitTransfer transfer;
        uint8_t variant;
        TIdentification result;
        uint8_t status;
        bool identityCopied;
    } cases[] = {
        {false, LimitTransfer::Read, 0x83, TIdentification::NoAnswer, 1, false},
        {false, LimitTransfer::Write, 0x83, TIdentification::NoAnswer, 1, false},
        {true, LimitTransfer::Read, 0x83, TIdentification::Refused, 2, true},
        {true, LimitTransfer::Write, 0x83, TIdentification::Refused, 2, false},
        {true, LimitTransfer::Read, 0x03, TIdentification::Accepted, 1, true},
        {true, LimitTransfer::Write, 0x03, TIdentification::Accepted, 1, false},
    };
    for (const Case &c : cases) {
        TLimitDeviceData rec = newRecord(TLimitModel::ZV58500);
        rec.Status = 0;
        rec.Parameters.MaxLimit = 1234;
        TDeviceIdentity id = found;
        id.Variant = c.variant;
        // A missing answer leaves status 1 and nothing copied. Variant 0x83 is refused with status
        // 2, and 0x03 is accepted with status 1. The identity fields are copied only for a read,
        // so a write keeps the record's own variant 3 and its empty hardware letter, OEM number
        // and firmware.
        EXPECT_EQ(takeIdentification(TLimitModel::ZV58500, c.answered, id, rec, c.transfer), c.result);
        EXPECT_EQ(rec.Status, c.status);
        EXPECT_EQ(rec.Variant, c.identityCopied ? c.variant : 3);
        EXPECT_EQ(rec.HardwareLetter, c.identityCopied ? 'D' : 255);
        EXPECT_EQ(rec.OemNumber, c.identityCopied ? 2 : 0);
        EXPECT_EQ(rec.Firmware, c.identityCopied ? 0x0312 : 0);
        EXPECT_EQ(rec.Parameters.MaxLimit, 1234); // the settings stay
    }
}

TEST(LimitEntry, PcModeIsParameterSetZero)
{
    TDeviceIdentity id;
    id.ModeByte = 0;
    EXPECT_TRUE(limitPcMode(id));
    id.ModeByte = 1;
    EXPECT_FALSE(limitPcMode(id));
}

TEST(LimitRead, Zv58300PcBankWithAdjustFolded)
{
    pvtest::LimitBench b(Model::ZV58300);
    b.dev.withRegisters([](devsim::RegisterImage &r) {
        // The preset minimum, maximum and adjust registers, so that the folding can be seen in the
        // record.
        r[2017] = 100;
        r[2018] = 0x7FFF;
        r[2020] = 3;
    });
    TLimitDeviceData rec = newRecord(TLimitModel::ZV58300);
    rec.MeasuringPoint = text16FromString(QStringLiteral("old"));
    LimitReadChain chain(TLimitModel::ZV58300, rec);
    ASSERT_EQ(b.run(chain), ChainOutcome::Done);
    // A PC-mode read (mode value 0) asks for the identity blocks, the mode register, the 2000
    // parameter bank and the measuring point at 5150, in this order.
    EXPECT_EQ(b.registersAsked(), (std::vector<int>{3002, 3028, 100, 2000, 2010, 2050, 5150}));
    const TLimitDeviceData &d = chain.record();
    EXPECT_EQ(d.SerialNumber, 58300001u);
    EXPECT_EQ(text16ToString(d.DeviceText), "ZV 58300");
    EXPECT_EQ(d.HardwareWord, 0x1363);
    EXPECT_EQ(d.DipWord, 0x00012345u);
    EXPECT_EQ(d.DipCode, 0xFFFFFFFFu);
    EXPECT_EQ(d.ParameterSet, 0);
    EXPECT_EQ(d.Parameters.Input, 3);
    EXPECT_EQ(d.Parameters.Alarm, 1);
    EXPECT_EQ(d.Parameters.OffDelay, 20);
    // Adjust 3 is folded into the minimum, so 100 is read back as 115 and Adjust as 0. The maximum
    // of 0x7FFF stays 32767.
    EXPECT_EQ(d.Parameters.MinLimit, 115);
    EXPECT_EQ(d.Parameters.MaxLimit, 32767);
    EXPECT_EQ(d.Parameters.Adjust, 0);
    EXPECT_EQ(d.Parameters.FaultMask, 0x0003);
    // The record's old measuring point is replaced by the device's.
    EXPECT_EQ(text16ToString(d.MeasuringPoint), "LS-4711");
}

TEST(LimitRead, DipSetReadsTheDipBank)
{
    struct Case {
        Model device;
        TLimitModel model;
        uint16_t set;
        std::vector<int> asked;
    } cases[] = {
        {Model::ZV58300, TLimitModel::ZV58300, 1, {3002, 3028, 100, 2100, 2110, 2150, 5150}},
        {Model::ZV58500, TLimitModel::ZV58500, 3, {3002, 3028, 100, 2100, 2110, 2150, 5150}},
        {Model::ZV58700, TLimitModel::ZV58700, 0, {3002, 3028, 100, 2000, 2010, 2050, 5150}},
    };
    for (const Case &c : cases) {
        pvtest::LimitBench b(c.device);
        // A non-zero mode value on a ZV58300 or ZV58500 moves the read to the 2100 bank. A ZV58700
        // with 0 reads the 2000 bank. The mode value is stored as ParameterSet.
        b.dev.setModeValue(c.set);
        LimitReadChain chain(c.model, newRecord(c.model));
        ASSERT_EQ(b.run(chain), ChainOutcome::Done);
        EXPECT_EQ(b.registersAsked(), c.asked);
        EXPECT_EQ(chain.record().ParameterSet, c.set);
    }
}

TEST(LimitRead, Zv58500DipBankValues)
{
    pvtest::LimitBench b(Model::ZV58500);
    b.dev.setModeValue(1);
    LimitReadChain chain(TLimitModel::ZV58500, newRecord(TLimitModel::ZV58500));
    ASSERT_EQ(b.run(chain), ChainOutcome::Done);
    const TLimitParameters &p = chain.record().Parameters;
    EXPECT_EQ(p.Input, 1);       // 2100 low byte
    EXPECT_EQ(p.SignalKind, 2);  // 2100 high byte
    EXPECT_EQ(p.Alarm, 2);
    EXPECT_EQ(p.Filter, 1.0f);
    EXPECT_EQ(p.ShuntVoltage, 60.0f);
    EXPECT_EQ(p.ShuntCurrent, 250.0f);
    EXPECT_EQ(p.Contact, 1);
    EXPECT_EQ(p.OffDelay, 0xFFFF);
    EXPECT_EQ(p.StartupDelay, 30);
    EXPECT_EQ(p.MinLimit, 100);
    EXPECT_EQ(p.MaxLimit, 4000);
    EXPECT_EQ(p.Hysteresis, 20);
    EXPECT_EQ(p.HysteresisMax, 30);
    EXPECT_EQ(p.FaultOnDelay, 5);
}

TEST(LimitRead, TextsAsTheDeviceHoldsThem)
{
    struct Case {
        QByteArray deviceText, tag;
        QString wantText, wantTag;
    } cases[] = {
        {"ABCDEFGHIJKLMNOP", QByteArray("  TANK 1") + QByteArray(8, '\0'), "ABCDEFGHIJKLMNOP", "TANK 1"},
        {QByteArray("ZV 58") + QByteArray(1, '\0') + "XYZ", "\tP-1 \r", "ZV 58", "P-1"},
        {QByteArray(16, '\0'), QByteArray(16, ' '), "", ""},
    };
    for (const Case &c : cases) {
        pvtest::LimitBench b(Model::ZV58700);
        b.dev.withRegisters([&](devsim::RegisterImage &r) {
            // Each text is written as 8 registers padded with NULs.
            r.setText(3004, c.deviceText, 8, '\0');
            r.setText(5150, c.tag, 8, '\0');
        });
        LimitReadChain chain(TLimitModel::ZV58700, newRecord(TLimitModel::ZV58700));
        ASSERT_EQ(b.run(chain), ChainOutcome::Done);
        EXPECT_EQ(text16ToString(chain.record().DeviceText), c.wantText);
        // The device text is cut at its first NUL ("ZV 58\0XYZ" gives "ZV 58"). The measuring
        // point has blanks, tabs and returns trimmed at both ends.
        EXPECT_EQ(text16ToString(chain.record().MeasuringPoint), c.wantTag);
        // Zero-filled after the text.
        const TText16 &tag = chain.record().MeasuringPoint;
        EXPECT_TRUE(std::all_of(tag.begin() + c.wantTag.size(), tag.end(), [](uint8_t x) { return x == 0; }));
    }
}

TEST(LimitRead, BadAnswerEndsTheRead)
{
    struct Case {
        devsim::Fault fault;
        uint16_t reg;
    } cases[] = {
        {devsim::Fault::Exception, 2010},
        {devsim::Fault::WrongAddress, 100},
        {devsim::Fault::WrongFunction, 5150},
    };
    for (const Case &c : cases) {
        pvtest::LimitBench b(Model::ZV58300);
        devsim::FaultRule rule;
        rule.kind = c.fault;
        rule.firstRegister = c.reg;
        b.dev.addFault(rule);
        LimitReadChain chain(TLimitModel::ZV58300, newRecord(TLimitModel::ZV58300));
        EXPECT_EQ(b.run(chain), ChainOutcome::Failed) << c.reg;
        EXPECT_EQ(b.registersAsked().back(), c.reg); // nothing asked after the bad answer
        // After a failure the chain's step goes back to 0.
        EXPECT_EQ(chain.step(), 0);
    }
}

TEST(LimitRead, ScratchStartsFromTheRecordWithTheReadFieldsUnknown)
{
    TLimitDeviceData rec = newRecord(TLimitModel::ZV58300);
    rec.Parameters.MinLimit = 42;
    rec.DipWord = 7;
    rec.ParameterSet = 2;
    rec.SerialNumber = 9;
    rec.DeviceType = 4;
    // The scratch record keeps the settings, type and variant. It resets the fields a read fills
    // in: DIP words to all ones, and set, serial number, hardware word and both texts to zero. Its
    // status is 1.
    const TLimitDeviceData s = limitReadScratch(rec);
    EXPECT_EQ(s.Parameters.MinLimit, 42);
    EXPECT_EQ(s.DeviceType, 4);
    EXPECT_EQ(s.Variant, 2);
    EXPECT_EQ(s.DipWord, 0xFFFFFFFFu);
    EXPECT_EQ(s.DipCode, 0xFFFFFFFFu);
    EXPECT_EQ(s.ParameterSet, 0);
    EXPECT_EQ(s.SerialNumber, 0u);
    EXPECT_EQ(s.HardwareWord, 0);
    EXPECT_EQ(s.MeasuringPoint, TText16{});
    EXPECT_EQ(s.DeviceText, TText16{});
    EXPECT_EQ(s.Status, 1);
}

TEST(LimitWrite, Zv58300ReadAdjustedWritesBackFoldedLimits)
{
    pvtest::LimitBench b(Model::ZV58300);
    b.dev.withRegisters([](devsim::RegisterImage &r) {
        r[2017] = 100;
        r[2018] = 0x7FFF;
        r[2020] = 3;
    });
    LimitReadChain read(TLimitModel::ZV58300, newRecord(TLimitModel::ZV58300));
    ASSERT_EQ(b.run(read), ChainOutcome::Done);
    b.dev.clearLog();
    // The chain writes back the record that was just read, with folded limits and adjust 0, and
    // takes its clock from the fixed time above.
    LimitWriteChain write(TLimitModel::ZV58300, read.record(), true, [] { return at(1970, 1, 3, 0, 0, 30); });
    ASSERT_EQ(b.run(write), ChainOutcome::Done);
    EXPECT_FALSE(write.measuringPointOnly());
    // A full write sends the measuring point first, then the 2000 bank, the clock at 5002 and
    // finally 8212.
    EXPECT_EQ(b.registersAsked(), (std::vector<int>{5150, 2000, 2010, 2050, 5002, 8212}));
    EXPECT_EQ(b.dev.reg(2017), 115);
    EXPECT_EQ(b.dev.reg(2018), 32767);
    EXPECT_EQ(b.dev.reg(2020), 0);
    // The clock value is split big-word-first across 5002 and 5003.
    EXPECT_EQ(quint32(b.dev.reg(5002)) << 16 | b.dev.reg(5003), 86430u);
    EXPECT_EQ(b.dev.reg(8212), 0x0043);
}

TEST(LimitWrite, AlwaysToThePcBank)
{
    pvtest::LimitBench b(Model::ZV58500);
    TLimitDeviceData rec = pvtest::designRecord(TLimitModel::ZV58500);
    rec.ParameterSet = 1; // as after a file load or a read of the DIP set
    rec.Parameters.Input = 2; // external shunt
    rec.Parameters.ShuntVoltage = 60.0f;
    rec.Parameters.ShuntCurrent = 20.0f;
    rec.Parameters.SignalKind = 1;
    rec.Parameters.Filter = 100.0f;
    rec.Parameters.MaxLimit = 1500;
    const uint16_t dipBefore = b.dev.reg(2100);
    // Even with ParameterSet 1, a full write goes to the 2000 bank, and register 2100 is left as
    // it was.
    LimitWriteChain chain(TLimitModel::ZV58500, rec, true);
    ASSERT_EQ(b.run(chain), ChainOutcome::Done);
    EXPECT_EQ(b.dev.reg(2000), 0x0101); // the shunt goes to the device as the 150 mV input
    EXPECT_EQ(b.dev.reg(2018), 1500);
    EXPECT_EQ(b.dev.reg(2100), dipBefore);
}

TEST(LimitWrite, DipModeWritesOnlyTheMeasuringPoint)
{
    pvtest::LimitBench b(Model::ZV58700);
    TLimitDeviceData rec = newRecord(TLimitModel::ZV58700);
    rec.MeasuringPoint = text16FromString(QStringLiteral("TANK 2"));
    rec.Parameters.MaxLimit = 999;
    LimitWriteChain chain(TLimitModel::ZV58700, rec, false);
    ASSERT_EQ(b.run(chain), ChainOutcome::Done);
    // With false as the third argument, only the measuring point at 5150 is sent. The limit and
    // 8212 registers keep the simulator's values.
    EXPECT_TRUE(chain.measuringPointOnly());
    EXPECT_EQ(b.registersAsked(), std::vector<int>{5150});
    EXPECT_NE(b.dev.reg(2018), 999);
    EXPECT_EQ(b.dev.reg(8212), 0);
}

TEST(LimitWrite, FloatThatDoesNotComeBackIsNeverSent)
{
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 3e38f}) {
        pvtest::LimitBench b(Model::ZV58500);
        TLimitDeviceData rec = newRecord(TLimitModel::ZV58500);
        rec.Parameters.Filter = 100.0f;
        rec.Parameters.ShuntCurrent = bad;
        LimitWriteChain chain(TLimitModel::ZV58500, rec, true);
        EXPECT_EQ(b.run(chain), ChainOutcome::Failed);
        // NaN, infinity and 3e38 each make the chain fail right after the measuring point, before
        // any parameter register is requested.
        EXPECT_EQ(b.registersAsked(), std::vector<int>{5150});
    }
}

TEST(LimitWrite, RefusedEchoEndsTheWrite)
{
    pvtest::LimitBench b(Model::ZV58300);
    devsim::FaultRule rule;
    rule.kind = devsim::Fault::Exception;
    rule.firstRegister = 2010;
    b.dev.addFault(rule);
    LimitWriteChain chain(TLimitModel::ZV58300, pvtest::designRecord(TLimitModel::ZV58300), true);
    EXPECT_EQ(b.run(chain), ChainOutcome::Failed);
    // An exception answer on 2010 stops the write there, so 8212 is never written.
    EXPECT_EQ(b.registersAsked(), (std::vector<int>{5150, 2000, 2010}));
    EXPECT_EQ(b.dev.reg(8212), 0);
}

TEST(LimitEntry, ScriptedRefusalsOfTheSimulatedDevice)
{
    struct Case {
        std::optional<devsim::Refusal> refusal;
        TIdentification result;
        uint8_t status;
    } cases[] = {
        {std::nullopt, TIdentification::Accepted, 1},
        {devsim::Refusal::Oem6, TIdentification::Refused, 0},
        {devsim::Refusal::CustomerVariant, TIdentification::Refused, 2},
        {devsim::Refusal::OtherType, TIdentification::Refused, 0},
    };
    for (const Case &c : cases) {
        pvtest::LimitBench b(Model::ZV58700);
        if (c.refusal)
            devsim::scriptRefusal(b.dev, *c.refusal);
        TDeviceIdentity id;
        bool answered = false;
        IdentifyRun run(b.bench.link, id, [&](bool ok) { answered = ok; });
        ASSERT_TRUE(run.begin());
        // The clock is advanced until the link is idle again, with 3000 as the limit.
        b.bench.clock.advanceUntil([] { return LinkStep == 0; }, 3000);
        TLimitDeviceData rec = newRecord(TLimitModel::ZV58700);
        EXPECT_EQ(takeIdentification(TLimitModel::ZV58700, answered, id, rec, LimitTransfer::Read), c.result);
        EXPECT_EQ(rec.Status, c.status);
        EXPECT_EQ(rec.DeviceType, id.DeviceType);
        // For a read, the device type and variant are copied from the identity even when it is
        // refused. The status is 0 for OEM 6 or another type and 2 for a customer variant.
        EXPECT_EQ(rec.Variant, id.Variant);
    }
}
