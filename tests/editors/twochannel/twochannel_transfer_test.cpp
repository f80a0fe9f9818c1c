// The two-channel read and write chains against the simulated devices,
// answered in-process: what a read takes over (and only when it ends well),
// what a write sends into which parameter set, and every mode of both models
// through the device and back.

#include "common/programstate.h"
#include "editors/twochannel/twochanneleditor.h"
#include "twochannelbench.h"
#include "twochannelsamples.h"

#include <gtest/gtest.h>

#include <limits>

using namespace pv;
using namespace pv::twochannel;
using pvtest::runInProcess;

namespace {

// The fixture pairs a gtest test with a simulated ZP36500; dev, sets and identity() come from the
// TwoChannelDevice base.
struct Zp36500Chains : testing::Test, pvtest::TwoChannelDevice<devsim::Model::ZP36500> {
    TwoChannelEditorModel model{TwoChannelModel::ZP36500};

    // commitRead runs only on Done, so a read that fails partway leaves the model as it was, which
    // AFailedReadChangesNothing relies on.
    ChainOutcome read()
    {
        auto chain = model.readChain(identity());
        const ChainOutcome outcome = runInProcess(dev, *chain);
        if (outcome == ChainOutcome::Done)
            model.commitRead(*chain);
        return outcome;
    }
    ChainOutcome write(int target)
    {
        // The clock is fixed at 1970-01-03 01:00:05, so the time stamp a write sends can be
        // checked exactly. A refused target or record gives no chain, which is reported as Failed.
        auto chain = model.writeChain(target, model.ControlsToRecord(textOf(model.MeasuringPoint)),
                                      [] { return QDateTime(QDate(1970, 1, 3), QTime(1, 0, 5)); });
        EXPECT_TRUE(chain);
        return chain ? runInProcess(dev, *chain) : ChainOutcome::Failed;
    }
    // The mode byte is the low byte of register 2989; the high byte carries the last parameter id,
    // as the later checks against 0xFF00 show.
    uint8_t modeByteOnDevice() const { return uint8_t(dev.reg(2989) & 0xFF); }
};

struct Zp6150Chains : testing::Test, pvtest::TwoChannelDevice<devsim::Model::ZP6150> {
    TwoChannelEditorModel model{TwoChannelModel::ZP6150};
};

} // namespace

TEST_F(Zp36500Chains, AReadTakesOverTheDevicesSetting)
{
    model.CurrentMode = 7;
    // The flag is set first so the last check can show that a completed read clears it.
    DeviceModified = true;
    ASSERT_EQ(read(), ChainOutcome::Done);
    EXPECT_EQ(model.DeviceHeader.SerialNumber, 36500001u);
    EXPECT_EQ(textOf(model.DeviceHeader.DeviceText), "ZP 36500");
    EXPECT_EQ(model.DeviceHeader.Firmware, 0x0312);
    EXPECT_EQ(model.DeviceHeader.HardwareWord, 0x1711);
    EXPECT_EQ(model.DeviceHeader.HardwareLetter, 'A');
    EXPECT_EQ(textOf(model.MeasuringPoint), "FT 101/A"); // trimmed of the device's blanks
    EXPECT_EQ(model.DipWord, 0x3FDu);
    EXPECT_EQ(model.ParameterSet, 0);
    EXPECT_EQ(model.CurrentMode, 0);
    // These are the ids as the device holds them. A later write packs them back two per register:
    // 3 and 255 give 0x03FF, and 130 and 12 give 0x820C.
    EXPECT_EQ(model.DeviceParameterIds, (TParameterIds{3, 255, 130, 12, 255}));
    const TModeParameterSet &r = model.record();
    EXPECT_EQ(r.AI1.Mode, 1);
    EXPECT_EQ(r.AI1.Filter, 50);
    // The filter is kept as the device reports it, although a write sends an output's filter as 0.
    EXPECT_EQ(r.AO1.Filter, 1234); // a read stores what the device reports
    EXPECT_EQ(r.AI2.Curve[1], (TPercentPoint{500, 500}));
    EXPECT_EQ(r.AI1.LimitLo, -5000);
    EXPECT_EQ(r.AO2.ClipValueHi, 100.0f);
    EXPECT_EQ(r.Calc[SPLIT].Value1, 50.0f);
    EXPECT_EQ(model.DataSetNameText, "DEVSIM");
    // The name read from the device is copied into every mode's record, not only the current one.
    for (const TModeParameterSet &any : model.ModeRecords)
        EXPECT_EQ(textOf(any.DataSetName), "DEVSIM");
    EXPECT_FALSE(DeviceModified);
}

