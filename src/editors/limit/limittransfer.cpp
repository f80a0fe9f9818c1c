/*
 * Checks a limit-value device's identity and runs the Modbus register chains that read its record
 * and write one back. The read chain fills a scratch copy of the record: serial and text, firmware
 * and hardware, the DIP word and parameter set, the two parameter blocks and the fault block of
 * the bank the set selects, and finally the measuring point. Each take call handles the answer to
 * the step it asked for and names the next request. The write chain writes the measuring point
 * first and, only in PC mode, the three blocks to the PC bank, a timestamp and a closing command.
 * makeLimitWriteChain builds no chain for floats the link would not read back, and
 * limitRefusedSetting names the setting at fault.
 */
#include "editors/limit/limittransfer.h"

#include "editors/limit/zv585700_texts.h"
#include "common/fieldrules.h"
#include "link/answercheck.h"

#include <cmath>

namespace pv {

namespace {

// The registers of a checked read answer.
std::vector<uint16_t> answerWords(const uint8_t *buf, int count)
{
    // Collects count registers of a checked answer in order, count coming from the model's block
    // sizes.
    std::vector<uint16_t> regs;
    regs.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        regs.push_back(answerRegister(buf, i));
    return regs;
}

} // namespace

TIdentification takeIdentification(TLimitModel model, bool answered, const TDeviceIdentity &id,
                                   TLimitDeviceData &record, LimitTransfer transfer)
{
    // Without an answer the record's identity fields stay as they were and only Status is set.
    if (!answered) {
        record.Status = 1;
        return TIdentification::NoAnswer;
    }
    const TLimitModelInfo &info = limitModelInfo(model);
    // Identity fields are copied only on a read; a write keeps the record's own. Only Status 1
    // counts as Accepted.
    record.Status = identityStatus(id, info.DeviceType, info.Variant);
    if (transfer == LimitTransfer::Read) {
        record.DeviceType = id.DeviceType;
        record.Variant = id.Variant;
        record.OemNumber = id.OemNumber;
        record.HardwareLetter = id.HardwareLetter;
        record.Firmware = id.Firmware;
    }
    return record.Status == 1 ? TIdentification::Accepted : TIdentification::Refused;
}

// Fields the read chain fills are reset here, so nothing from the previous record survives where
// the chain stores a value; parameters and identity stay as in the record until overwritten.
TLimitDeviceData limitReadScratch(const TLimitDeviceData &record)
{
    TLimitDeviceData d = record;
    d.MeasuringPoint = {};
    d.DeviceText = {};
    d.DipWord = 0xFFFFFFFFu;
    d.DipCode = 0xFFFFFFFFu;
    d.Reserved = 0;
    d.SerialNumber = 0;
    d.HardwareWord = 0;
    d.Status = 1;
    d.ParameterSet = 0;
    return d;
}

// ---- read ----

LimitReadChain::LimitReadChain(TLimitModel model, const TLimitDeviceData &record)
    : m_model(model), m_scratch(limitReadScratch(record))
{
}

// Step 20 asks 10 registers from 3002; .next takes just the request out of the chain result.
ModbusRequest LimitReadChain::start() { return ask(20, 3002, 10).next; }

ChainResult LimitReadChain::take(int step, const uint8_t *b)
{
    TLimitDeviceData &d = m_scratch;
    const TLimitModelInfo &info = limitModelInfo(m_model);
    // bank comes from the set stored before this answer: for steps 31 and 32 that is the one step
    // 37 took, whereas step 37 itself recomputes it from the fresh value.
    const TLimitBank bank = limitReadBank(d.ParameterSet);
    switch (step) {
    case 20:
        takeSerialAndText(b, d.SerialNumber, d.DeviceText);
        return ask(6, 3028, 2);
    case 6:
        takeFirmwareAndHardware(b, d.Firmware, d.HardwareWord);
        return ask(37, 100, 3);
    case 37:
        // Register 0 is the high half. Example: 0x0001 and 0x0002 give 0x00010002.
        d.DipWord = uint32_t(answerRegister(b, 0)) << 16 | answerRegister(b, 1);
        d.ParameterSet = answerRegister(b, 2);
        return ask(30, limitReadBank(d.ParameterSet).First, info.FirstBlockCount);
    case 30:
        takeLimitFirstBlock(m_model, answerWords(b, info.FirstBlockCount), d.Parameters);
        return ask(31, bank.Second, info.SecondBlockCount);
    case 31:
        takeLimitSecondBlock(m_model, answerWords(b, info.SecondBlockCount), d.Parameters);
        // foldAdjust runs on the ZV58300 only, after both parameter blocks are in.
        if (m_model == TLimitModel::ZV58300)
            foldAdjust(d.Parameters);
        return ask(32, bank.Fault, LimitFaultBlockCount);
    case 32:
        takeLimitFaultBlock(answerWords(b, LimitFaultBlockCount), d.Parameters);
        return ask(5, 5150, 8);
    case 5:
        // The tag's registers start after the answer's first three bytes.
        d.MeasuringPoint = text16TrimmedTag(b + 3);
        return done();
    // A step this chain never asks for ends the chain as failed.
    default:
        return failed();
    }
}

// ---- write ----

LimitWriteChain::LimitWriteChain(TLimitModel model, const TLimitDeviceData &data, bool pcMode, Clock clock)
    : m_model(model), m_data(data), m_pcMode(pcMode), m_clock(clockOrNow(std::move(clock)))
{
}

ModbusRequest LimitWriteChain::start() { return next(7, measuringPointRequest(m_data.MeasuringPoint)).next; }

// Answers to writes carry nothing to take; each step only names the next write.
ChainResult LimitWriteChain::take(int step, const uint8_t *)
{
    const TLimitParameters &p = m_data.Parameters;
    switch (step) {
    // The measuring point is written first so that it reaches a device on its DIP switches too.
    case 7:
        if (!m_pcMode) // on its DIP switches the device takes only the tag
            return done();
        if (!limitFloatsReadBack(m_model, p))
            return failed(); // a float the device would not give back never reaches it
        // Blocks go to the PC bank in order first, second, fault; then the timestamp from the
        // clock and the closing command.
        return next(9, writeManyRequest(LimitPcBank.First, limitFirstBlockWords(m_model, p)));
    case 9:
        return next(10, writeManyRequest(LimitPcBank.Second, limitSecondBlockWords(m_model, p)));
    case 10:
        return next(36, writeManyRequest(LimitPcBank.Fault, limitFaultBlockWords(p)));
    case 36:
        return next(12, timestampRequest(m_clock()));
    case 12:
        return next(13, closingCommandRequest());
    case 13:
        return done();
    default:
        return failed();
    }
}

// Empty when nothing is refused; outside PC mode nothing is, since only the tag is written then.
QString limitRefusedSetting(TLimitModel model, const TLimitDeviceData &data, bool pcMode)
{
    if (!pcMode || limitFloatsReadBack(model, data.Parameters))
        return {};
    // The model's floats are the filter and, in the ZV58500, the shunt's two.
    return linkFloat(data.Parameters.Filter) ? zv585700::rsexternershunt.text()
                                                       : zv585700::rseingangsfilter.text();
}

std::unique_ptr<LimitWriteChain> makeLimitWriteChain(TLimitModel model, const TLimitDeviceData &data, bool pcMode,
                                                     LimitWriteChain::Clock clock)
{
    // Returns no chain rather than one that would fail at step 7; limitRefusedSetting gives the
    // setting to report.
    if (!limitRefusedSetting(model, data, pcMode).isEmpty())
        return nullptr;
    return std::make_unique<LimitWriteChain>(model, data, pcMode, std::move(clock));
}

} // namespace pv
