#pragma once
// Which device is connected: the identification chain and its result.
//
// The chain reads register 3000 (type and variant, OEM number and hardware
// letter), 3028 (firmware), writes $FFFF to 5001 and reads the mode from
// register 22 (device types 0 to 3) or 102 (types 4 and above). Each step
// checks its answer (the write only that it is a well-formed answer of the
// device, an exception too); a step's fields are taken as soon as its answer passed,
// so after a broken chain the fields of the steps that completed are updated
// and the others keep their values. The main window runs it (DetectDevice).

#include "link/modbuslink.h"

#include <cstdint>
#include <functional>

namespace pv {

struct TDeviceIdentity {
    uint8_t DeviceType = 255;
    uint8_t Variant = 0; // bit 7: customer-specific device
    uint8_t OemNumber = 0;
    uint8_t HardwareLetter = ' ';
    uint16_t Firmware = 0; // high byte major version, low byte two nibbles
    uint8_t ModeByte = 1;  // types 0-3: 1 = PC mode; types 4+: parameter set, 0 = PC setting
    bool operator==(const TDeviceIdentity &) const = default;
};

// The connected device as the last identification found it.
inline TDeviceIdentity DeviceIdentity;

// Whether the last identification found the model of this type and variant.
inline bool identifiedAs(uint8_t deviceType, uint8_t variant)
{
    return DeviceIdentity.DeviceType == deviceType && DeviceIdentity.Variant == variant;
}

// The identification as a step machine: start() gives the first request,
// each answer the next request, the end or a failure.
class IdentifyChain {
public:
    enum class Outcome { Send, Done, Failed };
    struct Next {
        Outcome outcome;
        ModbusRequest request; // for Send
    };

    explicit IdentifyChain(TDeviceIdentity &target) : m_id(target) {}
    ModbusRequest start();
    Next answer(const uint8_t *buf, int flags, int count);
    int step() const { return m_step; } // 1..4 while running, 0 after the end

private:
    Next send(int step, ModbusRequest r);
    Next fail();

    TDeviceIdentity &m_id;
    int m_step = 0;
    ModbusRequest m_sent;
};

// The chain on the link, following the request-chain convention: installs
// its handler, sets LinkStep and sends; at the end or on a failure it sets
// LinkStep to 0 and calls `finished` with the outcome. The caller parks and
// restores the handler that was installed before, and bounds the wait.
class IdentifyRun {
public:
    IdentifyRun(ModbusLink &link, TDeviceIdentity &target, std::function<void(bool ok)> finished);
    // False when the first request could not be sent.
    bool begin();

private:
    ModbusLink &m_link;
    IdentifyChain m_chain;
    std::function<void(bool)> m_finished;
};

} // namespace pv
