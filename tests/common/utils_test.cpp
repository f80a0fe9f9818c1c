/*
 * Tests of the shared helpers in common/utils.h. Each test checks one family of functions against
 * a table of inputs and expected outputs, reporting each failure with the case that caused it.
 * Some helpers read global state: CurrentLanguage, the printer resolution, and the system locale
 * set per case through pvtest::PretendSystem. Tests that change CurrentLanguage or the printer
 * resolution set it back before they end, so other tests see the usual values. The number tests
 * pair each system-locale function with its explicit-locale twin and expect the same text from
 * both.
 */
#include "common/utils.h"
#include "support/systemlocale.h"
#include "support/testsupport.h"

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>

using namespace pv;

TEST(Utils, ReadFloatBE)
{
    // The cases show which floats are kept: ordinary values pass through. NaN, both infinities, a
    // first byte of FF, and any value beyond plus or minus 1e30 all read as 0. 0x7149F2CA, the
    // float nearest 1e30, is just above it and reads as 0. 0x7149F2C9, one step below, is kept.
    struct Case {
        std::array<uint8_t, 4> bytes;
        float expected;
        const char *what;
    } cases[] = {
        {{0x42, 0xC8, 0x00, 0x00}, 100.0f, "100"},
        {{0x3F, 0x80, 0x00, 0x00}, 1.0f, "1"},
        {{0xBF, 0x80, 0x00, 0x00}, -1.0f, "-1"},
        {{0x00, 0x00, 0x00, 0x00}, 0.0f, "0"},
        {{0x4E, 0x6E, 0x6B, 0x28}, 1e9f, "1e9 is far below the limit"},
        {{0xFF, 0x00, 0x00, 0x00}, 0.0f, "first byte FF: unset"},
        {{0xFF, 0xFF, 0xFF, 0xFF}, 0.0f, "unset register pair"},
        {{0x7F, 0xFF, 0xFF, 0xFF}, 0.0f, "7F FF FF FF"},
        {{0x7F, 0x80, 0x00, 0x00}, 0.0f, "infinity"},
        {{0xFF, 0x80, 0x00, 0x00}, 0.0f, "minus infinity"},
        {{0x7F, 0xC0, 0x00, 0x00}, 0.0f, "not a number"},
        {{0x7E, 0xFF, 0xFF, 0xFF}, 0.0f, "about 1.7e38, above 1e30"},
        {{0xFE, 0xFF, 0xFF, 0xFF}, 0.0f, "about -1.7e38, below -1e30"},
        {{0x7F, 0x7F, 0xFF, 0xFF}, 0.0f, "largest float"},
        {{0x72, 0x4A, 0x00, 0x00}, 0.0f, "about 4e30, above 1e30"},
        {{0x70, 0x00, 0x00, 0x00}, 0x1p97f, "about 1.6e29, below 1e30"},
        {{0x71, 0x49, 0xF2, 0xCA}, 0.0f, "1.0000000150e30, the single nearest to 1e30, above it"},
        {{0xF1, 0x49, 0xF2, 0xCA}, 0.0f, "-1.0000000150e30, below -1e30"},
        {{0x71, 0x49, 0xF2, 0xC9}, 0x1.93e592p99f, "9.9999994e29, the single below 1e30"},
        {{0xF1, 0x49, 0xF2, 0xC9}, -0x1.93e592p99f, "-9.9999994e29, above -1e30"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReadFloatBE(c.bytes.data()), c.expected) << c.what;
}

TEST(Utils, ReadFloatBEFromABufferMovesOnByFour)
{
    // Twelve bytes: two skipped by starting at position 2, then 100 and -1. That leaves only two
    // bytes, 3f80, for the third read.
    const QByteArray buf = QByteArray::fromHex("0344" "42c80000" "bf800000" "3f80");
    qsizetype pos = 2;
    EXPECT_EQ(ReadFloatBE(buf, pos), 100.0f);
    EXPECT_EQ(pos, 6);
    EXPECT_EQ(ReadFloatBE(buf, pos), -1.0f);
    EXPECT_EQ(pos, 10);
    // A short answer never reads past its end.
    EXPECT_EQ(ReadFloatBE(buf, pos), 0.0f);
    // The position still moves on by four, to 14, past the buffer's size of 12.
    EXPECT_EQ(pos, 14);
}

TEST(Utils, SafeFileName)
{
    // Spaces become '_', and '<' and '>' become '(' and ')'. The other reserved characters and the
    // control characters (tab, CR, LF, 0x01, 0x1F, 0x7F) are dropped, while letters outside ASCII
    // such as 'Ö' are kept.
    struct Case {
        const char *in, *out;
    } cases[] = {
        {"TT 12/a:b", "TT_12ab"},
        {"<x>", "(x)"},
        {"a\"b*c?d\\e|f", "abcdef"},
        {"Kessel\t3\r\n", "Kessel3"},
        {"Pumpe\x01\x1F\x7F" "A", "PumpeA"},
        {"Ölstand 1", "Ölstand_1"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SafeFileName(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;

    // Only the first 255 characters count.
    const QString longText = QString(300, u'x');
    EXPECT_EQ(SafeFileName(longText), QString(255, u'x'));
    // Of the 257 characters, the first 255 are 254 x's and one space, and that space becomes '_';
    // the 'y' is cut.
    EXPECT_EQ(SafeFileName(QString(254, u'x') + QStringLiteral("  y")), QString(254, u'x') + u'_');
}

TEST(Utils, MmToDots)
{
    struct Case {
        // Truncating integer arithmetic of mm * dpi * 10 / 254. For example, 1000 mm at 2400 dpi
        // is 24000000 / 254 = 94488.19, giving 94488.
        int mm, dpi, dots;
    } cases[] = {
        {25, 600, 590}, // 150000 / 254 = 590.55, truncated
        {254, 600, 6000},
        {0, 600, 0},
        {10, 300, 118},
        {-25, 600, -590}, // toward zero, not down
        {1000, 2400, 94488},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MmToDots(c.mm, c.dpi), c.dots) << c.mm << " mm at " << c.dpi;

    // The bool overload picks one of the two set resolutions: false takes 600 dpi (590 dots), true
    // takes 1200 dpi (300000 / 254 = 1181.1, giving 1181). Resetting to 0, 0 afterwards keeps
    // other tests from seeing these values.
    setPrinterResolution(600, 1200);
    EXPECT_EQ(MmToDots(25, false), 590);
    EXPECT_EQ(MmToDots(25, true), 1181);
    setPrinterResolution(0, 0);
}

TEST(Utils, FirmwareVersionText)
{
    // The high byte is written in decimal with at least two digits, then each nibble of the low
    // byte as one hex digit. For example, 0x0A2F gives "10.2.F" and 0xFFAB gives "255.A.B"; a zero
    // word gives empty text.
    struct Case {
        uint16_t w;
        const char *text;
    } cases[] = {
        {0x0213, "02.1.3"}, {0x0A2F, "10.2.F"}, {0x0000, ""},
        {0x0312, "03.1.2"}, {0xFFAB, "255.A.B"}, {0x0001, "00.0.1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FirmwareVersionText(c.w), QString::fromLatin1(c.text)) << c.w;
}

TEST(Utils, TemperatureConversions)
{
    EXPECT_EQ(CelsiusToFahrenheit(-40.0f), -40.0f);
    EXPECT_EQ(CelsiusToFahrenheit(100.0f), 212.0f);
    EXPECT_EQ(FahrenheitToCelsius(212.0f), 100.0f);
    EXPECT_EQ(FahrenheitToCelsius(32.0f), 0.0f);
    // A span has no 32 offset: 10 * 1.8 = 18.
    EXPECT_EQ(CelsiusSpanToFahrenheit(10.0f), 18.0f);
    // Computed in double and rounded once: 0.1 degC gives the float nearest 32.18.
    EXPECT_EQ(CelsiusToFahrenheit(0.1f), float(double(0.1f) * 1.8 + 32.0));
    // Converting there and back gives exactly the starting value for 850 degrees.
    EXPECT_EQ(FahrenheitToCelsius(CelsiusToFahrenheit(850.0f)), 850.0f);
}

TEST(Utils, LocalDecimal)
{
    // Only "de" turns points into commas, every point in the text. "fr" and "it" keep the point,
    // and an empty language leaves the text as it is.
    struct Case {
        const char *lang, *in, *out;
    } cases[] = {
        {"de", "0.5 mA", "0,5 mA"},
        {"de", "1.000.5", "1,000,5"},
        {"en", "0.5 mA", "0.5 mA"},
        {"fr", "0.5 mA", "0.5 mA"},
        {"it", "0.5 mA", "0.5 mA"},
        {"", "0.5", "0.5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LocalDecimal(QString::fromLatin1(c.in), QString::fromLatin1(c.lang)),
                  QString::fromLatin1(c.out))
            << c.lang << " " << c.in;

    // The one-argument form reads the global CurrentLanguage, so it is saved here and restored at
    // the end.
    const QString saved = CurrentLanguage;
    CurrentLanguage = QStringLiteral("de");
    EXPECT_EQ(LocalDecimal(QStringLiteral("-1.5")), QStringLiteral("-1,5"));
    CurrentLanguage = QStringLiteral("en");
    EXPECT_EQ(LocalDecimal(QStringLiteral("-1.5")), QStringLiteral("-1.5"));
    CurrentLanguage = saved;
}

// Every number but the LocalDecimal texts is written the way the user's
// regional settings write it, whatever the program's language.
TEST(Utils, SystemNumbersFollowTheRegionalSettings)
{
    struct Case {
        const char *system;
        double value;
        int decimals, width;
        const char *text;
    } cases[] = {
        {"de_DE", 47.375, 1, 0, "47,4"},  {"en_US", 47.375, 1, 0, "47.4"},   {"fr_FR", 9.475, 2, 0, "9,47"},
        {"C", 2.97, 3, 5, "2.970"},       {"de_DE", 1.99, 3, 5, "1,990"},    {"de_DE", 0.5, 1, 4, " 0,5"},
        {"de_DE", 12345.5, 1, 0, "12345,5"}, // no grouping
        {"fr_FR", -1562.04, 1, 0, "-1562,0"}, // a plain minus, no grouping
        {"en_US", 0.25, 1, 0, "0.2"},        // an exact half to the even neighbour
        {"de_DE", 250.0, 0, 5, "  250"},
    };
    const QString savedLanguage = CurrentLanguage;
    // The same expectations under three program languages prove that the program language has no
    // effect on these numbers.
    for (const char *language : {"de", "en", "fr"}) {
        CurrentLanguage = QString::fromLatin1(language);
        for (const Case &c : cases) {
            // The pretended regional setting exists only for this case.
            const pvtest::PretendSystem system(c.system);
            // The width pads with leading spaces, as in "  250". Grouping separators are never
            // added.
            EXPECT_EQ(SystemNumber(c.value, c.decimals, c.width), QString::fromLatin1(c.text))
                << c.system << " " << language << " " << c.value;
            EXPECT_EQ(FixedNumber(c.value, c.decimals, QLocale(QString::fromLatin1(c.system)), c.width),
                      QString::fromLatin1(c.text));
        }
    }
    CurrentLanguage = savedLanguage;

    // With German regional settings, the separator functions and Qt's default QLocale both give a
    // comma.
    const pvtest::PretendSystem german("de_DE");
    EXPECT_EQ(SystemDecimal(QStringLiteral("2.5 V")), QStringLiteral("2,5 V"));
    EXPECT_EQ(SystemLocale().decimalPoint(), QStringLiteral(","));
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(",")); // what new spin boxes show
}

// One decimal to five significant digits: a value whose digits before the
// separator are more than five is written in exponent form with the one
// decimal of its mantissa, never as a long row of digits that an edit would
// show only the tail of, and never wider than the widest fixed text.
TEST(Utils, PrecisionNumbersWriteTooLargeAValueInExponentForm)
{
    // Float NaN bit patterns widened to double. The all-ones pattern has its sign bit set and
    // prints as "-nan".
    const double nan = std::bit_cast<float>(0x7FC00000u);
    const double unset = std::bit_cast<float>(0xFFFFFFFFu); // unset memory, a negative NaN
    // The value is first rounded to five significant digits and then shown with one decimal.
    // 12345.67 becomes 12346 and is written "12346,0", and 99999.4 becomes "99999,0". When
    // rounding reaches six digits, as with 99999.96 or 996000, exponent form is used instead.
    struct Case {
        const char *system;
        double value;
        const char *text;
    } cases[] = {
        {"de_DE", 3e38f, "3,0E+38"},
        {"en_US", 3e38f, "3.0E+38"},
        {"de_DE", -3e38f, "-3,0E+38"},
        {"de_DE", std::bit_cast<float>(0x7149F2CAu), "1,0E+30"}, // 1.0000000150e30
        {"de_DE", std::bit_cast<float>(0x7149F2C9u), "1,0E+30"}, // just below 1e30
        {"fr_FR", 123456.0, "1,2E+05"},
        {"de_DE", 100000.0, "1,0E+05"},
        {"de_DE", 99999.96, "1,0E+05"}, // five nines round up to six digits
        {"de_DE", 996000.0, "1,0E+06"}, // the mantissa's own carry moves the exponent
        {"de_DE", 99999.4, "99999,0"},
        {"de_DE", -99999.0, "-99999,0"},
        {"de_DE", -100000.0, "-1,0E+05"},
        {"de_DE", 12345.67, "12346,0"}, // five significant digits
        {"de_DE", 1234.56, "1234,6"},
        {"de_DE", 9.96, "10,0"},
        {"de_DE", 21.5, "21,5"},
        {"en_US", 0.8f, "0.8"},
        {"de_DE", 0.25, "0,2"}, // an exact half to the even neighbour
        {"de_DE", 0.0, "0,0"},
        {"de_DE", 1e-7, "0,0"},
        // What is no number is written as it always was.
        {"de_DE", nan, "nan"},
        {"de_DE", unset, "-nan"},
        {"de_DE", std::numeric_limits<double>::infinity(), "inf"},
        {"de_DE", -std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.system) + " " + c.text);
        const pvtest::PretendSystem system(c.system);
        // The system-locale form and the explicit-locale form must agree.
        EXPECT_EQ(SystemPrecisionNumber(c.value, 1, 5), QString::fromLatin1(c.text));
        EXPECT_EQ(PrecisionNumber(c.value, 1, 5, QLocale(QString::fromLatin1(c.system))), QString::fromLatin1(c.text));
    }
}

TEST(Utils, TypedNumbersTakeTheSystemSeparatorAndAPoint)
{
    // Both the system separator and a point are accepted, and surrounding spaces are ignored.
    // Empty text, grouped digits, letters and a value that overflows (1e999) all give nullopt.
    struct Case {
        const char *system, *typed;
        std::optional<double> value;
    } cases[] = {
        {"de_DE", "1,5", 1.5},   {"de_DE", " -0,8 ", -0.8}, {"de_DE", "1.5", 1.5}, {"en_US", "1.5", 1.5},
        {"en_US", "1,5", 1.5},   {"fr_FR", "21,5", 21.5},   {"de_DE", "", std::nullopt},
        {"de_DE", "1.000,5", std::nullopt}, // no grouping in these small values
        {"en_US", "abc", std::nullopt},     {"en_US", "1e999", std::nullopt},
    };
    for (const Case &c : cases) {
        const pvtest::PretendSystem system(c.system);
        EXPECT_EQ(ReadTypedNumber(QString::fromLatin1(c.typed)), c.value) << c.system << " '" << c.typed << "'";
    }
}

TEST(Utils, ByteSwaps)
{
    // static_assert proves the swaps can be evaluated at compile time.
    static_assert(Swap16(0x1234) == 0x3412);
    static_assert(Swap32(0x12345678u) == 0x78563412u);
    EXPECT_EQ(Swap16(0x00FF), 0xFF00);
    EXPECT_EQ(Swap16(Swap16(0xBEEF)), 0xBEEF);
    EXPECT_EQ(Swap32(0xFF000001u), 0x010000FFu);
    EXPECT_EQ(Swap32(Swap32(0xDEADBEEFu)), 0xDEADBEEFu);
}

TEST(Utils, SameFloat)
{
    // The cases show that near zero, 1e-9 counts as equal to 0 but 2e-8 does not. 1 and the next
    // float above it differ, and +0 equals -0.
    struct Case {
        float a, b;
        bool same;
    } cases[] = {
        {1.0f, 1.0f, true},  {0.1f, 0.2f, false}, {0.0f, -0.0f, true},
        {1e-9f, 0.0f, true}, {2e-8f, 0.0f, false}, {1.0f, std::nextafter(1.0f, 2.0f), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SameFloat(c.a, c.b), c.same) << c.a << " " << c.b;
}