TEST_F(Zp36500Chains, FlagAndCodeFieldsAreReadFromTheirLowByte)
{
    // The high bytes are set nonzero so the checks show that only the low byte is taken: 0x0102
    // reads as 2, 0x0101 as 1, and 0x7F03 as 3. The inverse word, 0x0105, is kept whole.
    dev.setReg(2003, 0x0102); // AI1 scale
    dev.setReg(2064, 0x0101); // AI1 alarm
    dev.setReg(2466, 0x7F03); // AO1 clipping
    dev.setReg(2002, 0x0105); // AI1 inverse: a whole word
    dev.setReg(2401, 0x8001); // a float whose first byte is $FF reads 0.0
    // The 32-bit value at 2404 is the one that must read as AO1.Zero = 0.0.
    dev.withRegisters([](devsim::RegisterImage &regs) { regs.setU32(2404, 0xFF000000u); });
    ASSERT_EQ(read(), ChainOutcome::Done);
    EXPECT_EQ(model.record().AI1.Scale, 2);
    EXPECT_EQ(model.record().AI1.Alarm, 1);
    EXPECT_EQ(model.record().AO1.Clipping, 3);
    EXPECT_EQ(model.record().AI1.Inverse, 0x0105);
    EXPECT_EQ(model.record().AO1.Zero, 0.0f);
}

TEST_F(Zp36500Chains, CustomerModeByteAndBeyondTheListReadIntoTheLastRecord)
{
    // Both the customer byte 255 and a byte beyond the list land in record 16. Each write then
    // puts 255 back into the low byte.
    for (uint16_t byte : {255, 20}) {
        dev.setReg(2989, uint16_t(0xFF00 | byte));
        ASSERT_EQ(read(), ChainOutcome::Done) << byte;
        EXPECT_EQ(model.CurrentMode, 16) << byte;
        EXPECT_EQ(model.record().FunctionMode, 16);
        // The register is cleared to 0xFF00 first, so the low byte the check then sees can only
        // have come from the write.
        dev.setReg(2989, 0xFF00);
        ASSERT_EQ(write(0), ChainOutcome::Done);
        EXPECT_EQ(modeByteOnDevice(), 255) << byte;
    }
}

TEST_F(Zp36500Chains, AFailedReadChangesNothing)
{
    // The exception makes the read fail partway. FaultMask is set beforehand so that any change to
    // the records would show.
    devsim::FaultRule exception{};
    exception.kind = devsim::Fault::Exception;
    exception.firstRegister = 2400;
    exception.code = 2;
    dev.addFault(exception);
    model.record().FaultMask = 0x4321;
    const auto records = model.ModeRecords;
    const auto header = model.DeviceHeader;
    auto chain = model.readChain(identity());
    EXPECT_EQ(runInProcess(dev, *chain), ChainOutcome::Failed);
    // The steps answered before the failure hold their data in the chain's scratch record only.
    EXPECT_EQ(chain->scratch().Record.AI1.Mode, 1); // the answered steps stayed in the chain
    EXPECT_EQ(model.ModeRecords, records);
    EXPECT_EQ(model.DeviceHeader, header);
    EXPECT_EQ(model.CurrentMode, 0);

    dev.clearFaults();
    // Each fault fires once on register 2880, at position 20. Every one of these single frame
    // errors must still fail the whole read and leave the records alone.
    for (devsim::Fault fault : {devsim::Fault::ShortFrame, devsim::Fault::WrongFunction, devsim::Fault::WrongAddress}) {
        devsim::FaultRule rule{};
        rule.kind = fault;
        rule.times = 1;
        rule.firstRegister = 2880;
        rule.at = 20;
        dev.addFault(rule);
        auto again = model.readChain(identity());
        EXPECT_EQ(runInProcess(dev, *again), ChainOutcome::Failed) << int(fault);
        EXPECT_EQ(model.ModeRecords, records);
    }
}

