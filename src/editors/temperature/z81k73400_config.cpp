/*
 * Holds the Z81K73400's range lists and converts between the window's selection and the device's
 * 20-bit configuration word. Each sensor's start and end lists are built once, in a function-local
 * static, and each entry pairs a text with its code in the word. computeConfigWord looks up each
 * range text in the lists of the selected sensor. decodeConfigWord maps each code back to a text
 * in those same lists, so both directions depend on the same sensor index. A sensor index of -1 or
 * out of range always resolves to the single-entry no-sensor pair.
 */
#include "editors/temperature/z81k73400_config.h"

#include <array>

namespace pv::z81k73400 {

namespace {

// For example, 25 gives "25 °C". codeOf matches these texts exactly, so a text typed or stored in
// any other form finds no code.
QString degrees(int t) { return QString::number(t) + QStringLiteral(" \u00B0C"); }

// -200 ... 300 in 25 K steps (codes 1-21), 350 ... 600 in 50 K steps (22-27),
// then 700, 800, 900, 1000 (28-31); `last` is the highest temperature offered.
std::vector<TRangeEntry> startTemperatures(int first, int last)
{
    std::vector<TRangeEntry> list;
    // The code depends on a temperature's place on the full scale, not on the sensor, so the same
    // temperature has the same code in every list. For example, Ni 100's list starts at -50 with
    // code -50 / 25 + 9 = 7.
    auto add = [&](int t, int code) {
        if (t >= first && t <= last)
            list.push_back({degrees(t), uint8_t(code)});
    };
    // -200 / 25 + 9 = 1 and 300 / 25 + 9 = 21. The division is exact because every t here is a
    // multiple of 25.
    for (int t = -200; t <= 300; t += 25)
        add(t, t / 25 + 9);
    // 350 gives code 22 and 600 gives 22 + 5 = 27.
    for (int t = 350; t <= 600; t += 50)
        add(t, 22 + (t - 350) / 50);
    // 700 gives code 28 and 1000 gives 31, the highest value that still fits the 5-bit start
    // field.
    for (int t = 700; t <= 1000; t += 100)
        add(t, 28 + (t - 700) / 100);
    return list;
}

// 25 K steps from -150 on, code (T + 175) / 25.
std::vector<TRangeEntry> endTemperatures(int first, int last)
{
    std::vector<TRangeEntry> list;
    // The loop steps from `first` itself, so the codes are whole only when first is a multiple of
    // 25, as every caller here passes. -150 gives code 1, and Typ K's 1375 gives 62, which fits
    // the 6-bit end field.
    for (int t = first; t <= last; t += 25)
        list.push_back({degrees(t), uint8_t((t + 175) / 25)});
    return list;
}

struct SensorLists {
    std::vector<TRangeEntry> start, end;
};

// Rows 0 to 4 must follow the Sensor enum order. The extra last row is the no-sensor pair, whose
// codes 9 and 11 match what the formulas give for 0 °C and 100 °C.
const std::array<SensorLists, SensorCount + 1> &allLists()
{
    static const std::array<SensorLists, SensorCount + 1> lists{{
        {startTemperatures(-200, 800), endTemperatures(-150, 850)},   // Pt 100
        {startTemperatures(-200, 800), endTemperatures(-150, 850)},   // Pt 1000
        {startTemperatures(-50, 125), endTemperatures(0, 175)},       // Ni 100
        {startTemperatures(-200, 1000), endTemperatures(-150, 1200)}, // Typ J
        {startTemperatures(-200, 1000), endTemperatures(-150, 1375)}, // Typ K
        {{{degrees(0), 9}}, {{degrees(100), 11}}},                    // no sensor
    }};
    return lists;
}

const SensorLists &listsOf(int sensor)
{
    // Both -1 and values of SensorCount or above select the no-sensor row.
    return allLists()[sensor >= 0 && sensor < SensorCount ? size_t(sensor) : size_t(SensorCount)];
}

} // namespace

// The references point into the static lists, so they stay valid for the rest of the program.
const std::vector<TRangeEntry> &startList(int sensor) { return listsOf(sensor).start; }
const std::vector<TRangeEntry> &endList(int sensor) { return listsOf(sensor).end; }

QStringList listTexts(const std::vector<TRangeEntry> &list)
{
    QStringList texts;
    for (const TRangeEntry &e : list)
        texts << e.Text;
    return texts;
}

// No list built here uses code 0, so a 0 from this function always means the text was not found.
uint8_t codeOf(const std::vector<TRangeEntry> &list, const QString &text)
{
    for (const TRangeEntry &e : list)
        if (e.Text == text)
            return e.Code;
    return 0;
}

// Returning 0 when the code is missing makes decodeConfigWord fall back to the list's first entry.
int indexOfCode(const std::vector<TRangeEntry> &list, uint8_t code)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Code == code)
            return int(i);
    return 0;
}

