#pragma once
// The main window: the device list, the menus, the status bar and the state
// every other window reads (language, temperature unit, current file, dialogs).

#include "common/ui/dialogs.h"

#include <QMainWindow>
#include <QStringList>

namespace pv {

class TCoreForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TCoreForm(const QStringList &arguments, QWidget *parent = nullptr);
    ~TCoreForm() override;

    // --- state read by the editors and service windows ---
    QString FileName;         // current parameter file
    bool OpenAtStart = false; // the next editor loads SaveDialog1.fileName on its first tick
    QString Language = QStringLiteral("de");
    int TemperatureUnit = 0; // 0 degC, 1 degF

    FileDialog OpenDialog1{FileDialog::Open};
    FileDialog SaveDialog1{FileDialog::Save};
    FileDialog SavePDFDialog{FileDialog::Save};

    // --- window ---

    // --- device table and editor launch ---

    // --- identification ---

    // --- language and help ---

    // --- recent files and opening a file ---
};

// The main window while the program runs (nullptr in core-only tests).
inline TCoreForm *CoreForm = nullptr;

} // namespace pv
