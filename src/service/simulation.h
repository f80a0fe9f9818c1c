#pragma once
// The simulation of a temperature transmitter's input or output in the core:
// which input and output the device has, how a value in mA, V or the input's
// unit becomes the float the device takes, the chain that reads the device's
// setup and simulation state once, and the two writes.
//
// Registers: 1000 mode (0 off, 1 output, 2 input, 4 commissioning ramp),
// 1001-1002 simulated input (sensor unit, °C for temperatures), 1003-1004
// simulated output (percent of the output range). LinkStep numbers: 1, 2, 3
// for the setup reads, 4 for a mode write, 5 for a value write.

#include "link/identification.h"
#include "link/modbuslink.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace pv {

enum class SimInput { Poti, Celsius, Fahrenheit, MilliVolt, Ohm };

struct TSimInputKind {
    SimInput Button; // the one input button shown
    QString Unit;    // "%", "mV", "Ohm" or the temperature unit text
};
TSimInputKind SimInputKindOf(uint8_t deviceType, uint8_t sensorCode, int temperatureUnit);

// °C to °F and back while the °F input is the one shown; else unchanged.
float ToDisplayTemperature(SimInput shown, float value);
float FromDisplayTemperature(SimInput shown, float value);

// Output types 2, 3, 6, 7 and 8 are voltages, all others currents.
bool SimOutputInVolt(uint8_t outputType);

// How an output value maps to the percent the device takes: percent =
// value x F - O. The range a button click offers, and the range and end-label
// texts shown when the device already simulates its output.
struct TSimOutputScale {
    double F = 5;
    double O = 0;
    double ClickMin = 0, ClickMax = 20;
    double ReadMin = 0, ReadMax = 20;
    QString ReadStartText, ReadEndText; // followed by the unit
};
TSimOutputScale SimOutputScaleOf(uint8_t outputType, float outputStart, float outputEnd);
// The percent sent for an output value; not finite when the range has no span.
double SimOutputPercent(const TSimOutputScale &s, double value);
// The output value of a percent read back; the range start when the range has no span.
double SimOutputValue(const TSimOutputScale &s, double percent);

// Track-bar position 0..100 of a value, rounded; 0 when the range has no span.
int SimTrackPosition(double value, double minimum, double maximum);
// The value at a track-bar position.
double SimTrackValue(int position, double minimum, double maximum);

enum SimMode : uint8_t { SimModeOff = 0, SimModeOutput = 1, SimModeInput = 2, SimModeRamp = 4 };

// What the setup reads found, as the device delivers it.
struct TSimSetup {
    uint8_t SensorCode = 0;
    float RangeStart = 0.0f; // °C for temperature sensors
    float RangeEnd = 0.0f;
    uint8_t OutputType = 0;
    bool AdjustableRead = false; // OutputStart and OutputEnd were read
    float OutputStart = 0.0f;
    float OutputEnd = 0.0f;
    uint8_t Mode = SimModeOff;   // register 1000, low byte
    float Input = 0.0f;          // 1001-1002
    float OutputPercent = 0.0f;  // 1003-1004
    bool operator==(const TSimSetup &) const = default;
};

class SimReadChain {
public:
    enum class Outcome { Send, Done, Failed };
    struct Next {
        Outcome outcome;
        ModbusRequest request;
    };
    // The first read (step 1): the sensor block of the PC set, or of the DIP
    // set when the device runs on its switches.
    ModbusRequest start(const TDeviceIdentity &id);
    Next answer(const uint8_t *buf, int flags, int count);
    int step() const { return m_step; }
    // Valid once an answer gave Done; a failed chain leaves it as it was.
    const TSimSetup &setup() const { return m_setup; }

private:
    Next send(int step, ModbusRequest r);
    Next fail();

    TDeviceIdentity m_id;
    TSimSetup m_setup;
    TSimSetup m_scratch;
    int m_step = 0;
    ModbusRequest m_sent;
};

// Function 6: register 1000 := mode.
ModbusRequest SimModeRequest(uint8_t mode);
// Function 16: the float to 1001 (input) or 1003 (output percent); nothing
// for a value that is not finite, which is never written to the device.
std::optional<ModbusRequest> SimValueRequest(bool output, double deviceValue);

} // namespace pv
