#pragma once
// What a window may ask of the main window, and no more: the state every
// editor and service window reads (language, temperature unit, the current
// parameter file and the open-at-start request), the file dialogs whose
// folders and names the whole program shares, the port panel of the status
// bar, the recent-file list, the identification and the language, help,
// web-site and about entries. The main window (app/ui/coreform.h) implements
// it; a window below the main window includes only this header and reaches it
// through CoreForm, so a change to the main window reaches no editor. Tests
// stand in with a small implementation of their own.

#include "common/ui/dialogs.h"
#include "common/utils.h"

#include <QString>

class QLabel;
class QObject;
class QWidget;

namespace pv {

class TCoreShell {
public:
    virtual ~TCoreShell() = default;

    QString FileName;         // current parameter file
    bool OpenAtStart = false; // the next editor loads SaveDialog1.fileName on its first tick
    // "de", "en", "fr" (the settings may give another code). The core's
    // CurrentLanguage under this name, so core routines read the same value.
    QString &Language = CurrentLanguage;
    int TemperatureUnit = 0; // 0 degC, 1 degF; index into TemperatureUnitText

    FileDialog OpenDialog1{FileDialog::Open};
    FileDialog SaveDialog1{FileDialog::Save};
    FileDialog SavePDFDialog{FileDialog::Save};

    // The status bar's port panel (" " + port name, or " kein COM"); nullptr
    // where there is no status bar.
    QLabel *StatusPanel1 = nullptr;

    // The window the others centre on and hang their boxes on.
    virtual QWidget *shellWindow() = 0;

    // Identifies the connected device into DeviceIdentity (link/identification.h)
    // within 3000 ms; the handler installed before is put back. False without a
    // port, when the port cannot be opened, on a broken answer or time-out.
    virtual bool DetectDevice() = 0;
    // Ends a running identification at once, as failed (the user cancelled the
    // transfer it serves); nothing when none runs.
    virtual void CancelIdentification() = 0;
    // The recent-file entries of the file menu, after FileName changed.
    virtual void UpdateRecentFiles() = 0;

    // The main menu's entries as an editor's menu repeats them; the sender's
    // property "Tag" picks the language: 0 de, 1 en, 2 fr.
    virtual void MSpracheClick(QObject *sender) = 0;
    virtual void MHilfeThemenClick(QObject *sender = nullptr) = 0;
    virtual void MZurWebsiteClick(QObject *sender = nullptr) = 0;
    virtual void MHilfeAboutClick(QObject *sender = nullptr) = 0;
};

// The main window while the program runs (nullptr in core-only tests, or a
// test's own stand-in).
inline TCoreShell *CoreForm = nullptr;

} // namespace pv
