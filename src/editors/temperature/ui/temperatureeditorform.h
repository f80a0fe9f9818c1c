#pragma once
// The frame every temperature editor window is built on, over the editor base
// (editors/frame/ui/editorform.h) that holds what all twelve editors do alike: the
// temperature record and its parameter files, the start-up order of the
// temperature editors, the device picture with its terminal hints, the
// transfer diagram and the DIP-switch pictures, the °C/°F switch, the
// simulation entry and the configuration report.
//
// A model editor derives from TTemperatureEditorForm, builds its own controls
// on ClientArea in its constructor and then calls FormCreate(). It fills the
// hooks below; the frame's roles call them. Menu handlers work by role
// (HelpClick, WebSiteClick, AboutClick, ...); where an editor publishes a role
// under another name, it declares that name as a one-line slot calling the role.

#include "editors/frame/tagtext.h"
#include "editors/frame/ui/editorform.h"
#include "editors/temperature/devicedata.h"
#include "editors/temperature/report.h"
#include "editors/temperature/temperaturemodels.h"
#include "editors/temperature/transferdiagram.h"

#include <QImage>
#include <cstdint>
#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

namespace pv {

class RadioGroup;
class TComboItemHint;
class THoverLabel;

class TTemperatureEditorForm : public TEditorForm {
    Q_OBJECT
public:
    TTemperatureEditorForm(const TTemperatureModel &model, QWidget *parent = nullptr);

    const TTemperatureModel &Model;

    QAction *MenuItem13 = nullptr; // "Simulation ..." (not in every editor)
    QAction *MenuItem17 = nullptr; // separator before the unit entries
    QAction *MenuItem18 = nullptr; // "°C"
    QAction *MenuItem19 = nullptr; // "°F"

    // --- pictures ---
    THoverLabel *Image1;
    QLabel *Image1Overlay;
    QString Image1Hint;          // the device picture's hint text
    bool Image1ShowHint = false; // whether that hint is switched on
    THoverLabel *DiagrammImage;
    QLabel *ValueLabel;
    QImage DiagramPicture;       // the last drawn diagram (the reports reuse it)
    TTransferDiagram Diagram;    // curve state of the last draw
    QLabel *ImageDipS1 = nullptr;
    QLabel *ImageDipS2 = nullptr;
    QLabel *LabelS1 = nullptr;
    QLabel *LabelS2 = nullptr;
    QLabel *PCLabel = nullptr;   // the PC-mode note (not in every editor)
    QImage DipS1Picture, DipS2Picture;
    TComboItemHint *ItemHint = nullptr;

    // --- the models' controls (nullptr where a model has none) ---
    QLabel *Label1 = nullptr;           // model title
    QLabel *SpanError = nullptr;        // the minimum-span warning
    QLabel *ImageAnschaltung = nullptr; // the connection picture
    QString ConnectionPicture;          // the picture shown in ImageAnschaltung
    QLabel *Label2 = nullptr;           // "Sensortyp"
    QLabel *Label3 = nullptr;           // "Anschluss" / "Kompensation"
    QLabel *Label4 = nullptr;           // "Messbereich"
    QComboBox *SensorCombo = nullptr;   // objectName "SensorComboBox"
    QComboBox *KompensationComboBox = nullptr;
    QDoubleSpinBox *AnfangFloatSpinEdit = nullptr;
    QDoubleSpinBox *EndFloatSpinEdit = nullptr;
    QLabel *Label137 = nullptr; // "bis"
    QLabel *Label138 = nullptr; // unit after the end
    QLabel *Label139 = nullptr; // unit after the start
    QLabel *Label142 = nullptr, *Label144 = nullptr; // line resistance caption and unit
    QLineEdit *EditOfs2Wire = nullptr;
    QLabel *Label143 = nullptr, *Label145 = nullptr; // manual reference temperature caption and unit
    QLineEdit *EditManTemp = nullptr;

    bool DiagramValid() const { return Diagram.DiagramValid; }

