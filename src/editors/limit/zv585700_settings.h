#pragma once
// The ZV58500 (current monitor: 5 A input, 150 mV input, or 150 mV behind an
// external shunt) and the ZV58700 (voltage monitor up to 300 V) share one
// design: input, AC/DC mode, filter, MIN and MAX switching points each with
// its own hysteresis, and a check that refuses overlapping window limits.
// The window keeps a TZV585700Settings of what its controls show; the
// functions here are the rules between it and the device words.

#include "editors/limit/limitdelay.h"
#include "editors/limit/limitdevicedata.h"
#include "editors/limit/limittouched.h"

#include <QString>
#include <cstdint>

namespace pv::zv585700 {

using limit::TLimitModel;

enum TInput : int { Input5A = 0, Input150mV = 1, InputShunt = 2 };
enum TAcDc : int { ModeDC = 0, ModeACAverage = 1, ModeACTrueRms = 2 };
enum TAlarmKind : int { AlarmMin = 0, AlarmMax = 1, AlarmWindow = 2 };

struct TZV585700Settings {
    int input = Input5A;   // ZV58500 only; -1: nothing selected
    double shuntV = 60.0;  // external shunt: mV at the rated current
    double shuntA = 20.0;  // the rated current in A
    int acdc = ModeDC;
    bool filterOn = true;
    double min = 2.0;      // switching points as the edits hold them: A (5 A,
    double max = 3.0;      // shunt), mV (150 mV) or V (ZV58700)
    double hystMin = 1.0;  // ZV58500 percent of the point, ZV58700 volts
    double hystMax = 1.0;
    int alarm = AlarmMax;  // -1: nothing selected
    int contact = 0;       // 0 N/O, 1 N/C
    int delayMode = limit::DelayStandard;
    limit::TDelayTimes times;
    limit::TFaultSettings fault;
};

// Limits of the shunt and hysteresis edits, in the edits' units.
struct TEditLimits {
    double minimum, maximum;
};
inline constexpr TEditLimits ShuntVoltageLimits{0.1, 150.0};  // mV
inline constexpr TEditLimits ShuntCurrentLimits{0.1, 10000.0}; // A
// ZV58500 0.2 ... 100 % of the point, ZV58700 0.1 ... 100 V.
TEditLimits hysteresisLimits(TLimitModel model);

// The design state of a new window.
TZV585700Settings defaultSettings(TLimitModel model);

// Shunt millivolts to primary amperes and back; unchanged unless the shunt
// input is selected (and the shunt values are usable).
double shuntToPrimary(const TZV585700Settings &s, double x);
double primaryToShunt(const TZV585700Settings &s, double x);

// Unit, decimals, limits and increment of the two switching-point edits. The
// values and limits are in the unit the record conversion uses (A for the
// shunt); scale is how many of those one shown unit holds (1000 for "kA"), so
// a window shows value / scale.
struct TInputRange {
    QString unitText;  // "A", "kA", "mV", "V"
    int decimals = 3;
    double maximum = 5.6; // the minimum is minus the maximum
    double increment = 0.1;
    double scale = 1.0;
    bool valid = true; // false: the shunt values give no usable range
};
TInputRange updateInputRange(TLimitModel model, const TZV585700Settings &s);

// The text of a switching point under the switching diagram.
QString formatLimitText(TLimitModel model, const TZV585700Settings &s, double value);

// Captions of the two switching points and which controls of each side
// (caption, unit, edit, hysteresis) are enabled; no selection changes nothing.
struct TAlarmSides {
    QString minCaption, maxCaption; // "MIN"/"MAX" or "LOW"/"HIGH"
    bool min, max;
};
bool alarmSides(int alarm, TAlarmSides &sides);

// The periodic configuration check: true when the window between the released
// switching points closes (only the window alarm can conflict).
bool configConflict(TLimitModel model, const TZV585700Settings &s);

inline constexpr float FilterOn = 100.0f;
inline constexpr float FilterOff = 1.0f;

// The ZV58700's input range the limit words p holds need: the active
// switching points and where they release; an alarm word of no item leaves
// both points active, but a limit it switched off counts for nothing.
uint16_t zv58700InputCode(const TLimitParameters &p);
// The ZV58700's input range a write sends: the one read while the words it
// is worked out from (alarm word, both limits, both hystereses) go out as
// read, else the one they need.
uint16_t zv58700Input(const TLimitParameters &p, const TLimitParameters &read);

// The settings into the record's parameters the model has; parameters the
// settings do not determine (register 2002) stay as they are, and so does
// the alarm word while no alarm kind is selected (both limits then go as
// their edits hold them).
void settingsToParameters(TLimitModel model, const TZV585700Settings &s, TLimitParameters &p);
// The settings the parameters stand for. Changes p where the window's
// reading changes the record (a ZV58500 shunt setting read with input 1
// becomes input 2).
void parametersToSettings(TLimitModel model, TLimitParameters &p, TZV585700Settings &s);

// What the window writes for a record it shows, nobody touching a control:
// the settings the record stands for (shown, as parametersToSettings gives
// them, before any edit limits them) written back, so the record changes
// where writing the controls changes it (the filter is 1.0 or 100.0, shunt
// values beside the 5 A input are 0.0, a fault mask takes all bits of the
// items it checks, and where the limits an alarm kind switches off change,
// the ZV58700's input range they then need). A choice whose word selects no
// item (the ZV58500's input, the signal kind, the direction of action, the
// alarm kind) goes back as held, the alarm kind with both limits.
TLimitParameters writtenAsShown(TLimitModel model, const TLimitParameters &held, const TZV585700Settings &shown);

// What nobody touched goes back as the untouched window writes it. p holds
// what settingsToParameters made of the settings now shown (now); every word
// made from no setting the user changed (touched) takes its word of asShown
// (writtenAsShown) again, so a value the controls cannot hold (a code of no
// item, a word beyond an edit's limits or finer than its decimals) is
// neither lost nor rewritten. A word made from a setting the user changed
// goes as the settings give it, also where the change ended on what was
// shown; register 2010 stays 0, as the write sends it. A switching point the
// user did not change stands for the record's word while the input, the
// shunt and the alarm word go out as read, through a choice changed and
// changed back too; otherwise it goes as its edit shows it, converted by the
// input and shunt that go out (the shared rule of limitmeaning.h). The
// ZV58700's input range follows the same rule (zv58700Input). Each delay
// word has its own setting (the mode makes all of them), and the fault item
// the page checks by itself goes out as the page shows it.
void keepUntouched(TLimitModel model, const limit::TTouched &touched, const TZV585700Settings &now,
                   const TLimitParameters &asShown, TLimitParameters &p);

} // namespace pv::zv585700
