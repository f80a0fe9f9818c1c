/*
 * Routes every message box, modal dialog, file dialog and print dialog through one seam. dialogs()
 * returns the installed seam, or the real one when none is installed. Tests construct
 * ScriptedDialogs to record what would be shown and to answer from queues. Real boxes take the
 * modal window on top as their owner, stay on top when that owner does, and are widened to fit
 * their caption. FileDialog::execute turns its stored folder, name and "description|pattern"
 * filter into a toolkit call and keeps the chosen name.
 */
#include "common/ui/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpacerItem>
#include <QStyle>

namespace pv {

namespace {

// A message box sizes itself to its text and leaves the caption little more
// than its own width, so the window manager cuts the caption of a short box
// ("Pa…o"). A spacer across the box's grid keeps it as wide as its title bar
// needs.
void fitCaption(QMessageBox &box)
{
    // A box whose layout is not a grid is left at its own width.
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    const int width = captionWidth(box);
    // The zero-height spacer sits in a new row spanning every column, so it only sets a minimum
    // width.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// A box belongs to the modal window on top when its own window lies below
// one (the transfer popup over its editor): the window manager then stacks
// the box over that window, which would otherwise cover it, and a box over a
// window that stays on top stays on top too.
QWidget *boxOwner(QWidget *parent)
{
    QWidget *top = QApplication::activeModalWidget();
    // The parent is kept when no modal window is visible or when the parent already lies in that
    // window.
    if (!top || !top->isVisible() || (parent && parent->window() == top))
        return parent;
    return top;
}

void keepOverOwner(QMessageBox &box)
{
    if (box.parentWidget() && box.parentWidget()->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
}

} // namespace

int captionWidth(const QWidget &window)
{
    QFont font = window.font();
    font.setBold(true);
    const int bar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    // The caption's width in bold, plus four title-bar heights of room; for example, a 60-pixel
    // caption with a 20-pixel bar gives 140.
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + 4 * bar;
}

namespace {

class RealDialogs : public DialogSeam {
public:
    QMessageBox::StandardButton message(QWidget *parent, const QString &text, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override
    {
        // The caption is always the program name. The exec result is the standard button that was
        // pressed.
        QMessageBox box(icon, QStringLiteral("Parvisto"), text, buttons, boxOwner(parent));
        box.setDefaultButton(defaultButton);
        keepOverOwner(box);
        fitCaption(box);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    }
    void captionedMessage(QWidget *parent, const QString &caption, const QString &text,
                          QMessageBox::Icon icon) override
    {
        QMessageBox box(icon, caption, text, QMessageBox::Ok, boxOwner(parent));
        keepOverOwner(box);
        fitCaption(box);
        box.exec();
    }
    int execModal(QDialog *dialog) override { return dialog->exec(); }
    QString openFileName(QWidget *parent, const QString &title, const QString &start,
                         const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, title, start, filter);
    }
    // The toolkit's own dialog, whose overwrite question comes after it has added
    // the default suffix; a platform dialog may ask about the name as typed.
    QString saveFileName(QWidget *parent, const QString &title, const QString &start, const QString &filter,
                         const QString &defaultSuffix) override
    {
        QFileDialog dialog(parent, title, start, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setDefaultSuffix(defaultSuffix);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        // This is the first selected file, or empty if none was selected.
        return dialog.selectedFiles().value(0);
    }
    bool print(QWidget *parent, QPrinter *printer) override
    {
        QPrintDialog dlg(printer, parent);
        return dlg.exec() == QDialog::Accepted;
    }
};

RealDialogs &realDialogs()
{
    static RealDialogs real;
    return real;
}

DialogSeam *g_seam = nullptr;

} // namespace

DialogSeam &dialogs() { return g_seam ? *g_seam : realDialogs(); }
void setDialogs(DialogSeam *seam) { g_seam = seam; }

void showMessage(QWidget *parent, const QString &text, QMessageBox::Icon icon)
{
    dialogs().message(parent, text, icon, QMessageBox::Ok, QMessageBox::Ok);
}

void showCaptionedMessage(QWidget *parent, const QString &caption, const QString &text, QMessageBox::Icon icon)
{
    dialogs().captionedMessage(parent, caption, text, icon);
}

QString qtFilter(const QString &pairs)
{
    // For example, "Parameters (*.par)|*.par;*.bak|All|*.*" gives "Parameters (*.par *.bak);;All
    // (*)". A trailing description without a pattern is dropped.
    const QStringList parts = pairs.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts[i + 1];
        pattern.replace(u';', u' ');
        if (pattern == QLatin1String("*.*"))
            pattern = QStringLiteral("*");
        QString desc = parts[i];
        // A description that already names its pattern in brackets keeps it once.
        const qsizetype bracket = desc.indexOf(u'(');
        // The check is greater than 0, so a description that begins with "(" stays whole.
        if (bracket > 0)
            desc = desc.left(bracket).trimmed();
        out << QStringLiteral("%1 (%2)").arg(desc, pattern);
    }
    return out.join(QStringLiteral(";;"));
}

bool FileDialog::execute(QWidget *parent)
{
    QString start = fileName;
    // An absolute name is used as it stands. A relative one is placed in initialDir, or in the
    // home folder when initialDir is not an existing folder; an empty name starts in that folder
    // itself.
    if (!initialDir.isEmpty() && QFileInfo(fileName).isRelative()) {
        const QString folder = QFileInfo(initialDir).isDir() ? initialDir : QDir::homePath();
        start = fileName.isEmpty() ? folder : QDir(folder).filePath(fileName);
    }
    const QString chosen = kind == Open
        ? dialogs().openFileName(parent, title, start, qtFilter(filter))
        : dialogs().saveFileName(parent, title, start, qtFilter(filter), defaultExt);
    // On cancel, fileName keeps its old value.
    if (chosen.isEmpty())
        return false;
    fileName = chosen;
    return true;
}

// Construction installs this seam. The destructor uninstalls it only if it is still the installed
// one, so a later seam is not unhooked.
ScriptedDialogs::ScriptedDialogs() { setDialogs(this); }
ScriptedDialogs::~ScriptedDialogs()
{
    if (&dialogs() == this)
        setDialogs(nullptr);
}

QStringList ScriptedDialogs::messages() const
{
    QStringList out;
    for (const Shown &s : m_shown)
        if (s.kind == QLatin1String("message"))
            out << s.text;
    return out;
}

QMessageBox::StandardButton ScriptedDialogs::message(QWidget *, const QString &text, QMessageBox::Icon,
                                                     QMessageBox::StandardButtons,
                                                     QMessageBox::StandardButton defaultButton)
{
    m_shown.push_back({QStringLiteral("message"), text});
    // When no answer is queued, the default button is returned, as if Enter were pressed.
    if (m_messages.empty())
        return defaultButton;
    auto b = m_messages.front();
    m_messages.pop_front();
    return b;
}

void ScriptedDialogs::captionedMessage(QWidget *, const QString &caption, const QString &text, QMessageBox::Icon)
{
    // Captioned messages appear in messages() but use no queued answer.
    m_shown.push_back({QStringLiteral("message"), text, caption});
}

int ScriptedDialogs::execModal(QDialog *dialog)
{
    m_shown.push_back({QStringLiteral("modal"), dialog->objectName()});
    // When no answer is queued, the result is Rejected. A function answer can fill in the dialog
    // before it returns its code.
    if (m_modals.empty())
        return QDialog::Rejected;
    ModalAnswer a = std::move(m_modals.front());
    m_modals.pop_front();
    if (auto *f = std::get_if<std::function<int(QDialog *)>>(&a))
        return (*f)(dialog);
    return std::get<int>(a);
}

QString ScriptedDialogs::nextFileName(const QString &kind, const QString &title, const QString &start)
{
    // Each request is recorded with its kind, title and start; an empty queue means the user
    // cancelled.
    m_shown.push_back({kind, title, QString(), start});
    if (m_files.empty())
        return {};
    QString f = m_files.front();
    m_files.pop_front();
    return f;
}

QString ScriptedDialogs::openFileName(QWidget *, const QString &title, const QString &start, const QString &)
{
    return nextFileName(QStringLiteral("open"), title, start);
}

QString ScriptedDialogs::saveFileName(QWidget *, const QString &title, const QString &start, const QString &,
                                      const QString &defaultSuffix)
{
    QString name = nextFileName(QStringLiteral("save"), title, start);
    // This mirrors the toolkit's default suffix: "data" with suffix "par" becomes "data.par",
    // while a name that already has a suffix is kept.
    if (!name.isEmpty() && !defaultSuffix.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += u'.' + defaultSuffix;
    return name;
}

bool ScriptedDialogs::print(QWidget *, QPrinter *)
{
    m_shown.push_back({QStringLiteral("print"), QString()});
    // When no answer is queued, printing counts as cancelled.
    if (m_prints.empty())
        return false;
    bool ok = m_prints.front();
    m_prints.pop_front();
    return ok;
}

} // namespace pv
