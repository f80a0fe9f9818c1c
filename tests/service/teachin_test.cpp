// The teach-in's request chain against a simulated ZK73100: which sensors may
// be taught, what a poll yields, and answers that fail their check.
#include "common/utils.h"
#include "devsim_teachin.h"
#include "service/chainbench.h"
#include "service/teachin.h"

#include <gtest/gtest.h>

using namespace pv;
using namespace pv::teach;
using devsim::Fault;
using devsim::Model;
using pvtest::ChainBench;
using pvtest::RequestSeen;

namespace {

// Runs the chain from `first` at `step` and collects what each answer meant.
struct Driven {
    // One entry per answer, in the order the answers came, so its size is the number of answers
    // the chain used before a reaction carried no next request.
    std::vector<Reaction> reactions;
    // Read from the bench after the run, so it also holds the first request, which `drive` itself
    // never sends.
    std::vector<RequestSeen> seen;
};

// Each answer is judged against the request it answers. `sent` is therefore replaced whenever a
// reaction carries a next request, and the step moves to the reaction's nextStep. Returning an
// empty next request is what the tests below count on to end the run.
Driven drive(ChainBench &cb, int step, const ModbusRequest &first)
{
    Driven d;
    ModbusRequest sent = first;
    // Starts at the caller's step, so a case can enter the chain anywhere, for example at
    // StepCommand with only the start command.
    int current = step;
    cb.run(first, [&](const uint8_t *buf, int flags, int count) -> std::optional<ModbusRequest> {
        const Reaction r = answer(current, sent, buf, flags, count);
        d.reactions.push_back(r);
        current = r.nextStep;
        if (r.next)
            sent = *r.next;
        return r.next;
    });
    d.seen = cb.seen();
    return d;
}

} // namespace

// The value in register 5100 alone decides whether the start command follows. For 5, the read of
// 5100 is answered, a write to 1100 is sent and its answer is accepted: two reactions. For 9, the
// chain stops after the read: one reaction, Refused.
TEST(TeachInChain, OnlyPotentiometerResistanceAndMillivoltSensorsStart)
{
    const struct {
        uint16_t reg5100;
        bool starts;
    } cases[] = {{0, false}, {4, false}, {5, true}, {6, true}, {8, true}, {9, false}, {0x0307, true}, {0x0503, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reg5100);
        // A new bench per case keeps each case's request log apart.
        ChainBench cb(Model::ZK73100);
        cb.dev.setReg(5100, c.reg5100);
        const Driven d = drive(cb, StepSensor, sensorRequest());
        if (c.starts) {
            // The sensor read, then one function-6 request to register 1100.
            EXPECT_EQ(d.seen, (std::vector<RequestSeen>{{3, 5100, 1}, {6, 1100, 1}}));
            ASSERT_EQ(d.reactions.size(), 2u);
            EXPECT_EQ(d.reactions[1].kind, Reaction::CommandAccepted);
        } else {
            // Refused: nothing after the sensor read reaches the device.
            EXPECT_EQ(d.seen, (std::vector<RequestSeen>{{3, 5100, 1}}));
            ASSERT_EQ(d.reactions.size(), 1u);
            EXPECT_EQ(d.reactions[0].kind, Reaction::Refused);
        }
    }
}

// The device may hold the two taught values in either order. The reaction always reports the
// smaller one as Min, so {80, 20} and {20, 80} both give Min 20 and Max 80.
TEST(TeachInChain, PollReadsLiveValueThenPointerInEitherOrder)
{
    const struct {
        float first, second;
    } cases[] = {{80.0f, 20.0f}, {20.0f, 80.0f}};
    for (const auto &c : cases) {
        ChainBench cb(Model::ZK73100);
        // Sensor 6 is one the first test lets start.
        devsim::setTeachIn(cb.dev, {.sensor = 6, .live = 42.25f, .first = c.first, .second = c.second});
        const Driven d = drive(cb, StepLive, liveRequest());
        // Two registers from 0 carry the live float. Four from 6024 carry the two pointer floats,
        // two 16-bit registers each.
        EXPECT_EQ(d.seen, (std::vector<RequestSeen>{{3, 0, 2}, {3, 6024, 4}}));
        ASSERT_EQ(d.reactions.size(), 2u);
        EXPECT_EQ(d.reactions[0].kind, Reaction::LiveValue);
        EXPECT_FLOAT_EQ(d.reactions[0].value, 42.25f);
        EXPECT_EQ(d.reactions[1].kind, Reaction::Pointer);
        // The pointer ends the poll, so no third request goes out.
        EXPECT_EQ(d.reactions[1].nextStep, StepIdle);
        EXPECT_FLOAT_EQ(d.reactions[1].pointer.Min, 20.0f);
        EXPECT_FLOAT_EQ(d.reactions[1].pointer.Max, 80.0f);
    }
}

