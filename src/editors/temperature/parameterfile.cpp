#include "editors/temperature/parameterfile.h"

#include "editors/frame/editorframetexts.h"
#include "editors/temperature/temperaturerules.h"

namespace pv {

namespace {

// The four layouts as one list of fields, in file order, for writing (a
// FieldWriter and a const record) and reading (a FieldReader) alike. Each
// longer layout continues a shorter one; the Z81K73400's parts ways after the
// measuring point.
template <class IO, class D>
void temperatureFields(IO &io, D &d, TRecordLayout layout)
{
    io.field(d.DeviceType);
    io.field(d.Variant);
    io.field(d.HardwareLetter);
    io.field(d.OemNumber);
    io.field(d.MeasuringPoint);
    if (layout == TRecordLayout::Z81K73400) {
        io.field(d.DipWord);
        io.field(d.ConfigWord);
    }
    io.field(d.Timestamp);
    io.field(d.SerialNumber);
    io.field(d.DeviceText);
    io.field(d.Firmware);
    io.field(d.HardwareWord);
    io.field(d.Status);
    if (layout == TRecordLayout::Z81K73400)
        return;
    auto &p = d.PcSet;
    io.field(p.Sensor);
    io.field(p.Connection);
    io.field(p.RangeStart);
    io.field(p.RangeEnd);
    io.field(p.SensorBlockWord);
    io.field(p.ManualTemperature);
    io.field(p.LineOffset);
    io.field(p.Characteristic);
    io.field(p.Output);
    io.field(p.OutputBlockWord);
    io.field(p.ErrorValue);
    if (layout == TRecordLayout::Common)
        return;
    io.field(d.CurveName);
    io.field(d.CurveState);
    io.field(d.CurveKinds);
    for (auto &point : d.CurvePoints) {
        io.field(point.OutputValue);
        io.field(point.InputValue);
    }
    if (layout == TRecordLayout::ZK73300Family)
        return;
    io.field(d.OutputStart);
    io.field(d.OutputEnd);
}

} // namespace

QByteArray encodeTemperatureRecord(const TDeviceData &d, TRecordLayout layout)
{
    QByteArray out;
    out.reserve(recordLength(layout));
    LeWriter w(out);
    temperatureFields(w, d, layout);
    return out;
}

void decodeTemperatureRecord(const QByteArray &record, TRecordLayout layout, TDeviceData &d)
{
    Q_ASSERT(record.size() >= recordLength(layout));
    LeReader r(record);
    temperatureFields(r, d, layout);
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
    if (layout != model.Layout) {
        file.OutputStart = 0.0f;
        file.OutputEnd = 10.0f;
    }
    // Only the fields the model takes from a file; the rest stays the editor's.
    TDeviceData taken = data;
    taken.Status = 1;
    taken.MeasuringPoint = file.MeasuringPoint;
    switch (model.Layout) {
    case TRecordLayout::Z81K73400:
        taken.DipWord = file.DipWord;
        taken.ConfigWord = file.ConfigWord;
        break;
    case TRecordLayout::Common:
        taken.PcSet = file.PcSet;
        break;
    case TRecordLayout::ZK73100:
        taken.OutputStart = file.OutputStart;
        taken.OutputEnd = file.OutputEnd;
        [[fallthrough]];
    case TRecordLayout::ZK73300Family:
        taken.PcSet = file.PcSet;
        taken.CurveName = file.CurveName;
        taken.CurveState = file.CurveState;
        taken.CurveKinds = file.CurveKinds;
        taken.CurvePoints = file.CurvePoints;
        // A loaded file is shown as the PC set.
        taken.ModeWord = 1;
        break;
    }
    // Only what no record can carry is refused (a sensor in no table, a float
    // that is not finite or that the device would give back as 0, a value
    // beyond its register), never replaced by one that looks right; every
    // other value the window shows by its own rule.
    if (temperatureBrokenRule(model, taken))
        return TLoadResult::Faulty;
    data = taken;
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

QByteArray buildTemperatureFile(const TTemperatureFileModel &model, const TDeviceData &data)
{
    if (temperatureBrokenRule(model, data))
        return {};
    return wrapParameterRecord(encodeTemperatureRecord(data, model.Layout));
}

} // namespace pv
