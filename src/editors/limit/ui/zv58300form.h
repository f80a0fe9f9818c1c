#pragma once
// The ZV58300 editor's own controls (input range, unit, switching points and
// hysteresis, teach-in, the NE43 overlay and the three range-monitoring
// presets) beside the controls all limit-value editors share. The rules are
// the core's (zv58300_settings, limitdip, limitdiagram); this part shows a
// TZV58300Settings and reads it back.

#include "editors/limit/ui/limitsettingsform.h"
#include "editors/limit/ui/limitsettingscontrols.h"
#include "editors/limit/zv58300_settings.h"

#include <QObject>
#include <functional>

class QAction;
class QComboBox;
class QDoubleSpinBox;
class QMenu;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace pv {

class RadioButtonGroup;

class TZV58300Controls : public QObject {
    Q_OBJECT
public:
    explicit TZV58300Controls(QWidget *area);

    TLimitSettingsControls *Shared;

    QComboBox *EingangComboBox;
    QLabel *Label31; // "Einheit"
    QComboBox *ComboBoxMWZ;
    QDoubleSpinBox *FloatSpinEditHyst;
    QLabel *Label11;
    QGroupBox *TeachInGroupBox;
    QRadioButton *RadioButtonTeachInOFF;
    QRadioButton *RadioButtonTeachIN1;
    QRadioButton *RadioButtonTeachIN2;
    RadioButtonGroup *TeachInGroup;
    QLabel *SchaltpunkteImageNE43;
    QLabel *LabelNE43;

    // --- hooks the window connects ---
    std::function<void()> onPresetApplied;   // ControlsToRecord

    // What the controls show, and showing a record's settings (the handlers
    // run as for a record: the delay and group handlers mark the window).
    zv58300::TZV58300Settings settings() const;
    void showSettings(const zv58300::TZV58300Settings &s);

    // --- roles ---
    void SetCaptions();
    void EingangComboBoxChange();
    void ComboBoxMWZChange();
    void AlarmRadioGroupClick();
    void WirkrichtungRadioGroupClick();
    void MenuUeberwachungMBClick(int preset);
    void RefreshAll();
    void DrawSwitchingDiagram();
    uint32_t ComputeDipCode();
    void UpdateDipDisplay();

    // The user chose another input range: the value edits take its limits.
    // An edit the user did not change shows the shown record's value whole
    // where the new limits hold it, else at the limit nearest to it; an edit
    // the user changed holds what the new limits allow.
    void EditsToChosenRange();

private:
    // An edit into the unit chosen: the record's value (record) for an edit
    // the user did not change (setting), else the value it holds.
    void convertSpinUnit(QDoubleSpinBox *edit, int &tag, int unit, bool withOffset, limit::TSetting setting,
                         double record);
    void setUnitTexts();
    // The limits of the three value edits by the row and the unit.
    void setValueRanges();
    // The user did not change the edit of the setting since a record was
    // shown: it stands for the record's value.
    bool showsRecord(limit::TSetting setting) const;

    int m_minTag = zv58300::UnitPercent;
    int m_maxTag = zv58300::UnitPercent;
    int m_hystTag = zv58300::UnitPercent;
    bool m_bothLimitsOff = false;
    zv58300::TZV58300Settings m_record;
    bool m_recordShown = false;
};

// The ZV58300 editor window (device-table row of the ZV 58300).
class TZV58300Form : public TLimitSettingsForm {
    Q_OBJECT
public:
    explicit TZV58300Form(QWidget *parent = nullptr);

    TZV58300Controls *Settings;
    QMenu *MenuUeberwachung; // "Ueberwachung einstellen"
    QAction *MenuUeberwachungMB;
    QAction *MenuUeberwachungEMB;
    QAction *MenuUeberwachungERR;

    bool ReportSnapshot(limit::TLimitReportSnapshot &s) override;
    void RefreshAll() override;
    void AlarmRadioGroupClick() override;
    bool SelectFirstInput() override;
    void ShowConnectionPicture() override;
    void MenuUeberwachungMBClick(QObject *sender);

protected:
    void ParametersFromControls(TLimitParameters &p, bool shown) override;
    void ShowParameters(TLimitParameters &p) override;
    void SetModelCaptions() override;

private:
    // What the window writes for the record it showed while nobody touches it.
    TLimitParameters m_writtenAsShown{};
};

// The open ZV58300 editor, nullptr when none is open.
inline TZV58300Form *ZV58300Form = nullptr;

} // namespace pv
