#pragma once
// The limit-value editors' family (ZV58300, ZV58500, ZV58700) on the frame
// they share with the two-channel editors: the window's device record, its
// parameter files, its read and write chains and the device information text
// of the service mode. A model's window derives from it, builds its controls
// on ClientArea, fills ControlsToRecord and RecordToControls, and calls
// FormCreate() at the end of its constructor.

#include "editors/limit/limitdevicedata.h"
#include "editors/limit/limitreport.h"
#include "editors/limit/limittransfer.h"
#include "editors/frame/ui/limittwochannelframe.h"

namespace pv {

class TLimitEditorForm : public TLimitTwoChannelFrame {
    Q_OBJECT
public:
    TLimitEditorForm(limit::TLimitModel model, QWidget *parent = nullptr);

    const limit::TLimitModel LimitModel;
    TLimitDeviceData DeviceRecord;
    LimitWriteChain::Clock Clock; // the write's time stamp; empty: now

    void InitDeviceRecord() override;
    QString MeasuringPointText() const override;
    void SetMeasuringPoint(const QString &text) override;
    QString ReadDataFile(const QString &fileName) override;
    QByteArray FileBytes() override;
    void BeforeFileSave() override { ControlsToRecord(); }

    void TakeIdentity(const TDeviceIdentity &identity) override;
    int RecordStatus() const override { return DeviceRecord.Status; }
    void SetRecordStatus(int status) override { DeviceRecord.Status = uint8_t(status); }
    std::unique_ptr<RequestChain> MakeReadChain() override;
    std::unique_ptr<RequestChain> MakeWriteChain(bool pcMode) override;
    QString TakeChainEnd(const RequestChain &chain, bool read) override;
    QString RefusedSetting() const override;
    // A record is filed whole, whatever mode the device was last found in.
    QString FileRefusedSetting() const override;

    // The configuration report: export as PDF and print. Both take what the
    // window shows after the controls went into the record; the model
    // supplies its controls' texts through ReportSnapshot.
    void MenuItem7Click() override;
    void MenuItem8Click() override;
    // False while the model has no report to give (nothing is exported or printed).
    virtual bool ReportSnapshot(limit::TLimitReportSnapshot &) { return false; }
    // The snapshot of the moment: record refreshed from the controls, record
    // fields, caption and language, then the model's part; false without one.
    bool CurrentReportSnapshot(limit::TLimitReportSnapshot &s);

    QString DeviceInformationText() const override;
};

} // namespace pv
