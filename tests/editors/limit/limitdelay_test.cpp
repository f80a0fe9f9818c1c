// The limit-value switches' delay modes and their device words, the follow
// rules of the extended page, and the fault output's items and bits per model.

#include "editors/limit/limitdelay.h"

#include <gtest/gtest.h>

using namespace pv::limit;

// delayToWords gives on, off, min, max and start-up words in tenths of a second, rounding halves
// to even: 0.35 s is 3.5 tenths and becomes 4. The times are delay, on, off, min, max and
// start-up. The simple modes use only delay and give start-up 20, and mode -1 acts as standard.
// Extended takes its own five times, with an off time of -0.1 giving LatchingWord. A time beyond a
// word's range writes 0.
TEST(LimitDelay, ModesGiveTheirWords)
{
    struct Case {
        int mode;
        TDelayTimes times;
        TDelayWords words; // on, off, min, max, start-up
    } cases[] = {
        {DelayStandard, {1.5, 3, 4, 5, 6, 7}, {0, 0, 0, 0, 20}},
        {-1, {1.5}, {0, 0, 0, 0, 20}},
        {DelayOn, {1.5}, {15, 0, 0, 0, 20}},
        {DelayOff, {0.25}, {0, 2, 0, 0, 20}}, // 2.5 tenths: halves go to the even neighbour
        {DelayOff, {0.35}, {0, 4, 0, 0, 20}},
        {DelayLatching, {1.5}, {0, LatchingWord, 0, 0, 20}},
        {DelayWiper, {0.5}, {0, 0, 5, 5, 20}},
        {DelayExtended, {9, 1, 2, 3, 4, 3}, {10, 20, 30, 40, 30}},
        {DelayExtended, {0, 0, -0.1, 0, 0, 2}, {0, LatchingWord, 0, 0, 20}},
        {DelayExtended, {0, 0, 0.0, 0, 0, 2}, {0, 0, 0, 0, 20}},
        {DelayOn, {1e9}, {0, 0, 0, 0, 20}}, // beyond the word: nothing invalid is written
    };
    for (const Case &c : cases)
        EXPECT_EQ(delayToWords(c.mode, c.times), c.words) << "mode " << c.mode << " delay " << c.times.delay;
}

// delayFromWords picks the mode from the words and fills only the edits that mode uses; the others
// keep 7.7 and 9.9. A start-up word other than 20, or words that no simple mode makes (min 5 with
// max 10), give extended. Latching shows its off time as -0.1, and without start-up the start-up
// edit is left alone.
TEST(LimitDelay, WordsChooseTheModeAndFillTheEdits)
{
    struct Case {
        TDelayWords words;
        bool withStartup;
        int mode;
        double delay; // the one time edit; starts at 7.7
        double offDelay;
        double startup; // starts at 9.9
    } cases[] = {
        {{0, 0, 0, 0, 20}, true, DelayStandard, 7.7, 0.0, 2.0},
        {{12, 0, 0, 0, 20}, true, DelayOn, 1.2, 0.0, 2.0},
        {{0, 30, 0, 0, 20}, true, DelayOff, 3.0, 3.0, 2.0},
        {{0, LatchingWord, 0, 0, 20}, true, DelayLatching, 7.7, -0.1, 2.0},
        {{0, 0, 5, 5, 20}, true, DelayWiper, 0.5, 0.0, 2.0},
        {{0, 0, 5, 10, 20}, true, DelayExtended, 7.7, 0.0, 2.0},
        {{0, 0, 0, 0, 30}, true, DelayExtended, 7.7, 0.0, 3.0}, // start-up not standard
        {{0, 0, 0, 0, 0}, false, DelayStandard, 7.7, 0.0, 9.9}, // ZV58300: 2016 is not used
        {{5, 5, 0, 0, 20}, true, DelayExtended, 7.7, 0.5, 2.0},
    };
    for (const Case &c : cases) {
        TDelayTimes t;
        t.delay = 7.7;
        t.startup = 9.9;
        EXPECT_EQ(delayFromWords(c.words, c.withStartup, t), c.mode);
        EXPECT_DOUBLE_EQ(t.delay, c.delay);
        EXPECT_DOUBLE_EQ(t.offDelay, c.offDelay);
        EXPECT_DOUBLE_EQ(t.startup, c.startup);
    }
}

// The words of a second pass are compared, not the modes, so a mode that comes back as another
// mode with the same words still passes.
TEST(LimitDelay, EveryModeSurvivesWordsAndBack)
{
    TDelayTimes ext{0, 1.5, -0.1, 0.3, 0.7, 4.2};
    for (int mode = 0; mode < DelayModeCount; ++mode) {
        TDelayTimes t = ext;
        t.delay = 1.5;
        const TDelayWords w = delayToWords(mode, t);
        TDelayTimes back;
        const int m = delayFromWords(w, true, back);
        EXPECT_EQ(delayToWords(m, back), w) << "mode " << mode;
    }
}