// Each fault spoils the first answer of its chain. The chain must then report Nothing, go idle and
// send no second request, whichever step it was at.
TEST(TeachInChain, AnswerThatFailsItsCheckEndsTheChainAndStartsNothing)
{
    const struct {
        const char *name;
        devsim::FaultRule fault;
        int step;
        ModbusRequest first;
    } cases[] = {
        {"exception to the sensor read", {.kind = Fault::Exception}, StepSensor, sensorRequest()},
        {"other address", {.kind = Fault::WrongAddress}, StepSensor, sensorRequest()},
        {"other function", {.kind = Fault::WrongFunction}, StepLive, liveRequest()},
        {"exception to the start command", {.kind = Fault::Exception}, StepCommand, commandRequest(CommandStart)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ChainBench cb(Model::ZK73100);
        // A complete teach-in setup, so only the added fault can make the answer fail.
        devsim::setTeachIn(cb.dev, {});
        cb.dev.addFault(c.fault);
        // The fault is in place before the first request, so it hits the first answer.
        const Driven d = drive(cb, c.step, c.first);
        ASSERT_EQ(d.reactions.size(), 1u);
        EXPECT_EQ(d.reactions[0].kind, Reaction::Nothing);
        EXPECT_EQ(d.reactions[0].nextStep, StepIdle);
        // Only the first request reached the device.
        EXPECT_EQ(d.seen.size(), 1u);
    }
}

// The answer to the end command yields Nothing and no follow-up request.
TEST(TeachInChain, AnswerToTheEndCommandEndsTheChain)
{
    ChainBench cb(Model::ZK73100);
    const Driven d = drive(cb, StepEnd, commandRequest(CommandEnd));
    EXPECT_EQ(d.seen, (std::vector<RequestSeen>{{6, 1100, 0}}));
    ASSERT_EQ(d.reactions.size(), 1u);
    EXPECT_EQ(d.reactions[0].kind, Reaction::Nothing);
}

// orderedPointer takes the two values in either order, and CanStore passes only a span above ten.
// Traced: 4 and 14.5 give 10.5, stored. 4 and 14 give exactly 10, refused. 14.5 and 4 are the
// first case swapped, stored. -5 and 5 give 10, refused. 0 and 0 give 0, refused.
TEST(TeachInRules, SpanMustExceedTen)
{
    const struct {
        float a, b;
        bool store;
    } cases[] = {{4.0f, 14.5f, true}, {4.0f, 14.0f, false}, {14.5f, 4.0f, true}, {-5.0f, 5.0f, false}, {0, 0, false}};
    for (const auto &c : cases)
        EXPECT_EQ(CanStore(orderedPointer(c.a, c.b)), c.store) << c.a << " " << c.b;
}

// The locale passed in decides the separator, not CurrentLanguage. With language "en" a German
// locale still gives "20,0". With "de" an English locale gives "-123.5", rounded from -123.46 to
// one decimal. A single-digit value is padded with a leading space, as " 4,0" shows.
TEST(TeachInRules, ValueTextUsesTheSystemsDecimalSeparatorWhateverTheLanguage)
{
    // CurrentLanguage is program-wide state; it is put back so later tests start from the same
    // language.
    const QString before = CurrentLanguage;
    CurrentLanguage = QStringLiteral("en");
    EXPECT_EQ(valueText(20.0f, QLocale(QLocale::German)), QStringLiteral("20,0"));
    EXPECT_EQ(valueText(4.0f, QLocale(QLocale::French)), QStringLiteral(" 4,0"));
    CurrentLanguage = QStringLiteral("de");
    EXPECT_EQ(valueText(-123.46f, QLocale(QLocale::English)), QStringLiteral("-123.5"));
    // The C locale uses the point as well.
    EXPECT_EQ(valueText(-123.46f, QLocale::c()), QStringLiteral("-123.5"));
    CurrentLanguage = before;
}
