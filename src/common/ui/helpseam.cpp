/*
 * Keeps help keywords as a widget property, turns a keyword into a page address below a stored
 * base address, and opens it through a replaceable URL opener. When the page cannot be opened, the
 * user gets a warning. An application-wide event filter catches plain F1 and looks up the keyword
 * from the watched widget through its parents. The filter is installed at most once, on the first
 * setHelpKeyword or on a direct call. The opener and the base address are file-level state that
 * tests and the language switch replace.
 */
#include "common/ui/helpseam.h"
#include "common/resourcestring.h"
#include "common/ui/dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QWidget>

namespace pv {

// Belongs to the main window's texts: SetLanguage translates it with them.
static const ResourceString rshilfekannnichtangez{"main", "rshilfekannnichtangez",
                                                  "Die Hilfe kann nicht angezeigt werden."};

namespace {

constexpr char kKeywordProperty[] = "HelpKeyword";

class DesktopUrlOpener : public UrlOpener {
public:
    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

UrlOpener *g_opener = nullptr;
QString g_helpBase;

// F1 anywhere in the program: the help of the control that has the focus.
class ContextHelpFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Shift+F1 or Ctrl+F1 pass through untouched; only F1 without modifiers asks for help.
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        // The key reaches the window first and then the control with the focus;
        // the control's own keyword (or its nearest parent's) counts.
        auto *target = qobject_cast<QWidget *>(watched);
        if (!target)
            return false;
        const QString keyword = contextHelpKeyword(target);
        // Returning false without a keyword lets the key go on to the control and its window as
        // usual.
        if (keyword.isEmpty())
            return false;
        // Consuming the event stops the key here, so the focused control never also sees this F1.
        showHelpKeyword(keyword, target->window());
        return true;
    }
};

} // namespace

void installContextHelp()
{
    static ContextHelpFilter *filter = nullptr;
    // Without a QApplication nothing can be filtered, and no flag is set, so a later call still
    // installs it.
    if (filter || !qApp)
        return;
    filter = new ContextHelpFilter(qApp);
    qApp->installEventFilter(filter);
}

UrlOpener &urlOpener()
{
    static DesktopUrlOpener desktop;
    return g_opener ? *g_opener : desktop;
}

void setUrlOpener(UrlOpener *opener) { g_opener = opener; }

void setHelpBaseAddress(const QString &address) { g_helpBase = address; }
QString helpBaseAddress() { return g_helpBase; }

QUrl helpPageUrl(const QString &keyword)
{
    const QLatin1StringView prefix(HelpKeywordPrefix);
    // A keyword without the prefix gives an empty QUrl; with base B, "HTML/Main/x.htm" gives B +
    // "Main/x.htm".
    if (!keyword.startsWith(prefix))
        return QUrl();
    return QUrl(g_helpBase + keyword.mid(prefix.size()));
}

bool showHelpKeyword(const QString &keyword, QWidget *parent)
{
    const QUrl url = helpPageUrl(keyword);
    if (url.isValid() && !url.isEmpty() && urlOpener().openUrl(url))
        return true;
    QString text = rshilfekannnichtangez.text();
    // The address is added only when there was one, so the user can still open it by hand.
    if (!url.isEmpty())
        text += u'\n' + url.toString();
    showMessage(parent, text, QMessageBox::Warning);
    return false;
}

void setHelpKeyword(QWidget *widget, const QString &keyword)
{
    widget->setProperty(kKeywordProperty, keyword);
    installContextHelp();
}

QString helpKeyword(const QWidget *widget)
{
    return widget ? widget->property(kKeywordProperty).toString() : QString();
}

QString contextHelpKeyword(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QString keyword = helpKeyword(w);
        if (!keyword.isEmpty())
            return keyword;
    }
    return QString();
}

} // namespace pv