    // --- roles of the temperature frame ---
    void MenuItem13Click();
    void MenuItem18Click(QObject *sender); // the °C and °F entries
    void LoadDevicePictures() override;
    void Image1MouseMove(int x, int y);
    void Image1MouseLeave();
    void DrawTransferDiagram();
    void DiagrammImageMouseMove(int x, int y);
    void DiagrammImageMouseLeave();
    void UpdateDipDisplay();

    // Shows the record's measuring point, a control character as a blank; the
    // record keeps the tag's bytes until the user edits it, and takes them
    // back when an edit ends on the text shown.
    void ShowMeasuringPoint();
    // Shows a record value (°C) in a range field in the display unit. Only when
    // the field had to move it into its limits does the field's value come back
    // into the record, so switching the unit back and forth never changes it.
    void ShowRangeValue(QDoubleSpinBox *edit, float &celsius);
    // The range fields' change handlers: a user's edit goes into the record
    // (from the display unit); any change marks the window and refreshes it.
    void AnfangFloatSpinEditChange(bool userEdit);
    void EndFloatSpinEditChange(bool userEdit);
    // The line resistance and the manual reference temperature (in the
    // display unit) as typed go into the record; one the user has not typed
    // keeps the value it came with, whatever its bytes.
    void EditOfs2WireChange();
    // A record value as the line-resistance and reference-temperature edits
    // show it: one decimal, five significant digits, the exponent form for a
    // value too large for that ("3,0E+38"), short enough to stand whole in
    // the edit, so that no size reads as a plausible number.
    static QString LineRowText(double value);

    // --- hooks each model fills ---
    virtual void SensorComboBoxChange() = 0;
    // Start-up tick: the selections made before the first sensor choice; by
    // default the first sensor and connection of the lists.
    virtual void InitialSelections();
    // Start-up tick: the initial range 0 to 100 °C. By default through the two
    // range spin edits and the display unit.
    virtual void InitialRange();
    virtual QDoubleSpinBox *RangeStartEdit() const { return AnfangFloatSpinEdit; }
    virtual QDoubleSpinBox *RangeEndEdit() const { return EndFloatSpinEdit; }
    virtual QComboBox *SensorComboBox() const { return SensorCombo; }
    // Record °C <-> display unit for the selected sensor row.
    virtual float ToDisplayUnit(float value) const { return value; }
    virtual float FromDisplayUnit(float value) const { return value; }
    // The diagram's inputs from the controls; nothing while a list has no selection.
    virtual std::optional<TDiagramInputs> DiagramInputs() const { return std::nullopt; }
    // The value text under the diagram for the pointer's values.
    virtual QString DiagramValueCaption(const TDiagramHover &) const { return {}; }
    virtual uint32_t ComputeDipCode() const { return 0; }
    // The hint text of a sensor-list item (empty for none).
    virtual QString SensorItemHint(int) const { return {}; }

    // --- the base's hooks, for the temperature record ---
    QString MeasuringPointText() const override;
    void SetMeasuringPoint(const QString &text) override;
    QString ReadDataFile(const QString &fileName) override;
    QByteArray FileBytes() override;

    // --- configuration report ---
    // The model's part of the report; content arrives with the record's
    // firmware text. Every model has one, so the report commands always act.
    virtual void ReportContent(TTemperatureReportContent &) const = 0;
    // The report of the window as it stands now.
    TTemperatureReport CurrentReport() const;
    void MenuItem7Click() override; // "Export als PDF"
    void MenuItem8Click() override; // "Drucken ..."

protected:
    // The model title at its place over the controls: bold, a quarter larger.
    void buildTitleLabel();
    // A warning in bold red at its place, hidden until it applies.
    static QLabel *buildWarningLabel(QWidget *parent, const char *name, const QRect &place, const QString &text = {});
    // The row of the line resistance of a 2-wire connection and the manual
    // reference temperature of a thermocouple, hidden; never both show.
    void buildLineRow(int y, const QString &lineCaption, const QString &ohm, const QString &manualCaption,
                      const QString &unit);
    void showLineRow(bool lineResistance, bool manualTemperature);
    // Shows a span warning, with its two fields light red while it applies.
    static void showSpanWarning(QLabel *warning, QWidget *start, QWidget *end, bool tooSmall);
    // The transfer controls: a running chain keeps every one off, so nothing
    // starts a second chain on top of it; settings that cannot be written keep
    // the write and the file save off, and with menusNeedWritable the device
    // menu's entries too.
    void enableTransferControls(bool writable, bool menusNeedWritable);

