#pragma once
// What a record cannot carry: one small named rule per field, in a table per
// record kind, checked where a record is taken from a file and before it goes
// to a device or a file. Only what nothing can carry breaks a rule (a code in
// no table where the record has no other way to show it, a float that is not
// finite or that the link would read back as another value, a value beyond
// what its register holds); a value a window merely shows by a rule of its
// own is carried as it came. The helpers below are what the tables' rules
// are made of, and the text an edit shows of a record's bytes.
//
//   static const TFieldRule<TRec> Rules[] = {
//       {"Offset", [](const TRec &r) { return linkFloat(r.Offset); }},
//       {"Curve", [](const TRec &r) { return within(r.Curve, -32768, 32767); }}, ...};
//   if (const char *field = brokenRule(Rules, record)) ... // refuse; field names it

#include "common/utils.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <bit>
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
// A float that is a number and not infinite.
inline bool finiteFloat(float value) { return std::isfinite(value); }
// A float the link's float rule (ReadFloatBE) gives back as it is: finite and
// within ±1e30; beyond that the link reads 0.
inline bool linkFloat(float value)
{
    const auto bits = std::bit_cast<uint32_t>(value);
    const uint8_t onTheLink[] = {uint8_t(bits >> 24), uint8_t(bits >> 16), uint8_t(bits >> 8), uint8_t(bits)};
    return ReadFloatBE(onTheLink) == value; // never for a NaN, which equals nothing
}
// A text as an edit shows it: a control character, which it cannot show, stands as a blank.
QString shownText(QString text);

} // namespace pv
