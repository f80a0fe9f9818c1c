#pragma once
// The editor window of the Z81K74100 universal transmitter, on the temperature
// editors' frame: the 46-row sensor list, connection or compensation by sensor
// class, measuring range with its minimum span, line resistance and manual
// reference temperature, eight output ranges with their error values and the
// characteristic, and the device transfers, whose write ends with the upload of
// the linearisation set the chosen sensor needs, or is refused before it writes
// anything when the program does not have that set. Every temperature is shown in
// degrees Celsius. The rules live in the core (editors/temperature/z81k74100_*.h).

#include "editors/temperature/ui/temperatureeditorform.h"
#include "editors/temperature/z81k74100_sensors.h"
#include "editors/temperature/z81k74100_transfer.h"

#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;

namespace pv {

class RadioGroup;

class TZ81K74100Form : public TTemperatureEditorForm {
    Q_OBJECT
public:
    explicit TZ81K74100Form(QWidget *parent = nullptr);

    RadioGroup *AusgangRadioGroup;
    RadioGroup *KennlinieRadioGroup;
    RadioGroup *FehlerRadioGroup;

    // The clock of the write's time stamp (tests set it).
    z81k74100::WriteChain::Clock Clock;
    // The linearisation set of the last upload (kept until the window closes).
    z81k74100::TUploadBuffer UploadBuffer;
    // Where the write takes the images of the linearisation sets from: the
    // maker's images built into the program unless a test injects others.
    z81k74100::SensorSetSource SensorSets;

    // --- the model's roles ---
    void InitDeviceRecord() override;
    void SetCaptions() override;
    void SensorComboBoxChange() override;
    void RecordToControls() override;
    void RefreshAll() override;
    void DeviceLoadData() override;
    void DeviceSaveData() override;
    void DeviceResponse(const uint8_t *buf, int flags, int count) override;

    void KompensationComboBoxChange();
    void AusgangRadioGroupClick();
    void KennlinieRadioGroupClick();
    void FehlerRadioGroupClick();
    void CheckSpan();
    void ShowConnectionPicture();

    // The selected table row, or nullptr while the list has no selection.
    const TSensorEntry *SelectedRow() const;
    bool TransferRunning() const override { return ChainRunning(); }

    // --- frame hooks ---
    std::optional<TDiagramInputs> DiagramInputs() const override;
    QString DiagramValueCaption(const TDiagramHover &hover) const override;
    QString SensorItemHint(int item) const override;
    void ReportContent(TTemperatureReportContent &content) const override; // report_z81k74100form.cpp

private:
    void buildControls();
    void markUserChange();
    void setRangeFromRecord(QDoubleSpinBox *edit, float &field, double lo, double hi);
    void updateErrorItems();
    void updateTransferControls();
    void ChainStateChanged() override { updateTransferControls(); }
    // The program lacks the set the device needs: the write was refused
    // before anything was sent, or (afterWrite) the settings went out and the
    // check after them found the set missing.
    void sensorSetMissing(int set, bool afterWrite);

    bool m_spanTooSmall = false;
};

// The open Z81K74100 editor (nullptr when none is open).
inline TZ81K74100Form *Z81K74100Form = nullptr;

} // namespace pv
