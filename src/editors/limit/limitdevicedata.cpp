/*
 * Reads and writes the limit-value switch record in two forms. For files, one field list
 * (recordFields) runs through either a writer or a reader, so encoding and decoding share a single
 * order. For the device, the *BlockWords functions build the register blocks of a write, and
 * takeLimit*Block take them back from a read. The model decides which fields exist, so the same
 * model must be given to every encode and decode of one record. foldAdjust moves the ZV58300's
 * Adjust into its limits.
 */
#include "editors/limit/limitdevicedata.h"

#include "editors/frame/parameterframe.h"
#include "common/fieldrules.h"
#include "common/utils.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace pv {

namespace {

// limitModelInfo indexes this array by the enum value, so the rows must stay in TLimitModel's
// order.
constexpr std::array<TLimitModelInfo, 3> kModels{{
    {TLimitModel::ZV58300, 4, 2, 97, 38, 3, 13},
    {TLimitModel::ZV58500, 4, 3, 107, 48, 9, 11},
    {TLimitModel::ZV58700, 4, 4, 99, 40, 5, 11},
}};

// The record's fields in file order; D is the record, const when writing.
template <class IO, class D>
void headFields(IO &io, D &d)
{
    // These calls set the file order for both directions: D is const when encoding and mutable
    // when decoding, so moving a field here moves it in both at once.
    io.field(d.DeviceType);
    io.field(d.Variant);
    io.field(d.HardwareLetter);
    io.field(d.OemNumber);
    io.field(d.SerialNumber);
    io.field(d.DeviceText);
    io.field(d.Firmware);
    io.field(d.HardwareWord);
    io.field(d.Status);
    io.field(d.MeasuringPoint);
    io.field(d.ParameterSet);
}

// The parameter block; the models keep registers 2011-2015 and the fault
// block in the same order.
template <class IO, class P>
void blockFields(IO &io, TLimitModel model, P &p)
{
    const bool zv58300 = model == TLimitModel::ZV58300;
    // A field the model lacks is skipped, not zeroed, and this sets the block length. The ZV58300
    // has no SignalKind, Filter or HysteresisMax (8 bytes) but adds Adjust and Unused2021 (6
    // bytes), so it is 40 - 2 = 38 bytes against the ZV58700's 40. The ZV58500's two shunt floats
    // raise it to 48.
    io.field(p.Input);
    if (!zv58300)
        io.field(p.SignalKind);
    io.field(p.Alarm);
    io.field(p.TeachIn);
    if (!zv58300)
        io.field(p.Filter);
    if (model == TLimitModel::ZV58500) {
        io.field(p.ShuntVoltage);
        io.field(p.ShuntCurrent);
    }
    io.field(p.RelayDrive);
    io.field(p.Contact);
    io.field(p.MinOnTime);
    io.field(p.MaxOnTime);
    io.field(p.OnDelay);
    io.field(p.OffDelay);
    io.field(p.StartupDelay);
    io.field(p.MinLimit);
    io.field(p.MaxLimit);
    io.field(p.Hysteresis);
    // Register 2020 is Adjust on the ZV58300 and HysteresisMax on the other models; the ZV58300
    // keeps four more record bytes after it.
    if (zv58300) {
        io.field(p.Adjust);
        io.field(p.Unused2021);
    } else {
        io.field(p.HysteresisMax);
    }
    io.field(p.FaultMask);
    io.field(p.FaultOnDelay);
    io.field(p.FaultMinOnTime);
}

template <class IO, class D>
void recordFields(IO &io, TLimitModel model, D &d)
{
    // Head, model block, then tail: 47 + 48 + 12 = 107 bytes for the ZV58500, and 97 and 99 for
    // the other two.
    headFields(io, d);
    blockFields(io, model, d.Parameters);
    io.field(d.DipWord);
    io.field(d.DipCode);
    io.field(d.Reserved);
}

void putFloat(std::vector<uint16_t> &regs, float v)
{
    // Sends a float's IEEE bits high word first: 1.0f (0x3F800000) becomes 0x3F80 followed by
    // 0x0000.
    const uint32_t bits = std::bit_cast<uint32_t>(v);
    regs.push_back(uint16_t(bits >> 16));
    regs.push_back(uint16_t(bits));
}

float floatAt(const std::vector<uint16_t> &regs, size_t i)
{
    // Undoes putFloat by rebuilding four big-endian bytes from registers i and i + 1 for
    // ReadFloatBE; the caller must guarantee that i + 1 is inside regs.
    const uint8_t b[4] = {uint8_t(regs[i] >> 8), uint8_t(regs[i]), uint8_t(regs[i + 1] >> 8),
                          uint8_t(regs[i + 1])};
    return ReadFloatBE(b);
}

// Two byte-valued codes share register 2000 of the ZV58500 and ZV58700:
// each has its byte there and no more room.
uint16_t lowByte(uint16_t code) { return uint16_t(code & 0xFF); }

} // namespace

