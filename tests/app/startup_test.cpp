/*
 * Tests the start-up helpers. These choose a language from a locale name, recognise the
 * service-mode switch, and decide whether a stored window position lies on a monitor. The file
 * also tests the device table, its overrides from the settings, and its lookups. The device-table
 * tests change the global DeviceNames, so a fixture copies DefaultDeviceNames back around each of
 * them.
 */
#include "common/devicetable.h"
#include "app/startup.h"
#include "support/testsupport.h"

using namespace pv;

TEST(Startup, LanguageFromTheUsersLocale)
{
    // Only German and French map to themselves, and a bare upper-case DE still gives de. Every
    // other locale, including C and an empty name, gives en.
    struct Case {
        const char *locale, *language;
    } cases[] = {
        {"de_DE", "de"}, {"de_CH", "de"}, {"fr_CA", "fr"}, {"fr_FR", "fr"}, {"en_US", "en"},
        {"it_IT", "en"}, {"C", "en"},     {"", "en"},      {"DE", "de"},    {"nl_BE", "en"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LanguageFromLocaleName(QString::fromLatin1(c.locale)), QString::fromLatin1(c.language))
            << c.locale;
}

TEST(Startup, ServiceModeOnlyForTheExactSwitchAsFirstArgument)
{
    // The switch counts only as the first argument after the program name. It must match in exact
    // case with nothing appended. An empty list or the program name alone is not service mode.
    struct Case {
        QStringList args;
        bool service;
    } cases[] = {
        {{"parvisto", "/KELMX"}, true},
        {{"parvisto", "/KELMX", "more"}, true},
        {{"parvisto", "/kelmx"}, false},
        {{"parvisto", "/Kelmx"}, false},
        {{"parvisto", "x", "/KELMX"}, false},
        {{"parvisto", "/KELMX "}, false},
        {{"parvisto"}, false},
        {{}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsServiceModeSwitch(c.args), c.service) << c.args.join(u' ').toStdString();
}

TEST(Startup, WindowPositionOnTheMonitorAtItsLimits)
{
    const QRect monitor(0, 0, 1920, 1080);
    const QRect second(1920, 0, 1280, 1024);
    // On the 1920x1080 monitor at 0,0 with a 600-wide window, the right edge may reach the left
    // border (-600 passes, -601 fails). At least 40 pixels must stay left of the right border
    // (1880 passes, 1881 fails). The top must lie inside the monitor and at least 60 above its
    // bottom (1020 passes, 1021 fails). On the second monitor at x 1920, 1320 ends exactly at its
    // left border, and 3161 leaves only 39 pixels before 3200.
    struct Case {
        int left, top, width;
        QRect mon;
        bool on;
        const char *what;
    } cases[] = {
        {10, 10, 600, monitor, true, "default"},
        {-600, 10, 600, monitor, true, "right edge exactly on the left border"},
        {-601, 10, 600, monitor, false, "right edge one pixel left of it"},
        {1880, 10, 600, monitor, true, "left edge 40 inside the right border"},
        {1881, 10, 600, monitor, false, "left edge 39 inside"},
        {10, 0, 600, monitor, true, "top on the top border"},
        {10, -1, 600, monitor, false, "top above the monitor"},
        {10, 1020, 600, monitor, true, "top 60 above the bottom"},
        {10, 1021, 600, monitor, false, "top 59 above the bottom"},
        {1930, 10, 600, second, true, "on the second monitor"},
        {1320, 10, 600, second, true, "right edge on the second monitor's left border"},
        {1319, 10, 600, second, false, "right edge left of the second monitor"},
        {3161, 10, 600, second, false, "too far right on the second monitor"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsOnMonitor(c.left, c.top, c.width, c.mon), c.on) << c.what;
}

// The table restored for every test that changes it.
class DeviceTableTest : public ::testing::Test {
protected:
    // Copying the defaults in both SetUp and TearDown means each test starts from the built-in
    // table and leaves it behind.
    void SetUp() override { DeviceNames = DefaultDeviceNames; }
    void TearDown() override { DeviceNames = DefaultDeviceNames; }
};

TEST_F(DeviceTableTest, BuiltInTableListsNineModelsInTableOrder)
{
    QStringList listed;
    // Only rows that pass IsListed are collected. Nine names come out although the table reaches
    // at least row 11.
    for (const TDeviceNames &row : DeviceNames)
        if (IsListed(row))
            listed << row.Name;
    EXPECT_EQ(listed, (QStringList{"ZK 73100", "ZK 73300", "ZK 73500", "ZK 73700", "ZK 73900", "ZV 58300",
                                   "ZV 58500", "ZP 36500", "ZP 6150"}));
    // Type and variant as identification and files give them.
    EXPECT_EQ(DeviceTypeOf(DeviceNames[3]), 2);
    EXPECT_EQ(DeviceVariantOf(DeviceNames[3]), 2);
    EXPECT_EQ(DeviceTypeOf(DeviceNames[10]), 13);
    EXPECT_EQ(DeviceVariantOf(DeviceNames[10]), 1);
    EXPECT_EQ(DeviceNames[11].TypeCode, 15u);
    EXPECT_EQ(DeviceNames[8].ImageName, QStringLiteral("IDB_ZV58500_64"));
}

TEST_F(DeviceTableTest, OverrideFromTheSettings)
{
    // An override splits at | into the name and the German, English and French titles. Fields
    // after the fourth are dropped, missing ones become empty, and text without | sets only the
    // name. std::nullopt restores the built-in name; row 9's built-in name is -.
    struct Case {
        int row;
        std::optional<QString> value;
        const char *name, *de, *en, *fr;
    } cases[] = {
        {0, QStringLiteral("Z81 K73400|Temp DE|Temp EN|Temp FR"), "Z81 K73400", "Temp DE", "Temp EN", "Temp FR"},
        {2, QStringLiteral("-"), "-", "", "", ""},
        {8, QStringLiteral("Waechter"), "Waechter", "", "", ""},
        {7, QStringLiteral("A|B|C|D|E|F"), "A", "B", "C", "D"},
        {10, QStringLiteral("|x"), "", "x", "", ""},
        {11, QStringLiteral(""), "", "", "", ""},
        {9, std::nullopt, "-", "Spannungswächter", "Voltage Measuring Contactor",
         "Contacteur de mesure de tension"},
    };
    for (const Case &c : cases) {
        // The cases share one table without a reset in between, so each case uses a different row.
        OverrideDeviceRow(c.row, c.value);
        const TDeviceNames &r = DeviceNames[size_t(c.row)];
        const TDeviceNames &d = DefaultDeviceNames[size_t(c.row)];
        EXPECT_EQ(r.Name, QString::fromUtf8(c.name)) << c.row;
        EXPECT_EQ(r.TitleDe, QString::fromUtf8(c.de)) << c.row;
        EXPECT_EQ(r.TitleEn, QString::fromUtf8(c.en)) << c.row;
        EXPECT_EQ(r.TitleFr, QString::fromUtf8(c.fr)) << c.row;
        // Never overridden.
        EXPECT_EQ(r.Number, d.Number);
        EXPECT_EQ(r.TypeCode, d.TypeCode);
        EXPECT_EQ(r.ImageName, d.ImageName);
    }
}

TEST_F(DeviceTableTest, OverrideFieldsAreHeldToOneShortLine)
{
    const QString longName = QString(70, u'x');
    const QString emoji = QString(63, u'y') + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("zz");
    // Control characters and separators each become one space, and each field is cut to 64 UTF-16
    // units. A surrogate pair crossing the cut is dropped whole: 63 y, two units of emoji and zz
    // leave the 63 y.
    struct Case {
        const char *what;
        QString value;
        QString name, de;
    } cases[] = {
        {"line break and tab", QStringLiteral("ZV\n58300|a\tb"), QStringLiteral("ZV 58300"), QStringLiteral("a b")},
        {"NUL and escape", QStringLiteral("Z") + QChar(0) + QStringLiteral("V|") + QChar(27), QStringLiteral("Z V"), QStringLiteral(" ")},
        {"paragraph separator", QStringLiteral("A") + QChar(0x2029) + QStringLiteral("B|"), QStringLiteral("A B"), QString()},
        {"70 characters", longName + QStringLiteral("|") + longName, QString(64, u'x'), QString(64, u'x')},
        {"a character across the cut", emoji, QString(63, u'y'), QString()},
        {"64 characters kept", QString(64, u'k'), QString(64, u'k'), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        OverrideDeviceRow(5, c.value);
        EXPECT_EQ(DeviceNames[5].Name, c.name);
        EXPECT_EQ(DeviceNames[5].TitleDe, c.de);
    }
}

TEST_F(DeviceTableTest, NoOverrideBringsTheBuiltInCaptionBackAndKeepsTitles)
{
    // The second call restores only the name; TitleDe keeps de from the first.
    OverrideDeviceRow(3, QStringLiteral("Neu|de|en|fr"));
    OverrideDeviceRow(3, std::nullopt);
    EXPECT_EQ(DeviceNames[3].Name, QStringLiteral("ZK 73300"));
    EXPECT_EQ(DeviceNames[3].TitleDe, QStringLiteral("de"));
}

TEST_F(DeviceTableTest, TitlesByLanguageAndRowsByCaption)
{
    const TDeviceNames &zv = DeviceNames[7];
    EXPECT_EQ(DeviceTitle(zv, QStringLiteral("de")), QStringLiteral("Grenzwertschalter"));
    EXPECT_EQ(DeviceTitle(zv, QStringLiteral("fr")), QString::fromUtf8("Unité d'alarme"));
    EXPECT_EQ(DeviceTitle(zv, QStringLiteral("en")), QStringLiteral("Alarm Unit"));
    EXPECT_EQ(DeviceTitle(zv, QStringLiteral("it")), QStringLiteral("Alarm Unit"));

    EXPECT_EQ(DeviceRowByName(QStringLiteral("ZP 6150")), 11);
    EXPECT_EQ(DeviceRowByName(QStringLiteral("nothing")), -1);
    // Once row 4 carries row 3's name, the search returns 4. DeviceRowByName gives the last
    // matching row, and -1 when nothing matches.
    OverrideDeviceRow(4, QStringLiteral("ZK 73300"));
    EXPECT_EQ(DeviceRowByName(QStringLiteral("ZK 73300")), 4); // the last match counts
}
