#pragma once
// The two-channel editors' family (ZP36500, ZP6150) on the frame they share
// with the limit-value editors: the editor's model (header, mode records,
// customer texts and picture), its parameter files, its read and write chains
// with the target parameter set the user picks in the progress popup. A
// model's window derives from it, builds its pages in Notebook1, fills
// RecordToControls, and calls FormCreate() at the end of its constructor.

#include "editors/twochannel/twochanneleditor.h"
#include "editors/frame/ui/limittwochannelframe.h"
#include "link/identification.h"

namespace pv {

class TTwoChannelEditorForm : public TLimitTwoChannelFrame {
    Q_OBJECT
public:
    TTwoChannelEditorForm(twochannel::TwoChannelModel model, QWidget *parent = nullptr);

    twochannel::TwoChannelEditorModel Editor;
    twochannel::WriteChain::Clock Clock; // the write's time stamp; empty: now

    void InitDeviceRecord() override { Editor.InitDeviceRecord(); }
    QString MeasuringPointText() const override;
    // A tag the user typed.
    void SetMeasuringPoint(const QString &text) override { Editor.userSetMeasuringPoint(text); }
    QString ReadDataFile(const QString &fileName) override;
    QByteArray FileBytes() override { return Editor.parameterFileBytes(); }

    void TakeIdentity(const TDeviceIdentity &identity) override;
    int RecordStatus() const override { return Editor.DeviceHeader.Status; }
    void SetRecordStatus(int status) override;
    void ReadStarts() override { Editor.readStarts(); }
    // Only the tag: the pages put their values into the record on their "OK".
    void ControlsToRecord() override;
    std::unique_ptr<RequestChain> MakeReadChain() override;
    std::unique_ptr<RequestChain> MakeWriteChain(bool pcMode) override;
    QString TakeChainEnd(const RequestChain &chain, bool read) override;
    void PrepareWritePopup() override;

    QString DeviceInformationText() const override { return Editor.deviceInformationText(); }
    // A write with no target set chosen in the popup stops before anything
    // is sent, naming the popup's "Datensatz".
    QString RefusedSetting() const override;

private:
    TDeviceIdentity m_identity{};
    bool m_identityOfRead = false; // TakeIdentity ran; the status that follows belongs to a read
    QByteArray m_tag;              // the tag as the write sends it
};

} // namespace pv
