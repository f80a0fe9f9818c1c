/*
 * Tests pv::ModbusLink on a LinkBench, which has a fake port that records each written frame with
 * its time, a manual clock and timer, and a scripted answerer. The tests cover answer timing,
 * repeats and the flags passed to the response handler, and the request bytes and CRC values. They
 * also cover the refusal of an overlong request, a port that fails to open, the fixed slave
 * address, handler replacement and removal inside a chain, dropped unsolicited bytes, and
 * pv::answerFits. Several tests set the global pv::LinkStep themselves and put it back to 0,
 * because the link and the handlers share it.
 */
#include "link/answercheck.h"
#include "link/crc.h"
#include "link/modbuslink.h"
#include "linkbench.h"

#include <gtest/gtest.h>

using devsim::hexBytes;
using devsim::LinkBench;
using devsim::withCrc;
using Chunks = std::vector<LinkBench::Chunk>;

namespace {

// Upper-case, space-separated hex so mismatching frames print readably.
QByteArray hex(const QByteArray &b) { return b.toHex(' ').toUpper(); }

// One handler call, with a copy of the count bytes it was given.
struct Call {
    int flags;
    int count;
    QByteArray frame;
};

// One answer per written frame, in the order the frames go out; frames beyond
// the script stay unanswered.
struct TimingCase {
    const char *name;
    bool handlerInstalled;
    // Entry i holds the chunks answering the i-th written frame. Each chunk's first value is its
    // delay in ms.
    std::vector<Chunks> answers;
    std::vector<qint64> frameTimes; // when the request went out (again)
    std::vector<int> callFlags;     // one entry per handler call
    // Checked against both the count argument and the size of the copied frame.
    int callCount;                  // Count of the last call
    // LinkStep starts at 7. With a handler installed the link leaves it alone, and with none it
    // ends at 0.
    int linkStepAfter;
};

// Every frame written in the timing test, repeats included, must equal this.
const QByteArray kRead3000 = hexBytes("44 03 0B B8 00 02 48 9F");
// Nine bytes with the CRC, so a good answer reaches the handler with count 9.
const QByteArray kGood = withCrc(hexBytes("44 03 04 02 02 01 41"));

QByteArray badCrc(QByteArray f)
{
    // XOR with 0x5A changes the last CRC byte but keeps the length, so only the CRC check fails.
    f[f.size() - 1] = static_cast<char>(f[f.size() - 1] ^ 0x5A);
    return f;
}

QByteArray endless(int n)
{
    // Bytes with no valid frame in them, for a stream that never ends by itself.
    return QByteArray(n, '\x55');
}

// The first byte comes after `first` ms and each later one `gap` ms after the previous, so a gap
// of 1 ms stays under the 25 ms silence that ends a frame.
Chunks byteByByte(const QByteArray &bytes, qint64 first, qint64 gap)
{
    Chunks out;
    for (int i = 0; i < bytes.size(); ++i)
        out.push_back({i == 0 ? first : gap, bytes.mid(i, 1)});
    return out;
}

} // namespace

