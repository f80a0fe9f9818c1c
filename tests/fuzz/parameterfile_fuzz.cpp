// Parameter files of the seven temperature models: the frame checks on the
// bytes as they come, then the record of the same bytes with its CRC put
// right (so mutations get past the frame) taken by every model, as an editor
// takes a loaded file. What a model took keeps every field rule of the model,
// and must save and load again unchanged.
#include "fuzzinput.h"

#include "editors/temperature/parameterfile.h"
#include "editors/temperature/temperaturerules.h"
#include "editors/temperature/temperaturemodels.h"
#include "link/crc.h"

#include <cstdlib>

using namespace pv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    QByteArray record;
    unwrapParameterFrame(file, record);

    if (file.size() < 5 || file.size() > MaxParameterFileSize)
        return 0;
    const uint16_t crc = crcArc({data, size - 2});
    file[file.size() - 2] = char(crc & 0xFF);
    file[file.size() - 1] = char(crc >> 8);
    if (unwrapParameterFrame(file, record) != TFrameCheck::Ok)
        return 0;

    for (int row = 0;; ++row) {
        const TTemperatureModel *m = temperatureModel(row);
        if (!m)
            break;
        const TTemperatureFileModel model = fileModelOf(*m);
        // An editor's record carries its model's identity before it takes a file.
        TDeviceData editor{};
        editor.DeviceType = m->deviceType;
        editor.Variant = m->variant;
        TDeviceData taken = editor;
        if (takeTemperatureRecord(record, model, taken) != TLoadResult::Loaded)
            continue;
        if (temperatureBrokenRule(model, taken))
            std::abort();
        const QByteArray saved = buildTemperatureFile(model, taken);
        QByteArray again;
        TDeviceData retaken = editor;
        if (unwrapParameterFrame(saved, again) != TFrameCheck::Ok
            || takeTemperatureRecord(again, model, retaken) != TLoadResult::Loaded
            || buildTemperatureFile(model, retaken) != saved)
            std::abort();
    }
    return 0;
}
