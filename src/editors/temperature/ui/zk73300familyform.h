#pragma once
// The one editor design of the ZK73300 family: ZK73300 (Pt), ZK73500 (Ni),
// ZK73700 (KTY) and ZK73900 (thermocouples). The four window classes differ only
// in their model; sensor tables, connection lists and the DIP layout come from
// the core (editors/temperature/zk73300family_*.h).

#include "editors/temperature/ui/temperatureeditorform.h"
#include "editors/temperature/zk73300family_sensors.h"
#include "editors/temperature/zk73300family_texts.h"
#include "editors/temperature/zk73300family_transfer.h"

#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace pv {

class RadioGroup;

class TZkFamilyForm : public TTemperatureEditorForm {
    Q_OBJECT
public:
    TZkFamilyForm(ZkModel model, QWidget *parent);

    const ZkModelInfo &Info;
    const ZkFamilyTexts &Texts;

    // --- controls of the settings ---
    RadioGroup *AusgangRadioGroup;
    RadioGroup *FehlerRadioGroup;
    RadioGroup *KennlinieRadioGroup;

    // The clock of the write's time stamp (tests set it).
    ZkWriteChain::Clock Clock;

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
    void FehlerRadioGroupClick();
    void KennlinieRadioGroupClick();
    void CheckSpan();
    void ShowConnectionPicture();
    uint32_t ComputeDipCode() const override;

    // The selected sensor row, or nullptr.
    const TSensorEntry *SelectedRow() const;
    bool Fahrenheit() const;
    float ToDisplayUnit(float value) const override;
    float FromDisplayUnit(float value) const override;
    float SpanToDisplayUnit(float value) const;

    bool TransferRunning() const override;

    // --- frame hooks ---
    std::optional<TDiagramInputs> DiagramInputs() const override;
    QString DiagramValueCaption(const TDiagramHover &hover) const override;
    QString SensorItemHint(int item) const override;
    void ReportContent(TTemperatureReportContent &content) const override; // report_zk73300family.cpp

private:
    void buildControls();
    // The two error-value items of the output shown.
    void showErrorValueItems();
    void updateTransferControls();
    void ChainStateChanged() override { updateTransferControls(); }

    bool m_spanTooSmall = false;
};

class TZK73300Form : public TZkFamilyForm {
    Q_OBJECT
public:
    explicit TZK73300Form(QWidget *parent = nullptr) : TZkFamilyForm(ZkModel::ZK73300, parent) {}
};

class TZK73500Form : public TZkFamilyForm {
    Q_OBJECT
public:
    explicit TZK73500Form(QWidget *parent = nullptr) : TZkFamilyForm(ZkModel::ZK73500, parent) {}
};

class TZK73700Form : public TZkFamilyForm {
    Q_OBJECT
public:
    explicit TZK73700Form(QWidget *parent = nullptr) : TZkFamilyForm(ZkModel::ZK73700, parent) {}
};

class TZK73900Form : public TZkFamilyForm {
    Q_OBJECT
public:
    explicit TZK73900Form(QWidget *parent = nullptr) : TZkFamilyForm(ZkModel::ZK73900, parent) {}
};

// The open editors of the family (nullptr when none is open).
inline TZK73300Form *ZK73300Form = nullptr;
inline TZK73500Form *ZK73500Form = nullptr;
inline TZK73700Form *ZK73700Form = nullptr;
inline TZK73900Form *ZK73900Form = nullptr;

} // namespace pv
