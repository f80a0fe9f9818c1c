#include "common/catalogue.h"
#include "common/resourcestring.h"
#include "support/testsupport.h"

#include <QSet>

using pv::Catalogue;

namespace {

const QByteArray kPo = R"(msgid ""
msgstr ""
"Language: en\n"

#: main.rsdatei
msgctxt "main.rsdatei"
msgid "Datei"
msgstr "File"

#: other.rsirgendwas
msgid "Speichern"
msgstr "Save"

#: main.rsleer
msgid "Leer"
msgstr ""

#: main.rszweizeilig
msgid "Zeile 1\nZeile 2"
msgstr "Line 1\n"
"Line 2 \"quoted\""
)";

} // namespace

TEST(Catalogue, LookupByIdentifierThenMsgidThenDefault)
{
    const Catalogue cat = Catalogue::parse(kPo);
    struct Case {
        const char *id, *deflt, *expected;
    } cases[] = {
        {"main.rsdatei", "Datei", "File"},            // identifier hit
        {"MAIN.RSDATEI", "egal", "File"},              // identifiers are compared in lower case
        {"main.rsspeichern", "Speichern", "Save"},     // msgid equal to the default text
        {"main.rsunbekannt", "Unbekannt", "Unbekannt"}, // nothing: the default stays
        {"main.rsleer", "Leer", "Leer"},               // an empty translation counts as missing
        {"main.rszweizeilig", "x", "Line 1\nLine 2 \"quoted\""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cat.lookup(QString::fromLatin1(c.id), QString::fromUtf8(c.deflt)),
                  QString::fromUtf8(c.expected))
            << c.id;
}

TEST(Catalogue, LanguageCodesAreTwoLowerCaseLetters)
{
    EXPECT_TRUE(pv::isLanguageCode(QStringLiteral("de")));
    EXPECT_TRUE(pv::isLanguageCode(QStringLiteral("it")));
    for (const char *bad : {"", "d", "DE", "deu", "../x", "d/", "e\u00e9"})
        EXPECT_FALSE(pv::isLanguageCode(QString::fromUtf8(bad))) << bad;
    EXPECT_FALSE(Catalogue::builtIn(QStringLiteral("it")).has_value());
}

// Every resource string of the program must have its entry in each catalogue,
// so that no text falls back to German in another language unnoticed.
TEST(Catalogue, EveryResourceStringHasAnEntryInEachCatalogue)
{
    for (const char *lang : {"de", "en", "fr"}) {
        const auto cat = Catalogue::builtIn(QString::fromLatin1(lang));
        ASSERT_TRUE(cat.has_value()) << lang;
        QStringList missing;
        for (const pv::ResourceString *rs : pv::allResourceStrings())
            if (!cat->hasIdentifier(rs->identifier()))
                missing << rs->identifier();
        EXPECT_TRUE(missing.isEmpty()) << lang << ": " << missing.join(u' ').toStdString();
    }
}

TEST(Catalogue, ResourceStringIdentifiersAreUnique)
{
    QSet<QString> seen;
    for (const pv::ResourceString *rs : pv::allResourceStrings()) {
        EXPECT_FALSE(seen.contains(rs->identifier())) << rs->identifier().toStdString();
        seen.insert(rs->identifier());
    }
}
