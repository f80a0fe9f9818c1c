/*
 * Derives the ZP36500's S1 switch code from a function-mode record and turns it into what the
 * display draws. ComputeDipCode takes the four range-list indexes from rangeIndexesOf and checks
 * each mode's conditions on the ports and calc blocks. It then ORs a fixed bit pattern with fields
 * from the range-mask helpers and from the value, threshold and manual-value tables. A field
 * either fits or carries DipInvalid, and rule turns any failed condition or invalid field into 0,
 * which dipDisplayOf shows as PC-mode-only with every switch highlighted.
 */
#include "editors/twochannel/zp36500_dip.h"

#include "common/utils.h"

#include <initializer_list>
#include <utility>

namespace pv::twochannel {

// The order matters: ComputeDipCode reads indexes 0 and 1 as AI1 and AI2 (ports 1, 2) and indexes
// 2 and 3 as AO1 and AO2 (ports 3, 4).
std::array<int, 4> rangeIndexesOf(const TModeParameterSet &r)
{
    return {rangeListIndex(r.AI1.Mode), rangeListIndex(r.AI2.Mode), rangeListIndex(r.AO1.Mode),
            rangeListIndex(r.AO2.Mode)};
}

uint32_t DipRangeMaskA(int rangeIndex, uint32_t mask)
{
    // Only indexes 0 and 4 have a single-switch form; every other index yields DipInvalid, which
    // makes the whole rule fail.
    switch (rangeIndex) {
    case 0:
        return 0;
    case 4:
        return mask;
    default:
        return DipInvalid;
    }
}

uint32_t DipRangeMaskB(int rangeIndex, uint32_t mask)
{
    switch (rangeIndex) {
    case 0:
        return 0;
    // Index 1 keeps only the odd-numbered bits of the mask and index 6 only the even ones: for
    // mask 0x00C, index 1 gives 0x008 and index 6 gives 0x004.
    case 1:
        return mask & 0x2AA;
    case 4:
        return mask;
    case 6:
        return mask & 0x155;
    default:
        return DipInvalid;
    }
}

uint32_t DipRangeMaskC(int rangeIndex, uint32_t mask)
{
    // Index 1..7 bit-reversed over (low, middle, high) switches of any field.
    static constexpr uint32_t Patterns[7] = {0x248, 0x124, 0x36C, 0x092, 0x2DA, 0x1B6, 0x3FE};
    // Index 0 sets no switch; ANDing with the mask confines a table pattern to the field's three
    // bits, so one table serves every field position.
    if (rangeIndex == 0)
        return 0;
    if (rangeIndex < 1 || rangeIndex > 7)
        return DipInvalid;
    return mask & Patterns[rangeIndex - 1];
}

namespace {

// Only Inverse varies by caller, and the range (Mode) is not checked here.
bool inputDefault(const TInputPort &p, uint16_t inverse)
{
    return p.Filter == 200 && p.Inverse == inverse && p.Scale == 0 && p.LimitLo == -5000
        && p.HysteresisLo == 50 && p.LimitHi == 5000 && p.HysteresisHi == 50 && p.Alarm == 0 && p.Fault == 0
        && p.DoInverse == 0;
}

// clippingFree skips the three clip fields, for mode 0's last rule, where the two outputs carry
// clip bounds of their own.
bool outputDefault(const TOutputPort &p, uint16_t inverse, bool clippingFree)
{
    if (!(p.Filter == 0 && p.Inverse == inverse && p.Scale == 0 && SameFloat(p.Failsafe, 0.0f) && p.Timeout == 0))
        return false;
    return clippingFree
        || (SameFloat(p.ClipValueLo, 0.0f) && SameFloat(p.ClipValueHi, 100.0f) && p.Clipping == 0);
}

// A switch output as the DIP setting makes it: voltage, clipped to 0 ... 100.
bool dipSwitchOutput(const TOutputPort &p)
{
    return p.Mode == 768 && p.Clipping == 3 && SameFloat(p.ClipValueLo, 0.0f) && SameFloat(p.ClipValueHi, 100.0f);
}

// Ports 1 and 2 of modes 9 and 10: a plain 0 ... 10 V control input.
bool dipControlInput(const TInputPort &p)
{
    // Unlike inputDefault, this also checks Mode but leaves Scale and DoInverse unchecked.
    return p.Mode == 256 && p.LimitLo == -5000 && p.LimitHi == 5000 && p.HysteresisLo == 50
        && p.HysteresisHi == 50 && p.Alarm == 0 && p.Fault == 0 && p.Inverse == 0 && p.Filter == 200;
}

bool oneOf(float v, std::initializer_list<float> values)
{
    // Each candidate is compared with SameFloat; an empty list gives false.
    for (float w : values)
        if (SameFloat(v, w))
            return true;
    return false;
}

// Bits 6-9 of modes 6 and 11: a value and the output's range code.
uint32_t valueField(float value, uint16_t rangeCode)
{
    struct Row {
        float Value;
        uint32_t Current; // range code 0
        uint32_t Voltage; // range code 256
    };
    static constexpr Row Rows[] = {
        {0.5f, 0x000, DipInvalid}, {1.0f, 0x200, DipInvalid}, {2.5f, 0x100, DipInvalid},
        {5.0f, 0x300, DipInvalid}, {10.0f, 0x080, 0x140},     {20.0f, 0x280, 0x340},
        {25.0f, DipInvalid, 0x0C0}, {50.0f, 0x180, 0x2C0},     {60.0f, 0x380, DipInvalid},
        {80.0f, 0x040, 0x1C0},     {100.0f, 0x240, 0x3C0},
    };
    // Only range codes 0 and 256 have a column; any other output range, like a value missing from
    // the table or a DipInvalid cell, makes the field invalid. Example: value 10 with code 256
    // gives 0x140.
    if (rangeCode != 0 && rangeCode != 256)
        return DipInvalid;
    for (const Row &row : Rows)
        if (SameFloat(value, row.Value))
            return rangeCode == 0 ? row.Current : row.Voltage;
    return DipInvalid;
}

// Bits 3-9 of mode 7: the switching threshold as whole percent, or 123 for the
// fixed live-zero thresholds.
uint32_t thresholdField(const TInputPort &ai1)
{
    static constexpr std::pair<int16_t, int16_t> LiveZero[] = {
        {1750, 30000}, {1900, 30000}, {2000, 30000}, {1750, 11000}, {1900, 10250}, {2000, 10000},
    };
    // LimitHi is taken in hundredths: 5000 with LimitLo -5000 gives 50 << 3 = 0x190; 10250 is not
    // a whole hundred, so it falls through to the fixed value 123.
    if (ai1.LimitLo == -5000 && ai1.LimitHi >= 0 && ai1.LimitHi % 100 == 0 && ai1.LimitHi <= 11000)
        return uint32_t(ai1.LimitHi / 100) << 3;
    if (ai1.LimitLo == -5000 && ai1.LimitHi == 10250)
        return 123u << 3;
    // A live-zero pair must match both limits exactly; any other combination has no switch
    // setting.
    for (auto [lo, hi] : LiveZero)
        if (ai1.LimitLo == lo && ai1.LimitHi == hi)
            return 123u << 3;
    return DipInvalid;
}

// Bits 8-9 of mode 10: the manual value.
uint32_t manualValueField(float value)
{
    // Only these four manual values have a switch setting; anything else is DipInvalid.
    if (SameFloat(value, 0.0f))
        return 0;
    if (SameFloat(value, 20.0f))
        return 0x200;
    if (SameFloat(value, 100.0f))
        return 0x100;
    if (SameFloat(value, 110.0f))
        return 0x300;
    return DipInvalid;
}

// A rule's code: the fixed bits and fields, 0 when a condition or field fails.
uint32_t rule(bool conditions, std::initializer_list<uint32_t> parts)
{
    // A false condition gives 0 without looking at the parts, even ones that are DipInvalid.
    if (!conditions)
        return 0;
    uint32_t code = 0;
    for (uint32_t p : parts) {
        // DipInvalid is the top bit, far above the ten switch bits, so it never mixes with a real
        // field; one invalid part voids the whole code.
        if (p & DipInvalid)
            return 0;
        code |= p;
    }
    return code;
}

} // namespace

// A port number outside 1..4 is never default.
bool IsDipDefaultPort(const TModeParameterSet &r, int port, uint16_t inverse, bool clippingFree)
{
    switch (port) {
    case 1:
        return inputDefault(r.AI1, inverse);
    case 2:
        return inputDefault(r.AI2, inverse);
    case 3:
        return outputDefault(r.AO1, inverse, clippingFree);
    case 4:
        return outputDefault(r.AO2, inverse, clippingFree);
    default:
        return false;
    }
}

uint32_t ComputeDipCode(int mode, const TModeParameterSet &r, const std::array<int, 4> &range)
{
    // def checks a port against the plain defaults: not inverted and with the clip fields
    // included.
    const auto def = [&](int port) { return IsDipDefaultPort(r, port, 0, false); };
    const auto allDefault = [&] { return def(1) && def(2) && def(3) && def(4); };
    const int p1 = range[0], p2 = range[1], p3 = range[2], p4 = range[3];
    const TCalcBlock &sw = r.Calc[SWITCH];
    const TCalcBlock &split = r.Calc[SPLIT];
    const TCalcBlock &sim = r.Calc[SIM];

    switch (mode) {
    // Mode 0 tries four layouts in order and returns the first that fits: separate ranges per port
    // (a), paired ranges with plain outputs (b), the same with inverted outputs (c), and paired
    // ranges with differing output clip bounds (d).
    case 0: {
        const uint32_t a = rule(allDefault(), {0x001, DipRangeMaskB(p1, 0x00C), DipRangeMaskB(p2, 0x030),
                                               DipRangeMaskB(p3, 0x0C0), DipRangeMaskB(p4, 0x300)});
        if (a)
            return a;
        // Layouts b, c and d need AI1 to share AI2's range and AO1 to share AO2's, since one field
        // sets both of a pair.
        const bool paired = p1 == p2 && p3 == p4;
        const uint32_t b = rule(paired && allDefault(), {0x008, DipRangeMaskC(p1, 0x070), DipRangeMaskC(p3, 0x380)});
        if (b)
            return b;
        const bool invertedOutputs = def(1) && def(2) && IsDipDefaultPort(r, 3, 1, false)
            && IsDipDefaultPort(r, 4, 1, false);
        const uint32_t c = rule(paired && invertedOutputs, {0x004, DipRangeMaskC(p1, 0x070), DipRangeMaskC(p3, 0x380)});
        if (c)
            return c;
        // The output pair a live-zero input takes, or the plain one.
        static constexpr std::pair<float, float> LiveZeroClips[] = {{19.0f, 102.5f}, {20.0f, 100.0f}};
        static constexpr std::pair<float, float> PlainClips[] = {{0.0f, 102.5f}, {0.0f, 100.0f}};
        bool clipPair = false;
        // The allowed AO2 clip pair depends on whether AO1.Mode is 1; clipPair is set when AO2's
        // bounds equal either pair in the chosen list.
        for (auto [lo, hi] : r.AO1.Mode == 1 ? LiveZeroClips : PlainClips)
            clipPair = clipPair || (SameFloat(r.AO2.ClipValueLo, lo) && SameFloat(r.AO2.ClipValueHi, hi));
        const bool d = paired && r.AO1.Clipping == 3 && r.AO2.Clipping == r.AO1.Clipping
            && !SameFloat(r.AO1.ClipValueLo, r.AO2.ClipValueLo) && !SameFloat(r.AO1.ClipValueHi, r.AO2.ClipValueHi)
            && clipPair && def(1) && def(2) && IsDipDefaultPort(r, 3, 0, true) && IsDipDefaultPort(r, 4, 0, true);
        // Bit 0x020 follows AO2's upper clip: 102.5 sets it and 100 leaves it clear, the only two
        // values clipPair lets through.
        return rule(d, {0x00E, DipRangeMaskB(p1, 0x0C0), DipRangeMaskB(p3, 0x300),
                        r.AO2.ClipValueHi > 101.0f ? 0x020u : 0u});
    }
    case 1: {
        const TInputPort &ai = r.AI1;
        // AI1 must span 0 to 10000 instead of the default -5000 to 5000; AI2 is checked only for
        // DoInverse 16.
        const bool c = ai.Filter == 200 && ai.Inverse == 0 && ai.Scale == 0 && ai.LimitLo == 0
            && ai.HysteresisLo == 50 && ai.LimitHi == 10000 && ai.HysteresisHi == 50 && ai.Alarm == 0
            && ai.Fault == 0 && ai.DoInverse == 0 && r.AI2.DoInverse == 16 && def(3) && def(4);
        return rule(c, {0x00C, DipRangeMaskB(p1, 0x030), DipRangeMaskB(p3, 0x0C0), DipRangeMaskB(p4, 0x300)});
    }
    case 2:
    case 12: {
        // Mode 12 differs from mode 2 only in requiring AO1 inverted and in its fixed bits, 0x016
        // instead of 0x006.
        const bool port3 = mode == 2 ? def(3) : IsDipDefaultPort(r, 3, 1, false);
        const bool c = p3 == p4 && SameFloat(split.Value1, 50.0f) && oneOf(split.Value2, {0.0f, 2.0f})
            && r.AI2.DoInverse == 16 && def(1) && port3 && def(4);
        // A Split.Value2 of 2 sets bit 0x020 and 0 leaves it clear; oneOf admits no other value.
        return rule(c, {mode == 2 ? 0x006u : 0x016u, DipRangeMaskB(p1, 0x0C0), DipRangeMaskB(p3, 0x300),
                        SameFloat(split.Value2, 2.0f) ? 0x020u : 0u});
    }
    case 3: {
        // AO2's Inverse must include flag 4, and its flag 1 sets 0x200 (switch 10).
        const bool c = p1 == p2 && def(1) && def(2) && dipSwitchOutput(r.AO1) && dipSwitchOutput(r.AO2)
            && r.AO1.Inverse == 0 && (r.AO2.Inverse & 4) && SameFloat(split.Value1, 0.0f);
        return rule(c, {0x0FF, DipRangeMaskA(p1, 0x100), (r.AO2.Inverse & 1) ? 0x200u : 0u});
    }
    case 4:
    case 8:
        // Modes 4 and 8 share one layout and differ only in their fixed bits, 0x030 against 0x010.
        return rule(p1 == p2 && p3 == p4 && allDefault(),
                    {mode == 4 ? 0x030u : 0x010u, DipRangeMaskB(p1, 0x0C0), DipRangeMaskB(p3, 0x300)});
    case 5: {
        // Both outputs must follow port 1's range, and the switch block's two values must agree at
        // 0 or 100; 100 sets bit 0x080.
        const bool c = p3 == p1 && p4 == p1 && allDefault() && SameFloat(sw.Value1, sw.Value2)
            && oneOf(sw.Value1, {0.0f, 100.0f});
        return rule(c, {0x008, DipRangeMaskB(p1, 0x300), SameFloat(sw.Value1, 0.0f) ? 0u : 0x080u});
    }
    case 6: {
        const TInputPort &ai = r.AI1;
        // An AI1 limit of 2000 sets bit 0x020 and 850 leaves it clear; sim.Value1 must be in
        // valueField's table for AO1's range, or the rule yields 0.
        const bool c = p3 == p4 && SameFloat(sim.Value2, sim.Value1) && ai.Mode == 0
            && (ai.LimitHi == 850 || ai.LimitHi == 2000) && ai.LimitLo == -5000 && ai.HysteresisLo == 50
            && ai.HysteresisHi == 50 && ai.Alarm == 0 && ai.Fault == 0 && def(3) && def(4);
        return rule(c, {0x01E, ai.LimitHi == 2000 ? 0x020u : 0u, valueField(sim.Value1, r.AO1.Mode)});
    }
    case 7: {
        // Only port 3 is checked against the defaults; AI1's limits are encoded by thresholdField
        // instead.
        const bool c = p1 == p3 && def(3) && r.AI1.HysteresisLo == 50 && r.AI1.HysteresisHi == 50
            && dipSwitchOutput(r.AO2) && r.AI2.DoInverse == 16;
        return rule(c, {0x003, DipRangeMaskA(p1, 0x004), thresholdField(r.AI1)});
    }
    case 9:
    case 10: {
        // Mode 9 needs switch block mode 1 and mode 10 needs mode 0; only mode 10 encodes a manual
        // value, taken from sw.Value1.
        const bool c = p3 == p4 && def(1) && def(3) && def(4) && dipControlInput(r.AI2)
            && sw.Mode == (mode == 9 ? 1 : 0);
        if (mode == 9)
            return rule(c, {0x020, DipRangeMaskB(p1, 0x0C0), DipRangeMaskB(p3, 0x300)});
        return rule(c, {0x00A, DipRangeMaskB(p1, 0x030), DipRangeMaskB(p3, 0x0C0), manualValueField(sw.Value1)});
    }
    case 11:
        // Mode 11 encodes sim.Value2 against AO2's range, whereas mode 6 uses sim.Value1 against
        // AO1's.
        return rule(def(1) && def(3), {0x002, DipRangeMaskA(p1, 0x010), DipRangeMaskA(p3, 0x020),
                                       valueField(sim.Value2, r.AO2.Mode)});
    default:
        return 0; // 13, 14, 15 and the customer mode have no switch position
    }
}

TDipDisplay dipDisplayOf(uint32_t code)
{
    // Code 0 shows no switch set, all ten highlighted and the PC-mode note; any other code shows
    // its switches without highlight, with the bits above the ten masked off.
    return {code & DipAllSwitches, code == 0 ? DipAllSwitches : 0u, code == 0};
}

} // namespace pv::twochannel
