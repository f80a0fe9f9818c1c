// Times a read and a write of each temperature family (Z81K73400, Z81K74100,
// ZK73100, ZK73300 family) against the simulator with 9600-baud wire time,
// each set against its floor. Reads and the ZK writes identify the device
// first, as their editors do; the Z81K73400 and Z81K74100 editors write
// without. The chains run on the program's link as the windows run them,
// without the windows. The Z81K74100 write is one that needs no set upload.
// Usage: bench_temperaturetransfer [runs]   (exit status 1 when a transfer
// fails or a median exceeds its floor by more than 3 %)
#include "benchsupport.h"
#include "devsim_z81k74100.h"
#include "editors/temperature/z81k73400_transfer.h"
#include "editors/temperature/z81k74100_sensors.h"
#include "editors/temperature/z81k74100_transfer.h"
#include "editors/temperature/zk73100_sensors.h"
#include "editors/temperature/zk73100_transfer.h"
#include "editors/temperature/zk73300family_transfer.h"


namespace {

using ChainPtr = std::unique_ptr<pv::RequestChain>;
using Maker = std::function<ChainPtr(const pv::TDeviceData &record)>;
const auto kClock = [] { return QDateTime::currentDateTime(); };

// A read and a write of one model, `runs` times; the write sends what was read.
void measure(bench::Table &table, devsim::Model model, const char *name, const pv::TDeviceData &defaults,
             const Maker &read, bool identifyBeforeWrite, const Maker &write, int runs,
             const std::function<void(devsim::Device &)> &prepare = {})
{
    bench::Rig rig(model, "bench_temperaturetransfer");
    if (!rig.started())
        return;
    if (prepare)
        prepare(rig.dev);
    rig.link.OpenLink(68, true);
    bench::Row &readRow = table.row(std::string(name) + " read");
    bench::Row &writeRow = table.row(std::string(name) + " write");
    pv::TDeviceData record = defaults;
    for (int i = 0; i < runs; ++i) {
        rig.transfer(
            readRow, true, [&] { return read(record); },
            [&](pv::RequestChain &chain) {
                record = static_cast<pv::TemperatureReadChain &>(chain).record();
                return true;
            });
        rig.transfer(writeRow, identifyBeforeWrite, [&] { return write(record); });
    }
}

template <typename T>
pv::TDeviceData initialised(void (*init)(T &))
{
    T d;
    init(d);
    return d;
}

} // namespace

int main(int argc, char *argv[])
{
    bench::Program program(argc, argv);
    const int runs = program.runs;
    bench::Table &table = program.table;

    measure(
        table, devsim::Model::Z81K73400, "Z81K73400", initialised(&pv::z81k73400::initDeviceRecord),
        [](const pv::TDeviceData &d) -> ChainPtr { return std::make_unique<pv::z81k73400::ReadChain>(d); }, false,
        [](const pv::TDeviceData &d) -> ChainPtr {
            return std::make_unique<pv::z81k73400::WriteChain>(
                d.MeasuringPoint, [w = d.ConfigWord] { return w; }, kClock);
        },
        runs);

    // The device holds the set its Pt 100 needs: no upload.
    std::shared_ptr<devsim::Z81k74100Flash> flash;
    pv::TDeviceData z74 = initialised(&pv::z81k74100::initDeviceRecord);
    z74.PcSet.Sensor = pv::z81k74100::Z81K74100Sensors[0].Code;
    measure(
        table, devsim::Model::Z81K74100, "Z81K74100", z74,
        [](const pv::TDeviceData &d) -> ChainPtr { return std::make_unique<pv::z81k74100::ReadChain>(d); }, false,
        [](const pv::TDeviceData &d) -> ChainPtr {
            return std::make_unique<pv::z81k74100::WriteChain>(d, pv::z81k74100::Z81K74100Sensors[0].SensorGroup, kClock,
                                                               devsim::standInSensorSet);
        },
        runs,
        [&](devsim::Device &dev) {
            flash = devsim::attachZ81k74100Upload(dev);
            devsim::setZ81k74100HeldSet(dev, *flash, 2);
        });

    const std::vector<int> listed = pv::zk73100::offeredRows(pv::zk73100::DefaultFirmware);
    measure(
        table, devsim::Model::ZK73100, "ZK73100", initialised(&pv::zk73100::initDeviceRecord),
        [&](const pv::TDeviceData &d) -> ChainPtr { return std::make_unique<pv::zk73100::ReadChain>(d, listed); },
        true,
        [](const pv::TDeviceData &d) -> ChainPtr {
            return std::make_unique<pv::zk73100::WriteChain>(d, pv::DeviceIdentity.ModeByte == 1, kClock);
        },
        runs);

    pv::TDeviceData zk;
    pv::zkInitDeviceRecord(pv::ZkModel::ZK73300, zk);
    measure(
        table, devsim::Model::ZK73300, "ZK73300", zk,
        [](const pv::TDeviceData &d) -> ChainPtr {
            return std::make_unique<pv::ZkReadChain>(pv::ZkModel::ZK73300, d);
        },
        true,
        [](const pv::TDeviceData &d) -> ChainPtr {
            return std::make_unique<pv::ZkWriteChain>(d, pv::DeviceIdentity.ModeByte == 1, kClock);
        },
        runs);

    return program.finish();
}