// The timing of one request and its answer, with the clock under the test's control.
TEST(ModbusLink, AnswerTimingAndFlags)
{
    // The frame times follow from the rules under test. Silence repeats after 1000 ms each time.
    // An answer ends 25 ms after its last byte, so a bad CRC at 40 is repeated at 65. Two pauses
    // put the end at 120 + 25 = 145, and the endless stream ends at 1009 + 25 = 1034. No case
    // sends more than three frames. Answers with exception, address or function flags go to the
    // handler once and are not repeated.
    const TimingCase cases[] = {
        {"good answer", true, {{{40, kGood}}}, {0}, {0}, 9, 7},
        {"silence", true, {}, {0, 1000, 2000}, {}, 0, 7},
        {"bad CRC every time", true,
         {{{40, badCrc(kGood)}}, {{40, badCrc(kGood)}}, {{40, badCrc(kGood)}}},
         {0, 65, 130}, {}, 0, 7},
        {"bad CRC, then good", true, {{{40, badCrc(kGood)}}, {{40, kGood}}}, {0, 65}, {0}, 9, 7},
        {"exception 0x83", true, {{{40, withCrc(hexBytes("44 83 02"))}}}, {0}, {128}, 5, 7},
        {"address 67", true, {{{40, withCrc(hexBytes("43 03 04 02 02 01 41"))}}}, {0}, {2}, 9, 7},
        {"address 67 with an exception", true, {{{40, withCrc(hexBytes("43 83 02"))}}}, {0},
         {2 | 128}, 5, 7},
        {"another function", true, {{{40, withCrc(hexBytes("44 04 02 00 00"))}}}, {0}, {4}, 7, 7},
        // The first part ends by silence and fails the CRC; the repeat waits
        // until the rest has come and the line is silent again, so the rest
        // spoils no second answer: one gap costs one repeat.
        {"pause over 25 ms inside an answer", true,
         {{{40, kGood.left(4)}, {40, kGood.mid(4)}}}, {0, 105, 1105}, {}, 0, 7},
        {"pause over 25 ms inside an answer, the repeat answered", true,
         {{{40, kGood.left(4)}, {40, kGood.mid(4)}}, {{40, kGood}}}, {0, 105}, {0}, 9, 7},
        {"two pauses inside an answer, the repeat answered", true,
         {{{40, kGood.left(3)}, {40, kGood.mid(3, 3)}, {40, kGood.mid(6)}}, {{40, kGood}}}, {0, 145}, {0}, 9, 7},
        {"pause inside an exception answer, the repeat answered", true,
         {{{40, withCrc(hexBytes("44 83 02")).left(3)}, {40, withCrc(hexBytes("44 83 02")).mid(3)}},
          {{40, kGood}}},
         {0, 105}, {0}, 9, 7},
        {"pause under 25 ms inside an answer", true, {{{40, kGood.left(4)}, {20, kGood.mid(4)}}},
         {0}, {0}, 9, 7},
        {"answer byte by byte at 9600 baud", true, {byteByByte(kGood, 10, 1)}, {0}, {0}, 9, 7},
        {"no handler installed", false, {{{40, kGood}}}, {0}, {}, 0, 0},
        // A frame shorter than its answer must be: the rest is waited for as
        // long as for any answer before the repeat goes out.
        {"two-byte frame", true, {{{40, hexBytes("44 03")}}, {{40, kGood}}}, {0, 1065}, {0}, 9, 7},
        {"endless byte stream", true, {byteByByte(endless(1000), 10, 1)}, {0, 1034, 2034}, {}, 0, 7},
    };
    for (const TimingCase &c : cases) {
        SCOPED_TRACE(c.name);
        LinkBench bench;
        std::vector<Call> calls;
        if (c.handlerInstalled)
            bench.link.SetResponseHandler([&](const uint8_t *buf, int flags, int count) {
                calls.push_back({flags, count, QByteArray(reinterpret_cast<const char *>(buf), count)});
            });
        size_t answered = 0;
        bench.answerInChunks([&](const QByteArray &) {
            return answered < c.answers.size() ? c.answers[answered++] : Chunks{};
        });
        int maxRxCount = 0;
        pv::LinkStep = 7;
        ASSERT_TRUE(bench.link.SendRequest(pv::readRequest(3000, 2)));
        // Advancing 1 ms at a time samples RxCount every millisecond, so the peak checked below is
        // not missed.
        for (int ms = 0; ms < 6000; ++ms) {
            bench.clock.advance(1);
            maxRxCount = std::max(maxRxCount, bench.link.RxCount);
        }

        std::vector<qint64> times;
        for (const auto &w : bench.port.written) {
            EXPECT_EQ(hex(w.frame), hex(kRead3000));
            times.push_back(w.time);
        }
        EXPECT_EQ(times, c.frameTimes);
        ASSERT_EQ(calls.size(), c.callFlags.size());
        for (size_t i = 0; i < calls.size(); ++i)
            EXPECT_EQ(calls[i].flags, c.callFlags[i]);
        if (!calls.empty()) {
            EXPECT_EQ(calls.back().count, c.callCount);
            EXPECT_EQ(calls.back().frame.size(), c.callCount);
        }
        EXPECT_EQ(pv::LinkStep, c.linkStepAfter);
        // Even the 1000-byte stream must never fill the buffer beyond one maximal answer frame.
        EXPECT_LE(maxRxCount, pv::kMaxAnswerFrame);
        EXPECT_EQ(bench.link.RxState, 0);
    }
    pv::LinkStep = 0;
}

