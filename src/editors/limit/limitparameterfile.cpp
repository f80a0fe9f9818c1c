#include "editors/limit/limitparameterfile.h"

#include "editors/frame/editorframetexts.h"

namespace pv {

namespace {

TLimitFileResult refused(TLimitFileOutcome outcome, const ResourceString &message)
{
    return {outcome, message.text()};
}

// What follows the frame's check, for a file and for content alike.
TLimitFileResult takeFrame(TLimitModel model, TFrameCheck check, const QByteArray &bytes, TLimitDeviceData &record)
{
    using namespace editorframe;
    const TLimitModelInfo &info = limitModelInfo(model);
    switch (check) {
    case TFrameCheck::ReadError:
        return refused(TLimitFileOutcome::ReadError, rsfehlerbeimlesenderda);
    case TFrameCheck::Faulty:
        return refused(TLimitFileOutcome::Faulty, rsdateifehlerhaft);
    case TFrameCheck::UnsupportedVersion:
        return refused(TLimitFileOutcome::UnsupportedVersion, rsdatensatzversionwird);
    case TFrameCheck::Ok:
        break;
    }
    if (uint8_t(bytes[0]) != info.DeviceType || uint8_t(bytes[1]) != info.Variant) {
        record.Status = 0;
        return refused(TLimitFileOutcome::WrongDevice, rsdatensatzpasstnichtz);
    }
    // The type decides before the length, so a file of another model says so.
    if (bytes.size() != info.RecordLength)
        return refused(TLimitFileOutcome::Faulty, rsdateifehlerhaft);
    TLimitDeviceData file;
    decodeLimitRecord(model, bytes, file);
    // The file's floats are read as they stand, with no rule for a value that
    // is not finite: nothing can carry one (no device, no file, no edit). Nor
    // one beyond +-1e30: the device would get it, and the next read give 0.
    // Every other value is the file's, shown and stored as a read's is.
    if (!limitFloatsReadBack(model, file.Parameters))
        return refused(TLimitFileOutcome::Faulty, rsdateifehlerhaft);
    record.Status = 1;
    record.Parameters = file.Parameters;
    record.MeasuringPoint = file.MeasuringPoint;
    // A file does not say which set the device works with; it is shown as a
    // setting that is not the device's PC setting.
    record.ParameterSet = 1;
    return {};
}

} // namespace

TLimitFileResult LoadDataFile(TLimitModel model, const QString &path, TLimitDeviceData &record)
{
    QByteArray bytes;
    const TFrameCheck check = readParameterFrame(path, bytes);
    return takeFrame(model, check, bytes, record);
}

TLimitFileResult parseLimitFile(TLimitModel model, const QByteArray &content, TLimitDeviceData &record)
{
    QByteArray bytes;
    const TFrameCheck check = unwrapParameterFrame(content, bytes);
    return takeFrame(model, check, bytes, record);
}

QByteArray buildLimitFile(TLimitModel model, const TLimitDeviceData &record)
{
    if (!limitFloatsReadBack(model, record.Parameters))
        return {};
    TLimitDeviceData r = record;
    r.ParameterSet = 0;
    r.DipWord = 0;
    r.DipCode = 0;
    return wrapParameterRecord(encodeLimitRecord(model, r));
}

TLimitFileResult SaveDataFile(TLimitModel model, const QString &path, const TLimitDeviceData &record)
{
    if (!writeParameterFile(path, buildLimitFile(model, record)))
        return refused(TLimitFileOutcome::WriteError, editorframe::rsfehlerbeimschreibend);
    return {};
}

} // namespace pv