const TLimitModelInfo &limitModelInfo(TLimitModel model) { return kModels[static_cast<size_t>(model)]; }

void InitDeviceRecord(TLimitModel model, TLimitDeviceData &d)
{
    // Only the head and tail fields are set; Parameters keeps whatever the caller's record held,
    // which is why limitDesignRecord starts from a default-constructed record.
    d.DeviceType = 4;
    d.Variant = limitModelInfo(model).Variant;
    d.HardwareLetter = 255;
    d.OemNumber = 0;
    d.MeasuringPoint = text16Padded(" ", 0);
    d.DeviceText = text16Padded(" ", 0);
    d.DipWord = 0;
    d.DipCode = 0;
    d.Reserved = 0;
    d.SerialNumber = 0;
    d.Firmware = 0;
    d.HardwareWord = 0x1363;
    d.Status = 1;
    d.ParameterSet = 0;
}

bool limitFloatsReadBack(TLimitModel model, const TLimitParameters &p)
{
    // The ZV58300 block holds no float, so it always passes; the ZV58700 has only Filter. The
    // final return covers an enum value outside the three cases.
    switch (model) {
    case TLimitModel::ZV58300:
        return true;
    case TLimitModel::ZV58500:
        return linkFloat(p.Filter) && linkFloat(p.ShuntVoltage)
               && linkFloat(p.ShuntCurrent);
    case TLimitModel::ZV58700:
        return linkFloat(p.Filter);
    }
    return false;
}

QByteArray encodeLimitRecord(TLimitModel model, const TLimitDeviceData &d)
{
    QByteArray out;
    // Reserving RecordLength and asserting it afterwards ties recordFields to kModels: a field
    // added to one without the other trips the assert in debug builds.
    out.reserve(limitModelInfo(model).RecordLength);
    LeWriter w(out);
    recordFields(w, model, d);
    Q_ASSERT(out.size() == limitModelInfo(model).RecordLength);
    return out;
}

void decodeLimitRecord(TLimitModel model, const QByteArray &record, TLimitDeviceData &d)
{
    // A longer record is accepted and only the model's RecordLength bytes are read; fields outside
    // the model's layout keep their values in d.
    Q_ASSERT(record.size() >= limitModelInfo(model).RecordLength);
    LeReader r(record);
    recordFields(r, model, d);
}

TLimitBank limitReadBank(uint16_t parameterSet)
{
    // Any nonzero parameter set reads the bank at 2100, 2110 and 2150.
    return parameterSet == 0 ? LimitPcBank : TLimitBank{2100, 2110, 2150};
}

std::vector<uint16_t> limitFirstBlockWords(TLimitModel model, const TLimitParameters &p)
{
    // A code the window sets has a high byte of 0; a word it cannot show
    // (one with a high byte) is held in the record as read and goes back
    // whole, so that it reads back as it was.
    if (model == TLimitModel::ZV58300)
        return {p.Input, p.Alarm, p.TeachIn};
    // The external shunt is the 150 mV input to the device; only the record
    // knows the difference.
    const uint16_t input = (model == TLimitModel::ZV58500 && p.Input == 2) ? 1 : lowByte(p.Input);
    // Register 2000 holds the signal kind in its high byte and the input in its low byte: kind 2
    // with input 1 gives 0x0201. Register 2002 goes as 0, followed by the floats, so the block is
    // 3 + 2 = 5 registers, or 9 on the ZV58500, matching FirstBlockCount.
    std::vector<uint16_t> regs{uint16_t(lowByte(p.SignalKind) << 8 | input), p.Alarm, 0};
    putFloat(regs, p.Filter);
    if (model == TLimitModel::ZV58500) {
        putFloat(regs, p.ShuntVoltage);
        putFloat(regs, p.ShuntCurrent);
    }
    return regs;
}

