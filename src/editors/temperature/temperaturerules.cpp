#include "editors/temperature/temperaturerules.h"

#include "editors/temperature/z81k74100_sensors.h"
#include "editors/temperature/zk73100_sensors.h"
#include "editors/temperature/zk73300family_sensors.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace pv {

namespace {

using R = TDeviceData;
using Rules = std::vector<TFieldRule<R>>;

Rules joined(std::initializer_list<Rules> parts)
{
    Rules all;
    for (const Rules &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The range, which every model's link reads through its float rule: a float
// beyond ±1e30 would come back from the device as 0.
Rules rangeRules()
{
    return {
        {"PcSet.RangeStart", [](const R &d) { return linkFloat(d.PcSet.RangeStart); }},
        {"PcSet.RangeEnd", [](const R &d) { return linkFloat(d.PcSet.RangeEnd); }},
    };
}

// A float rule: what a float of the record must be to be carried.
using FloatRule = bool (*)(float);

// The reference temperature and line resistance: the ZK73100's link reads them
// through its float rule (linkFloat); in a ZK73300-family record only files
// carry them, so they need only be numbers (finiteFloat).
template <FloatRule Carried>
Rules lineRules()
{
    return {
        {"PcSet.ManualTemperature", [](const R &d) { return Carried(d.PcSet.ManualTemperature); }},
        {"PcSet.LineOffset", [](const R &d) { return Carried(d.PcSet.LineOffset); }},
    };
}

// An unused point carries a finite marker of its own, so every point is a
// number. The ZK73100 reads its points through the link's float rule; the
// family's points live in files only.
template <FloatRule Carried>
Rules curveRules()
{
    return {{"CurvePoints", [](const R &d) {
                 return std::all_of(d.CurvePoints.begin(), d.CurvePoints.end(),
                                    [](const TCurvePoint &p) { return Carried(p.InputValue); });
             }}};
}

Rules z81k74100Rules()
{
    return {{"PcSet.Sensor", [](const R &d) { return z81k74100::rowForCode(d.PcSet.Sensor) >= 0; }}};
}

template <ZkModel M>
Rules zkFamilyRules()
{
    return {{"PcSet.Sensor", [](const R &d) { return sensorRowForCode(M, d.PcSet.Sensor) >= 0; }}};
}

Rules zk73100Rules()
{
    return {
        // Any row of the table, whatever firmware it serves: the file does not
        // depend on the device read before it.
        {"PcSet.Sensor", [](const R &d) {
             return std::any_of(std::begin(ZK73100Sensors), std::end(ZK73100Sensors),
                                [&](const TSensorEntry &row) { return row.Code == d.PcSet.Sensor; });
         }},
        {"OutputStart", [](const R &d) { return linkFloat(d.OutputStart); }},
        {"OutputEnd", [](const R &d) { return linkFloat(d.OutputEnd); }},
        // The device takes a curve output as a signed 16-bit register.
        {"CurvePoints", [](const R &d) {
             return std::all_of(d.CurvePoints.begin(), d.CurvePoints.end(), [](const TCurvePoint &p) {
                 return within(p.OutputValue, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
             });
         }},
    };
}

std::optional<ZkModel> familyModel(uint8_t variant)
{
    for (ZkModel m : {ZkModel::ZK73300, ZkModel::ZK73500, ZkModel::ZK73700, ZkModel::ZK73900})
        if (zkModelInfo(m).variant == variant)
            return m;
    return std::nullopt;
}

} // namespace

std::span<const TFieldRule<TDeviceData>> temperatureFieldRules(const TTemperatureFileModel &model)
{
    // The Z81K73400 record is its words and its tag, which hold anything. The
    // Z81K74100 takes its reference temperature and line resistance from the
    // device as raw bytes and gives them back so: any bytes, an unset FF FF FF
    // FF included, are carried (only a value the user typed must be a number,
    // which the window checks).
    static const Rules z81k73400;
    static const Rules z81k74100 = joined({z81k74100Rules(), rangeRules()});
    static const Rules zk73100 = joined({zk73100Rules(), rangeRules(), lineRules<linkFloat>(), curveRules<linkFloat>()});
    static const Rules familyFloats = joined({rangeRules(), lineRules<finiteFloat>(), curveRules<finiteFloat>()});
    static const Rules family[] = {
        joined({zkFamilyRules<ZkModel::ZK73300>(), familyFloats}),
        joined({zkFamilyRules<ZkModel::ZK73500>(), familyFloats}),
        joined({zkFamilyRules<ZkModel::ZK73700>(), familyFloats}),
        joined({zkFamilyRules<ZkModel::ZK73900>(), familyFloats}),
    };
    switch (model.Layout) {
    case TRecordLayout::Z81K73400:
        return z81k73400;
    case TRecordLayout::Common:
        return z81k74100;
    case TRecordLayout::ZK73100:
        return zk73100;
    case TRecordLayout::ZK73300Family:
        if (const std::optional<ZkModel> m = familyModel(model.Variant))
            return family[int(*m)];
        // A family record of no known member: the rules every member shares.
        return familyFloats;
    }
    return {};
}

const char *temperatureBrokenRule(const TTemperatureFileModel &model, const TDeviceData &record)
{
    return brokenRule(temperatureFieldRules(model), record);
}

} // namespace pv
