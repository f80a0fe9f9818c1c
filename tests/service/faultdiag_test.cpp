// The limit-value switches' diagnosis chains against the simulated device, and
// how their values become texts and lamps.
#include "chainbench.h"
#include "devsim_diagnosis.h"
#include "service/faultdiag.h"
#include "support/testsupport.h"

using namespace pv;
using devsim::Model;
using pvtest::ChainBench;
using pvtest::RequestSeen;

namespace {

// Runs a chain from `first` to its end; the outcome of the last answer.
DiagnosisChain::Outcome runChain(ChainBench &cb, FaultDiagChain &chain, const ModbusRequest &first)
{
    // Only Send carries on: a setup run ends at SetupDone, a measurement at Done or Failed.
    DiagnosisChain::Outcome last = DiagnosisChain::Outcome::Send;
    cb.run(first, [&](const uint8_t *b, int f, int n) -> std::optional<ModbusRequest> {
        const auto next = chain.answer(b, f, n);
        last = next.outcome;
        return next.outcome == DiagnosisChain::Outcome::Send ? std::optional(next.request) : std::nullopt;
    });
    return last;
}

// An identity built without the link: device type 4, with the variant picking the model in the
// text tests (2, 3 and 4, as their case names show).
TDeviceIdentity identity(uint8_t variant)
{
    TDeviceIdentity id;
    id.DeviceType = 4;
    id.Variant = variant;
    return id;
}

TEST(FaultDiagSetup, ReadsTheBankOfTheParameterSetAndTheShuntOfTheCurrentMonitor)
{
    struct Case {
        const char *what;
        Model model;
        uint16_t set; // register 102
        std::vector<RequestSeen> requests;
    };
    // Register 102 picks the bank: 1 reads the block at 2100, while 0 and 0x0302 read the block at
    // 2000, with ParameterSet keeping the low byte 2 of 0x0302. Only the ZV58500 reads nine
    // registers there, reaching the shunt floats at offsets 5 and 7.
    const Case cases[] = {
        {"ZV58300 PC set", Model::ZV58300, 0, {{3, 102, 1}, {3, 2000, 1}, {3, 2010, 2}}},
        {"ZV58300 DIP set", Model::ZV58300, 1, {{3, 102, 1}, {3, 2100, 1}, {3, 2110, 2}}},
        {"ZV58300 set 2 is the PC bank", Model::ZV58300, 0x0302, {{3, 102, 1}, {3, 2000, 1}, {3, 2010, 2}}},
        {"ZV58500 reads its shunt", Model::ZV58500, 0, {{3, 102, 1}, {3, 2000, 9}, {3, 2010, 2}}},
        {"ZV58500 DIP set", Model::ZV58500, 1, {{3, 102, 1}, {3, 2100, 9}, {3, 2110, 2}}},
        {"ZV58700", Model::ZV58700, 0, {{3, 102, 1}, {3, 2000, 1}, {3, 2010, 2}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ChainBench cb(c.model);
        cb.dev.withRegisters([&](devsim::RegisterImage &r) {
            r[102] = c.set;
            // Both banks hold the same values, so the cases differ only in the addresses read.
            r[2000] = r[2100] = 0x0201;
            r.setFloat(2005, 60.0f);
            r.setFloat(2007, 100.0f);
            r.setFloat(2105, 60.0f);
            r.setFloat(2107, 100.0f);
            r[2010] = r[2110] = 0x0101;
        });
        const TDeviceIdentity id = cb.identify();
        TFaultDiagSetup setup;
        FaultDiagChain chain(setup);
        EXPECT_EQ(runChain(cb, chain, chain.startSetup(id)), DiagnosisChain::Outcome::SetupDone);
        EXPECT_EQ(cb.seen(), c.requests);
        EXPECT_EQ(chain.step(), 0);
        EXPECT_EQ(setup.ParameterSet, uint8_t(c.set));
        // Display mode 1 comes from the word 0x0101 read at 2010 or 2110.
        EXPECT_EQ(setup.DisplayMode, 1);
        if (c.model == Model::ZV58500) {
            // Input 1 behind a shunt of at least 0.05 mV and A is the external shunt.
            EXPECT_EQ(setup.InputWord, 0x0202);
            EXPECT_FLOAT_EQ(setup.ShuntVoltage, 60.0f);
            EXPECT_FLOAT_EQ(setup.ShuntCurrent, 100.0f);
        } else {
            EXPECT_EQ(setup.InputWord, 0x0201);
        }
    }
}

TEST(FaultDiagSetup, A150mVInputWithoutAUsableShuntStaysThe150mVInput)
{
    // Shunts of 0 and 0.04 both lie under the 0.05 named in the setup test, so input code 1 stays
    // 1.
    for (const float shunt : {0.0f, 0.04f}) {
        ChainBench cb(Model::ZV58500);
        cb.dev.withRegisters([&](devsim::RegisterImage &r) {
            r[2000] = 1;
            r.setFloat(2005, shunt);
            r.setFloat(2007, 100.0f);
        });
        const TDeviceIdentity id = cb.identify();
        TFaultDiagSetup setup;
        FaultDiagChain chain(setup);
        runChain(cb, chain, chain.startSetup(id));
        EXPECT_EQ(setup.InputWord, 1) << shunt;
    }
}

TEST(FaultDiagSetup, RefusedRegistersAreNotedAndTheRestIsRead)
{
    struct Case {
        uint16_t refused;
        uint8_t unknown;
    };
    // A refused parameter set reads the PC bank, as the identification takes it.
    for (const Case c : {Case{102, 0}, Case{2100, TFaultDiagSetup::UnknownInput},
                         Case{2110, TFaultDiagSetup::UnknownDisplayMode}}) {
        ChainBench cb(Model::ZV58300);
        // Register 102 holds 1, so wherever it is answered the DIP bank at 2100 is read.
        cb.dev.withRegisters([](devsim::RegisterImage &r) { r[102] = 1; });
        cb.dev.addFault({devsim::Fault::Exception, -1, 3, c.refused});
        const TDeviceIdentity id = cb.identify();
        TFaultDiagSetup setup;
        setup.ParameterSet = 1;
        FaultDiagChain chain(setup);
        EXPECT_EQ(runChain(cb, chain, chain.startSetup(id)), DiagnosisChain::Outcome::SetupDone) << c.refused;
        EXPECT_EQ(setup.Unknown, c.unknown) << c.refused;
        // The second request is the input block: 2000 when 102 was refused and 2100 otherwise,
        // even though ParameterSet was preset to 1.
        EXPECT_EQ(cb.seen()[1].reg, c.refused == 102 ? 2000 : 2100) << c.refused;
    }
}

TEST(FaultDiagMeasurement, ReadsValuesAndStatusOrAcknowledges)
{
    ChainBench cb(Model::ZV58300);
    // Primary, secondary and status. followAcknowledge lets the device answer the acknowledge
    // write, here by taking register 4 from 0x0809 to 0x0009.
    devsim::setLimitLive(cb.dev, {-1234, -25, 0x0809});
    devsim::followAcknowledge(cb.dev);
    const TDeviceIdentity id = cb.identify();
    TFaultDiagSetup setup;
    FaultDiagChain chain(setup);
    runChain(cb, chain, chain.startSetup(id));
    // Clears the log so that seen() at the end holds only the three measurement runs.
    cb.dev.clearLog();

    EXPECT_EQ(runChain(cb, chain, chain.startMeasurement()), DiagnosisChain::Outcome::Done);
    EXPECT_FALSE(chain.acknowledged());
    EXPECT_EQ(chain.readings(), (TFaultDiagReadings{-1234, -25, 0x0809}));

    // The next measurement sends only the acknowledge, function 6 writing 1 to register 11, and
    // reports acknowledged(). The request is used up, so the run after it reads the five registers
    // again.
    chain.requestAcknowledge();
    EXPECT_EQ(runChain(cb, chain, chain.startMeasurement()), DiagnosisChain::Outcome::Done);
    EXPECT_TRUE(chain.acknowledged());
    EXPECT_EQ(cb.dev.reg(4), 0x0009); // the device let go of its request
    EXPECT_EQ(runChain(cb, chain, chain.startMeasurement()), DiagnosisChain::Outcome::Done);
    EXPECT_FALSE(chain.acknowledged());
    EXPECT_EQ(chain.readings().Status, 0x0009);
    EXPECT_EQ(cb.seen(), (std::vector<RequestSeen>{{3, 0, 5}, {6, 11, 1}, {3, 0, 5}}));
}

TEST(FaultDiagMeasurement, TheCurrentMonitorMeasuresAtStep19AndABrokenAnswerTakesNothing)
{
    ChainBench cb(Model::ZV58500);
    devsim::setLimitLive(cb.dev, {15000, 0, 0x1000});
    const TDeviceIdentity id = cb.identify();
    TFaultDiagSetup setup;
    FaultDiagChain chain(setup);
    runChain(cb, chain, chain.startSetup(id));
    chain.startMeasurement();
    // The ZV58500's measurement starts at step 19. That request is dropped unsent, so reset()
    // idles the chain before the real run.
    EXPECT_EQ(chain.step(), 19);
    chain.reset();
    runChain(cb, chain, chain.startMeasurement());
    EXPECT_EQ(chain.readings().Primary, 15000);

    cb.dev.addFault({devsim::Fault::Exception, -1, 3, 0});
    devsim::setLimitLive(cb.dev, {1, 1, 1});
    // An exception to the read at 0 fails the poll, and the primary stays 15000 even though the
    // device now holds 1.
    EXPECT_EQ(runChain(cb, chain, chain.startMeasurement()), DiagnosisChain::Outcome::Failed);
    EXPECT_EQ(chain.readings().Primary, 15000);
}

TEST(FaultDiagTexts, ValueByModelInputAndDisplayMode)
{
    struct Case {
        const char *what;
        uint8_t variant;
        uint16_t input;
        uint8_t displayMode;
        float shuntV, shuntA;
        int16_t r0, r1;
        const char *primary;
        const char *secondary;
        bool primaryVisible, secondaryVisible;
    };
    // On the ZV58300 the primary is raw / 1000 (12000 gives 12.00 mA) and the percent is raw / 10.
    // Display mode 1 swaps which of the two shows, and 2 hides both. A ZV58500 shunt scales raw /
    // 100 mV by amps per mV: 150 / 60 × 100 = 250 A, and with 10000 A the result of 25000 A shows
    // as 25.0 kA. The ZV58700 shows 23050 as 230.5 V.
    const Case cases[] = {
        {"ZV58300 4-20 mA", 2, 0, 0, 0, 0, 12000, 500, "12.00 mA", " 50.0 %", true, false},
        {"ZV58300 0-10 V", 2, 10, 0, 0, 0, 5000, 500, " 5.00 V", " 50.0 %", true, false},
        {"ZV58300 code 8 is volts", 2, 8, 0, 0, 0, 1000, 0, " 1.00 V", "  0.0 %", true, false},
        {"ZV58300 code 16 is milliamperes", 2, 16, 0, 0, 0, 1000, 0, " 1.00 mA", "  0.0 %", true, false},
        {"ZV58300 percent shown", 2, 0, 1, 0, 0, 4000, -25, " 4.00 mA", " -2.5 %", false, true},
        {"ZV58300 other relay control", 2, 0, 2, 0, 0, 4000, 0, " 4.00 mA", "  0.0 %", false, false},
        {"ZV58500 5 A", 3, 0, 0, 0, 0, 2500, 0, " 2.50 A", "", true, false},
        {"ZV58500 150 mV", 3, 1, 0, 0, 0, 12345, 0, "  123 mV", "", true, false},
        {"ZV58500 AC TRMS 150 mV", 3, 0x0201, 1, 0, 0, 12345, 0, "  123 mV", "", true, false},
        {"ZV58500 shunt 60 mV 100 A", 3, 2, 0, 60, 100, 15000, 0, "  250 A", "", true, false},
        {"ZV58500 shunt 60 mV 20 A", 3, 2, 0, 60, 20, 15000, 0, " 50.0 A", "", true, false},
        {"ZV58500 shunt 60 mV 10000 A", 3, 2, 0, 60, 10000, 15000, 0, " 25.0 kA", "", true, false},
        {"ZV58500 shunt 1 mV 0.1 A", 3, 2, 0, 1, 0.1f, 15000, 0, " 15.0 A", "", true, false},
        {"ZV58700 volts", 4, 1, 0, 0, 0, 23050, 0, "230.5 V", "  0.0 %", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TFaultDiagSetup s;
        s.InputWord = c.input;
        s.DisplayMode = c.displayMode;
        s.ShuntVoltage = c.shuntV;
        s.ShuntCurrent = c.shuntA;
        const TFaultDiagValues v = FaultDiagValuesOf(s, {c.r0, c.r1, 0}, identity(c.variant));
        EXPECT_EQ(v.Primary, QString::fromUtf8(c.primary));
        // The ZV58500's secondary text is not checked, only its visibility.
        if (c.variant != 3) {
            EXPECT_EQ(v.Secondary, QString::fromUtf8(c.secondary));
        }
        EXPECT_EQ(v.PrimaryVisible, c.primaryVisible);
        EXPECT_EQ(v.SecondaryVisible, c.secondaryVisible);
    }
}

TEST(FaultDiagTexts, WhatTheDeviceDidNotTellShowsAsDash)
{
    TFaultDiagSetup s;
    s.Unknown = TFaultDiagSetup::UnknownInput | TFaultDiagSetup::UnknownDisplayMode;
    s.DisplayMode = 1; // of an earlier opening
    const TFaultDiagValues v = FaultDiagValuesOf(s, {5000, 500, 0}, identity(2));
    // An unknown input gives a dash, and an unknown display mode ignores the mode 1 kept from
    // before, leaving the primary shown and the secondary hidden.
    EXPECT_EQ(v.Primary, QStringLiteral("-"));
    EXPECT_TRUE(v.PrimaryVisible);
    EXPECT_FALSE(v.SecondaryVisible);
}

TEST(FaultDiagTexts, ShuntScaleKeepsItsDecimalsInBounds)
{
    struct Case {
        float mV, A;
        int decimals;
        bool kA;
    };
    // Decimals rise as the scale shrinks and stay within 0 to 4: 150 mV over 0.01 A and over
    // 0.0001 A both give 4, and 0.1 mV over 10000 A gives 0 in kA.
    for (const Case c : {Case{60, 100, 0, false}, Case{60, 20, 1, false}, Case{60, 10000, 1, true},
                         Case{150, 1, 2, false}, Case{150, 0.01f, 4, false}, Case{0.1f, 10000, 0, true},
                         Case{150, 0.0001f, 4, false}}) {
        const TShuntScale s = FaultDiagShuntScale(c.mV, c.A);
        EXPECT_EQ(s.Decimals, c.decimals) << c.mV << " mV " << c.A << " A";
        EXPECT_EQ(s.KiloAmpere, c.kA) << c.mV << " mV " << c.A << " A";
    }
    // The high byte of the input word names the AC kind; with 0x00 there the text is empty.
    EXPECT_EQ(FaultDiagAcDcText(0x0102), QStringLiteral("AC ARV"));
    EXPECT_EQ(FaultDiagAcDcText(0x0202), QStringLiteral("AC TRMS"));
    EXPECT_EQ(FaultDiagAcDcText(0x0002), QString());
}

TEST(FaultDiagLamps, StatusWordByRowAssignment)
{
    struct Case {
        uint16_t s;
        bool monitor;
        std::array<bool, 7> rows;
        bool panel;
    };
    // The monitor flag moves bits along the seven rows. 0x0100 lights the third row without it and
    // the second with it, 0x4000 the sixth or the fifth, and 0x0020 lights no row on the monitor.
    // Among these, only 0x0010, 0x4000 and 0x8000 turn the panel red.
    const Case cases[] = {
        {0x0010, false, {true, false, false, false, false, false, false}, true},
        {0x0020, false, {false, true, false, false, false, false, false}, false},
        {0x0020, true, {false, false, false, false, false, false, false}, false},
        {0x0100, false, {false, false, true, false, false, false, false}, false},
        {0x0100, true, {false, true, false, false, false, false, false}, false},
        {0x0200, true, {false, false, true, false, false, false, false}, false},
        {0x0400, false, {false, false, false, false, true, false, false}, false},
        {0x0400, true, {false, false, false, true, false, false, false}, false},
        {0x4000, false, {false, false, false, false, false, true, false}, true},
        {0x4000, true, {false, false, false, false, true, false, false}, true},
        {0x8000, false, {false, false, false, false, false, false, true}, true},
        {0x8000, true, {false, false, false, false, false, true, false}, true},
    };
    for (const Case &c : cases) {
        const TFaultDiagLamps l = FaultDiagLampsOf(c.s, c.monitor);
        EXPECT_EQ(l.Rows, c.rows) << std::hex << c.s << " " << c.monitor;
        EXPECT_EQ(l.PanelFault, c.panel) << std::hex << c.s << " " << c.monitor;
    }
    // 0x3809 lights relay, fault output, acknowledge and both limits without a panel fault, and a
    // status of 0 leaves every lamp at its default.
    const TFaultDiagLamps all = FaultDiagLampsOf(0x3809, false);
    EXPECT_TRUE(all.Relay && all.FaultOutput && all.Acknowledge && all.LimitMax && all.LimitMin);
    EXPECT_FALSE(all.PanelFault);
    EXPECT_EQ(FaultDiagLampsOf(0, false), TFaultDiagLamps{});
}

} // namespace
