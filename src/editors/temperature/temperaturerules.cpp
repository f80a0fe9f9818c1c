#include "editors/temperature/temperaturerules.h"

#include "editors/temperature/z81k73400_config.h"
#include "editors/temperature/z81k74100_sensors.h"
#include "editors/temperature/zk73100_output.h"
#include "editors/temperature/zk73100_sensors.h"
#include "editors/temperature/zk73300family_sensors.h"

#include <algorithm>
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

// A range start and end within the edits of a row: its limits, each narrowed
// by the minimum span on the side of the other end.
bool startWithin(float start, const TSensorEntry &row)
{
    return finiteWithin(start, row.MinValue, double(row.MaxValue) - row.MinSpan);
}
bool endWithin(float end, const TSensorEntry &row)
{
    return finiteWithin(end, double(row.MinValue) + row.MinSpan, row.MaxValue);
}

Rules measuringPointRule()
{
    return {{"MeasuringPoint", [](const R &d) { return showableText(d.MeasuringPoint); }}};
}

// The two floats of the sensor block that only some windows show; always finite.
Rules referenceAndLineRules()
{
    return {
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

// ---- Z81K73400: one word says everything ----

Rules z81k73400Rules()
{
    return {
        {"ConfigWord", [](const R &d) { return z81k73400WordShowable(d.ConfigWord); }},
        // All switches OFF, or positions the window can show as settings.
        {"DipWord", [](const R &d) { return d.DipWord == 0 || z81k73400WordShowable(d.DipWord); }},
    };
}

// ---- Z81K74100 ----

const TSensorEntry *z81k74100Row(const R &d)
{
    const int row = z81k74100::rowForCode(d.PcSet.Sensor);
    return row >= 0 ? &z81k74100::Z81K74100Sensors[row] : nullptr;
}

Rules z81k74100Rules()
{
    using namespace z81k74100;
    return {
        {"PcSet.Sensor", [](const R &d) { return z81k74100Row(d) != nullptr; }},
        {"PcSet.Connection", [](const R &d) {
             const TSensorEntry *row = z81k74100Row(d);
             const int cls = row ? int(row->DipCode) : int(Resistance);
             return connectionCode(cls, connectionEntry(cls, d.PcSet.Connection)) == d.PcSet.Connection;
         }},
        {"PcSet.RangeStart", [](const R &d) {
             const TSensorEntry *row = z81k74100Row(d);
             return row && startWithin(d.PcSet.RangeStart, *row);
         }},
        {"PcSet.RangeEnd", [](const R &d) {
             const TSensorEntry *row = z81k74100Row(d);
             return row && endWithin(d.PcSet.RangeEnd, *row);
         }},
        {"PcSet.Characteristic", [](const R &d) { return within(d.PcSet.Characteristic, 0, 1); }},
        {"PcSet.Output", [](const R &d) { return within(d.PcSet.Output, 0, OutputCount - 1); }},
        {"PcSet.ErrorValue", [](const R &d) { return within(d.PcSet.ErrorValue, 0, 1); }},
    };
}

// ---- ZK73300 family ----

template <ZkModel M>
const TSensorEntry *zkRow(const R &d)
{
    const int row = sensorRowForCode(M, d.PcSet.Sensor);
    return row >= 0 ? &zkModelInfo(M).sensors[size_t(row)] : nullptr;
}

template <ZkModel M>
Rules zkFamilyRules()
{
    return {
        {"PcSet.Sensor", [](const R &d) { return zkRow<M>(d) != nullptr; }},
        {"PcSet.Connection", [](const R &d) {
             return connectionCodeForEntry(M, connectionEntryForCode(M, d.PcSet.Connection)) == d.PcSet.Connection;
         }},
        {"PcSet.RangeStart", [](const R &d) {
             const TSensorEntry *row = zkRow<M>(d);
             return row && startWithin(d.PcSet.RangeStart, *row);
         }},
        {"PcSet.RangeEnd", [](const R &d) {
             const TSensorEntry *row = zkRow<M>(d);
             return row && endWithin(d.PcSet.RangeEnd, *row);
         }},
        {"PcSet.Characteristic", [](const R &d) { return within(d.PcSet.Characteristic, 0, 1); }},
        {"PcSet.Output", [](const R &d) { return within(d.PcSet.Output, 0, 3); }},
        {"PcSet.ErrorValue", [](const R &d) { return within(d.PcSet.ErrorValue, 0, 1); }},
    };
}

// ---- ZK73100 ----

// The table holds most codes twice (older and newer firmware, which differ
// only in the minimum span): a value within the edits of either row can be shown.
template <class Test>
bool anyZk73100Row(const R &d, Test test)
{
    return std::any_of(std::begin(ZK73100Sensors), std::end(ZK73100Sensors),
                       [&](const TSensorEntry &row) { return row.Code == d.PcSet.Sensor && test(row); });
}

// The item of the connection list that a code selects, and the code that item stores.
bool zk73100ConnectionShown(const R &d, const TSensorEntry &row)
{
    using namespace zk73100;
    const ConnectionChoices choices = connectionChoices(connectionGroup(row, d.CurveKinds));
    const int code = d.PcSet.Connection;
    const int item = choices.showsStoredCode && code < int(choices.items.size()) ? code : 0;
    return connectionCodeFor(row, item) == code;
}

double zk73100OutputMaximum(const R &d)
{
    using namespace zk73100;
    return adjustableOutputMaximum(d.PcSet.Output == OutputAdjustableVoltage ? OutputAdjustableVoltage
                                                                             : OutputAdjustableCurrent);
}

Rules zk73100Rules()
{
    using namespace zk73100;
    return {
        {"PcSet.Sensor", [](const R &d) { return anyZk73100Row(d, [](const TSensorEntry &) { return true; }); }},
        {"PcSet.Connection", [](const R &d) {
             return anyZk73100Row(d, [&](const TSensorEntry &row) { return zk73100ConnectionShown(d, row); });
         }},
        {"PcSet.RangeStart", [](const R &d) {
             return anyZk73100Row(d, [&](const TSensorEntry &row) { return startWithin(d.PcSet.RangeStart, row); });
         }},
        {"PcSet.RangeEnd", [](const R &d) {
             return anyZk73100Row(d, [&](const TSensorEntry &row) { return endWithin(d.PcSet.RangeEnd, row); });
         }},
        {"PcSet.Characteristic", [](const R &d) { return within(d.PcSet.Characteristic, 0, 1); }},
        // Older firmware has no adjustable outputs: their items stand for code 0 there.
        {"PcSet.Output", [](const R &d) {
             return within(d.PcSet.Output, 0, OutputAdjustableCurrent)
                    && (newerFirmware(d.Firmware) || !adjustableOutput(d.PcSet.Output));
         }},
        // Four fault values with newer firmware and for the adjustable outputs, else two.
        {"PcSet.ErrorValue", [](const R &d) {
             const bool four = newerFirmware(d.Firmware) || adjustableOutput(d.PcSet.Output);
             return within(d.PcSet.ErrorValue, 0, four ? 3 : 1);
         }},
        // The adjustable range's edits reach from 0 to 10 V or 20 mA; with a
        // fixed output the range is kept within the wider of the two.
        {"OutputStart", [](const R &d) { return finiteWithin(d.OutputStart, 0.0, zk73100OutputMaximum(d)); }},
        {"OutputEnd", [](const R &d) { return finiteWithin(d.OutputEnd, 0.0, zk73100OutputMaximum(d)); }},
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

bool z81k73400WordShowable(uint32_t word)
{
    return z81k73400::computeConfigWord(z81k73400::decodeConfigWord(word)) == word;
}

std::span<const TFieldRule<TDeviceData>> temperatureFieldRules(const TTemperatureFileModel &model)
{
    static const Rules z81k73400 = joined({z81k73400Rules(), measuringPointRule()});
    static const Rules z81k74100 = joined({z81k74100Rules(), referenceAndLineRules(), measuringPointRule()});
    static const Rules zk73100 = joined({zk73100Rules(), referenceAndLineRules(), curveRules(), measuringPointRule()});
    static const Rules family[] = {
        joined({zkFamilyRules<ZkModel::ZK73300>(), referenceAndLineRules(), curveRules(), measuringPointRule()}),
        joined({zkFamilyRules<ZkModel::ZK73500>(), referenceAndLineRules(), curveRules(), measuringPointRule()}),
        joined({zkFamilyRules<ZkModel::ZK73700>(), referenceAndLineRules(), curveRules(), measuringPointRule()}),
        joined({zkFamilyRules<ZkModel::ZK73900>(), referenceAndLineRules(), curveRules(), measuringPointRule()}),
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
        static const Rules shared = joined({referenceAndLineRules(), curveRules(), measuringPointRule()});
        return shared;
    }
    return {};
}

const char *temperatureBrokenRule(const TTemperatureFileModel &model, const TDeviceData &record)
{
    return brokenRule(temperatureFieldRules(model), record);
}

} // namespace pv
