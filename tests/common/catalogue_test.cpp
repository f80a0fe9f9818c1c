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
    EXPECT_EQ(Catalogue::builtIn(QStringLiteral("it")), nullptr);
}

// Every resource string of the program must have its entry in each catalogue,
// so that no text falls back to German in another language unnoticed.
TEST(Catalogue, EveryResourceStringHasAnEntryInEachCatalogue)
{
    for (const char *lang : {"de", "en", "fr"}) {
        const Catalogue *cat = Catalogue::builtIn(QString::fromLatin1(lang));
        ASSERT_NE(cat, nullptr) << lang;
        QStringList missing;
        for (const pv::ResourceString *rs : pv::allResourceStrings())
            if (!cat->hasIdentifier(rs->identifier()))
                missing << rs->identifier();
        EXPECT_TRUE(missing.isEmpty()) << lang << ": " << missing.join(u' ').toStdString();
    }
}

// The German catalogue writes the umlauts the ASCII defaults spell out, and the
// wording the design gives: the device row of the limit-value and two-channel
// reports reads as the temperature reports' does, with its colon kept like the
// rows below it.
TEST(Catalogue, GermanTextsOfTheLimitValueAndTwoChannelWindows)
{
    const Catalogue *de = Catalogue::builtIn(QStringLiteral("de"));
    ASSERT_NE(de, nullptr);
    const struct {
        const char *id, *deflt, *expected;
    } cases[] = {
        {"zv58300report.rsgert", "Geraet:", "Ger\u00e4t:"},
        {"zv585700report.rsgert", "Geraet:", "Ger\u00e4t:"},
        {"zp36500report.rsgert", "Geraet:", "Ger\u00e4t:"},
        {"zp6150report.rsgert", "Geraet:", "Ger\u00e4t:"},
        {"limitsettings.rsdieseeinstellungist", "Diese Einstellung ist nur im PC-Mode moeglich",
         "Diese Einstellung ist nur im PC-Mode m\u00f6glich"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(de->lookup(QString::fromLatin1(c.id), QString::fromLatin1(c.deflt)), QString::fromUtf8(c.expected))
            << c.id;
}

TEST(Catalogue, ResourceStringIdentifiersAreUnique)
{
    QSet<QString> seen;
    for (const pv::ResourceString *rs : pv::allResourceStrings()) {
        EXPECT_FALSE(seen.contains(rs->identifier())) << rs->identifier().toStdString();
        seen.insert(rs->identifier());
    }
}

TEST(Catalogue, BuiltInCataloguesAreParsedOncePerLanguage)
{
    const Catalogue *en = Catalogue::builtIn(QStringLiteral("en"));
    ASSERT_NE(en, nullptr);
    EXPECT_EQ(Catalogue::builtIn(QStringLiteral("en")), en);
    EXPECT_NE(Catalogue::builtIn(QStringLiteral("fr")), en);
    EXPECT_EQ(Catalogue::builtIn(QStringLiteral("it")), nullptr);
    EXPECT_EQ(Catalogue::builtIn(QStringLiteral("it")), nullptr);
}

// A unit's texts follow the language; a language without a catalogue leaves the
// texts of the last language that had one; the German catalogue gives its own
// spelling, not the ASCII default.
TEST(Catalogue, TranslateUnitSwitchesAUnitsTexts)
{
    const pv::ResourceString *closeText = nullptr;
    for (const pv::ResourceString *rs : pv::allResourceStrings())
        if (rs->identifier() == QLatin1String("popup.rsschliessen"))
            closeText = rs;
    ASSERT_NE(closeText, nullptr);
    EXPECT_EQ(closeText->defaultText(), QStringLiteral("Schliessen"));

    struct Step {
        const char *language;
        bool hasCatalogue;
        const char *expected;
    } steps[] = {
        {"en", true, "Close"},
        {"it", false, "Close"},
        {"de", true, "Schlie\u00dfen"},
        {"fr", true, "Fermer"},
        {"FR", false, "Fermer"},
    };
    for (const Step &s : steps) {
        EXPECT_EQ(pv::translateUnit(QString::fromLatin1(s.language), "popup"), s.hasCatalogue)
            << s.language;
        EXPECT_EQ(closeText->text(), QString::fromUtf8(s.expected)) << s.language;
    }
    pv::translateUnit(QStringLiteral("de"), "popup");
}

TEST(Format, FillsPlaceholdersSafely)
{
    struct Case {
        const char *text;
        QStringList args;
        const char *expected;
    } cases[] = {
        {"Mit %s k\u00f6nnen Sie:", {"Parvisto"}, "Mit Parvisto k\u00f6nnen Sie:"},
        {"a%sb%sc", {"\r", "\n"}, "a\rb\nc"},
        {"kein Platzhalter", {"Parvisto"}, "kein Platzhalter"},   // spare argument left out
        {"%s und %s", {"eins"}, "eins und "},                     // missing argument: empty
        {"%s", {}, ""},
        {"100%% von %s", {"x"}, "100% von x"},
        {"%d %x %", {"x"}, "%d %x %"},                            // other sequences stay
        {"%s|%s", {"%s", "b"}, "%s|b"},                           // arguments are not re-read
        {"%S", {"gro\u00df"}, "gro\u00df"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pv::formatList(QString::fromUtf8(c.text), c.args), QString::fromUtf8(c.expected))
            << c.text;
}

TEST(Format, TakesResourceStringsAndPlainTexts)
{
    const pv::ResourceString *notice = nullptr;
    for (const pv::ResourceString *rs : pv::allResourceStrings())
        if (rs->identifier() == QLatin1String("popup.rsunbekanntesgeraet"))
            notice = rs;
    ASSERT_NE(notice, nullptr);
    pv::translateUnit(QStringLiteral("en"), "popup");
    EXPECT_EQ(pv::format(notice->text(), QChar(u'\r'), "\n"),
              QStringLiteral("unknown device!\r\nPlease check for program updates."));
    pv::translateUnit(QStringLiteral("de"), "popup");
    EXPECT_EQ(pv::format(QStringLiteral("%s: %s"), *notice, QStringLiteral("x")).left(18),
              QStringLiteral("unbekanntes Ger\u00e4t!"));
}
