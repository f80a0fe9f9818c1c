// Times a full read and a full write of each limit-value model (ZV58300,
// ZV58500, ZV58700): identification, then the read or the write chain,
// against the simulator with 9600-baud wire time, each set against its
// floor. The transfers run the editor's entry rules and chains on the
// program's link, as the window does, without the window.
// Usage: bench_limittransfer [runs]   (exit status 1 when a transfer fails or
// a median exceeds its floor by more than 3 %)
#include "benchsupport.h"
#include "editors/limit/limitdesignrecord.h"
#include "editors/limit/limittransfer.h"


namespace {

void measure(bench::Table &table, devsim::Model deviceModel, pv::TLimitModel model, const char *name, int runs)
{
    bench::Rig rig(deviceModel, "bench_limittransfer");
    if (!rig.started())
        return;
    rig.link.OpenLink(68, true);

    pv::TLimitDeviceData record;
    pv::InitDeviceRecord(model, record);
    const auto clock = [] { return QDateTime::currentDateTime(); };
    // The editor's entry rules: the identified device must be of the model.
    const auto accepted = [&](pv::LimitTransfer transfer) {
        return pv::takeIdentification(model, true, pv::DeviceIdentity, record, transfer)
               == pv::TIdentification::Accepted;
    };

    bench::Row &readRow = table.row(std::string(name) + " read");
    bench::Row &writeRow = table.row(std::string(name) + " write");
    for (int i = 0; i < runs; ++i) {
        rig.transfer(
            readRow, true,
            [&]() -> std::unique_ptr<pv::RequestChain> {
                if (!accepted(pv::LimitTransfer::Read))
                    return nullptr;
                return std::make_unique<pv::LimitReadChain>(model, record);
            },
            [&](pv::RequestChain &chain) {
                record = static_cast<pv::LimitReadChain &>(chain).record();
                return true;
            });
        // The write of a fresh window's settings to the device just read (the
        // simulator's own images hold values no window would send, which a
        // write refuses).
        rig.transfer(
            writeRow, true,
            [&]() -> std::unique_ptr<pv::RequestChain> {
                if (!accepted(pv::LimitTransfer::Write))
                    return nullptr;
                pv::TLimitDeviceData written = pv::limitDesignRecord(model);
                written.Status = record.Status;
                return std::make_unique<pv::LimitWriteChain>(model, written, pv::limitPcMode(pv::DeviceIdentity),
                                                             clock);
            },
            [](pv::RequestChain &chain) { return !static_cast<pv::LimitWriteChain &>(chain).measuringPointOnly(); });
    }
}

} // namespace

int main(int argc, char *argv[])
{
    bench::Program program(argc, argv);
    const int runs = program.runs;
    bench::Table &table = program.table;
    measure(table, devsim::Model::ZV58300, pv::TLimitModel::ZV58300, "ZV58300", runs);
    measure(table, devsim::Model::ZV58500, pv::TLimitModel::ZV58500, "ZV58500", runs);
    measure(table, devsim::Model::ZV58700, pv::TLimitModel::ZV58700, "ZV58700", runs);
    return program.finish();
}
