/*
 * Converts between a limit device's raw parameter words and the settings its editor shows: a delay
 * mode with times in seconds, and fault items with fault times. Times are stored as tenths of a
 * second, converted by timeWord on the way in and tenths on the way out, and an out-of-range value
 * becomes 0. delayFromWords infers the mode a set of words stands for. followSimpleMode,
 * copyDelayTime and touchDelayTime keep the times and touched flags in step with that mode.
 * keepUntouchedDelays and keepUntouchedFault take every word the user did not touch from the
 * parameters as shown.
 */
#include "editors/limit/limitdelay.h"

#include "editors/limit/zv58300_texts.h"
#include "editors/limit/zv585700_texts.h"

#include <cmath>
#include <utility>

namespace pv::limit {

// Any language other than "de" or "fr" gets the English text.
QString TLanguageText::text(const QString &language) const
{
    if (language == QLatin1String("de"))
        return QString::fromUtf8(De);
    if (language == QLatin1String("fr"))
        return QString::fromUtf8(Fr);
    return QString::fromUtf8(En);
}

namespace {

// Mode 3 is the only row the ZV58300 names differently.
constexpr TLanguageText kDelayModes[DelayModeCount] = {
    {"Standard", "Default", "Standard"},
    {"Einschaltverzögerung", "ON delay", "Enclenchement retard"},
    {"Ausschaltverzögerung", "OFF delay", "Retard au déclenchement"},
    {"Memory (Latch)", "Memory (Latch)", "Memory (Latch)"},
    {"Wischkontakt", "Wiper contact", "Le contact d'essuyage"},
    {"Erweitert ...", "Extended ...", "Élargi ..."},
};
constexpr TLanguageText kZV58300Latching = {"Quittungsbetrieb", "Confirmation mode",
                                            "Mode de confirmation"};

// Item i of the fault list maps to entry i. The last entry of each table sets several bits at
// once: 0x0180 sets two and 0x0380 sets three.
constexpr uint16_t kZV58300FaultBits[] = {0x0001, 0x0002, 0x0004, 0x0008,
                                          0x0010, 0x0020, 0x0040, 0x0180};
constexpr uint16_t kZV585700FaultBits[] = {0x0004, 0x0008, 0x0010, 0x0040, 0x0380};

// Converts a device word in tenths of a second to seconds, so 25 gives 2.5.
double tenths(uint16_t w) { return w / 10.0; }

} // namespace

QStringList delayModeItems(TLimitModel model, const QString &language)
{
    QStringList items;
    for (int m = 0; m < DelayModeCount; ++m) {
        const TLanguageText &row =
            (m == DelayLatching && model == TLimitModel::ZV58300) ? kZV58300Latching : kDelayModes[m];
        items << row.text(language);
    }
    return items;
}

uint16_t roundedWord(double value)
{
    // Rounds in the current rounding mode, which by default sends ties to even, so 2.5 gives 2.
    // NaN, infinity or a result outside 0..65535 gives 0 instead of a wrapped word, so 70000 gives
    // 0.
    const double r = std::nearbyint(value);
    if (!std::isfinite(r) || r < 0.0 || r > 65535.0)
        return 0;
    return static_cast<uint16_t>(r);
}

int16_t roundedSignedWord(double value)
{
    // Applies the same rule over the signed range -32768..32767.
    const double r = std::nearbyint(value);
    if (!std::isfinite(r) || r < -32768.0 || r > 32767.0)
        return 0;
    return static_cast<int16_t>(r);
}

// Converts seconds to tenths: 1.25 s gives 12.5, which rounds to 12. A negative time gives 0.
uint16_t timeWord(double seconds) { return roundedWord(10.0 * seconds); }

TDelayWords delayWords(const TLimitParameters &p)
{
    return {p.OnDelay, p.OffDelay, p.MinOnTime, p.MaxOnTime, p.StartupDelay};
}

void putDelayWords(const TDelayWords &w, TLimitParameters &p)
{
    p.OnDelay = w.onDelay;
    p.OffDelay = w.offDelay;
    p.MinOnTime = w.minTime;
    p.MaxOnTime = w.maxTime;
    p.StartupDelay = w.startup;
}

TDelayWords delayToWords(int mode, const TDelayTimes &t)
{
    TDelayWords w;
    // Only the words the chosen mode uses are set; the rest keep the values of a
    // default-constructed TDelayWords.
    const uint16_t one = timeWord(t.delay);
    switch (mode) {
    case DelayOn: w.onDelay = one; break;
    case DelayOff: w.offDelay = one; break;
    case DelayLatching: w.offDelay = LatchingWord; break;
    case DelayWiper: w.minTime = w.maxTime = one; break;
    case DelayExtended:
        w.onDelay = timeWord(t.onDelay);
        // In the extended mode a negative off-delay stands for latching, matching the -0.1 that
        // delayFromWords and followSimpleMode write.
        w.offDelay = t.offDelay < 0.0 ? LatchingWord : timeWord(t.offDelay);
        w.minTime = timeWord(t.minTime);
        w.maxTime = timeWord(t.maxTime);
        w.startup = timeWord(t.startup);
        break;
    default: break;
    }
    return w;
}

int delayFromWords(const TDelayWords &w, bool withStartup, TDelayTimes &t)
{
    // Every time is filled from the words before any mode is chosen, so the extended mode always
    // has them. The mode is then picked by which words are non-zero.
    t.onDelay = tenths(w.onDelay);
    // The latching word is shown as -0.1 s rather than as tenths, and delayToWords turns a
    // negative value back into LatchingWord.
    t.offDelay = w.offDelay == LatchingWord ? -0.1 : tenths(w.offDelay);
    t.minTime = tenths(w.minTime);
    t.maxTime = tenths(w.maxTime);
    if (withStartup)
        t.startup = tenths(w.startup);

    // A startup word other than StandardStartupWord can only be shown in the extended mode, so it
    // is checked before the other words.
    if (withStartup && w.startup != StandardStartupWord)
        return DelayExtended;
    const bool noOn = w.onDelay == 0, noOff = w.offDelay == 0;
    const bool noTimes = w.minTime == 0 && w.maxTime == 0;
    if (noOn && noOff && noTimes)
        return DelayStandard;
    if (!noOn && noOff && noTimes) {
        t.delay = tenths(w.onDelay);
        return DelayOn;
    }
    if (noOn && !noOff && w.offDelay != LatchingWord && noTimes) {
        t.delay = tenths(w.offDelay);
        return DelayOff;
    }
    if (noOn && w.offDelay == LatchingWord && noTimes)
        return DelayLatching;
    // The wiper mode needs equal, non-zero min and max times. Min=max=30 gives DelayWiper with
    // delay 3.0, while min=30 and max=40 falls through to DelayExtended.
    if (noOn && noOff && w.minTime != 0 && w.maxTime == w.minTime) {
        t.delay = tenths(w.minTime);
        return DelayWiper;
    }
    return DelayExtended;
}

void followSimpleMode(int mode, TDelayTimes &t)
{
    if (mode == DelayExtended)
        return;
    // Every time is rebuilt from the single delay, so a mode switch leaves no time from the
    // previous mode. Startup is reset to 2.0 s, and the extended mode keeps its own times.
    t.onDelay = mode == DelayOn ? t.delay : 0.0;
    t.offDelay = mode == DelayOff ? t.delay : mode == DelayLatching ? -0.1 : 0.0;
    t.minTime = t.maxTime = mode == DelayWiper ? t.delay : 0.0;
    t.startup = 2.0;
}

void copyDelayTime(int mode, TDelayTimes &t)
{
    // Unlike followSimpleMode, only the time the mode uses is written and the others are left
    // alone.
    switch (mode) {
    case DelayOn: t.onDelay = t.delay; break;
    case DelayOff: t.offDelay = t.delay; break;
    case DelayWiper: t.minTime = t.maxTime = t.delay; break;
    default: break;
    }
}

void touchDelayTime(int mode, TTouched &touched)
{
    // Marks the same settings that copyDelayTime writes for this mode; the standard, latching and
    // extended modes mark none.
    switch (mode) {
    case DelayOn: touched.touch(TSetting::OnDelay); break;
    case DelayOff: touched.touch(TSetting::OffDelay); break;
    case DelayWiper:
        touched.touch(TSetting::MinOnTime);
        touched.touch(TSetting::MaxOnTime);
        break;
    default: break;
    }
}

void keepUntouchedDelays(const TTouched &touched, const TLimitParameters &asShown, TLimitParameters &p)
{
    using P = TLimitParameters;
    const std::pair<uint16_t P::*, TSetting> words[] = {{&P::OnDelay, TSetting::OnDelay},
                                                        {&P::OffDelay, TSetting::OffDelay},
                                                        {&P::MinOnTime, TSetting::MinOnTime},
                                                        {&P::MaxOnTime, TSetting::MaxOnTime},
                                                        {&P::StartupDelay, TSetting::Startup}};
    // Each word is taken from asShown unless touched.any reports TSetting::Delay or that word's
    // own setting, so touching Delay releases all five words.
    for (const auto &[word, setting] : words)
        if (!touched.any({TSetting::Delay, setting}))
            p.*word = asShown.*word;
}

TDelayRowLayout delayRowLayout(TLimitModel model, int mode)
{
    const bool zv58300 = model == TLimitModel::ZV58300;
    // Standard and latching share one layout whose number alone differs by model; every other
    // simple mode reaches the last return.
    if (mode == DelayStandard || mode == DelayLatching)
        return {false, false, zv58300 ? 228 : 231};
    if (mode == DelayExtended)
        return {false, true, 199};
    return {true, false, 152};
}

TTimeEditFormat timeEditFormat(TLimitModel model)
{
    switch (model) {
    case TLimitModel::ZV58300: return {2, 1.0};
    case TLimitModel::ZV58500: return {1, 0.1};
    // ZV58700 breaks out of the switch to the final return.
    case TLimitModel::ZV58700: break;
    }
    return {1, 1.0};
}

int faultItemCount(TLimitModel model)
{
    // Any model other than ZV58300 uses the shared ZV58500/ZV58700 bit table.
    return model == TLimitModel::ZV58300 ? int(std::size(kZV58300FaultBits))
                                         : int(std::size(kZV585700FaultBits));
}

uint16_t faultItemBits(TLimitModel model, int item)
{
    // An out-of-range item gives 0, which adds no bit to a mask.
    if (item < 0 || item >= faultItemCount(model))
        return 0;
    return model == TLimitModel::ZV58300 ? kZV58300FaultBits[item] : kZV585700FaultBits[item];
}

// Gives the first item that standardFault checks; keepUntouchedFault also uses this item's bits.
int noSupplyItem(TLimitModel model) { return model == TLimitModel::ZV58300 ? 4 : 2; }

QStringList faultItemTexts(TLimitModel model)
{
    const QString list = model == TLimitModel::ZV58300 ? zv58300::rseingangsfehl.text()
                                                       : zv585700::rseingangsfehl.text();
    // Items come from one comma-separated catalogue text. Extra items are cut off and missing ones
    // are padded with empty strings, so the list is always faultItemCount long.
    QStringList items = list.split(u',');
    // A catalogue with fewer items still gives the list its full length.
    while (items.size() < faultItemCount(model))
        items << QString();
    return items.mid(0, faultItemCount(model));
}

TFaultSettings standardFault(TLimitModel model)
{
    TFaultSettings f;
    // ZV58300: items 4-7; ZV58500, ZV58700: items 2-4 (from "keine Versorgung" on).
    for (int i = noSupplyItem(model); i < faultItemCount(model); ++i)
        f.checked[size_t(i)] = true;
    return f;
}

bool isStandardFault(TLimitModel model, const TFaultSettings &f)
{
    const TFaultSettings s = standardFault(model);
    // Times are compared as device words, so 0.5 s and 0.54 s both count as standard because both
    // round to 5 tenths.
    return f.checked == s.checked && timeWord(f.delay) == 5 && timeWord(f.minTime) == 5;
}

TFaultWords faultWords(const TLimitParameters &p) { return {p.FaultMask, p.FaultOnDelay, p.FaultMinOnTime}; }

void putFaultWords(const TFaultWords &w, TLimitParameters &p)
{
    p.FaultMask = w.mask;
    p.FaultOnDelay = w.delay;
    p.FaultMinOnTime = w.minTime;
}

TFaultWords faultToWords(TLimitModel model, const TFaultSettings &f)
{
    TFaultWords w;
    // Bits outside the model's table are never set here.
    for (int i = 0; i < faultItemCount(model); ++i)
        if (f.checked[size_t(i)])
            w.mask |= faultItemBits(model, i);
    w.delay = timeWord(f.delay);
    w.minTime = timeWord(f.minTime);
    return w;
}

TFaultSettings faultFromWords(TLimitModel model, const TFaultWords &w)
{
    TFaultSettings f;
    // An item counts as checked when any one of its bits is set: on a ZV58300, a mask holding only
    // 0x0080 checks the last item.
    for (int i = 0; i < faultItemCount(model); ++i)
        f.checked[size_t(i)] = (w.mask & faultItemBits(model, i)) != 0;
    f.delay = tenths(w.delay);
    f.minTime = tenths(w.minTime);
    return f;
}

void keepUntouchedFault(TLimitModel model, const TTouched &touched, const TLimitParameters &asShown,
                        TLimitParameters &p)
{
    // An untouched item list keeps the shown mask and adds any no-supply bits that p has. It never
    // clears a bit that asShown already holds.
    if (!touched[TSetting::FaultItems])
        p.FaultMask = asShown.FaultMask | (p.FaultMask & faultItemBits(model, noSupplyItem(model)));
    if (!touched[TSetting::FaultDelay])
        p.FaultOnDelay = asShown.FaultOnDelay;
    if (!touched[TSetting::FaultMinTime])
        p.FaultMinOnTime = asShown.FaultMinOnTime;
}

} // namespace pv::limit
