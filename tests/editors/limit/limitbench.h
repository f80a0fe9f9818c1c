#pragma once
// A limit-value chain against the simulated device on a manual clock: the
// link, its timing and the device's registers are real, time is not.

#include "device.h"
#include "link/requestchain.h"
#include "linkbench.h"

namespace pvtest {

struct LimitBench {
    explicit LimitBench(devsim::Model model) : dev(model)
    {
        bench.answerInChunks([this](const QByteArray &r) { return dev.respond(r); });
        bench.link.OpenLink(68, true);
    }

    // Runs the chain from its first request until it ends or the link falls silent.
    pv::ChainOutcome run(pv::RequestChain &chain)
    {
        bool ended = false;
        pv::ChainOutcome outcome = pv::ChainOutcome::Failed;
        bench.link.SetResponseHandler([&](const uint8_t *buf, int flags, int count) {
            const pv::ChainResult r = chain.answer(buf, flags, count);
            if (r.outcome == pv::ChainOutcome::Next) {
                bench.link.SendRequest(r.next);
                return;
            }
            outcome = r.outcome;
            ended = true;
        });
        bench.link.SendRequest(chain.start());
        bench.clock.advanceUntil([&] { return ended; }, 10000);
        bench.link.SetResponseHandler(nullptr);
        return outcome;
    }

    // First register of every request the device received.
    std::vector<int> registersAsked() const
    {
        std::vector<int> out;
        for (const QByteArray &f : dev.requests())
            out.push_back(uint8_t(f[2]) << 8 | uint8_t(f[3]));
        return out;
    }

    devsim::Device dev;
    devsim::LinkBench bench;
};

} // namespace pvtest
