// Times a read and a write of each two-channel model (ZP36500, ZP6150):
// identification, then the read chain, or the write of what was read into
// the parameter set the device reported, against the simulator with 9600-baud
// wire time, each set against its floor. The chains run on the program's link
// as the editor runs them, without the window.
// Usage: bench_twochanneltransfer [runs]   (exit status 1 when a transfer
// fails or a median exceeds its floor by more than 3 %)
#include "benchsupport.h"
#include "devsim_twochannel.h"
#include "editors/twochannel/twochanneleditor.h"


namespace {

void measure(bench::Table &table, devsim::Model deviceModel, pv::twochannel::TwoChannelModel model, const char *name, int runs)
{
    bench::Rig rig(deviceModel, "bench_twochanneltransfer");
    if (!rig.started())
        return;
    const auto sets = devsim::attachTwoChannel(rig.dev);
    rig.link.OpenLink(68, true);
    bench::Row &readRow = table.row(std::string(name) + " read");
    bench::Row &writeRow = table.row(std::string(name) + " write");
    pv::twochannel::TwoChannelEditorModel editor(model);
    const auto clock = [] { return QDateTime::currentDateTime(); };
    for (int i = 0; i < runs; ++i) {
        rig.transfer(
            readRow, true,
            [&]() -> std::unique_ptr<pv::RequestChain> { return editor.readChain(pv::DeviceIdentity); },
            [&](pv::RequestChain &chain) {
                editor.commitRead(static_cast<pv::twochannel::ReadChain &>(chain));
                return true;
            });
        rig.transfer(writeRow, true, [&]() -> std::unique_ptr<pv::RequestChain> {
            return editor.writeChain(editor.ParameterSet,
                                     editor.ControlsToRecord(pv::twochannel::textOf(editor.MeasuringPoint)), clock);
        });
    }
}

} // namespace

int main(int argc, char *argv[])
{
    bench::Program program(argc, argv);
    const int runs = program.runs;
    bench::Table &table = program.table;
    measure(table, devsim::Model::ZP36500, pv::twochannel::TwoChannelModel::ZP36500, "ZP36500", runs);
    measure(table, devsim::Model::ZP6150, pv::twochannel::TwoChannelModel::ZP6150, "ZP6150", runs);
    return program.finish();
}
