#pragma once
// The device record of the limit-value switches (ZV58300, ZV58500, ZV58700):
// what an editor window knows about one device, its defaults, its byte layout
// in a parameter file and its place in the device's registers.
//
//   TLimitDeviceData rec;
//   InitDeviceRecord(TLimitModel::ZV58500, rec);        // a new window
//   QByteArray bytes = encodeLimitRecord(TLimitModel::ZV58500, rec); // 107 bytes
//   decodeLimitRecord(TLimitModel::ZV58500, bytes, rec);
//
// The file layout is little-endian and written field by field; the registers
// are big-endian, 32-bit values and floats high word first. The parameter
// block differs per model; its fields sit in one struct for all three models,
// and each model's codec uses the fields it has.

#include "common/textfield.h"
#include "editors/limit/limitmodel.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <vector>

namespace pv {

using limit::TLimitModel;

struct TLimitModelInfo {
    TLimitModel model;
    uint8_t DeviceType;     // 4 for every limit-value switch
    uint8_t Variant;        // 2, 3, 4
    int RecordLength;       // 97, 107, 99
    int BlockLength;        // parameter block: 38, 48, 40
    uint16_t FirstBlockCount;  // registers of the first block from 2000: 3, 9, 5
    uint16_t SecondBlockCount; // registers read from 2010: 13, 11, 11 (11 written)
};
const TLimitModelInfo &limitModelInfo(TLimitModel model);

// Offsets in the record that every model shares.
inline constexpr int LimitHeadLength = 47;  // the parameter block starts here
inline constexpr int LimitTailLength = 12;  // DipWord, DipCode, Reserved

// The "off" values of the two limits.
inline constexpr int16_t MinLimitOffValue = -32767; // $8001
inline constexpr int16_t MaxLimitOffValue = 32767;  // $7FFF

// Every setting behind registers 2000-2022 and 2050-2052. Field per register;
// the comment names the models that use it.
struct TLimitParameters {
    uint16_t Input = 0;       // 2000: ZV58300 range code; ZV58500/700 low byte (ZV58500 2 = external shunt)
    uint16_t SignalKind = 0;  // 2000 high byte (ZV58500/700): 0 DC, 1 AC mean, 2 AC true RMS
    uint16_t Alarm = 0;       // 2001
    uint16_t TeachIn = 0;     // 2002 (ZV58300); the ZV58500/700 keep an unused slot here, written 0
    float Filter = 0.0f;      // 2003-2004 (ZV58500/700): 100 on, 1 off
    float ShuntVoltage = 0.0f; // 2005-2006 (ZV58500): mV at rated current
    float ShuntCurrent = 0.0f; // 2007-2008 (ZV58500): rated current in A
    uint16_t RelayDrive = 0;  // 2010 (ZV58300: 1 = limits in 0.1 % of range; others: kept, written 0)
    uint16_t Contact = 0;     // 2011: 0 N/O, 1 N/C
    uint16_t MinOnTime = 0;   // 2012, 0.1 s
    uint16_t MaxOnTime = 0;   // 2013, 0.1 s
    uint16_t OnDelay = 0;     // 2014, 0.1 s
    uint16_t OffDelay = 0;    // 2015, 0.1 s; $FFFF latching
    uint16_t StartupDelay = 0; // 2016 (ZV58500/700), 0.1 s; ZV58300: unused, written 0
    int16_t MinLimit = 0;     // 2017; MinLimitOffValue = off
    int16_t MaxLimit = 0;     // 2018; MaxLimitOffValue = off
    uint16_t Hysteresis = 0;  // 2019: ZV58300 hysteresis, ZV58500/700 that of the MIN limit
    uint16_t HysteresisMax = 0; // 2020 (ZV58500/700): hysteresis of the MAX limit
    int16_t Adjust = 0;       // 2020 (ZV58300): folded into the limits when read, so 0
    std::array<uint8_t, 4> Unused2021{}; // ZV58300 record bytes 75-78, never from the device
    uint16_t FaultMask = 0;     // 2050
    uint16_t FaultOnDelay = 0;  // 2051, 0.1 s
    uint16_t FaultMinOnTime = 0; // 2052, 0.1 s
    bool operator==(const TLimitParameters &) const = default;
};

struct TLimitDeviceData {
    uint8_t DeviceType = 0;
    uint8_t Variant = 0; // bit 7: customer-specific device
    uint8_t HardwareLetter = 0;
    uint8_t OemNumber = 0;
    uint32_t SerialNumber = 0;
    TText16 DeviceText{};
    uint16_t Firmware = 0;
    uint16_t HardwareWord = 0;
    uint8_t Status = 1; // 1 supported (or no answer), 0 another device, 2 customer-specific
    TText16 MeasuringPoint{};
    uint16_t ParameterSet = 0; // 0: the device works with the PC setting
    TLimitParameters Parameters;
    uint32_t DipWord = 0; // read from 100 (high word) and 101
    uint32_t DipCode = 0; // computed from the settings, never read
    uint32_t Reserved = 0;
    bool operator==(const TLimitDeviceData &) const = default;
};

// A new window's record: identity of the model, blank texts, hardware word
// $1363, Status 1. The parameter block is left as it is.
void InitDeviceRecord(TLimitModel model, TLimitDeviceData &data);

// Whether the link's own read gives every float of the model's parameter
// block back as it is once a write has sent it (linkFloat): not one that is
// not finite, nor one beyond +-1e30, which the read takes as 0. A record
// with one that does not is never written to a device or a file, and a file
// holding one is refused.
bool limitFloatsReadBack(TLimitModel model, const TLimitParameters &p);

// ---- the record's bytes (parameter files) ----

// The model's record, every field little-endian at its offset.
QByteArray encodeLimitRecord(TLimitModel model, const TLimitDeviceData &data);
// Every field of the model's layout from a record of at least its length;
// fields the model does not have keep their values.
void decodeLimitRecord(TLimitModel model, const QByteArray &record, TLimitDeviceData &data);

// ---- the registers ----

// The three blocks of one register bank.
struct TLimitBank {
    uint16_t First;  // 2000 or 2100
    uint16_t Second; // 2010 or 2110
    uint16_t Fault;  // 2050 or 2150
};
// The bank a read takes: the PC bank for parameter set 0, the DIP bank otherwise.
TLimitBank limitReadBank(uint16_t parameterSet);
// The bank every write goes to.
inline constexpr TLimitBank LimitPcBank{2000, 2010, 2050};
inline constexpr uint16_t LimitFaultBlockCount = 3;
inline constexpr uint16_t LimitSecondBlockWriteCount = 11;

// Register values of a block as a write sends them. The first block of the
// ZV58500 sends input 2 (external shunt) as 1, the input and the signal kind
// of the ZV58500/700 each in their byte of register 2000, floats high word
// first; a code that has a register of its own goes as the record holds it,
// which is a high byte of 0 for every code the window sets and the word as
// read for one it cannot show; the unused registers (2002 of the ZV58500/700,
// 2010 of the ZV58500/700, 2016 and 2020 of the ZV58300) are 0.
std::vector<uint16_t> limitFirstBlockWords(TLimitModel model, const TLimitParameters &p);
std::vector<uint16_t> limitSecondBlockWords(TLimitModel model, const TLimitParameters &p);
std::vector<uint16_t> limitFaultBlockWords(const TLimitParameters &p);

// Takes a block's register values as a read answer brings them (at least the
// block's count); registers the model does not store are skipped. Floats read
// as ReadFloatBE does (an unset value gives 0).
void takeLimitFirstBlock(TLimitModel model, const std::vector<uint16_t> &regs, TLimitParameters &p);
void takeLimitSecondBlock(TLimitModel model, const std::vector<uint16_t> &regs, TLimitParameters &p);
void takeLimitFaultBlock(const std::vector<uint16_t> &regs, TLimitParameters &p);

// The ZV58300's adjust folded into its limits: a limit that is not off gets 5
// x adjust added, computed in 32 bits and kept within -32766..32766, so that it
// neither wraps nor turns into an "off" value; adjust becomes 0.
void foldAdjust(TLimitParameters &p);

} // namespace pv
