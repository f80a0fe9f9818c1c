#include "editors/twochannel/twochannelrules.h"

#include "editors/twochannel/twochannelpages.h"

#include <algorithm>

namespace pv::twochannel {

namespace {

using R = TModeParameterSet;

constexpr double CountsPerPercent = 100.0;
constexpr int SwitchOutputIndexes = 2; // the last two rows of RangeCodes
constexpr uint16_t MaxScaleCode = 4;   // 0 off ... 4 Zero/Span2

bool rangeCode(uint16_t code, bool output)
{
    const auto last = RangeCodes.end() - (output ? 0 : SwitchOutputIndexes);
    return std::any_of(RangeCodes.begin(), last, [code](const TRangeEntry &e) { return e.Code == code; });
}

// A field the device takes one byte of: more would not come back as it went.
bool oneByte(uint16_t v) { return v <= 0xFF; }
bool flag(uint16_t v) { return v <= 1; }

bool percentWord(int16_t count, const TPercentLimits &limits)
{
    return wordWithin(count, limits.Minimum, limits.Maximum, CountsPerPercent);
}

bool portFloats(const TPortParameters &p)
{
    return finiteWithin(p.Zero) && finiteWithin(p.Span)
           && std::all_of(p.Polynom.begin(), p.Polynom.end(), [](float a) { return finiteWithin(a); });
}

bool inputPort(const TInputPort &p)
{
    return rangeCode(p.Mode, false) && p.Scale <= MaxScaleCode && oneByte(p.Inverse) && portFloats(p)
           && percentWord(p.LimitHi, LimitHighLimits) && percentWord(p.LimitLo, LimitLowLimits)
           && percentWord(p.HysteresisHi, HysteresisLimits) && percentWord(p.HysteresisLo, HysteresisLimits)
           && flag(p.Alarm) && flag(p.Fault) && oneByte(p.DoInverse);
}

bool outputPort(const TOutputPort &p)
{
    return rangeCode(p.Mode, true) && p.Scale <= MaxScaleCode && oneByte(p.Inverse) && portFloats(p)
           && finiteWithin(p.Failsafe) && finiteWithin(p.ClipValueLo) && finiteWithin(p.ClipValueHi)
           && p.Clipping <= 3;
}

bool calcBlocks(const R &r)
{
    return std::all_of(r.Calc.begin(), r.Calc.end(), [](const TCalcBlock &c) {
        return oneByte(c.Mode) && finiteWithin(c.Value1) && finiteWithin(c.Value2);
    });
}

bool rgl(const TRglBlock &g)
{
    return oneByte(g.Mode) && finiteWithin(g.Setpoint) && finiteWithin(g.NeutralZone) && finiteWithin(g.Gain1)
           && finiteWithin(g.Gain2);
}

// A routing number (0 ... 31) or "not connected".
bool routing(const TRouting &a)
{
    return std::all_of(a.begin(), a.end(),
                       [](uint8_t v) { return v < std::tuple_size_v<TRouting> || v == NotConnected; });
}

bool parameterIds(const TParameterIds &ids)
{
    return std::all_of(ids.begin(), ids.end(),
                       [](uint8_t id) { return id < ParameterDictionarySize || id == NoParameter; });
}

} // namespace

const std::vector<TFieldRule<R>> &twoChannelFieldRules()
{
    static const std::vector<TFieldRule<R>> rules{
        {"AI1", [](const R &r) { return inputPort(r.AI1); }},
        {"AI2", [](const R &r) { return inputPort(r.AI2); }},
        {"AO1", [](const R &r) { return outputPort(r.AO1); }},
        {"AO2", [](const R &r) { return outputPort(r.AO2); }},
        {"Calc", [](const R &r) { return calcBlocks(r); }},
        {"Rgl", [](const R &r) { return rgl(r.Rgl); }},
        {"Connections", [](const R &r) { return routing(r.Connections); }},
        {"Workflow", [](const R &r) { return routing(r.Workflow); }},
        {"DataSetName", [](const R &r) { return showableText(r.DataSetName); }},
        {"ParameterIds", [](const R &r) { return parameterIds(r.ParameterIds); }},
    };
    return rules;
}

const char *twoChannelBrokenRule(const TModeParameterSet &record)
{
    return brokenRule(twoChannelFieldRules(), record);
}

} // namespace pv::twochannel
