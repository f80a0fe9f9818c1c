#pragma once
// A request chain of the service windows against the simulated device on a
// manual clock: the link, its timing and the device's registers are real, time
// is not.

#include "device.h"
#include "devsim_service.h"
#include "link/identification.h"
#include "linkbench.h"

#include <QByteArray>
#include <optional>
#include <ostream>
#include <functional>
#include <vector>

namespace pvtest {

struct RequestSeen {
    int fc;
    int reg;
    int count; // registers read or written; the value for function 6
    bool operator==(const RequestSeen &) const = default;
};

// Request frames as function, first register and count (or value).
inline std::vector<RequestSeen> decodeRequests(const std::vector<QByteArray> &frames)
{
    std::vector<RequestSeen> out;
    for (const QByteArray &f : frames) {
        const auto w = [&](int i) { return (uint8_t(f[i]) << 8) | uint8_t(f[i + 1]); };
        out.push_back({uint8_t(f[1]), w(2), w(4)});
    }
    return out;
}

class ChainBench {
public:
    explicit ChainBench(devsim::Model model) : dev(model)
    {
        bench.answerInChunks([this](const QByteArray &r) { return dev.respond(r); });
        bench.link.OpenLink(68, true);
    }

    // The connected device as an identification would find it.
    pv::TDeviceIdentity identify()
    {
        pv::TDeviceIdentity id;
        pv::IdentifyRun run(bench.link, id, [](bool) {});
        run.begin();
        bench.clock.advanceUntil([] { return pv::LinkStep == 0; }, 3000);
        bench.link.SetResponseHandler(nullptr);
        dev.clearLog();
        return id;
    }

    // Runs a chain from its first request: `answer` gets each answer and gives
    // the next request, or nothing at the end. Returns when the chain has ended
    // or the link has fallen silent.
    void run(const pv::ModbusRequest &first,
             std::function<std::optional<pv::ModbusRequest>(const uint8_t *, int, int)> answer)
    {
        bool ended = false;
        bench.link.SetResponseHandler([&](const uint8_t *buf, int flags, int count) {
            const auto next = answer(buf, flags, count);
            if (next)
                bench.link.SendRequest(*next);
            else
                ended = true;
        });
        bench.link.SendRequest(first);
        bench.clock.advanceUntil([&] { return ended; }, 10000);
        bench.link.SetResponseHandler(nullptr);
    }

    // The requests the device received, decoded.
    std::vector<RequestSeen> seen() const { return decodeRequests(dev.requests()); }

    devsim::Device dev;
    devsim::LinkBench bench;
};

inline void PrintTo(const RequestSeen &r, std::ostream *os)
{
    *os << "{fc " << r.fc << ", reg " << r.reg << ", " << r.count << "}";
}

} // namespace pvtest
