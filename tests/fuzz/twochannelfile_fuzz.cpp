// Parameter files of the two two-channel models: taken by each model's editor
// as they come, then with a right CRC (so mutations get past it). What an
// editor took must save, load again and from then on save the same bytes.
#include "fuzzinput.h"
#include "twochannelround.h"

#include "editors/twochannel/twochanneleditor.h"
#include "link/crc.h"

#include <cstdlib>

using namespace pv;
using namespace pv::twochannel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const TwoChannelModel m : {TwoChannelModel::ZP36500, TwoChannelModel::ZP6150}) {
        TwoChannelEditorModel editor(m);
        editor.takeParameterFile(file);
        if (file.size() < 2)
            continue;
        QByteArray fixed = file;
        const uint16_t crc = crcModbus({data, size - 2});
        fixed[fixed.size() - 2] = char(crc & 0xFF);
        fixed[fixed.size() - 1] = char(crc >> 8);
        TwoChannelEditorModel taken(m);
        if (taken.takeParameterFile(fixed) != TFileLoadResult::Loaded)
            continue;
        if (!pvfuzz::savesStably(taken))
            std::abort();
    }
    return 0;
}
