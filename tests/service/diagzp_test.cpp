// The two-channel amplifiers' diagnosis chains against the simulated device,
// and how ranges and values become texts and lamps.
#include "chainbench.h"
#include "devsim_diagnosis.h"
#include "service/diagzp.h"
#include "support/testsupport.h"

using namespace pv;
using devsim::Model;
using pvtest::ChainBench;
using pvtest::RequestSeen;

namespace {

// Only Send carries on, so a setup run stops at SetupDone instead of going on into a measurement.
DiagnosisChain::Outcome runChain(ChainBench &cb, TwoChannelDiagChain &chain, const ModbusRequest &first)
{
    DiagnosisChain::Outcome last = DiagnosisChain::Outcome::Send;
    cb.run(first, [&](const uint8_t *b, int f, int n) -> std::optional<ModbusRequest> {
        const auto next = chain.answer(b, f, n);
        last = next.outcome;
        return next.outcome == DiagnosisChain::Outcome::Send ? std::optional(next.request) : std::nullopt;
    });
    return last;
}

// Four port blocks at 2000, 2100, 2400 and 2500, each with a signal type in its first register and
// a scale mode three registers on; only the second port is scaled.
void setPorts(devsim::Device &dev)
{
    dev.withRegisters([](devsim::RegisterImage &r) {
        const uint16_t blocks[4] = {2000, 2100, 2400, 2500};
        const uint16_t types[4] = {1, 258, 3, 512};
        for (int k = 0; k < 4; ++k) {
            r[blocks[k]] = types[k];
            r[uint16_t(blocks[k] + 3)] = k == 1 ? 1 : 0;
        }
    });
}

TEST(TwoChannelDiagSetup, SelectsTheSetInUseAndReadsTheFourPortRanges)
{
    for (const Model model : {Model::ZP36500, Model::ZP6150}) {
        ChainBench cb(model);
        cb.dev.setModeValue(3);
        setPorts(cb.dev);
        const TDeviceIdentity id = cb.identify();
        TTwoChannelDiag diag;
        TwoChannelDiagChain chain(diag);
        EXPECT_EQ(runChain(cb, chain, chain.startSetup(id)), DiagnosisChain::Outcome::SetupDone);
        // The set read at 102 is written with function 6 to 1999, its value 3 being the one
        // setModeValue gave. Then come eight registers at 2982 and four from each port block.
        EXPECT_EQ(cb.seen(), (std::vector<RequestSeen>{{3, 102, 1}, {6, 1999, 3}, {3, 2982, 8}, {3, 2000, 4},
                                                       {3, 2100, 4}, {3, 2400, 4}, {3, 2500, 4}}));
        // Byte-exact: the set selection as function 6 on register 1999.
        EXPECT_EQ(cb.dev.requests()[1].left(6), QByteArray::fromHex("4406" "07cf" "0003"));
        const uint16_t types[4] = {1, 258, 3, 512};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(diag.PortReadings[k].SignalType, types[k]) << k;
            EXPECT_EQ(diag.PortReadings[k].ScaleMode, k == 1 ? 1 : 0) << k;
        }
    }
}

TEST(TwoChannelDiagSetup, ARefusedBlockShowsItsPortAsUnknownAndARefusedSetSelectsNothing)
{
    ChainBench cb(Model::ZP36500);
    setPorts(cb.dev);
    // With 102 refused no set is written, and with the third block refused only that port shows
    // kUnknownSignal; the chain still reaches SetupDone.
    cb.dev.addFault({devsim::Fault::Exception, -1, 3, 102});
    cb.dev.addFault({devsim::Fault::Exception, -1, 3, 2400});
    const TDeviceIdentity id = cb.identify();
    TTwoChannelDiag diag;
    TwoChannelDiagChain chain(diag);
    EXPECT_EQ(runChain(cb, chain, chain.startSetup(id)), DiagnosisChain::Outcome::SetupDone);
    for (const RequestSeen &r : cb.seen())
        EXPECT_NE(r.reg, 1999);
    EXPECT_EQ(diag.PortReadings[2].SignalType, kUnknownSignal);
    EXPECT_EQ(TwoChannelOutputText(diag.PortReadings[2]), QStringLiteral("-"));
    EXPECT_EQ(diag.PortReadings[0].SignalType, 1);
}

TEST(TwoChannelDiagMeasurement, ReadsValuesDigitalInputsPowerSupplyAndStatus)
{
    ChainBench cb(Model::ZP6150);
    // Four port values, four digital input words, the power word, the supply in tenths (241 gives
    // 24.1 V) and the status word.
    devsim::setTwoChannelLive(cb.dev, {{50.0f, 12.5f, 100.0f, -1.0f}, {1, 0x0100, 0, 0}, 0x0100, 241, 0x4003});
    TTwoChannelDiag diag;
    TwoChannelDiagChain chain(diag);
    EXPECT_EQ(runChain(cb, chain, chain.startMeasurement()), DiagnosisChain::Outcome::Done);
    // The eight registers at 6402 hold the four float values, two registers each.
    EXPECT_EQ(cb.seen(), (std::vector<RequestSeen>{{3, 6402, 8}, {3, 6469, 4}, {3, 6477, 1}, {3, 20, 1}, {3, 58, 1}}));
    EXPECT_FLOAT_EQ(diag.PortReadings[0].Value, 50.0f);
    EXPECT_FLOAT_EQ(diag.PortReadings[3].Value, -1.0f);
    EXPECT_TRUE(diag.PortReadings[0].DigitalInput);
    EXPECT_FALSE(diag.PortReadings[1].DigitalInput); // only the low byte counts
    EXPECT_FALSE(diag.PowerOk);                        // likewise
    EXPECT_FLOAT_EQ(diag.SupplyVoltage, 24.1f);
    EXPECT_EQ(diag.DeviceStatus, 0x4003);

    // A broken answer at the last step takes nothing of the whole poll.
    const TTwoChannelDiag before = diag;
    devsim::setTwoChannelLive(cb.dev, {});
    // With the live values zeroed and the last read, at 58, answered from another address, the
    // chain fails and diag keeps every value of the last good poll, not just the last step's.
    cb.dev.addFault({devsim::Fault::WrongAddress, -1, 3, 58});
    EXPECT_EQ(runChain(cb, chain, chain.startMeasurement()), DiagnosisChain::Outcome::Failed);
    EXPECT_EQ(diag, before);
}

