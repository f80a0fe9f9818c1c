/*
 * Swaps the one Qt translator this function installed for one of the requested language, loaded
 * from Qt's translations folder.
 */
#include "common/ui/toolkitlanguage.h"
#include "common/catalogue.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace pv {

bool setToolkitLanguage(const QString &language)
{
    if (!qApp || !Catalogue::builtIn(language))
        return false;
    static QTranslator *installed = nullptr;
    auto next = std::make_unique<QTranslator>();
    const bool found = next->load(QStringLiteral("qtbase_") + language,
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // The old translator is removed even when no new file was found, so Qt's texts fall back to
    // English instead of keeping the previous language.
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    // English is Qt's own language: no file is needed for it.
    if (!found)
        return language == QLatin1String("en");
    installed = next.release();
    QCoreApplication::installTranslator(installed);
    return true;
}

} // namespace pv
