#pragma once
// Small conversions shared by the editors, their reports and the service windows.

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>

namespace pv {

// The program's language code ("de", "en", "fr"; the settings may give any
// other). The main window's Language field is this variable, so the core
// reads the same value the windows set.
inline QString CurrentLanguage = QStringLiteral("de");

// A device float (IEEE single, most significant byte first). An unset value
// (first byte 0xFF, or 7F FF FF FF), infinities, not-a-number and magnitudes
// above 1e30 read as 0.
float ReadFloatBE(const uint8_t *p);
// The same at buf[pos]; pos moves on by 4. Fewer than 4 bytes left read as 0.
float ReadFloatBE(const QByteArray &buf, qsizetype &pos);

// A text made fit for a file name: blanks become "_", " * / : ? \ | and
// control characters are dropped, < and > become ( and ). At most the first
// 255 characters of the text are looked at.
QString SafeFileName(const QString &text);

// Printer dots for whole millimetres at a resolution in dots per inch,
// truncated toward zero.
int MmToDots(int mm, int dotsPerInch);
// The same at the resolution of the printer in use (across, or down when
// vertical), as the printing window recorded it with setPrinterResolution.
int MmToDots(int mm, bool vertical);
void setPrinterResolution(int dotsPerInchX, int dotsPerInchY);

// "MM.h.l": the high byte in decimal with at least two digits, then the two
// nibbles of the low byte in upper-case hex; empty for 0.
QString FirmwareVersionText(uint16_t w);

float CelsiusToFahrenheit(float x);
float CelsiusSpanToFahrenheit(float x); // a temperature difference
float FahrenheitToCelsius(float x);

// Decimal points become commas for German; other languages keep the text.
QString LocalDecimal(const QString &text, const QString &language);
QString LocalDecimal(const QString &text); // in CurrentLanguage

// The user's regional settings, which decide how every other number is
// written and read: the process's locale (LC_ALL, LC_NUMERIC, LANG), not the
// program's language. It is Qt's default locale, so spin boxes and grids show
// their numbers the same way.
QLocale SystemLocale();
// Pretends other regional settings (tests); windows made afterwards follow.
void SetSystemLocale(const QLocale &locale);

// "%*.*f" as printf writes it (an exact half of the last place to even, no
// grouping, "-" for minus) with the locale's decimal separator: the classic
// Format of a number, right-aligned in width characters.
QString FixedNumber(double value, int decimals, const QLocale &locale, int width = 0);
QString SystemNumber(double value, int decimals, int width = 0); // in SystemLocale()
// A value to `precision` significant digits and at most `decimals` after the
// separator, filled up with zeros to `decimals` ("21,5", "12346,0"): the
// fixed format of a value whose size nobody bounds. One with more digits
// before the separator than `precision` is written in exponent form, its
// mantissa with `decimals` places like the fixed form and a signed exponent
// of at least two ("3,0E+38", "-1,2E+05"): never a long or cut row of
// digits, and no longer than the widest fixed text of the same precision,
// so that it fits wherever that does. What is not finite is written as
// FixedNumber writes it.
QString PrecisionNumber(double value, int decimals, int precision, const QLocale &locale);
QString SystemPrecisionNumber(double value, int decimals, int precision); // in SystemLocale()
// Decimal points of a number text written as the system writes them.
QString SystemDecimal(const QString &text);
// A number typed by the user: the system's decimal separator, and a point or
// a comma as well, since nobody groups the digits of these small values.
// Nothing when the text is no finite number.
std::optional<double> ReadTypedNumber(const QString &text);
std::optional<double> ReadTypedNumber(const QString &text, const QLocale &system); // that system's separator

constexpr uint16_t Swap16(uint16_t w) { return uint16_t((w << 8) | (w >> 8)); }
constexpr uint32_t Swap32(uint32_t l)
{
    return (l << 24) | ((l & 0xFF00u) << 8) | ((l >> 8) & 0xFF00u) | (l >> 24);
}

// True when the two values differ by less than 1e-8.
bool SameFloat(float a, float b);

} // namespace pv
