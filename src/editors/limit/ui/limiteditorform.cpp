/*
 * Builds the limit-value editor window on the shared two-channel frame and connects the frame's
 * file, transfer and information hooks to TLimitDeviceData and the limit chains, all keyed by
 * LimitModel. Reads take their result only at the chain's end, when TakeChainEnd replaces the
 * whole DeviceRecord with the chain's scratch record, while writes and files work on DeviceRecord
 * as the controls left it.
 */
#include "editors/limit/ui/limiteditorform.h"

#include "common/textfield.h"
#include "editors/limit/limitinfo.h"
#include "editors/limit/limitparameterfile.h"
#include "editors/limit/limittexts.h"

namespace pv {

namespace {

// ZV58300 gives 7 and ZV58500 gives 8; ZV58700, and any value outside the switch, falls through to
// 9.
int rowOf(limit::TLimitModel model)
{
    switch (model) {
    case limit::TLimitModel::ZV58300:
        return 7;
    case limit::TLimitModel::ZV58500:
        return 8;
    case limit::TLimitModel::ZV58700:
        break;
    }
    return 9;
}

} // namespace

TLimitEditorForm::TLimitEditorForm(limit::TLimitModel model, QWidget *parent)
    : TLimitTwoChannelFrame(*limitTwoChannelModel(rowOf(model)), parent), LimitModel(model)
{
}

void TLimitEditorForm::InitDeviceRecord() { pv::InitDeviceRecord(LimitModel, DeviceRecord); }

QString TLimitEditorForm::MeasuringPointText() const { return text16Trimmed(DeviceRecord.MeasuringPoint); }

void TLimitEditorForm::SetMeasuringPoint(const QString &text)
{
    DeviceRecord.MeasuringPoint = text16FromString(text);
}

QString TLimitEditorForm::ReadDataFile(const QString &fileName)
{
    return pv::LoadDataFile(LimitModel, fileName, DeviceRecord).message;
}

QByteArray TLimitEditorForm::FileBytes() { return buildLimitFile(LimitModel, DeviceRecord); }

void TLimitEditorForm::TakeIdentity(const TDeviceIdentity &identity)
{
    // Passes answered as true with a read transfer, so the record's Status and the identity found
    // are set; the returned outcome is not used here.
    takeIdentification(LimitModel, true, identity, DeviceRecord, LimitTransfer::Read);
}

std::unique_ptr<RequestChain> TLimitEditorForm::MakeReadChain()
{
    return std::make_unique<LimitReadChain>(LimitModel, DeviceRecord);
}

std::unique_ptr<RequestChain> TLimitEditorForm::MakeWriteChain(bool pcMode)
{
    // May return no chain when limitRefusedSetting names a setting; an empty Clock stamps the
    // write with the current time.
    return makeLimitWriteChain(LimitModel, DeviceRecord, pcMode, Clock);
}

QString TLimitEditorForm::TakeChainEnd(const RequestChain &chain, bool read)
{
    if (read) {
        // The casts rely on the chain having come from MakeReadChain when read is true and from
        // MakeWriteChain otherwise.
        DeviceRecord = static_cast<const LimitReadChain &>(chain).record(); // only a complete read
        return {};
    }
    return static_cast<const LimitWriteChain &>(chain).measuringPointOnly() ? limiteditor::rsnurdiemessstellennu.text()
                                                                           : QString();
}

QString TLimitEditorForm::RefusedSetting() const
{
    // Checks against the mode the device reported, so a device on its DIP switches is refused
    // nothing.
    return limitRefusedSetting(LimitModel, DeviceRecord, limitPcMode(DeviceIdentity));
}

QString TLimitEditorForm::FileRefusedSetting() const
{
    // Always passes PC mode, so every float of the parameter block is checked before the record
    // goes to a file.
    return limitRefusedSetting(LimitModel, DeviceRecord, /*pcMode*/ true);
}

QString TLimitEditorForm::DeviceInformationText() const { return limitDeviceInfoText(LimitModel, DeviceRecord); }

} // namespace pv
