#include "common/ui/toolkitlanguage.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>

// Qt's standard buttons follow the program's language, also in a window that
// already exists; a language without a catalogue leaves them as they are.
TEST(ToolkitLanguage, StandardButtonsFollowTheLanguage)
{
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(dir + QStringLiteral("/qtbase_de.qm")) || !QFile::exists(dir + QStringLiteral("/qtbase_fr.qm")))
        GTEST_SKIP() << "Qt's translations are not installed";
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    struct Step {
        const char *language;
        bool follows;
        const char *cancel;
    } steps[] = {
        {"de", true, "Abbrechen"}, {"it", false, "Abbrechen"}, {"fr", true, "Annuler"},
        {"en", true, "Cancel"},    {"..", false, "Cancel"},
    };
    for (const Step &s : steps) {
        EXPECT_EQ(pv::setToolkitLanguage(QString::fromLatin1(s.language)), s.follows) << s.language;
        QCoreApplication::processEvents();
        EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8(s.cancel)) << s.language;
    }
}
