// The Z81K73400's read and write chains taking answers of every shape.
#include "fuzzinput.h"

#include "editors/temperature/z81k73400_transfer.h"

using namespace pv;
using namespace pv::z81k73400;

// Builds a freshly initialised device record and, by the low bit of the first input byte, plays
// either a write chain, with its word taken from four input bytes and a fixed clock, or a read
// chain against answers made from the remaining bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pvfuzz::Input in(data, size);
    const uint8_t which = in.byte();
    TDeviceData d{};
    initDeviceRecord(d);
    if (which & 1) {
        const uint32_t word = in.raw<uint32_t>();
        WriteChain chain(d.MeasuringPoint, [word] { return word; },
                         [] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)); });
        pvfuzz::playChain(chain, in);
    } else {
        ReadChain chain(d);
        pvfuzz::playChain(chain, in);
    }
    return 0;
}
