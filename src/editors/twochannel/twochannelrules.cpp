/*
 * Checks a mode record against per-field rules and maps a record onto what the editing pages can
 * show. Small predicates each test one port, block or table. twoChannelFieldRules ties them to
 * field names in a fixed order, and twoChannelBrokenRule reports the first one that fails.
 * asWindowShows uses the same range and percent helpers to reset or clamp the port and routing
 * fields in a copy.
 */
#include "editors/twochannel/twochannelrules.h"

#include "editors/twochannel/twochannelpages.h"

#include <algorithm>
#include <cmath>

namespace pv::twochannel {

namespace {

using R = TModeParameterSet;

constexpr double CountsPerPercent = 100.0;
constexpr int SwitchOutputIndexes = 2; // the last two rows of RangeCodes
constexpr uint16_t MaxScaleCode = 4;   // 0 off ... 4 Zero/Span2

bool rangeCode(uint16_t code, bool output)
{
    // For an input the search stops two rows before the end, which leaves out the switch-output
    // codes. Code 512 on AI1 fails here, while on AO1 it passes.
    const auto last = RangeCodes.end() - (output ? 0 : SwitchOutputIndexes);
    return std::any_of(RangeCodes.begin(), last, [code](const TRangeEntry &e) { return e.Code == code; });
}

bool flag(uint16_t v) { return v <= 1; }

// The counts an edit's limits in percent bound.
long long lowestCount(const TPercentLimits &limits) { return std::llround(limits.Minimum * CountsPerPercent); }
// llround turns a limit in percent into counts, rounding halves away from zero: 12.5 % gives 1250.
long long highestCount(const TPercentLimits &limits) { return std::llround(limits.Maximum * CountsPerPercent); }

bool percentWord(int16_t count, const TPercentLimits &limits)
{
    return within(count, lowestCount(limits), highestCount(limits));
}

// Entries 0 to 31 index the 32-entry table. A 40 fails, while 255 passes as not connected.
bool routingEntry(uint8_t v) { return v < std::tuple_size_v<TRouting> || v == NotConnected; }

bool portFloats(const TPortParameters &p)
{
    return finiteWithin(p.Zero) && finiteWithin(p.Span)
           && std::all_of(p.Polynom.begin(), p.Polynom.end(), [](float a) { return finiteWithin(a); });
}

bool inputPort(const TInputPort &p)
{
    return rangeCode(p.Mode, false) && p.Scale <= MaxScaleCode && portFloats(p)
           && percentWord(p.LimitHi, LimitHighLimits) && percentWord(p.LimitLo, LimitLowLimits)
           && percentWord(p.HysteresisHi, HysteresisLimits) && percentWord(p.HysteresisLo, HysteresisLimits)
           && flag(p.Alarm) && flag(p.Fault);
}

bool outputPort(const TOutputPort &p)
{
    return rangeCode(p.Mode, true) && p.Scale <= MaxScaleCode && portFloats(p)
           && finiteWithin(p.Failsafe) && finiteWithin(p.ClipValueLo) && finiteWithin(p.ClipValueHi)
           && p.Clipping <= 3;
}

bool calcBlocks(const R &r)
{
    return std::all_of(r.Calc.begin(), r.Calc.end(), [](const TCalcBlock &c) {
        return finiteWithin(c.Value1) && finiteWithin(c.Value2);
    });
}

bool rgl(const TRglBlock &g)
{
    return finiteWithin(g.Setpoint) && finiteWithin(g.NeutralZone) && finiteWithin(g.Gain1)
           && finiteWithin(g.Gain2);
}

// A routing number (0 ... 31) or "not connected".
bool routing(const TRouting &a) { return std::all_of(a.begin(), a.end(), routingEntry); }

bool parameterIds(const TParameterIds &ids)
{
    // An id must name one of the 131 dictionary entries (0 to 130) or be 255 for none; 131 fails.
    return std::all_of(ids.begin(), ids.end(),
                       [](uint8_t id) { return id < ParameterDictionarySize || id == NoParameter; });
}

} // namespace

const std::vector<TFieldRule<R>> &twoChannelFieldRules()
{
    // Built once, on the first call. The order decides which field name the first broken rule
    // reports, AI1 before AI2 and so on.
    static const std::vector<TFieldRule<R>> rules{
        {"AI1", [](const R &r) { return inputPort(r.AI1); }},
        {"AI2", [](const R &r) { return inputPort(r.AI2); }},
        {"AO1", [](const R &r) { return outputPort(r.AO1); }},
        {"AO2", [](const R &r) { return outputPort(r.AO2); }},
        {"Calc", [](const R &r) { return calcBlocks(r); }},
        {"Rgl", [](const R &r) { return rgl(r.Rgl); }},
        {"Connections", [](const R &r) { return routing(r.Connections); }},
        {"Workflow", [](const R &r) { return routing(r.Workflow); }},
        {"DataSetName", [](const R &r) { return showableLatin1(r.DataSetName); }},
        {"ParameterIds", [](const R &r) { return parameterIds(r.ParameterIds); }},
    };
    return rules;
}

const char *twoChannelBrokenRule(const TModeParameterSet &record)
{
    return brokenRule(twoChannelFieldRules(), record);
}

namespace {

// What an edit with these limits shows for a count: the count, or the nearest limit.
int16_t shownCount(int16_t count, const TPercentLimits &limits)
{
    // A count below the lowest limit's count becomes that count, and one above the highest becomes
    // the highest; any other count stays.
    return int16_t(std::clamp<long long>(count, lowestCount(limits), highestCount(limits)));
}

// The page shows the range list's row of the code and stores the row's code;
// a code without a row shows "0 ... 10 V".
void shownPort(TPortParameters &p, bool output)
{
    // Switch codes are outside the table for inputs, so a 768 on AI2 becomes 256 here, the 0 ...
    // 10 V row.
    if (!rangeCode(p.Mode, output))
        p.Mode = DefaultRangeCode;
    if (p.Scale > MaxScaleCode)
        p.Scale = 0;
}

void shownInput(TInputPort &p)
{
    shownPort(p, false);
    p.LimitHi = shownCount(p.LimitHi, LimitHighLimits);
    p.LimitLo = shownCount(p.LimitLo, LimitLowLimits);
    p.HysteresisHi = shownCount(p.HysteresisHi, HysteresisLimits);
    p.HysteresisLo = shownCount(p.HysteresisLo, HysteresisLimits);
    // The page checks "between the limits" and "bei Alarm" for 1 alone.
    p.Alarm = p.Alarm == 1 ? 1 : 0;
    p.Fault = p.Fault == 1 ? 1 : 0;
}

void shownOutput(TOutputPort &p)
{
    shownPort(p, true);
    // A stored 6 keeps only bit 1 and becomes 2, the high box alone.
    p.Clipping &= 3; // the two boxes "Low" and "High"
}

// A source or block code that names nothing connects nothing.
void shownRouting(TRouting &a)
{
    for (uint8_t &v : a)
        if (!routingEntry(v))
            v = NotConnected;
}

} // namespace

TModeParameterSet asWindowShows(const TModeParameterSet &record)
{
    // Works on a copy. The calculation blocks, controller, fault fields, data-set name and
    // parameter ids pass through unchanged.
    TModeParameterSet r = record;
    shownInput(r.AI1);
    shownInput(r.AI2);
    shownOutput(r.AO1);
    shownOutput(r.AO2);
    shownRouting(r.Connections);
    shownRouting(r.Workflow);
    return r;
}

} // namespace pv::twochannel
