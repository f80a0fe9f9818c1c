#include "common/utils.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

namespace pv {

namespace {
constexpr qsizetype kShortText = 255; // the texts these routines work on are short
int g_dpiX = 0;
int g_dpiY = 0;
} // namespace

float ReadFloatBE(const uint8_t *p)
{
    if (p[0] == 0xFF || (p[0] == 0x7F && p[1] == 0xFF && p[2] == 0xFF && p[3] == 0xFF))
        return 0.0f;
    const uint32_t bits = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    const float v = std::bit_cast<float>(bits);
    // The bound is 1e30 itself, not the single nearest to it, which lies
    // above it (1.0000000150e30).
    if (!std::isfinite(v) || double(v) > 1e30 || double(v) < -1e30)
        return 0.0f;
    return v;
}

float ReadFloatBE(const QByteArray &buf, qsizetype &pos)
{
    const qsizetype at = pos;
    pos += 4;
    if (at < 0 || at + 4 > buf.size())
        return 0.0f;
    return ReadFloatBE(reinterpret_cast<const uint8_t *>(buf.constData()) + at);
}

QString SafeFileName(const QString &text)
{
    QString out;
    for (QChar c : text.left(kShortText)) {
        switch (c.unicode()) {
        case u' ': out += u'_'; break;
        case u'"': case u'*': case u'/': case u':': case u'?': case u'\\': case u'|': break;
        case u'<': out += u'('; break;
        case u'>': out += u')'; break;
        default:
            // Device texts can carry control characters; no file system wants them.
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                break;
            out += c;
        }
    }
    return out;
}

int MmToDots(int mm, int dotsPerInch)
{
    return int(qint64(mm) * dotsPerInch * 10 / 254);
}

int MmToDots(int mm, bool vertical)
{
    return MmToDots(mm, vertical ? g_dpiY : g_dpiX);
}

void setPrinterResolution(int dotsPerInchX, int dotsPerInchY)
{
    g_dpiX = dotsPerInchX;
    g_dpiY = dotsPerInchY;
}

QString FirmwareVersionText(uint16_t w)
{
    if (w == 0)
        return {};
    return QStringLiteral("%1.%2.%3")
        .arg(w >> 8, 2, 10, QLatin1Char('0'))
        .arg((w >> 4) & 0xF, 1, 16)
        .arg(w & 0xF, 1, 16)
        .toUpper();
}

float CelsiusToFahrenheit(float x) { return float(double(x) * 1.8 + 32.0); }
float CelsiusSpanToFahrenheit(float x) { return float(double(x) * 1.8); }
float FahrenheitToCelsius(float x) { return float((double(x) - 32.0) / 1.8); }

QString LocalDecimal(const QString &text, const QString &language)
{
    QString out = text.left(kShortText);
    if (language == QLatin1String("de"))
        out.replace(u'.', u',');
    return out;
}

QString LocalDecimal(const QString &text) { return LocalDecimal(text, CurrentLanguage); }

QLocale SystemLocale() { return QLocale(); }

void SetSystemLocale(const QLocale &locale) { QLocale::setDefault(locale); }

QString FixedNumber(double value, int decimals, const QLocale &locale, int width)
{
    // Not QString::asprintf, which rounds an exact half away from zero, nor
    // the C library's printf, which follows the process's C locale.
    std::array<char, 400> buf;
    const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed,
                                         std::clamp(decimals, 0, 60));
    QString text = ec == std::errc() ? QString::fromLatin1(buf.data(), end - buf.data()) : QStringLiteral("?");
    text.replace(u'.', locale.decimalPoint());
    return text.rightJustified(width, u' ');
}

QString SystemNumber(double value, int decimals, int width)
{
    return FixedNumber(value, decimals, SystemLocale(), width);
}

namespace {

// A value in scientific notation with `places` after the point, as the C++
// library rounds it (exactly, a half to even): mantissa and exponent.
std::optional<std::pair<std::string, int>> scientificParts(double value, int places)
{
    std::array<char, 96> buf;
    const auto [end, error] = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific,
                                            places);
    if (error != std::errc())
        return std::nullopt;
    const std::string_view text(buf.data(), size_t(end - buf.data()));
    const size_t e = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
    return std::pair{std::string(text.substr(0, e)), exponent};
}

} // namespace

QString PrecisionNumber(double value, int decimals, int precision, const QLocale &locale)
{
    if (!std::isfinite(value))
        return FixedNumber(value, decimals, locale);
    precision = std::clamp(precision, 1, 17);
    decimals = std::clamp(decimals, 0, 60);
    // Rounded to its significant digits first, so that a carry (99999.96)
    // counts the digit it adds before the separator.
    const auto rounded = scientificParts(value, precision - 1);
    if (!rounded)
        return FixedNumber(value, decimals, locale);
    const int exponent = rounded->second;
    if (exponent + 1 > precision) {
        // The mantissa rounded again from the value itself, to the places of
        // the fixed form; its own carry may move the exponent (9.96e5 is
        // 1,0E+06).
        const auto shortened = scientificParts(value, std::min(decimals, precision - 1));
        if (!shortened)
            return FixedNumber(value, decimals, locale);
        QString mantissa = QString::fromLatin1(shortened->first.data(), qsizetype(shortened->first.size()));
        mantissa.replace(u'.', locale.decimalPoint());
        return mantissa + QStringLiteral("E+") + QStringLiteral("%1").arg(shortened->second, 2, 10, QLatin1Char('0'));
    }
    const int places = std::min(decimals, std::max(0, precision - 1 - exponent));
    QString text = FixedNumber(value, places, locale);
    if (places < decimals)
        text += (places == 0 ? QString(locale.decimalPoint()) : QString()) + QString(decimals - places, u'0');
    return text;
}

QString SystemPrecisionNumber(double value, int decimals, int precision)
{
    return PrecisionNumber(value, decimals, precision, SystemLocale());
}

QString SystemDecimal(const QString &text)
{
    return QString(text).replace(u'.', SystemLocale().decimalPoint());
}

std::optional<double> ReadTypedNumber(const QString &text) { return ReadTypedNumber(text, SystemLocale()); }

std::optional<double> ReadTypedNumber(const QString &text, const QLocale &system)
{
    QString t = text.trimmed();
    t.replace(system.decimalPoint(), QStringLiteral("."));
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

bool SameFloat(float a, float b) { return std::fabs(double(b) - double(a)) < 1e-8; }

} // namespace pv
