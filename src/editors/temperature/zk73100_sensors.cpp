/*
 * Holds the ZK73100's sensor table and what the window needs around it: the rows offered for a
 * firmware, the connection choices and pictures, and the texts for units and span errors. Each
 * sensor has one row per firmware band, with smaller minimum spans from $0200 on. For a user
 * characteristic, curveKinds carries the input kind in its low nibble and the value kind in its
 * high nibble; connectionGroup and sensorUnitText read it.
 */
#include "editors/temperature/zk73100_sensors.h"

#include "common/programstate.h"
#include "common/utils.h"
#include "editors/temperature/zk73100_texts.h"

namespace pv {

namespace {

// These bound the firmware bands of the rows: up to $0199, $0200 to $0249, and from $0250 on, with
// neither gap nor overlap.
constexpr quint16 Old = 0x0199;   // last firmware of the first generation
constexpr quint16 New = 0x0200;   // smaller minimum spans from here on
constexpr quint16 Old2 = 0x0249;  // last firmware before the second change
constexpr quint16 New2 = 0x0250;

const char *const KtyHint = "KT100, KT110, KT130, KTY10-6, KTY10-62, KTY11-6, KTY13-6, KTY16-6, "
                            "KTY19-6M, KTY19-6Z, ST-13, ST-15, ST-16, ST-20M, ST-20Z";

} // namespace

// The arguments follow the table's columns: code, DIP code, group, value kind, range, minimum
// span, and lowest and highest firmware (0 means no bound); one name serves all three languages.
#define ROW(name, code, dip, group, kind, lo, hi, span, fwMin, fwMax)                              \
    {name, name, name, code, dip, group, kind, lo, hi, span, fwMin, fwMax, ""}
// Thermocouples get group 3, value kind 0 and DIP code 255, and are offered on every firmware. J
// and K are written out below because they have DIP codes 3 and 4.
#define TC(letter, code, lo, hi, span)                                                             \
    {"Thermoelement Typ " letter, "Thermocouple Type " letter, "Thermocouple typ " letter, code,  \
     255, 3, 0, lo, hi, span, 0, 0, ""}
#define KTY(name, code, span, fwMin, fwMax, hint) {name, name, name, code, 255, 0, 0, -50, 150, span, fwMin, fwMax, hint}
// All three characteristic rows keep code 30 and a range of ±1000; only the span and the firmware
// band change.
#define CURVE(span, fwMin, fwMax)                                                                  \
    {"Eingebbare Kennlinie", "Editable characteristic", "Caractéristique modifiable", 30, 255, 0, 0, \
     -1000, 1000, span, fwMin, fwMax, ""}

// Each band sees 31 rows, one per sensor: Pt 100, for example, is row 0 with span 50 up to $0199
// and row 4 with span 10 from $0200.
const TSensorEntry ZK73100Sensors[48] = {
    // 0-7: platinum, older and newer firmware
    ROW("Pt 100", 0, 0, 0, 0, -200, 850, 50, 0, Old),
    ROW("Pt 200", 9, 255, 0, 0, -200, 850, 50, 0, Old),
    ROW("Pt 500", 10, 255, 0, 0, -200, 850, 50, 0, Old),
    ROW("Pt 1000", 1, 1, 0, 0, -200, 850, 50, 0, Old),
    ROW("Pt 100", 0, 0, 0, 0, -200, 850, 10, New, 0),
    ROW("Pt 200", 9, 255, 0, 0, -200, 850, 10, New, 0),
    ROW("Pt 500", 10, 255, 0, 0, -200, 850, 10, New, 0),
    ROW("Pt 1000", 1, 1, 0, 0, -200, 850, 10, New, 0),
    // 8-15: nickel
    ROW("Ni 100", 2, 2, 0, 0, -60, 250, 50, 0, Old),
    ROW("Ni 200", 11, 255, 0, 0, -60, 250, 50, 0, Old),
    ROW("Ni 500", 12, 255, 0, 0, -60, 250, 50, 0, Old),
    ROW("Ni 1000", 13, 255, 0, 0, -60, 250, 50, 0, Old),
    ROW("Ni 100", 2, 2, 0, 0, -60, 250, 10, New, 0),
    ROW("Ni 200", 11, 255, 0, 0, -60, 250, 10, New, 0),
    ROW("Ni 500", 12, 255, 0, 0, -60, 250, 10, New, 0),
    ROW("Ni 1000", 13, 255, 0, 0, -60, 250, 10, New, 0),
    // 16-27: thermocouples, every firmware
    TC("B", 14, 250, 1820, 100),
    TC("C (W5Re/W26Re)", 15, 0, 2315, 100),
    TC("D (W3Re/W25Re)", 16, 0, 2315, 100),
    TC("E", 17, -270, 1000, 50),
    {"Thermoelement Typ J", "Thermocouple Type J", "Thermocouple typ J", 3, 3, 3, 0, -210, 1200, 50, 0, 0, ""},
    {"Thermoelement Typ K", "Thermocouple Type K", "Thermocouple typ K", 4, 4, 3, 0, -270, 1372, 50, 0, 0, ""},
    TC("L", 18, -200, 900, 50),
    TC("N", 19, -270, 1300, 50),
    TC("R", 20, -50, 1768, 50),
    TC("S", 21, -50, 1768, 50),
    TC("T", 22, -270, 400, 50),
    TC("U", 23, -270, 600, 50),
    // 28-32: resistance, millivolt and potentiometer inputs
    {"Widerstand 0...5 kOhm", "Resistance 0-5 kOhms", "Résistance 0-5 kOhm", 5, 5, 0, 1, 0, 5000, 100, 0, Old2, ""},
    {"Widerstand 0...5 kOhm", "Resistance 0-5 kOhms", "Résistance 0-5 kOhm", 5, 5, 0, 1, 0, 5000, 20, New2, 0, ""},
    {"mV-Eingang ±100 mV (min. Spanne 5 mV)", "mV-Input ±100 mV (min. span 5 mV)",
     "mV-Entrée ±125 mV (Intervalle min. 5 mV)", 6, 6, 1, 2, -100, 100, 5, 0, 0, ""},
    {"mV-Eingang ±1000 mV (min. Spanne 50 mV)", "mV-Input ±1000 mV (min. span 50 mV)",
     "mV-Entrée ±1000 mV (Intervalle min. 50 mV)", 7, 22, 1, 2, -1000, 1000, 50, 0, 0, ""},
    {"Potentiometer", "Potentiometer", "Potentiomètre", 8, 29, 4, 3, 0, 100, 10, 0, 0, ""},
    // 33-44: KTY sensors, older and newer firmware
    KTY("KT210, KT230, KTY21-6, KTY23-6", 24, 50, 0, Old, ""),
    KTY("KTY21-5, KTY23-5", 25, 50, 0, Old, ""),
    KTY("KTY21-7, KTY23-7", 26, 50, 0, Old, ""),
    KTY("KT100, KT110, KT130, KTY10-6, ..", 27, 50, 0, Old, KtyHint),
    KTY("KTY10-5, KTY11-5, KTY13-5", 28, 50, 0, Old, ""),
    KTY("KTY10-7, KTY11-7, KTY13-7", 29, 50, 0, Old, ""),
    KTY("KT210, KT230, KTY21-6, KTY23-6", 24, 25, New, 0, ""),
    KTY("KTY21-5, KTY23-5", 25, 25, New, 0, ""),
    KTY("KTY21-7, KTY23-7", 26, 25, New, 0, ""),
    KTY("KT100, KT110, KT130, KTY10-6, ..", 27, 25, New, 0, KtyHint),
    KTY("KTY10-5, KTY11-5, KTY13-5", 28, 25, New, 0, ""),
    KTY("KTY10-7, KTY11-7, KTY13-7", 29, 25, New, 0, ""),
    // 45-47: the user characteristic
    CURVE(50, 0, Old),
    CURVE(25, New, Old2),
    CURVE(20, New2, 0),
};

#undef ROW
#undef TC
#undef KTY
#undef CURVE

namespace zk73100 {

// A bound of 0 is open, so the thermocouples, bounded by 0 and 0, are offered for any firmware.
bool rowOffered(const TSensorEntry &row, uint16_t firmware)
{
    return (row.MinFirmware == 0 || row.MinFirmware <= firmware)
           && (row.MaxFirmware == 0 || row.MaxFirmware >= firmware);
}

std::vector<int> offeredRows(uint16_t firmware)
{
    std::vector<int> rows;
    // Indices are collected in table order, and the loop stops once SensorRowMapSize of them are
    // held.
    for (int r = 0; r < int(std::size(ZK73100Sensors)) && int(rows.size()) < SensorRowMapSize; ++r)
        if (rowOffered(ZK73100Sensors[r], firmware))
            rows.push_back(r);
    return rows;
}

const TSensorEntry &noSensorRow()
{
    // A row with code 255, NoDipCode, no firmware bounds, zero span and ±1e9 as range, built once
    // and returned by reference.
    static const TSensorEntry row{"", "", "", 255, NoDipCode, 0, 0, -1.0e9f, 1.0e9f, 0, 0, 0, ""};
    return row;
}

int connectionGroup(const TSensorEntry &row, uint8_t curveKinds)
{
    // Only a low nibble of 1 switches a characteristic to the millivolt group: curveKinds $21
    // gives GroupMillivolt here and mV in sensorUnitText.
    if (row.Code == CharacteristicCode && (curveKinds & 0x0F) == 1)
        return GroupMillivolt;
    return row.SensorGroup;
}

ConnectionChoices connectionChoices(int group)
{
    switch (group) {
    case GroupMillivolt:
        return {{rs2leiter}, false, false};
    case GroupThermocouple:
        // Item 3, manual, is the thermocouple item that computeDipCode rejects.
        return {{rsintern, rsextern, rsaus, rsmanuell}, true, true};
    case GroupPotentiometer:
        return {{rs3leiter}, false, false};
    default:
        return {{rs4leiter, rs3leiter, rs2leiter}, true, false};
    }
}

quint8 connectionCodeFor(const TSensorEntry &row, int item)
{
    // By the table's group: a characteristic with millivolt input stores its item.
    if (row.SensorGroup == GroupMillivolt)
        return 2;
    if (row.SensorGroup == GroupPotentiometer)
        return 3;
    // Every other row stores the item index unchanged.
    return quint8(item);
}

ConnectionPicture connectionPicture(int group, int item)
{
    switch (group) {
    case GroupMillivolt:
        return {QStringLiteral("IDB_MVINP"), false, false};
    case GroupThermocouple:
        // Only item 1 shows the external picture, and the third flag is set for item 3 alone.
        return {item == 1 ? QStringLiteral("IDB_TC_EXT") : QStringLiteral("IDB_TC_INT"), false, item == 3};
    case GroupPotentiometer:
        return {QStringLiteral("IDB_POTI"), false, false};
    default:
        // Items above 1 show the two-wire picture, and the second flag is set only for item 2.
        return {item == 0   ? QStringLiteral("IDB_4POL")
                : item == 1 ? QStringLiteral("IDB_3POL")
                            : QStringLiteral("IDB_2POL"),
                item == 2, false};
    }
}

namespace {

QString temperatureUnitText(int temperatureUnit)
{
    // Any unit other than 1 reads entry 0.
    return QString::fromUtf8(TemperatureUnitText[temperatureUnit == 1 ? 1 : 0]);
}

// A number as its shortest decimal text.
QString shortNumber(double v) { return SystemDecimal(QString::number(v, 'g', 7)); }

} // namespace

QString sensorUnitText(const TSensorEntry &row, uint8_t curveKinds, int temperatureUnit)
{
    // Later steps override earlier ones: first the group's unit, then a characteristic's high
    // nibble, then code 5, the resistance input, which ends on Ohm although its group is 0.
    QString unit = temperatureUnitText(temperatureUnit);
    if (row.SensorGroup == GroupMillivolt)
        unit = QStringLiteral("mV");
    else if (row.SensorGroup == GroupPotentiometer)
        unit = QStringLiteral("%");
    if (row.Code == CharacteristicCode) {
        // High nibble 1 gives Ohm, 2 gives mV and 3 gives %; 0 or any other value gives the
        // temperature unit.
        switch (curveKinds >> 4) {
        case 1:
            unit = rsohm;
            break;
        case 2:
            unit = QStringLiteral("mV");
            break;
        case 3:
            unit = QStringLiteral("%");
            break;
        default:
            unit = temperatureUnitText(temperatureUnit);
            break;
        }
    }
    if (row.Code == 5)
        unit = rsohm;
    return unit;
}

QString spanErrorText(const TSensorEntry &row, uint8_t curveKinds, int temperatureUnit)
{
    const QString head = rsminspanne50c.text() + QStringLiteral(" = ");
    const bool fahrenheit = showsFahrenheit(temperatureUnit, row);
    const QString span = shortNumber(spanToDisplayUnit(row.MinSpan, fahrenheit));
    // The converted span serves only thermocouples and the default branch; millivolt and
    // potentiometer texts take MinSpan as stored, so the ±1000 mV row ends in "50 mV !". Because
    // the branch goes by connectionGroup, a characteristic with millivolt input also reports its
    // span in mV.
    switch (connectionGroup(row, curveKinds)) {
    case GroupMillivolt:
        return head + shortNumber(row.MinSpan) + QStringLiteral(" mV !");
    case GroupThermocouple:
        return head + span + u' ' + temperatureUnitText(temperatureUnit) + QStringLiteral(" !");
    case GroupPotentiometer:
        return head + shortNumber(row.MinSpan) + QStringLiteral(" % !");
    default:
        return head + span + u' ' + sensorUnitText(row, curveKinds, temperatureUnit) + QStringLiteral(" !");
    }
}

} // namespace zk73100
} // namespace pv
