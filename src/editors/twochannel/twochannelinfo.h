#pragma once
// The ZP36500's device-information text of the service mode: what the last
// device read found (identity, support, hardware, serial number, firmware,
// tag, DIP word, parameter set) and the fault words and routing of the
// current mode's record. Lines end in CR LF, the last one without.

#include "editors/twochannel/twochannelrecord.h"

namespace pv::twochannel {

QString deviceInformationText(const TTwoChannelHeader &header, const TText18 &measuringPoint, uint32_t dipWord,
                              uint16_t parameterSet, const TModeParameterSet &record);

} // namespace pv::twochannel
