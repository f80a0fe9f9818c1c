/*
 * Runs pv::IdentifyRun over a simulated link against a simulated device on a manual clock, one
 * table row per scenario. Each row sets up a devsim::Device (model, mode value, fault rules) and
 * can forge the answer for one first register. The bench then delivers the answer in delayed
 * chunks. The test checks the callback's outcome, which identity fields were written, and the
 * exact frames the device received, repeats included. A second test checks that a port which
 * cannot open stops the run before anything happens. The global pv::LinkStep is checked and reset
 * after each row so that rows do not leak into each other.
 */
#include "device.h"
#include "link/identification.h"
#include "linkbench.h"

#include <gtest/gtest.h>

#include <optional>

using devsim::Device;
using devsim::Fault;
using devsim::FaultRule;
using devsim::hexBytes;
using devsim::Model;
using devsim::withCrc;
using pv::TDeviceIdentity;

namespace pv {
// Lets gtest print an identity in failure messages, with Firmware in hex and HardwareLetter as a
// character.
inline void PrintTo(const TDeviceIdentity &d, std::ostream *os)
{
    *os << "{" << int(d.DeviceType) << ", " << int(d.Variant) << ", " << int(d.OemNumber) << ", '"
        << char(d.HardwareLetter) << "', " << std::hex << d.Firmware << std::dec << ", " << int(d.ModeByte) << "}";
}
} // namespace pv

namespace {

// Upper-case, space-separated hex, so that a frame mismatch reads like the constants below.
QByteArray hex(const QByteArray &b) { return b.toHex(' ').toUpper(); }

// What the identity held before, so a test sees which fields a chain changed.
const TDeviceIdentity kBefore{9, 9, 9, 'Z', 0x0999, 0};

// One scenario with its setup and everything expected of it.
struct Case {
    const char *name;
    Model model;
    // When empty, the device keeps the mode value of its model.
    std::optional<uint16_t> modeValue;
    // Added to the device in this order before the run begins.
    std::vector<FaultRule> faults;
    // Replaces the device's answer to the request with this first register.
    std::optional<std::pair<uint16_t, const char *>> forged;
    std::optional<bool> outcome; // none: no end within 3000 ms
    // The identity expected after the run. Fields the chain never reached keep kBefore's values.
    TDeviceIdentity identity;
    // Frames expected at the device in order, each repeat listed again.
    std::vector<const char *> requests;
};

// The chain's frames in sending order. They equal readRequest(3000, 2), readRequest(3028, 1),
// writeOneRequest(5001, 0xFFFF), readRequest(22, 1) and readRequest(102, 1) as
// RequestFramesAreByteExact checks them. Step 4 reads 22 in the ZK73300 rows and 102 in the
// others.
const char *const kStep1 = "44 03 0B B8 00 02 48 9F";
const char *const kStep2 = "44 03 0B D4 00 01 C8 83";
const char *const kStep3 = "44 06 13 89 FF FF 53 81";
const char *const kStep4Reg22 = "44 03 00 16 00 01 6B 5B";
const char *const kStep4Reg102 = "44 03 00 66 00 01 6A 80";

} // namespace

