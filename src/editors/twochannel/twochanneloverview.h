#pragma once
// What the two-channel editors' overview page shows of a function mode, as
// tables without widgets: the computing block's label kind and overlay
// picture, the row of a range list that shows a range code, and the pictures
// of the wiring view beside the page.

#include "editors/twochannel/twochannelrecord.h"

#include <QString>
#include <map>

namespace pv::twochannel {

// The computing block's label kind of a function mode (0 for a mode outside
// the table, the customer mode included): 1 switch-over point, 2 limit,
// 3 comparison, 4 MIN/MAX, 5 ADD/DIFF, 6 memory, 7 auto/manual,
// 8 multiplier, 9 divider, 10 redundancy, 11 drag pointer.
int computingLabelKind(const TTwoChannelTraits &t, int functionMode);

// The overlay picture of the computing block for the selected mode; empty
// for the customer mode and modes outside the table.
QString overlayPicture(const TTwoChannelTraits &t, int mode);

// The row of a port's range list that shows a range code: the eight analogue
// ranges, and on an output port (3, 4) the two switch outputs in rows 8 and 9;
// anything else shows row 4, "0 ... 10 V".
int rowForRangeCode(uint16_t code, bool outputPort);

// The wiring view: the picture of each image control by its object name, for
// the selected mode and its record. Controls not named stay empty; in the
// customer mode none is named (the customer picture stands there).
std::map<QString, QString> wiringPictures(const TTwoChannelTraits &t, int mode, const TModeParameterSet &record);

} // namespace pv::twochannel
