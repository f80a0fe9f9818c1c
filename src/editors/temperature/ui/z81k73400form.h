#pragma once
// The editor window of the Z81K73400 temperature transmitter, on the
// temperature editors' frame: five radio groups and two lists of temperatures
// that make up the device's configuration word, its minimum span, the
// connection picture, and the device transfers. The rules live in the core
// (editors/temperature/z81k73400_*.h); this window reads its controls into the
// word and shows a word in its controls.

#include "editors/temperature/ui/temperatureeditorform.h"
#include "editors/temperature/z81k73400_config.h"
#include "editors/temperature/z81k73400_transfer.h"

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;

namespace pv {

class RadioGroup;

class TZ81K73400Form : public TTemperatureEditorForm {
    Q_OBJECT
public:
    explicit TZ81K73400Form(QWidget *parent = nullptr);

    RadioGroup *SensorRadioGroup;
    RadioGroup *KompensationRadioGroup;
    QGroupBox *MessbereichGroupBox; // " Temperatur-Messbereich "
    QLabel *StartTempLabel;         // "Messbereichsanfang"
    QComboBox *StartTempComboBox;
    QLabel *EndTempLabel;           // "Messbereichsende"
    QComboBox *EndTempComboBox;
    RadioGroup *AusgangRadioGroup;
    RadioGroup *KennlinieRadioGroup;
    RadioGroup *FehlerRadioGroup;

    // The clock of the write's time stamp (tests set it).
    z81k73400::WriteChain::Clock Clock;

    // --- the model's roles ---
    void InitDeviceRecord() override;
    void SetCaptions() override;
    void SensorComboBoxChange() override { SensorRadioGroupClick(); }
    void RecordToControls() override;
    void RefreshAll() override;
    void DeviceLoadData() override;
    void DeviceSaveData() override;
    void DeviceResponse(const uint8_t *buf, int flags, int count) override;
    uint32_t ComputeDipCode() const override;
    TDeviceData WrittenRecord() const override;

    void SensorRadioGroupClick();
    void StartTempComboBoxChange();
    void AusgangRadioGroupClick();
    void FillRangeCombos();
    void CheckSpan();
    void ShowConnectionPicture();
    // The selections of the groups and lists as they stand.
    z81k73400::Selection CurrentSelection() const;

    bool TransferRunning() const override { return ChainRunning(); }

    // --- frame hooks ---
    void InitialRange() override;
    std::optional<TDiagramInputs> DiagramInputs() const override;
    QString DiagramValueCaption(const TDiagramHover &hover) const override;
    void ReportContent(TTemperatureReportContent &content) const override; // report_z81k73400form.cpp

private:
    void buildControls();
    void settingChanged();
    void selectText(QComboBox *box, const QString &text);
    void updateTransferControls();
    void dipSwitchesNotOff();
    void ChainStateChanged() override { updateTransferControls(); }

    bool m_spanTooSmall = false;
    bool m_showingRecord = false; // the controls follow the record, whose words stay
};

// The open Z81K73400 editor (nullptr when none is open).
inline TZ81K73400Form *Z81K73400Form = nullptr;

} // namespace pv
