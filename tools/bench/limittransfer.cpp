// Times a full read and a full write of a ZV58500 (identification, then the
// read chain of seven requests or the write chain of six) against the
// simulator with 9600-baud wire time, each set against its floor: the line time
// of every request and its answer (1.25 ms a byte: start, 8 data, parity and 2
// stop bits) plus one 25 ms end-of-frame silence per answer. The transfers run
// the editor's entry rules and chains on the program's link, as the window
// does, without the window.
// Usage: bench_zv58500transfer [runs]   (exit status 1 when a ratio exceeds 1.10)
#include "benchsupport.h"
#include "editors/limit/limittransfer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

namespace {

// The chain on the link until it ends (bounded).
pv::ChainOutcome run(pv::TModbusForm &link, pv::RequestChain &chain)
{
    QEventLoop loop;
    pv::ChainOutcome outcome = pv::ChainOutcome::Failed;
    link.SetResponseHandler([&](const uint8_t *buf, int flags, int count) {
        const pv::ChainResult r = chain.answer(buf, flags, count);
        if (r.outcome == pv::ChainOutcome::Next) {
            link.SendRequest(r.next);
            return;
        }
        outcome = r.outcome;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    link.SendRequest(chain.start());
    loop.exec();
    link.SetResponseHandler(nullptr);
    return outcome;
}

struct Timing {
    const char *what;
    size_t requests;
    double total = 0, floorTotal = 0;
    int failures = 0;
    double ratio(int runs) const { return (total / runs) / (floorTotal / runs); }
};

} // namespace

int main(int argc, char *argv[])
{
    bench::Environment env;
    QApplication app(argc, argv);
    bench::nameApplication();
    const int runs = bench::runsArg(argc, argv, 10);

    bench::Rig rig(devsim::Model::ZV58500, "bench_zv58500transfer");
    if (!rig.started())
        return 2;
    devsim::Device &dev = rig.dev;
    pv::TModbusForm &link = rig.link;
    pv::TCoreForm &core = *rig.core;
    link.OpenLink(68, true);

    const auto model = pv::TLimitModel::ZV58500;
    pv::TLimitDeviceData record;
    pv::InitDeviceRecord(model, record);
    const auto clock = [] { return QDateTime::currentDateTime(); };

    Timing read{"read", 4 + 7};
    Timing write{"write", 4 + 6};
    for (int i = 0; i < runs; ++i) {
        // Read: identification, acceptance, the chain; the record taken on Done.
        dev.clearLog();
        QElapsedTimer t;
        t.start();
        bool ok = pv::takeIdentification(model, core.DetectDevice(), pv::DeviceIdentity, record,
                                         pv::LimitTransfer::Read)
                  == pv::TIdentification::Accepted;
        if (ok) {
            pv::LimitReadChain chain(model, record);
            ok = run(link, chain) == pv::ChainOutcome::Done;
            if (ok)
                record = chain.record();
        }
        read.total += double(t.nsecsElapsed()) / 1e6;
        read.floorTotal += bench::wireFloorMs(dev.requests());
        if (!ok || dev.requests().size() != read.requests)
            ++read.failures;

        // Write of what was read: identification, acceptance, the chain.
        dev.clearLog();
        t.restart();
        ok = pv::takeIdentification(model, core.DetectDevice(), pv::DeviceIdentity, record,
                                    pv::LimitTransfer::Write)
             == pv::TIdentification::Accepted;
        if (ok) {
            pv::LimitWriteChain chain(model, record, pv::limitPcMode(pv::DeviceIdentity), clock);
            ok = run(link, chain) == pv::ChainOutcome::Done && !chain.measuringPointOnly();
        }
        write.total += double(t.nsecsElapsed()) / 1e6;
        write.floorTotal += bench::wireFloorMs(dev.requests());
        if (!ok || dev.requests().size() != write.requests)
            ++write.failures;
    }
    bool good = true;
    for (const Timing *m : {&read, &write}) {
        std::printf("full ZV58500 %ss: %d (failed %d)\nmean: %.2f ms\nfloor: %.2f ms\nratio: %.3f\n", m->what, runs,
                    m->failures, m->total / runs, m->floorTotal / runs, m->ratio(runs));
        good = good && m->failures == 0 && m->ratio(runs) <= 1.10;
    }
    return good ? 0 : 1;
}
