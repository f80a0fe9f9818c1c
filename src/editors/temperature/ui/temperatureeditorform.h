#pragma once
// The frame every temperature editor window is built on: the window with its
// four buttons, the measuring-point edit and the main menu; the timer that does
// the start-up work once the window is on screen and later waits for a device
// read; the caption; the save and transfer questions; opening and saving
// parameter files; the entries that hand over to the main window and open the
// service windows; the °C/°F switch; translation; the device picture with its
// terminal hints, the transfer diagram and the DIP-switch pictures.
//
// A model editor derives from TTemperatureEditorForm, builds its own controls
// on ClientArea in its constructor and then calls FormCreate(). It fills the
// hooks below; the frame's roles call them. Menu handlers work by role
// (HelpClick, WebSiteClick, AboutClick, ...); where an editor publishes a role
// under another name, it declares that name as a one-line slot calling the role.

#include "editors/temperature/devicedata.h"
#include "editors/temperature/report.h"
#include "editors/temperature/temperaturemodels.h"
#include "editors/temperature/transferdiagram.h"

#include <QDialog>
#include <QImage>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTimer;

namespace pv {

class TComboItemHint;
class THoverLabel;
class RequestChain;

// What an editor hands to a service window it opens.
struct TServiceLaunch {
    enum Kind { Diagnosis, Simulation };
    Kind kind;
    uint8_t ExpectedType;
    uint8_t ExpectedVariant;
    int ExpectedOem;    // -1: a device with OEM number 1 is refused
    QString HelpFolder; // the editor's unit name
    QString mwTemp;     // diagnosis only: "(" + port text + ")" when no port is set
};

// Opens a service window modally for an editor. Empty until the service
// windows exist: then the menu entries open nothing.
using TServiceWindowOpener = std::function<void(QWidget *editor, const TServiceLaunch &)>;
inline TServiceWindowOpener OpenServiceWindow;

class TTemperatureEditorForm : public QDialog {
    Q_OBJECT
public:
    // The DevTimer states.
    enum { TagStartupPending = 101, TagStartupDone = 100, TagWaitForRead = 102 };

    TTemperatureEditorForm(const TTemperatureModel &model, QWidget *parent = nullptr);
    ~TTemperatureEditorForm() override;

    const TTemperatureModel &Model;

    // --- frame controls ---
    QMenuBar *MainMenu1;
    QWidget *ClientArea; // 774 x 475: the model's controls go here at their design places
    QPushButton *LoadButton;
    QPushButton *SaveButton;
    QPushButton *GetButton;
    QPushButton *PutButton;
    QLineEdit *EditMessStelle;
    QLabel *MessstelleLabel;
    QTimer *DevTimer;
    int DevTimerTag = 0;

    QMenu *MenuItem1;   // "Datei"
    QAction *MenuItem3; // "Datei öffnen ..."
    QAction *MenuItem4; // "Speichern"
    QAction *MenuItem5; // "Speichern unter ..."
    QAction *MenuItem6;
    QAction *MenuItem7; // "Export als PDF"
    QAction *MenuItem8; // "Drucken ..."
    QAction *MenuItem9;
    QAction *MenuItem2; // "Zurück zur Geräteauswahl"
    QMenu *MenuGeraet;
    QAction *MenuDeviceLoad;
    QAction *MenuDeviceSave;
    QAction *MenuItem24;
    QAction *MenuDeviceDiag;
    QAction *MenuItem13 = nullptr; // "Simulation ..." (not in every editor)
    QMenu *MenuItem10;             // "Einstellungen"
    std::array<QAction *, 3> LanguageItems{}; // Tag 0 de, 1 en, 2 fr
    QAction *MenuItem17 = nullptr; // separator before the unit entries
    QAction *MenuItem18 = nullptr; // "°C"
    QAction *MenuItem19 = nullptr; // "°F"
    QMenu *HelpMenu;
    QAction *HelpItem;
    QAction *WebItem;
    QAction *HelpSeparator;
    QAction *AboutItem;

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

    bool DiagramValid() const { return Diagram.DiagramValid; }

    // --- roles of the frame ---
    void UpdateCaption();
    bool AskSaveData();
    bool AskTransferToDevice();
    // Closing asks to save; the window stays open on "Abbrechen".
    bool FormCloseQuery();
    void reject() override; // Escape and the close button
    void DevTimerTimer();
    void MenuItem2Click();
    void EditMessStelleChange();
    void LoadButtonClick();
    // True when the file was accepted.
    bool LoadDataFile(const QString &fileName);
    // True when the file was written. sender decides whether the save dialog opens.
    bool SaveButtonClick(QObject *sender);
    void MenuDeviceDiagClick();
    void MenuItem13Click();
    void MenuItem11Click(QObject *sender); // the language entries
    void HelpClick(QObject *sender);
    void WebSiteClick(QObject *sender);
    void AboutClick(QObject *sender);
    void MenuItem18Click(QObject *sender); // the °C and °F entries
    void ApplyLanguage();
    void TranslateUnitStrings(const QString &language);
    void LoadDevicePictures();
    void Image1MouseMove(int x, int y);
    void Image1MouseLeave();
    void DrawTransferDiagram();
    void DiagrammImageMouseMove(int x, int y);
    void DiagrammImageMouseLeave();
    void UpdateDipDisplay();

