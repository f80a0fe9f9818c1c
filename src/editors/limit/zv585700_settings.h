#pragma once
// The ZV58500 (current monitor: 5 A input, 150 mV input, or 150 mV behind an
// external shunt) and the ZV58700 (voltage monitor up to 300 V) share one
// design: input, AC/DC mode, filter, MIN and MAX switching points each with
// its own hysteresis, and a check that refuses overlapping window limits.
// The window keeps a TZV585700Settings of what its controls show; the
// functions here are the rules between it and the device words.

#include "editors/limit/limitdelay.h"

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

// The words of the ZV58500 and ZV58700 (registers 2000-2020, 2050-2052).
struct TZV585700Words {
    uint16_t input = 0;   // 2000 low byte; ZV58500: 2 = external shunt (the device gets 1)
    uint16_t signal = 0;  // 2000 high byte
    uint16_t alarm = 0;   // 2001
    float filter = 100.0f; // 2003-2004
    float shuntV = 0.0f;  // ZV58500 2005-2006
    float shuntA = 0.0f;  // ZV58500 2007-2008
    uint16_t contact = 0; // 2011
    limit::TDelayWords delay;
    int16_t minLimit = 0; // 2017
    int16_t maxLimit = 0; // 2018
    uint16_t hystMin = 0; // 2019
    uint16_t hystMax = 0; // 2020
    limit::TFaultWords fault;
    bool operator==(const TZV585700Words &) const = default;
};

inline constexpr int16_t MinLimitOff = -32767; // $8001
inline constexpr int16_t MaxLimitOff = 32767;  // $7FFF
inline constexpr float FilterOn = 100.0f;
inline constexpr float FilterOff = 1.0f;

// The ZV58700's input range from the limit words just written.
uint16_t zv58700InputCode(const TZV585700Words &w);

// The words of the settings.
TZV585700Words settingsToWords(TLimitModel model, const TZV585700Settings &s);
// The settings the words stand for. Changes w where the window's reading
// changes the record (a ZV58500 shunt setting read with input 1 becomes 2).
void wordsToSettings(TLimitModel model, TZV585700Words &w, TZV585700Settings &s);

} // namespace pv::zv585700
