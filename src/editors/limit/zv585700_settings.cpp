#include "editors/limit/zv585700_settings.h"

#include "editors/limit/limitmeaning.h"
#include "editors/limit/limitsettings_texts.h"
#include "editors/limit/zv585700_texts.h"
#include "common/utils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pv::zv585700 {

using namespace limit;

namespace {

bool usableShunt(const TZV585700Settings &s)
{
    return std::isfinite(s.shuntV) && std::isfinite(s.shuntA) && s.shuntV > 0.0 && s.shuntA > 0.0;
}

bool shuntActive(const TZV585700Settings &s) { return s.input == InputShunt && usableShunt(s); }

// The record's limit unit per count: 1 mA (5 A), 0.01 mV of shunt voltage
// (150 mV, shunt), 0.01 V (ZV58700).
double limitFactor(TLimitModel model, int input)
{
    if (model == TLimitModel::ZV58700)
        return 100.0;
    return input == Input150mV || input == InputShunt ? 100.0 : 1000.0;
}

int16_t limitToWord(TLimitModel model, const TZV585700Settings &s, double value)
{
    return roundedSignedWord(primaryToShunt(s, value) * limitFactor(model, s.input));
}

double wordToLimit(TLimitModel model, const TZV585700Settings &s, int16_t word)
{
    return shuntToPrimary(s, word) / limitFactor(model, s.input);
}

// Right-aligned in width characters like a "%5.2f" format.
QString padded(double value, int decimals, int width = 5) { return SystemNumber(value, decimals, width); }

} // namespace

TZV585700Settings defaultSettings(TLimitModel model)
{
    TZV585700Settings s;
    s.fault = standardFault(model);
    if (model == TLimitModel::ZV58700) {
        s.min = 21.6;
        s.max = 26.4;
        s.hystMin = s.hystMax = 0.24;
        s.alarm = AlarmWindow;
    }
    return s;
}

double shuntToPrimary(const TZV585700Settings &s, double x)
{
    return shuntActive(s) ? double(float(x) * float(s.shuntA) / float(s.shuntV)) : x;
}

double primaryToShunt(const TZV585700Settings &s, double x)
{
    return shuntActive(s) ? double(float(x) * float(s.shuntV) / float(s.shuntA)) : x;
}

TEditLimits hysteresisLimits(TLimitModel model)
{
    return model == TLimitModel::ZV58500 ? TEditLimits{0.2, 100.0} : TEditLimits{0.1, 100.0};
}

TInputRange updateInputRange(TLimitModel model, const TZV585700Settings &s)
{
    TInputRange r;
    if (model == TLimitModel::ZV58700) {
        r.unitText = QStringLiteral("V");
        r.decimals = 1;
        r.maximum = 300.0;
        r.increment = 1.0;
        return r;
    }
    switch (s.input) {
    case Input150mV:
        r.unitText = QStringLiteral("mV");
        r.decimals = 2;
        r.maximum = 165.0;
        r.increment = 1.0;
        return r;
    case InputShunt: {
        if (!usableShunt(s)) {
            r.unitText = QStringLiteral("A");
            r.valid = false;
            return r;
        }
        r.unitText = QStringLiteral("A");
        const float x = float(s.shuntA) * 150.0f / float(s.shuntV); // primary current at 150 mV
        // A ratio beyond float's range (from a file or a device) gives the
        // coarsest or the finest scale, never a cast of an infinity.
        const double digits = std::log10(x);
        int d = std::isfinite(digits) ? 3 - static_cast<int>(std::trunc(digits)) : digits > 0 ? -3 : 7;
        if (d < 0) {
            r.unitText = QStringLiteral("kA");
            r.scale = 1000.0;
            d += 3;
        }
        // A very large ratio would leave a negative count of decimals.
        r.decimals = std::clamp(d, 0, 4);
        r.maximum = shuntToPrimary(s, 165.0);
        r.increment = r.decimals == 0 ? 10.0 : r.decimals == 1 ? 1.0 : r.decimals == 3 ? 0.01 : 0.1;
        return r;
    }
    default:
        r.unitText = QStringLiteral("A");
        return r;
    }
}

QString formatLimitText(TLimitModel model, const TZV585700Settings &s, double value)
{
    if (model == TLimitModel::ZV58700)
        return padded(value, 1) + QStringLiteral(" V");
    switch (s.input) {
    case Input150mV: return padded(value, 2) + QStringLiteral(" mV");
    case Input5A: return padded(value, 3) + QStringLiteral(" A");
    case InputShunt: {
        const TInputRange r = updateInputRange(model, s);
        return padded(value / r.scale, r.decimals) + u' ' + r.unitText;
    }
    default: return {};
    }
}

