// The read and write chains of the ZK73300 family (all four models) taking
// answers of every shape.
#include "fuzzinput.h"

#include "editors/temperature/zk73300family_transfer.h"

using namespace pv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pvfuzz::Input in(data, size);
    const uint8_t which = in.byte();
    const auto model = ZkModel((which >> 2) % 4);
    TDeviceData d{};
    zkInitDeviceRecord(model, d);
    if (which & 1) {
        ZkWriteChain chain(d, which & 2, [] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)); });
        pvfuzz::playChain(chain, in);
    } else {
        ZkReadChain chain(model, d);
        pvfuzz::playChain(chain, in);
    }
    return 0;
}
