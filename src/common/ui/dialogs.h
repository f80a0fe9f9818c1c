#pragma once
// The one door through which the program asks the user something modally:
// message boxes, the question box and other modal windows, file dialogs and the
// print dialog. Tests install a ScriptedDialogs and give the answers in advance,
// so no test ever waits on a real modal dialog.

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <variant>

class QDialog;
class QPrinter;
class QWidget;

namespace pv {

class DialogSeam {
public:
    virtual ~DialogSeam() = default;
    // A message box with the program's caption; returns the button pressed.
    virtual QMessageBox::StandardButton message(QWidget *parent, const QString &text,
                                                QMessageBox::Icon icon,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton) = 0;
    // A message box with a caption of its own (OK only).
    virtual void captionedMessage(QWidget *parent, const QString &caption, const QString &text,
                                  QMessageBox::Icon icon) = 0;
    // Shows a window modally and returns its result (QDialog::exec()).
    virtual int execModal(QDialog *dialog) = 0;
    // File name chosen in an open or save dialog; empty when cancelled. A save
    // dialog adds the default suffix (without the point) to a name typed without
    // one before it asks whether to replace an existing file, so the question
    // and the answer name the file that will be written.
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &start,
                                 const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &title, const QString &start,
                                 const QString &filter, const QString &defaultSuffix) = 0;
    // The print dialog for this printer; false when cancelled.
    virtual bool print(QWidget *parent, QPrinter *printer) = 0;
};

// The seam in use: the real dialogs unless a test installed its own.
DialogSeam &dialogs();
// Installs a seam (not owned); nullptr restores the real dialogs.
void setDialogs(DialogSeam *seam);

// How wide a window must be for the window manager to show its whole caption:
// the caption in bold plus room for the window icon and three buttons, each
// about as wide as the title bar is high.
int captionWidth(const QWidget &window);

// Shorthands used by the windows.
void showMessage(QWidget *parent, const QString &text,
                 QMessageBox::Icon icon = QMessageBox::NoIcon);
void showCaptionedMessage(QWidget *parent, const QString &caption, const QString &text, QMessageBox::Icon icon);

// Turns a filter of pairs "description|pattern|description|pattern" into Qt's
// form "description (pattern);;...".
QString qtFilter(const QString &pairs);

// A file dialog's lasting state, as the main window keeps its open and save
// dialogs: the editors read the chosen file name after the dialog has run.
class FileDialog {
public:
    enum Kind { Open, Save };
    explicit FileDialog(Kind kind) : kind(kind) {}
    // False when cancelled; fileName holds the choice. A start folder that does
    // not exist (a fresh profile without "Documents") gives way to the home
    // folder, so the dialog never proposes the folder's name as a file name.
    bool execute(QWidget *parent);

    Kind kind;
    QString title;
    QString fileName;
    QString initialDir;
    QString filter;     // pairs joined by "|"
    QString defaultExt; // without the point, e.g. "dat"
};

// Answers given in advance, in order. An answer for a modal window may be a
// function that gets the window (already set up by its caller) and returns
// its result, so a test can look at it or press its buttons.
class ScriptedDialogs : public DialogSeam {
public:
    using ModalAnswer = std::variant<int, std::function<int(QDialog *)>>;

    struct Shown {
        QString kind; // "message", "modal", "open", "save", "print"
        QString text; // message text, window objectName, dialog title
        QString caption = {}; // a message box's own caption; empty for the program's
        QString start = {};   // a file dialog's start: folder, or folder and proposed name
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void answerMessage(QMessageBox::StandardButton b) { m_messages.push_back(b); }
    void answerModal(ModalAnswer a) { m_modals.push_back(std::move(a)); }
    void answerFile(const QString &name) { m_files.push_back(name); } // "" = cancel
    void answerPrint(bool ok) { m_prints.push_back(ok); }

    const std::vector<Shown> &shown() const { return m_shown; }
    QStringList messages() const; // texts of the message boxes shown, in order
    void clearShown() { m_shown.clear(); }

    QMessageBox::StandardButton message(QWidget *, const QString &text, QMessageBox::Icon,
                                        QMessageBox::StandardButtons,
                                        QMessageBox::StandardButton defaultButton) override;
    void captionedMessage(QWidget *, const QString &caption, const QString &text, QMessageBox::Icon) override;
    int execModal(QDialog *dialog) override;
    QString openFileName(QWidget *, const QString &title, const QString &, const QString &) override;
    // The scripted name, with the default suffix added as the real dialog adds it.
    QString saveFileName(QWidget *, const QString &title, const QString &, const QString &,
                         const QString &defaultSuffix) override;
    bool print(QWidget *, QPrinter *) override;

private:
    QString nextFileName(const QString &kind, const QString &title, const QString &start); // "" when none

    std::deque<QMessageBox::StandardButton> m_messages;
    std::deque<ModalAnswer> m_modals;
    std::deque<QString> m_files;
    std::deque<bool> m_prints;
    std::vector<Shown> m_shown;
};

} // namespace pv
