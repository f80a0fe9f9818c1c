// Times one poll of each live-diagnosis window's chain (temperature
// transmitter on a ZK73300, limit-value switch on a ZV58500, two-channel
// amplifier on a ZP36500) against the simulator with 9600-baud wire time, each
// set against its floor. The device is identified and its setup read first,
// untimed, as the window does when it opens; then only the polls are timed.
// Usage: bench_diagnosispolls [runs]   (exit status 1 when a poll fails or a
// median exceeds its floor by more than 3 %)
#include "benchsupport.h"
#include "service/diagnosis.h"
#include "service/diagzp.h"
#include "service/faultdiag.h"


namespace {

bench::Step diagnosisStep(pv::DiagnosisChain &chain)
{
    return [&chain](const uint8_t *buf, int flags, int count) {
        const pv::DiagnosisChain::Next n = chain.answer(buf, flags, count);
        switch (n.outcome) {
        case pv::DiagnosisChain::Outcome::Send:
            return bench::Next{bench::Next::Send, n.request};
        case pv::DiagnosisChain::Outcome::SetupDone: // a measurement may follow at once
            return n.request.Fc ? bench::Next{bench::Next::Send, n.request} : bench::Next{bench::Next::Done, {}};
        case pv::DiagnosisChain::Outcome::Done:
            return bench::Next{bench::Next::Done, {}};
        default:
            return bench::Next{bench::Next::Failed, {}};
        }
    };
}

template <typename Chain, typename State>
void measure(bench::Table &table, devsim::Model model, const char *name, int runs)
{
    bench::Rig rig(model, "bench_diagnosispolls");
    if (!rig.started())
        return;
    bench::Row &row = table.row(name);
    State state{};
    Chain chain(state);
    const bool ready = rig.core->DetectDevice()
                       && rig.runChain(chain.startSetup(pv::DeviceIdentity), diagnosisStep(chain)).ok;
    for (int i = 0; i < runs; ++i) {
        rig.begin();
        const bench::Run run = ready ? rig.runChain(chain.startMeasurement(), diagnosisStep(chain)) : bench::Run{};
        rig.end(row, run.requests, run.ok);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    bench::Program program(argc, argv);
    const int runs = program.runs;
    bench::Table &table = program.table;
    measure<pv::DiagChain, pv::TDiagSetup>(table, devsim::Model::ZK73300, "diagnosis poll ZK73300", runs);
    measure<pv::FaultDiagChain, pv::TFaultDiagSetup>(table, devsim::Model::ZV58500, "diagnosis poll ZV58500", runs);
    measure<pv::TwoChannelDiagChain, pv::TTwoChannelDiag>(table, devsim::Model::ZP36500, "diagnosis poll ZP36500",
                                                           runs);
    return program.finish();
}
