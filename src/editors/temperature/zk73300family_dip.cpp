/*
 * Builds the shared tables of switchable range temperatures, each once on first use, and computes
 * the family's switch word from the editor's state. computeDipCode() starts from the sensor's
 * DipCode and ORs in the connection at a model-specific shift. It then adds the start and end
 * codes, the output code at bit 16, and single bits 18 and 19. Temperatures are converted to
 * Celsius and looked up in the model's column. Any value without a code there turns the whole word
 * into kDipNoFit.
 */
#include "editors/temperature/zk73300family_dip.h"

namespace pv {

namespace {

std::array<QString, 4> same(int t)
{
    const QString s = QString::number(t);
    // Every model column gets the same text; the tables afterwards clear or overwrite single
    // columns.
    return {s, s, s, s};
}

} // namespace

const std::array<TDipTemperatureEntry, 32> &DipStartTemperatures()
{
    // The static local is initialised once, and that initialisation is thread-safe in standard
    // C++.
    static const std::array<TDipTemperatureEntry, 32> table = [] {
        std::array<TDipTemperatureEntry, 32> t;
        int row = 0;
        auto add = [&](int temp, int code) { t[size_t(row++)] = {same(temp), quint8(code)}; };
        // Codes: 1..8 for -200..-25, 0 for 0, 9..20 for 25..300, 21..28 for 350..700, then 29..31
        // for 800, 900 and 1000; 32 rows in all.
        for (int i = 0; i < 8; ++i)
            add(-200 + 25 * i, 1 + i);
        add(0, 0);
        for (int i = 0; i < 12; ++i)
            add(25 + 25 * i, 9 + i);
        for (int i = 0; i < 8; ++i)
            add(350 + 50 * i, 21 + i);
        add(800, 29);
        add(900, 30);
        add(1000, 31);
        // The KTY transmitter's start list ends at 175.
        for (int r = 16; r < 32; ++r)
            t[size_t(r)].Texts[2].clear();
        // Row 15 holds 175, so column 2 keeps texts in rows 0-15 only; findCode() skips the empty
        // cells.
        return t;
    }();
    return table;
}

const std::array<TDipTemperatureEntry, 64> &DipEndTemperatures()
{
    static const std::array<TDipTemperatureEntry, 64> table = [] {
        std::array<TDipTemperatureEntry, 64> t;
        int row = 0;
        auto add = [&](int temp, int code) { t[size_t(row++)] = {same(temp), quint8(code)}; };
        for (int i = 0; i < 10; ++i)
            add(-150 + 25 * i, 1 + i);
        add(100, 0);
        // Rows 11-46 cover 125..1000 (125 + 25·35) and rows 47-63 cover 1025..1425. Together with
        // the ten rows below 100 and the row for 100, that makes 64 rows.
        for (int i = 0; i < 36; ++i)
            add(125 + 25 * i, 11 + i);
        for (int i = 0; i < 17; ++i)
            add(1025 + 25 * i, 47 + i);
        // The thermocouple transmitter goes on in wider steps above 1000.
        const int wide[17] = {1050, 1100, 1150, 1200, 1250, 1300, 1350, 1400,
                              1500, 1600, 1700, 1800, 1900, 2000, 2200, 2300, 2500};
        // Code 63 thus stands for 1425 in columns 0-2 but for 2500 in column 3.
        for (int i = 0; i < 17; ++i)
            t[size_t(47 + i)].Texts[3] = QString::number(wide[i]);
        return t;
    }();
    return table;
}

namespace {

template <size_t N>
int findCode(const std::array<TDipTemperatureEntry, N> &table, int column, float t)
{
    for (const TDipTemperatureEntry &e : table) {
        const QString &text = e.Texts[size_t(column)];
        if (text.isEmpty())
            continue;
        // Exact float equality, so the first row whose parsed text equals t wins. A value that
        // does not match exactly finds no code.
        if (text.toFloat() == t)
            return e.Code;
    }
    return -1;
}

} // namespace

quint32 computeDipCode(ZkModel model, const ZkDipInputs &in)
{
    const ZkModelInfo &info = zkModelInfo(model);
    if (in.sensorRow < 0 || in.sensorRow >= int(info.sensors.size()) || in.connectionEntry < 0)
        return kDipNoFit;
    quint32 word = info.sensors[size_t(in.sensorRow)].DipCode;
    bool noFit = false;

    switch (model) {
    case ZkModel::ZK73300:
    case ZkModel::ZK73500:
        word |= quint32(in.connectionEntry) << 3;
        break;
    case ZkModel::ZK73700:
        word |= quint32(in.connectionEntry) << 5;
        break;
    case ZkModel::ZK73900:
        if (in.connectionEntry == 1)
            word |= 0x10;
        break;
    }

    const float start = fromDisplayUnit(float(in.startDisplay), in.fahrenheit);
    // ZK73700 keeps only the low four bits of the start code, at bit 6; the others take the whole
    // code at bit 5. For example, 0 °C gives code 0 and adds nothing.
    const int startCode = findCode(DipStartTemperatures(), info.dipColumn, start);
    if (startCode < 0)
        noFit = true;
    else if (model == ZkModel::ZK73700)
        word |= (quint32(startCode) & 0x0F) << 6;
    else
        word |= quint32(startCode) << 5;

    const float end = fromDisplayUnit(float(in.endDisplay), in.fahrenheit);
    // For example, 1000 °C is row 46 with code 46, so 46 << 10 is ORed in; 100 °C has code 0.
    const int endCode = findCode(DipEndTemperatures(), info.dipColumn, end);
    if (endCode < 0)
        noFit = true;
    else
        word |= quint32(endCode) << 10;

    word |= quint32(outputIndexToCode(in.outputIndex)) << 16;
    word |= quint32(in.characteristicIndex > 0 ? 1 : 0) << 18;
    word |= quint32(in.errorIndex > 0 ? 1 : 0) << 19;
    // The word is assembled fully but is returned only when both lookups found a code.
    return noFit ? kDipNoFit : word;
}

} // namespace pv