// The identification chain on the link and the simulator, on a manual clock.
TEST(Identification, ChainAgainstTheSimulator)
{
    // The request lists show the repeats: "silent device" sends step 1 three times and never ends
    // within the bound. "step 2 lost once" sends step 2 twice and still succeeds. Rows with
    // outcome true despite a fault show which faults the chain gets past.
    const Case cases[] = {
        {"ZK73300 in PC mode", Model::ZK73300, 1, {}, {}, true, {2, 2, 5, 'B', 0x0312, 1},
         {kStep1, kStep2, kStep3, kStep4Reg22}},
        {"ZK73300 in DIP-switch mode", Model::ZK73300, 0, {}, {}, true, {2, 2, 5, 'B', 0x0312, 0},
         {kStep1, kStep2, kStep3, kStep4Reg22}},
        {"ZV58500 on parameter set 1", Model::ZV58500, 1, {}, {}, true, {4, 3, 5, 'B', 0x0312, 1},
         {kStep1, kStep2, kStep3, kStep4Reg102}},
        {"ZP6150", Model::ZP6150, 0, {}, {}, true, {15, 0, 5, 'B', 0x0312, 0},
         {kStep1, kStep2, kStep3, kStep4Reg102}},
        {"exception at step 4", Model::ZK73300, 0, {{.kind = Fault::Exception, .firstRegister = 22}}, {}, true,
         {2, 2, 5, 'B', 0x0312, 1}, {kStep1, kStep2, kStep3, kStep4Reg22}},
        {"silent device", Model::ZK73300, {}, {{Fault::Silence}}, {}, std::nullopt, kBefore,
         {kStep1, kStep1, kStep1}},
        {"exception at step 1", Model::ZK73300, {}, {{.kind = Fault::Exception, .firstRegister = 3000}}, {},
         false, kBefore, {kStep1}},
        {"step 1 answered with one register", Model::ZK73300, {}, {}, {{3000, "44 03 02 02 02"}}, false, kBefore,
         {kStep1}},
        {"step 2 from another slave", Model::ZK73300, {}, {{.kind = Fault::WrongAddress, .firstRegister = 3028}},
         {}, false, {2, 2, 5, 'B', 0, 1}, {kStep1, kStep2}},
        {"step 3 answered with another value", Model::ZK73300, 1, {}, {{5001, "44 06 13 89 00 00"}}, true,
         {2, 2, 5, 'B', 0x0312, 1}, {kStep1, kStep2, kStep3, kStep4Reg22}},
        {"exception at step 3", Model::ZV58500, 1, {{.kind = Fault::Exception, .firstRegister = 5001}}, {}, true,
         {4, 3, 5, 'B', 0x0312, 1}, {kStep1, kStep2, kStep3, kStep4Reg102}},
        {"step 3 from another slave", Model::ZK73300, {}, {{.kind = Fault::WrongAddress, .firstRegister = 5001}},
         {}, false, {2, 2, 5, 'B', 0x0312, 1}, {kStep1, kStep2, kStep3}},
        {"step 3 cut short", Model::ZK73300, {}, {}, {{5001, "44 06 13 89"}}, false, {2, 2, 5, 'B', 0x0312, 1},
         {kStep1, kStep2, kStep3}},
        {"silent at step 3", Model::ZK73300, {}, {{.kind = Fault::Silence, .firstRegister = 5001}}, {},
         std::nullopt, {2, 2, 5, 'B', 0x0312, 1}, {kStep1, kStep2, kStep3, kStep3, kStep3}},
        {"step 4 answered by another function", Model::ZV58500, 0,
         {{.kind = Fault::WrongFunction, .firstRegister = 102}}, {}, false, {4, 3, 5, 'B', 0x0312, 1},
         {kStep1, kStep2, kStep3, kStep4Reg102}},
        {"step 2 lost once", Model::ZK73300, 1, {{.kind = Fault::Silence, .times = 1, .firstRegister = 3028}},
         {}, true, {2, 2, 5, 'B', 0x0312, 1}, {kStep1, kStep2, kStep2, kStep3, kStep4Reg22}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Device dev(c.model);
        // These three values reappear as the third, fourth and fifth fields of every expected
        // identity that got that far.
        dev.setIdentity(5, 'B', 0x0312);
        if (c.modeValue)
            dev.setModeValue(*c.modeValue);
        for (const FaultRule &f : c.faults)
            dev.addFault(f);
        devsim::LinkBench bench;
        bench.answerInChunks([&](const QByteArray &request) {
            std::vector<devsim::Chunk> answer = dev.respond(request);
            // The first register is taken big-endian from bytes 2 and 3 of the request. The forged
            // frame replaces the whole answer as one chunk with its CRC appended.
            if (c.forged && (uint8_t(request[2]) << 8 | uint8_t(request[3])) == c.forged->first)
                answer = {{5, withCrc(hexBytes(c.forged->second))}};
            // Every chunk comes 5 ms later than the device gives it, so a forged answer arrives
            // after 10 ms.
            for (auto &chunk : answer)
                chunk.delayMs += 5;
            return answer;
        });
        TDeviceIdentity identity = kBefore;
        std::optional<bool> outcome;
        pv::IdentifyRun run(bench.link, identity, [&](bool ok) { outcome = ok; });
        ASSERT_TRUE(run.begin());
        // Stops as soon as the callback has run, or after 3000 ms. Rows expecting no outcome use
        // the full bound.
        bench.clock.advanceUntil([&] { return outcome.has_value(); }, 3000);

        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(identity, c.identity);
        std::vector<QByteArray> got, expected;
        for (const QByteArray &r : dev.requests())
            got.push_back(hex(r));
        for (const char *r : c.requests)
            expected.push_back(hex(hexBytes(r)));
        EXPECT_EQ(got, expected);
        // A chain that ended must leave LinkStep at 0. The reset below keeps a timed-out row from
        // affecting the next.
        if (c.outcome) {
            EXPECT_EQ(pv::LinkStep, 0);
        }
        pv::LinkStep = 0;
    }
}

// begin() fails before sending, so the callback is never called and the identity stays untouched.
TEST(Identification, NoPortSendsNothing)
{
    devsim::LinkBench bench;
    bench.port.failOpen = true;
    TDeviceIdentity identity = kBefore;
    bool called = false;
    pv::IdentifyRun run(bench.link, identity, [&](bool) { called = true; });
    EXPECT_FALSE(run.begin());
    EXPECT_TRUE(bench.port.written.empty());
    EXPECT_EQ(pv::LinkStep, 0);
    EXPECT_FALSE(called);
    EXPECT_EQ(identity, kBefore);
}
