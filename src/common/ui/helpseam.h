#pragma once
// Online help and the maker's web site. Windows and controls carry help keywords
// ("HTML/" + folder + "/" + page); F1 shows the keyword of the focused control
// (or of its nearest parent that has one) as a page below the online help's base
// address for the current language. Every web address the program opens goes
// through one door, so tests can see what would have been opened.

#include <QList>
#include <QString>
#include <QUrl>

class QWidget;

namespace pv {

// The online help; SetLanguage appends the language code and "/".
inline constexpr char OnlineHelpBaseAddress[] = "https://help.vorka.example/parvisto/";
// The maker's web site.
inline constexpr char WebSiteAddress[] = "https://www.vorka.example/";
// Keywords with this prefix belong to the online help.
inline constexpr char HelpKeywordPrefix[] = "HTML/";

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Hands the address to the user's web browser; false when nothing could open it.
    virtual bool openUrl(const QUrl &url) = 0;
};

// The opener in use: QDesktopServices unless a test installed its own.
UrlOpener &urlOpener();
void setUrlOpener(UrlOpener *opener); // not owned; nullptr restores the real one

// For tests: installs itself while it lives and records every address.
class RecordingUrlOpener : public UrlOpener {
public:
    RecordingUrlOpener() { setUrlOpener(this); }
    ~RecordingUrlOpener() override { setUrlOpener(nullptr); }
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return succeeds;
    }
    QList<QUrl> opened;
    bool succeeds = true;
};

// The base address of the help pages (with the language and "/" already added).
void setHelpBaseAddress(const QString &address);
QString helpBaseAddress();

// The page of a keyword: the base address followed by the keyword without "HTML/";
// "HTML/" alone is the language's start page. An invalid QUrl for a keyword that
// does not belong to the online help.
QUrl helpPageUrl(const QString &keyword);

// Opens the page of a keyword; when that is not possible the user is told so.
bool showHelpKeyword(const QString &keyword, QWidget *parent = nullptr);

// Makes F1 show the context help anywhere in the program (once is enough).
void installContextHelp();

// A window's or control's own help keyword, kept in its property "HelpKeyword".
void setHelpKeyword(QWidget *widget, const QString &keyword);
QString helpKeyword(const QWidget *widget);
// The keyword F1 shows for a widget: its own, else its nearest parent's.
QString contextHelpKeyword(const QWidget *widget);

} // namespace pv