bool alarmSides(int alarm, TAlarmSides &sides)
{
    using namespace limitsettings;
    switch (alarm) {
    case AlarmMin: sides = {rsmin, rsmax, true, false}; return true;
    case AlarmMax: sides = {rsmin, rsmax, false, true}; return true;
    case AlarmWindow: sides = {zv585700::rslow, zv585700::rshigh, true, true}; return true;
    default: return false;
    }
}

bool configConflict(TLimitModel model, const TZV585700Settings &s)
{
    if (s.alarm != AlarmWindow)
        return false;
    // The released points move away from the switching points by the
    // hysteresis, whatever the sign of the points: a percentage of the
    // point's size (ZV58500) or volts (ZV58700).
    float lo, hi;
    if (model == TLimitModel::ZV58700) {
        lo = float(s.min) + float(s.hystMin);
        hi = float(s.max) - float(s.hystMax);
    } else {
        lo = float(s.min) + std::fabs(float(s.min)) * float(s.hystMin) / 100.0f;
        hi = float(s.max) - std::fabs(float(s.max)) * float(s.hystMax) / 100.0f;
    }
    const double maximum = updateInputRange(model, s).maximum;
    return double(hi - lo) < 0.001 * maximum;
}

uint16_t zv58700InputCode(const TLimitParameters &p)
{
    // The largest magnitude the device must measure: the active switching
    // points and the points where they release. An alarm word of no kind
    // leaves open which are active: both count, but a limit switched off
    // ($8001, $7FFF) is then no point to measure.
    int m = 0;
    const auto take = [&m](int v) { m = std::max(m, std::abs(v)); };
    const bool known = p.Alarm <= AlarmWindow;
    if (known ? p.Alarm == AlarmMin || p.Alarm == AlarmWindow : p.MinLimit != MinLimitOffValue) {
        take(p.MinLimit);
        take(p.MinLimit + p.Hysteresis);
    }
    if (known ? p.Alarm == AlarmMax || p.Alarm == AlarmWindow : p.MaxLimit != MaxLimitOffValue) {
        take(p.MaxLimit);
        take(p.MaxLimit - p.HysteresisMax);
    }
    return m <= 7500 ? 0 : m <= 15000 ? 1 : 2;
}

uint16_t zv58700Input(const TLimitParameters &p, const TLimitParameters &read)
{
    const bool asRead = p.Alarm == read.Alarm && p.MinLimit == read.MinLimit && p.MaxLimit == read.MaxLimit &&
                        p.Hysteresis == read.Hysteresis && p.HysteresisMax == read.HysteresisMax;
    return asRead ? read.Input : zv58700InputCode(p);
}

void settingsToParameters(TLimitModel model, const TZV585700Settings &s, TLimitParameters &p)
{
    if (model == TLimitModel::ZV58500) {
        p.Input = s.input >= Input5A && s.input <= InputShunt ? uint16_t(s.input) : 0;
        const bool shunt = s.input == InputShunt;
        p.ShuntVoltage = shunt ? float(s.shuntV) : 0.0f;
        p.ShuntCurrent = shunt ? float(s.shuntA) : 0.0f;
    }
    p.SignalKind = s.acdc >= ModeDC && s.acdc <= ModeACTrueRms ? uint16_t(s.acdc) : 0;
    p.Filter = s.filterOn ? FilterOn : FilterOff;
    p.RelayDrive = 0;
    p.MinLimit = limitToWord(model, s, s.min);
    p.MaxLimit = limitToWord(model, s, s.max);
    const double hystFactor = model == TLimitModel::ZV58700 ? 100.0 : 10.0;
    p.Hysteresis = roundedWord(s.hystMin * hystFactor);
    p.HysteresisMax = roundedWord(s.hystMax * hystFactor);
    putDelayWords(delayToWords(s.delayMode, s.times), p);
    switch (s.alarm) {
    case AlarmMin:
        p.Alarm = 0;
        p.MaxLimit = MaxLimitOffValue;
        break;
    case AlarmMax:
        p.Alarm = 1;
        p.MinLimit = MinLimitOffValue;
        break;
    case AlarmWindow: p.Alarm = 2; break;
    default:
        // No kind selected (a word the group has no item for): the word stays
        // and both limits are what their edits show; neither is switched off.
        break;
    }
    if (model == TLimitModel::ZV58700)
        p.Input = zv58700InputCode(p);
    p.Contact = s.contact == 1 ? 1 : 0;
    putFaultWords(faultToWords(model, s.fault), p);
}

