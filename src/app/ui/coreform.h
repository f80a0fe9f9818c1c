#pragma once
// The main window: the device list, the menus, the status bar and the state
// every other window reads (language, temperature unit, current file, dialogs).

#include "app/settings.h"
#include "common/ui/coreshell.h"
#include "common/ui/dialogs.h"
#include "common/utils.h"
#include "link/portlist.h"

#include <QIcon>
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>

class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QStatusBar;
class QTimer;

namespace pv {

class TCoreForm : public QMainWindow, public TCoreShell {
    Q_OBJECT
public:
    // Runs the window's creation (FormCreate); arguments as
    // QCoreApplication::arguments() gives them, Qt's own options removed.
    explicit TCoreForm(const QStringList &arguments, QWidget *parent = nullptr);
    ~TCoreForm() override;

    // The state read by the editors and service windows (FileName, Language,
    // TemperatureUnit, the file dialogs, StatusPanel1) is the shell's
    // (common/ui/coreshell.h). The print dialog is the seam's
    // dialogs().print(parent, printer).
    QWidget *shellWindow() override { return this; }

    // --- window ---
    QListWidget *ListView1 = nullptr;
    QPushButton *ButtonStart = nullptr;
    QPushButton *ButtonAutoStart = nullptr;
    QPushButton *ButtonClose = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *StatusPanel0 = nullptr; // title and caption of the selected model
    QTimer *Timer1 = nullptr;
    int Timer1Tag = 0; // 4 start-up tick, 3 identification time-out

    QMenu *MenuItem1 = nullptr, *MenuItem2 = nullptr, *MenuItem4 = nullptr;
    QAction *MenuItem9 = nullptr, *MenuItem8 = nullptr, *MenuItem3 = nullptr, *Ntrenn = nullptr;
    std::array<QAction *, 4> NDateiAlt{}; // N1DateiAlt .. N4DateiAlt
    QAction *MenuItem21 = nullptr, *MenuItem22 = nullptr, *MenuItem5 = nullptr, *MenuItem20 = nullptr,
            *MenuItem12 = nullptr;
    QAction *MHilfeThemen = nullptr, *MZurWebsite = nullptr, *MenuItem18 = nullptr, *MenuItem19 = nullptr,
            *MenuItem6 = nullptr, *MenuItem7 = nullptr;

    // The pictures of the device-table rows, index = row; an empty icon when a
    // picture is missing.
    std::array<QIcon, 12> ImageListGeraete64x64;

    // Recent files 1 to 4 (full paths, empty = none), kept in the settings.
    std::array<QString, 4> RecentFiles;

    void SetCaptions();     // every text of the window, also after a language switch
    void UpdateStatusBar(); // panel 1
    void UpdateCaption();   // window caption
    bool IsOnScreen() const;
    void LoadSettings();
    void SaveSettings();
    TSettingsValues settingsValues() const; // what the window keeps in the settings, as it stands
    void FillDeviceList(); // pictures and list items from DeviceNames

public slots:
    void ListView1SelectItem();
    void ListView1DblClick();
    void ButtonStartClick();
    void ButtonCloseClick();
    void MBeendenClick();
    void MEinstellungenKommunikationClick();
    void MUpdatesSuchenClick();
    void Timer1Timer();

    // --- device table and editor launch ---
public slots:
    void Device1Click();
    void Device2Click();
    void Device3Click();
    void Device4Click();
    void Device5Click();
    void Device6Click();
    void Device7Click();
    void Device8Click();
    void Device9Click();
    void Device10Click();
    void Device11Click();
    void Device12Click();

public:
    // The serial link as the main window uses it (ModbusForm; without it the
    // port PortBeforeLink names and nothing to close).
    QString currentPortName() const;       // "-" = none
    // The port the status bar names until ModbusForm exists: the program
    // builds that window once this one is on the screen and sets here the
    // port it will take, so the window shows it from the start.
    QString PortBeforeLink = kNoPort;
    // Builds the windows that live for the run when they are not built yet;
    // the window calls it before it first needs one of them (start-up tick,
    // port dialog, editor, about box, identification). Empty where they are
    // set up by whoever made the window.
    std::function<void()> RequireSharedWindows;
    bool portDialogBeforeEditor() const;   // the port dialog's "COM-Port Auswahl anzeigen"
    void showPortDialog();                 // the port dialog, modal
    void setPortDialogCaptions();          // its caption, Label1 and CheckBox1 texts
    virtual void closeLinkIfOpen();        // closes the serial port when it is open

    // --- identification ---
public:
    // Identifies the connected device into DeviceIdentity (link/identification.h)
    // within 3000 ms; the handler installed before is put back. False without a
    // port, when the port cannot be opened, on a broken answer or time-out.
    bool DetectDevice() override;
    bool AutoSelectDevice();
    void identificationTimeout(); // Timer1 with Tag 3
    // Ends a running identification at once, as failed (the user cancelled the
    // transfer it serves); nothing when none runs.
    void CancelIdentification() override;
public slots:
    void ButtonAutoStartClick();
private:
    bool m_identifying = false;          // one identification at a time
    std::function<void()> m_identifyEnd; // ends the wait of the running identification

    // --- language and help ---
public:
    void SetLanguage(const QString &code);
public slots:
    void MSpracheClick(QObject *sender) override; // sender's property "Tag": 0 de, 1 en, 2 fr
    void MHilfeThemenClick(QObject *sender = nullptr) override;
    void MZurWebsiteClick(QObject *sender = nullptr) override;
    void MHilfeAboutClick(QObject *sender = nullptr) override;

    // --- recent files and opening a file ---
public:
    void UpdateRecentFiles() override;
    // Lists the file first, selects the model its type and variant bytes name
    // and opens that model's editor, which loads it; "Datei fehlerhaft!" when
    // no listed model fits.
    void OpenDeviceFile(const QString &path);
    // The device-table row of a parameter file, -1 when none (a file that
    // cannot be read is reported here).
    int FindFileDevice(const QString &path);
public slots:
    void MDateiOpenClick();
    void N1DateiAltClick(QObject *sender);

protected:
    void showEvent(QShowEvent *event) override;   // FormShow
    void resizeEvent(QResizeEvent *event) override; // FormResize
    void closeEvent(QCloseEvent *event) override; // FormCloseQuery
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate(const QStringList &arguments);
    void FormResize();
    void layoutStatusPanels(); // panel 1 as wide as its text needs, panel 0 the rest
    void openEditor(int row);
    void requireSharedWindows();
    void buildMenus();
    void setMenuPictures(); // the menu's pictures by name; a missing one shows none
};

} // namespace pv
