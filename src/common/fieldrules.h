#pragma once
// What a record cannot carry: one small named rule per field, in a table per
// record kind, checked where a record is taken from a file and before it goes
// to a device or a file. Only what nothing can carry breaks a rule (a code in
// no table where the record has no other way to show it, a float that is not
// finite, a value beyond what its register holds); a value a window merely
// shows by a rule of its own is carried as it came.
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
// A text as an edit shows it: a control character, which it cannot show, stands as a blank.
QString shownText(QString text);

} // namespace pv
