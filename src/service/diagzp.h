#pragma once
// The two-channel isolating amplifiers' live diagnosis in the core (ZP36500,
// ZP6150): the chain that selects the device's parameter set and reads its four
// port ranges once, the chain that polls the port values, digital inputs,
// supply and status word, and how those become texts and lamps.
//
// Steps as the window's LinkStep: setup 16 (parameter set), 20 (register 1999
// := that set, so the block reads answer from it), 21 (data-set name and mode,
// not shown), 22-25 (port blocks AI1, AI2, OUT1, OUT2); measurement 2, 19, 26,
// 27, 28. The ranges are committed by the setup's last step, the values by the
// measurement's; a port block the device refuses shows "-".
//
//   TTwoChannelDiag diag;
//   TwoChannelDiagChain chain(diag);
//   send(chain.startSetup(DeviceIdentity));   // then chain.answer(...) per answer

#include "service/diagnosisframe.h"

#include <QString>
#include <array>
#include <cstdint>

namespace pv {

struct TPortReading {
    uint16_t SignalType = 0; // the port's range code (first register of its block)
    uint16_t ScaleMode = 0;  // fourth register of the block; 0 = no scaling
    float Value = 0.0f;      // percent (6402-6409, two registers a port)
    bool DigitalInput = false; // 6469-6472, AI1 and AI2 only
    bool operator==(const TPortReading &) const = default;
};

// A range code no table knows: the port shows "-".
constexpr uint16_t kUnknownSignal = 0xFFFF;

struct TTwoChannelDiag {
    std::array<TPortReading, 4> PortReadings{}; // AI1, AI2, OUT1, OUT2
    float SupplyVoltage = 0.0f; // register 20 / 10, V
    bool PowerOk = false;       // register 6477 low byte not 0
    uint16_t DeviceStatus = 0;  // register 58
    bool operator==(const TTwoChannelDiag &) const = default;
};

class TwoChannelDiagChain : public DiagnosisChain {
public:
    explicit TwoChannelDiagChain(TTwoChannelDiag &diag) : m_diag(diag) {}

protected:
    ChainResult setupStart() override;
    ChainResult measurementStart() override;
    ChainResult take(int step, const uint8_t *buf) override;
    ChainResult unknown(int step) override;

private:
    ChainResult readBlock(int port);
    ChainResult blockDone(int port);

    TTwoChannelDiag &m_diag;
    TTwoChannelDiag m_scratch;
};

// --- what the windows show ---

// AI1, AI2: "%6.2f %" when scaled, else the value by range code ("12.000 mA"), "-" for an unknown code.
QString TwoChannelInputText(const TPortReading &port);
// OUT1, OUT2: by range code, the live-zero ranges with the divisor of the range from 0; "-" else.
QString TwoChannelOutputText(const TPortReading &port);

// Which of the two windows: the ZP36500 reports a group message, the ZP6150 a switch output.
enum class TwoChannelModel { ZP36500, ZP6150 };

struct TTwoChannelLamps {
    Lamp Power = Lamp::Off;
    Lamp Group = Lamp::Off;
    bool RangeAI1 = false, RangeAI2 = false;   // $0001, $0002
    std::array<bool, 4> ConfigPort{};          // $0100 .. $0800
    bool PanelFault = false; // a red lamp is lit
    bool operator==(const TTwoChannelLamps &) const = default;
};
TTwoChannelLamps TwoChannelLampsOf(uint16_t status, bool powerOk, TwoChannelModel model);

} // namespace pv
