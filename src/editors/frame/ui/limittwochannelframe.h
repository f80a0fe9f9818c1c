#pragma once
// The frame the limit-value editors (ZV58300, ZV58500, ZV58700) and the
// two-channel editors (ZP36500, ZP6150) stand on, over the editor base
// (editors/frame/ui/editorform.h): the window constants of the five models, the
// periodic configuration check, the two-channel windows' hidden print entry,
// and the entry steps of a device read and a device write up to the family's
// request chain: the save question, the progress popup, the identification
// and its acceptance, the record reset, the DIP-mode warning.
//
// A family derives from it and gives its record through the hooks below
// (reset, identity, status, measuring point, chains, controls <-> record);
// a model then builds its controls on ClientArea and calls FormCreate().

#include "editors/frame/ui/editorform.h"

#include <memory>

class QShortcut;
class QStackedWidget;

namespace pv {

struct TDeviceIdentity;

// The window constants of one of the five models.
struct TLimitTwoChannelModel {
    int row;              // row of the device table
    const char *unit;     // the unit of its texts
    const char *familyUnit; // the unit of its family's texts
    const char *helpFolder;
    uint8_t deviceType;
    uint8_t variant;
    bool twoChannel;      // ZP36500, ZP6150
    bool configCheck;     // the 500 ms configuration check (all but the ZV58300)
    bool alarmAtStart;    // the start-up tick refreshes the alarm kind (ZV58500, ZV58700)
    int measuringPointLength;
};

// The five models by device-table row; nullptr for the other rows.
const TLimitTwoChannelModel *limitTwoChannelModel(int row);


class TLimitTwoChannelFrame : public TEditorForm {
    Q_OBJECT
public:
    TLimitTwoChannelFrame(const TLimitTwoChannelModel &model, QWidget *parent = nullptr);

    const TLimitTwoChannelModel &Model;

    QShortcut *PrintShortcut = nullptr; // the two-channel windows' Ctrl+P while "Drucken ..." is hidden

    // --- entry steps of the transfers ---
    void DeviceLoadData() override;
    void DeviceSaveData() override;
    void DeviceResponse(const uint8_t *buf, int flags, int count) override;

    // The two-channel windows' check; the limit-value windows' rule is their model's.
    virtual void CheckConfigError();

    // --- hooks of the family's record ---
    // The identity found, also for a refused device. (What a read resets, it
    // resets in its chain's scratch record, but for ReadStarts: a failed read
    // changes nothing else.)
    virtual void TakeIdentity(const TDeviceIdentity &identity) = 0;
    // A device read begins (the user did not cancel at the save question),
    // before the identification: what the family resets at the start of
    // every read, also one that then fails.
    virtual void ReadStarts() {}
    virtual int RecordStatus() const = 0;
    virtual void SetRecordStatus(int status) = 0;
    virtual void ControlsToRecord() = 0;
    // The read of an accepted device; its first request reads 3002, 10 registers.
    virtual std::unique_ptr<RequestChain> MakeReadChain() = 0;
    // The write; pcMode false when the device works by its DIP switches;
    // none when the write cannot be made (nothing is sent).
    virtual std::unique_ptr<RequestChain> MakeWriteChain(bool pcMode) = 0;
    // A chain has run to its end: a read's record is committed. A text when
    // the write did less than a full transfer, shown in the popup.
    virtual QString TakeChainEnd(const RequestChain &chain, bool read) = 0;
    // Before the write waits for "Starten": the two-channel windows' lines and
    // pick list of the target parameter set.
    virtual void PrepareWritePopup();
    // Service mode: the device information of the record, after the
    // controls went into it, in a message box; nothing outside the service
    // mode. A click on ImageDipS2 (limit-value windows) or a double click on
    // ImageDipS1 (ZP36500) runs it.
    void ImageDipS2Click();
    virtual QString DeviceInformationText() const = 0;
    // The settings handlers the start-up tick runs (a model's; none by default).
    virtual void EingangComboBoxChange() {}
    virtual void DelayComboBoxChange() {}
    virtual void AlarmRadioGroupClick() {}
    virtual void ButtonFailStandardClick() {}
    virtual void ComboBoxBetriebsartChange() {}
    virtual void ShowConnectionPicture() {}
    // The start-up tick sets the input list to its first item (ZV58300,
    // ZV58500): true when the model has done so, then EingangComboBoxChange runs.
    virtual bool SelectFirstInput() { return false; }

    // The two-channel windows' page control; page 0 is the function-mode overview.
    QStackedWidget *Notebook1 = nullptr;

protected:
    // The picture whose click (or double click) shows the device information.
    void bindDeviceInformation(QWidget *picture, bool doubleClick);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void StartupTick() override;
    void PeriodicTick() override { CheckConfigError(); }
    void AfterReadShown() override;
    void ChainStateChanged() override;
    // Sets the transfer and file controls for a running or ended chain.
    void updateTransferControls();

private:
    bool m_reading = false;
    QWidget *m_infoPicture = nullptr;
    bool m_infoOnDoubleClick = false;
};

} // namespace pv
