/*
 * Builds the starting record of a new temperature editor: the model's type, variant and hardware
 * word, blank texts, zeroed device words, and a fixed default set as PcSet.
 */
#include "editors/temperature/devicedata.h"

namespace pv {

TParameterSet defaultParameterSet()
{
    TParameterSet s;
    s.Sensor = 0;
    s.Connection = 0;
    s.RangeStart = 0.0f;
    s.RangeEnd = 100.0f;
    s.SensorBlockWord = 250;
    s.ManualTemperature = 0.0f;
    s.LineOffset = 0.0f;
    s.Characteristic = 0;
    s.Output = 0;
    s.OutputBlockWord = 250;
    s.ErrorValue = 0;
    return s;
}

void initRecordHeader(TDeviceData &data, uint8_t deviceType, uint8_t variant, uint16_t hardwareWord)
{
    data.DeviceType = deviceType;
    data.Variant = variant;
    data.HardwareLetter = 0xFF;
    data.OemNumber = 0;
    data.MeasuringPoint = text16Padded(" ", 0);
    data.DeviceText = text16Padded(" ", 0);
    data.DipWord = 0;
    data.ConfigWord = 0;
    data.Timestamp = 0;
    data.SerialNumber = 0;
    data.Firmware = 0;
    data.HardwareWord = hardwareWord;
    data.Status = 1;
    // Only PcSet is set here; DipSet, ModeWord and the curve and output-range fields keep whatever
    // the record already held.
    data.PcSet = defaultParameterSet();
}

} // namespace pv
