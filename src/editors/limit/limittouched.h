#pragma once
// Which settings of a limit-value window the user changed since it showed a
// record (a read or a file). A word of the record goes back as the untouched
// window writes it until the user changes a setting the word is made from;
// from then on it goes by the controls, also when the user's change ends on
// the value first shown.
//
//   TTouched touched;               // cleared whenever a record is shown
//   touched.touch(TSetting::Input); // in a handler of the user's own change
//   if (touched.any({TSetting::Min, TSetting::Unit})) ... // the word follows its controls
//
// Only the user marks a setting: a choice (the combo box's activated), an
// edit outside the program's guard, a click, a preset of the device menu, and
// what the program changes on such a change's behalf (an edit moved into the
// range of a new input). The program showing a record, refilling a list or
// switching the language marks nothing.

#include <bitset>
#include <cstddef>
#include <initializer_list>

namespace pv::limit {

enum class TSetting : int {
    Input,        // input range (ZV58300) or input (ZV58500)
    Shunt,        // the external shunt's two values (ZV58500)
    Unit,         // "%" or mA/V of the ZV58300's values
    SignalKind,   // AC/DC (ZV58500, ZV58700)
    Filter,       // input filter (ZV58500, ZV58700)
    Min,          // switching point MIN / LOW
    Max,          // switching point MAX / HIGH
    Hyst,         // the ZV58300's hysteresis; the MIN point's of the others
    HystMax,      // the MAX point's hysteresis (ZV58500, ZV58700)
    Alarm,        // alarm kind
    Contact,      // direction of action
    TeachIn,      // teach-in (ZV58300)
    Delay,        // the delay mode: every delay word follows it
    OnDelay,      // the switch-on delay (register 2014)
    OffDelay,     // the switch-off delay (2015)
    MinOnTime,    // the minimum ON time (2012)
    MaxOnTime,    // the maximum ON time (2013)
    Startup,      // the start-up delay (2016; ZV58500, ZV58700)
    FaultItems,   // the items the fault output reports
    FaultDelay,   // its ON delay
    FaultMinTime, // its minimum ON time
    Count
};

class TTouched {
public:
    void touch(TSetting s) { m_marks.set(size_t(s)); }
    bool operator[](TSetting s) const { return m_marks.test(size_t(s)); }
    bool any(std::initializer_list<TSetting> settings) const
    {
        for (TSetting s : settings)
            if ((*this)[s])
                return true;
        return false;
    }
    void clear() { m_marks.reset(); }

private:
    std::bitset<size_t(TSetting::Count)> m_marks;
};

} // namespace pv::limit