void parametersToSettings(TLimitModel model, TLimitParameters &p, TZV585700Settings &s)
{
    if (model == TLimitModel::ZV58500) {
        // A device knows only 5 A and 150 mV; shunt values beside 150 mV
        // mean the external shunt.
        if (p.ShuntVoltage < 0.05f && p.ShuntCurrent < 0.05f) {
            s.input = p.Input <= InputShunt ? int(p.Input) : -1;
        } else if (p.Input == Input5A) {
            s.input = Input5A;
        } else {
            s.input = InputShunt;
            p.Input = InputShunt;
            s.shuntV = p.ShuntVoltage;
            s.shuntA = p.ShuntCurrent;
        }
    }
    s.acdc = p.SignalKind <= ModeACTrueRms ? int(p.SignalKind) : -1;
    s.filterOn = !(p.Filter < 10.0f);
    s.min = wordToLimit(model, s, p.MinLimit);
    s.max = wordToLimit(model, s, p.MaxLimit);
    const double hystFactor = model == TLimitModel::ZV58700 ? 100.0 : 10.0;
    s.hystMin = p.Hysteresis / hystFactor;
    s.hystMax = p.HysteresisMax / hystFactor;
    s.delayMode = delayFromWords(delayWords(p), true, s.times);
    // item := word: a word the groups have no item for selects none.
    s.alarm = p.Alarm <= AlarmWindow ? int(p.Alarm) : -1;
    s.contact = p.Contact <= 1 ? int(p.Contact) : -1;
    s.fault = faultFromWords(model, faultWords(p));
}

TLimitParameters writtenAsShown(TLimitModel model, const TLimitParameters &held, const TZV585700Settings &shown)
{
    TLimitParameters p = held;
    settingsToParameters(model, shown, p);
    if (model == TLimitModel::ZV58500 && shown.input < 0)
        p.Input = held.Input;
    if (shown.acdc < 0)
        p.SignalKind = held.SignalKind;
    if (shown.contact < 0)
        p.Contact = held.Contact;
    // An alarm word of no item goes back with both limits beside it
    // (whichever of them the device uses).
    if (shown.alarm < 0) {
        p.MinLimit = held.MinLimit;
        p.MaxLimit = held.MaxLimit;
    }
    if (model == TLimitModel::ZV58700)
        p.Input = zv58700Input(p, held);
    return p;
}

void keepUntouched(TLimitModel model, const TTouched &touched, const TZV585700Settings &now,
                   const TLimitParameters &asShown, TLimitParameters &p)
{
    using P = TLimitParameters;
    using S = TSetting;
    const auto keep = [&](bool changed, auto P::*field) {
        if (!changed)
            p.*field = asShown.*field;
    };
    if (model == TLimitModel::ZV58500) {
        const bool shunt = touched.any({S::Input, S::Shunt});
        keep(touched[S::Input], &P::Input);
        keep(shunt, &P::ShuntVoltage);
        keep(shunt, &P::ShuntCurrent);
        // A shunt the edits cannot show (beyond their limits, finer than
        // their decimals) goes out as read, so the points the edits give are
        // converted by it: the device reads them by what it holds.
        if (p.Input == InputShunt) {
            TZV585700Settings sent = now;
            sent.input = InputShunt;
            sent.shuntV = p.ShuntVoltage;
            sent.shuntA = p.ShuntCurrent;
            TLimitParameters q = p;
            settingsToParameters(model, sent, q);
            p.MinLimit = q.MinLimit;
            p.MaxLimit = q.MaxLimit;
        }
    }
    keep(touched[S::SignalKind], &P::SignalKind);
    keep(touched[S::Filter], &P::Filter);
    keep(touched[S::Alarm], &P::Alarm);
    keep(touched[S::Hyst], &P::Hysteresis);
    keep(touched[S::HystMax], &P::HysteresisMax);
    // The points after the input, the shunt and the alarm word they depend on.
    keepUntouchedPoints(model, touched, asShown, p);
    keepUntouchedDelays(touched, asShown, p);
    keep(touched[S::Contact], &P::Contact);
    keepUntouchedFault(model, touched, asShown, p);
    if (model == TLimitModel::ZV58700)
        p.Input = zv58700Input(p, asShown);
}

} // namespace pv::zv585700
