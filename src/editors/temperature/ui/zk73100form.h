#pragma once
// The editor window of the ZK73100 universal transmitter, on the temperature
// editors' frame: the sensor list built for the device's firmware, connection
// or compensation, measuring range with its minimum span, line resistance and
// manual reference temperature, output range (fixed or adjustable), output
// direction and fault value, and the device transfers. The rules live in the
// core (editors/temperature/zk73100_*.h); this window reads its controls into
// DeviceData and shows DeviceData in its controls.

#include "editors/temperature/ui/temperatureeditorform.h"
#include "editors/temperature/zk73100_sensors.h"
#include "editors/temperature/zk73100_transfer.h"

#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace pv {

class TZK73100Form;

// Open the teach-in and the characteristic window modally for the editor.
// Empty until those windows exist: then the two buttons open nothing.
inline std::function<void(TZK73100Form *)> OpenTeachInWindow;
inline std::function<void(TZK73100Form *)> OpenCharacteristicWindow;

class TZK73100Form : public TTemperatureEditorForm {
    Q_OBJECT
public:
    explicit TZK73100Form(QWidget *parent = nullptr);

    // --- controls of the input side ---
    QToolButton *TabelleBitBtn;
    QToolButton *TeachInBitBtn;

    // --- controls of the output side ---
    QLabel *Label7, *Label8, *Label10; // "Ausgang", "Kennlinie", "bei Fehler"
    QComboBox *AusgangComboBox;
    QComboBox *KennlinieComboBox;
    QComboBox *FehlerComboBox;
    QLabel *Label9;   // "Ausgangsbereich"
    QDoubleSpinBox *OutAnfangFloatSpinEdit;
    QLabel *Label141; // "bis"
    QDoubleSpinBox *OutEndFloatSpinEdit;
    QLabel *Label11;  // unit of the adjustable range
    QLabel *SpanError1;

    // Item i of the sensor list shows the table row in entry i; -1 after the last item.
    std::array<int, zk73100::SensorRowMapSize> SensorRowMap;

    // The clock of the write's time stamp (tests set it).
    zk73100::WriteChain::Clock Clock;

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
    void CheckSpan();
    void ShowConnectionPicture();
    void TeachInBitBtnClick();
    void TabelleBitBtnClick();

    int OutputIndexToCode(int index) const;
    int OutputCodeToIndex(int code) const;
    void AusgangRadioGroupClick();
    // The user's choice of an output (the handler, and the range as its fields show it).
    void AusgangComboBoxChosen();
    void UpdateOutputControls();
    void ShowOutputRangeControls(bool visible);
    void OutAnfangFloatSpinEditChange(QDoubleSpinBox *edited);
    void KennlinieRadioGroupClick();
    void FehlerRadioGroupClick();
    void EnableSaveControls();
    uint32_t ComputeDipCode() const override;

    // The selected table row, or nullptr while the list has no selection.
    const TSensorEntry *SelectedRow() const;
    bool Fahrenheit() const;
    float ToDisplayUnit(float value) const override;
    float FromDisplayUnit(float value) const override;
    float SpanToDisplayUnit(float value) const;
    QString SensorUnitText() const;

    bool TransferRunning() const override { return ChainRunning(); }

    // --- frame hooks ---
    std::optional<TDiagramInputs> DiagramInputs() const override;
    QString DiagramValueCaption(const TDiagramHover &hover) const override;
    QString SensorItemHint(int item) const override;
    QString SettingLabel(const char *field) const override;
    void ReportContent(TTemperatureReportContent &content) const override; // report_zk73100form.cpp

private:
    void buildControls();
    void ChainStateChanged() override { EnableSaveControls(); }
};

// The open ZK73100 editor (nullptr when none is open).
inline TZK73100Form *ZK73100Form = nullptr;

} // namespace pv
