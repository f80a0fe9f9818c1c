/*
 * Tests the help seam. helpPageUrl maps keywords that start with "HTML/" to pages below the help
 * base address. showHelpKeyword opens a page through the URL opener, or shows a message when
 * opening fails. The F1 key looks up the keyword of the control, or of its nearest parent that has
 * one. The fixture installs scripted dialogs and a base address before each test and removes both
 * afterwards, so no test leaves them set for the next.
 */
#include "common/ui/dialogs.h"
#include "common/ui/helpseam.h"
#include "support/testsupport.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace {

class HelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pv::setDialogs(&dialogs);
        pv::setHelpBaseAddress(QStringLiteral("https://help.example/parvisto/en/"));
    }
    void TearDown() override
    {
        pv::setDialogs(nullptr);
        pv::setHelpBaseAddress(QString());
    }
    pv::ScriptedDialogs dialogs;
    // Its opened list collects the URLs given to the opener, and its succeeds flag decides whether
    // opening works.
    pv::RecordingUrlOpener browser;
};

} // namespace

TEST_F(HelpTest, KeywordsBecomePagesBelowTheLanguagesBaseAddress)
{
    struct Case {
        const char *keyword, *url; // url "" = not a page of the online help
    } cases[] = {
        {"HTML/", "https://help.example/parvisto/en/"},
        {"HTML/common/select-device.html", "https://help.example/parvisto/en/common/select-device.html"},
        {"HTML/ZK73900/file-open.html", "https://help.example/parvisto/en/ZK73900/file-open.html"},
        {"common/select-device.html", ""},
        {"html/common/x.html", ""},
        {"", ""},
    };
    for (const Case &c : cases) {
        const QUrl url = pv::helpPageUrl(QString::fromLatin1(c.keyword));
        // An empty expected URL means the keyword must give no page. That covers a missing prefix,
        // a lowercase "html/" prefix and an empty keyword.
        if (*c.url)
            EXPECT_EQ(url, QUrl(QString::fromLatin1(c.url))) << c.keyword;
        else
            EXPECT_FALSE(url.isValid() && !url.isEmpty()) << c.keyword;
    }
}

TEST_F(HelpTest, ShowingAKeywordOpensTheBrowserOrTellsTheUser)
{
    EXPECT_TRUE(pv::showHelpKeyword(QStringLiteral("HTML/")));
    EXPECT_EQ(browser.opened, (QList<QUrl>{QUrl(QStringLiteral("https://help.example/parvisto/en/"))}));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // This makes the opener fail. The message box must then tell the user, and its answer is
    // scripted just below.
    browser.succeeds = false;
    dialogs.answerMessage(QMessageBox::Ok);
    EXPECT_FALSE(pv::showHelpKeyword(QStringLiteral("HTML/common/diagnostic.html")));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("Die Hilfe kann nicht angezeigt werden.")));
    // The message ends with the page's address, so the user can see which page failed.
    EXPECT_TRUE(dialogs.messages()[0].endsWith(QStringLiteral("/en/common/diagnostic.html")));
}

// F1 shows the keyword of the control that gets the key, else of its nearest
// parent that has one; a window without any keyword shows nothing.
TEST_F(HelpTest, F1ShowsTheNearestContextKeyword)
{
    QWidget window;
    auto *group = new QWidget(&window);
    auto *withOwn = new QLineEdit(group);
    auto *withoutOwn = new QLineEdit(group);
    pv::setHelpKeyword(&window, QStringLiteral("HTML/zk73300/main.html"));
    pv::setHelpKeyword(withOwn, QStringLiteral("HTML/zk73300/file-open.html"));
    window.show();

    QTest::keyClick(withOwn, Qt::Key_F1);
    // withoutOwn has no keyword of its own, and neither does its group, so the window's keyword is
    // used.
    QTest::keyClick(withoutOwn, Qt::Key_F1);
    // Shift+F1 does not count as the help key and opens nothing.
    QTest::keyClick(withoutOwn, Qt::Key_F1, Qt::ShiftModifier); // not the help key
    EXPECT_EQ(browser.opened,
              (QList<QUrl>{QUrl(QStringLiteral("https://help.example/parvisto/en/zk73300/file-open.html")),
                           QUrl(QStringLiteral("https://help.example/parvisto/en/zk73300/main.html"))}));

    QWidget plain;
    auto *edit = new QLineEdit(&plain);
    plain.show();
    QTest::keyClick(edit, Qt::Key_F1);
    // A window tree with no keyword anywhere adds nothing to what was opened before.
    EXPECT_EQ(browser.opened.size(), 2);
    EXPECT_EQ(pv::contextHelpKeyword(edit), QString());
}
