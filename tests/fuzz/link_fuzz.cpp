// The link's receive path: after a request, bytes arrive in pieces of any
// size with silences between them, as a port hands them over. Whatever comes,
// a handler only ever sees a frame of the buffer's size at most, without a
// CRC error, and no silence leaves the link halfway through judging a frame.
#include "fuzzinput.h"

#include "link/answercheck.h"

#include <cstdlib>

using namespace pv;

namespace {

struct Port : LinkTransport {
    bool opened = false;
    bool isOpen() const override { return opened; }
    bool open() override { return opened = true; }
    void close() override { opened = false; }
    void discard() override {}
    void write(const uint8_t *, int) override {}
    QString errorString() const override { return {}; }
};

struct Clock : LinkTimer {
    int ms = 0;
    void start(int m) override { ms = m; }
    void stop() override { ms = 0; }
    bool isActive() const override { return ms != 0; }
    int interval() const override { return ms; }
};

const ModbusRequest kRequests[] = {
    readRequest(3000, 2), readRequest(5300, 79), writeOneRequest(8212, 0x43),
    writeManyRequest(5004, {1, 2}), {0x65, {0x60, 0x00, 1, 2, 3}},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pvfuzz::Input in(data, size);
    Port port;
    Clock clock;
    ModbusLink link(port, clock);
    const ModbusRequest &sent = kRequests[in.byte() % std::size(kRequests)];
    link.SetResponseHandler([&](const uint8_t *buf, int flags, int count) {
        if (count < 4 || count > kMaxAnswerFrame || (flags & rfCrcError))
            std::abort();
        answerFits(sent, buf, flags, count);
        if (in.byte() & 1) // a handler that sends the next request at once
            link.SendRequest(sent);
    });
    link.SendRequest(sent);
    while (!in.empty()) {
        const uint8_t piece = in.byte();
        if (piece == 0) {
            link.ModbusTimerTimer(); // the silence ends the frame, or the wait
            continue;
        }
        const QByteArray bytes = in.bytes(piece);
        link.ModbusComPortRxChar(reinterpret_cast<const uint8_t *>(bytes.constData()), int(bytes.size()));
    }
    link.ModbusTimerTimer();
    if (link.RxState == 3)
        std::abort();
    return 0;
}