TEST_F(Zp36500Chains, AWriteGoesIntoTheChosenSetOnly)
{
    ASSERT_EQ(read(), ChainOutcome::Done);
    model.record().AI1.LimitHi = 7500;
    model.record().AO1.Filter = 1000;
    ASSERT_EQ(write(2), ChainOutcome::Done);
    // The set chosen for the write is selected on the device, while set 0 stays as it was first
    // filled.
    EXPECT_EQ(sets->selected, 2);
    EXPECT_EQ(dev.reg(2062), 7500);
    EXPECT_EQ(dev.reg(2401), 0); // an output's filter goes out as 0
    EXPECT_EQ(sets->stored.at(0), sets->fresh); // set 0 kept what it held
    EXPECT_EQ(dev.reg(2987), 0x03FF);           // the ids of the read went back
    EXPECT_EQ(dev.reg(2988), 0x820C);
    EXPECT_EQ(dev.reg(8212), 0x0043);
    // 1970-01-03 01:00:05 is one day, one hour and five seconds after the epoch of the device.
    EXPECT_EQ(dev.reg(5002) << 16 | dev.reg(5003), 86400 + 3600 + 5);

    // A fresh model reads from set 2, which shows that the values written did land there.
    dev.setModeValue(2);
    TwoChannelEditorModel other(TwoChannelModel::ZP36500);
    auto chain = other.readChain(identity());
    ASSERT_EQ(runInProcess(dev, *chain), ChainOutcome::Done);
    other.commitRead(*chain);
    EXPECT_EQ(other.record().AI1.LimitHi, 7500);
    EXPECT_EQ(other.ParameterSet, 2);
}

TEST_F(Zp36500Chains, AWriteBeforeAnyReadSendsNoIds)
{
    dev.clearLog();
    ASSERT_EQ(write(1), ChainOutcome::Done);
    const auto log = dev.requests();
    // Without a read there is nothing to fetch first, so the write is 20 requests. The second uses
    // Modbus function 06 on register 1999 with value 1, selecting the set; the third uses function
    // 16 on register 2000, for 0x43 = 67 registers.
    ASSERT_EQ(log.size(), 2u + 16u + 2u); // tag, set, 16 blocks, time stamp, command: nothing read first
    EXPECT_EQ(log[1].toHex(' ').left(17), "44 06 07 cf 00 01");
    EXPECT_EQ(log[2].toHex(' ').left(17), "44 10 07 d0 00 43");
    // With no read, no device ids are known, so the id registers stay at 0xFFFF.
    EXPECT_EQ(dev.reg(2987), 0xFFFF);
    EXPECT_EQ(dev.reg(2988), 0xFFFF);
    EXPECT_EQ(dev.reg(2989) >> 8, 0xFF);
}

TEST_F(Zp36500Chains, AFileKeepsItsIdsAndTheNextWriteSendsTheDevices)
{
    ASSERT_EQ(read(), ChainOutcome::Done);
    TwoChannelEditorModel saved(TwoChannelModel::ZP36500);
    saved.record().ParameterIds = {1, 2, 3, 4, 5};
    // A loaded file keeps its own ids in the record, but the ids read from the device are left as
    // they were, and the next write sends those: 2989 becomes 0xFF00, the last id 255 in the high
    // byte and mode 0 in the low byte.
    ASSERT_EQ(model.takeParameterFile(saved.parameterFileBytes()), TFileLoadResult::Loaded);
    EXPECT_EQ(model.record().ParameterIds, (TParameterIds{1, 2, 3, 4, 5}));
    EXPECT_EQ(model.DeviceParameterIds, (TParameterIds{3, 255, 130, 12, 255}));
    dev.setReg(2987, 0);
    dev.setReg(2988, 0);
    ASSERT_EQ(write(0), ChainOutcome::Done);
    EXPECT_EQ(dev.reg(2987), 0x03FF);
    EXPECT_EQ(dev.reg(2988), 0x820C);
    EXPECT_EQ(dev.reg(2989), 0xFF00);
}

TEST_F(Zp36500Chains, AWriteNeedsAChosenSet)
{
    const TTwoChannelTraits &t = model.traits();
    EXPECT_EQ(writeTargetNames(t), (QStringList{"PC-MODE", "USER 1", "USER 2", "USER 3"}));
    // Sets 0 to 3 preselect the target of the same number; a set the list lacks, such as 4 or 255,
    // preselects none.
    const std::pair<int, int> preselected[] = {{0, 0}, {3, 3}, {4, -1}, {255, -1}};
    for (auto [set, target] : preselected)
        EXPECT_EQ(preselectedWriteTarget(t, set), target) << set;
    EXPECT_FALSE(writeTargetValid(t, -1));
    EXPECT_FALSE(writeTargetValid(t, 4));
    EXPECT_FALSE(model.writeChain(-1, "TAG"));
    EXPECT_FALSE(model.writeChain(255, "TAG"));
    // An invalid target is refused, and refusedSetting names the setting at fault; a valid target
    // gives an empty string.
    EXPECT_EQ(model.refusedSetting(-1), QStringLiteral("Datensatz"));
    EXPECT_EQ(model.refusedSetting(255), QStringLiteral("Datensatz"));
    EXPECT_EQ(model.refusedSetting(3), QString());
    // A float that is not finite never goes out: the link sends 0.
    model.record().Rgl.Gain2 = std::numeric_limits<float>::quiet_NaN();
    // Gain2 sits at byte offset 20 of the Rgl block, and its NaN goes out as four zero bytes.
    EXPECT_EQ(encodeBlock(RglBlock, model.record(), t, TBlockUse::Link, {}).mid(20, 4), QByteArray(4, '\0'));
    EXPECT_EQ(model.writePopupLines(), (QStringList{"Einstellungen in das Geraet uebertragen ...", "", "Datensatz:"}));
}

