#include "common/mainstrings.h"
#include "common/programstate.h"
#include "app/ui/coreform.h"
#include "common/catalogue.h"
#include "common/resourcestring.h"
#include "common/ui/aboutform.h"
#include "common/ui/dialogs.h"
#include "common/ui/helpseam.h"
#include "common/utils.h"
#include "link/ui/popupform.h"
#include "mainwindowtest.h"
#include "support/testsupport.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

using namespace pv;

namespace {

// A main window as the program creates it (start-up tick stopped), with the
// popup and the about box, scripted dialogs and a recording browser.
class LanguageHelpTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        ShowStartInfo = true;
        MainWindowTest::SetUp();
        PopupForm = &popup;
        AboutForm = &about;
    }
    void TearDown() override
    {
        PopupForm = nullptr;
        AboutForm = nullptr;
        MainWindowTest::TearDown();
        CurrentLanguage = QStringLiteral("de");
        ShowStartInfo = true;
        for (const char *unit : {"main", "popup", "about"})
            translateUnit(QStringLiteral("de"), unit);
    }
    void chooseLanguage(int tag)
    {
        QAction item;
        item.setProperty("Tag", tag);
        form->MSpracheClick(&item);
    }

    RecordingUrlOpener browser;
    TPopupForm popup;
    TAboutForm about;
};

} // namespace

// Switching languages shows each catalogue's own texts (the German catalogue's,
// not the ASCII defaults), in the main window and the popup alike.
TEST_F(LanguageHelpTest, LanguageMenuSwitchesTheTexts)
{
    struct Step {
        int tag;
        const char *language, *open, *start, *about, *noPort, *cancel, *model;
    } steps[] = {
        {1, "en", "Open ...", "Select Device", "About Parvisto ...", " no COM", "Cancel",
         "Pt Temperature Transmitter ZK 73300"},
        {0, "de", "\u00d6ffnen ...", "Ger\u00e4t ausw\u00e4hlen", "\u00dcber Parvisto ...", " kein COM", "Abbrechen",
         "Pt-Temperatur-Messumformer ZK 73300"},
        {2, "fr", "Ouvrir ...", "S\u00e9lectionner l'appareil", "\u00c0 propos de Parvisto ...", " pas de COM",
         "Annuler", "Pt Transmetteur de temp\u00e9rature ZK 73300"},
        {7, "en", "Open ...", "Select Device", "About Parvisto ...", " no COM", "Cancel",
         "Pt Temperature Transmitter ZK 73300"},
    };
    // A selected model: its title in the status bar follows the language too.
    form->ListView1->setCurrentItem(form->ListView1->item(1));
    for (const Step &s : steps) {
        chooseLanguage(s.tag);
        EXPECT_EQ(form->Language, QString::fromLatin1(s.language)) << s.tag;
        EXPECT_EQ(form->MenuItem9->text(), QString::fromUtf8(s.open)) << s.language;
        EXPECT_EQ(form->ButtonStart->text(), QString::fromUtf8(s.start)) << s.language;
        EXPECT_EQ(form->MenuItem7->text(), QString::fromUtf8(s.about)) << s.language;
        EXPECT_EQ(form->StatusPanel1->text(), QString::fromUtf8(s.noPort)) << s.language;
        EXPECT_EQ(popup.Button1->text(), QString::fromUtf8(s.cancel)) << s.language;
        EXPECT_EQ(form->StatusPanel0->text(), QString::fromUtf8(s.model)) << s.language;
        EXPECT_EQ(form->MenuItem5->text(), QStringLiteral("Fran\u00e7ais")) << s.language;
        EXPECT_TRUE(helpBaseAddress().endsWith(QLatin1String(s.language) + u'/')) << s.language;
    }
}

