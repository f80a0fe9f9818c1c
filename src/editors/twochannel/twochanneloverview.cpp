/*
 * Turns a function mode and its record into what the overview page draws. A per-mode table gives
 * the computing block's label kind and one overlay picture per model. Small helpers choose the
 * port pictures from range codes. overviewOf guards every table lookup, cutting off negative
 * modes, the customer mode and anything past it, so callers get 0 or an empty picture there.
 * wiringPictures builds the name-to-picture map for the wiring view from the mode, the model and
 * the record's port ranges.
 */
#include "editors/twochannel/twochanneloverview.h"

#include <array>

namespace pv::twochannel {

namespace {

struct TModeOverview {
    int LabelKind;
    const char *Overlay;     // ZP36500
    const char *OverlayStat; // ZP6150
};

// By function mode; the ZP6150 has no valve-control and no divider overlay of
// its own, and only it has the drag-pointer mode.
constexpr std::array<TModeOverview, 17> Overview{{
    {0, "OVR_2KANAL", "OVR_2KANAL_STAT"},
    {2, "OVR_SPLITTER", "OVR_SPLITTER_STAT"},
    {1, "OVR_SPLITRANGE", "OVR_SPLITRANGE_STAT"},
    {3, "OVR_VERGLEICH", "OVR_VERGLEICH_STAT"},
    {4, "OVR_MINMAX", "OVR_MINMAX_STAT"},
    {0, "OVR_VERTEIL", "OVR_VERTEIL_STAT"},
    {2, "OVR_SCHALTV", "OVR_SCHALTV_STAT"},
    {2, "OVR_GRENZW", "OVR_GRENZW_STAT"},
    {5, "OVR_ADDSUB", "OVR_ADDSUB_STAT"},
    {6, "OVR_TRENNER_MEM", "OVR_TRENNER_MEM_STAT"},
    {7, "OVR_TRENNER_HAND", "OVR_TRENNER_HAND_STAT"},
    {2, "OVR_TRENNER_MELDE", "OVR_TRENNER_MELDE_STAT"},
    {1, "OVR_VENTIL", "OVR_SPLITRANGE_STAT"},
    {8, "OVR_MULT", "OVR_MULT_STAT"},
    {9, "OVR_DIVI", "OVR_MULT_STAT"},
    {10, "OVR_REDUNDANCY", "OVR_REDUNDANCY_STAT"},
    {11, nullptr, "OVR_DRAGPTR_STAT"},
}};

// A mode counts only below the model's customer mode and inside the table. For the ZP36500, whose
// customer mode is 16, this means row 16 with its null ZP36500 overlay is never read.
const TModeOverview *overviewOf(const TTwoChannelTraits &t, int mode)
{
    if (mode < 0 || mode >= t.CustomerMode || mode >= int(Overview.size()))
        return nullptr;
    return &Overview[size_t(mode)];
}

bool isZp6150(const TTwoChannelTraits &t) { return t.Model == TwoChannelModel::ZP6150; }

// Range codes below 4 show the IN4_MA-_L picture; any other code, unknown ones included, shows
// IN4_V_L.
QString inputPicture(uint16_t rangeCode)
{
    return rangeCode < 4 ? QStringLiteral("IN4_MA-_L") : QStringLiteral("IN4_V_L");
}

QString outputPicture(const TTwoChannelTraits &t, uint16_t rangeCode)
{
    if (rangeCode < 4)
        return QStringLiteral("OUT4_STROM_R");
    // 512 is the ZP6150's switch range code but not the ZP36500's, so the same code picks a
    // different picture on each model.
    if (rangeCode == 512)
        return isZp6150(t) ? QStringLiteral("OUT4_SPG_SCHALT") : QStringLiteral("OUT4_STROM_SCHALT");
    if (rangeCode == 768)
        return QStringLiteral("OUT4_SPG_SCHALT");
    return QStringLiteral("OUT4_SPG_R");
}

// Port 2 shows the logic pictures where the mode makes it a signal output or
// a control input.
QString port2Picture(const TTwoChannelTraits &t, int mode, uint16_t rangeCode)
{
    switch (mode) {
    case 1: case 2: case 6: case 7: case 11: case 12:
        return QStringLiteral("OUT4_LOGIC_L");
    case 5: case 9: case 10:
        return QStringLiteral("IN4_LOGIC_L");
    // Mode 16 is the ZP6150's drag pointer, whose port 2 takes the logic input picture. On the
    // ZP36500, 16 is the customer mode and falls through to the analogue picture.
    case 16:
        if (isZp6150(t))
            return QStringLiteral("IN4_LOGIC_L");
        break;
    default:
        break;
    }
    return inputPicture(rangeCode);
}

} // namespace

int computingLabelKind(const TTwoChannelTraits &t, int functionMode)
{
    const TModeOverview *o = overviewOf(t, functionMode);
    return o ? o->LabelKind : 0;
}

QString overlayPicture(const TTwoChannelTraits &t, int mode)
{
    const TModeOverview *o = overviewOf(t, mode);
    if (!o)
        return {};
    return QString::fromLatin1(isZp6150(t) ? o->OverlayStat : o->Overlay);
}

int rowForRangeCode(uint16_t code, bool outputPort)
{
    const int row = rangeListIndex(code);
    // Rows 8 and up hold the switch outputs, which an input port cannot take, so an input falls
    // back to the default code's row.
    return row >= 8 && !outputPort ? rangeListIndex(DefaultRangeCode) : row;
}

std::map<QString, QString> wiringPictures(const TTwoChannelTraits &t, int mode, const TModeParameterSet &r)
{
    std::map<QString, QString> p;
    // In the customer mode the map stays empty.
    if (mode == t.CustomerMode)
        return p;
    const QString separator = QStringLiteral("TRENNLINIE");
    // The separators follow the record's own FunctionMode, not the mode argument.
    const bool twoChannels = r.FunctionMode == 0;
    p[QStringLiteral("ImageIN4Lo")] = inputPicture(r.AI1.Mode);
    // The ZP6150 has three left-hand slots (upper, middle, lower), with port 2 in the middle and a
    // relay below. The ZP36500 puts port 2 at the lower left and adds the rail-supply picture.
    if (isZp6150(t)) {
        p[QStringLiteral("ImageDEVICE")] = QStringLiteral("ZP6150_GR");
        p[QStringLiteral("ImageIN4Lm")] = port2Picture(t, mode, r.AI2.Mode);
        p[QStringLiteral("ImageIN4Lu")] = QStringLiteral("OUT4_RELAY_L");
        p[QStringLiteral("ImageIN4Ro")] = outputPicture(t, r.AO1.Mode);
        p[QStringLiteral("ImageIN4Rm")] = outputPicture(t, r.AO2.Mode);
        p[QStringLiteral("ImageIN4Ru")] = QStringLiteral("POWER");
        if (twoChannels)
            for (const char *name : {"ImageTRENNL", "ImageTRENNL1", "ImageTRENNR", "ImageTRENNR1"})
                p[QString::fromLatin1(name)] = separator;
        return p;
    }
    p[QStringLiteral("ImageDEVICE")] = QStringLiteral("DEVICE_GR");
    p[QStringLiteral("ImageINRAIL")] = QStringLiteral("INRAIL_SUPPLY");
    p[QStringLiteral("ImageIN4Lu")] = port2Picture(t, mode, r.AI2.Mode);
    p[QStringLiteral("ImageIN4Ro")] = outputPicture(t, r.AO1.Mode);
    p[QStringLiteral("ImageIN4Ru")] = outputPicture(t, r.AO2.Mode);
    if (twoChannels) {
        p[QStringLiteral("ImageTRENNL")] = separator;
        p[QStringLiteral("ImageTRENNR")] = separator;
    }
    return p;
}

} // namespace pv::twochannel
