#pragma once
// The controls the three limit-value editors have alike, built into an
// editor's client area: the two notebooks (settings and fault-output page;
// wiring pictures and extended delay page), the switching points with their
// captions, the alarm kind and contact groups, the delay row, the extended
// delay page with its timing picture, the fault-output page, the switching
// diagram with its labels, the device picture with its terminal hints and the
// DIP-switch pictures. The rules live in the core (limitdelay, limitdiagram,
// limitdip); this class shows their results and reads the controls back.
//
// The model's window builds its own controls beside these, connects the
// hooks below and calls the handlers by their role.

#include "editors/limit/limitdelay.h"
#include "editors/limit/limitdiagram.h"
#include "editors/limit/limittouched.h"

#include <QObject>
#include <QList>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QWidget;

namespace pv {

class RadioButtonGroup;
class RadioGroup;
class THoverLabel;

class TLimitSettingsControls : public QObject {
    Q_OBJECT
public:
    TLimitSettingsControls(limit::TLimitModel model, QWidget *area);

    const limit::TLimitModel Model;

    // Settings page and fault-output page.
    QStackedWidget *Notebook2;
    QWidget *Page1;
    QWidget *Page2;
    // Wiring pictures and extended delay page.
    QStackedWidget *Notebook1;
    QWidget *NotebookPageStd;
    QWidget *NotebookPageErweitert;

    // Switching points (on Page1; the model places them).
    QLabel *Label2; // "Eingang"
    QLabel *Label4; // "Schaltpunkte"
    QLabel *Label3; // "Hysterese"
    QLabel *Label10; // "MIN" / "LOW"
    QLabel *Label7;  // "MAX" / "HIGH"
    QLabel *Label8;  // units of the two points
    QLabel *Label9;
    QDoubleSpinBox *FloatSpinEditMin;
    QDoubleSpinBox *FloatSpinEditMax;

    RadioGroup *AlarmRadioGroup;
    RadioGroup *WirkrichtungRadioGroup;

    // Delay row.
    QLabel *Label12;
    QComboBox *DelayComboBox;
    QDoubleSpinBox *FloatSpinEditDelay;
    QLabel *Label13;
    QToolButton *SpeedButtonErweitert;

    // Extended delay page.
    QLabel *Label22, *Label23, *Label24, *Label25;
    QDoubleSpinBox *FloatSpinEditOnDelay, *FloatSpinEditOffDelay, *FloatSpinEditMinTime, *FloatSpinEditMaxTime;
    QLabel *Label37 = nullptr;                      // ZV58500, ZV58700: "Startup delay"
    QDoubleSpinBox *FloatSpinEditStartup = nullptr; // ZV58500, ZV58700
    QLabel *ImageErweitert;
    QLabel *Label30;
    QLabel *Label14;
    QPushButton *Button1;

    // Fault-output page.
    QPushButton *ButtonMeldeausgang;
    QLabel *Label32;
    QGroupBox *CheckGroupFailFlags;
    QList<QCheckBox *> FailItems;
    QLabel *Label33, *Label34;
    QDoubleSpinBox *FloatSpinEditFailDelay, *FloatSpinEditFailMinTime;
    QPushButton *ButtonFailSet;
    QPushButton *ButtonFailStandard;

    // Pictures.
    THoverLabel *Image1;
    QLabel *Image1Overlay;
    QLabel *ImageAnschaltung;
    QLabel *SchaltpunkteImage;
    QLabel *Label16, *Label17, *Label18, *Label19, *Label20, *Label21;

    // DIP switches.
    QLabel *ImageDipS1, *ImageDipS2;
    QLabel *Label5, *Label6;
    QLabel *PCLabel;

    // --- hooks ---
    // The window: a setting changed (by the user, or the delay mode as a
    // record is shown): modified flags and caption.
    std::function<void()> onUserChange;
    // The window: the record's DipCode.
    std::function<void(uint32_t)> onDipCode;
    // The model: everything derived from the settings is drawn again.
    std::function<void()> refreshAll;
    // The model: the DIP word of its settings.
    std::function<uint32_t()> computeDipCode;

    // A change of the user's: the window is marked and everything redrawn.
    void userChange();
    // The same for a change of the user's to a setting, which is marked as
    // touched.
    void userChange(limit::TSetting setting);
    // The settings the user changed since the window last showed a record;
    // the window clears them whenever it shows one.
    limit::TTouched Touched;
    // The user's clicks on the items of a radio group mark the setting (the
    // group's change report comes for the program's changes too). Bound to
    // the group, so items it builds anew count as well.
    void touchOnClick(RadioGroup *group, limit::TSetting setting);
    void touchOnClick(RadioButtonGroup *group, limit::TSetting setting);
    // The DIP word of the settings into the record (input and delay changes).
    void storeDipCode();

    // --- what the controls show ---
    int delayMode() const;
    limit::TDelayTimes times() const;
    void setTimes(const limit::TDelayTimes &t); // as the program: no handler runs
    limit::TFaultSettings fault() const;
    void setFault(const limit::TFaultSettings &f);
    int alarm() const;
    int contact() const;

    // --- roles ---
    void SetCaptions();
    // Mode layout, the extended page following a simple mode (ZV58500,
    // ZV58700), the DIP word into the record, the window marked, redrawn.
    void DelayComboBoxChange();
    void SpeedButtonErweitertClick(QObject *sender);
    void FloatSpinEditDelayChange();
    void ButtonFailSetClick();
    void ButtonFailStandardClick();
    void FloatSpinEditOnDelayEnter(limit::TTimeEdit edit);
    void LoadDevicePictures();
    void Image1MouseMove(int x, int y);
    void Image1MouseLeave();
    void showConnectionPicture(const QString &name);
    void showSwitchingDiagram(const limit::TSwitchingDiagram &d);
    void UpdateDipDisplay(uint32_t word);
    // Both notebooks to their first page.
    void showFirstPages();

    QString Image1Hint;          // the device picture's hint text
    bool Image1ShowHint = false; // whether that hint is switched on

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPointControls(QWidget *page);
    void buildDelayControls(QWidget *area);
    void buildExtendedPage();
    void buildFaultPage();
    void buildPictures();
    void lockNoSupply();
    void placeDiagramLabel(QLabel *label, const limit::TDiagramLabel &l);
    QDoubleSpinBox *timeEdit(QWidget *parent, const char *name, double minimum, double maximum);
};

} // namespace pv
