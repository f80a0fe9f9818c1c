#pragma once
// How the relay of a limit-value switch follows its alarm in time, and what the
// fault-signalling output reports: the six delay modes and their device words,
// and the fault items with their bits, per model.
//
// A window keeps the times as its edits show them (seconds) in TDelayTimes and
// the fault page in TFaultSettings; delayToWords/delayFromWords and
// faultToWords/faultFromWords are the rules between those and the device words
// (tenths of a second everywhere).

#include "editors/limit/limitdevicedata.h"
#include "editors/limit/limitmodel.h"
#include "editors/limit/limittouched.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace pv::limit {

// Texts of the three-language tables, picked by the program's language code:
// "de" German, "fr" French, any other English.
struct TLanguageText {
    const char *De;
    const char *En;
    const char *Fr;
    QString text(const QString &language) const;
};

// A value taken into a device word: rounded, halves to the even neighbour. A
// value outside the word (or not finite) gives 0, so nothing invalid reaches
// the device or a file.
uint16_t roundedWord(double value);
int16_t roundedSignedWord(double value);

enum TDelayMode : int {
    DelayStandard = 0,
    DelayOn = 1,
    DelayOff = 2,
    DelayLatching = 3,
    DelayWiper = 4,
    DelayExtended = 5,
};
inline constexpr int DelayModeCount = 6;

// The rows of the delay list, in the language's column.
QStringList delayModeItems(TLimitModel model, const QString &language);

// The times as the edits show them, in seconds. offDelay -0.1 means latching.
struct TDelayTimes {
    double delay = 0.0;    // the one time of modes 1, 2 and 4
    double onDelay = 0.0;  // the extended page
    double offDelay = 0.0;
    double minTime = 0.0;
    double maxTime = 0.0;
    double startup = 2.0;  // ZV58500, ZV58700 only
    bool operator==(const TDelayTimes &) const = default;
};

inline constexpr uint16_t LatchingWord = 0xFFFF;
inline constexpr uint16_t StandardStartupWord = 20;

// Registers 2014, 2015, 2012, 2013 and 2016 (start-up; the ZV58300 ignores it).
struct TDelayWords {
    uint16_t onDelay = 0;
    uint16_t offDelay = 0;
    uint16_t minTime = 0;
    uint16_t maxTime = 0;
    uint16_t startup = StandardStartupWord;
    bool operator==(const TDelayWords &) const = default;
};

// Tenths of a second of a time edit.
uint16_t timeWord(double seconds);

// The ranges of the time edits in seconds; the device takes no more.
inline constexpr double MaxRelayTime = 6000.0;  // delays and ON times (-0.1 for latching)
inline constexpr double MinStartupTime = 2.0;   // ZV58500, ZV58700
inline constexpr double MaxStartupTime = 999.9;
inline constexpr double MaxFaultTime = 3276.7;  // fault-output delay and minimum ON time

// The delay words of a record's parameters, and into them.
TDelayWords delayWords(const TLimitParameters &p);
void putDelayWords(const TDelayWords &w, TLimitParameters &p);

// The words a mode and its times stand for (mode -1: nothing selected, as 0).
TDelayWords delayToWords(int mode, const TDelayTimes &t);

// The mode the words stand for, with the times the edits then show: the
// extended page takes all words, the one time only modes 1, 2 and 4 (otherwise
// it keeps its value). withStartup: the model has a start-up delay, and modes
// 0-4 need it to be the standard.
int delayFromWords(const TDelayWords &w, bool withStartup, TDelayTimes &t);

// ZV58500, ZV58700: the extended page follows a simple mode chosen in the list.
void followSimpleMode(int mode, TDelayTimes &t);
// ZV58500, ZV58700: the one time edited in mode 1, 2 or 4 goes to its edits of
// the extended page.
void copyDelayTime(int mode, TDelayTimes &t);

// The user changed the one time of mode 1, 2 or 4: the settings whose words it
// holds (the switch-on delay, the switch-off delay, both ON times).
void touchDelayTime(int mode, TTouched &touched);
// Each delay word goes back as the untouched window writes it (asShown) until
// the user changes the time it holds, or the mode, which makes all of them.
void keepUntouchedDelays(const TTouched &touched, const TLimitParameters &asShown, TLimitParameters &p);

// What the delay row shows for a mode.
struct TDelayRowLayout {
    bool timeVisible;     // the one time edit and its unit
    bool extendedVisible; // the button to the extended page
    int comboWidth;       // pixels
};
TDelayRowLayout delayRowLayout(TLimitModel model, int mode);

// Decimals and increment of the time edits.
struct TTimeEditFormat {
    int decimals;
    double increment;
};
TTimeEditFormat timeEditFormat(TLimitModel model);

// The fault-signalling output.
inline constexpr int MaxFaultItems = 8;

struct TFaultSettings {
    std::array<bool, MaxFaultItems> checked{};
    double delay = 0.5;   // fault-output ON delay, s
    double minTime = 0.5; // fault-output minimum ON time, s
    bool operator==(const TFaultSettings &) const = default;
};

struct TFaultWords {
    uint16_t mask = 0;    // register 2050
    uint16_t delay = 0;   // 2051
    uint16_t minTime = 0; // 2052
    bool operator==(const TFaultWords &) const = default;
};

int faultItemCount(TLimitModel model);
// The bits of item i of the list (0 outside the list).
uint16_t faultItemBits(TLimitModel model, int item);
// "keine Versorgung": always reported, checked and locked.
int noSupplyItem(TLimitModel model);
// The item texts in the current language (the unit's comma list).
QStringList faultItemTexts(TLimitModel model);

// Checked items and both times 0.5 s; "keine Versorgung" is among them.
TFaultSettings standardFault(TLimitModel model);
bool isStandardFault(TLimitModel model, const TFaultSettings &f);

TFaultWords faultWords(const TLimitParameters &p);
void putFaultWords(const TFaultWords &w, TLimitParameters &p);

TFaultWords faultToWords(TLimitModel model, const TFaultSettings &f);
// An item is checked when any of its bits is in the mask.
TFaultSettings faultFromWords(TLimitModel model, const TFaultWords &w);

// The fault words go back as the untouched window writes them (asShown) until
// the user changes the item or time a word holds. "keine Versorgung" is the
// page's own: checked by the page itself, it is shown, and its bits go out
// with the mask as read.
void keepUntouchedFault(TLimitModel model, const TTouched &touched, const TLimitParameters &asShown,
                        TLimitParameters &p);

} // namespace pv::limit