// followSimpleMode copies a simple mode's time onto the extended page. Wiper puts the delay into
// min and max, zeroes on and off, and sets start-up 2.0. Latching sets off to -0.1 and the rest to
// 0. Extended leaves the page as it is. copyDelayTime with DelayOn puts 2.5 into the on time, and
// DelayExtended then changes nothing.
TEST(LimitDelay, ExtendedPageFollowsSimpleModesOnly)
{
    TDelayTimes t{1.5, 9, 9, 9, 9, 9};
    followSimpleMode(DelayWiper, t);
    EXPECT_EQ((std::array{t.onDelay, t.offDelay, t.minTime, t.maxTime, t.startup}),
              (std::array{0.0, 0.0, 1.5, 1.5, 2.0}));
    followSimpleMode(DelayLatching, t);
    EXPECT_EQ((std::array{t.onDelay, t.offDelay, t.minTime, t.maxTime}), (std::array{0.0, -0.1, 0.0, 0.0}));
    t = {1.5, 1, 2, 3, 4, 5};
    followSimpleMode(DelayExtended, t);
    EXPECT_EQ((std::array{t.onDelay, t.offDelay, t.minTime, t.maxTime, t.startup}),
              (std::array{1.0, 2.0, 3.0, 4.0, 5.0}));

    t = {2.5, 0, 0, 0, 0, 2};
    copyDelayTime(DelayOn, t);
    copyDelayTime(DelayExtended, t);
    EXPECT_EQ((std::array{t.onDelay, t.offDelay, t.minTime, t.maxTime}), (std::array{2.5, 0.0, 0.0, 0.0}));
}

// The time edit shows for on and wiper, and the extended page only for extended; the combo width
// depends on both model and mode.
TEST(LimitDelay, RowLayoutPerModeAndModel)
{
    struct Case {
        TLimitModel model;
        int mode;
        TDelayRowLayout layout;
    } cases[] = {
        {TLimitModel::ZV58300, DelayStandard, {false, false, 228}},
        {TLimitModel::ZV58500, DelayLatching, {false, false, 231}},
        {TLimitModel::ZV58700, DelayExtended, {false, true, 199}},
        {TLimitModel::ZV58300, DelayOn, {true, false, 152}},
        {TLimitModel::ZV58500, DelayWiper, {true, false, 152}},
    };
    for (const Case &c : cases) {
        const TDelayRowLayout l = delayRowLayout(c.model, c.mode);
        EXPECT_EQ(l.timeVisible, c.layout.timeVisible);
        EXPECT_EQ(l.extendedVisible, c.layout.extendedVisible);
        EXPECT_EQ(l.comboWidth, c.layout.comboWidth);
    }
}

// The item wording differs per model. A language with no list of its own falls back to English.
TEST(LimitDelay, ModeListPerModelAndLanguage)
{
    EXPECT_EQ(delayModeItems(TLimitModel::ZV58300, "de")[3], "Quittungsbetrieb");
    EXPECT_EQ(delayModeItems(TLimitModel::ZV58500, "de")[3], "Memory (Latch)");
    EXPECT_EQ(delayModeItems(TLimitModel::ZV58700, "fr")[5], "Élargi ...");
    EXPECT_EQ(delayModeItems(TLimitModel::ZV58300, "it")[1], "ON delay"); // any other language: English
}

// Each fault item stands for one or more mask bits, per model: ZV58300 item 7 is 0x0080 and
// 0x0100, so {7} gives 0x0180. Reading that mask back checks exactly the items that were set.
TEST(LimitFault, ItemsAndBitsPerModel)
{
    struct Case {
        TLimitModel model;
        std::vector<int> checked;
        uint16_t mask;
    } cases[] = {
        {TLimitModel::ZV58300, {4, 5, 6, 7}, 0x01F0},
        {TLimitModel::ZV58300, {0, 1, 2, 3}, 0x000F},
        {TLimitModel::ZV58300, {7}, 0x0180},
        {TLimitModel::ZV58500, {2, 3, 4}, 0x03D0},
        {TLimitModel::ZV58700, {0, 1}, 0x000C},
        {TLimitModel::ZV58700, {4}, 0x0380},
    };
    for (const Case &c : cases) {
        TFaultSettings f;
        for (int i : c.checked)
            f.checked[size_t(i)] = true;
        EXPECT_EQ(faultToWords(c.model, f).mask, c.mask);
        EXPECT_EQ(faultFromWords(c.model, {c.mask, 5, 5}).checked, f.checked);
    }
}

TEST(LimitFault, AnyBitOfAnItemChecksIt)
{
    // $0100 is half of "Konfigurationsfehler"; written back it is the whole item.
    const TFaultSettings f = faultFromWords(TLimitModel::ZV58300, {0x0100, 5, 5});
    EXPECT_TRUE(f.checked[7]);
    EXPECT_EQ(faultToWords(TLimitModel::ZV58300, f).mask, 0x0180);
    // Bits of no item of the model check nothing.
    EXPECT_EQ(faultFromWords(TLimitModel::ZV58500, {0x0003, 5, 5}).checked, TFaultSettings{}.checked);
}

// standardFault gives 0x01F0 for ZV58300 and 0x03D0 for ZV58500, with delay words 5 and 5. For
// each model it checks the no-supply item, and changing the delay, here to 0.6, makes it no longer
// standard.
TEST(LimitFault, StandardSettingPerModel)
{
    EXPECT_EQ(faultToWords(TLimitModel::ZV58300, standardFault(TLimitModel::ZV58300)),
              (TFaultWords{0x01F0, 5, 5}));
    EXPECT_EQ(faultToWords(TLimitModel::ZV58500, standardFault(TLimitModel::ZV58500)),
              (TFaultWords{0x03D0, 5, 5}));
    for (TLimitModel m : {TLimitModel::ZV58300, TLimitModel::ZV58500, TLimitModel::ZV58700}) {
        const TFaultSettings s = standardFault(m);
        EXPECT_TRUE(s.checked[size_t(noSupplyItem(m))]);
        EXPECT_TRUE(isStandardFault(m, s));
        TFaultSettings longer = s;
        longer.delay = 0.6;
        EXPECT_FALSE(isStandardFault(m, longer));
    }
    // ZV58300 has eight items, indices 0 to 7, so item 7 in the tests above is its last.
    EXPECT_EQ(faultItemTexts(TLimitModel::ZV58300).size(), 8);
    EXPECT_EQ(faultItemTexts(TLimitModel::ZV58700)[2], "keine Versorgung");
}
