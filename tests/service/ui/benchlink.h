#pragma once
// The service windows on the link with a manual clock and a simulated device:
// the window's ticks are called by the test, answers arrive when the test
// moves the clock on.

#include "service/chainbench.h"
#include "service/ui/servicelink.h"

#include <functional>

namespace pvtest {

class BenchLink : public pv::ServiceLink {
public:
    explicit BenchLink(devsim::Model model) : cb(model) { pv::setServiceLink(this); }
    ~BenchLink() override
    {
        pv::setServiceLink(nullptr);
        pv::LinkStep = 0;
    }

    // As the main window identifies: parks the window's handler, runs the
    // identification within 3000 ms, puts the handler back.
    bool detectDevice() override
    {
        ++detects;
        if (duringDetect)
            duringDetect();
        pv::LinkStep = 0;
        auto &link = cb.bench.link;
        link.SaveResponseHandler();
        bool ended = false, ok = false;
        {
            pv::IdentifyRun run(link, pv::DeviceIdentity, [&](bool good) {
                ended = true;
                ok = good;
            });
            if (run.begin())
                cb.bench.clock.advanceUntil([&] { return ended; }, 3000);
            link.SetResponseHandler(nullptr);
        }
        link.RestoreResponseHandler();
        pv::LinkStep = 0;
        return ended && ok;
    }
    void setResponseHandler(pv::TResponseHandler handler) override
    {
        cb.bench.link.SetResponseHandler(std::move(handler));
    }
    bool sendRequest(const pv::ModbusRequest &request) override { return cb.bench.link.SendRequest(request); }
    void releaseAndWaitIdle(int boundMs) override
    {
        cb.bench.link.SetResponseHandler(nullptr);
        cb.bench.clock.advanceUntil([] { return pv::LinkStep == 0; }, boundMs);
        pv::LinkStep = 0;
    }

    bool waitUntil(const std::function<bool()> &done, int boundMs) override
    {
        cb.bench.clock.advanceUntil(done, boundMs);
        return done();
    }

    // Lets the device answer what is in flight.
    void settle(int ms = 300) { cb.bench.clock.advance(ms); }
    bool handlerInstalled() const { return bool(cb.bench.link.Handler); }

    ChainBench cb;
    devsim::Device &dev = cb.dev;
    int detects = 0;
    std::function<void()> duringDetect;
};

} // namespace pvtest
