// Times the main window's identification (DetectDevice) against the simulator
// with 9600-baud wire time and sets it against its floor.
// Usage: bench_identify [runs]   (exit status 1 when the identification fails
// or its median exceeds the floor by more than 3 %)
#include "benchsupport.h"


int main(int argc, char *argv[])
{
    bench::Program program(argc, argv);
    const int runs = program.runs;
    bench::Table &table = program.table;

    bench::Rig rig(devsim::Model::ZK73300, "bench_identify");
    if (!rig.started())
        return 2;
    const std::vector<pv::ModbusRequest> planned = rig.identification();

    bench::Row &row = table.row("identification");
    rig.core->DetectDevice(); // opens the port; not timed
    for (int i = 0; i < runs; ++i) {
        rig.begin();
        const bool ok = rig.core->DetectDevice();
        rig.end(row, planned, ok);
    }
    return program.finish();
}
