// Parameter files of the three limit-value models: the checks on the bytes as
// they come, then the same bytes with a right CRC (so mutations get past the
// frame) taken by each model as its editor takes a file and shown as its
// window shows it. What a model took has floats a device gives back as they
// are (a file with a float that is not finite, or beyond +-1e30, is refused),
// goes back untouched as it came, and saves and loads again unchanged.
#include "fuzzinput.h"
#include "limitshown.h"

#include "editors/limit/limitparameterfile.h"
#include "link/crc.h"

#include <cstdlib>

using namespace pv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    for (int m = 0; m < 3; ++m) {
        const auto model = TLimitModel(m);
        TLimitDeviceData editor;
        InitDeviceRecord(model, editor);
        TLimitDeviceData taken = editor;
        parseLimitFile(model, file, taken);

        if (file.size() >= 5 && file.size() <= MaxParameterFileSize) {
            QByteArray fixed = file;
            const uint16_t crc = crcArc({data, size - 2});
            fixed[fixed.size() - 2] = char(crc & 0xFF);
            fixed[fixed.size() - 1] = char(crc >> 8);
            taken = editor;
            if (!parseLimitFile(model, fixed, taken).ok())
                continue;
            if (!pvfuzz::floatsComeBack(model, taken.Parameters))
                std::abort();
            pvfuzz::showLimitRecord(model, taken);
            const QByteArray saved = buildLimitFile(model, taken);
            TLimitDeviceData again = editor;
            if (saved.isEmpty() || !parseLimitFile(model, saved, again).ok() || again != taken
                || buildLimitFile(model, again) != saved)
                std::abort();
        }
    }
    return 0;
}
