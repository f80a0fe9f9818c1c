#pragma once
// The limit-value switches' live diagnosis in the core (ZV58300, the current
// monitor ZV58500 and the voltage monitor ZV58700): the chain that reads the
// device's setup once, the chain that polls measured values and status word
// or sends the acknowledge command, and how those values become the window's
// texts and lamps.
//
// Steps as the window's LinkStep: setup 16 (parameter set), 17 (input block),
// 18 (relay control); measurement 2 (19 on the current monitor), or 15 for
// the acknowledge write. The setup is committed by its last step, the
// readings by theirs; a setup register the device refuses is kept as unknown.
//
//   TFaultDiagSetup setup;
//   FaultDiagChain chain(setup);
//   send(chain.startSetup(DeviceIdentity));     // then chain.answer(...) per answer
//   chain.requestAcknowledge();                 // the next measurement acknowledges instead
//   send(chain.startMeasurement());

#include "service/diagnosisframe.h"

#include <QString>
#include <array>
#include <cstdint>

namespace pv {

// The current monitor ZV58500 has value scaling, AC/DC text and error rows of its own.
bool IsCurrentMonitor(const TDeviceIdentity &id);
// The voltage monitor ZV58700.
bool IsVoltageMonitor(const TDeviceIdentity &id);

struct TFaultDiagSetup {
    uint8_t ParameterSet = 0; // 1: the DIP bank (2100, 2110), else the PC bank (2000, 2010)
    uint16_t InputWord = 0;   // high byte AC/DC, low byte input code (current monitor: 2 = external shunt)
    uint8_t DisplayMode = 0;  // 0: the primary value is shown, 1: the secondary value in %
    float ShuntVoltage = 0.0f; // current monitor: external shunt's rated mV
    float ShuntCurrent = 0.0f; // and A
    enum : uint8_t { UnknownInput = 1, UnknownDisplayMode = 2 };
    uint8_t Unknown = 0;
    bool operator==(const TFaultDiagSetup &) const = default;
};

struct TFaultDiagReadings {
    int16_t Primary = 0;   // register 0
    int16_t Secondary = 0; // register 1, tenths of a percent
    uint16_t Status = 0;   // register 4
    bool operator==(const TFaultDiagReadings &) const = default;
};

class FaultDiagChain : public DiagnosisChain {
public:
    explicit FaultDiagChain(TFaultDiagSetup &setup) : m_setup(setup) {}

    // The next measurement writes the acknowledge command (register 11 := 1) instead.
    void requestAcknowledge() { m_acknowledge = true; }
    // The measurement that ended last was the acknowledge command: no readings.
    bool acknowledged() const { return m_acknowledged; }
    const TFaultDiagReadings &readings() const { return m_readings; }

protected:
    ChainResult setupStart() override;
    ChainResult measurementStart() override;
    ChainResult take(int step, const uint8_t *buf) override;
    ChainResult unknown(int step) override;

private:
    ChainResult readInput();
    ChainResult readDisplayMode();
    bool dipBank() const { return m_scratchSetup.ParameterSet == 1; }

    TFaultDiagSetup &m_setup;
    TFaultDiagSetup m_scratchSetup;
    TFaultDiagReadings m_readings;
    bool m_acknowledge = false;
    bool m_acknowledged = false;
};

// --- what the window shows ---

// " mV" (150 mV input) or " A" on the current monitor, " V" on the voltage
// monitor, on the ZV58300 " V" for input codes 8 to 15 and " mA" for the others.
QString FaultDiagValueUnit(const TFaultDiagSetup &setup, const TDeviceIdentity &id);
// "AC ARV", "AC TRMS" or empty by the high byte of the input word.
QString FaultDiagAcDcText(uint16_t inputWord);

// Decimals and unit of a value behind an external shunt of `voltage` mV at
// `current` A: three significant places of the current at full scale (150 mV),
// in kA where that leaves fewer than none. The editor's own rule for its
// switching points lives with the editor; this is the diagnosis display's.
struct TShuntScale {
    int Decimals = 0;
    bool KiloAmpere = false;
};
TShuntScale FaultDiagShuntScale(float voltage, float current);

struct TFaultDiagValues {
    QString Primary;   // "-" when the device did not tell what it measures
    QString Secondary; // "%5.1f %"
    bool PrimaryVisible = true;
    bool SecondaryVisible = false;
};
TFaultDiagValues FaultDiagValuesOf(const TFaultDiagSetup &setup, const TFaultDiagReadings &r,
                                   const TDeviceIdentity &id);

// The seven error rows from top to bottom; the current monitor uses six.
constexpr int kFaultDiagRows = 7;
struct TFaultDiagLamps {
    bool Relay = false;       // $1000
    bool FaultOutput = false; // $2000
    bool Acknowledge = false; // $0800: the acknowledge group is shown
    bool LimitMax = false;    // $0008
    bool LimitMin = false;    // $0001
    std::array<bool, kFaultDiagRows> Rows{};
    bool PanelFault = false;  // $C010
    bool operator==(const TFaultDiagLamps &) const = default;
};
TFaultDiagLamps FaultDiagLampsOf(uint16_t status, bool currentMonitor);

} // namespace pv
