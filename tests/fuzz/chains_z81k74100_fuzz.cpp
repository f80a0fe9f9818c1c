// The Z81K74100's read and write chains, the upload of a sensor set among
// them, taking answers of every shape.
#include "fuzzinput.h"

#include "editors/temperature/z81k74100_sensors.h"
#include "editors/temperature/z81k74100_transfer.h"

using namespace pv;
using namespace pv::z81k74100;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pvfuzz::Input in(data, size);
    const uint8_t which = in.byte();
    TDeviceData d{};
    initDeviceRecord(d);
    if (which & 1) {
        // Bit 3 takes the set images away, so that the check before the write runs too.
        const bool images = !(which & 8);
        WriteChain chain(d, (which >> 1) % 4, [] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)); },
                         [images](int n) { return images ? QByteArray(sensorSetLength(n), char(0x5A)) : QByteArray(); });
        pvfuzz::playChain(chain, in);
    } else {
        ReadChain chain(d);
        pvfuzz::playChain(chain, in);
    }
    return 0;
}
