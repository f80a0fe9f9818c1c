#pragma once
// The ZV58300 editor's own controls (input range, unit, switching points and
// hysteresis, teach-in, the NE43 overlay and the three range-monitoring
// presets) beside the controls all limit-value editors share. The rules are
// the core's (zv58300_settings, limitdip, limitdiagram); this part shows a
// TZV58300Settings and reads it back.

#include "editors/limit/ui/limitsettingscontrols.h"
#include "editors/limit/zv58300_settings.h"

#include <QObject>
#include <functional>

class QComboBox;
class QDoubleSpinBox;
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
    uint32_t ComputeDipCode();
    void UpdateDipDisplay();

private:
    void convertSpinUnit(QDoubleSpinBox *edit, int &tag, int unit, bool withOffset);
    void setUnitTexts();

    int m_minTag = zv58300::UnitPercent;
    int m_maxTag = zv58300::UnitPercent;
    int m_hystTag = zv58300::UnitPercent;
    bool m_bothLimitsOff = false;
};

} // namespace pv