TEST_F(Zp6150Chains, DragPointerAndTheSingleTarget)
{
    const TTwoChannelTraits &t = model.traits();
    EXPECT_EQ(writeTargetNames(t), QStringList{"PC-MODE"});
    // With a single target, any set preselects target 0.
    EXPECT_EQ(preselectedWriteTarget(t, 4), 0);
    EXPECT_FALSE(model.writeChain(1, "TAG"));
    EXPECT_EQ(model.writePopupLines(), QStringList{"Einstellungen in das Geraet uebertragen ..."});

    // Low byte 0x10 is mode 16, the ZP6150's drag pointer.
    dev.setReg(2989, 0xFF10);
    auto read = model.readChain(identity());
    ASSERT_EQ(runInProcess(dev, *read), ChainOutcome::Done);
    model.commitRead(*read);
    EXPECT_EQ(model.CurrentMode, 16);
    EXPECT_EQ(model.record().Do3Bits, 0x8000);
    model.record().Do3Bits = 0x0301;
    dev.setReg(2989, 0);
    // After trimming, the tag has 18 characters and is cut to 16, with a zero byte after it.
    auto write = model.writeChain(0, model.ControlsToRecord("  TT-6150-LONG-TAG-X "));
    ASSERT_EQ(runInProcess(dev, *write), ChainOutcome::Done);
    EXPECT_EQ(dev.reg(2989) & 0xFF, 16);
    // The Do3Bits set above arrive whole in register 2903.
    EXPECT_EQ(dev.reg(2903), 0x0301);
    EXPECT_EQ(textOf(model.MeasuringPoint), "TT-6150-LONG-TAG");
    EXPECT_EQ(model.MeasuringPoint[16], 0);
}

TEST(TwoChannelDevsim, EveryModeOfBothModelsThroughTheDeviceAndBack)
{
    for (auto [model, devModel] : {std::pair{TwoChannelModel::ZP36500, devsim::Model::ZP36500},
                                   std::pair{TwoChannelModel::ZP6150, devsim::Model::ZP6150}}) {
        const TTwoChannelTraits &t = twoChannelTraits(model);
        devsim::Device dev(devModel);
        auto sets = devsim::attachTwoChannel(dev);
        for (int mode = 0; mode < t.ModeCount; ++mode) {
            TwoChannelEditorModel writer(model);
            writer.CurrentMode = mode;
            TModeParameterSet r = pvtest::distinctiveRecord(t, mode);
            // Output filters go out as 0, and the write sends the device's ids rather than the
            // record's, so both are set to what the read will return. That lets the whole record
            // compare equal.
            r.AO1.Filter = r.AO2.Filter = 0;    // the device keeps its own
            r.ParameterIds.fill(NoParameter);   // the file's ids do not travel
            writer.record() = r;
            auto write = writer.writeChain(0, "TAG");
            ASSERT_EQ(runInProcess(dev, *write), ChainOutcome::Done) << t.Name << " " << mode;

            TwoChannelEditorModel reader(model);
            // The identity is built from the traits, since this test runs without the fixture.
            pv::TDeviceIdentity id;
            id.DeviceType = t.DeviceType;
            id.Variant = t.Variant;
            auto read = reader.readChain(id);
            ASSERT_EQ(runInProcess(dev, *read), ChainOutcome::Done);
            reader.commitRead(*read);
            EXPECT_EQ(reader.CurrentMode, mode) << t.Name;
            EXPECT_EQ(reader.record(), r) << t.Name << " mode " << mode;
        }
    }
}

