// The Z81K73400's range lists, configuration word in both directions, span
// check, error-value items and connection pictures.

#include "editors/temperature/z81k73400_config.h"
#include "support/testsupport.h"

using namespace pv::z81k73400;

namespace {

// Builds a list entry's text, for example deg(-200) gives "-200 °C".
QString deg(int t) { return QString::number(t) + QStringLiteral(" \u00B0C"); }

} // namespace

TEST(Z81k73400Lists, EachSensorsListsRunFromFirstToLastWithTheirCodes)
{
    struct Case {
        int sensor;
        int startFirst, startLast, startCount, startFirstCode, startLastCode;
        int endFirst, endLast, endCount, endFirstCode, endLastCode;
    };
    // Codes run through a list one by one: Pt 100's 29 start entries carry codes 1 to 29. Ni 100's
    // lists start at code 7, and the no-sensor lists (-1) hold a single entry each, 0 °C with code
    // 9 and 100 °C with code 11.
    const Case cases[] = {
        {Pt100, -200, 800, 29, 1, 29, -150, 850, 41, 1, 41},
        {Pt1000, -200, 800, 29, 1, 29, -150, 850, 41, 1, 41},
        {Ni100, -50, 125, 8, 7, 14, 0, 175, 8, 7, 14},
        {TypJ, -200, 1000, 31, 1, 31, -150, 1200, 55, 1, 55},
        {TypK, -200, 1000, 31, 1, 31, -150, 1375, 62, 1, 62},
        {-1, 0, 0, 1, 9, 9, 100, 100, 1, 11, 11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sensor);
        const auto &s = startList(c.sensor);
        const auto &e = endList(c.sensor);
        ASSERT_EQ(int(s.size()), c.startCount);
        ASSERT_EQ(int(e.size()), c.endCount);
        EXPECT_EQ(s.front().Text, deg(c.startFirst));
        EXPECT_EQ(s.back().Text, deg(c.startLast));
        EXPECT_EQ(s.front().Code, c.startFirstCode);
        EXPECT_EQ(s.back().Code, c.startLastCode);
        EXPECT_EQ(e.front().Text, deg(c.endFirst));
        EXPECT_EQ(e.back().Text, deg(c.endLast));
        EXPECT_EQ(e.front().Code, c.endFirstCode);
        EXPECT_EQ(e.back().Code, c.endLastCode);
    }
}

TEST(Z81k73400Lists, CodesFollowTheTemperatureAcrossTheStepChanges)
{
    struct Case {
        int t;
        int startCode; // 0: not a start temperature
        int endCode;   // 0: not an end temperature
    };
    // The codes number the entries, so the gaps show the step widths. Start codes 1 at -200 and 3
    // at -150 mean 25 °C steps, while 21 at 300 and 22 at 350 mean a 50 °C step. 325 and 650 are
    // end temperatures only.
    const Case cases[] = {
        {-200, 1, 0}, {-150, 3, 1}, {0, 9, 7},    {100, 13, 11}, {300, 21, 19},  {325, 0, 20},
        {350, 22, 21}, {600, 27, 31}, {650, 0, 33}, {700, 28, 35}, {1000, 31, 47}, {1375, 0, 62},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(codeOf(startList(TypK), deg(c.t)), c.startCode);
        EXPECT_EQ(codeOf(endList(TypK), deg(c.t)), c.endCode);
    }
}