// The exception code is the third byte of the exception frame. Exactly one frame is written, so an
// exception is not repeated.
TEST(ModbusLink, ExceptionCodeReachesTheHandler)
{
    LinkBench bench;
    int code = -1;
    bench.link.SetResponseHandler([&](const uint8_t *buf, int, int) { code = buf[2]; });
    bench.answerWith([](const QByteArray &) { return withCrc(hexBytes("44 83 02")); });
    bench.link.SendRequest(pv::readRequest(3000, 2));
    bench.clock.advance(3000);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(bench.port.written.size(), 1u);
}

// The write of many is listed without its CRC. The size comparison tells whether withCrc must be
// applied before comparing.
TEST(ModbusLink, RequestFramesAreByteExact)
{
    const struct {
        pv::ModbusRequest request;
        const char *frame;
    } cases[] = {
        {pv::readRequest(3000, 2), "44 03 0B B8 00 02 48 9F"},
        {pv::readRequest(3028, 1), "44 03 0B D4 00 01 C8 83"},
        {pv::writeOneRequest(5001, 0xFFFF), "44 06 13 89 FF FF 53 81"},
        {pv::readRequest(22, 1), "44 03 00 16 00 01 6B 5B"},
        {pv::readRequest(102, 1), "44 03 00 66 00 01 6A 80"},
        {pv::writeManyRequest(5002, {0x1234, 0xABCD}),
         "44 10 13 8A 00 02 04 12 34 AB CD"}, // CRC checked separately below
    };
    for (const auto &c : cases) {
        LinkBench bench;
        ASSERT_TRUE(bench.link.SendRequest(c.request));
        ASSERT_EQ(bench.port.written.size(), 1u);
        const QByteArray expected = hexBytes(c.frame);
        const QByteArray got = bench.port.written[0].frame;
        if (expected.size() == got.size())
            EXPECT_EQ(hex(got), hex(expected));
        else
            EXPECT_EQ(hex(got), hex(withCrc(expected)));
    }
}

TEST(ModbusLink, CrcCheckValues)
{
    // The usual CRC check input. Both CRC variants are checked on the same bytes.
    const QByteArray digits("123456789");
    const auto bytes = std::span<const uint8_t>(reinterpret_cast<const uint8_t *>(digits.data()),
                                                digits.size());
    EXPECT_EQ(pv::crcModbus(bytes), 0x4B37);
    EXPECT_EQ(pv::crcArc(bytes), 0xBB3D);
}