TEST(TwoChannelDiagTexts, InputsByRangeCodeAndScaling)
{
    struct Case {
        uint16_t type, scale;
        float x;
        const char *text;
    };
    // Codes 0 to 3 are current ranges and 256 to 259 voltage ranges; at 50 %, code 1 gives 4 + 0.5
    // × 16 = 12 mA. Scale mode 1 shows percent for code 1, and scale 2 shows percent even for the
    // unknown code 999. Codes 4 and 512 show a dash.
    const Case cases[] = {
        {0, 0, 50, "10.000 mA"}, {1, 0, 50, "12.000 mA"}, {1, 1, 50, " 50.00 %"}, {2, 0, 50, " 5.000 mA"},
        {3, 0, 50, " 6.000 mA"}, {256, 0, 50, " 5.000 V"}, {257, 0, 50, " 6.000 V"}, {258, 0, 50, " 2.500 V"},
        {259, 0, 50, " 3.000 V"}, {4, 0, 50, "-"},          {512, 0, 50, "-"},        {999, 2, -12.5f, "-12.50 %"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TwoChannelInputText({c.type, c.scale, c.x, false}), QString::fromLatin1(c.text)) << c.type;
}

TEST(TwoChannelDiagTexts, OutputsByRangeCodeWithTheDivisorOfTheRangeFromZero)
{
    struct Case {
        uint16_t type;
        float x;
        const char *text;
    };
    // Outputs ignore the scale mode and measure from zero: code 1 at 50 % gives 10 mA like code 0,
    // and 259 gives 2.5 V like 258. Codes 512 and 768 show a dash.
    const Case cases[] = {
        {0, 50, "10.000 mA"}, {1, 50, "10.000 mA"}, {2, 50, " 5.000 mA"}, {3, 50, " 5.000 mA"},
        {256, 50, " 5.000 V"}, {257, 50, " 5.000 V"}, {258, 50, " 2.500 V"}, {259, 50, " 2.500 V"},
        {512, 50, "-"},       {768, 50, "-"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TwoChannelOutputText({c.type, 1, c.x, false}), QString::fromLatin1(c.text)) << c.type;
}

TEST(TwoChannelDiagLamps, StatusBitsByWindow)
{
    using M = TwoChannelModel;
    // Bit 0x2000 lights the group lamp red only on the ZP36500, and 0x4000 lights it yellow only
    // on the ZP6150.
    EXPECT_EQ(TwoChannelLampsOf(0x2000, true, M::ZP36500).Group, Lamp::Red);
    EXPECT_EQ(TwoChannelLampsOf(0x2000, true, M::ZP6150).Group, Lamp::Off);
    EXPECT_EQ(TwoChannelLampsOf(0x4000, true, M::ZP6150).Group, Lamp::Yellow);
    EXPECT_EQ(TwoChannelLampsOf(0x4000, true, M::ZP36500).Group, Lamp::Off);
    EXPECT_EQ(TwoChannelLampsOf(0, true, M::ZP36500).Power, Lamp::Green);
    EXPECT_EQ(TwoChannelLampsOf(0, false, M::ZP36500).Power, Lamp::Red);
    // In 0x0F03 the two low bits light the range lamps of both inputs and 0x0F00 lights all four
    // port lamps; 0x0400 alone lights the third.
    const TTwoChannelLamps all = TwoChannelLampsOf(0x0F03, true, M::ZP6150);
    EXPECT_TRUE(all.RangeAI1 && all.RangeAI2);
    EXPECT_EQ(all.ConfigPort, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(TwoChannelLampsOf(0x0400, true, M::ZP6150).ConfigPort, (std::array<bool, 4>{false, false, true, false}));
    // The panel is red while a red lamp is lit, green again when none is.
    struct Case {
        uint16_t s;
        bool power;
        M model;
        bool panel;
    };
    // A yellow group lamp leaves the panel green; a range bit, a port bit, the red group lamp or a
    // failed supply turns it red.
    for (const Case c : {Case{0, true, M::ZP36500, false}, Case{0x4000, true, M::ZP6150, false},
                         Case{0x2000, true, M::ZP36500, true}, Case{0x0001, true, M::ZP6150, true},
                         Case{0x0800, true, M::ZP6150, true}, Case{0, false, M::ZP6150, true}})
        EXPECT_EQ(TwoChannelLampsOf(c.s, c.power, c.model).PanelFault, c.panel) << std::hex << c.s;
}

} // namespace
