// The ZK73100's read and write chains taking answers of every shape.
#include "fuzzinput.h"

#include "editors/temperature/zk73100_sensors.h"
#include "editors/temperature/zk73100_transfer.h"

using namespace pv;
using namespace pv::zk73100;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pvfuzz::Input in(data, size);
    const uint8_t which = in.byte();
    TDeviceData d{};
    initDeviceRecord(d);
    d.Firmware = in.word(); // the write's steps depend on it
    if (which & 1) {
        WriteChain chain(d, which & 2, [] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)); });
        pvfuzz::playChain(chain, in);
    } else {
        ReadChain chain(d, offeredRows(d.Firmware));
        pvfuzz::playChain(chain, in);
    }
    return 0;
}
