#pragma once
// The temperature transmitters' live diagnosis in the core: the request chain
// that reads the device's setup once, the chain that polls its measured value,
// status and output, and how those values become the window's texts and lamps.
//
// Both chains number their steps as the window's LinkStep: the setup chain
// 4, 5 (Z81K73400) or 10, 6, [15,] 7; the measurement chain 2, 8, 9, which
// follows the setup at once. Every answer is checked before anything is taken
// from it; a failed check ends the chain and changes nothing, except that a
// setup register the device refuses is kept as unknown (TDiagSetup::Unknown)
// and the window shows "-" where it is needed. The setup is committed only by
// its last step, the readings only by theirs.
//
//   DiagChain chain(setupFields);          // a DiagnosisChain (service/diagnosisframe.h)

#include "service/diagnosisframe.h"

#include <QString>
#include <cstdint>

namespace pv {

// The device's setup as the window keeps it from one opening to the next.
struct TDiagSetup {
    uint32_t DipWord = 0;    // Z81K73400: switch positions (registers 20-21)
    uint32_t ConfigWord = 0; // Z81K73400: configuration word (5004-5005)
    uint8_t SensorCode = 0;
    uint8_t OutputType = 0;
    uint8_t ErrorMode = 0;
    uint8_t CharacteristicKind = 0; // ZK73100: 1 Ohm, 2 mV, 3 %, else temperature
    float OutputStart = 0.0f;       // ZK73100 from firmware 02.0.0: adjustable output range
    float OutputEnd = 0.0f;
    // Values the device refused to give at the last setup read.
    enum : uint8_t { UnknownSensor = 1, UnknownOutput = 2, UnknownKind = 4, UnknownErrorMode = 8 };
    uint8_t Unknown = 0;
    bool operator==(const TDiagSetup &) const = default;
};

// One poll's values as the device delivers them.
struct TDiagReadings {
    float Value = 0.0f;        // registers 0-1 (°C for temperatures)
    float ColdJunction = 0.0f; // registers 2-3, °C
    uint8_t StatusHigh = 0;    // register 17
    uint8_t StatusLow = 0;
    float OutputPercent = 0.0f; // registers 12-13, percent of the output range
    bool operator==(const TDiagReadings &) const = default;
};

class DiagChain : public DiagnosisChain {
public:
    explicit DiagChain(TDiagSetup &setup) : m_setup(setup) {}

    const TDiagReadings &readings() const { return m_readings; }

protected:
    ChainResult setupStart() override;
    ChainResult measurementStart() override;
    ChainResult take(int step, const uint8_t *buf) override;
    ChainResult unknown(int step) override;

private:
    ChainResult afterOutputType();
    ChainResult readErrorMode();
    ChainResult commitSetup();
    void takeOutputWord(uint32_t word); // Z81K73400: output type and fault mode


    TDiagSetup &m_setup;
    TDiagSetup m_scratchSetup;
    TDiagReadings m_readings;
    TDiagReadings m_scratch;
    bool m_dipUnknown = false;
};

// --- what the window shows ---

// The unit of the measured value, with its leading blank (" %", " mV",
// " Ohm", " °C", ...), by device type, sensor code and characteristic kind.
QString DiagValueUnit(uint8_t deviceType, uint8_t sensorCode, uint8_t characteristicKind, int temperatureUnit);
// The value converted to °F when the unit is " °F"; every other kind as delivered.
float ToDisplayValue(const QString &unit, float value);
// "%4.1f" of the display value followed by the unit.
QString DiagValueText(float value, const QString &unit);
// The cold junction, always a temperature in the chosen unit.
QString DiagColdJunctionText(float value, int temperatureUnit);

// Whether the device told enough at its setup read to show the measured value
// and the output; where it did not, the window shows "-".
bool DiagValueKnown(const TDiagSetup &setup, uint8_t deviceType);
bool DiagOutputKnown(const TDiagSetup &setup, bool atFaultValue);

struct TDiagOutput {
    float Value;      // mA or V
    float FaultValue; // what the output shows in its fault state
    QString Unit;     // "mA" or "V"
};
// The output for a percentage of its range, by output type and fault mode.
// `adjustable`: the device has the adjustable range OutputStart..OutputEnd.
TDiagOutput DiagOutput(const TDiagSetup &setup, float percent, bool adjustable);
// "12.00 mA (50.0 %)", or "22.00 mA (ERROROUT)" when the output stands at its
// fault value (the word translated).
QString DiagOutputText(const TDiagOutput &out, float percent, bool atFaultValue);

struct TDiagLamps {
    bool RangeOut = false;    // measured value outside the range
    bool SensorBreak = false;
    bool ParaRange = false;   // range start, end or span wrong
    bool ParaInput = false;   // sensor type or connection wrong
    bool DeviceError = false; // device fault, replace it
    bool PanelFault = false;  // any status bit set: the panel turns light red
    bool OutputFault = false; // the output stands at its fault value
    bool operator==(const TDiagLamps &) const = default;
};
TDiagLamps DiagLampsOf(uint8_t high, uint8_t low);

} // namespace pv
