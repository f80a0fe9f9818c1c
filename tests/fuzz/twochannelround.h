#pragma once
// What the two-channel fuzz targets ask of a record an editor holds: it goes
// into a file that loads again, and from the second save on the file stays
// the same bytes. (The first load may complete empty customer labels with the
// dictionary's, as the reader's rule says; after that nothing may move.)

#include "editors/twochannel/twochanneleditor.h"

namespace pvfuzz {

inline bool savesStably(const pv::twochannel::TwoChannelEditorModel &editor)
{
    using namespace pv::twochannel;
    const TwoChannelModel m = editor.traits().Model;
    const QByteArray first = editor.parameterFileBytes();
    TwoChannelEditorModel once(m);
    if (first.isEmpty() || once.takeParameterFile(first) != TFileLoadResult::Loaded)
        return false;
    const QByteArray second = once.parameterFileBytes();
    TwoChannelEditorModel twice(m);
    return twice.takeParameterFile(second) == TFileLoadResult::Loaded && twice.parameterFileBytes() == second;
}

} // namespace pvfuzz
