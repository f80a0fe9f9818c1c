#pragma once
// The base every editor window stands on, whatever its family: the window
// with its four buttons, the measuring-point edit and the main menu; the
// timer with its tasks (start-up tick, periodic tick, wait for a read); the
// caption; the save and transfer questions; closing; opening and saving
// parameter files; the entries that hand over to the main window (language,
// help, web site, about); translation; the diagnosis entry; and the request
// chain of a transfer with its bookkeeping.
//
// A family's frame derives from TEditorForm and gives its traits; it adds its
// record, its menus and its differences through the hooks below, and a model
// builds its controls on ClientArea. Each rule here exists once for all
// twelve editors.

#include "editors/frame/tagtext.h"

#include <QDialog>
#include <QSize>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QDate;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTimer;

namespace pv {

class RequestChain;

// What an editor hands to a service window it opens.
struct TServiceLaunch {
    enum Kind { Diagnosis, Simulation };
    Kind kind;
    uint8_t ExpectedType;
    uint8_t ExpectedVariant;
    int ExpectedOem;    // -1: a device with OEM number 1 is refused
    QString HelpFolder; // the editor's help folder
    QString mwTemp;     // temperature diagnosis only: "(" + port text + ")" when no port is set
    int row = -1;       // device-table row of the editor: which diagnosis window
};

// Opens a service window modally for an editor; empty when none can be opened.
using TServiceWindowOpener = std::function<void(QWidget *editor, const TServiceLaunch &)>;
inline TServiceWindowOpener OpenServiceWindow;

// The texts of the frame's menus, in the window's unit (each unit carries its
// own translations of them).
struct TFrameTexts {
    QString datei, oeffnen, speichern, speichernUnter, exportPdf, drucken, zurueck;
    QString geraet, ausDemGeraetLaden, imGeraetSpeichern, diagnose;
    QString einstellungen, deutsch, english;
    QString hilfe, hilfethemen, zurWebsite, ueber;
};

// What tells one editor's frame from another's.
struct TEditorTraits {
    int row;                  // row of the device table
    uint8_t deviceType;
    uint8_t variant;
    QString helpFolder;       // of the help keywords and the service windows
    std::vector<const char *> units; // the units whose texts the window translates
    QSize clientSize{774, 475};
    // The bytes the record holds for the tag, in the encoding its devices use.
    int measuringPointLength = 16;
    // The bytes a device holds of it, which is all the edit takes from the
    // user: a record may keep more (a file's 18 on the ZP6150), but what the
    // user types must reach the device as shown.
    int measuringPointDeviceLength = 16;
    TTagEncoding tagEncoding = TTagEncoding::Utf8;
    // The measuring point follows the edit on every change (also the
    // program's), not only on the user's typing.
    bool measuringPointFollowsProgram = false;
    bool saveDialogOnSaveButton = true; // "Datensatz speichern" always asks for the file
    bool saveAsOnQuestion = true;       // "Ja" to the save question saves like "Speichern unter ..."
    bool numberWhenNameEmpty = false;   // default file name: the row's Number when its Name is empty
    bool minimizeButton = true;
    // A file opened from the window counts as saved even though showing it
    // marked the record changed.
    bool openedFileCountsAsSaved = false;
    // After the start-up tick and after a read has been waited for, the timer
    // keeps ticking every 500 ms (PeriodicTick).
    bool periodicTick = false;
    // Object names of the language items, of the help menu and its items
    // (help, web site, separator, about).
    std::array<const char *, 3> languageItems{"MenuItem11", "MenuItem12", "MenuItem14"};
    const char *helpMenu = "MenuItem20";
    std::array<const char *, 4> helpItems{"MenuItem15", "MenuItem16", "MenuItem22", "MenuItem21"};
};

class TEditorForm : public QDialog {
    Q_OBJECT
public:
    // The DevTimer tasks.
    enum { TagStartupPending = 101, TagStartupDone = 100, TagWaitForRead = 102 };

    TEditorForm(TEditorTraits traits, QWidget *parent = nullptr);
    ~TEditorForm() override;

    const TEditorTraits Traits;

    // --- frame controls ---
    QMenuBar *MainMenu1;
    QWidget *ClientArea; // the model's controls go here at their design places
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
    QMenu *MenuItem10;                        // "Einstellungen"
    std::array<QAction *, 3> LanguageItems{}; // Tag 0 de, 1 en, 2 fr
    QMenu *HelpMenu;
    QAction *HelpItem;
    QAction *WebItem;
    QAction *HelpSeparator;
    QAction *AboutItem;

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
    void MenuItem11Click(QObject *sender); // the language entries
    void HelpClick(QObject *sender);
    void WebSiteClick(QObject *sender);
    void AboutClick(QObject *sender);
    void ApplyLanguage();
    void TranslateUnitStrings(const QString &language);
    // The menus' captions (a model's SetCaptions gives its unit's texts).
    void ApplyFrameTexts(const TFrameTexts &texts);
    // The title label's text: the model's title in the program's language and its name.
    QString ModelTitle() const;
    virtual void MenuItem7Click() {} // "Export als PDF"
    virtual void MenuItem8Click() {} // "Drucken ..."

    // Installs this window's DeviceResponse on the link (when there is one).
    void InstallResponseHandler();
    // Arms DevTimer to wait for the read that has just started.
    void WaitForRead();
    // The save dialog's proposal when no file is current: measuring point and
    // model name made safe for a file name, and the date.
    QString DefaultFileName(const QDate &today) const;
    // "HTML/<folder>/<topic>.html" of a frame control.
    QString HelpKeywordOf(const QString &topic) const;

