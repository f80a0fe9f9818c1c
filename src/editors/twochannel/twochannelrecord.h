#pragma once
// The data of the two two-channel editors (ZP36500, ZP6150): the identity of
// the connected device, one complete parameter record per function mode, the
// value codes of those records and the field dictionary whose entry numbers
// are the customer-parameter ids the device and the files carry.
//
// Both models share every type; what differs (number of modes, customer mode,
// text length, fault block, switch range code, file layout, write targets)
// stands in their traits, so an editor picks its model once:
//   const TTwoChannelTraits &t = twoChannelTraits(TwoChannelModel::ZP6150);
//   TModeParameterSet r; ...; r.AI1.Curve[3].Y = percentToCount(15.0);
//   TFieldRef f = ParameterDictionary()[11].Field(r); // &r.AI1.LimitHi

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <variant>

namespace pv::twochannel {

enum class TwoChannelModel { ZP36500, ZP6150 };

struct TTwoChannelTraits {
    TwoChannelModel Model;
    const char *Name;         // "ZP36500"
    const char *Unit;         // resource-string unit and help folder in lower case
    uint8_t DeviceType;
    uint8_t Variant;
    int ModeCount;            // 17 or 18
    int CustomerMode;         // the last mode; mode byte 255 on the device
    int DragPointerMode;      // -1 when the model has none
    int TextLength;           // DeviceText and MeasuringPoint: 16 or 18 characters
    int FaultRegisters;       // 2900-2902, or with 2903 (Do3Bits)
    uint16_t SwitchRangeCode; // range code of a switch output in the mode defaults
    bool ChoosesWriteTarget;  // the user picks PC-MODE or USER 1..3 for a write
    // The parameter file.
    uint8_t FormatVersion;
    char FamilyLetter;
    int PortBlockFileSize;    // 0: the block's own size; else zero-padded to this
    uint16_t DataLength;
};

const TTwoChannelTraits &twoChannelTraits(TwoChannelModel model);

// ---- the records ----

// A curve point in counts of 0.01 % (10000 = 100.00 %).
struct TPercentPoint {
    int16_t X = 0;
    int16_t Y = 0;
    bool operator==(const TPercentPoint &) const = default;
};

// The part both port forms share.
struct TPortParameters {
    uint16_t Mode = 0;    // range code: high byte the kind, low byte the sub-range
    uint16_t Filter = 0;
    uint16_t Inverse = 0;
    uint16_t Scale = 0;   // 0 off, 1 Zero/Span, 2 curve, 3 polynomial, 4 Zero/Span2
    float Zero = 0.0f;
    float Span = 0.0f;
    std::array<float, 5> Polynom{};
    std::array<TPercentPoint, 21> Curve{};
    bool operator==(const TPortParameters &) const = default;
};

// Ports 1 and 2 (AI1, AI2).
struct TInputPort : TPortParameters {
    int16_t LimitLo = 0;
    int16_t HysteresisLo = 0;
    int16_t LimitHi = 0; // on a control input the logic level: 2500 "5 V", 5000 "12 V / 24 V"
    int16_t HysteresisHi = 0;
    uint16_t Alarm = 0;     // 0 outside the limits, 1 between them
    uint16_t Fault = 0;     // group message on alarm
    uint16_t DoInverse = 0; // bit 0 inverts the signal output DO1 / DO2
    bool operator==(const TInputPort &) const = default;
};

// Ports 3 and 4 (AO1, AO2).
struct TOutputPort : TPortParameters {
    float Failsafe = 0.0f;
    float ClipValueLo = 0.0f;
    float ClipValueHi = 0.0f;
    uint16_t Clipping = 0; // bit 0 low, bit 1 high
    uint16_t Timeout = 0;
    bool operator==(const TOutputPort &) const = default;
};

struct TCalcBlock {
    uint16_t In = 0;
    uint16_t Out = 0;
    uint16_t Mode = 0;
    int16_t IntValue = 0;
    float Value1 = 0.0f;
    float Value2 = 0.0f;
    bool operator==(const TCalcBlock &) const = default;
};

enum CalcIndex { ADDSUB, MUL, SWITCH, SPLIT, MINMAX, DELAY1, DELAY2, SIM, CalcBlockCount };

struct TRglBlock {
    uint16_t In = 0;
    uint16_t Out = 0;
    uint16_t Mode = 0;
    int16_t AlarmTime = 0;
    float Setpoint = 0.0f;
    float NeutralZone = 0.0f;
    float Gain1 = 0.0f;
    float Gain2 = 0.0f;
    int16_t ResetTime = 0;
    int16_t HoldOffTime = 0;
    int16_t PulsePeriod = 0;
    int16_t PulseFreq = 0;
    bool operator==(const TRglBlock &) const = default;
};

inline constexpr uint8_t NotConnected = 255;
inline constexpr uint8_t NoParameter = 255;
using TRouting = std::array<uint8_t, 32>;
using TDataSetName = std::array<char, 10>;
using TParameterIds = std::array<uint8_t, 5>;

struct TModeParameterSet {
    TInputPort AI1;
    TInputPort AI2;
    TOutputPort AO1;
    TOutputPort AO2;
    std::array<TCalcBlock, CalcBlockCount> Calc{};
    TRglBlock Rgl;
    uint16_t FaultMask = 0;
    uint16_t FaultOnDelay = 0;
    uint16_t FaultMinOnTime = 0;
    uint16_t Do3Bits = 0; // ZP6150 only
    TRouting Connections{}; // index = sink, value = source
    TRouting Workflow{};    // block codes in the device's processing order, 255 after the last
    TDataSetName DataSetName{};
    TParameterIds ParameterIds{}; // a parameter file's customer-parameter ids
    int32_t FunctionMode = 0;
    bool operator==(const TModeParameterSet &) const = default;
};

// A fixed text field of the header: at most 18 characters, the rest NUL.
using TText18 = std::array<char, 18>;

// The text up to the first NUL byte (Latin-1).
QString textOf(const char *field, int size);
template <size_t N>
QString textOf(const std::array<char, N> &field) { return textOf(field.data(), int(N)); }
// Latin-1 bytes of text, cut to `length` characters, NUL after the text.
template <size_t N>
std::array<char, N> fixedText(const QString &text, int length = int(N))
{
    std::array<char, N> out{};
    const QByteArray b = text.toLatin1().left(qMin(length, int(N)));
    for (int i = 0; i < b.size(); ++i)
        out[size_t(i)] = b[i];
    return out;
}

struct TTwoChannelHeader {
    uint8_t DeviceType = 0;
    uint8_t Variant = 0; // bit 7: customer-specific device
    uint8_t HardwareLetter = 0;
    uint8_t OemNumber = 0;
    uint32_t SerialNumber = 0;
    TText18 DeviceText{};
    uint16_t Firmware = 0;
    uint16_t HardwareWord = 0;
    uint8_t Status = 1; // 1 supported or no answer yet, 0 other device, 2 customer-specific
    bool operator==(const TTwoChannelHeader &) const = default;
};

// ---- value codes ----

// Percent values held as counts of 0.01 %: the entered value x 100 rounded to
// the even neighbour, clamped to the 16-bit range rather than wrapped.
int16_t percentToCount(double percent);
inline double countToPercent(int16_t count) { return count / 100.0; }

// The eight analogue ranges of the port lists and their range codes; list
// index 8 and 9 are the current and voltage switch outputs.
struct TRangeEntry {
    uint16_t Code;
    const char *Text;
};
inline constexpr std::array<TRangeEntry, 10> RangeCodes{{
    {0, "0 ... 20 mA"},
    {1, "4 ... 20 mA"},
    {2, "0 ... 10 mA"},
    {3, "2 ... 10 mA"},
    {256, "0 ... 10 V"},
    {257, "2 ... 10 V"},
    {258, "0 ... 5 V"},
    {259, "1 ... 5 V"},
    {512, "I-Schaltausgang"},
    {768, "U-Schaltausgang"},
}};
inline constexpr uint16_t DefaultRangeCode = 256;
// The list index that shows a range code; a code not in the table shows "0 ... 10 V".
int rangeListIndex(uint16_t code);
// The range code a list index stores; none or any other index stores 256.
uint16_t rangeCodeOfIndex(int index);

// The filter values the controls store, and the entry that shows a stored value.
inline constexpr std::array<uint16_t, 5> FilterValues{6, 50, 200, 500, 1000};
int filterListIndex(uint16_t filter);

// Port kinds: port 2 1 analogue input, 2 control input, 3 open-collector
// signal output; ports 3 and 4 1 analogue output, 2 switch output. Port 1 is
// always an analogue input.
struct TPortKinds {
    int Port2;
    int Port3;
    int Port4;
};
// The kinds of a function mode; the customer mode and modes outside the list have none.
std::optional<TPortKinds> portKinds(const TTwoChannelTraits &t, int mode);

// Routing numbers of the matrix (index = sink, value = source).
namespace Route {
inline constexpr uint8_t DO1 = 1, AI1 = 1, DO2 = 2, AI2 = 2, AO1 = 3, AO2 = 4, DO3 = 5;
}

// The names of the function modes in the program's language ("de", "fr",
// anything else English); the list index is the mode.
QStringList functionModeNames(const TTwoChannelTraits &t, const QString &language);
QString functionModeName(const TTwoChannelTraits &t, int mode, const QString &language);

// ---- the field dictionary ----

// A typed reference to one field of a record.
using TFieldRef = std::variant<std::monostate, int16_t *, uint16_t *, float *, std::array<float, 5> *,
                               std::array<TPercentPoint, 21> *, TRouting *, TDataSetName *>;

enum TValueType : uint16_t {
    VtReserved = 0,
    VtInt16 = 1,
    VtUInt16 = 2,
    VtInt32 = 3,
    VtUInt32 = 4,
    VtFloat = 5,
    VtText10 = 6,
    VtText16 = 7,
    VtText24 = 8,
    VtText32 = 9,
    VtFlags = 10,
    VtRange = 11,
    VtPolynom = 12,
    VtCurve = 13,
};

struct TParameterDictionaryEntry {
    uint32_t RegisterRef = 0; // registers << 16 | (40001 + first register); 0 without a register
    uint16_t ValueType = VtReserved;
    const char *Label = "-Reserved-";
    TFieldRef (*Field)(TModeParameterSet &) = nullptr; // null for reserved entries

    int firstRegister() const { return RegisterRef ? int(RegisterRef & 0xFFFF) - 40001 : -1; }
    int registerCount() const { return int(RegisterRef >> 16); }
};

inline constexpr int ParameterDictionarySize = 131;
// The 131 entries; entry n is customer-parameter id n. A field is always
// taken from the customer mode's record.
const std::array<TParameterDictionaryEntry, ParameterDictionarySize> &ParameterDictionary();

} // namespace pv::twochannel
