// Times a full read of a ZK73300 through its editor (identification and the
// read chain) against the simulator with 9600-baud wire time and sets it
// against its floor.
// Usage: bench_zk73300read [runs]   (exit status 1 when a read fails or its
// median exceeds the floor by more than 3 %)
#include "benchsupport.h"
#include "editors/temperature/ui/zk73300familyform.h"
#include "editors/temperature/zk73300family_transfer.h"
#include "link/ui/popupform.h"

#include <QEventLoop>
#include <QTimer>

int main(int argc, char *argv[])
{
    bench::Program program(argc, argv);
    const int runs = program.runs;
    bench::Table &table = program.table;

    bench::Rig rig(devsim::Model::ZK73300, "bench_zk73300read");
    if (!rig.started())
        return 2;
    pv::CoreForm = rig.core.get();
    pv::TPopupForm popup;
    pv::PopupForm = &popup;
    pv::CurrentDevice = 3;
    pv::TZK73300Form editor;
    editor.DevTimerTimer(); // start-up work: opens the port

    std::vector<pv::ModbusRequest> planned = rig.identification();
    pv::ZkReadChain dry(pv::ZkModel::ZK73300, pv::DeviceData);
    for (pv::ModbusRequest &r : bench::dryRun(rig.twin, dry.start(), bench::chainStep(dry)).requests)
        planned.push_back(std::move(r));

    bench::Row &row = table.row("ZK73300 read (editor)");
    for (int i = 0; i < runs; ++i) {
        pv::FileModified = false; // no save question
        rig.begin();
        editor.DeviceLoadData(); // identifies, then sends the chain's first request
        // The editor's handler, watched: the run ends with the answer that ends the chain.
        // Whether it read is taken at once: the editor's own timer may end its
        // wait for the read (LoadState 0) before this wait has returned.
        QEventLoop loop;
        bool loaded = false;
        const pv::TResponseHandler handler = rig.link.link().Handler;
        rig.link.SetResponseHandler([&](const uint8_t *buf, int flags, int count) {
            handler(buf, flags, count);
            if (!editor.ChainRunning()) {
                loaded = pv::LoadState == 3;
                loop.quit();
            }
        });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        if (editor.ChainRunning())
            loop.exec();
        rig.end(row, planned, loaded);
        rig.link.SetResponseHandler(handler);
        editor.DevTimerTimer(); // ends the editor's wait for the read
        popup.hide();
    }
    pv::PopupForm = nullptr;
    pv::CoreForm = nullptr;
    return program.finish();
}