    // Whether a request chain of this window (runChain) is running.
    bool ChainRunning() const { return bool(m_chain); }
    // Whether a transfer this window started is still running.
    virtual bool TransferRunning() const;

    // --- hooks each family or model fills ---
    virtual void InitDeviceRecord() = 0;
    // The model's texts, after the units have been translated.
    virtual void SetCaptions() = 0;
    virtual void RecordToControls() = 0;
    virtual void RefreshAll() = 0;
    virtual void DeviceLoadData() = 0;
    virtual void DeviceSaveData() = 0;
    virtual void DeviceResponse(const uint8_t *buf, int flags, int count) = 0;
    virtual void LoadDevicePictures() {}

    // The window's measuring point (record <-> edit text).
    virtual QString MeasuringPointText() const = 0;
    virtual void SetMeasuringPoint(const QString &text) = 0;
    // Reads a parameter file into the record; the message to show when it
    // was refused, empty when it was taken.
    virtual QString ReadDataFile(const QString &fileName) = 0;
    // The bytes of the parameter file of the record as it stands.
    virtual QByteArray FileBytes() = 0;
    // The first step of opening and of saving a file, before any question or
    // dialog: a window with settings pages leaves an edit not yet taken, so
    // that the window shows what the file holds.
    virtual void ShowFilePage() {}
    // Before a file is written: the controls into the record.
    virtual void BeforeFileSave() {}
    // After a parameter file was accepted, before the controls are refilled.
    virtual void AfterFileLoad() {}
    // After the record of a finished read has been shown (ShowReadRecord).
    virtual void AfterReadShown() {}
    // The setting a write must not send (a value the device could not take as
    // it stands), named as the popup tells it; empty when the write may go.
    // Asked only by a write, just before it sends anything.
    virtual QString RefusedSetting() const { return {}; }
    // The setting that stops the record from being filed (a value no file
    // may carry), named as the window labels it; empty when the record may be
    // filed. It depends on the record alone, never on a transfer, and is
    // asked before the file is opened.
    virtual QString FileRefusedSetting() const { return {}; }

protected:
    // The creation steps; a model calls it at the end of its constructor.
    void FormCreate();
    // The start-up tick (once, 100 ms after creation): each family's own order.
    virtual void StartupTick() = 0;
    // The periodic tick of a frame with periodicTick.
    virtual void PeriodicTick() {}

    // Parts of the start-up tick. The link is opened and this window's handler
    // installed when a port is chosen.
    void openLinkAtStart();
    // When the main window opened a parameter file of this model: the file is
    // loaded (true) and the flag cleared.
    bool loadStartFile();
    // Both modified flags cleared, caption again.
    void finishStartup();

    // A change the user made: the record now differs from the file and the device.
    void markUserChange();

    // Identifies the connected device for a transfer (the main window's
    // DetectDevice); "Abbrechen" meanwhile ends the identification at once,
    // and false is returned.
    bool IdentifyDevice();
    // The window's request chains, at most one at a time: the link's answers
    // go to DeviceResponse, the popup's "Abbrechen" stops a read, the first
    // request goes out, and ChainStateChanged() sets the transfer controls.
    // The timer waits for a read's end (LoadState 1) unless the model's chain
    // leaves LoadState alone. Nothing starts once the user has cancelled the
    // popup.
    void runChain(std::unique_ptr<RequestChain> chain, bool armReadWait = true);
    // The same for a write: once its first request is out it runs to its end
    // or to a failure, which the popup tells; "Abbrechen" does not stop it, as
    // a write stopped halfway would leave the device half-written.
    void runWriteChain(std::unique_ptr<RequestChain> chain, bool armReadWait = true);
    // DeviceResponse hands each answer here. An answer no step awaits is
    // dropped, a next request goes out, a failure ends the chain and tells the
    // popup. True when the chain has come to its end: the model takes what it
    // needs from runningChain(), then calls endChain().
    bool chainAnswer(const uint8_t *buf, int flags, int count);
    const RequestChain *runningChain() const { return m_chain.get(); }
    void endChain();
    // The popup gave up (no answer in time) or was closed: the chain is over.
    void chainPopupStateChanged();
    // A read has run to its end and its record is committed: the record just
    // read counts as the device's and is shown now, once. Nothing later shows
    // it again (the timer's tick only ends its wait), so what the user
    // changes from here on stays in the controls with the flags it set.
    void ShowReadRecord();
    // A write's check before it sends anything: when the record holds a
    // setting it must not send (RefusedSetting), the popup ends the transfer
    // naming that setting instead of reporting a communication error, and
    // true is returned.
    bool RefuseUnsendableSetting();
    // After a chain started or ended.
    virtual void ChainStateChanged() {}
    // What the diagnosis entry hands to the diagnosis window.
    virtual TServiceLaunch DiagnosisLaunch() const;
    // Opens a service window modally, then takes the link back.
    void launchService(const TServiceLaunch &launch);
    // Blocks (bounded, events running) until a running transfer has ended.
    void waitForTransferEnd();
    // Asks a question of the frame in the question box: 6 yes, 7 no, 2 cancel.
    int askQuestion(const QString &question, const char *picture);

    void closeEvent(QCloseEvent *event) override; // the close box
    // The window is closing: a wait inside one of its handlers must not go on.
    bool closing() const { return m_closing; }

private:
    void buildMenus();
    void buildFrameControls();
    void backToPeriodicTick();
    // Closing during a transfer: the chain stops, a wait for "Starten" is cancelled.
    void abandonTransfer();
    void startChain(std::unique_ptr<RequestChain> chain, bool armReadWait, std::function<void()> stop);

    bool m_closeQueried = false;
    bool m_closing = false;
    std::unique_ptr<RequestChain> m_chain;
};

} // namespace pv
