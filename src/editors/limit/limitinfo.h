#pragma once
// The device information text of the limit-value editors, for service staff:
// everything the record holds, the parameter registers as raw numbers. The
// window shows it in service mode only, after ControlsToRecord:
//   showMessage(this, limitDeviceInfoText(model, DeviceRecord));
// The labels are the service text's own and are not translated.

#include "editors/limit/limitdevicedata.h"

#include <QString>

namespace pv {

// One line after the other, each ended by CR LF (an empty line is CR LF alone).
QString limitDeviceInfoText(TLimitModel model, const TLimitDeviceData &record);

} // namespace pv