std::vector<uint16_t> limitSecondBlockWords(TLimitModel model, const TLimitParameters &p)
{
    const bool zv58300 = model == TLimitModel::ZV58300;
    // The block is always eleven registers, 2010 to 2020; a register the model does not use goes
    // as 0. The signed limits go as their bit patterns, so MinLimitOffValue -32767 is sent as
    // 0x8001.
    return {zv58300 ? p.RelayDrive : uint16_t(0),
            p.Contact,
            p.MinOnTime,
            p.MaxOnTime,
            p.OnDelay,
            p.OffDelay,
            zv58300 ? uint16_t(0) : p.StartupDelay,
            uint16_t(p.MinLimit),
            uint16_t(p.MaxLimit),
            p.Hysteresis,
            zv58300 ? uint16_t(0) : p.HysteresisMax};
}

std::vector<uint16_t> limitFaultBlockWords(const TLimitParameters &p)
{
    return {p.FaultMask, p.FaultOnDelay, p.FaultMinOnTime};
}

void takeLimitFirstBlock(TLimitModel model, const std::vector<uint16_t> &regs, TLimitParameters &p)
{
    Q_ASSERT(regs.size() >= limitModelInfo(model).FirstBlockCount);
    if (model == TLimitModel::ZV58300) {
        p.Input = regs[0];
        p.Alarm = regs[1];
        p.TeachIn = regs[2];
        return;
    }
    // Reverses the packing of register 2000: 0x0201 gives Input 1 and SignalKind 2. Index 2
    // (register 2002) is skipped and the floats start at index 3. A ZV58500 that reports input 1
    // stays at 1, because the external shunt exists only in the record.
    p.Input = regs[0] & 0xFF;
    p.SignalKind = regs[0] >> 8;
    p.Alarm = regs[1];
    p.Filter = floatAt(regs, 3);
    if (model == TLimitModel::ZV58500) {
        p.ShuntVoltage = floatAt(regs, 5);
        p.ShuntCurrent = floatAt(regs, 7);
    }
}

void takeLimitSecondBlock(TLimitModel model, const std::vector<uint16_t> &regs, TLimitParameters &p)
{
    Q_ASSERT(regs.size() >= limitModelInfo(model).SecondBlockCount);
    // RelayDrive is taken for every model, although only the ZV58300's is written back. Index 6 is
    // taken only off the ZV58300, and index 10 is Adjust or HysteresisMax depending on the model.
    // Registers 2017 and 2018 are reinterpreted as signed, so 0x8001 becomes -32767.
    p.RelayDrive = regs[0];
    p.Contact = regs[1];
    p.MinOnTime = regs[2];
    p.MaxOnTime = regs[3];
    p.OnDelay = regs[4];
    p.OffDelay = regs[5];
    if (model != TLimitModel::ZV58300)
        p.StartupDelay = regs[6];
    p.MinLimit = int16_t(regs[7]);
    p.MaxLimit = int16_t(regs[8]);
    p.Hysteresis = regs[9];
    if (model == TLimitModel::ZV58300)
        p.Adjust = int16_t(regs[10]);
    else
        p.HysteresisMax = regs[10];
}

void takeLimitFaultBlock(const std::vector<uint16_t> &regs, TLimitParameters &p)
{
    Q_ASSERT(regs.size() >= LimitFaultBlockCount);
    p.FaultMask = regs[0];
    p.FaultOnDelay = regs[1];
    p.FaultMinOnTime = regs[2];
}

void foldAdjust(TLimitParameters &p)
{
    // Each Adjust step moves a limit by 5: with Adjust -3, a MIN limit of 100 becomes 85.
    const int32_t shift = 5 * int32_t(p.Adjust);
    auto fold = [shift](int16_t &limit) {
        // Off limits stay off, and a zero shift leaves both limits as they are.
        if (limit == MinLimitOffValue || limit == MaxLimitOffValue || shift == 0)
            return;
        // With Adjust 2, a limit of 32760 becomes 32766 rather than 32770, so it cannot wrap or
        // land on MaxLimitOffValue.
        limit = int16_t(std::clamp<int32_t>(int32_t(limit) + shift, -32766, 32766));
    };
    fold(p.MinLimit);
    fold(p.MaxLimit);
    // Because Adjust is cleared, folding a second time changes nothing.
    p.Adjust = 0;
}

} // namespace pv
