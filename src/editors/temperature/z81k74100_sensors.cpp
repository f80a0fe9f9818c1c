/*
 * Defines the Z81K74100 sensor table and the rules derived from it: connection lists and codes per
 * sensor class, range units, span limits and texts, pictures, and output ranges with their error
 * values. Callers look up a row by its device code with rowForCode. The row's DipCode, which holds
 * the class, then drives every class switch here. Connection entries and connection codes convert
 * in both directions through connectionEntry and connectionCode. Out-of-range output indexes
 * always fall back to output 0.
 */
#include "editors/temperature/z81k74100_sensors.h"

#include "common/utils.h"
#include "editors/temperature/transferdiagram.h"
#include "editors/temperature/z81k74100_texts.h"

#include <cmath>

namespace pv::z81k74100 {

namespace {

// String-literal concatenation builds the three language names, for example "Thermocouple Type "
// "J" "". Every row built by this macro has the class Thermocouple.
#define TC(letter, tail, code, set, lo, hi, span)                                                            \
    {"Thermoelement Typ " letter tail, "Thermocouple Type " letter tail, "Thermocouple typ " letter tail, code, \
     Thermocouple, set, 0, lo, hi, span, 0, 0, ""}
// The name is used for all three languages, and every row built by this macro has a minimum span
// of 50.
#define RES(name, code, set, lo, hi) {name, name, name, code, Resistance, set, 0, lo, hi, 50, 0, 0, ""}
// Every KTY row uses set 3.
#define KTY(name, code, lo, hi) RES(name, code, 3, lo, hi)
// Like KTY, but with a hint text in the last field that lists all the types the shortened ".."
// name stands for.
#define KTYH(name, code, lo, hi, hint) {name, name, name, code, Resistance, 3, 0, lo, hi, 50, 0, 0, hint}

} // namespace

// Codes are not in row order, and 5, 6 and 7 have no row. Callers must look rows up through
// rowForCode, never by treating a code as an index.
const TSensorEntry Z81K74100Sensors[SensorCount] = {
    RES("Pt 100", 0, 0, -200, 850),
    RES("Pt 200", 11, 1, -200, 850),
    RES("Pt 500", 12, 1, -200, 850),
    RES("Pt 1000", 1, 0, -200, 850),
    RES("Ni 100", 2, 1, -50, 180),
    RES("Ni 200", 13, 1, -50, 180),
    RES("Ni 500", 14, 1, -50, 180),
    RES("Ni 1000", 15, 1, -50, 180),
    TC("B", "", 16, 2, 250, 1820, 100),
    TC("C", " (W5Re/W26Re)", 17, 2, 0, 2315, 100),
    TC("D", " (W3Re/W25Re)", 18, 2, 0, 2315, 100),
    TC("E", "", 19, 2, -270, 1000, 50),
    TC("J", "", 3, 1, -210, 1200, 50),
    TC("K", "", 4, 1, -270, 1372, 50),
    TC("L", "", 20, 2, -200, 900, 50),
    TC("N", "", 21, 2, -270, 1300, 50),
    TC("R", "", 22, 2, -50, 1768, 50),
    TC("S", "", 23, 2, -50, 1768, 50),
    TC("T", "", 24, 2, -270, 400, 50),
    TC("U", "", 25, 2, -270, 600, 50),
    {"Potentiometer", "Potentiometer", "Potentiomètre", 8, Potentiometer, 0, 0, 0, 100, 10, 0, 0, ""},
    {"Widerstand 0...5 kOhm", "Resistance 0-5 kOhms", "Résistance 0-5 kOhm", 48, Resistance, 0, 0, 0, 5000, 100, 0,
     0, ""},
    {"mV-Eingang ±125 mV (min. Spanne 5 mV)", "mV-Input ±125 mV (min. span 5 mV)",
     "mV-Entrée ±125 mV (Intervalle min. 5 mV)", 9, Millivolt, 0, 0, -125, 125, 5, 0, 0, ""},
    {"mV-Eingang ±1000 mV (min. Spanne 50 mV)", "mV-Input ±1000 mV (min. span 50 mV)",
     "mV-Entrée ±1000 mV (Intervalle min. 50 mV)", 10, Millivolt, 0, 0, -1000, 1000, 50, 0, 0, ""},
    KTY("KT210, KT230, KTY21-6, KTY23-6", 26, -50, 150),
    KTY("KTY21-5, KTY23-5", 27, -50, 150),
    KTY("KTY21-7, KTY23-7", 28, -50, 150),
    KTYH("KTY81-110, KTY81-120, KTY81-150, ..", 29, -55, 150,
         "KTY81-110, KTY81-120, KTY81-150, KTY82-110, KTY82-120, KTY82-150"),
    KTY("KTY81-121, KTY82-121, KTY82-151", 30, -55, 150),
    KTY("KTY81-122, KTY82-122, KTY82-152", 31, -55, 150),
    KTY("KTY83-110, KTY83-120, KTY83-150", 32, -55, 175),
    KTY("KTY83-121", 33, -55, 175),
    KTY("KTY83-122", 34, -55, 175),
    KTY("KTY83-151", 35, -55, 175),
    KTY("KTY83-152", 36, -55, 175),
    KTY("KTY84-130, KTY84-150", 37, -40, 300),
    KTY("KTY84-151", 38, -40, 300),
    KTY("KTY84-152", 39, -40, 300),
    KTYH("KT100, KT110, KT130, KTY10-6, ..", 40, -50, 150,
         "KT100, KT110, KT130, KTY10-6, KTY10-62, KTY11-6, KTY13-6, KTY16-6, KTY19-6M, KTY19-6Z, ST-13, ST-15, "
         "ST-16, ST-20M, ST-20Z"),
    KTY("KTY10-5, KTY11-5, KTY13-5", 41, -50, 150),
    KTY("KTY10-7, KTY11-7, KTY13-7", 42, -50, 150),
    KTYH("KTY81-210, KTY81-220, KTY81-250, ..", 43, -55, 150,
         "KTY81-210, KTY81-220, KTY81-250, KTY82-210, KTY82-220, KTY82-250"),
    KTY("KTY81-221, KTY82-221", 44, -55, 150),
    KTY("KTY81-222, KTY82-222", 45, -55, 150),
    KTY("KTY81-251, KTY82-251", 46, -55, 150),
    KTY("KTY81-252, KTY82-252", 47, -55, 150),
};

#undef TC
#undef RES
#undef KTY
#undef KTYH

int rowForCode(int code)
{
    // This is a linear scan that returns the first row carrying the code.
    for (int r = 0; r < SensorCount; ++r)
        if (Z81K74100Sensors[r].Code == code)
            return r;
    return -1;
}

QStringList connectionItems(int sensorClass)
{
    switch (sensorClass) {
    case Resistance:
        return {rs4leiter, rs3leiter, rs2leiter};
    case Millivolt:
        return {rs2leiter};
    case Potentiometer:
        return {rs3leiter};
    default:
        // The thermocouple list, and also any unknown class value. Entry 3, "Manuell", is the one
        // connectionView treats as manual.
        return {rsintern, rsextern, rsaus, rsmanuell};
    }
}

int connectionEntry(int sensorClass, int code)
{
    // For example, a stored code 3 on a thermocouple selects "Manuell". A millivolt input's stored
    // 2 exceeds its one-entry list and selects entry 0.
    return code >= 0 && code < int(connectionItems(sensorClass).size()) ? code : 0;
}

quint8 connectionCode(int sensorClass, int entry)
{
    // The fixed codes are the positions of "2-Leiter" (2) and "3-Leiter" (1) in the resistance
    // list. connectionEntry maps them back to entry 0 of these one-entry lists.
    if (sensorClass == Millivolt)
        return 2;
    if (sensorClass == Potentiometer)
        return 1;
    // When no entry is selected (-1), the stored code is 0.
    return quint8(entry < 0 ? 0 : entry);
}

QString connectionLabel(int sensorClass) { return sensorClass == Thermocouple ? rskompensation : rsanschluss; }

QString rangeUnit(const TSensorEntry &row)
{
    switch (row.DipCode) {
    case Resistance:
        // Code 48 is the 0 to 5 kOhm row; every other resistance row measures temperature.
        return row.Code == 48 ? QStringLiteral("Ohm") : QStringLiteral("°C");
    case Millivolt:
        return QStringLiteral("mV");
    case Potentiometer:
        return QStringLiteral("%");
    default:
        return QStringLiteral("°C");
    }
}

QString spanErrorText(const TSensorEntry &row)
{
    QString tail;
    switch (row.DipCode) {
    case Thermocouple:
        tail = QStringLiteral(" °C !");
        break;
    case Millivolt:
        tail = QStringLiteral(" mV !");
        break;
    case Potentiometer:
        tail = QStringLiteral(" % !");
        break;
    default:
        // The resistance rows take their unit from rangeUnit, giving " Ohm !" for code 48 and " °C
        // !" for the others.
        tail = u' ' + rangeUnit(row) + QStringLiteral(" !");
    }
    // For example, the 0 to 5 kOhm row, with its span of 100, ends in "= 100 Ohm !" after the
    // catalogue text.
    return rsminspanne50c.text() + QStringLiteral(" = ") + SystemDecimal(QString::number(double(row.MinSpan))) + tail;
}

QString diagramValueText(const TSensorEntry &row, double input, double output, const QString &outputUnit)
{
    QString prefix = rstemp, unit = QStringLiteral(" °C");
    if (row.DipCode == Millivolt) {
        prefix = rsinput;
        unit = QStringLiteral(" mV");
    } else if (row.DipCode == Potentiometer) {
        prefix = rspotentiometer;
        unit = QStringLiteral(" %");
    }
    // nearbyint uses the current rounding mode. Under the default mode, ties go to even, so 12.5
    // prints as 12.
    return prefix + u' ' + QString::number(std::nearbyint(input), 'f', 0) + unit + rscausgang + u' '
           + SystemNumber(output, 2) + outputUnit;
}

RangeBounds rangeBounds(const TSensorEntry &row)
{
    const double lo = row.MinValue, hi = row.MaxValue, span = row.MinSpan;
    // For example, Pt 100 (-200 to 850, span 50) gives a start between -200 and 800 and an end
    // between -150 and 850.
    return {lo, hi - span, lo + span, hi};
}

// For example, start 0 and end 50 on a row with span 50 give 50 < 50, which is false, so the span
// passes.
bool spanTooSmall(double start, double end, const TSensorEntry &row) { return end - start < double(row.MinSpan); }

ConnectionView connectionView(int sensorClass, int entry)
{
    switch (sensorClass) {
    case Resistance:
        // Only entry 2 brings the line resistance row, although every entry other than 0 and 1
        // shows the 2-wire picture.
        return {entry == 0 ? "IDB_4POL" : entry == 1 ? "IDB_3POL" : "IDB_2POL", entry == 2, false};
    case Millivolt:
        return {"IDB_MVINP", false, false};
    case Potentiometer:
        return {"IDB_POTI", false, false};
    default:
        // Entry 1 shows the external picture. Only entry 3 brings the manual reference temperature
        // row.
        return {entry == 1 ? "IDB_TC_EXT" : "IDB_TC_INT", false, entry == 3};
    }
}

namespace {
// The indexes must match ErrorValues row for row.
const char *const OutputRanges[OutputCount] = {"0 ... 20 mA", "4 ... 20 mA", "0 ... 10 V", "0 ... 5 V",
                                              "0 ... 10 mA", "2 ... 10 mA", "2 ... 10 V", "1 ... 5 V"};
const ErrorTexts ErrorValues[OutputCount] = {{"22 mA", "0 mA"}, {"22 mA", "4 mA"}, {"11 V", "0 V"},
                                            {"5,5 V", "0 V"},  {"11 mA", "0 mA"}, {"11 mA", "2 mA"},
                                            {"11 V", "2 V"},   {"5,5 V", "1 V"}};
} // namespace

// An out-of-range output index, -1 included, gives the text of output 0.
const char *outputRangeText(int output) { return OutputRanges[output >= 0 && output < OutputCount ? output : 0]; }
ErrorTexts errorTexts(int output) { return ErrorValues[output >= 0 && output < OutputCount ? output : 0]; }

// Unlike the Z81K73400's record, the second header value here is 1.
void initDeviceRecord(TDeviceData &data) { initRecordHeader(data, 0, 1, 0x1120); }

} // namespace pv::z81k74100
