#pragma once
// What the four live-diagnosis windows share in the core: the chain base that
// reads a device's setup once and then polls it, the window caption and the
// lamp pictures.
//
// A window's chains derive from DiagnosisChain; their steps are the window's
// LinkStep numbers. The window starts the setup after the identification and
// a measurement at every tick, and hands each answer to answer():
//
//   LinkStep = ...; send(chain.startSetup(DeviceIdentity));
//   // in the response handler:
//   auto next = chain.answer(buf, flags, count);   // Send / SetupDone / Done / Failed
//
// A setup register the device refuses with an exception answer does not stop
// the diagnosis: the chain notes the value as unknown and goes on, and the
// window shows "-" where that value is needed. Every other answer that does
// not fit its request ends the chain as a failure and takes nothing.

#include "link/identification.h"
#include "link/requestchain.h"

#include <QString>
#include <cstdint>

namespace pv {

class DiagnosisChain : public RequestChain {
public:
    enum class Outcome {
        Send,      // send `request`
        SetupDone, // the setup is committed; send `request` when it has one (a measurement follows)
        Done,      // the readings are committed; the link is idle
        Failed,    // an answer failed its check or came for no step: nothing taken
    };
    struct Next {
        Outcome outcome;
        ModbusRequest request;
    };

    // The first request of the setup chain for this device.
    ModbusRequest startSetup(const TDeviceIdentity &id);
    // The first request of the measurement chain.
    ModbusRequest startMeasurement();
    Next answer(const uint8_t *buf, int flags, int count);
    // Gives up the step in flight (a tick found its answer missing, the window hides).
    void reset() { done(); }

protected:
    ModbusRequest start() override { return startMeasurement(); }
    virtual ChainResult setupStart() = 0;
    virtual ChainResult measurementStart() = 0;
    // The last setup step returns this after committing the setup.
    ChainResult setupDone(bool measureNext);
    // A setup step whose register the device refused: the value stays unknown.
    virtual ChainResult unknown(int step);
    ChainResult refused(int step, const uint8_t *buf, int flags, int count) override;

    const TDeviceIdentity &identity() const { return m_id; }

private:
    TDeviceIdentity m_id;
    bool m_inSetup = false;
    bool m_setupEnded = false;
};

// A well-formed exception answer: the device refuses that register.
bool isExceptionAnswer(const uint8_t *buf, int flags, int count);

// "Diagnose - COM3" with the status panel's text trimmed of blanks, or the
// title alone when no port is chosen.
QString DiagnosisCaption(const QString &title, const QString &portName, const QString &statusText);

// The lamp pictures.
enum class Lamp { Off, Red, Yellow, Green };
QString lampPictureName(Lamp lamp);

} // namespace pv
