/*
 * Tests SettingsCodec, which loads TSettingsValues from QSettings and saves them back. load
 * returns true when the stored version is absent or differs from the current one, which tells the
 * caller to rewrite. save writes the values in a fixed order, either to QSettings or to a
 * callback. The helpers read and write the same store the codec uses, so the tests can check raw
 * stored values against loaded ones.
 */
#include "common/devicetable.h"
#include "app/settings.h"
#include "support/testsupport.h"

#include <QSettings>

using namespace pv;

namespace {
// A fresh QSettings on the codec's organisation and application names shows exactly what was
// stored, apart from any object the codec holds.
QVariant stored(const char *name)
{
    QSettings s(QStringLiteral("Vorka"), QStringLiteral("Parvisto"));
    return s.value(QString::fromLatin1(name));
}
void put(const char *name, const QVariant &v)
{
    QSettings s(QStringLiteral("Vorka"), QStringLiteral("Parvisto"));
    s.setValue(QString::fromLatin1(name), v);
}
} // namespace

TEST(Settings, FirstStartTakesDefaultsAndAsksForARewrite)
{
    pvtest::CleanSettings clean;
    TSettingsValues v;
    // Language is preset because load must leave it unchanged when nothing is stored; fr stands
    // for whatever the locale gave.
    v.Language = QStringLiteral("fr"); // from the locale
    EXPECT_TRUE(SettingsCodec::load(v));
    EXPECT_EQ(v.PosX, 10);
    EXPECT_EQ(v.PosY, 10);
    EXPECT_EQ(v.DimX, 600);
    EXPECT_EQ(v.DimY, 400);
    EXPECT_EQ(v.Language, QStringLiteral("fr"));
    EXPECT_EQ(v.LoadPath, DefaultDocumentsFolder());
    EXPECT_EQ(v.PDFPath, DefaultDocumentsFolder());
    EXPECT_FALSE(v.LoadPath.isEmpty());
    EXPECT_EQ(v.TempMWZ, 0);
    EXPECT_TRUE(v.StartInfo);
    EXPECT_TRUE(v.ComAutoStart);
    for (const auto &o : v.RowOverrides)
        EXPECT_FALSE(o.has_value());

    // After save, the stored version equals the current one, so the second load reports that no
    // rewrite is needed.
    SettingsCodec::save(v);
    TSettingsValues again;
    EXPECT_FALSE(SettingsCodec::load(again)); // same version now
    EXPECT_EQ(stored("Version").toString(), QStringLiteral("3.10.0"));
    EXPECT_EQ(stored("StartInfo").toInt(), 1);
    // Empty recent-file slots are still written as keys, which is why File4 exists although its
    // text is empty.
    EXPECT_EQ(stored("File1").toString(), QString());
    EXPECT_TRUE(QSettings(QStringLiteral("Vorka"), QStringLiteral("Parvisto")).contains(QStringLiteral("File4")));
}

TEST(Settings, ValuesAreWrittenInTheirFixedOrderAsIntegersAndTexts)
{
    TSettingsValues v;
    v.PosX = 33;
    v.Files = {QStringLiteral("/a.dat"), QStringLiteral("/b.dat"), QString(), QString()};
    v.LoadPath = QStringLiteral("/load");
    v.PDFPath = QStringLiteral("/pdf");
    v.Language = QStringLiteral("de");
    v.TempMWZ = 1;
    v.StartInfo = false;
    QStringList names;
    QList<QVariant> values;
    // The callback overload records every name and value instead of touching QSettings, so both
    // the order and the variant types can be checked.
    SettingsCodec::save(v, [&](const QString &n, const QVariant &value) {
        names << n;
        values << value;
    });
    EXPECT_EQ(names, (QStringList{"PosX", "PosY", "DimX", "DimY", "File1", "File2", "File3", "File4", "LoadPath",
                                  "PDFPath", "Language", "TempMWZ", "Version", "StartInfo"}));
    EXPECT_EQ(values[0].typeId(), QMetaType::Int);
    EXPECT_EQ(values[0].toInt(), 33);
    EXPECT_EQ(values[11], QVariant(1));
    EXPECT_EQ(values[12], QVariant(QStringLiteral("3.10.0")));
    EXPECT_EQ(values[13].typeId(), QMetaType::Int); // a Boolean as the number 0 or 1
    EXPECT_EQ(values[13].toInt(), 0);
}