    // Shows a record value (°C) in a range field in the display unit. Only when
    // the field had to move it into its limits does the field's value come back
    // into the record, so switching the unit back and forth never changes it.
    void ShowRangeValue(QDoubleSpinBox *edit, float &celsius);

    // Installs this window's DeviceResponse on the link (when there is one).
    void InstallResponseHandler();
    // Arms DevTimer to wait for the read that has just started.
    void WaitForRead();
    // The save dialog's proposal when no file is current.
    QString DefaultFileName(const QDate &today) const;
    // "HTML/<folder>/<topic>.html" of a frame control.
    QString HelpKeywordOf(const QString &topic) const;

    // --- hooks each model fills ---
    virtual void InitDeviceRecord() = 0;
    // The model's texts, after the units have been translated.
    virtual void SetCaptions() = 0;
    virtual void SensorComboBoxChange() = 0;
    virtual void RecordToControls() = 0;
    virtual void RefreshAll() = 0;
    virtual void DeviceLoadData() = 0;
    virtual void DeviceSaveData() = 0;
    virtual void DeviceResponse(const uint8_t *buf, int flags, int count) = 0;

    // Start-up tick: the selections made before the first sensor choice.
    virtual void InitialSelections() {}
    // Start-up tick: the initial range 0 to 100 °C. By default through the two
    // range spin edits and the display unit.
    virtual void InitialRange();
    virtual QDoubleSpinBox *RangeStartEdit() const { return nullptr; }
    virtual QDoubleSpinBox *RangeEndEdit() const { return nullptr; }
    virtual QComboBox *SensorComboBox() const { return nullptr; }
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
    // After a parameter file was accepted, before the controls are refilled.
    virtual void AfterFileLoad() {}
    // Whether a transfer chain the model started is still running.
    virtual bool TransferRunning() const;

    // Whether a read or write chain of this window (runChain) is running.
    bool ChainRunning() const { return bool(m_chain); }

    // --- configuration report ---
    // The model's part of the report; content arrives with the record's
    // firmware text. False for a model without a report: the commands do nothing.
    virtual bool ReportContent(TTemperatureReportContent &) const { return false; }
    // The report of the window as it stands now (nothing without the model's part).
    std::optional<TTemperatureReport> CurrentReport() const;
    void MenuItem7Click(); // "Export als PDF"
    void MenuItem8Click(); // "Drucken ..."

protected:
    // The creation steps; a model calls it at the end of its constructor.
    void FormCreate();

    // A change the user made: the record now differs from the file and the device.
    void markUserChange();
    // Sets a range field's limits and shows the record's value (°C) in it. The
    // record keeps its exact value unless the new limits move the shown value;
    // only then does the moved value go back.
    void setRangeFromRecord(QDoubleSpinBox *edit, float &field, double lo, double hi);

    // The model's request chains, at most one at a time: the link's answers go
    // to DeviceResponse, the popup's stop ends the chain, ChainStateChanged()
    // sets the transfer controls, and the first request goes out. The timer
    // waits for a read's end (LoadState 1) unless the model's chain leaves
    // LoadState alone.
    void runChain(std::unique_ptr<RequestChain> chain, bool armReadWait = true);
    // DeviceResponse hands each answer here. An answer no step awaits is
    // dropped, a next request goes out, a failure ends the chain and tells the
    // popup. True when the chain has come to its end: the model takes what it
    // needs from runningChain(), then calls endChain().
    bool chainAnswer(const uint8_t *buf, int flags, int count);
    const RequestChain *runningChain() const { return m_chain.get(); }
    void endChain();
    // The popup gave up (no answer in time) or was closed: the chain is over.
    void chainPopupStateChanged();
    // After a chain started or ended.
    virtual void ChainStateChanged() {}

    void closeEvent(QCloseEvent *event) override; // the close box

private:
    void buildMenus();
    void buildFrameControls();
    void tickUnitItems();
    void launchService(TServiceLaunch::Kind kind);
    void waitForTransferEnd();

    bool m_closeQueried = false;
    std::unique_ptr<RequestChain> m_chain;
};

} // namespace pv
