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

// The floats of the parameter set: a file hands them over as raw bytes.
Rules parameterFloatRules()
{
    return {
        {"PcSet.RangeStart", [](const R &d) { return finiteWithin(d.PcSet.RangeStart); }},
        {"PcSet.RangeEnd", [](const R &d) { return finiteWithin(d.PcSet.RangeEnd); }},
        {"PcSet.ManualTemperature", [](const R &d) { return finiteWithin(d.PcSet.ManualTemperature); }},
        {"PcSet.LineOffset", [](const R &d) { return finiteWithin(d.PcSet.LineOffset); }},
    };
}

// An unused point carries a finite marker of its own, so every point is finite.
Rules curveRules()
{
    return {{"CurvePoints", [](const R &d) {
                 return std::all_of(d.CurvePoints.begin(), d.CurvePoints.end(),
                                    [](const TCurvePoint &p) { return finiteWithin(p.InputValue); });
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
        {"OutputStart", [](const R &d) { return finiteWithin(d.OutputStart); }},
        {"OutputEnd", [](const R &d) { return finiteWithin(d.OutputEnd); }},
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
    // The Z81K73400 record is its words and its tag, which hold anything.
    static const Rules z81k73400;
    static const Rules z81k74100 = joined({z81k74100Rules(), parameterFloatRules()});
    static const Rules zk73100 = joined({zk73100Rules(), parameterFloatRules(), curveRules()});
    static const Rules family[] = {
        joined({zkFamilyRules<ZkModel::ZK73300>(), parameterFloatRules(), curveRules()}),
        joined({zkFamilyRules<ZkModel::ZK73500>(), parameterFloatRules(), curveRules()}),
        joined({zkFamilyRules<ZkModel::ZK73700>(), parameterFloatRules(), curveRules()}),
        joined({zkFamilyRules<ZkModel::ZK73900>(), parameterFloatRules(), curveRules()}),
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
        static const Rules shared = joined({parameterFloatRules(), curveRules()});
        return shared;
    }
    return {};
}

const char *temperatureBrokenRule(const TTemperatureFileModel &model, const TDeviceData &record)
{
    return brokenRule(temperatureFieldRules(model), record);
}

} // namespace pv
