/*
 * Holds the fixed table of the seven temperature editor models, indexed by device-table row, and
 * hands out its entries by row. The five ZK7 models share one builder. It fixes their device type,
 * flags, pictures, positions and menu names and leaves the row, unit, variant, picture and
 * help-folder capitals to each model.
 */
#include "editors/temperature/temperaturemodels.h"

namespace pv {

namespace {

constexpr TTemperatureModel zk(int row, const char *unit, uint8_t variant, const char *picture,
                               bool capitals)
{
    // Device type 2 and the ZK73300Family layout apply to every model this builds; the flags
    // follow the field order of TTemperatureModel.
    return {row, unit, 2, variant, TRecordLayout::ZK73300Family,
            true, true, false, false, true, true, true, true, true, false, capitals,
            TTerminalLayout::ZK7, picture, "IDB_ZKKLEMMEN", {44, 242}, {51, 226}, {448, 228}, {448, 374},
            {"MenuItem11", "MenuItem12", "MenuItem22"}, "MenuItem14",
            {"MenuItem15", "MenuItem16", "MenuItem20", "MenuItem21"}};
}

const TTemperatureModel kModels[] = {
    {0, "z81k73400", 0, 0, TRecordLayout::Z81K73400,
     false, false, true, true, false, false, false, true, false, true, false,
     TTerminalLayout::Z81K, "IDB_Z81K73400", "IDB_KLEMMENNR", {36, 240}, {65, 232}, {448, 228}, {448, 385},
     {"MenuItem12", "MenuItem13", "MenuItem18"}, "MenuItem11",
     {"MenuItem14", "MenuItem15", "MenuItem16", "MenuItem17"}},
    {1, "z81k74100", 0, 1, TRecordLayout::Common,
     false, false, true, true, false, true, true, false, false, false, false,
     TTerminalLayout::Z81K, "IDB_Z81K74100", "IDB_KLEMMENNR", {36, 240}, {65, 232}, {444, 283}, {444, 440},
     {"MenuItem11", "MenuItem12", "MenuItem19"}, "MenuItem14",
     {"MenuItem15", "MenuItem16", "MenuItem17", "MenuItem18"}},
    [] {
        // The ZK73100 shares the ZK7 frame but has its own record layout.
        TTemperatureModel m = zk(2, "zk73100", 0, "IDB_ZK73100", false);
        m.layout = TRecordLayout::ZK73100;
        return m;
    }(),
    zk(3, "zk73300", 2, "IDB_ZK73300", false),
    zk(4, "zk73500", 4, "IDB_ZK73500", false),
    zk(5, "zk73700", 6, "IDB_ZK73700", false),
    zk(6, "zk73900", 8, "IDB_ZK73900", true),
};

} // namespace

const TTemperatureModel *temperatureModel(int row)
{
    // Rows outside 0..6 give nullptr, so callers must check the result.
    if (row < 0 || row >= int(std::size(kModels)))
        return nullptr;
    return &kModels[row];
}

} // namespace pv
