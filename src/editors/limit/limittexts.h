#pragma once
// Texts the three limit-value editors share (unit "limiteditor") beyond those
// of every editor's frame (common/editorframetexts.h): the end of a write that
// reached only the measuring point. The editor window translates this unit
// together with the model's own.

#include "common/resourcestring.h"

namespace pv::limiteditor {

inline constexpr const char *Unit = "limiteditor";

// A write to a device on its DIP switches: it took only the measuring point.
inline const ResourceString rsnurdiemessstellennu{Unit, "rsnurdiemessstellennu", "Nur die Messstellennummer wurde uebertragen."};

} // namespace pv::limiteditor