bool isThermocouple(int sensor) { return sensor == TypJ || sensor == TypK; }

uint32_t computeConfigWord(const Selection &s)
{
    // A group with no selection (-1) contributes 0 bits.
    const auto field = [](int index) { return index < 0 ? 0u : uint32_t(index); };
    uint32_t w = field(s.sensor) & 7u;
    w |= (field(s.connection) & 3u) << 3;
    // For example, Pt 100 with connection 0, start "-200 °C" (code 1) and end "850 °C" (code 41)
    // gives 1 << 5 | 41 << 10 = 0xA420.
    w |= uint32_t(codeOf(startList(s.sensor), s.startText) & 0x1F) << 5;
    w |= uint32_t(codeOf(endList(s.sensor), s.endText) & 0x3F) << 10;
    w |= (field(s.output) & 3u) << 16;
    w |= (field(s.characteristic) & 1u) << 18;
    w |= (field(s.errorValue) & 1u) << 19;
    return w;
}

Selection decodeConfigWord(uint32_t w)
{
    Selection s;
    const int sensor = int(w & 7);
    // Sensor field values 5 to 7 and connection field value 3 name no control item, so they become
    // -1.
    s.sensor = sensor < SensorCount ? sensor : -1;
    const int connection = int((w >> 3) & 3);
    s.connection = connection < 3 ? connection : -1;
    // When the sensor is -1, these are the one-entry no-sensor lists, and the texts are always "0
    // °C" and "100 °C".
    const auto &starts = startList(s.sensor);
    const auto &ends = endList(s.sensor);
    // Indexing the result of indexOfCode stays in range because every list built here has at least
    // one entry.
    s.startText = starts[size_t(indexOfCode(starts, uint8_t((w >> 5) & 0x1F)))].Text;
    s.endText = ends[size_t(indexOfCode(ends, uint8_t((w >> 10) & 0x3F)))].Text;
    // Every value these 2-bit and 1-bit fields can hold is returned as it stands, so these three
    // are never -1.
    s.output = int((w >> 16) & 3);
    s.characteristic = int((w >> 18) & 1);
    s.errorValue = int((w >> 19) & 1);
    return s;
}

int leadingDegrees(const QString &text, int fallback)
{
    bool ok = false;
    // For example, "-200 °C" yields -200, while an empty or non-numeric first word makes toInt
    // fail and returns the fallback.
    const int v = text.section(u' ', 0, 0).toInt(&ok);
    return ok ? v : fallback;
}

bool spanTooSmall(const QString &startText, const QString &endText)
{
    // For example, start "800 °C" and end "825 °C" give 25 < 50, which is true. With both texts
    // empty, the fallbacks give 100 - 0, which passes.
    return leadingDegrees(endText, 100) - leadingDegrees(startText, 0) < MinimumSpan;
}

QStringList errorValueItems(int output)
{
    // Only output indexes 0 to 3 have items; -1 and any other value give an empty list.
    switch (output) {
    case 0:
        return {QStringLiteral("22 mA"), QStringLiteral("0 mA")};
    case 1:
        return {QStringLiteral("22 mA"), QStringLiteral("4 mA")};
    case 2:
        return {QStringLiteral("11 V"), QStringLiteral("0 V")};
    case 3:
        return {QStringLiteral("5,5 V"), QStringLiteral("0 V")};
    default:
        return {};
    }
}

QString connectionPicture(int sensor, int connection)
{
    // For thermocouples, any connection other than 1, -1 included, gives the internal picture. For
    // the others, anything but 0 or 1 gives the 2-wire picture.
    if (isThermocouple(sensor))
        return connection == 1 ? QStringLiteral("IDB_TC_EXT") : QStringLiteral("IDB_TC_INT");
    switch (connection) {
    case 0:
        return QStringLiteral("IDB_4POL");
    case 1:
        return QStringLiteral("IDB_3POL");
    default:
        return QStringLiteral("IDB_2POL");
    }
}

} // namespace pv::z81k73400
