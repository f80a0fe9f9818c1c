/*
 * Tests the about dialog TAboutForm. FormShow fills its texts from pv::CurrentLanguage and its
 * check box from pv::ShowStartInfo, and the close button dismisses the dialog. Both globals are
 * shared with the rest of the program, so the fixture resets them to de and true after each test.
 * Each test gets a new form as a fixture member.
 */
#include "common/programstate.h"
#include "common/resourcestring.h"
#include "common/ui/aboutform.h"
#include "common/utils.h"
#include "support/testsupport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

using pv::TAboutForm;

namespace {

// Puts the language and the start flag back after each test.
class AboutTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        pv::CurrentLanguage = QStringLiteral("de");
        pv::ShowStartInfo = true;
    }
    // A member of the fixture, so every test starts with a form that has never been shown or
    // closed.
    TAboutForm form;
};

} // namespace

TEST_F(AboutTest, TextsInEachLanguage)
{
    struct Case {
        const char *language, *description, *heading, *firstNote, *checkBox, *button, *productLine;
    } cases[] = { // in this order: each language follows another one
        {"de", "Programmier- und Diagnoseprogramm", "Mit Parvisto k\u00f6nnen Sie:",
         "1) Offline die ben\u00f6tigte Schalterstellung ermitteln", "Diese Info beim Start zeigen",
         "Info schlie\u00dfen", "Messumformer, Grenzwertschalter, Trennverst\u00e4rker"},
        {"en", "Programming and Diagnostics Program", "With Parvisto  you can:",
         "1) Offline create the required DIP switch setting", "Show this infomation at startup", "Close info",
         "Transmitters, limit-value switches, isolating amplifiers"},
        {"fr", "Programmation et programme de diagnostic", "Gr\u00e2ce \u00e0\u00a0 Parvisto, vous pouvez:",
         "1) D\u00e9finir hors ligne la position des micro-interrupteur de l'appareil",
         "Pr\u00e9senter ces informations au d\u00e9marrage", "Fermer info",
         "Transmetteurs, d\u00e9tecteurs de seuil, isolateurs galvaniques"},
    };
    // FormShow runs after each language change, because the texts come from the language current
    // at that call.
    for (const Case &c : cases) {
        pv::CurrentLanguage = QString::fromLatin1(c.language);
        form.FormShow();
        EXPECT_EQ(form.LabelDescription->text(), QString::fromUtf8(c.description)) << c.language;
        EXPECT_EQ(form.Label1->text(), QString::fromUtf8(c.heading)) << c.language;
        const QStringList notes = form.Memo2->toPlainText().split(u'\n');
        ASSERT_EQ(notes.size(), 4) << c.language;
        EXPECT_EQ(notes[0], QString::fromUtf8(c.firstNote)) << c.language;
        EXPECT_TRUE(notes[3].startsWith(u'4')) << c.language;
        EXPECT_EQ(form.CheckBoxStartinfo->text(), QString::fromUtf8(c.checkBox)) << c.language;
        EXPECT_EQ(form.Button1->text(), QString::fromUtf8(c.button)) << c.language;
        // The legal lines are checked by position: the maker's name at 1, the product line at 2,
        // and the second contact line at 4.
        const QStringList legal = form.Memo1->toPlainText().split(u'\n');
        ASSERT_EQ(legal.size(), 5) << c.language;
        EXPECT_TRUE(legal[0].contains(QLatin1String("Vorka"))) << c.language;
        EXPECT_EQ(legal[1], QLatin1String(pv::MakerName));
        EXPECT_EQ(legal[2], QString::fromUtf8(c.productLine)) << c.language;
        EXPECT_EQ(legal[4], QLatin1String(pv::MakerContactLines[1]));
        // The maker is fictional: no line may carry a number someone could really be called on.
        static const QRegularExpression phone(QStringLiteral("\\d[\\d /()-]{6,}\\d"));
        for (const QString &line : legal)
            EXPECT_FALSE(phone.match(line).hasMatch()) << line.toStdString();
        EXPECT_FALSE(form.Label2->text().isEmpty());
    }
    EXPECT_FALSE(form.Image1->pixmap().isNull()); // IDB_ABOUT
}

// A language without a catalogue shows the unit's defaults (at start no other
// language has been shown); the description's placeholder gets the maker.
TEST_F(AboutTest, LanguageWithoutCatalogueShowsTheDefaults)
{
    // Every string of the about unit is reset to its default first. A language without a catalogue
    // keeps whatever texts were set last, so texts left by earlier tests would otherwise show.
    for (const pv::ResourceString *rs : pv::allResourceStrings())
        if (QByteArray(rs->unit()) == "about")
            rs->setText(rs->defaultText());
    pv::CurrentLanguage = QStringLiteral("it");
    form.FormShow();
    EXPECT_EQ(form.LabelDescription->text(), QStringLiteral("Einstellprogramm fuer Vorka-Geraete"));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Verwendungshinweis"));
    EXPECT_EQ(form.Memo2->toPlainText(),
              QStringLiteral("Verwendungshinweis1\nVerwendungshinweis2\nVerwendungshinweis3\nVerwendungshinweis4"));
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Close info"));
    // Switching back to de shows that a language with a catalogue replaces the defaults again.
    pv::CurrentLanguage = QStringLiteral("de");
    form.FormShow();
    EXPECT_EQ(form.LabelDescription->text(), QStringLiteral("Programmier- und Diagnoseprogramm"));
}

// The check box shows the start flag when the box is prepared; the user's
// choice survives the box losing and regaining the focus.
TEST_F(AboutTest, StartCheckBoxIsSetOnlyWhenPrepared)
{
    // Both flag values are tried, so a box stuck in one state cannot pass.
    for (bool flag : {true, false}) {
        pv::ShowStartInfo = flag;
        form.FormShow();
        EXPECT_EQ(form.CheckBoxStartinfo->isChecked(), flag);
    }
    pv::ShowStartInfo = true;
    form.FormShow();
    form.show();
    form.CheckBoxStartinfo->setChecked(false);
    // The window events are sent directly, without a real focus change, to show that activation
    // does not reapply the flag over the user's choice.
    QEvent deactivate(QEvent::WindowDeactivate), activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&form, &deactivate);
    QCoreApplication::sendEvent(&form, &activate);
    EXPECT_FALSE(form.CheckBoxStartinfo->isChecked());
    EXPECT_TRUE(pv::ShowStartInfo); // taken over only by the caller after closing
}

TEST_F(AboutTest, CloseButtonClosesAsCancel)
{
    form.FormShow();
    form.show();
    // click() emits the button's signal synchronously, so visibility and result can be checked
    // right after it.
    form.Button1->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), int(QDialog::Rejected));
    EXPECT_EQ(form.size(), QSize(417, 378));
}
