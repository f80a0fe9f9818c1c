#include "editors/temperature/parameterfile.h"

#include "editors/frame/editorframetexts.h"

#include <algorithm>

namespace pv {

namespace {

void writeHead(LeWriter &w, const TDeviceData &d)
{
    w.u8(d.DeviceType);
    w.u8(d.Variant);
    w.u8(d.HardwareLetter);
    w.u8(d.OemNumber);
    w.text(d.MeasuringPoint);
}

void readHead(LeReader &r, TDeviceData &d)
{
    d.DeviceType = r.u8();
    d.Variant = r.u8();
    d.HardwareLetter = r.u8();
    d.OemNumber = r.u8();
    d.MeasuringPoint = r.text();
}

using R = TDeviceData;

// Every float a layout carries is finite: the only empty marker the record
// knows, that of an unused curve point, is a finite number itself.
const TFieldRule<R> CommonRules[] = {
    {"PcSet.RangeStart", [](const R &d) { return finiteWithin(d.PcSet.RangeStart); }},
    {"PcSet.RangeEnd", [](const R &d) { return finiteWithin(d.PcSet.RangeEnd); }},
    {"PcSet.ManualTemperature", [](const R &d) { return finiteWithin(d.PcSet.ManualTemperature); }},
    {"PcSet.LineOffset", [](const R &d) { return finiteWithin(d.PcSet.LineOffset); }},
};
const TFieldRule<R> CurveRules[] = {
    {"CurvePoints", [](const R &d) {
         return std::all_of(d.CurvePoints.begin(), d.CurvePoints.end(),
                            [](const TCurvePoint &p) { return finiteWithin(p.InputValue); });
     }},
};
const TFieldRule<R> OutputRangeRules[] = {
    {"OutputStart", [](const R &d) { return finiteWithin(d.OutputStart); }},
    {"OutputEnd", [](const R &d) { return finiteWithin(d.OutputEnd); }},
};

} // namespace

const char *temperatureBrokenRule(const TDeviceData &data, TRecordLayout layout)
{
    const char *broken = nullptr;
    switch (layout) {
    case TRecordLayout::ZK73100:
        broken = brokenRule(OutputRangeRules, data);
        [[fallthrough]];
    case TRecordLayout::ZK73300Family:
        broken = broken ? broken : brokenRule(CurveRules, data);
        [[fallthrough]];
    case TRecordLayout::Common:
        return broken ? broken : brokenRule(CommonRules, data);
    case TRecordLayout::Z81K73400:
        break;
    }
    return broken;
}

QByteArray encodeTemperatureRecord(const TDeviceData &d, TRecordLayout layout)
{
    QByteArray out;
    out.reserve(recordLength(layout));
    LeWriter w(out);
    writeHead(w, d);
    if (layout == TRecordLayout::Z81K73400) {
        w.u32(d.DipWord);
        w.u32(d.ConfigWord);
        w.u32(d.Timestamp);
        w.u32(d.SerialNumber);
        w.text(d.DeviceText);
        w.u16(d.Firmware);
        w.u16(d.HardwareWord);
        w.u8(d.Status);
        return out;
    }
    w.u32(d.Timestamp);
    w.u32(d.SerialNumber);
    w.text(d.DeviceText);
    w.u16(d.Firmware);
    w.u16(d.HardwareWord);
    w.u8(d.Status);
    const TParameterSet &p = d.PcSet;
    w.u8(p.Sensor);
    w.u8(p.Connection);
    w.f32(p.RangeStart);
    w.f32(p.RangeEnd);
    w.u16(p.SensorBlockWord);
    w.f32(p.ManualTemperature);
    w.f32(p.LineOffset);
    w.u8(p.Characteristic);
    w.u8(p.Output);
    w.u16(p.OutputBlockWord);
    w.u8(p.ErrorValue);
    if (layout == TRecordLayout::Common)
        return out;
    w.text(d.CurveName);
    w.u8(d.CurveState);
    w.u8(d.CurveKinds);
    for (const TCurvePoint &pt : d.CurvePoints) {
        w.i32(pt.OutputValue);
        w.f32(pt.InputValue);
    }
    if (layout == TRecordLayout::ZK73300Family)
        return out;
    w.f32(d.OutputStart);
    w.f32(d.OutputEnd);
    return out;
}

void decodeTemperatureRecord(const QByteArray &record, TRecordLayout layout, TDeviceData &d)
{
    Q_ASSERT(record.size() >= recordLength(layout));
    LeReader r(record);
    readHead(r, d);
    if (layout == TRecordLayout::Z81K73400) {
        d.DipWord = r.u32();
        d.ConfigWord = r.u32();
        d.Timestamp = r.u32();
        d.SerialNumber = r.u32();
        d.DeviceText = r.text();
        d.Firmware = r.u16();
        d.HardwareWord = r.u16();
        d.Status = r.u8();
        return;
    }
    d.Timestamp = r.u32();
    d.SerialNumber = r.u32();
    d.DeviceText = r.text();
    d.Firmware = r.u16();
    d.HardwareWord = r.u16();
    d.Status = r.u8();
    TParameterSet &p = d.PcSet;
    p.Sensor = r.u8();
    p.Connection = r.u8();
    p.RangeStart = r.f32();
    p.RangeEnd = r.f32();
    p.SensorBlockWord = r.u16();
    p.ManualTemperature = r.f32();
    p.LineOffset = r.f32();
    p.Characteristic = r.u8();
    p.Output = r.u8();
    p.OutputBlockWord = r.u16();
    p.ErrorValue = r.u8();
    if (layout == TRecordLayout::Common)
        return;
    d.CurveName = r.text();
    d.CurveState = r.u8();
    d.CurveKinds = r.u8();
    for (TCurvePoint &pt : d.CurvePoints) {
        pt.OutputValue = r.i32();
        pt.InputValue = r.f32();
    }
    if (layout == TRecordLayout::ZK73300Family)
        return;
    d.OutputStart = r.f32();
    d.OutputEnd = r.f32();
}

TLoadResult takeTemperatureRecord(const QByteArray &record, const TTemperatureFileModel &model,
                                  TDeviceData &data)
{
    // Type and variant are the record's first two bytes; a record too short to
    // hold them cannot be told apart from a damaged file.
    if (record.size() < 2)
        return TLoadResult::Faulty;
    if (static_cast<uint8_t>(record[0]) != model.DeviceType
        || static_cast<uint8_t>(record[1]) != model.Variant) {
        data.Status = 0;
        return TLoadResult::WrongDevice;
    }
    // The ZK73100 also takes the shorter ZK73300-family record (files of its
    // older versions) and completes the output range.
    TRecordLayout layout = model.Layout;
    if (layout == TRecordLayout::ZK73100 && record.size() != recordLength(TRecordLayout::ZK73100))
        layout = TRecordLayout::ZK73300Family;
    if (record.size() < recordLength(layout))
        return TLoadResult::Faulty;

    TDeviceData file = data;
    decodeTemperatureRecord(record, layout, file);
    // A value that is not finite is refused, never replaced by one that looks right.
    if (temperatureBrokenRule(file, layout))
        return TLoadResult::Faulty;
    data.Status = 1;
    data.MeasuringPoint = file.MeasuringPoint;
    switch (model.Layout) {
    case TRecordLayout::Z81K73400:
        data.DipWord = file.DipWord;
        data.ConfigWord = file.ConfigWord;
        break;
    case TRecordLayout::Common:
        data.PcSet = file.PcSet;
        break;
    case TRecordLayout::ZK73100:
        if (layout == TRecordLayout::ZK73100) {
            data.OutputStart = file.OutputStart;
            data.OutputEnd = file.OutputEnd;
        } else {
            data.OutputStart = 0.0f;
            data.OutputEnd = 10.0f;
        }
        [[fallthrough]];
    case TRecordLayout::ZK73300Family:
        data.PcSet = file.PcSet;
        data.CurveName = file.CurveName;
        data.CurveState = file.CurveState;
        data.CurveKinds = file.CurveKinds;
        data.CurvePoints = file.CurvePoints;
        // A loaded file is shown as the PC set.
        data.ModeWord = 1;
        break;
    }
    return TLoadResult::Loaded;
}

TLoadResult loadTemperatureFile(const QString &path, const TTemperatureFileModel &model,
                                TDeviceData &data)
{
    QByteArray record;
    switch (readParameterFrame(path, record)) {
    case TFrameCheck::ReadError:
        return TLoadResult::ReadError;
    case TFrameCheck::Faulty:
        return TLoadResult::Faulty;
    case TFrameCheck::UnsupportedVersion:
        return TLoadResult::UnsupportedVersion;
    case TFrameCheck::Ok:
        break;
    }
    return takeTemperatureRecord(record, model, data);
}

const ResourceString &loadResultMessage(TLoadResult result)
{
    using namespace editorframe;
    switch (result) {
    case TLoadResult::ReadError:
        return rsfehlerbeimlesenderda;
    case TLoadResult::UnsupportedVersion:
        return rsdatensatzversionwird;
    case TLoadResult::WrongDevice:
        return rsdatensatzpasstnichtz;
    case TLoadResult::Faulty:
    case TLoadResult::Loaded:
        break;
    }
    return rsdateifehlerhaft;
}

QByteArray buildTemperatureFile(const TDeviceData &data, TRecordLayout layout)
{
    if (temperatureBrokenRule(data, layout))
        return {};
    return wrapParameterRecord(encodeTemperatureRecord(data, layout));
}

} // namespace pv