// A code from the settings: without a catalogue the texts stay German and the
// help still takes the code; a code that is no language never reaches the address.
TEST_F(LanguageHelpTest, CodesWithoutCatalogue)
{
    struct Case {
        const char *code, *helpEnd;
    } cases[] = {{"it", "/parvisto/it/"}, {"..", "/parvisto/en/"}, {"", "/parvisto/en/"}, {"?x", "/parvisto/en/"}};
    for (const Case &c : cases) {
        for (const ResourceString *rs : allResourceStrings()) // as at start
            if (QByteArray(rs->unit()) == "main")
                rs->setText(rs->defaultText());
        form->Language = QString::fromLatin1(c.code);
        form->SetLanguage(form->Language);
        form->SetCaptions();
        EXPECT_EQ(form->MenuItem9->text(), QStringLiteral("Oeffnen")) << c.code;
        EXPECT_TRUE(helpBaseAddress().endsWith(QLatin1String(c.helpEnd))) << c.code;
        EXPECT_TRUE(helpBaseAddress().startsWith(QLatin1String(OnlineHelpBaseAddress))) << c.code;
    }
    chooseLanguage(1);
    form->SetLanguage(QStringLiteral("it")); // the last language's texts stay
    form->SetCaptions();
    EXPECT_EQ(form->MenuItem9->text(), QStringLiteral("Open ..."));
}

TEST_F(LanguageHelpTest, HelpTopicsWebSiteAndContextHelpOpenTheBrowser)
{
    chooseLanguage(1);
    form->MHilfeThemen->trigger();
    form->MZurWebsite->trigger();
    form->show();
    QTest::keyClick(form->ListView1, Qt::Key_F1);
    const QString base = QLatin1String(OnlineHelpBaseAddress);
    EXPECT_EQ(browser.opened, (QList<QUrl>{QUrl(base + QStringLiteral("en/")), QUrl(QLatin1String(WebSiteAddress)),
                                           QUrl(base + QStringLiteral("en/common/select-device.html"))}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// The about box is filled before it shows; unticking its check box switches
// the box off at start, and the next showing reflects that.
TEST_F(LanguageHelpTest, AboutBoxShowsTheProgramAndTakesTheStartOption)
{
    QString title, version, caption, description;
    bool tickedWhenShown = false;
    dialogs.answerModal([&](QDialog *d) {
        auto *box = qobject_cast<TAboutForm *>(d);
        title = box->LabelTitle->text();
        version = box->LabelVersion->text();
        caption = box->windowTitle();
        description = box->LabelDescription->text();
        tickedWhenShown = box->CheckBoxStartinfo->isChecked();
        box->CheckBoxStartinfo->setChecked(false);
        return int(QDialog::Rejected);
    });
    form->MenuItem7->trigger();
    EXPECT_EQ(title, QStringLiteral("Parvisto"));
    EXPECT_EQ(version, QStringLiteral("Version 3.10.0"));
    EXPECT_EQ(caption, QStringLiteral("Parvisto - ") + QLatin1String(CompanyName));
    EXPECT_EQ(description, QStringLiteral("Programmier- und Diagnoseprogramm"));
    EXPECT_TRUE(tickedWhenShown);
    EXPECT_FALSE(ShowStartInfo);

    dialogs.answerModal([&](QDialog *d) {
        tickedWhenShown = qobject_cast<TAboutForm *>(d)->CheckBoxStartinfo->isChecked();
        return int(QDialog::Rejected);
    });
    form->MHilfeAboutClick();
    EXPECT_FALSE(tickedWhenShown);
    EXPECT_FALSE(ShowStartInfo);
}

// 800 ms after start the about box shows unless the user switched it off; the
// Help menu shows it either way.
TEST_F(LanguageHelpTest, StartupTickShowsTheAboutBoxUnlessSwitchedOff)
{
    for (bool startInfo : {true, false}) {
        dialogs.clearShown();
        ShowStartInfo = startInfo;
        form->Timer1Tag = 4;
        form->Timer1->start(800);
        dialogs.answerModal(int(QDialog::Rejected));
        form->Timer1Timer();
        QStringList shown;
        for (const auto &d : dialogs.shown())
            shown << d.text;
        EXPECT_EQ(shown, startInfo ? QStringList{QStringLiteral("AboutForm")} : QStringList{}) << startInfo;
        EXPECT_FALSE(form->Timer1->isActive());

        dialogs.clearShown();
        dialogs.answerModal(int(QDialog::Rejected));
        form->MenuItem7->trigger();
        ASSERT_EQ(dialogs.shown().size(), 1u) << startInfo;
        EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("AboutForm"));
    }
}