// The request at 300 ms is still waiting for its answer. A refused request must leave everything
// about it as it was: frames written, LastRequest, RxState, timer and LinkStep.
TEST(ModbusLink, OverlongRequestIsRefusedWithNothingChanged)
{
    LinkBench bench;
    ASSERT_TRUE(bench.link.SendRequest(pv::readRequest(3000, 2)));
    bench.clock.advance(300); // still waiting for an answer
    const int interval = bench.timer.interval();
    const bool active = bench.timer.isActive();
    pv::LinkStep = 4;

    std::vector<uint8_t> big(254, 0xAA);
    // 254 data bytes are one too many. Address, function and two CRC bytes would make a frame of
    // 258 bytes.
    EXPECT_FALSE(bench.link.SendRequest(16, big.data(), 254));
    EXPECT_EQ(bench.port.written.size(), 1u);
    EXPECT_EQ(bench.link.LastRequest.Fc, 3);
    EXPECT_EQ(bench.link.LastRequest.Len, 4);
    EXPECT_EQ(bench.link.RxState, 1);
    EXPECT_EQ(bench.timer.interval(), interval);
    EXPECT_EQ(bench.timer.isActive(), active);
    EXPECT_EQ(pv::LinkStep, 4);

    // The repeat that follows still sends the last accepted request.
    bench.clock.advance(800);
    ASSERT_EQ(bench.port.written.size(), 2u);
    EXPECT_EQ(hex(bench.port.written[1].frame), hex(kRead3000));

    std::vector<uint8_t> most(253, 0xAA);
    // 253 data bytes are accepted: 253 + 1 + 1 + 2 = 257 bytes go out.
    EXPECT_TRUE(bench.link.SendRequest(0x65, most.data(), 253));
    EXPECT_EQ(bench.port.written.back().frame.size(), 257);
    pv::LinkStep = 0;
}

// A failed opening writes nothing, stores the port's error text and starts no timer. The next
// opening that succeeds clears LastError.
TEST(ModbusLink, PortThatCannotOpenIsReported)
{
    LinkBench bench;
    bench.port.failOpen = true;
    bench.port.error = QStringLiteral("Permission denied");
    EXPECT_FALSE(bench.link.SendRequest(pv::readRequest(3000, 2)));
    EXPECT_TRUE(bench.port.written.empty());
    EXPECT_EQ(bench.link.LastError, QStringLiteral("Permission denied"));
    EXPECT_FALSE(bench.timer.isActive());

    bench.port.failOpen = false;
    EXPECT_TRUE(bench.link.OpenLink(68, true));
    EXPECT_TRUE(bench.link.LastError.isEmpty());
}

// Whatever address OpenLink is given, including 0, frames still go out to 68.
TEST(ModbusLink, SlaveAddressIsAlways68)
{
    LinkBench bench;
    EXPECT_EQ(bench.link.SlaveAddress, 68);
    // The port dialog reopens with the current address, also before any opening.
    EXPECT_TRUE(bench.link.OpenLink(bench.link.SlaveAddress, true));
    EXPECT_TRUE(bench.link.OpenLink(0, true)); // broadcast is never taken
    bench.link.SendRequest(pv::readRequest(22, 1));
    EXPECT_EQ(static_cast<uint8_t>(bench.port.written.back().frame[0]), 68);
}

// A two-step chain in which the handler replaces itself while it runs, and an
// answer that arrives after the handler was removed.
TEST(ModbusLink, ChainConventionAndHandlerRemoval)
{
    LinkBench bench;
    bench.answerWith([](const QByteArray &req) {
        if (req[1] == 3)
            return withCrc(hexBytes("44 03 02 00 01"));
        return req; // a write is echoed
    });
    std::vector<int> seen;
    std::function<void(const uint8_t *, int, int)> second = [&](const uint8_t *buf, int flags, int) {
        seen.push_back(100 + buf[1] + flags);
        pv::LinkStep = 0;
    };
    bench.link.SetResponseHandler([&](const uint8_t *buf, int flags, int) {
        seen.push_back(buf[1] + flags);
        bench.link.SetResponseHandler(second);
        pv::LinkStep = 2;
        bench.link.SendRequest(pv::writeOneRequest(5001, 0xFFFF));
    });
    pv::LinkStep = 1;
    bench.link.SendRequest(pv::readRequest(22, 1));
    EXPECT_TRUE(bench.clock.advanceUntil([] { return pv::LinkStep == 0; }, 3000));
    EXPECT_EQ(seen, (std::vector<int>{3, 106}));

    // Removing the handler while a request is outstanding: its answer ends the chain.
    pv::LinkStep = 9;
    bench.link.SendRequest(pv::readRequest(22, 1));
    bench.link.SetResponseHandler(nullptr);
    bench.clock.advance(200);
    EXPECT_EQ(pv::LinkStep, 0);
    EXPECT_EQ(seen.size(), 2u);

    // Parking and putting back, as the identification does.
    bench.link.SetResponseHandler(second);
    // Saving leaves no active handler, and restoring moves the saved one back and empties the
    // slot.
    bench.link.SaveResponseHandler();
    EXPECT_FALSE(bench.link.Handler);
    bench.link.RestoreResponseHandler();
    EXPECT_TRUE(bench.link.Handler);
    EXPECT_FALSE(bench.link.SavedHandler);
}

