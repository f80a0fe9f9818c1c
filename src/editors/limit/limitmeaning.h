#pragma once
// A switching-point word means a value only together with the words that
// convert it (the ZV58300's input row and unit, the ZV58500's input and
// shunt) and the alarm kind that makes it a point at all. The three windows
// keep one rule for it: a point the user did not change stands for the
// record's word exactly while each of those words goes out as read; once
// one of them goes out otherwise, the point goes out as its edit shows it,
// converted by what goes out. The same for the ZV58300's hysteresis, which
// its row and unit convert. "As read" is the word the untouched window
// writes, compared with the word a write now sends; never what the controls
// showed, which an edit's limits or decimals may have cut.
//
//   settingsToParameters(...);                         // what the controls give
//   ... words the user did not change taken back ...   // the input, the alarm word
//   limit::keepUntouchedPoints(model, touched, asShown, p);
//
//   if (limit::scaleAsRead(model, p, asShown)) ...     // the record's points are
//                                                      // the edits' to show again

#include "editors/limit/limitdevicedata.h"
#include "editors/limit/limittouched.h"

namespace pv::limit {

// The words that convert a switching point (ZV58300: input row and unit;
// ZV58500: input and both shunt values; ZV58700: none) are in out as in read.
bool scaleAsRead(TLimitModel model, const TLimitParameters &out, const TLimitParameters &read);

// The alarm kind goes out as read: the alarm word, and in the ZV58300, whose
// kind is which limits are switched off, which of them are.
bool alarmKindAsRead(TLimitModel model, const TLimitParameters &out, const TLimitParameters &read);

// The switching points (and the ZV58300's hysteresis) nobody changed take
// their word of read while what decides them goes out as read; out holds
// what the controls give, with every deciding word as it goes out.
void keepUntouchedPoints(TLimitModel model, const TTouched &touched, const TLimitParameters &read,
                         TLimitParameters &out);

} // namespace pv::limit
