#pragma once
// What the Z81K74100's write sends to upload one of the simulator's stand-in
// sets, after its check of the set the device holds: 8001 := $2000, the start
// ($66 $30 $08), every chunk that is not all $FF from the highest down to
// chunk 0 with its device address ($65 $08 address $80 and 128 bytes), and
// 8001 := 0; as hex texts of the frames with their CRC, as the simulator logs them.

#include "devsim_z81k74100.h"
#include "editors/temperature/z81k74100_transfer.h"
#include "linkbench.h"

#include <QStringList>

namespace pvtest {

// Empty when the simulator has no stand-in for the set.
inline QStringList z81k74100UploadFrames(int set)
{
    using namespace pv::z81k74100;
    TUploadBuffer buffer;
    if (!LoadSensorSet(set, buffer, devsim::standInSensorSet))
        return {};
    QStringList out{"44 06 1f 41 20 00 c9 5f", "44 66 30 08 e1 0d"};
    for (int chunk = ChunkCount - 1; chunk >= 0; --chunk) {
        if (chunk > 0 && chunkEmpty(buffer, chunk))
            continue;
        const pv::ModbusRequest r = chunkRequest(buffer, chunk);
        QByteArray body = QByteArray::fromHex("4465");
        body.append(reinterpret_cast<const char *>(r.Data.data()), qsizetype(r.Data.size()));
        out << devsim::withCrc(body).toHex(' ');
    }
    out << "44 06 1f 41 00 00 d0 9f";
    return out;
}

} // namespace pvtest