TEST(Settings, StoredValuesAndTheirFallbacks)
{
    // Each case stores one raw key and checks the loaded field. A language is lowered and cut to
    // two letters. A unit outside 0 and 1 becomes 0. Malformed numbers or Booleans keep their
    // defaults, and numbers given as text are accepted. Row overrides are keyed by device number:
    // 73400 lands in RowOverrides[0] and 6150 in RowOverrides[11].
    struct Case {
        const char *name;
        QVariant value;
        std::function<bool(const TSettingsValues &)> check;
        const char *what;
    } cases[] = {
        {"Language", QStringLiteral("FR"), [](auto &v) { return v.Language == "fr"; }, "capitals, first two letters"},
        {"Language", QStringLiteral("Deutsch"), [](auto &v) { return v.Language == "de"; }, "longer text"},
        {"Language", QString(), [](auto &v) { return v.Language.isEmpty(); }, "empty text: no code"},
        {"TempMWZ", 1, [](auto &v) { return v.TempMWZ == 1; }, "Fahrenheit"},
        {"TempMWZ", 7, [](auto &v) { return v.TempMWZ == 0; }, "unknown unit gives Celsius"},
        {"TempMWZ", -1, [](auto &v) { return v.TempMWZ == 0; }, "negative unit gives Celsius"},
        {"StartInfo", 0, [](auto &v) { return !v.StartInfo; }, "no about box"},
        {"ComAutoStart", 0, [](auto &v) { return !v.ComAutoStart; }, "no automatic start"},
        {"PosX", QStringLiteral("links"), [](auto &v) { return v.PosX == 10; }, "malformed integer keeps default"},
        {"DimX", QStringLiteral("300"), [](auto &v) { return v.DimX == 300; }, "number as text"},
        {"StartInfo", QStringLiteral("ja"), [](auto &v) { return v.StartInfo; }, "malformed Boolean keeps True"},
        {"LoadPath", QStringLiteral("/daten"), [](auto &v) { return v.LoadPath == "/daten"; }, "load folder"},
        {"File3", QStringLiteral("/x/c.dat"), [](auto &v) { return v.Files[2] == "/x/c.dat"; }, "recent file"},
        {"73400", QStringLiteral("Z81|a|b|c"),
         [](auto &v) { return v.RowOverrides[0] == QStringLiteral("Z81|a|b|c"); }, "row override by number"},
        {"6150", QStringLiteral("-"), [](auto &v) { return v.RowOverrides[11] == QStringLiteral("-"); },
         "last row"},
    };
    for (const Case &c : cases) {
        pvtest::CleanSettings clean;
        put(c.name, c.value);
        TSettingsValues v;
        // Language is preset to en so that the empty-text case shows load clearing it.
        v.Language = QStringLiteral("en");
        SettingsCodec::load(v);
        EXPECT_TRUE(c.check(v)) << c.what;
    }
}

TEST(Settings, WindowGeometryIsHeldToWhatAScreenCanShow)
{
    // A position is taken only as a pair. If either coordinate lies beyond ±32767, both fall back
    // to 10,10, while -32767 and 2500 are kept. Sizes are clamped instead: a negative width
    // becomes 0 and a huge height becomes 32767. A text beyond int counts as malformed and keeps
    // 600.
    const struct {
        std::vector<std::pair<const char *, QVariant>> stored;
        int posX, posY, dimX, dimY;
    } cases[] = {
        {{{"PosX", 2147483647}}, 10, 10, 600, 400},
        {{{"PosY", -2147483647}}, 10, 10, 600, 400},
        {{{"PosX", 32768}, {"PosY", 300}}, 10, 10, 600, 400}, // far off: the whole position is missing
        {{{"PosX", 200}, {"PosY", -32768}}, 10, 10, 600, 400},
        {{{"PosX", -32767}, {"PosY", 2500}}, -32767, 2500, 600, 400},
        {{{"DimX", -2147483647}}, 10, 10, 0, 400},
        {{{"DimY", 2147483647}}, 10, 10, 600, 32767},
        {{{"DimX", QStringLiteral("99999999999")}}, 10, 10, 600, 400}, // beyond int: malformed
    };
    for (const auto &c : cases) {
        pvtest::CleanSettings clean;
        QString what;
        // The stored pairs are collected so that a failure names them.
        for (const auto &[name, value] : c.stored) {
            put(name, value);
            what += QStringLiteral("%1=%2 ").arg(QLatin1String(name), value.toString());
        }
        TSettingsValues v;
        SettingsCodec::load(v);
        EXPECT_EQ((std::array{v.PosX, v.PosY, v.DimX, v.DimY}), (std::array{c.posX, c.posY, c.dimX, c.dimY}))
            << what.toStdString();
    }
}

TEST(Settings, AnotherVersionIsReadAndAsksForARewrite)
{
    pvtest::CleanSettings clean;
    // Values stored under an older version string are still read, and load still reports that a
    // rewrite is due.
    put("Version", QStringLiteral("3.9.2"));
    put("PosX", 200);
    TSettingsValues v;
    EXPECT_TRUE(SettingsCodec::load(v));
    EXPECT_EQ(v.PosX, 200);
}
