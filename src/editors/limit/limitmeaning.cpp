/*
 * Checks per model whether the words that give a switching point its meaning go out as read, and
 * if they do, gives each untouched point its read word back. The check compares floats by their
 * bits.
 */
#include "editors/limit/limitmeaning.h"

#include <bit>

namespace pv::limit {

namespace {

// Floats compare by their bits: a shunt value read as a pattern that is no
// number still goes out as read when nobody changed it.
bool sameFloat(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

} // namespace

bool scaleAsRead(TLimitModel model, const TLimitParameters &out, const TLimitParameters &read)
{
    switch (model) {
    case TLimitModel::ZV58300: return out.Input == read.Input && out.RelayDrive == read.RelayDrive;
    case TLimitModel::ZV58500:
        return out.Input == read.Input && sameFloat(out.ShuntVoltage, read.ShuntVoltage) &&
               sameFloat(out.ShuntCurrent, read.ShuntCurrent);
    // The ZV58700 has no word that converts its points, so its scale always counts as read.
    default: return true;
    }
}

bool alarmKindAsRead(TLimitModel model, const TLimitParameters &out, const TLimitParameters &read)
{
    if (out.Alarm != read.Alarm)
        return false;
    if (model != TLimitModel::ZV58300)
        return true;
    // In the ZV58300 an off limit is part of the alarm kind. An out MinLimit that is off while the
    // read one holds a value fails, even when the Alarm words match.
    return (out.MinLimit == MinLimitOffValue) == (read.MinLimit == MinLimitOffValue) &&
           (out.MaxLimit == MaxLimitOffValue) == (read.MaxLimit == MaxLimitOffValue);
}

void keepUntouchedPoints(TLimitModel model, const TTouched &touched, const TLimitParameters &read,
                         TLimitParameters &out)
{
    const bool scale = scaleAsRead(model, out, read);
    // Points need both scale and alarm kind as read. The ZV58300 hysteresis needs only the scale,
    // and no other model restores it.
    const bool points = scale && alarmKindAsRead(model, out, read);
    if (points && !touched[TSetting::Min])
        out.MinLimit = read.MinLimit;
    if (points && !touched[TSetting::Max])
        out.MaxLimit = read.MaxLimit;
    if (model == TLimitModel::ZV58300 && scale && !touched[TSetting::Hyst])
        out.Hysteresis = read.Hysteresis;
}

} // namespace pv::limit
