#pragma once
// The controls the ZV58500 and ZV58700 editors have beside those every
// limit-value editor has: input and external shunt (ZV58500), AC/DC mode with
// its item explanations, input filter, a hysteresis per switching point and
// the configuration-error note. The rules are the core's (zv585700_settings,
// limitdip, limitdiagram); this part shows a TZV585700Settings and reads it
// back. The switching-point edits show the core's values divided by the
// range's scale (kA for a large external shunt).

#include "editors/limit/ui/limitsettingsform.h"
#include "editors/limit/ui/limitsettingscontrols.h"
#include "editors/limit/zv585700_settings.h"

#include <QObject>
#include <functional>
#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;

namespace pv {

class RadioButtonGroup;
class TComboItemHint;

class TZV585700Controls : public QObject {
    Q_OBJECT
public:
    TZV585700Controls(limit::TLimitModel model, QWidget *area);

    const limit::TLimitModel Model;
    TLimitSettingsControls *Shared;

    QComboBox *EingangComboBox = nullptr; // ZV58500
    QLabel *Label39 = nullptr, *Label40 = nullptr, *Label41 = nullptr, *Label42 = nullptr;
    QDoubleSpinBox *FloatSpinEditShuntV = nullptr, *FloatSpinEditShuntA = nullptr;
    QComboBox *ComboBoxACDC;
    TComboItemHint *ItemHintWindow;
    QLabel *Label31; // "Eingangsfilter"
    QRadioButton *RadioButtonFilterON;
    QRadioButton *RadioButtonFilterOFF;
    RadioButtonGroup *FilterGroup;
    QDoubleSpinBox *FloatSpinEditHystMin;
    QDoubleSpinBox *FloatSpinEditHystMax;
    QLabel *Label11, *Label15; // hysteresis units
    QLabel *ConfError;

    // --- hooks the window connects ---

    zv585700::TZV585700Settings settings() const;
    void showSettings(const zv585700::TZV585700Settings &s);

    // --- roles ---
    void SetCaptions();
    void EingangComboBoxChange();
    void FloatSpinEditShuntVChange();
    void UpdateInputRange();
    void ShowRecordsPointsAgain();
    // The window's record, as the controls were given it before the edits
    // held it within their limits, while the input and shunt that go out are
    // those it was read with; none otherwise.
    std::function<const zv585700::TZV585700Settings *()> recordWhereItsScaleGoesOut;
    void AlarmRadioGroupClick();
    void WirkrichtungRadioGroupClick();
    // True when the settings may be written (no overlapping window).
    bool CheckConfigError();
    void RefreshAll();
    void DrawSwitchingDiagram();
    uint32_t ComputeDipCode() const;

private:
    double scale() const { return m_scale; }

    double m_scale = 1.0; // core units per shown unit of the switching-point edits
};

// The window both models share; TZV58500Form and TZV58700Form name it per model.
class TZV585700Form : public TLimitSettingsForm {
    Q_OBJECT
public:
    TZV585700Form(limit::TLimitModel model, QWidget *parent);

    TZV585700Controls *Settings;

    bool ReportSnapshot(limit::TLimitReportSnapshot &s) override;
    void RefreshAll() override;
    void AlarmRadioGroupClick() override;
    bool SelectFirstInput() override;
    void ShowConnectionPicture() override;
    // The overlap check: the write is refused while the window limits overlap.
    void CheckConfigError() override;

protected:
    void ParametersFromControls(TLimitParameters &p, bool shown) override;
    void ShowParameters(TLimitParameters &p) override;
    void SetModelCaptions() override;

private:
    // What the window writes for the record it showed while nobody touches it.
    TLimitParameters m_writtenAsShown{};
    // The settings the record shown stands for, before the edits held them.
    std::optional<zv585700::TZV585700Settings> m_recordShown;
};

class TZV58500Form : public TZV585700Form {
    Q_OBJECT
public:
    explicit TZV58500Form(QWidget *parent = nullptr);
};

class TZV58700Form : public TZV585700Form {
    Q_OBJECT
public:
    explicit TZV58700Form(QWidget *parent = nullptr);
};

// The open editors, nullptr when none is open.
inline TZV58500Form *ZV58500Form = nullptr;
inline TZV58700Form *ZV58700Form = nullptr;

} // namespace pv