TEST(Z81k73400Word, SelectionsGiveTheirWords)
{
    struct Case {
        const char *what;
        Selection s;
        uint32_t word;
    };
    // The hand-built words show the field positions: sensor from bit 0, connection from bit 3,
    // start code from bit 5 and end code from bit 10.
    const Case cases[] = {
        {"Pt 100, 3-wire, 0..100, 4-20 mA, rising, 22 mA", {Pt100, 1, deg(0), deg(100), 1, 0, 0}, 0x12D28u},
        {"Typ K, extern, -200..1375, 0-10 V, falling, 0 V", {TypK, 1, deg(-200), deg(1375), 2, 1, 1}, 0xEF82Cu},
        // A text the sensor's list lacks counts as code 0.
        {"Ni 100 with a Pt start", {Ni100, 0, deg(-200), deg(0), 0, 0, 0}, 2u | 7u << 10},
        // Nothing selected: only the no-sensor pair's codes; nothing above bit 19.
        {"nothing selected", {-1, -1, deg(0), deg(100), -1, -1, -1}, 9u << 5 | 11u << 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(computeConfigWord(c.s), c.word);
    }
}

TEST(Z81k73400Word, WordsGiveTheirSelections)
{
    struct Case {
        const char *what;
        uint32_t word;
        Selection s;
    };
    // Codes below a list's first code decode to its first entry. Ni 100's start list begins at
    // code 7, yet start codes 0 and 1 both give -50 °C, and end code 8 gives 25 °C, the entry
    // after 0 °C with code 7.
    const Case cases[] = {
        {"the first example", 0x12D28u, {Pt100, 1, deg(0), deg(100), 1, 0, 0}},
        {"the second example", 0xEF82Cu, {TypK, 1, deg(-200), deg(1375), 2, 1, 1}},
        // Ni 100, 3-wire, start and end code 0: the first entries.
        {"switch word $0A", 0x0000000Au, {Ni100, 1, deg(-50), deg(0), 0, 0, 0}},
        {"Ni 100 with start code 1", 2u | 1u << 5 | 8u << 10, {Ni100, 0, deg(-50), deg(25), 0, 0, 0}},
        {"sensor field 5 and connection 3", 5u | 3u << 3, {-1, -1, deg(0), deg(100), 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Selection s = decodeConfigWord(c.word);
        EXPECT_EQ(s.sensor, c.s.sensor);
        EXPECT_EQ(s.connection, c.s.connection);
        EXPECT_EQ(s.startText, c.s.startText);
        EXPECT_EQ(s.endText, c.s.endText);
        EXPECT_EQ(s.output, c.s.output);
        EXPECT_EQ(s.characteristic, c.s.characteristic);
        EXPECT_EQ(s.errorValue, c.s.errorValue);
    }
}

TEST(Z81k73400Word, SwitchesOnWinOverTheConfigurationWord)
{
    // A nonzero switch word is shown as it is; only a zero word falls back to the configuration
    // word.
    EXPECT_EQ(shownWord(0x0000000Au, 0x12D28u), 0x0000000Au);
    EXPECT_EQ(shownWord(0, 0x12D28u), 0x12D28u);
}

TEST(Z81k73400Span, FiftyKelvinIsTheSmallestSpan)
{
    struct Case {
        QString start, end;
        bool tooSmall;
    };
    // Spans are end minus start in °C, and 50 passes. 100..125 fails with 25, and 300..-150 fails
    // with a negative span.
    const Case cases[] = {
        {deg(100), deg(125), true},
        {deg(100), deg(150), false},
        {deg(-50), deg(0), false},
        {deg(300), deg(-150), true},
        // Texts that are no number: start 0, end 100.
        {QString(), QString(), false},
        {deg(60), QStringLiteral("x"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.start + u'/' + c.end).toStdString());
        EXPECT_EQ(spanTooSmall(c.start, c.end), c.tooSmall);
    }
}

TEST(Z81k73400Items, ErrorValuesFollowTheOutput)
{
    EXPECT_EQ(errorValueItems(0), QStringList({"22 mA", "0 mA"}));
    EXPECT_EQ(errorValueItems(1), QStringList({"22 mA", "4 mA"}));
    EXPECT_EQ(errorValueItems(2), QStringList({"11 V", "0 V"}));
    EXPECT_EQ(errorValueItems(3), QStringList({"5,5 V", "0 V"}));
    EXPECT_TRUE(errorValueItems(-1).isEmpty());
}

TEST(Z81k73400Items, ConnectionPictures)
{
    struct Case {
        int sensor, connection;
        const char *picture;
    };
    const Case cases[] = {
        {Pt100, 0, "IDB_4POL"},   {Pt1000, 1, "IDB_3POL"},  {Ni100, 2, "IDB_2POL"},   {-1, -1, "IDB_2POL"},
        {-1, 0, "IDB_4POL"},      {TypJ, 1, "IDB_TC_EXT"},  {TypK, 0, "IDB_TC_INT"},  {TypK, 2, "IDB_TC_INT"},
        {TypJ, -1, "IDB_TC_INT"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(connectionPicture(c.sensor, c.connection), QLatin1String(c.picture));
    }
}