TEST(TwoChannelEditor, ARefusedDeviceLeavesItsIdentityAndStatus)
{
    TwoChannelEditorModel zp(TwoChannelModel::ZP36500);
    zp.userSetMeasuringPoint("FT 7");
    const auto records = zp.ModeRecords;
    TDeviceIdentity other;
    other.DeviceType = 15;
    other.Variant = 0x80;
    other.OemNumber = 3;
    other.HardwareLetter = 'D';
    other.Firmware = 0x0210;
    // Only type, variant, OEM number, hardware letter, firmware and status are taken over. The
    // serial number, hardware word and text are cleared, DipWord is all ones, and the tag and
    // records stay untouched.
    zp.takeRefusedIdentity(other, 2);
    EXPECT_EQ(zp.DeviceHeader.DeviceType, 15);
    EXPECT_EQ(zp.DeviceHeader.Variant, 0x80);
    EXPECT_EQ(zp.DeviceHeader.OemNumber, 3);
    EXPECT_EQ(zp.DeviceHeader.HardwareLetter, 'D');
    EXPECT_EQ(zp.DeviceHeader.Firmware, 0x0210);
    EXPECT_EQ(zp.DeviceHeader.Status, 2);
    EXPECT_EQ(zp.DeviceHeader.SerialNumber, 0u);
    EXPECT_EQ(zp.DeviceHeader.HardwareWord, 0);
    EXPECT_EQ(textOf(zp.DeviceHeader.DeviceText), "");
    EXPECT_EQ(zp.DipWord, 0xFFFFFFFFu);
    EXPECT_EQ(textOf(zp.MeasuringPoint), "FT 7");
    EXPECT_EQ(zp.ModeRecords, records);
}

TEST(TwoChannelEditor, TheTagAsTheDeviceTakesIt)
{
    TwoChannelEditorModel zp(TwoChannelModel::ZP6150);
    // The tag is trimmed and then padded with blanks to 16 characters; the bytes after it stay
    // zero.
    EXPECT_EQ(zp.ControlsToRecord("   FT 1  "), QByteArray("FT 1            "));
    EXPECT_EQ(textOf(zp.MeasuringPoint), "FT 1            ");
    EXPECT_EQ(zp.MeasuringPoint[16], 0);
    EXPECT_EQ(zp.MeasuringPoint[17], 0);
    EXPECT_EQ(zp.ControlsToRecord(""), QByteArray(16, ' '));
    const uint8_t device[16] = {' ', ' ', 'P', 'T', '-', '9', ' ', 0, 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
    // Reading stops at the first zero byte and the blanks are trimmed, so the bytes after the zero
    // are never taken.
    EXPECT_EQ(textOf(tagFromDevice(device, 18)), "PT-9");
}

TEST(TwoChannelEditor, UserChangesMarkTheEditorModified)
{
    TwoChannelEditorModel zp(TwoChannelModel::ZP36500);
    struct Row {
        const char *what;
        std::function<void(TwoChannelEditorModel &)> change;
        bool modifies;
    };
    // All rows share one model, so each row acts on the state the row before it left: after "other
    // mode" the current mode is 5. A row marks the editor modified only when it actually changes a
    // value; the same value, mode 17 or port 5 leave both flags clear.
    const std::vector<Row> rows = {
        {"same record", [](auto &m) { m.userStoreRecord(m.record()); }, false},
        {"changed record",
         [](auto &m) {
             TModeParameterSet r = m.record();
             r.AI1.Filter = 50;
             m.userStoreRecord(r);
         },
         true},
        {"same mode", [](auto &m) { m.userSelectMode(m.CurrentMode); }, false},
        {"other mode", [](auto &m) { m.userSelectMode(5); }, true},
        {"mode beyond the list", [](auto &m) { m.userSelectMode(17); }, false},
        {"same name", [](auto &m) { m.userSetDataSetName("PC-MODE   "); }, false},
        {"other name", [](auto &m) { m.userSetDataSetName("PUMP 3"); }, true},
        {"same tag", [](auto &m) { m.userSetMeasuringPoint(" "); }, false},
        {"other tag", [](auto &m) { m.userSetMeasuringPoint("FT 7"); }, true},
        {"range list on its range", [](auto &m) { m.userSetPortRange(1, rangeListIndex(m.record().AI1.Mode)); }, false},
        {"range list", [](auto &m) { m.userSetPortRange(4, 9); }, true},
        {"no such port", [](auto &m) { m.userSetPortRange(5, 0); }, false},
    };
    for (const Row &row : rows) {
        FileModified = DeviceModified = false;
        row.change(zp);
        EXPECT_EQ(FileModified, row.modifies) << row.what;
        EXPECT_EQ(DeviceModified, row.modifies) << row.what;
    }
    EXPECT_EQ(textOf(zp.ModeRecords[3].DataSetName), "PUMP 3");
    // Port 4 set to index 9 in mode 5 stores code 768, since rangeListIndex(768) is 9.
    EXPECT_EQ(zp.ModeRecords[5].AO2.Mode, 768);
    // The flags are global, so they are cleared here, before the next test runs.
    FileModified = DeviceModified = false;
}
