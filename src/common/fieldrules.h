#pragma once
// What a record may hold: one small named rule per field, in a table per
// record kind, checked where a record is taken from a file and before it goes
// to a device or a file. A value the window cannot show or the device does not
// take (a code outside its table, a time or a switching point outside the
// edit's range, a float that is not finite, a text the window cannot show)
// breaks its field's rule, whatever the record's source.
//
//   static const TFieldRule<TRec> Rules[] = {
//       {"Input", [](const TRec &r) { return within(r.Input, 0, 16); }}, ...};
//   if (const char *field = brokenRule(Rules, record)) ... // refuse; field names it

#include <QByteArray>
#include <QString>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace pv {

template <class R>
struct TFieldRule {
    const char *Field; // the field the rule guards, named as in the record
    bool (*Holds)(const R &record);
};

// The field of the first rule the record breaks; nullptr when it keeps them all.
template <class Rules, class R>
const char *brokenRule(const Rules &rules, const R &record)
{
    for (const auto &rule : rules)
        if (!rule.Holds(record))
            return rule.Field;
    return nullptr;
}

constexpr bool within(long long value, long long lo, long long hi) { return value >= lo && value <= hi; }
constexpr bool oneOf(long long value, std::initializer_list<long long> codes)
{
    for (long long c : codes)
        if (value == c)
            return true;
    return false;
}
// A float that is finite and, when limits are given, within them.
inline bool finiteWithin(float value, double lo = -INFINITY, double hi = INFINITY)
{
    return std::isfinite(value) && value >= lo && value <= hi;
}
// A word whose value in tenths (or hundredths) lies within an edit's limits in
// its unit: the limits times the factor, rounded, bound it.
inline bool wordWithin(long long word, double lo, double hi, double factor)
{
    return within(word, std::llround(lo * factor), std::llround(hi * factor));
}

// The text a fixed field holds up to its first NUL byte can be shown: it is
// well-formed UTF-8 and has no control characters.
bool showableText(const char *bytes, qsizetype size);
template <class B, size_t N>
bool showableText(const std::array<B, N> &field)
{
    return showableText(reinterpret_cast<const char *>(field.data()), qsizetype(N));
}
// The same for a field whose characters are Latin-1 bytes: no control characters.
bool showableLatin1(const char *bytes, qsizetype size);
template <class B, size_t N>
bool showableLatin1(const std::array<B, N> &field)
{
    return showableLatin1(reinterpret_cast<const char *>(field.data()), qsizetype(N));
}

// A text as an edit shows it: a control character, which it cannot show, stands as a blank.
QString shownText(QString text);

} // namespace pv
