// The simulation's setup reads against the simulated device, the input and
// output tables, and the two writes.
#include "chainbench.h"
#include "link/answercheck.h"
#include "link/modbuslink.h"
#include "service/simulation.h"
#include "support/testsupport.h"

#include <bit>
#include <cmath>

using namespace pv;
using devsim::Model;
using pvtest::ChainBench;
using pvtest::RequestSeen;

namespace {

// runRead feeds each answer to chain.answer and sends the request it returns for as long as the
// outcome is Send. It returns the last outcome, which stays Send if no answer ever arrived.
SimReadChain::Outcome runRead(ChainBench &cb, SimReadChain &chain, const TDeviceIdentity &id)
{
    SimReadChain::Outcome last = SimReadChain::Outcome::Send;
    cb.run(chain.start(id), [&](const uint8_t *b, int f, int n) -> std::optional<ModbusRequest> {
        const auto next = chain.answer(b, f, n);
        last = next.outcome;
        return next.outcome == SimReadChain::Outcome::Send ? std::optional(next.request) : std::nullopt;
    });
    return last;
}

// Each case expects three function 3 reads in order: six registers at the sensor block, then the
// simulation state, then five registers from 1000. The ZK73500 case reads at 5120 and 5220 instead
// of 5100 and 5200. On the ZK73100, firmware 0x0200 reads five registers at 5200, where 0x0199
// reads only one.
TEST(SimRead, ReadsSensorOutputAndSimulationStateOfTheActiveSet)
{
    struct Case {
        Model model;
        uint16_t firmware, mode;
        std::vector<RequestSeen> requests;
    };
    const Case cases[] = {
        {Model::ZK73300, 0x0312, 1, {{3, 5100, 6}, {3, 5200, 1}, {3, 1000, 5}}},
        {Model::ZK73500, 0x0312, 0, {{3, 5120, 6}, {3, 5220, 1}, {3, 1000, 5}}},
        {Model::ZK73100, 0x0200, 1, {{3, 5100, 6}, {3, 5200, 5}, {3, 1000, 5}}},
        {Model::ZK73100, 0x0199, 1, {{3, 5100, 6}, {3, 5200, 1}, {3, 1000, 5}}},
    };
    for (const Case &c : cases) {
        ChainBench cb(c.model);
        cb.dev.setIdentity(0, 'A', c.firmware);
        cb.dev.setModeValue(c.mode);
        const TDeviceIdentity id = cb.identify();
        SimReadChain chain;
        EXPECT_EQ(runRead(cb, chain, id), SimReadChain::Outcome::Done);
        EXPECT_EQ(cb.seen(), c.requests) << devsim::modelInfo(c.model).name << " mode " << c.mode;
    }
}

// The setup must carry the register contents as written: the floats at 5102, 5104, 5201 and 5203,
// the 8 at 5200, and the state given to setSimulation.
TEST(SimRead, TakesTheValuesAsTheDeviceDeliversThem)
{
    ChainBench cb(Model::ZK73100);
    cb.dev.setIdentity(0, 'A', 0x0300);
    cb.dev.withRegisters([](devsim::RegisterImage &r) {
        r[5100] = 0x0106;
        r.setFloat(5102, -10.0f);
        r.setFloat(5104, 60.0f);
        r[5200] = 8;
        r.setFloat(5201, 1.0f);
        r.setFloat(5203, 9.0f);
    });
    devsim::setSimulation(cb.dev, 2, 33.5f, 75.0f);
    const TDeviceIdentity id = cb.identify();
    SimReadChain chain;
    runRead(cb, chain, id);
    EXPECT_EQ(chain.setup(), (TSimSetup{6, -10.0f, 60.0f, 8, true, 1.0f, 9.0f, 2, 33.5f, 75.0f}));
}

// When the read at 1000 is answered with an exception, the chain reports Failed. Its setup then
// compares equal to a default TSimSetup and its step is 0.
TEST(SimRead, ABrokenAnswerKeepsWhatWasReadBefore)
{
    ChainBench cb(Model::ZK73300);
    cb.dev.addFault({devsim::Fault::Exception, -1, 3, 1000});
    const TDeviceIdentity id = cb.identify();
    SimReadChain chain;
    EXPECT_EQ(runRead(cb, chain, id), SimReadChain::Outcome::Failed);
    EXPECT_EQ(chain.setup(), TSimSetup{});
    EXPECT_EQ(chain.step(), 0);
}

// Only type 2 with sensor 30 and unit 1 gives the °F button; type 0 with sensor 3 stays in °C
// although unit is 1. The temperature conversions change only Fahrenheit values and pass every
// other kind through unchanged.
TEST(SimInputKinds, ByDeviceTypeSensorAndTemperatureUnit)
{
    struct Case {
        uint8_t type, sensor;
        int unit;
        SimInput button;
        const char *text;
    };
    const Case cases[] = {
        {0, 8, 0, SimInput::Poti, "%"},          {0, 9, 0, SimInput::MilliVolt, "mV"},
        {0, 10, 1, SimInput::MilliVolt, "mV"},   {0, 48, 0, SimInput::Ohm, "Ohm"},
        {0, 3, 1, SimInput::Celsius, "\u00B0C"}, // the Z81K74100 simulates in °C only
        {2, 5, 1, SimInput::Ohm, "Ohm"},         {2, 6, 0, SimInput::MilliVolt, "mV"},
        {2, 7, 0, SimInput::MilliVolt, "mV"},    {2, 8, 1, SimInput::Poti, "%"},
        {2, 0, 0, SimInput::Celsius, "\u00B0C"}, {2, 30, 1, SimInput::Fahrenheit, "\u00B0F"},
    };
    for (const Case &c : cases) {
        const TSimInputKind k = SimInputKindOf(c.type, c.sensor, c.unit);
        EXPECT_EQ(k.Button, c.button) << int(c.type) << "/" << int(c.sensor);
        EXPECT_EQ(k.Unit, QString::fromUtf8(c.text)) << int(c.type) << "/" << int(c.sensor);
    }
    EXPECT_FLOAT_EQ(ToDisplayTemperature(SimInput::Fahrenheit, 100.0f), 212.0f);
    EXPECT_FLOAT_EQ(FromDisplayTemperature(SimInput::Fahrenheit, 212.0f), 100.0f);
    EXPECT_FLOAT_EQ(ToDisplayTemperature(SimInput::Celsius, 100.0f), 100.0f);
    EXPECT_FLOAT_EQ(FromDisplayTemperature(SimInput::MilliVolt, 212.0f), 212.0f);
}

// The percent sent is the value's place between ClickMin and ClickMax, so 12 mA in 4 to 20 gives
// 50 %, and SimOutputValue turns it back. Type 8 clicks over the adjustable 0 to 10 passed in,
// while its read range stays 0 to 20.
TEST(SimOutputScales, PercentSentAndRangesByOutputType)
{
    struct Case {
        uint8_t type;
        bool volt;
        double value, percent; // value sent as percent
        double clickMin, clickMax, readMin, readMax;
        const char *readStart, *readEnd;
    };
    const Case cases[] = {
        {0, false, 10, 50, 0, 20, 0, 20, "0.0 ", "20.0 "},
        {1, false, 12, 50, 4, 20, 4, 20, "4.0 ", "20.0 "},
        {2, true, 5, 50, 0, 10, 0, 10, "0.0 ", "10.0 "},
        {3, true, 2.5, 50, 0, 5, 0, 5, "0.0 ", "5.0 "},
        {4, false, 5, 50, 0, 10, 0, 10, "0.0 ", "10.0 "},
        {5, false, 6, 50, 2, 10, 2, 10, "2.0 ", "10.0 "},
        {6, true, 6, 50, 2, 10, 2, 10, "2.0 ", "10.0 "},
        {7, true, 3, 50, 1, 5, 1, 5, "1.0 ", "5.0 "},
        {8, true, 5, 50, 0, 10, 0, 20, "0.0 ", "20.0 "}, // adjustable 0 .. 10
        {9, false, 5, 50, 0, 20, 0, 20, "0.0 ", "20.0 "},
        {10, false, 10, 50, 0, 20, 0, 20, "0.0 ", "20.0 "},
    };
    for (const Case &c : cases) {
        const TSimOutputScale s = SimOutputScaleOf(c.type, 0.0f, 10.0f);
        EXPECT_EQ(SimOutputInVolt(c.type), c.volt) << int(c.type);
        EXPECT_NEAR(SimOutputPercent(s, c.value), c.percent, 1e-9) << int(c.type);
        EXPECT_NEAR(SimOutputValue(s, c.percent), c.value, 1e-9) << int(c.type);
        EXPECT_EQ(std::vector<double>({s.ClickMin, s.ClickMax, s.ReadMin, s.ReadMax}),
                  std::vector<double>({c.clickMin, c.clickMax, c.readMin, c.readMax}))
            << int(c.type);
        EXPECT_EQ(s.ReadStartText, QString::fromLatin1(c.readStart)) << int(c.type);
        EXPECT_EQ(s.ReadEndText, QString::fromLatin1(c.readEnd)) << int(c.type);
    }
}

// With both adjustable ends at 4, the computed percent yields no request, SimOutputValue returns
// the range start, and the track position is 0.
TEST(SimOutputScales, AnAdjustableRangeWithoutSpanSendsNothing)
{
    const TSimOutputScale s = SimOutputScaleOf(8, 4.0f, 4.0f);
    EXPECT_FALSE(SimValueRequest(true, SimOutputPercent(s, 4.0)).has_value());
    EXPECT_DOUBLE_EQ(SimOutputValue(s, 50.0), 4.0);
    EXPECT_EQ(SimTrackPosition(4.0, s.ClickMin, s.ClickMax), 0);
}

// The position is the value's share of the span times 100, rounded half to even: 12.5 becomes 12
// and 13.5 becomes 14. A span of zero gives 0. SimTrackValue runs the other way: 25 % of 4 to 20
// gives 8.
TEST(SimTrack, PositionIsRoundedHalfToEvenAndZeroWithoutSpan)
{
    EXPECT_EQ(SimTrackPosition(12.0, 4.0, 20.0), 50);
    EXPECT_EQ(SimTrackPosition(0.125, 0.0, 1.0), 12); // 12.5 goes to the even neighbour
    EXPECT_EQ(SimTrackPosition(0.135, 0.0, 1.0), 14);
    EXPECT_EQ(SimTrackPosition(5.0, 5.0, 5.0), 0);
    EXPECT_DOUBLE_EQ(SimTrackValue(25, 4.0, 20.0), 8.0);
}

TEST(SimWrites, ModeAndValueRequestsReachTheDevice)
{
    ChainBench cb(Model::ZK73300);
    // Sends one request and reports whether its answer fits it; returning nullopt ends the
    // exchange after that single answer.
    const auto write = [&](const ModbusRequest &r) {
        bool fits = false;
        cb.run(r, [&](const uint8_t *b, int f, int n) -> std::optional<ModbusRequest> {
            fits = answerFits(r, b, f, n);
            return std::nullopt;
        });
        return fits;
    };
    EXPECT_TRUE(write(SimModeRequest(SimModeInput)));
    EXPECT_TRUE(write(*SimValueRequest(false, 100.0)));
    EXPECT_TRUE(write(*SimValueRequest(true, 62.5)));
    // The input mode leaves 2 in register 1000; value requests with false land at 1001 and with
    // true at 1003.
    EXPECT_EQ(cb.dev.reg(1000), 2);
    cb.dev.withRegisters([](devsim::RegisterImage &r) {
        EXPECT_FLOAT_EQ(r.floatAt(1001), 100.0f);
        EXPECT_FLOAT_EQ(r.floatAt(1003), 62.5f);
    });
    // The second request the device saw is the first value write, and its first eleven bytes must
    // match the expected frame.
    const QByteArray valueFrame = cb.dev.requests()[1];
    EXPECT_EQ(valueFrame.left(11).toHex(' '), QByteArray("44 10 03 e9 00 02 04 42 c8 00 00"));
}

TEST(SimWrites, ValuesThatAreNotFiniteAreNeverWritten)
{
    // NaN, infinity and values beyond a single float produce no request at all.
    EXPECT_FALSE(SimValueRequest(false, std::nan("")).has_value());
    EXPECT_FALSE(SimValueRequest(true, INFINITY).has_value());
    EXPECT_FALSE(SimValueRequest(true, 1e300).has_value()); // beyond a single float
}

// In input mode, the value 75 in the range 0 to 100 sets both the live value and the output
// percent to 75. In output mode only the percent follows the written 40, and turning simulation
// off brings the percent back to 20.
TEST(DevsimService, TheDeviceFollowsItsSimulation)
{
    ChainBench cb(Model::ZK73300); // range 0 .. 100 °C
    devsim::setLiveValues(cb.dev, {20.0f, 21.0f, 20.0f});
    devsim::followSimulation(cb.dev);
    const auto send = [&](const ModbusRequest &r) { cb.run(r, [](auto...) { return std::nullopt; }); };

    send(SimModeRequest(SimModeInput));
    send(*SimValueRequest(false, 75.0));
    EXPECT_FLOAT_EQ(devsim::liveValues(cb.dev).value, 75.0f);
    EXPECT_FLOAT_EQ(devsim::liveValues(cb.dev).outputPercent, 75.0f);

    send(SimModeRequest(SimModeOutput));
    send(*SimValueRequest(true, 40.0));
    EXPECT_FLOAT_EQ(devsim::liveValues(cb.dev).value, 20.0f);
    EXPECT_FLOAT_EQ(devsim::liveValues(cb.dev).outputPercent, 40.0f);

    send(SimModeRequest(SimModeOff));
    EXPECT_FLOAT_EQ(devsim::liveValues(cb.dev).outputPercent, 20.0f);
}

} // namespace