    // The creation steps; a model calls it at the end of its constructor.
    void FormCreate();
    void StartupTick() override;
    TServiceLaunch DiagnosisLaunch() const override;

    // The entry steps every model's read takes before its chain: the popup
    // with the read's line, a chosen port, the identification, and the device
    // found being this model, with the record's status for the popup's failure
    // text. The identity found goes into the record for a refused device, and
    // for an accepted one unless identityWithChain: then the model hands it to
    // its chain with the record, so that a read that fails on the way leaves
    // the record as it was. True: the read may start.
    bool BeginDeviceRead(const QString &actionLine, bool identityWithChain = false);
    // The entry steps of a write that starts at once: the popup, a chosen port,
    // the identification and the model, with the status as for a read.
    bool BeginDeviceWrite(const QString &actionLine);
    // The entry steps of a write that waits for the popup's "Starten": then a
    // chosen port, the identification and the model, the record's status left
    // as it is. pcMode: the device works with the PC setting; when it does
    // not, dipWarning shows with the bar at half way first.
    bool BeginStartedWrite(const QString &actionLine, const QString &dipWarning, bool &pcMode);
    // The identity of the last identification, into a record.
    static void TakeIdentity(TDeviceData &data);
    // Whether the record a write would send keeps the model's field rules
    // and every value the user typed is a number; when it does not, the popup
    // names the setting as the window labels it and ends, and nothing of the
    // record is sent. pcMode false: the device takes only the measuring
    // point, which holds anything.
    bool RecordWritable(bool pcMode = true);
    QString RefusedSetting() const override;
    // The same rules for the record as it would be filed.
    QString FileRefusedSetting() const override;
    void AfterReadShown() override;
    // The window's label of the setting a record field holds, as it reads now.
    virtual QString SettingLabel(const char *field) const;
    // The record a write sends (by default the window's record).
    virtual TDeviceData WrittenRecord() const { return DeviceData; }

    // Shows a record's item in a radio group as a new window shows it: the
    // group goes quietly back to the item a new window has selected (the
    // first), so that its click, which stores the item, runs exactly where a
    // new window's would. What the user picked before a read or a file load
    // decides nothing of what the record keeps.
    static void showRecordItem(RadioGroup *group, int index);

    // Sets a range field's limits and shows the record's value (°C) in it. The
    // record keeps its exact value unless the new limits move the shown value;
    // only then does the moved value go back.
    void setRangeFromRecord(QDoubleSpinBox *edit, float &field, double lo, double hi);

private:
    // A port is chosen and a device answered the identification; else the
    // popup fails, with status 1 where no device answered.
    bool deviceAnswered();
    // The device found is another model: status 0, or 2 for a customer-specific one, and the popup fails.
    bool refuseDevice();
    void buildTemperatureControls();
    void buildTemperatureMenus();
    void tickUnitItems();
    // The setting of the record that breaks a rule or holds a typed value
    // that is not a number, as the window labels it; empty when none does.
    QString recordRefusal(const TDeviceData &record) const;
    bool m_writeInPcMode = true; // what the write being checked sends: the whole record, or only the tag
    // The tag the edit was last given: its bytes go out again while the edit
    // holds the text shown for them.
    TShownTag m_shownTag;
    // The user has typed the line resistance, the manual reference
    // temperature, since the record last came from a device or a file.
    bool m_lineOffsetTyped = false;
    bool m_manualTemperatureTyped = false;
};

// A label's text, with the label sized to it.
void setLabelText(QLabel *label, const QString &text);
// A number typed with either decimal separator; text that is no (finite)
// number counts as 0.
float typedNumber(const QString &text);
// A label's text as a setting's name: without the blanks and colon around it.
QString labelCaption(const QString &text);

} // namespace pv
