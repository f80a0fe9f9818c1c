/*
 * Turns the window's selections into the ZK73100 DIP-switch word. Two tables, built once on first
 * use, give for each switch code the start or end value per value kind as text. computeDipCode
 * packs the row's DIP code, the connection, the codes whose text equals the range edges, and the
 * output, characteristic and fault bits. It returns DipWordPcModeOnly when any part has no switch
 * setting.
 */
#include "editors/temperature/zk73100_dip.h"

#include "editors/temperature/dipswitches.h"
#include "editors/temperature/zk73100_sensors.h"

namespace pv {

namespace {

// Column order of the tables, and the column of a value kind.
enum Column { ColTemperature = 0, ColMillivolt = 1, ColOhm = 2, ColPercent = 3 };

// Kinds and columns are numbered apart: kind 1 reads the Ohm column, kind 2 the mV column, kind 3
// the % column, and any other kind the temperature column.
int columnOf(int valueKind)
{
    switch (valueKind) {
    case 1:
        return ColOhm;
    case 2:
        return ColMillivolt;
    case 3:
        return ColPercent;
    default:
        return ColTemperature;
    }
}

QString num(int v) { return QString::number(v); }

TDipTemperatureEntry entry(int code, const QString &t, const QString &mv, const QString &ohm, const QString &pct)
{
    return {{t, mv, ohm, pct}, quint8(code)};
}

} // namespace

const std::array<TDipTemperatureEntry, 32> &ZK73100DipStartValues()
{
    // Rows 0-7 carry codes 1-8 and row 8 carries code 0 (0 °C, -35 mV, 400 Ohm, 8 %); from row 9
    // on the code is the index. For i = 3 the first loop gives code 4 with -125 °C, -70 mV, 150
    // Ohm and 3 %.
    static const std::array<TDipTemperatureEntry, 32> table = [] {
        std::array<TDipTemperatureEntry, 32> t;
        for (int i = 0; i <= 7; ++i)
            t[size_t(i)] = entry(i + 1, num(-200 + 25 * i), num(i <= 5 ? -100 + 10 * i : (i == 6 ? -45 : -40)),
                                 num(50 * i), num(i));
        t[8] = entry(0, num(0), num(-35), num(400), num(8));
        for (int i = 9; i <= 15; ++i)
            t[size_t(i)] = entry(i, num(25 * (i - 8)), num(-45 + 5 * (i - 6)), num(50 * i), num(i));
        for (int i = 16; i <= 20; ++i)
            t[size_t(i)] = entry(i, num(25 * (i - 8)), num(-45 + 5 * (i - 6)), num(50 * i), num(20 + 5 * (i - 16)));
        for (int i = 21; i <= 25; ++i)
            t[size_t(i)] = entry(i, num(300 + 50 * (i - 20)), num(-45 + 5 * (i - 6)), num(1500 + 500 * (i - 21)),
                                 num(20 + 5 * (i - 16)));
        t[26] = entry(26, num(600), num(60), num(4000), num(70));
        t[27] = entry(27, num(650), num(70), num(4500), num(75));
        t[28] = entry(28, num(700), num(80), {}, num(80));
        t[29] = entry(29, num(800), num(90), {}, num(85));
        t[30] = entry(30, num(900), {}, {}, num(90));
        t[31] = entry(31, num(1000), {}, {}, QStringLiteral("TIN"));
        return t;
    }();
    return table;
}

const std::array<TDipTemperatureEntry, 64> &ZK73100DipEndValues()
{
    // Rows 0-9 carry codes 1-10 and offer no mV value; row 10 holds code 0. Row 25 stands apart
    // because its 1400 Ohm is not the 1350 the loop formula would give.
    static const std::array<TDipTemperatureEntry, 64> table = [] {
        std::array<TDipTemperatureEntry, 64> t;
        for (int i = 0; i <= 9; ++i)
            t[size_t(i)] = entry(i + 1, num(-150 + 25 * i), {}, num(100 + 50 * i), num(i <= 7 ? 10 + 5 * i : 38 + i));
        t[10] = entry(0, num(100), num(100), num(600), num(48));
        for (int i = 11; i <= 24; ++i)
            t[size_t(i)] = entry(i, num(-150 + 25 * i), num(100 - 5 * (i - 10)), num(100 + 50 * i), num(38 + i));
        t[25] = entry(25, num(475), num(25), num(1400), num(63));
        for (int i = 26; i <= 48; ++i)
            t[size_t(i)] = entry(i, num(-150 + 25 * i), num(100 - 5 * (i - 10)), num(1500 + 100 * (i - 26)),
                                 num(38 + i));
        for (int i = 49; i <= 61; ++i)
            t[size_t(i)] = entry(i, num(-150 + 25 * i), {}, num(1500 + 100 * (i - 26)), num(38 + i));
        t[62] = entry(62, num(1400), {}, {}, num(100));
        t[63] = entry(63, num(1425), {}, {}, QStringLiteral("TIN"));
        return t;
    }();
    return table;
}

namespace zk73100 {

namespace {

// The code of the first row whose text in the column equals v exactly.
template <size_t N>
int findCode(const std::array<TDipTemperatureEntry, N> &table, int column, float v)
{
    // Empty texts and "TIN" do not parse and are passed over. The match is exact in float, so 25.5
    // °C finds no code.
    for (const TDipTemperatureEntry &e : table) {
        bool ok = false;
        const double value = e.Texts[size_t(column)].toDouble(&ok);
        if (ok && float(value) == v)
            return e.Code;
    }
    return -1;
}

} // namespace

uint32_t computeDipCode(const DipInputs &in)
{
    if (!in.row || in.connectionItem < 0 || in.characteristicItem < 0 || in.faultItem < 0)
        return DipWordPcModeOnly;
    const TSensorEntry &row = *in.row;
    if (row.DipCode == NoDipCode)
        return DipWordPcModeOnly;
    bool invalid = false;
    uint32_t word = row.DipCode;
    if (row.SensorGroup != GroupMillivolt && row.SensorGroup != GroupPotentiometer)
        word |= uint32_t(in.connectionItem) << 3;
    if (row.SensorGroup == GroupThermocouple && in.connectionItem == 3)
        invalid = true; // the manual reference temperature has no switch
    // Only the ±1000 mV input has sensor field $16; its switches count in tens of mV.
    const bool tenths = (word & 0x1F) == 0x16;
    const int column = columnOf(row.ValueKind);
    // For the ±1000 mV input, 500 mV becomes 50, which is first found in the start table's mV
    // column at row 25, code 25.
    auto value = [&](double display) {
        float v = fromDisplayUnit(float(display), in.fahrenheit);
        return tenths ? v / 10.0f : v;
    };
    // Example: Pt 1000 (DIP code 1) with item 1 gives 9; a start of -50 °C is code 7, adding 224;
    // an end of 150 °C is code 12, adding 12288.
    const int start = findCode(ZK73100DipStartValues(), column, value(in.startDisplay));
    if (start < 0)
        invalid = true;
    else
        word |= uint32_t(start) << 5;
    const int end = findCode(ZK73100DipEndValues(), column, value(in.endDisplay));
    if (end < 0)
        invalid = true;
    else
        word |= uint32_t(end) << 10;
    if (in.outputCode < 0 || in.outputCode > 3)
        invalid = true;
    else
        word |= uint32_t(in.outputCode) << 16;
    // Only the item's lowest bit is used, so the characteristic never makes the word invalid.
    word |= uint32_t(in.characteristicItem & 1) << 18;
    if (in.faultItem > 1)
        invalid = true;
    else
        word |= uint32_t(in.faultItem) << 19;
    // Failed checks do not stop the packing; only the flag decides what is returned.
    return invalid ? DipWordPcModeOnly : word;
}

} // namespace zk73100
} // namespace pv
