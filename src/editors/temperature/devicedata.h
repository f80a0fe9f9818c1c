#pragma once
// The one device record the temperature editors share. Only one editor exists
// at a time, so this record serves whichever model is open; the service windows
// (teach-in, characteristic curve) write into it as well.

#include "common/textfield.h"

#include <array>
#include <cstdint>

namespace pv {

struct TCurvePoint {
    int32_t OutputValue = 0; // whole units of the curve's output kind
    float InputValue = 0.0f;
};

// The bit pattern an unused characteristic point carries as its input value.
inline constexpr uint32_t EmptyCurvePointPattern = 0x4EF9E17Cu;

struct TParameterSet {
    uint8_t Sensor = 0;
    uint8_t Connection = 0;
    float RangeStart = 0.0f;
    float RangeEnd = 0.0f;
    uint16_t SensorBlockWord = 0;
    float ManualTemperature = 0.0f;
    float LineOffset = 0.0f;
    uint8_t Characteristic = 0;
    uint8_t Output = 0;
    uint16_t OutputBlockWord = 0;
    uint8_t ErrorValue = 0;
};

struct TDeviceData {
    uint8_t DeviceType = 0;
    uint8_t Variant = 0; // bit 7: customer-specific device
    uint8_t HardwareLetter = 0;
    uint8_t OemNumber = 0;
    TText16 MeasuringPoint{};
    uint32_t DipWord = 0;
    uint32_t ConfigWord = 0;
    uint32_t Timestamp = 0;
    uint32_t SerialNumber = 0;
    TText16 DeviceText{};
    uint16_t Firmware = 0;
    uint16_t HardwareWord = 0;
    uint8_t Status = 1; // 1 supported or no answer yet, 0 another model, 2 customer-specific
    TParameterSet PcSet;
    TParameterSet DipSet;
    uint16_t ModeWord = 0; // nonzero: the device runs on PcSet
    TText16 CurveName{};
    uint8_t CurveState = 0;
    uint8_t CurveKinds = 0; // input kind low nibble, output kind high nibble
    std::array<TCurvePoint, 21> CurvePoints{};
    float OutputStart = 0.0f;
    float OutputEnd = 0.0f;
};

// The record of the open (or last opened) temperature editor.
inline TDeviceData DeviceData;

// The parameter set of a new editor: sensor and connection 0, range 0 to 100,
// output 0, block words 250.
TParameterSet defaultParameterSet();
// What every new temperature editor's record starts with: the model's device
// type, variant and hardware word, blank texts, nothing read from a device
// (words 0, status 1), the default parameter set as the PC set.
void initRecordHeader(TDeviceData &data, uint8_t deviceType, uint8_t variant, uint16_t hardwareWord);

} // namespace pv
