/*
 * Computes the DIP-switch word that reproduces a window's settings on the device's switches, or 0
 * when the settings need something the switches cannot express. The value tables are built once as
 * function-local statics and searched by exact integer match in codeOf, so each setting is first
 * scaled and rounded into its table's unit. placeCode writes each code bit-reversed into its
 * field, and computeDipCode builds the word field by field. limitDipDisplay splits a word into the
 * two ten-switch banks for display.
 */
#include "editors/limit/limitdip.h"

#include <cmath>
#include <iterator>
#include <optional>

namespace pv::limit {

namespace {

// Code 127 of the trip and voltage tables holds this value, and rounded returns it for non-finite
// or out-of-range input.
constexpr int Unreachable = 32768;

std::array<TTripCode, 128> makeTripCodes()
{
    std::array<TTripCode, 128> t{};
    for (int c = 0; c < 127; ++c) {
        // Current column: 25 per code up to 1100 at 44, then 50 per code from 1150 at 45 to 4900
        // at 120, then 100 per code from 5000 at 121.
        const int a = c <= 44 ? 25 * c : c <= 120 ? 1150 + 50 * (c - 45) : 5000 + 100 * (c - 121);
        // Voltage column: 100 per code up to 8800 at 88, then 200 per code from 9000 at 89 to
        // 16400 at 126.
        const int mv = c <= 88 ? 100 * c : 9000 + 200 * (c - 89);
        t[size_t(c)] = {a, mv};
    }
    t[127] = {Unreachable, Unreachable};
    return t;
}

std::array<int, 128> makeVoltageCodes()
{
    std::array<int, 128> t{};
    // The steps are 100 up to 8000 at code 80, 200 from 8200 at 81, 500 from 11500 at 96 and 1000
    // from 24000 at 120. Code 100 is 11500 + 4 x 500 = 13500.
    for (int c = 0; c < 127; ++c)
        t[size_t(c)] = c <= 80    ? 100 * c
                       : c <= 95  ? 8200 + 200 * (c - 81)
                       : c <= 119 ? 11500 + 500 * (c - 96)
                                  : 24000 + 1000 * (c - 120);
    t[127] = Unreachable;
    return t;
}

template <typename Table, typename Value>
std::optional<uint32_t> codeOf(const Table &table, Value valueOf, int wanted)
{
    // Returns the first index whose value equals wanted exactly, so with a duplicate value the
    // lowest code wins; std::nullopt means no match.
    for (size_t c = 0; c < std::size(table); ++c)
        if (valueOf(table[c]) == wanted)
            return uint32_t(c);
    return std::nullopt;
}

int rounded(double v)
{
    // nearbyint uses the current rounding mode, which by default rounds halves to the even
    // neighbour: 2.5 gives 2.
    const double r = std::nearbyint(v);
    return std::isfinite(r) && std::fabs(r) < 1e9 ? int(r) : Unreachable;
}

} // namespace

// Bit k of the code goes to bit base + bits - 1 - k, so each field is reversed. placeCode(1, 2, 6)
// sets bit 7, and placeCode(126, 7, 13) sets bits 13 to 18 and leaves bit 19 clear.
uint32_t placeCode(uint32_t code, int bits, int base)
{
    uint32_t w = 0;
    for (int k = 0; k < bits; ++k)
        if (code & (1u << k))
            w |= 1u << (base + bits - 1 - k);
    return w;
}

const std::array<int, 8> &HysteresisCodes()
{
    // These are matched against ten times a hysteresis, so code 0 stands for 0.2 and code 7 for
    // 30.
    static constexpr std::array<int, 8> t{2, 10, 50, 100, 150, 200, 250, 300};
    return t;
}

const std::array<TTripCode, 128> &TripCodes()
{
    static const std::array<TTripCode, 128> t = makeTripCodes();
    return t;
}

const std::array<int, 128> &VoltageCodes()
{
    static const std::array<int, 128> t = makeVoltageCodes();
    return t;
}

// The low and high limits are looked up independently, so a window can be coded only when both
// values appear in the chosen column.
const std::array<TWindowCode, 32> &WindowCodes()
{
    // clang-format off
    static constexpr std::array<TWindowCode, 32> t{{
        {0, 0, 100, 300},         {25, 100, 150, 500},      {50, 200, 200, 800},      {100, 300, 300, 1000},
        {150, 500, 400, 1200},    {200, 800, 500, 1500},    {300, 1000, 600, 1800},   {400, 1200, 700, 2000},
        {500, 1500, 800, 2400},   {600, 1800, 900, 2800},   {700, 2000, 1000, 3000},  {800, 2400, 1100, 3300},
        {900, 2800, 1200, 3600},  {1000, 3000, 1300, 4000}, {1100, 3300, 1400, 4500}, {1200, 3600, 1500, 5000},
        {1300, 4000, 1750, 5500}, {1400, 4500, 2000, 6000}, {1500, 5000, 2250, 6500}, {1750, 5500, 2500, 7000},
        {2000, 6000, 2750, 8000}, {2250, 6500, 3000, 9000}, {2500, 7000, 3250, 9500}, {2750, 8000, 3500, 10000},
        {3000, 9000, 3750, 10500},{3250, 9500, 4000, 11000},{3500, 10000, 4250, 12000},{3750, 10500, 4500, 13000},
        {4000, 11000, 4750, 14000},{4250, 12000, 5000, 15000},{4500, 13000, 5250, 16000},{4750, 14000, 5500, 16500},
    }};
    // clang-format on
    return t;
}

uint32_t computeDipCode(const zv58300::TZV58300Settings &s)
{
    using namespace zv58300;
    // Only percent settings on a valid row can be coded; a row whose DipCode is 0 cannot.
    if (!validRow(s.inputRow) || s.unit != UnitPercent)
        return 0;
    uint32_t w = inputRange(s.inputRow).DipCode;
    if (w == 0)
        return 0;
    if (s.alarm == AlarmMax)
        w |= 0x10;
    if (s.contact == 1)
        w |= 0x20;
    // Teach-in fills the seven-bit point field with code 126 or 127, and the point value below is
    // coded only when teach-in is off.
    if (s.teachIn == TeachInPoint)
        w |= placeCode(126, 7, 13);
    else if (s.teachIn == TeachInLimits)
        w |= placeCode(127, 7, 13);
    // The hysteresis must lie within 0.05 of one of these eight steps; its index goes into bits 10
    // to 12, so 2 becomes index 3.
    static constexpr double hysteresis[] = {0.2, 0.5, 1, 2, 5, 10, 20, 30};
    std::optional<uint32_t> k;
    for (uint32_t i = 0; i < 8 && !k; ++i)
        if (std::fabs(s.hyst - hysteresis[i]) < 0.05)
            k = i;
    if (!k)
        return 0;
    w |= placeCode(*k, 3, 10);

    if (s.teachIn == TeachInOff) {
        const int a = rounded(10.0 * s.min), b = rounded(10.0 * s.max);
        const bool bipolar = isBipolarRow(s.inputRow);
        // A single point is value / step + offset in tenths. A unipolar MIN of 42.0 gives 420 / 10
        // + 5 = 47. A bipolar -10.0 gives -100 / 20 + 55 = 50. A value that is not a whole step,
        // such as 42.3, leaves code at -1.
        const int step = bipolar ? 20 : 10, offset = bipolar ? 55 : 5;
        int code = -1;
        if (s.alarm == AlarmMin || s.alarm == AlarmMax) {
            const int v = s.alarm == AlarmMin ? a : b;
            if (v % step == 0)
                code = v / step + offset;
        } else if (s.alarm == AlarmMinMax && !s.bothLimitsOff) {
            // A MIN/MAX pair can be coded only as one of the presets, as 120 + p; if several
            // presets match, the last one wins.
            for (int p = PresetRange; p <= PresetNamur; ++p) {
                const auto [lo, hi] = presetValues(p, s.inputRow);
                if (a == rounded(10.0 * lo) && b == rounded(10.0 * hi))
                    code = 120 + p;
            }
        }
        // For example, a unipolar point of 125.0 gives 1250 / 10 + 5 = 130, which does not fit in
        // seven bits, so the word is 0.
        if (code < 0 || code > 127)
            return 0;
        w |= placeCode(uint32_t(code), 7, 13);

        switch (s.delayMode) {
        case DelayOn: case DelayOff: case DelayWiper: {
            // The one time of modes 1, 2 and 4 must be 0.5, 1, 5 or 10 s; its code goes in bits 8
            // and 9 and the mode kind in bits 6 and 7. The standard mode adds nothing.
            const int t = rounded(10.0 * s.times.delay);
            const int timeCode = t == 5 ? 0 : t == 10 ? 1 : t == 50 ? 2 : t == 100 ? 3 : -1;
            if (timeCode < 0)
                return 0;
            const uint32_t kind = s.delayMode == DelayOn ? 1 : s.delayMode == DelayOff ? 2 : 3;
            w |= placeCode(kind, 2, 6) | placeCode(uint32_t(timeCode), 2, 8);
            break;
        }
        case DelayLatching: case DelayExtended: return 0;
        default: break;
        }
    }
    // Any fault setting other than the standard one cannot be set by switch.
    if (!isStandardFault(TLimitModel::ZV58300, s.fault))
        return 0;
    return w;
}

uint32_t computeDipCode(TLimitModel model, const zv585700::TZV585700Settings &s)
{
    using namespace zv585700;
    const bool zv58500 = model == TLimitModel::ZV58500;
    uint32_t w = 0;
    bool invalid = false;

    // Each failed check only sets invalid while the word keeps being built; the final return gives
    // 0 if any check failed.
    if (zv58500) {
        if (s.input == Input150mV || s.input == InputShunt)
            w |= 0x8;
        else if (s.input != Input5A)
            invalid = true;
    }
    if (s.acdc == ModeACTrueRms)
        w |= 0x1;
    else if (s.acdc != ModeDC)
        invalid = true;
    // On the ZV58700, filter off is bit 3. On the ZV58500, bit 3 is taken by the 150 mV and shunt
    // inputs, and filter off cannot be set by switch.
    if (!s.filterOn) {
        if (zv58500)
            invalid = true;
        else
            w |= 0x8;
    }
    // MIN, MAX and window are coded 1, 2 and 3 in bits 1 and 2, reversed: MAX sets bit 1, MIN sets
    // bit 2.
    if (s.alarm >= AlarmMin && s.alarm <= AlarmWindow)
        w |= placeCode(uint32_t(s.alarm == AlarmMin ? 1 : s.alarm == AlarmMax ? 2 : 3), 2, 1);
    else
        invalid = true;
    if (s.contact == 1)
        w |= 0x10;
    // Latching is bit 5. A positive off delay, or any minimum or maximum time, cannot be set by
    // switch.
    if (s.times.offDelay < 0.0)
        w |= 0x20;

    if (s.times.offDelay > 0.0 || s.times.minTime != 0.0 || s.times.maxTime != 0.0) {
        invalid = true;
    } else {
        // The on delay must be one of these values in tenths (0 to 30 s); its index goes into bits
        // 6 to 8.
        static constexpr int onDelays[] = {0, 10, 20, 30, 50, 100, 200, 300};
        const int d = rounded(10.0 * s.times.onDelay);
        const auto code = codeOf(onDelays, [](int v) { return v; }, d);
        if (code)
            w |= placeCode(*code, 3, 6);
        else
            invalid = true;
    }
    // The start-up delay must be the standard 2 s.
    if (rounded(10.0 * s.times.startup) != 20)
        invalid = true;

    // A switching point in the unit of the code tables.
    const auto tableValue = [&](double v) {
        // The ZV58700 and the 150 mV input count in hundredths, and the shunt value goes through
        // primaryToShunt first. The 5 A column counts in thousandths: 1.25 gives 1250, which is
        // trip code 47.
        if (!zv58500)
            return rounded(100.0 * v);
        if (s.input == Input150mV)
            return rounded(100.0 * v);
        if (s.input == InputShunt)
            return rounded(100.0 * primaryToShunt(s, v));
        return rounded(1000.0 * v);
    };
    // Every ZV58500 input other than 150 mV and the shunt uses the 5 A column; the ZV58700 never
    // does.
    const bool column5A = zv58500 && s.input != Input150mV && s.input != InputShunt;

    if (s.alarm == AlarmMin || s.alarm == AlarmMax) {
        const double point = s.alarm == AlarmMin ? s.min : s.max;
        const double hyst = s.alarm == AlarmMin ? s.hystMin : s.hystMax;
        const int t = tableValue(point);
        const auto code = zv58500 ? codeOf(TripCodes(),
                                           [column5A](const TTripCode &r) {
                                               return column5A ? r.current5A : r.voltage150mV;
                                           },
                                           t)
                                  : codeOf(VoltageCodes(), [](int v) { return v; }, t);
        // The point's seven-bit code goes into bits 13 to 19 and the hysteresis code into bits 10
        // to 12, as on the ZV58300.
        const auto hcode = codeOf(HysteresisCodes(), [](int v) { return v; }, rounded(10.0 * hyst));
        if (code && hcode)
            w |= placeCode(*code, 7, 13) | placeCode(*hcode, 3, 10);
        else
            invalid = true;
    } else if (s.alarm == AlarmWindow) {
        if (zv58500) {
            // Both hystereses must be 1.0. The low limit's code goes into bits 10 to 14 and the
            // high limit's into bits 15 to 19.
            if (rounded(10.0 * s.hystMin) != 10 || rounded(10.0 * s.hystMax) != 10)
                invalid = true;
            const auto low = codeOf(WindowCodes(),
                                    [column5A](const TWindowCode &r) { return column5A ? r.low5A : r.low150mV; },
                                    tableValue(s.min));
            const auto high = codeOf(WindowCodes(),
                                     [column5A](const TWindowCode &r) { return column5A ? r.high5A : r.high150mV; },
                                     tableValue(s.max));
            if (low && high)
                w |= placeCode(*low, 5, 10) | placeCode(*high, 5, 15);
            else
                invalid = true;
        } else {
            // 50 x (min + max) is the window's centre in hundredths: limits of 4.0 and 6.0 give
            // 500, which is voltage code 5.
            const auto centre = codeOf(VoltageCodes(), [](int v) { return v; }, rounded(50.0 * (s.min + s.max)));
            // The window has one hysteresis, coded in volts as for a single alarm.
            const auto hcode = codeOf(HysteresisCodes(), [](int v) { return v; }, rounded(10.0 * s.hystMin));
            if (centre && hcode && rounded(100.0 * s.hystMin) == rounded(100.0 * s.hystMax))
                w |= placeCode(*centre, 7, 13) | placeCode(*hcode, 3, 10);
            else
                invalid = true;
        }
    }

    // Fault output: "Alarm aktiv" cannot be set by switch, "Ausgang aktiv" has
    // its own, the other three are fixed.
    const auto &f = s.fault.checked;
    if (f[0] || !f[2] || !f[3] || !f[4] || rounded(10.0 * s.fault.delay) != 5
        || rounded(10.0 * s.fault.minTime) != 5)
        invalid = true;
    // Items 2 to 4 must be checked and item 0 unchecked, with both times 0.5 s; item 1 is the only
    // one with a bit of its own, bit 9.
    if (f[1])
        w |= 0x200;
    return invalid ? 0 : w;
}

TLimitDipDisplay limitDipDisplay(TLimitModel model, uint32_t word)
{
    TLimitDipDisplay d;
    // The low ten bits are switch bank S1 and the next ten are S2.
    d.s1Bits = word & 0x3FFu;
    d.s2Bits = (word >> 10) & 0x3FFu;
    // A zero word means the device uses the PC setting. The PC label is then shown, highlighting
    // the first four S1 switches on the ZV58300 and all twenty switches on the other models.
    d.pcLabelVisible = word == 0;
    if (d.pcLabelVisible) {
        const bool zv58300 = model == TLimitModel::ZV58300;
        d.s1Highlight = zv58300 ? 0xFu : 0x3FFu;
        d.s2Highlight = zv58300 ? 0u : 0x3FFu;
    }
    return d;
}

} // namespace pv::limit
