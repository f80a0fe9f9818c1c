// The switching diagram of the limit-value windows as a user with one
// regional setting and another program language sees it: the values under
// the diagram are written like the switching-point boxes beside them, and a
// language switch redraws the diagram's texts at once.

#include "editors/limit/ui/zv58300form.h"
#include "editors/limit/ui/zv585700form.h"
#include "editors/limit/ui/limitsettingscontrols.h"
#include "support/editorwindowtest.h"
#include "support/systemlocale.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QTest>

using namespace pv;

namespace {

constexpr int RowZV58300 = 7, RowZV58500 = 8;

class ZVSystemNumbers : public pvtest::FreshEditorWindowTest {};

} // namespace

TEST_F(ZVSystemNumbers, DiagramValuesAreWrittenLikeTheBoxes)
{
    struct Case {
        const char *system, *language, *point;
    } cases[] = {
        {"de_DE", "en", ","}, {"en_US", "de", "."}, {"de_DE", "de", ","}, {"fr_FR", "en", ","}, {"en_GB", "fr", "."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.system) + " / " + c.language);
        const pvtest::PretendSystem system(c.system);
        setLanguage(c.language);
        const QString d = QString::fromLatin1(c.point);

        // ZV58500 as designed: MAX alarm at 3 A, hysteresis 1 %.
        auto zv58500 = open<TZV58500Form>(RowZV58500);
        TLimitSettingsControls &shared = *zv58500->Settings->Shared;
        EXPECT_EQ(shared.FloatSpinEditMax->cleanText(), "3" + d + "000");
        EXPECT_EQ(shared.Label17->text(), "3" + d + "000 A");
        EXPECT_EQ(shared.Label18->text(), "2" + d + "970 A");

        // ZV58300 as designed: 0 ... 20 mA, MIN alarm at 50 %.
        auto zv58300 = open<TZV58300Form>(RowZV58300);
        EXPECT_EQ(zv58300->Settings->Shared->FloatSpinEditMin->cleanText(), "50" + d + "0");
        EXPECT_EQ(zv58300->Settings->Shared->Label17->text(), "10" + d + "00mA");
    }
}

TEST_F(ZVSystemNumbers, LanguageSwitchRedrawsTheDiagramAtOnce)
{
    const pvtest::PretendSystem system("de_DE");
    auto ed = open<TZV58500Form>(RowZV58500);
    TLimitSettingsControls &shared = *ed->Settings->Shared;
    const int centre = shared.Label20->x() + shared.Label20->width() / 2;
    struct Step {
        const char *language, *caption;
    } steps[] = {{"en", "Switching point"}, {"fr", "Point de commutation"}, {"de", "Schaltpunkt"}};
    for (const Step &s : steps) {
        setLanguage(s.language);
        ed->ApplyLanguage();
        EXPECT_EQ(shared.Label20->text(), QString::fromUtf8(s.caption)) << s.language;
        // Centred again under its point, whatever the text's width.
        EXPECT_NEAR(shared.Label20->x() + shared.Label20->width() / 2, centre, 1) << s.language;
        EXPECT_EQ(shared.Label17->text(), QStringLiteral("3,000 A")) << s.language;
        EXPECT_EQ(shared.Label18->text(), QStringLiteral("2,970 A")) << s.language;
    }
}

// A switching point typed with a point or a comma is that number on every
// system ("2.5" gave 2,000 A on a German one).
TEST_F(ZVSystemNumbers, TypedSwitchingPointTakesEitherSeparator)
{
    for (const char *systemName : {"de_DE", "fr_FR"}) {
        for (const char *typed : {"2.5", "2,5"}) {
            SCOPED_TRACE(std::string(systemName) + " '" + typed + "'");
            const pvtest::PretendSystem system(systemName);
            auto ed = open<TZV58500Form>(RowZV58500);
            TLimitSettingsControls &shared = *ed->Settings->Shared;
            ed->show();
            shared.FloatSpinEditMax->setFocus();
            shared.FloatSpinEditMax->selectAll();
            QTest::keyClicks(shared.FloatSpinEditMax, QString::fromLatin1(typed));
            QTest::keyClick(shared.FloatSpinEditMax, Qt::Key_Return);
            EXPECT_DOUBLE_EQ(shared.FloatSpinEditMax->value(), 2.5);
            EXPECT_EQ(shared.FloatSpinEditMax->cleanText(), QStringLiteral("2,500"));
            EXPECT_EQ(shared.Label17->text(), QStringLiteral("2,500 A"));
        }
    }
}
