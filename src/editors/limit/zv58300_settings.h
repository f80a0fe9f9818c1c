#pragma once
// The ZV58300 (limit-value switch for standard signals): its 17 input ranges,
// switching points in percent of the range or in mA/V, and the rules between
// them. The window keeps a TZV58300Settings of what its controls show; the
// functions here are the rules the window applies to it.

#include "editors/limit/limitdelay.h"
#include "editors/limit/limittouched.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>

namespace pv::zv58300 {

struct TInputRangeEntry {
    limit::TLanguageText Name;
    uint8_t Code;    // input code (register 2000) = row number
    uint8_t DipCode; // DIP-switch bits 0-3; 0: not settable by DIP switch
    uint8_t Kind;    // 100 unipolar, 200 bipolar
    uint8_t UnitCode; // 4 mA, 5 V
    float RangeLo, RangeHi, Span;
};

inline constexpr int InputRangeCount = 17;
inline constexpr uint8_t UnitMilliampere = 4;
inline constexpr uint8_t UnitVolt = 5;
inline constexpr int NE43Row = 16;

const TInputRangeEntry &inputRange(int row); // row outside 0..16: row 0
bool validRow(int row);
QStringList inputRangeItems(const QString &language);

bool isLiveZeroRow(int row); // codes 1, 5, 9, 13, 16
bool isBipolarRow(int row);  // codes 2, 6, 10, 14

// Units of the three value edits: percent of the range, or the row's mA/V.
enum TValueUnit : int { UnitPercent = 0, UnitPhysical = 1 };
// "mA" or "V" of the row: the second item of the unit list.
QString physicalUnitText(int row);

// A value re-expressed in the other unit for the row; the offset (the live
// zero) takes part for switching points, never for the hysteresis, which is a
// difference. The same unit returns the value unchanged.
double convertSpinUnit(double value, int row, int fromUnit, int toUnit, bool withOffset);

// The physical value (mA or V) of a switching point in percent, in single
// precision as the device family computes it.
float scaleToPhysical(int row, float percent);

// Limits of the value edits by unit and row.
struct TValueRange {
    int decimals;
    double increment;
    double minimum, maximum;         // MIN and MAX edits
    double hystMinimum, hystMaximum; // hysteresis edit
};
TValueRange valueRange(int row, int unit);

// The three range-monitoring presets (MIN / MAX in percent) of the device menu.
enum TPreset : int { PresetRange = 0, PresetExtended = 1, PresetNamur = 2 };
std::pair<double, double> presetValues(int preset, int row);

enum TAlarmKind : int { AlarmMin = 0, AlarmMax = 1, AlarmMinMax = 2 };
enum TTeachIn : int { TeachInOff = 0, TeachInPoint = 1, TeachInLimits = 2 };

// What the controls show.
struct TZV58300Settings {
    int inputRow = 0;     // -1: nothing selected
    int unit = UnitPercent;
    double min = 50.0;
    double max = 100.0;
    double hyst = 0.2;
    int alarm = AlarmMin; // -1: nothing selected
    int contact = 0;      // 0 N/O, 1 N/C
    int teachIn = TeachInOff;
    // A record with both limits off: kept off until the user sets a value or
    // the alarm kind, so that it is written back as it came.
    bool bothLimitsOff = false;
    int delayMode = limit::DelayStandard;
    limit::TDelayTimes times;
    limit::TFaultSettings fault = limit::standardFault(limit::TLimitModel::ZV58300);
    QString measuringPoint;
};

// Which switching-point edits (with their caption and unit) are enabled for
// an alarm kind; no selection changes nothing.
struct TPointEnabling {
    bool min;
    bool max;
};
bool pointEnabling(int alarm, TPointEnabling &e);

// The settings into the record's parameters the ZV58300 has (registers
// 2000-2020, 2050-2052), and back; parameters the settings do not determine
// stay as they are.
void settingsToParameters(const TZV58300Settings &s, TLimitParameters &p);
void parametersToSettings(const TLimitParameters &p, TZV58300Settings &s);

// What the window writes for a record it shows, nobody touching a control:
// the settings the record stands for (shown, as parametersToSettings gives
// them, before any edit limits them) written back, so the record changes
// where writing the controls changes it (teach-in other than 1 and 2 is 0, a
// relay drive above 0 is 1, the alarm word follows the alarm kind, a fault
// mask takes all bits of the items it checks). An input code of no row and
// a direction of action of no item, which select none, go back as held.
TLimitParameters writtenAsShown(const TLimitParameters &held, const TZV58300Settings &shown);

// What nobody touched goes back as the untouched window writes it. p holds
// what settingsToParameters made of the settings now shown; every word made
// from no setting the user changed (touched) takes its word of asShown
// (writtenAsShown of the record shown) again, so a value the controls cannot
// hold (a code of no row, a word beyond an edit's limits or finer than its
// decimals) is neither lost nor rewritten. A word made from a setting the
// user changed goes as the settings give it, also where the change ended on
// what was shown. A limit or the hysteresis the user did not change stands
// for the record's word while the row, the unit and (for the limits) the
// alarm kind go out as read, through a choice changed and changed back too;
// once one of them goes out otherwise, it goes as its edit shows it (the
// shared rule of limitmeaning.h). Each delay word has its own setting (the
// mode makes all of them), and the fault item the page checks by itself goes
// out as the page shows it.
void keepUntouched(const limit::TTouched &touched, const TLimitParameters &asShown, TLimitParameters &p);
// A range-monitoring preset sets the alarm kind, teach-in and both switching
// points as the user would: from then on their words go by the controls, also
// where a control showed already what the preset chose. (The unit counts when
// the preset changes it.)
void presetSet(limit::TTouched &touched);

} // namespace pv::zv58300
