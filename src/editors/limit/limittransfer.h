#pragma once
// Reading and writing a limit-value switch, and the rules the editor applies
// before a transfer starts. The chains are step machines (link/requestchain.h):
// the window carries their requests to the link and the answers back.
//
//   Read (after AskSaveData, the popup and DetectDevice):
//     switch (takeIdentification(model, answered, DeviceIdentity, rec, LimitTransfer::Read)) {
//     case TIdentification::Accepted: chain = LimitReadChain(model, rec); send chain.start(); break;
//     default: popup failure (its text follows rec.Status)
//     }
//     ... on Done: rec = chain.record();
//   Write (after "Starten", DetectDevice and ControlsToRecord):
//     if takeIdentification(..., LimitTransfer::Write) == Accepted:
//       LimitWriteChain chain(model, rec, limitPcMode(DeviceIdentity), clock);
//     ... on Done: chain.measuringPointOnly() tells a DIP-mode write, which the
//     popup ends with limiteditor::rsnurdiemessstellennu instead of a full success.

#include "editors/frame/identitystatus.h"
#include "editors/limit/limitdevicedata.h"
#include "editors/limit/limittexts.h"
#include "link/identification.h"
#include "link/requestchain.h"

#include <QDateTime>
#include <functional>
#include <memory>

namespace pv {

// ---- entry rules ----

enum class TIdentification { NoAnswer, Refused, Accepted };
enum class LimitTransfer { Read, Write };

// Applies an identification's outcome to the record before a transfer:
// Status 1 when no answer came, else identityStatus; a read also copies the
// identity found (type, variant, OEM number, hardware letter, firmware) into
// the record. Nothing else changes: what a read resets, it resets in its
// scratch record (limitReadScratch), so a failed read keeps the settings.
TIdentification takeIdentification(TLimitModel model, bool answered, const TDeviceIdentity &id,
                                   TLimitDeviceData &record, LimitTransfer transfer);

// The device works with the PC setting (else a write sends only the measuring
// point, after the warning that the DIP switches are not on PC mode).
inline bool limitPcMode(const TDeviceIdentity &id) { return id.ModeByte == 0; }

// The record a read starts from: the record with the fields the read answers
// set to "unknown" (texts zero, identity words of the device 0, DIP words
// $FFFFFFFF, Reserved 0, Status 1, parameter set 0); the parameter block keeps
// its values until the answers replace them.
TLimitDeviceData limitReadScratch(const TLimitDeviceData &record);

// ---- the chains ----

// The read: serial number and device text, firmware and hardware word, DIP
// word and parameter set, the three blocks of the bank the parameter set
// names, the measuring point. Every answer is checked; the answers fill a
// scratch record that the window takes only on Done.
class LimitReadChain : public RequestChain {
public:
    LimitReadChain(TLimitModel model, const TLimitDeviceData &record);

    ModbusRequest start() override; // 3002, 10 registers
    const TLimitDeviceData &record() const { return m_scratch; }

protected:
    ChainResult take(int step, const uint8_t *buf) override;

private:
    TLimitModel m_model;
    TLimitDeviceData m_scratch;
};

// The write: the measuring point, then, in PC mode only, the three blocks into
// the PC bank, the time stamp and the closing command. The record is only read.
class LimitWriteChain : public RequestChain {
public:
    using Clock = ChainClock; // local date and time; default: now
    LimitWriteChain(TLimitModel model, const TLimitDeviceData &data, bool pcMode, Clock clock = {});

    ModbusRequest start() override; // the measuring point to 5150
    // After Done: only the measuring point was written (the device is not in PC mode).
    bool measuringPointOnly() const { return !m_pcMode; }

protected:
    ChainResult take(int step, const uint8_t *buf) override;

private:
    TLimitModel m_model;
    TLimitDeviceData m_data;
    bool m_pcMode;
    Clock m_clock;
};

// The setting a write must not send, as the window labels it in the
// program's language: a float of the parameter block the link would not read
// back as it is, not finite or beyond +-1e30 (none comes from a read, a file
// or the controls; a device never gets one).
// Empty when the write may go; a device on its DIP switches takes only the
// measuring point, whatever its bytes.
QString limitRefusedSetting(TLimitModel model, const TLimitDeviceData &data, bool pcMode);

// The write of the record, or none when limitRefusedSetting names a setting,
// so that nothing of it reaches the device. (A chain built directly stops
// before the first parameter block.)
std::unique_ptr<LimitWriteChain> makeLimitWriteChain(TLimitModel model, const TLimitDeviceData &data, bool pcMode,
                                                     LimitWriteChain::Clock clock = {});

} // namespace pv
