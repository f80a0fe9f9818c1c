/*
 * Holds the four models' sensor tables and the model descriptions that point into them. It
 * implements the lookups between table rows, list entries and device codes, the unit conversions
 * and the range checks. zkModelInfo() indexes kModels by the enum value, so that array has to stay
 * in enum order. The functions that take device codes replace any code a model does not accept.
 * The record stays in Celsius, and Fahrenheit applies only to temperature rows on display.
 */
#include "editors/temperature/zk73300family_sensors.h"

#include "common/utils.h"

#include <cmath>

namespace pv {

QString TSensorEntry::name(const QString &language) const
{
    // Only the exact texts "de" and "fr" pick those names; anything else, "de_DE" included, gets
    // English.
    if (language == QLatin1String("de"))
        return QString::fromUtf8(NameDe);
    if (language == QLatin1String("fr"))
        return QString::fromUtf8(NameFr);
    return QString::fromUtf8(NameEn);
}

// The inner blanks of the names align the brackets in the list; keep them.
const TSensorEntry ZK73300Sensors[7] = {
    {"Pt 100    (TK 3850)", "Pt 100    (Tc 3850)", "Pt 100    (Ct 3850)", 0, 0, 0, 0, -200, 850, 25, 0, 0, ""},
    {"Pt 200    (TK 3850)", "Pt 200    (Tc 3850)", "Pt 200    (Ct 3850)", 9, 1, 0, 0, -200, 850, 25, 0, 0, ""},
    {"Pt 500    (TK 3850)", "Pt 500    (Tc 3850)", "Pt 500    (Ct 3850)", 10, 2, 0, 0, -200, 850, 25, 0, 0, ""},
    {"Pt 1000  (TK 3850)", "Pt 1000  (Tc 3850)", "Pt 1000  (Ct 3850)", 1, 3, 0, 0, -200, 850, 25, 0, 0, ""},
    {"Pt 2000  (TK 3850)", "Pt 2000  (Tc 3850)", "Pt 2000  (Ct 3850)", 31, 4, 0, 0, -200, 400, 25, 0, 0, ""},
    {"JPt 50     (TK 3916)", "JPt 50     (Tc 3916)", "JPt 50     (Ct 3916)", 32, 5, 0, 0, -200, 650, 25, 0, 0, ""},
    {"JPt 100   (TK 3916)", "JPt 100   (Tc 3916)", "JPt 100   (Ct 3916)", 33, 6, 0, 0, -200, 510, 25, 0, 0, ""},
};

// Same layout as the Pt table: ValueKind 0, a minimum span of 25, no firmware bounds, and DipCode
// equal to the row index.
const TSensorEntry ZK73500Sensors[7] = {
    {"Ni 100    (TK 6180)", "Ni 100    (Tc 6180)", "Ni 100    (Ct 6180)", 2, 0, 0, 0, -60, 250, 25, 0, 0, ""},
    {"Ni 120    (TK 6720)", "Ni 120    (Tc 6720)", "Ni 120    (Ct 6720)", 34, 1, 0, 0, -80, 260, 25, 0, 0, ""},
    {"Ni 200    (TK 6180)", "Ni 200    (Tc 6180)", "Ni 200    (Ct 6180)", 11, 2, 0, 0, -60, 250, 25, 0, 0, ""},
    {"Ni 500    (TK 6180)", "Ni 500    (Tc 6180)", "Ni 500    (Ct 6180)", 12, 3, 0, 0, -60, 250, 25, 0, 0, ""},
    {"Ni 1000  (TK 6180)", "Ni 1000  (Tc 6180)", "Ni 1000  (Ct 6180)", 13, 4, 0, 0, -60, 250, 25, 0, 0, ""},
    {"Ni 1000  (TK 6370)", "Ni 1000  (Tc 6370)", "Ni 1000  (Ct 6370)", 35, 5, 0, 0, -60, 200, 25, 0, 0, ""},
    {"Ni 1000  (TK 5000)", "Ni 1000  (Tc 5000)", "Ni 1000  (Ct 5000)", 36, 6, 0, 0, -50, 150, 25, 0, 0, ""},
};

// One name serves all three languages; every row is a temperature row in group 5 with span 25 and
// no firmware bounds. DipCodes 7, 15 and 23 do not occur in the table.
#define KTY(name, code, dip, lo, hi, hint) {name, name, name, code, dip, 5, 0, lo, hi, 25, 0, 0, hint}
const TSensorEntry ZK73700Sensors[24] = {
    KTY("KT210, KT230, KTY21-6, KTY23-6", 24, 0, -50, 150, ""),
    KTY("KTY21-5, KTY23-5", 25, 1, -50, 150, ""),
    KTY("KTY21-7, KTY23-7", 26, 2, -50, 150, ""),
    KTY("KTY81-110, KTY81-120, KTY81-150, ..", 37, 3, -55, 150,
        "KTY81-110, KTY81-120, KTY81-150, KTY82-110, KTY82-120, KTY82-150"),
    KTY("KTY81-121, KTY82-121", 38, 4, -55, 150, ""),
    KTY("KTY81-122, KTY82-122", 39, 5, -55, 150, ""),
    KTY("KTY83-110, KTY83-120, KTY83-150", 40, 6, -55, 175, ""),
    KTY("KTY83-121", 41, 8, -55, 175, ""),
    KTY("KTY83-122", 42, 9, -55, 175, ""),
    KTY("KTY83-151", 43, 10, -55, 175, ""),
    KTY("KTY83-152", 44, 11, -55, 175, ""),
    KTY("KTY84-130, KTY84-150", 45, 12, -40, 300, ""),
    KTY("KTY84-151", 46, 13, -40, 300, ""),
    KTY("KTY84-152", 47, 14, -40, 300, ""),
    KTY("KT100, KT110, KT130, KTY10-6, ..", 27, 16, -50, 150,
        "KT100, KT110, KT130, KTY10-6, KTY10-62, KTY11-6, KTY13-6, KTY16-6, KTY19-6M, "
        "KTY19-6Z, ST-13, ST-15, ST-16, ST-20M, ST-20Z"),
    KTY("KTY10-5, KTY11-5, KTY13-5", 28, 17, -50, 150, ""),
    KTY("KTY10-7, KTY11-7, KTY13-7", 29, 18, -50, 150, ""),
    KTY("KTY81-210, KTY81-220, KTY81-250, ..", 48, 19, -55, 150,
        "KTY81-210, KTY81-220, KTY81-250, KTY82-210, KTY82-220, KTY82-250"),
    KTY("KTY81-221, KTY82-221", 49, 20, -55, 150, ""),
    KTY("KTY81-222, KTY82-222", 50, 21, -55, 150, ""),
    KTY("KTY81-251, KTY82-251", 51, 22, -55, 150, ""),
    KTY("KTY81-252, KTY82-252", 52, 24, -55, 150, ""),
    KTY("KTY82-151", 54, 25, -55, 150, ""),
    KTY("KTY82-152", 55, 26, -55, 150, ""),
};
#undef KTY

// Adjacent string literals join the language prefix to the type text. Each row is in group 6 with
// a minimum span of 50 or 100.
#define TC(rest, code, dip, lo, hi, span)                                                          \
    {"Thermoelement Typ " rest, "Thermocouple Type " rest, "Thermocouple typ " rest, code, dip, 6,  \
     0, lo, hi, span, 0, 0, ""}
const TSensorEntry ZK73900Sensors[13] = {
    TC("K", 4, 0, -270, 1372, 50),
    TC("J", 3, 1, -210, 1200, 50),
    TC("A", 53, 2, 0, 2500, 100),
    TC("B", 14, 3, 250, 1820, 100),
    TC("C (W5Re/W26Re)", 15, 4, 0, 2315, 100),
    TC("D (W3Re/W25Re)", 16, 5, 0, 2315, 100),
    TC("E", 17, 6, -270, 1000, 50),
    TC("L", 18, 8, -200, 900, 50),
    TC("N", 19, 9, -270, 1300, 50),
    TC("R", 20, 10, -50, 1768, 50),
    TC("S", 21, 11, -50, 1768, 50),
    TC("T", 22, 12, -270, 400, 50),
    TC("U", 23, 13, -270, 600, 50),
};
#undef TC

namespace {

// Each array is indexed by the list entry and holds the code that entry stores. For example, KTY
// entry 0 stores 1 and thermocouple entry 1 stores 2.
constexpr quint8 kResistanceCodes[] = {0, 1, 2}; // 4-, 3-, 2-wire
constexpr quint8 kKtyCodes[] = {1, 2};           // 3-, 2-wire
constexpr quint8 kThermocoupleCodes[] = {0, 2};  // internal, off

// The order must match ZkModel: dipColumn runs 0..3 and zkModelInfo() indexes this array by the
// enum.
const ZkModelInfo kModels[] = {
    {ZkModel::ZK73300, "zk73300", 3, 2, 2, ZK73300Sensors, false, kResistanceCodes, 0},
    {ZkModel::ZK73500, "zk73500", 4, 2, 4, ZK73500Sensors, false, kResistanceCodes, 1},
    {ZkModel::ZK73700, "zk73700", 5, 2, 6, ZK73700Sensors, false, kKtyCodes, 2},
    {ZkModel::ZK73900, "zk73900", 6, 2, 8, ZK73900Sensors, true, kThermocoupleCodes, 3},
};

} // namespace

const ZkModelInfo &zkModelInfo(ZkModel model) { return kModels[static_cast<int>(model)]; }

int sensorRowForCode(ZkModel model, int code)
{
    // Linear search; the first row with the code wins.
    const auto sensors = zkModelInfo(model).sensors;
    for (size_t i = 0; i < sensors.size(); ++i)
        if (sensors[i].Code == code)
            return int(i);
    return -1;
}

int connectionEntryForCode(ZkModel model, int code)
{
    switch (model) {
    case ZkModel::ZK73900:
        // Every code other than 2, unknown ones included, shows as entry 0.
        return code == 2 ? 1 : 0; // only "off" has a code of its own
    case ZkModel::ZK73700:
        // Codes 1 and 2 show as entries 0 and 1; any other code has no entry and gives -1.
        return code == 1 ? 0 : code == 2 ? 1 : -1;
    default:
        return code >= 0 && code <= 2 ? code : -1;
    }
}

int connectionCodeForEntry(ZkModel model, int entry)
{
    const auto codes = zkModelInfo(model).connectionCodes;
    if (entry < 0 || entry >= int(codes.size()))
        return -1;
    return codes[size_t(entry)];
}

// An unknown code becomes the first row's code; for ZK73700 that is 24.
quint8 sensorCodeFromDevice(ZkModel model, quint8 code)
{
    if (sensorRowForCode(model, code) >= 0)
        return code;
    return zkModelInfo(model).sensors[0].Code;
}

quint8 connectionCodeFromDevice(ZkModel model, quint8 code)
{
    if (model == ZkModel::ZK73700)
        return code == 1 || code == 2 ? code : 1;
    return code <= 2 ? code : 0;
}

QString connectionPictureName(ZkModel model, int entry)
{
    switch (model) {
    case ZkModel::ZK73900:
        return QStringLiteral("IDB_TC_INT");
    case ZkModel::ZK73700:
        return entry == 0 ? QStringLiteral("IDB_3POL_KTY") : QStringLiteral("IDB_2POL_KTY");
    default:
        // Entry 2 and any other value, -1 included, falls through to the 2-wire picture.
        return entry == 0   ? QStringLiteral("IDB_4POL")
               : entry == 1 ? QStringLiteral("IDB_3POL")
                            : QStringLiteral("IDB_2POL");
    }
}

int outputIndexToCode(int index) { return index >= 1 && index <= 3 ? index : 0; }
int outputCodeToIndex(int code) { return code >= 1 && code <= 3 ? code : 0; }

// Code 0 and any unknown code share "22 mA" / "0 mA".
ErrorValueTexts errorValueTexts(int outputCode)
{
    switch (outputCode) {
    case 1:
        return {"22 mA", "4 mA"};
    case 2:
        return {"11 V", "0 V"};
    case 3:
        return {"5,5 V", "0 V"};
    default:
        return {"22 mA", "0 mA"};
    }
}

bool showsFahrenheit(int temperatureUnit, const TSensorEntry &row)
{
    // Ohm, mV and % rows keep their own unit even when Fahrenheit is chosen.
    return temperatureUnit == 1 && row.ValueKind == 0;
}

// The conversions work in double and round the result to single, so that a value
// converted there and back lands on the same float (77 degF is exactly 25 degC).
float toDisplayUnit(float celsius, bool fahrenheit)
{
    // For example, 25 °C gives 25·1.8 + 32 = 77 °F.
    return fahrenheit ? float(double(celsius) * 1.8 + 32.0) : celsius;
}

float spanToDisplayUnit(float span, bool fahrenheit)
{
    // A span has no offset: 25 K gives a difference of 45 °F.
    return fahrenheit ? float(double(span) * 1.8) : span;
}

float fromDisplayUnit(float display, bool fahrenheit)
{
    return fahrenheit ? float((double(display) - 32.0) / 1.8) : display;
}

// For example, Pt 100 in Celsius (-200..850, span 25) gives start -200..825 and end -175..850.
RangeLimits rangeLimits(const TSensorEntry &row, bool fahrenheit)
{
    return {toDisplayUnit(row.MinValue, fahrenheit),
            toDisplayUnit(row.MaxValue - row.MinSpan, fahrenheit),
            toDisplayUnit(row.MinValue + row.MinSpan, fahrenheit),
            toDisplayUnit(row.MaxValue, fahrenheit)};
}

bool spanTooSmall(double startDisplay, double endDisplay, const TSensorEntry &row, bool fahrenheit)
{
    // The comparison is strict: 0 to 25 with span 25 gives 25 < 25, which is false, so it passes.
    return endDisplay - startDisplay < double(spanToDisplayUnit(row.MinSpan, fahrenheit));
}

QString minSpanText(const TSensorEntry &row, bool fahrenheit)
{
    // The 'g' format with 7 significant digits prints whole numbers without decimals, for example
    // "45".
    return SystemDecimal(QString::number(double(spanToDisplayUnit(row.MinSpan, fahrenheit)), 'g', 7));
}

} // namespace pv