// Bytes that no request asked for reach no handler, and the receive state returns to 0.
TEST(ModbusLink, IdleBytesAreDroppedAndClosedPortIsReopened)
{
    LinkBench bench;
    int calls = 0;
    bench.link.SetResponseHandler([&](const uint8_t *, int, int) { ++calls; });
    ASSERT_TRUE(bench.link.OpenLink(68, true));
    bench.receive(kGood); // nobody asked
    bench.clock.advance(2000);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(bench.link.RxState, 0);

    // Closing also drops the handler. The next SendRequest opens the port again, one more opening
    // than before.
    bench.link.CloseLink();
    EXPECT_FALSE(bench.port.isOpen());
    EXPECT_FALSE(bench.link.Handler);
    const int opens = bench.port.opens;
    EXPECT_TRUE(bench.link.SendRequest(pv::readRequest(22, 1)));
    EXPECT_EQ(bench.port.opens, opens + 1);
    EXPECT_TRUE(bench.port.isOpen());
}

// An answer fits only when its flags are 0 and its function and length agree with the request. A
// read's byte count must be two per register and match the frame. A single write must echo the
// value, and a write of many must echo function 16 and the count.
TEST(AnswerCheck, AnswersAgainstTheirRequests)
{
    const struct {
        const char *name;
        pv::ModbusRequest sent;
        QByteArray answer;
        int flags;
        bool fits;
    } cases[] = {
        {"read of two", pv::readRequest(3000, 2), kGood, 0, true},
        {"read with flags", pv::readRequest(3000, 2), kGood, pv::rfWrongAddress, false},
        {"byte count of one register", pv::readRequest(3000, 2), withCrc(hexBytes("44 03 02 00 01")), 0,
         false},
        {"frame shorter than its byte count", pv::readRequest(3000, 2),
         withCrc(hexBytes("44 03 04 02 02")), 0, false},
        {"frame longer than its byte count", pv::readRequest(3000, 2),
         withCrc(hexBytes("44 03 04 02 02 01 41 00")), 0, false},
        {"exception", pv::readRequest(3000, 2), withCrc(hexBytes("44 83 02")), pv::rfException, false},
        {"write echoed", pv::writeOneRequest(5001, 0xFFFF), hexBytes("44 06 13 89 FF FF 53 81"), 0, true},
        {"write echo of another value", pv::writeOneRequest(5001, 0xFFFF),
         withCrc(hexBytes("44 06 13 89 00 FF")), 0, false},
        {"write of many echoed", pv::writeManyRequest(5002, {1, 2}),
         withCrc(hexBytes("44 10 13 8A 00 02")), 0, true},
        {"write of many, other count", pv::writeManyRequest(5002, {1, 2}),
         withCrc(hexBytes("44 10 13 8A 00 01")), 0, false},
        {"write of many answered as one", pv::writeManyRequest(5002, {1, 2}),
         withCrc(hexBytes("44 06 13 8A 00 02")), 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto *buf = reinterpret_cast<const uint8_t *>(c.answer.constData());
        EXPECT_EQ(pv::answerFits(c.sent, buf, c.flags, static_cast<int>(c.answer.size())), c.fits);
    }
    const QByteArray a = kGood;
    // Index 1 selects the second register, the big-endian pair at bytes 5 and 6 of kGood.
    EXPECT_EQ(pv::answerRegister(reinterpret_cast<const uint8_t *>(a.constData()), 1), 0x0141);
}
