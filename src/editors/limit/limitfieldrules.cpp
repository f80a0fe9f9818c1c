/*
 * Builds one table of named checks per model over a whole limit-value record and reports the field
 * of the first check a record fails. Each table joins the model's own rules, the rules the ZV58500
 * and ZV58700 share and the rules every model shares. Several checks read other fields of the same
 * record, such as the input or the relay drive, so each rule takes the record and not a single
 * value. limitFieldRules hands out a span over a function-local static table, which is built on
 * its first call and lives for the rest of the program.
 */
#include "editors/limit/limitfieldrules.h"

#include "editors/limit/limitdelay.h"
#include "editors/limit/zv58300_settings.h"
#include "editors/limit/zv585700_settings.h"

#include <vector>

namespace pv {

namespace {

using R = TLimitDeviceData;
using Rules = std::vector<TFieldRule<R>>;
using namespace limit;

// The time words count tenths, so this factor goes to wordWithin together with the edit's limits.
constexpr double Tenths = 10.0;

bool relayTime(uint16_t word) { return wordWithin(word, 0.0, MaxRelayTime, Tenths); }
bool faultTime(uint16_t word) { return wordWithin(word, 0.0, MaxFaultTime, Tenths); }
// Relay and fault times may be 0, but the startup delay has its own minimum.
bool startupTime(uint16_t word) { return wordWithin(word, MinStartupTime, MaxStartupTime, Tenths); }

// The fault mask holds only bits of the model's fault items.
bool faultMask(TLimitModel model, uint16_t mask)
{
    // OR together the bits of every fault item of the model. For example, items with bits 0x0001
    // and 0x0004 give known 0x0005: mask 0x0005 passes and mask 0x0002 fails. Mask 0 passes for
    // every model.
    uint16_t known = 0;
    for (int i = 0; i < faultItemCount(model); ++i)
        known |= faultItemBits(model, i);
    return (mask & ~known) == 0;
}

// A limit word is its "off" value or a point within the edit's limits.
bool limitWord(int16_t word, int16_t off, double lo, double hi, double factor)
{
    // The off value passes even when it lies outside lo..hi.
    return word == off || wordWithin(word, lo, hi, factor);
}

// The parts are appended in the order given. Since the first broken rule is the one reported,
// model rules listed first, such as Input, are named before the limits that depend on them.
Rules joined(std::initializer_list<Rules> parts)
{
    Rules all;
    for (const Rules &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// What every model shares: contact, relay times, fault output, measuring point.
template <TLimitModel M>
Rules sharedRules()
{
    // The model is a template argument, so these lambdas capture nothing. OffDelay also accepts
    // LatchingWord besides a relay time.
    return {
        {"Contact", [](const R &r) { return within(r.Parameters.Contact, 0, 1); }},
        {"MinOnTime", [](const R &r) { return relayTime(r.Parameters.MinOnTime); }},
        {"MaxOnTime", [](const R &r) { return relayTime(r.Parameters.MaxOnTime); }},
        {"OnDelay", [](const R &r) { return relayTime(r.Parameters.OnDelay); }},
        {"OffDelay",
         [](const R &r) { return r.Parameters.OffDelay == LatchingWord || relayTime(r.Parameters.OffDelay); }},
        {"FaultMask", [](const R &r) { return faultMask(M, r.Parameters.FaultMask); }},
        {"FaultOnDelay", [](const R &r) { return faultTime(r.Parameters.FaultOnDelay); }},
        {"FaultMinOnTime", [](const R &r) { return faultTime(r.Parameters.FaultMinOnTime); }},
        {"MeasuringPoint", [](const R &r) { return showableText(r.MeasuringPoint); }},
    };
}

// ---- ZV58300: the limits' unit follows register 2010, their range the input row ----

double zv58300Factor(const R &r) { return r.Parameters.RelayDrive ? 10.0 : 1000.0; }
// A non-zero RelayDrive selects the percent unit with factor 10; zero selects the physical unit
// with factor 1000. The range of both limits and the hysteresis follows the same choice.
zv58300::TValueRange zv58300Range(const R &r)
{
    return zv58300::valueRange(r.Parameters.Input, r.Parameters.RelayDrive ? zv58300::UnitPercent
                                                                           : zv58300::UnitPhysical);
}

Rules zv58300Rules()
{
    return {
        {"Input", [](const R &r) { return zv58300::validRow(r.Parameters.Input); }},
        {"Alarm", [](const R &r) { return within(r.Parameters.Alarm, 0, 1); }},
        {"TeachIn",
         [](const R &r) { return within(r.Parameters.TeachIn, zv58300::TeachInOff, zv58300::TeachInLimits); }},
        {"RelayDrive", [](const R &r) { return within(r.Parameters.RelayDrive, 0, 1); }},
        {"MinLimit",
         [](const R &r) {
             // Both limits are checked against one range, each with its own off value; the
             // hysteresis uses the range's own hysteresis bounds.
             const auto v = zv58300Range(r);
             return limitWord(r.Parameters.MinLimit, MinLimitOffValue, v.minimum, v.maximum, zv58300Factor(r));
         }},
        {"MaxLimit",
         [](const R &r) {
             const auto v = zv58300Range(r);
             return limitWord(r.Parameters.MaxLimit, MaxLimitOffValue, v.minimum, v.maximum, zv58300Factor(r));
         }},
        {"Hysteresis",
         [](const R &r) {
             const auto v = zv58300Range(r);
             return wordWithin(r.Parameters.Hysteresis, v.hystMinimum, v.hystMaximum, zv58300Factor(r));
         }},
    };
}

// ---- ZV58500 and ZV58700 ----

// The bound of the limit words: the edit's maximum in what a word counts (5 A:
// mA; 150 mV and the shunt: hundredths of the shunt's millivolts; ZV58700:
// hundredths of a volt).
double zv585700LimitBound(TLimitModel model, uint16_t input)
{
    // This is a scratch setting that holds only the input. Any input other than 5 A, the shunt
    // included, is treated as 150 mV.
    zv585700::TZV585700Settings s;
    s.input = input == zv585700::Input5A ? zv585700::Input5A : zv585700::Input150mV;
    // Only the ZV58500's 5 A input counts mA (factor 1000); every other case counts hundredths.
    // For example, a range maximum of 1.5 gives a bound of 1500.
    const double factor = model == TLimitModel::ZV58500 && input == zv585700::Input5A ? 1000.0 : 100.0;
    return zv585700::updateInputRange(model, s).maximum * factor;
}

template <TLimitModel M>
bool limitOf(int16_t word, int16_t off, const R &r)
{
    const double bound = zv585700LimitBound(M, r.Parameters.Input);
    // The bound is already in word counts, so the factor is 1.0 and the range is symmetric about
    // zero.
    return limitWord(word, off, -bound, bound, 1.0);
}

template <TLimitModel M>
bool hysteresisOf(uint16_t word)
{
    const zv585700::TEditLimits h = zv585700::hysteresisLimits(M);
    // The ZV58500 hysteresis counts tenths and the ZV58700 hysteresis counts hundredths.
    return wordWithin(word, h.minimum, h.maximum, M == TLimitModel::ZV58500 ? 10.0 : 100.0);
}

// A shunt value is 0 (no shunt: the input is not the external shunt) or within its edit.
bool shuntValue(const R &r, float value, const zv585700::TEditLimits &limits)
{
    // A zero shunt value fails only with the shunt input. Any non-zero value must lie within the
    // limits whatever the input is.
    if (value == 0.0f)
        return r.Parameters.Input != zv585700::InputShunt;
    return finiteWithin(value, limits.minimum, limits.maximum);
}

template <TLimitModel M>
Rules zv585700Rules()
{
    return {
        {"SignalKind",
         [](const R &r) { return within(r.Parameters.SignalKind, zv585700::ModeDC, zv585700::ModeACTrueRms); }},
        {"Alarm", [](const R &r) { return within(r.Parameters.Alarm, zv585700::AlarmMin, zv585700::AlarmWindow); }},
        {"Filter", [](const R &r) { return finiteWithin(r.Parameters.Filter); }},
        {"StartupDelay", [](const R &r) { return startupTime(r.Parameters.StartupDelay); }},
        {"MinLimit", [](const R &r) { return limitOf<M>(r.Parameters.MinLimit, MinLimitOffValue, r); }},
        {"MaxLimit", [](const R &r) { return limitOf<M>(r.Parameters.MaxLimit, MaxLimitOffValue, r); }},
        {"Hysteresis", [](const R &r) { return hysteresisOf<M>(r.Parameters.Hysteresis); }},
        {"HysteresisMax", [](const R &r) { return hysteresisOf<M>(r.Parameters.HysteresisMax); }},
    };
}

Rules zv58500Rules()
{
    return {
        {"Input", [](const R &r) { return within(r.Parameters.Input, zv585700::Input5A, zv585700::InputShunt); }},
        {"ShuntVoltage",
         [](const R &r) { return shuntValue(r, r.Parameters.ShuntVoltage, zv585700::ShuntVoltageLimits); }},
        {"ShuntCurrent",
         [](const R &r) { return shuntValue(r, r.Parameters.ShuntCurrent, zv585700::ShuntCurrentLimits); }},
    };
}

Rules zv58700Rules()
{
    // The input range is the one the limits need (the window chooses it so).
    return {{"Input", [](const R &r) { return r.Parameters.Input == zv585700::zv58700InputCode(r.Parameters); }}};
}

} // namespace

std::span<const TFieldRule<TLimitDeviceData>> limitFieldRules(TLimitModel model)
{
    // Function-local statics are built once, on first use, and the returned spans stay valid
    // afterwards.
    static const Rules zv58300 = joined({zv58300Rules(), sharedRules<TLimitModel::ZV58300>()});
    static const Rules zv58500 = joined(
        {zv58500Rules(), zv585700Rules<TLimitModel::ZV58500>(), sharedRules<TLimitModel::ZV58500>()});
    static const Rules zv58700 = joined(
        {zv58700Rules(), zv585700Rules<TLimitModel::ZV58700>(), sharedRules<TLimitModel::ZV58700>()});
    switch (model) {
    case TLimitModel::ZV58300: return zv58300;
    case TLimitModel::ZV58500: return zv58500;
    case TLimitModel::ZV58700: return zv58700;
    }
    // A value outside the three models gets an empty table.
    return {};
}

const char *limitBrokenRule(TLimitModel model, const TLimitDeviceData &record)
{
    // The record is checked against the model's table, in its order.
    return brokenRule(limitFieldRules(model), record);
}

} // namespace pv
