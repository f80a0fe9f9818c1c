// The transmitter diagnosis chains against the simulated device, and how
// their values become texts, lamps and the panel colour.
#include "chainbench.h"
#include "common/catalogue.h"
#include "link/modbuslink.h"
#include "service/diagnosis.h"
#include "service/diagtexts.h"
#include "support/testsupport.h"

using namespace pv;
using namespace pv::diag;
using devsim::Model;
using pvtest::ChainBench;
using pvtest::RequestSeen;

namespace {

// Runs the setup chain through to the end of the first measurement.
DiagChain::Outcome runSetup(ChainBench &cb, DiagChain &chain, const TDeviceIdentity &id,
                            bool *setupSeen = nullptr)
{
    // Starts at Send so that a run in which no answer arrives at all, because the link fell
    // silent, reports Send: the chain neither finished nor failed.
    DiagChain::Outcome last = DiagChain::Outcome::Send;
    // Each answer goes to chain.answer. Send and SetupDone both carry a next request, so the run
    // passes from the end of the setup straight into the first measurement. Done or Failed returns
    // nothing, which ends the bench's run.
    cb.run(chain.startSetup(id), [&](const uint8_t *b, int f, int n) -> std::optional<ModbusRequest> {
        const auto next = chain.answer(b, f, n);
        last = next.outcome;
        if (next.outcome == DiagChain::Outcome::SetupDone && setupSeen)
            *setupSeen = true;
        if (next.outcome == DiagChain::Outcome::Send || next.outcome == DiagChain::Outcome::SetupDone)
            return next.request;
        return std::nullopt;
    });
    // The outcome of the last answer taken: Done when setup and measurement both went through,
    // Failed when a step broke the chain, and Send when the link fell silent mid-chain.
    return last;
}

struct SetupCase {
    const char *name;
    Model model;
    uint16_t firmware;
    uint16_t mode; // register 22: 1 PC, 0 DIP switches
    std::vector<RequestSeen> requests;
};

class DiagSetupChain : public ::testing::TestWithParam<SetupCase> {};

TEST_P(DiagSetupChain, ReadsTheRegistersOfTheDeviceAndItsModeThenPolls)
{
    const SetupCase &c = GetParam();
    ChainBench cb(c.model);
    cb.dev.setIdentity(0, 'A', c.firmware);
    cb.dev.setModeValue(c.mode);
    // identify() clears the device's request log, so seen() below lists only what the chain sent.
    const TDeviceIdentity id = cb.identify();

    TDiagSetup setup;
    DiagChain chain(setup);
    bool setupDone = false;
    // The outcome is Done rather than SetupDone because runSetup carries on through the first
    // measurement; the flag shows that SetupDone was passed on the way.
    EXPECT_EQ(runSetup(cb, chain, id, &setupDone), DiagChain::Outcome::Done);
    EXPECT_TRUE(setupDone);
    std::vector<RequestSeen> expected = c.requests;
    // The measurement that follows every setup reads four registers from 0, one at 17 and two at
    // 12. The failure test aims its faults at these same steps as value, status and output.
    for (RequestSeen r : {RequestSeen{3, 0, 4}, RequestSeen{3, 17, 1}, RequestSeen{3, 12, 2}})
        expected.push_back(r);
    EXPECT_EQ(cb.seen(), expected);
    EXPECT_EQ(chain.step(), 0);
}

// The Z81K73400 reads 20 and 5004 whatever its mode. The others read 5100, 5200 and 5207 with mode
// 1, and the same registers 20 higher with mode 0. The ZK73100 adds 5310 before the last read, and
// with firmware 0x0200 it reads five registers at 5200 where 0x01FF reads one.
INSTANTIATE_TEST_SUITE_P(
    Devices, DiagSetupChain,
    ::testing::Values(
        SetupCase{"Z81K73400", Model::Z81K73400, 0x0312, 1, {{3, 20, 2}, {3, 5004, 2}}},
        SetupCase{"ZK73300_pc", Model::ZK73300, 0x0312, 1, {{3, 5100, 2}, {3, 5200, 1}, {3, 5207, 1}}},
        SetupCase{"ZK73300_dip", Model::ZK73300, 0x0312, 0, {{3, 5120, 2}, {3, 5220, 1}, {3, 5227, 1}}},
        SetupCase{"ZK73100_adjustable", Model::ZK73100, 0x0200, 1,
                  {{3, 5100, 2}, {3, 5200, 5}, {3, 5310, 1}, {3, 5207, 1}}},
        SetupCase{"ZK73100_old", Model::ZK73100, 0x01FF, 0,
                  {{3, 5120, 2}, {3, 5220, 1}, {3, 5310, 1}, {3, 5227, 1}}},
        SetupCase{"Z81K74100", Model::Z81K74100, 0x0312, 1, {{3, 5100, 2}, {3, 5200, 1}, {3, 5207, 1}}}),
    [](const auto &info) { return std::string(info.param.name); });

// 5100 gives the sensor code 30, the low byte of 0x0108 gives output type 8, and the low nibble of
// 0x0032 gives kind 2. The floats at 5201 and 5203 give the range 2 to 8, and 5207 gives fault
// mode 3.
TEST(DiagSetup, TakesSensorOutputFaultModeAndAdjustableRangeOfAZK73100)
{
    ChainBench cb(Model::ZK73100);
    cb.dev.setIdentity(0, 'A', 0x0210);
    cb.dev.withRegisters([](devsim::RegisterImage &r) {
        r[5100] = 30;
        r[5200] = 0x0108; // the high byte is not the output type
        r.setFloat(5201, 2.0f);
        r.setFloat(5203, 8.0f);
        r[5310] = 0x0032; // the kind is the low nibble
        r[5207] = 3;
    });
    const TDeviceIdentity id = cb.identify();
    TDiagSetup setup;
    DiagChain chain(setup);
    runSetup(cb, chain, id);
    TDiagSetup expected;
    expected.SensorCode = 30;
    expected.OutputType = 8;
    expected.ErrorMode = 3;
    expected.CharacteristicKind = 2;
    expected.OutputStart = 2.0f;
    expected.OutputEnd = 8.0f;
    EXPECT_EQ(setup, expected);
}

TEST(DiagSetup, Z81K73400TakesOutputFromTheSwitchesUnlessAllAreOff)
{
    struct Case {
        uint32_t dip, config;
        uint8_t outputType, errorMode;
    };
    // In the first case every switch is off (dip 0), so the output type and fault mode come from
    // the configuration word. The second case keeps that word yet gets 2 and 0, and the third also
    // gets its values from the switches.
    for (const Case c : {Case{0, 0x000B0000u, 3, 1}, Case{0x00020000u, 0x000B0000u, 2, 0},
                         Case{0x00080001u, 0x00030000u, 0, 1}}) {
        ChainBench cb(Model::Z81K73400);
        cb.dev.withRegisters([&](devsim::RegisterImage &r) {
            r.setU32(20, c.dip);
            r.setU32(5004, c.config);
        });
        const TDeviceIdentity id = cb.identify();
        TDiagSetup setup;
        setup.SensorCode = 9; // not the Z81K73400's to change
        DiagChain chain(setup);
        runSetup(cb, chain, id);
        // The raw words are kept as read, whichever source the type and mode came from.
        EXPECT_EQ(setup.DipWord, c.dip);
        EXPECT_EQ(setup.ConfigWord, c.config);
        EXPECT_EQ(setup.OutputType, c.outputType) << std::hex << c.dip << " " << c.config;
        EXPECT_EQ(setup.ErrorMode, c.errorMode) << std::hex << c.dip << " " << c.config;
        EXPECT_EQ(setup.SensorCode, 9);
    }
}

TEST(DiagMeasurement, TakesValueColdJunctionStatusAndOutput)
{
    ChainBench cb(Model::ZK73300);
    // The three floats come back as value, cold junction and output, and the two status bytes as
    // high then low, in the order TDiagReadings lists them.
    devsim::setLiveValues(cb.dev, {412.5f, 22.25f, 61.0f});
    devsim::setStatus(cb.dev, 0x40, 0x06);
    TDiagSetup setup;
    DiagChain chain(setup);
    DiagChain::Outcome last{};
    cb.run(chain.startMeasurement(), [&](const uint8_t *b, int f, int n) -> std::optional<ModbusRequest> {
        const auto next = chain.answer(b, f, n);
        last = next.outcome;
        return next.outcome == DiagChain::Outcome::Send ? std::optional(next.request) : std::nullopt;
    });
    EXPECT_EQ(last, DiagChain::Outcome::Done);
    EXPECT_EQ(chain.readings(), (TDiagReadings{412.5f, 22.25f, 0x40, 0x06, 61.0f}));
}

// A broken answer ends the chain and takes nothing, whichever step it hits.
TEST(DiagChainFailure, ABrokenAnswerEndsTheChainAndChangesNothing)
{
    // Each rule hits one measurement read, named by function and first register; the short-frame
    // rule carries two more numbers of its own.
    struct Case {
        const char *what;
        devsim::FaultRule rule;
    };
    const Case cases[] = {
        {"exception to the status", {devsim::Fault::Exception, -1, 3, 17}},
        {"wrong function to the output", {devsim::Fault::WrongFunction, -1, 3, 12}},
        {"short answer to the value", {devsim::Fault::ShortFrame, -1, 3, 0, 40, 6}},
        {"other slave to the value", {devsim::Fault::WrongAddress, -1, 3, 0}},
    };
    // A fresh bench and chain per case, so one case's fault never reaches the next.
    for (const Case &c : cases) {
        ChainBench cb(Model::ZK73300);
        devsim::setLiveValues(cb.dev, {50.0f, 20.0f, 50.0f});
        cb.dev.addFault(c.rule);
        TDiagSetup setup;
        DiagChain chain(setup);
        DiagChain::Outcome last = DiagChain::Outcome::Send;
        cb.run(chain.startMeasurement(), [&](const uint8_t *b, int f, int n) -> std::optional<ModbusRequest> {
            const auto next = chain.answer(b, f, n);
            last = next.outcome;
            return next.outcome == DiagChain::Outcome::Send ? std::optional(next.request) : std::nullopt;
        });
        if (c.rule.kind == devsim::Fault::ShortFrame) {
            // A short frame fails its CRC: the link repeats and then falls silent.
            EXPECT_EQ(last, DiagChain::Outcome::Send) << c.what;
            // The run stopped on the bench's time limit, not because the chain ended, so the chain
            // still waits at a step.
            EXPECT_NE(chain.step(), 0) << c.what;
        } else {
            EXPECT_EQ(last, DiagChain::Outcome::Failed) << c.what;
            EXPECT_EQ(chain.step(), 0) << c.what;
        }
        // Nothing is taken, not even from reads answered before the fault, such as the value at
        // register 0 ahead of a fault on status or output.
        EXPECT_EQ(chain.readings(), TDiagReadings{}) << c.what;
    }
}

TEST(DiagChainFailure, AFailedSetupKeepsTheSetupOfTheLastOpening)
{
    ChainBench cb(Model::ZK73100);
    // A wrong function, unlike the exceptions in the next test, fails the setup outright.
    cb.dev.addFault({devsim::Fault::WrongFunction, -1, 3, 5310});
    const TDeviceIdentity id = cb.identify();
    TDiagSetup setup;
    setup.SensorCode = 30;
    setup.CharacteristicKind = 2;
    // The whole setup, including fields from reads made before 5310, must still equal this copy
    // after the failure.
    const TDiagSetup before = setup;
    DiagChain chain(setup);
    EXPECT_EQ(runSetup(cb, chain, id), DiagChain::Outcome::Failed);
    EXPECT_EQ(setup, before);
}

// A device that refuses one setup register is still diagnosed: the chain goes
// on, notes what it could not learn and keeps the rest.
TEST(DiagChainFailure, ARefusedSetupRegisterIsNotedAsUnknownAndTheChainGoesOn)
{
    // Per case: the register the device refuses, the Unknown bits expected, and which of value,
    // output and fault output still count as known.
    struct Case {
        const char *what;
        Model model;
        uint16_t refused;
        uint8_t unknown;
        bool valueKnown, outputKnown, faultOutputKnown;
    };
    // Refusing the switches (20) of a Z81K73400 leaves no gap, while refusing its configuration
    // word marks both output and fault mode. On the ZK73100 a refused kind leaves the value
    // unknown, just as a refused sensor does on the ZK73300.
    const Case cases[] = {
        {"sensor", Model::ZK73300, 5100, TDiagSetup::UnknownSensor, false, true, true},
        {"output", Model::ZK73300, 5200, TDiagSetup::UnknownOutput, true, false, false},
        {"fault mode", Model::ZK73300, 5207, TDiagSetup::UnknownErrorMode, true, true, false},
        {"characteristic kind", Model::ZK73100, 5310, TDiagSetup::UnknownKind, false, true, true},
        {"switches of a Z81K73400", Model::Z81K73400, 20, 0, true, true, true},
        {"configuration word of a Z81K73400", Model::Z81K73400, 5004,
         TDiagSetup::UnknownOutput | TDiagSetup::UnknownErrorMode, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ChainBench cb(c.model);
        cb.dev.withRegisters([](devsim::RegisterImage &r) { r[5100] = 30; }); // the ZK73100's characteristic
        // An exception answer, unlike a wrong function, is what the chain notes and steps past.
        cb.dev.addFault({devsim::Fault::Exception, -1, 3, c.refused});
        const TDeviceIdentity id = cb.identify();
        TDiagSetup setup;
        DiagChain chain(setup);
        bool setupDone = false;
        EXPECT_EQ(runSetup(cb, chain, id, &setupDone), DiagChain::Outcome::Done);
        EXPECT_TRUE(setupDone);
        EXPECT_EQ(setup.Unknown, c.unknown);
        EXPECT_EQ(DiagValueKnown(setup, id.DeviceType), c.valueKnown);
        // With the flag set, the fault output is asked for as well. It also needs the fault mode,
        // so a refused 5207 keeps the output known but not the fault output.
        EXPECT_EQ(DiagOutputKnown(setup, false), c.outputKnown);
        EXPECT_EQ(DiagOutputKnown(setup, true), c.faultOutputKnown);
        // A later setup the device answers in full forgets the gaps.
        cb.dev.clearFaults();
        runSetup(cb, chain, id);
        EXPECT_EQ(setup.Unknown, 0);
    }
}

TEST(DiagChainFailure, AnAnswerForNoStepFails)
{
    TDiagSetup setup;
    DiagChain chain(setup);
    // A read answer handed to a chain that was never started; with no step waiting for it, it
    // fails.
    const uint8_t answer[] = {68, 3, 2, 0, 1, 0, 0};
    EXPECT_EQ(chain.answer(answer, 0, 7).outcome, DiagChain::Outcome::Failed);
}

class DiagTexts : public ::testing::Test {
protected:
    void SetUp() override { translateUnit(QStringLiteral("xx"), "diag"); }
};

TEST_F(DiagTexts, ValueUnitByDeviceSensorAndCharacteristic)
{
    struct Case {
        uint8_t type, sensor, kind;
        int tempUnit;
        const char *unit;
    };
    // Device types 0 and 2 give different units for the same sensor: 48 is Ohm on one and °C on
    // the other. With type 2 and sensor 30 the kind decides (1 Ohm, 2 mV, 3 %), and kinds 0 and 7
    // fall to a temperature, in °F when tempUnit is 1. Sensors 9 and 10 stay mV whatever tempUnit
    // says.
    const Case cases[] = {
        {0, 8, 0, 0, " %"},         {0, 9, 0, 0, " mV"},       {0, 10, 0, 1, " mV"},
        {0, 48, 0, 0, " Ohm"},      {0, 5, 0, 1, " \u00B0F"},  {2, 5, 0, 0, " Ohm"},
        {2, 6, 0, 0, " mV"},        {2, 7, 0, 1, " mV"},       {2, 8, 0, 0, " %"},
        {2, 48, 0, 0, " \u00B0C"},  {2, 30, 1, 1, " Ohm"},     {2, 30, 2, 1, " mV"},
        {2, 30, 3, 0, " %"},        {2, 30, 0, 1, " \u00B0F"}, {2, 30, 7, 0, " \u00B0C"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DiagValueUnit(c.type, c.sensor, c.kind, c.tempUnit), QString::fromUtf8(c.unit))
            << int(c.type) << "/" << int(c.sensor) << "/" << int(c.kind);
}

TEST_F(DiagTexts, OnlyTemperaturesAreShownInFahrenheit)
{
    // The value is taken as Celsius and turned to Fahrenheit only under the °F unit, so 100 × 9 /
    // 5 + 32 gives 212.0. Other units keep the number, rounded to one decimal.
    EXPECT_EQ(DiagValueText(100.0f, QString::fromUtf8(" \u00B0F")), QString::fromUtf8("212.0 \u00B0F"));
    EXPECT_EQ(DiagValueText(100.0f, QString::fromUtf8(" \u00B0C")), QString::fromUtf8("100.0 \u00B0C"));
    EXPECT_EQ(DiagValueText(100.0f, QStringLiteral(" mV")), QStringLiteral("100.0 mV"));
    EXPECT_EQ(DiagValueText(-3.26f, QStringLiteral(" %")), QStringLiteral("-3.3 %"));
    // The cold junction text takes the unit as a flag, 1 for °F; with 0 the short number 2.0 comes
    // out padded with a space.
    EXPECT_EQ(DiagColdJunctionText(100.0f, 1), QString::fromUtf8("212.0 \u00B0F"));
    EXPECT_EQ(DiagColdJunctionText(2.0f, 0), QString::fromUtf8(" 2.0 \u00B0C"));
}

TEST_F(DiagTexts, OutputValueAndFaultValueByOutputTypeAndFaultMode)
{
    struct Case {
        uint8_t type;
        float at50;
        float fault[4]; // fault modes 1, 2, 3, other
        const char *unit;
    };
    // With the range 2 to 8, the adjustable types 8 and 9 put 50 % at 2 + 0.5 × 6 = 5, fault mode
    // 1 at the start 2 and mode 3 at the end 8. Type 1 puts 50 % at 12 mA, halfway between 4 and
    // 20.
    const Case cases[] = {
        {0, 10.0f, {0, 0, 20, 22}, "mA"},     {1, 12.0f, {4, 3.5f, 20, 22}, "mA"},
        {2, 5.0f, {0, 0, 10, 11}, "V"},       {3, 2.5f, {0, 0, 5, 5.5f}, "V"},
        {4, 5.0f, {0, 0, 10, 11}, "mA"},      {5, 6.0f, {2, 1.75f, 10, 11}, "mA"},
        {6, 6.0f, {2, 1.75f, 10, 11}, "V"},   {7, 3.0f, {1, 0.875f, 5, 5.5f}, "V"},
        {8, 5.0f, {2, 0, 8, 11}, "V"},        {9, 5.0f, {2, 0, 8, 22}, "mA"},
        {12, 10.0f, {0, 0, 20, 22}, "mA"},
    };
    for (const Case &c : cases) {
        const uint8_t modes[4] = {1, 2, 3, 0};
        for (int m = 0; m < 4; ++m) {
            TDiagSetup s;
            s.OutputType = c.type;
            s.ErrorMode = modes[m];
            s.OutputStart = 2.0f;
            s.OutputEnd = 8.0f;
            const TDiagOutput out = DiagOutput(s, 50.0f, true);
            EXPECT_FLOAT_EQ(out.Value, c.at50) << int(c.type);
            EXPECT_FLOAT_EQ(out.FaultValue, c.fault[m]) << int(c.type) << " mode " << int(modes[m]);
            EXPECT_EQ(out.Unit, QString::fromLatin1(c.unit)) << int(c.type);
        }
    }
}

TEST_F(DiagTexts, OutputTexts)
{
    TDiagSetup s;
    s.OutputType = 1;
    s.ErrorMode = 2;
    // The output gets two decimals and the percent one. With the last argument set, the fault
    // value 3.50 of type 1, mode 2 replaces the value and ERROROUT replaces the percent.
    EXPECT_EQ(DiagOutputText(DiagOutput(s, 50.0f, false), 50.0f, false), QStringLiteral("12.00 mA (50.0 %)"));
    EXPECT_EQ(DiagOutputText(DiagOutput(s, 50.0f, false), 50.0f, true), QStringLiteral("3.50 mA (ERROROUT)"));
    // Without the adjustable range the device cannot say where its output stands.
    s.OutputType = 8;
    s.OutputStart = 0.0f;
    s.OutputEnd = 10.0f;
    // Passing false to DiagOutput leaves type 8 at 0.00 V; with true, the range 0 to 10 puts 73 %
    // at 7.30 V.
    EXPECT_EQ(DiagOutputText(DiagOutput(s, 73.0f, false), 73.0f, false), QStringLiteral("0.00 V (73.0 %)"));
    EXPECT_EQ(DiagOutputText(DiagOutput(s, 73.0f, true), 73.0f, false), QStringLiteral("7.30 V (73.0 %)"));
}

TEST(DiagLamps, StatusBitsLightTheirLampsAndAnyBitTurnsThePanelRed)
{
    struct Case {
        uint8_t h, l;
        TDiagLamps lamps;
    };
    const auto lamps = [](bool range, bool brk, bool para, bool input, bool dev, bool panel, bool out) {
        return TDiagLamps{range, brk, para, input, dev, panel, out};
    };
    // Each lamp has its own bits: high 0x80 range; low 0x02 or 0x04 break; high 0x02 or 0x14
    // parameter; high 0x01 or low 0x80 input; high 0x08, low 0x40 or low 0x20 device; high 0x40
    // output. Every nonzero case turns the panel red, even high 0x20 and low 0x01, which light no
    // lamp.
    const Case cases[] = {
        {0x00, 0x00, lamps(false, false, false, false, false, false, false)},
        {0x80, 0x00, lamps(true, false, false, false, false, true, false)},
        {0x00, 0x02, lamps(false, true, false, false, false, true, false)},
        {0x00, 0x04, lamps(false, true, false, false, false, true, false)},
        {0x02, 0x00, lamps(false, false, true, false, false, true, false)},
        {0x14, 0x00, lamps(false, false, true, false, false, true, false)},
        {0x01, 0x00, lamps(false, false, false, true, false, true, false)},
        {0x00, 0x80, lamps(false, false, false, true, false, true, false)},
        {0x08, 0x00, lamps(false, false, false, false, true, true, false)},
        {0x00, 0x40, lamps(false, false, false, false, true, true, false)},
        {0x00, 0x20, lamps(false, false, false, false, true, true, false)},
        {0x40, 0x00, lamps(false, false, false, false, false, true, true)},
        {0x20, 0x00, lamps(false, false, false, false, false, true, false)}, // red panel, no lamp
        {0x00, 0x01, lamps(false, false, false, false, false, true, false)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DiagLampsOf(c.h, c.l), c.lamps) << std::hex << int(c.h) << " " << int(c.l);
}

} // namespace
