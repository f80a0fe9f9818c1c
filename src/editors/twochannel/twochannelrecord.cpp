/*
 * Holds the fixed data that both two-channel models share or differ in, and the conversions the
 * editors build on. The two trait sets fix each model's mode count, customer mode, drag-pointer
 * mode and sizes. twoChannelTraits picks one set, and the mode-name and port-kind lookups use its
 * CustomerMode and DragPointerMode to route the last modes. Helpers convert range codes, filter
 * values and percent counts to list rows and back. The parameter dictionary is built once, from
 * per-block templates, into an array indexed by customer parameter id; each entry holds a register
 * reference, a value type, a label and a function that finds the field in a record.
 */
#include "editors/twochannel/twochannelrecord.h"

#include <cmath>
#include <limits>

namespace pv::twochannel {

namespace {

// Sixteen shared modes (0-15) plus the customer mode 16. A DragPointerMode of -1 matches no mode
// that passes the mode >= 0 checks.
constexpr TTwoChannelTraits Zp36500{
    .Model = TwoChannelModel::ZP36500,
    .Name = "ZP36500",
    .Unit = "zp36500",
    .DeviceType = 13,
    .Variant = 1,
    .ModeCount = 17,
    .CustomerMode = 16,
    .DragPointerMode = -1,
    .TextLength = 16,
    .FaultRegisters = 3,
    .SwitchRangeCode = 768,
    .ChoosesWriteTarget = true,
    .FormatVersion = 1,
    .FamilyLetter = 'B',
    .PortBlockFileSize = 0,
    .DataLength = 786,
};

// The ZP6150 adds mode 16, the drag pointer, and moves the customer mode to 17.
constexpr TTwoChannelTraits Zp6150{
    .Model = TwoChannelModel::ZP6150,
    .Name = "ZP6150",
    .Unit = "zp6150",
    .DeviceType = 15,
    .Variant = 0,
    .ModeCount = 18,
    .CustomerMode = 17,
    .DragPointerMode = 16,
    .TextLength = 18,
    .FaultRegisters = 4,
    .SwitchRangeCode = 512,
    .ChoosesWriteTarget = false,
    .FormatVersion = 2,
    .FamilyLetter = 'A',
    .PortBlockFileSize = 140,
    .DataLength = 808,
};

} // namespace

const TTwoChannelTraits &twoChannelTraits(TwoChannelModel model)
{
    // Any model value other than ZP36500 gets the ZP6150 traits.
    return model == TwoChannelModel::ZP36500 ? Zp36500 : Zp6150;
}

QString textOf(const char *field, int size)
{
    // Stops at the first NUL or at size, so a full field needs no terminator; "AB" followed by
    // NULs in a 10-byte field gives "AB".
    int n = 0;
    while (n < size && field[n] != '\0')
        ++n;
    return QString::fromLatin1(field, n);
}

int16_t percentToCount(double percent)
{
    const double counts = std::nearbyint(percent * 100.0);
    // NaN gives 0. Values beyond int16_t saturate: 400 % (40000 counts) gives 32767, and -400 %
    // gives -32768. Infinities also land in the saturation branches.
    if (std::isnan(counts))
        return 0;
    if (counts >= std::numeric_limits<int16_t>::max())
        return std::numeric_limits<int16_t>::max();
    if (counts <= std::numeric_limits<int16_t>::min())
        return std::numeric_limits<int16_t>::min();
    return int16_t(counts);
}

int rangeListIndex(uint16_t code)
{
    for (size_t i = 0; i < RangeCodes.size(); ++i)
        if (RangeCodes[i].Code == code)
            return int(i);
    // An unknown code shows the default code's row. This recursion ends only because
    // DefaultRangeCode is one of the RangeCodes.
    return rangeListIndex(DefaultRangeCode);
}

uint16_t rangeCodeOfIndex(int index)
{
    if (index < 0 || index >= int(RangeCodes.size()))
        return DefaultRangeCode;
    return RangeCodes[size_t(index)].Code;
}

int filterListIndex(uint16_t filter)
{
    // Each threshold picks a list row: 50 lands in row 1, 200 (filterCodeOfRow's value for no row)
    // in row 2, and 750 or more in row 4.
    if (filter < 10)
        return 0;
    if (filter < 60)
        return 1;
    if (filter < 300)
        return 2;
    if (filter < 750)
        return 3;
    return 4;
}

std::optional<TPortKinds> portKinds(const TTwoChannelTraits &t, int mode)
{
    // One triple per mode index. Row 16 is reached only on the ZP6150, where it is the drag
    // pointer, since the ZP36500's customer mode is 16.
    static constexpr std::array<TPortKinds, 17> Kinds{{
        {1, 1, 1}, {3, 1, 1}, {3, 1, 1}, {1, 2, 2}, {1, 1, 1}, {2, 1, 1},
        {3, 1, 1}, {3, 1, 2}, {1, 1, 1}, {2, 1, 1}, {2, 1, 1}, {3, 1, 1},
        {3, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 2},
        {2, 1, 1}, // the drag pointer
    }};
    // The customer mode and anything past it have no fixed port kinds.
    if (mode < 0 || mode >= t.CustomerMode)
        return std::nullopt;
    return Kinds[size_t(mode)];
}

namespace {

struct TModeName {
    const char *De;
    const char *En;
    const char *Fr;
};

// Indexed by modes 0-15. Modes 16 and 17 are answered by the customer and drag-pointer names
// before this table is read.
constexpr std::array<TModeName, 16> CommonModeNames{{
    {"2-Kanal Trennverstärker", "2-channel Isolation Amplifier", "Amplificateur d'isolation à 2 canaux"},
    {"Signal-Splitter", "Signal Splitter", "Séparateur de signal"},
    {"Split-Range-Trennverstärker", "Split-Range Isolation Amplifier", "Amplificateur d'isolation à plage divisée"},
    {"Signalvergleicher", "Signal Comparator", "Comparateur de signaux"},
    {"MIN/MAX-Separator", "MIN/MAX Separator", "Séparateur MIN/MAX"},
    {"Signalverteiler", "Signal Distributor", "Distributeur de signaux"},
    {"Schaltverstärker", "Switching Amplifier", "Amplificateur de commutation"},
    {"Grenzwertschalter", "Limit Switch", "Interrupteurs de fin de course"},
    {"Addierer/Subtrahierer", "Adder/Subtracter", "Adder/Subtracter"},
    {"Trennverstärker mit Memoryfunktion", "Isolation Amplifier with memory function",
     "Amplificateur d'isolation avec fonction mémoire"},
    {"Trennverstärker Auto/Hand", "Isolation Amplifier Auto/Hand", "Amplificateur d'isolement Auto/Hand"},
    {"Trennverstärker mit Meldekontakt", "Isolating Amplifier with signal contact",
     "Amplificateur séparateur avec contact de signal"},
    {"Ventilsteuerung", "Valve Control", "Commande de soupape"},
    {"Multiplizierer", "Multiplier", "Multiplicateur"},
    {"Dividierer", "Divider", "Diviseur"},
    {"Redundanz-Check", "Redundancy check", "Contrôle de la redondance"},
}};
constexpr TModeName DragPointerName{"Schleppzeiger", "Drag pointer", "Glisser le pointeur"};
constexpr TModeName CustomerModeName{"Kundenspezifische Einstellung", "Customer-specific setting",
                                     "Réglage spécifique au client"};

QString pick(const TModeName &n, const QString &language)
{
    // Exact match only, so "de_DE" or an empty string falls through to English.
    if (language == QLatin1String("de"))
        return QString::fromUtf8(n.De);
    if (language == QLatin1String("fr"))
        return QString::fromUtf8(n.Fr);
    return QString::fromUtf8(n.En);
}

} // namespace

QString functionModeName(const TTwoChannelTraits &t, int mode, const QString &language)
{
    if (mode < 0 || mode >= t.ModeCount)
        return {};
    // The customer test comes first. On both models every mode from 16 up is the customer or
    // drag-pointer mode, so the index into the 16 common names stays in range.
    if (mode == t.CustomerMode)
        return pick(CustomerModeName, language);
    if (mode == t.DragPointerMode)
        return pick(DragPointerName, language);
    return pick(CommonModeNames[size_t(mode)], language);
}

QStringList functionModeNames(const TTwoChannelTraits &t, const QString &language)
{
    QStringList names;
    // One name per mode, in order, so the list index is the mode.
    for (int m = 0; m < t.ModeCount; ++m)
        names << functionModeName(t, m, language);
    return names;
}

// ---- the dictionary ----

namespace {

using Entry = TParameterDictionaryEntry;

// Packs the register count into the high 16 bits and 40001 + reg into the low 16; ref(2004, 2)
// gives a low half of 42005 and a high half of 2.
constexpr uint32_t ref(int reg, int count) { return uint32_t(count) << 16 | uint32_t(40001 + reg); }

// Each accessor returns the address of the field inside the record it is given, so the pointer is
// usable only as long as that record lives.
template <TInputPort TModeParameterSet::*Port, auto Field>
TFieldRef inputField(TModeParameterSet &r) { return &((r.*Port).*Field); }
template <TOutputPort TModeParameterSet::*Port, auto Field>
TFieldRef outputField(TModeParameterSet &r) { return &((r.*Port).*Field); }
template <int K, auto Field>
TFieldRef calcField(TModeParameterSet &r) { return &(r.Calc[K].*Field); }
template <auto Field>
TFieldRef recordField(TModeParameterSet &r) { return &(r.*Field); }
template <auto Field>
TFieldRef rglField(TModeParameterSet &r) { return &(r.Rgl.*Field); }

// A reserved entry has no Field, so customParameterText shows an empty text for reserved ids.
constexpr Entry Reserved{};

// Entries 1-15 and 17-31: an input port from its first register.
template <TInputPort TModeParameterSet::*P>
constexpr std::array<Entry, 15> inputEntries(int base, const char *const (&labels)[15])
{
    // Offsets are in registers: each float takes 2, the five polynomial floats 10 and the 21 curve
    // points 42, so the port's fields run from base to base + 66.
    return {{
        {ref(base + 0, 1), VtRange, labels[0], inputField<P, &TInputPort::Mode>},
        {ref(base + 1, 1), VtUInt16, labels[1], inputField<P, &TInputPort::Filter>},
        {ref(base + 2, 1), VtFlags, labels[2], inputField<P, &TInputPort::Inverse>},
        {ref(base + 3, 1), VtRange, labels[3], inputField<P, &TInputPort::Scale>},
        {ref(base + 4, 2), VtFloat, labels[4], inputField<P, &TInputPort::Zero>},
        {ref(base + 6, 2), VtFloat, labels[5], inputField<P, &TInputPort::Span>},
        {ref(base + 8, 10), VtPolynom, labels[6], inputField<P, &TInputPort::Polynom>},
        {ref(base + 18, 42), VtCurve, labels[7], inputField<P, &TInputPort::Curve>},
        {ref(base + 60, 1), VtInt16, labels[8], inputField<P, &TInputPort::LimitLo>},
        {ref(base + 61, 1), VtInt16, labels[9], inputField<P, &TInputPort::HysteresisLo>},
        {ref(base + 62, 1), VtInt16, labels[10], inputField<P, &TInputPort::LimitHi>},
        {ref(base + 63, 1), VtInt16, labels[11], inputField<P, &TInputPort::HysteresisHi>},
        {ref(base + 64, 1), VtFlags, labels[12], inputField<P, &TInputPort::Alarm>},
        {ref(base + 65, 1), VtFlags, labels[13], inputField<P, &TInputPort::Fault>},
        {ref(base + 66, 1), VtFlags, labels[14], inputField<P, &TInputPort::DoInverse>},
    }};
}

template <TOutputPort TModeParameterSet::*P>
constexpr std::array<Entry, 13> outputEntries(int base, const char *const (&labels)[13])
{
    // The layout matches an input up to the curve; the tail holds the failsafe and clipping values
    // instead of limits and ends at base + 67.
    return {{
        {ref(base + 0, 1), VtRange, labels[0], outputField<P, &TOutputPort::Mode>},
        {ref(base + 1, 1), VtUInt16, labels[1], outputField<P, &TOutputPort::Filter>},
        {ref(base + 2, 1), VtFlags, labels[2], outputField<P, &TOutputPort::Inverse>},
        {ref(base + 3, 1), VtRange, labels[3], outputField<P, &TOutputPort::Scale>},
        {ref(base + 4, 2), VtFloat, labels[4], outputField<P, &TOutputPort::Zero>},
        {ref(base + 6, 2), VtFloat, labels[5], outputField<P, &TOutputPort::Span>},
        {ref(base + 8, 10), VtPolynom, labels[6], outputField<P, &TOutputPort::Polynom>},
        {ref(base + 18, 42), VtCurve, labels[7], outputField<P, &TOutputPort::Curve>},
        {ref(base + 60, 2), VtFloat, labels[8], outputField<P, &TOutputPort::Failsafe>},
        {ref(base + 62, 2), VtFloat, labels[9], outputField<P, &TOutputPort::ClipValueLo>},
        {ref(base + 64, 2), VtFloat, labels[10], outputField<P, &TOutputPort::ClipValueHi>},
        {ref(base + 66, 1), VtFlags, labels[11], outputField<P, &TOutputPort::Clipping>},
        {ref(base + 67, 1), VtUInt16, labels[12], outputField<P, &TOutputPort::Timeout>},
    }};
}

template <int K>
constexpr std::array<Entry, 6> calcEntries(const char *const (&labels)[6])
{
    // Each calculation block gets a stride of 10 registers and uses 8 of them; block K = 2 runs
    // from 2820 to 2827.
    const int base = 2800 + 10 * K;
    return {{
        {ref(base + 0, 1), VtFlags, labels[0], calcField<K, &TCalcBlock::In>},
        {ref(base + 1, 1), VtFlags, labels[1], calcField<K, &TCalcBlock::Out>},
        {ref(base + 2, 1), VtFlags, labels[2], calcField<K, &TCalcBlock::Mode>},
        {ref(base + 3, 1), VtInt16, labels[3], calcField<K, &TCalcBlock::IntValue>},
        {ref(base + 4, 2), VtFloat, labels[4], calcField<K, &TCalcBlock::Value1>},
        {ref(base + 6, 2), VtFloat, labels[5], calcField<K, &TCalcBlock::Value2>},
    }};
}

// The fifteenth label is DO1 Inverse because that entry reads the input port's DoInverse field.
constexpr const char *Ai1Labels[15] = {"AI1 Mode", "AI1 Filter", "AI1 Inverse", "AI1 Scale", "AI1 Zero",
    "AI1 Span", "AI1 Polynom", "AI1 Curve", "AI1 Limit LO", "AI1 Hysteresis LO", "AI1 Limit HI",
    "AI1 Hysteresis HI", "AI1 Alarm", "AI1 Fault", "DO1 Inverse"};
constexpr const char *Ai2Labels[15] = {"AI2 Mode", "AI2 Filter", "AI2 Inverse", "AI2 Scale", "AI2 Zero",
    "AI2 Span", "AI2 Polynom", "AI2 Curve", "AI2 Limit LO", "AI2 Hysteresis LO", "AI2 Limit HI",
    "AI2 Hysteresis HI", "AI2 Alarm", "AI2 Fault", "DO2 Inverse"};
constexpr const char *Ao1Labels[13] = {"AO1 Mode", "AO1 Filter", "AO1 Inverse", "AO1 Scale", "AO1 Zero",
    "AO1 Span", "AO1 Polynom", "AO1 Curve", "AO1 Failsafe", "AO1 Clip Value LO", "AO1 Clip Value HI",
    "AO1 Clipping", "AO1 Timeout"};
constexpr const char *Ao2Labels[13] = {"AO2 Mode", "AO2 Filter", "AO2 Inverse", "AO2 Scale", "AO2 Zero",
    "AO2 Span", "AO2 Polynom", "AO2 Curve", "AO2 Failsafe", "AO2 Clip Value LO", "AO2 Clip Value HI",
    "AO2 Clipping", "AO2 Timeout"};
constexpr const char *AddsubLabels[6] = {"CALC_ADDSUB In", "CALC_ADDSUB Out", "CALC_ADDSUB Mode",
    "CALC_ADDSUB INT-Value", "CALC_ADDSUB Value 1", "CALC_ADDSUB Value 2"};
constexpr const char *MulLabels[6] = {"CALC_MUL In", "CALC_MUL Out", "CALC_MUL Mode", "CALC_MUL INT-Value",
    "CALC_MUL Value 1", "CALC_MUL Value 2"};
constexpr const char *SwitchLabels[6] = {"CALC_SWITCH In", "CALC_SWITCH Out", "CALC_SWITCH Mode",
    "CALC_SWITCH INT-Value", "CALC_SWITCH Const 1", "CALC_SWITCH Const 2"};
constexpr const char *SplitLabels[6] = {"CALC_SPLIT In", "CALC_SPLIT Out", "CALC_SPLIT Mode",
    "CALC_SPLIT INT-Value", "CALC_SPLIT Split Value", "CALC_SPLIT Dead Zone"};
constexpr const char *MinmaxLabels[6] = {"CALC_MINMAX In", "CALC_MINMAX Out", "CALC_MINMAX Mode",
    "CALC_MINMAX INT-Value", "CALC_MINMAX Value 1", "CALC_MINMAX Value 2"};
constexpr const char *Delay1Labels[6] = {"CALC_DELAY1 In", "CALC_DELAY1 Out", "CALC_DELAY1 Mode",
    "CALC_DELAY1 INT-Value", "CALC_DELAY1 ON-Delay", "CALC_DELAY1 OFF-Delay"};
constexpr const char *Delay2Labels[6] = {"CALC_DELAY2 In", "CALC_DELAY2 Out", "CALC_DELAY2 Mode",
    "CALC_DELAY2 INT-Value", "CALC_DELAY2 ON-Delay", "CALC_DELAY2 OFF-Delay"};
constexpr const char *SimLabels[6] = {"CALC_SIM In", "CALC_SIM Out", "CALC_SIM Mode", "CALC_SIM INT-Value",
    "CALC_SIM Value 1", "CALC_SIM Value 2"};

// The register numbers are given directly, from 2880 to 2895.
constexpr std::array<Entry, 12> RglEntries{{
    {ref(2880, 1), VtFlags, "CALC_RGL In", rglField<&TRglBlock::In>},
    {ref(2881, 1), VtFlags, "CALC_RGL Out", rglField<&TRglBlock::Out>},
    {ref(2882, 1), VtFlags, "CALC_RGL Mode", rglField<&TRglBlock::Mode>},
    {ref(2883, 1), VtInt16, "CALC_RGL Alarm Time", rglField<&TRglBlock::AlarmTime>},
    {ref(2884, 2), VtFloat, "CALC_RGL Setpoint", rglField<&TRglBlock::Setpoint>},
    {ref(2886, 2), VtFloat, "CALC_RGL Neutral Zone", rglField<&TRglBlock::NeutralZone>},
    {ref(2888, 2), VtFloat, "CALC_RGL Gain 1", rglField<&TRglBlock::Gain1>},
    {ref(2890, 2), VtFloat, "CALC_RGL Gain 2", rglField<&TRglBlock::Gain2>},
    {ref(2892, 1), VtInt16, "CALC_RGL Reset Time", rglField<&TRglBlock::ResetTime>},
    {ref(2893, 1), VtInt16, "CALC_RGL Hold-off Time", rglField<&TRglBlock::HoldOffTime>},
    {ref(2894, 1), VtInt16, "CALC_RGL Pulse Period", rglField<&TRglBlock::PulsePeriod>},
    {ref(2895, 1), VtInt16, "CALC_RGL Pulse Freq.", rglField<&TRglBlock::PulseFreq>},
}};

// The text entries take 16 registers for 32 bytes and 5 registers for 10 bytes, two bytes per
// register.
constexpr std::array<Entry, 7> TailEntries{{
    {ref(2900, 1), VtFlags, "FAULT Mask", recordField<&TModeParameterSet::FaultMask>},
    {ref(2901, 1), VtUInt16, "FAULT ON-Delay", recordField<&TModeParameterSet::FaultOnDelay>},
    {ref(2902, 1), VtUInt16, "FAULT Min. ON-Time", recordField<&TModeParameterSet::FaultMinOnTime>},
    // The DO3 bit field has no register of its own in the dictionary.
    {0, VtReserved, "DO3 Inverse", recordField<&TModeParameterSet::Do3Bits>},
    {ref(2950, 16), VtText32, "MATRIX Connections", recordField<&TModeParameterSet::Connections>},
    {ref(2966, 16), VtText32, "MATRIX Workflow", recordField<&TModeParameterSet::Workflow>},
    {ref(2982, 5), VtText10, "Data Set Name", recordField<&TModeParameterSet::DataSetName>},
}};

template <size_t N>
void append(std::array<Entry, ParameterDictionarySize> &out, size_t &at, const std::array<Entry, N> &part)
{
    // Writes from at and advances it, so the caller's order of parts decides every id.
    for (const Entry &e : part)
        out[at++] = e;
}

std::array<Entry, ParameterDictionarySize> buildDictionary()
{
    // Value-initialized, so any slot not appended stays a reserved entry with no Field.
    std::array<Entry, ParameterDictionarySize> d{};
    size_t at = 0;
    // The reserved slots hold ids open between the blocks; adding, removing or resizing any part
    // shifts every later id.
    append(d, at, std::array<Entry, 1>{Reserved});                                // 0
    append(d, at, inputEntries<&TModeParameterSet::AI1>(2000, Ai1Labels));        // 1-15
    append(d, at, std::array<Entry, 1>{Reserved});                                // 16
    append(d, at, inputEntries<&TModeParameterSet::AI2>(2100, Ai2Labels));        // 17-31
    append(d, at, std::array<Entry, 1>{Reserved});                                // 32
    append(d, at, outputEntries<&TModeParameterSet::AO1>(2400, Ao1Labels));       // 33-45
    append(d, at, std::array<Entry, 3>{Reserved, Reserved, Reserved});            // 46-48
    append(d, at, outputEntries<&TModeParameterSet::AO2>(2500, Ao2Labels));       // 49-61
    append(d, at, std::array<Entry, 2>{Reserved, Reserved});                      // 62-63
    append(d, at, calcEntries<ADDSUB>(AddsubLabels));                             // 64-69
    append(d, at, calcEntries<MUL>(MulLabels));                                   // 70-75
    append(d, at, calcEntries<SWITCH>(SwitchLabels));                             // 76-81
    append(d, at, calcEntries<SPLIT>(SplitLabels));                               // 82-87
    append(d, at, calcEntries<MINMAX>(MinmaxLabels));                             // 88-93
    append(d, at, calcEntries<DELAY1>(Delay1Labels));                             // 94-99
    append(d, at, calcEntries<DELAY2>(Delay2Labels));                             // 100-105
    append(d, at, calcEntries<SIM>(SimLabels));                                   // 106-111
    append(d, at, RglEntries);                                                    // 112-123
    append(d, at, TailEntries);                                                   // 124-130
    // Checks that the parts fill the array exactly; Q_ASSERT does nothing in release builds.
    Q_ASSERT(at == d.size());
    return d;
}

} // namespace

const std::array<TParameterDictionaryEntry, ParameterDictionarySize> &ParameterDictionary()
{
    // Built on the first call and kept; later calls return the same array, so pointers to its
    // entries stay valid.
    static const auto dictionary = buildDictionary();
    return dictionary;
}

} // namespace pv::twochannel
