/*
 * Builds the factory record of each function mode for the two-channel models. Port,
 * computing-block and controller defaults are set first and then patched per mode, and the routing
 * matrix comes from a per-mode link table. The workflow list is derived from that routing last, so
 * it matches the connections it describes. Model differences, such as the ZP6150's DO3 link, the
 * ZP36500's clipping and DO3 bits, and the drag-pointer mode the traits name, are chosen through
 * the traits passed in.
 */
#include "editors/twochannel/twochanneldefaults.h"

#include <initializer_list>
#include <utility>

namespace pv::twochannel {

TTwoChannelHeader defaultHeader(const TTwoChannelTraits &t)
{
    TTwoChannelHeader h;
    h.DeviceType = t.DeviceType;
    h.Variant = t.Variant;
    h.HardwareLetter = 255;
    h.OemNumber = 0;
    h.SerialNumber = 0;
    h.DeviceText = fixedText<18>(QStringLiteral(" "));
    h.Firmware = 0;
    h.HardwareWord = 5905;
    h.Status = 1;
    return h;
}

QString dataSetNameOf(int parameterSet)
{
    // Each name is padded to ten characters, the width fixedText<10> takes in modeDefaults. Set 0
    // and any number above 4 read as PC mode.
    switch (parameterSet) {
    case 1:
        return QStringLiteral("USER 1    ");
    case 2:
        return QStringLiteral("USER 2    ");
    case 3:
        return QStringLiteral("USER 3    ");
    case 4:
        return QStringLiteral("DIP-MODE  ");
    default:
        return QStringLiteral("PC-MODE   ");
    }
}

namespace {

using Links = std::initializer_list<std::pair<uint8_t, uint8_t>>; // sink <- source

// The rows both models share; ZP6150 adds its DO3 link and the drag pointer.
const Links &commonLinks(int mode)
{
    // One row per function mode 0..15, where each pair {sink, source} means the sink is fed from
    // the source. For example, mode 0 feeds sink 3 from 1 and sink 4 from 2.
    static const Links rows[16] = {
        {{3, 1}, {4, 2}},
        {{2, 1}, {3, 1}, {4, 1}},
        {{2, 23}, {3, 22}, {4, 23}, {22, 1}},
        {{3, 23}, {4, 23}, {16, 1}, {17, 2}, {22, 17}},
        {{3, 24}, {4, 25}, {24, 1}, {25, 2}},
        {{3, 20}, {4, 21}, {20, 1}, {21, 2}},
        {{2, 1}, {3, 10}, {4, 11}},
        {{2, 1}, {3, 1}, {4, 1}},
        {{3, 16}, {4, 17}, {16, 1}, {17, 2}},
        {{3, 20}, {4, 1}, {20, 1}, {21, 2}},
        {{3, 20}, {4, 1}, {20, 1}, {21, 2}},
        {{2, 1}, {3, 1}, {4, 11}},
        {{2, 23}, {3, 22}, {4, 23}, {22, 1}},
        {{3, 18}, {4, 11}, {18, 1}, {19, 2}},
        {{3, 18}, {4, 11}, {18, 1}, {19, 2}},
        {{3, 24}, {4, 25}, {24, 1}, {25, 2}},
    };
    static const Links none{};
    // A mode outside 0..15 gets no links rather than an out-of-range row.
    return mode >= 0 && mode < 16 ? rows[mode] : none;
}

// The source of the ZP6150's DO3 per mode; 0 = not connected.
constexpr uint8_t Do3Source[16] = {0, 1, 23, 23, 24, 2, 1, 1, 17, 2, 2, 1, 23, 0, 0, 25};

TInputPort defaultInput()
{
    TInputPort p;
    p.Mode = 256;
    p.Filter = 200;
    p.Inverse = 0;
    p.Scale = 0;
    p.Zero = 0.0f;
    p.Span = 1.0f;
    p.Polynom = {0.0f, 1.0f, 0.0f, 0.0f, 0.0f};
    for (int k = 0; k < 21; ++k)
        p.Curve[size_t(k)] = {int16_t(500 * k), int16_t(500 * k)};
    p.LimitLo = -5000;
    p.HysteresisLo = 50;
    p.LimitHi = 5000;
    p.HysteresisHi = 50;
    return p;
}

TOutputPort defaultOutput()
{
    TOutputPort p;
    // Copies the shared port part from the input defaults, then overrides the fields an output
    // differs in, starting with the filter.
    static_cast<TPortParameters &>(p) = defaultInput();
    p.Filter = 0;
    p.Failsafe = 0.0f;
    p.ClipValueLo = 0.0f;
    p.ClipValueHi = 100.0f;
    p.Clipping = 0;
    p.Timeout = 0;
    return p;
}

TRglBlock defaultRgl()
{
    TRglBlock r;
    r.Gain1 = 100.0f;
    r.Gain2 = 100.0f;
    r.PulsePeriod = 100;
    r.PulseFreq = 120;
    return r;
}

void patchInputs(int mode, TModeParameterSet &r)
{
    switch (mode) {
    case 1:
        r.AI1.LimitLo = 0;
        r.AI1.LimitHi = 10000;
        r.AI2.DoInverse = 16;
        break;
    case 2:
    case 6:
    case 7:
    case 12:
        r.AI2.DoInverse = 16;
        break;
    case 11:
        r.AI1.LimitLo = 2000;
        r.AI1.LimitHi = 10000;
        r.AI2.DoInverse = 16;
        break;
    case 15:
        for (TInputPort *p : {&r.AI1, &r.AI2}) {
            p->Mode = 1;
            p->LimitLo = -125;
            p->LimitHi = 10325;
        }
        break;
    default:
        break;
    }
}

// A switch output: the model's range code; the ZP36500 also clips it at both ends.
void makeSwitchOutput(const TTwoChannelTraits &t, TOutputPort &p)
{
    p.Mode = t.SwitchRangeCode;
    if (t.Model == TwoChannelModel::ZP36500)
        p.Clipping = 3;
}

void patchOutputs(const TTwoChannelTraits &t, int mode, TModeParameterSet &r)
{
    switch (mode) {
    case 3:
        makeSwitchOutput(t, r.AO1);
        makeSwitchOutput(t, r.AO2);
        r.AO2.Inverse = 5;
        break;
    case 7:
        makeSwitchOutput(t, r.AO2);
        break;
    case 12:
        r.AO1.Inverse = 1;
        break;
    case 15:
        r.AO1.Mode = 1;
        makeSwitchOutput(t, r.AO2);
        r.AO2.Inverse = 32;
        break;
    default:
        break;
    }
}

void patchCalc(int mode, TModeParameterSet &r)
{
    switch (mode) {
    case 3:
        r.Calc[SPLIT].Value1 = 0.0f;
        break;
    case 5:
        r.Calc[SWITCH].Mode = 0;
        break;
    case 9:
        r.Calc[SWITCH].Mode = 1;
        break;
    case 13:
        r.Calc[MUL].Mode = 0;
        break;
    case 14:
        r.Calc[MUL].Mode = 1;
        break;
    case 15:
        r.Calc[MINMAX].Mode = 1;
        r.Calc[MINMAX].Out = 2;
        break;
    default:
        break;
    }
}

uint16_t defaultDo3Bits(const TTwoChannelTraits &t, int mode)
{
    if (t.Model == TwoChannelModel::ZP36500)
        return 0;
    // Modes 0, 13 and 14 take 0x0200 and every other mode takes 0x8000; the ZP36500 always gets 0.
    return mode == 0 || mode == 13 || mode == 14 ? 0x0200 : 0x8000;
}

} // namespace

TRouting defaultConnections(const TTwoChannelTraits &t, int mode)
{
    TRouting c;
    c.fill(NotConnected);
    // The drag-pointer mode is tested before the range check, so it gets its fixed links even when
    // its number lies outside 0..15, and none of the table's links.
    if (mode == t.DragPointerMode) {
        for (auto [sink, source] : Links{{3, 28}, {4, 29}, {5, 2}, {28, 1}, {29, 2}})
            c[sink] = source;
        return c;
    }
    if (mode < 0 || mode >= 16)
        return c;
    for (auto [sink, source] : commonLinks(mode))
        c[sink] = source;
    // A Do3Source of 0 leaves DO3 unconnected, as in modes 0, 13 and 14.
    if (t.Model == TwoChannelModel::ZP6150 && Do3Source[mode] != 0)
        c[Route::DO3] = Do3Source[mode];
    return c;
}

TRouting buildWorkflow(const TTwoChannelTraits &t, const TRouting &c)
{
    struct SourceTest {
        uint8_t A, B, Code;
    };
    // The order the codes are written in, not their numeric order.
    static constexpr SourceTest Tests[] = {
        {1, 1, 0},    {2, 2, 1},    {10, 11, 14}, {16, 17, 3}, {18, 19, 4}, {20, 21, 5},
        {22, 23, 6},  {24, 25, 7},  {26, 26, 8},  {27, 27, 9}, {30, 31, 15},
    };
    TRouting w;
    w.fill(NotConnected);
    // p is the next free slot; the first entry is always code 2.
    size_t p = 0;
    w[p++] = 2;
    // Scans every entry of the routing, so a source counts as used if any sink is fed from it.
    auto uses = [&](uint8_t a, uint8_t b) {
        for (uint8_t source : c)
            if (source == a || source == b)
                return true;
        return false;
    };
    for (const SourceTest &test : Tests)
        if (uses(test.A, test.B))
            w[p++] = test.Code;
    const bool zp6150 = t.Model == TwoChannelModel::ZP6150;
    if (zp6150 && uses(28, 28))
        w[p++] = 17;
    // Connected sinks add their codes after the sources: sink 3 adds 10, 4 adds 11, 1 adds 12 and
    // 2 adds 13. For example, mode 0's links add 0 and 1 for sources 1 and 2, then 10 and 11 for
    // sinks 3 and 4.
    for (auto [sink, code] : {std::pair{3, 10}, {4, 11}, {1, 12}, {2, 13}})
        if (c[size_t(sink)] != NotConnected)
            w[p++] = uint8_t(code);
    if (zp6150)
        w[p++] = 16;
    return w;
}

TModeParameterSet modeDefaults(const TTwoChannelTraits &t, int mode, int parameterSet)
{
    TModeParameterSet r;
    r.FunctionMode = mode;
    r.AI1 = r.AI2 = defaultInput();
    patchInputs(mode, r);
    r.AO1 = r.AO2 = defaultOutput();
    patchOutputs(t, mode, r);
    r.Calc.fill(TCalcBlock{});
    // Set before patchCalc so that mode 3 can override the split value with 0.
    r.Calc[SPLIT].Value1 = 50.0f;
    patchCalc(mode, r);
    r.Rgl = defaultRgl();
    r.FaultMask = 0x01D0;
    r.FaultOnDelay = 5;
    r.FaultMinOnTime = 5;
    r.Do3Bits = defaultDo3Bits(t, mode);
    r.Connections = defaultConnections(t, mode);
    // Must follow the connections line, since the workflow is derived from them.
    r.Workflow = buildWorkflow(t, r.Connections);
    r.DataSetName = fixedText<10>(dataSetNameOf(parameterSet));
    r.ParameterIds.fill(NoParameter);
    return r;
}

} // namespace pv::twochannel
