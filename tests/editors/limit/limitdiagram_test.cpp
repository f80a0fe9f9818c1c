// What the limit-value editors' pictures show for their settings: the
// switching diagram and its labels, connection pictures, terminal hints and
// the timing picture of the extended delay page.

#include "common/utils.h"
#include "editors/limit/limitdiagram.h"

#include <gtest/gtest.h>

using namespace pv::limit;

namespace {

// Switches the program to English for the scope of one test and sets "de" back when that scope
// ends, so later tests see German again whatever the language was before.
struct English {
    English() { pv::CurrentLanguage = QStringLiteral("en"); }
    ~English() { pv::CurrentLanguage = QStringLiteral("de"); }
};

// Checks one label: it must be visible, carry exactly this text and sit at this centre. which
// names the label in any failure message.
void expectLabel(const TDiagramLabel &l, const char *text, int centre, const char *which)
{
    EXPECT_TRUE(l.visible) << which;
    EXPECT_EQ(l.text, QString::fromUtf8(text)) << which;
    EXPECT_EQ(l.centre, centre) << which;
}

} // namespace

TEST(LimitDiagram, ZV58300Labels)
{
    English english;
    using namespace pv::zv58300;
    // Row 1 spans 4 ... 20 mA, so a percent point p maps to 4 + 0.16·p mA. Here 50 % gives 12.00
    // mA, and the 5 % hysteresis adds 0.8 mA, which puts the edge at 12.80 mA.
    TZV58300Settings s;
    s.inputRow = 1; // 4 ... 20 mA
    s.min = 50;
    s.max = 75;
    s.hyst = 5;

    TSwitchingDiagram d = switchingDiagram(s);
    EXPECT_EQ(d.picture, "IDB_MIN_N_O");
    // For a MIN alarm the point sits at 111 and the edge at 208. Only the first label set is in
    // use.
    expectLabel(d.point1, "12.00mA", 111, "point");
    expectLabel(d.caption1, "Schaltpunkt", 111, "caption");
    expectLabel(d.edge1, "12.80mA", 208, "edge");
    EXPECT_FALSE(d.edge2.visible || d.point2.visible || d.caption2.visible);
    EXPECT_FALSE(d.ne43);

    // MAX at 75 % is 4 + 12 = 16.00 mA. The edge lies 0.8 mA below it at 15.20 mA, and the two
    // centres swap. Contact 1 selects the _N_C picture.
    s.alarm = AlarmMax;
    s.contact = 1;
    d = switchingDiagram(s);
    EXPECT_EQ(d.picture, "IDB_MAX_N_C");
    expectLabel(d.point1, "16.00mA", 208, "point");
    expectLabel(d.edge1, "15.20mA", 111, "edge");

    // For MIN/MAX the labels sit at 67, 114, 190 and 240, and the slots do not follow their names:
    // edge1 carries the second point and point2 the second edge. With physical units both edges
    // lie 0.5 V inside the window.
    s.alarm = AlarmMinMax;
    s.contact = 0;
    s.inputRow = 8; // 0 ... 10 V, entered in V
    s.unit = UnitPhysical;
    s.min = 2;
    s.max = 8;
    s.hyst = 0.5;
    d = switchingDiagram(s);
    EXPECT_EQ(d.picture, "IDB_MIN_MAX_N_O");
    expectLabel(d.point1, "2.00", 67, "first point");
    expectLabel(d.caption1, "Schaltpunkt", 67, "first caption");
    expectLabel(d.edge2, "... 2.50V", 114, "first edge");
    expectLabel(d.edge1, "8.00V", 240, "second point");
    expectLabel(d.caption2, "Schaltpunkt", 240, "second caption");
    expectLabel(d.point2, "7.50 ...", 190, "second edge");

    // Only the ne43 flag is checked here. The row change alone sets it, with every other setting
    // kept.
    s.inputRow = NE43Row;
    EXPECT_TRUE(switchingDiagram(s).ne43);
}

TEST(LimitDiagram, ZV585700Labels)
{
    English english;
    using namespace pv::zv585700;
    // hystMax is a percentage of the point. 0.2 % of 2.0 A is 0.004 A, which is below the 0.01 A
    // floor, so the edge reads 1.990 A.
    TZV585700Settings s = defaultSettings(TLimitModel::ZV58500);
    s.input = Input5A;
    s.alarm = AlarmMax;
    s.max = 2.0;
    s.hystMax = 0.2; // 0.004 A, raised to the 0.01 A floor
    TSwitchingDiagram d = switchingDiagram(TLimitModel::ZV58500, s);
    EXPECT_EQ(d.picture, "IDB_MAX_N_O");
    expectLabel(d.point1, "2.000 A", 208, "point");
    expectLabel(d.edge1, "1.990 A", 111, "edge");

    // 10 % of 2.0 A is 0.2 A. For a MIN alarm the edge lies above the point, at 2.200 A.
    s.alarm = AlarmMin;
    s.min = 2.0;
    s.hystMin = 10;
    d = switchingDiagram(TLimitModel::ZV58500, s);
    expectLabel(d.edge1, "2.200 A", 208, "edge");

    // At 5000 A the shunt input shows kA with two decimals and a leading space. 1 % of 5000 A is
    // 50 A, which gives 5.05 kA.
    s.input = InputShunt; // 60 mV at 10000 A: kA
    s.shuntV = 60;
    s.shuntA = 10000;
    s.min = 5000;
    s.hystMin = 1;
    d = switchingDiagram(TLimitModel::ZV58500, s);
    expectLabel(d.point1, " 5.00 kA", 111, "point");
    expectLabel(d.edge1, " 5.05 kA", 208, "edge");

    // The ZV58700 defaults already form a window, so the MIN/MAX picture is used. Both edges show
    // 0.2 V inside their points.
    TZV585700Settings v = defaultSettings(TLimitModel::ZV58700); // window 21.6 / 26.4 V, 0.24 V
    v.hystMax = 0.1; // raised to 0.2 V
    d = switchingDiagram(TLimitModel::ZV58700, v);
    EXPECT_EQ(d.picture, "IDB_MIN_MAX_N_O");
    expectLabel(d.point1, " 21.6 V", 67, "first point");
    expectLabel(d.edge2, " 21.8 V", 114, "first edge");
    expectLabel(d.edge1, " 26.4 V", 240, "second point");
    expectLabel(d.point2, " 26.2 V", 190, "second edge");
}

TEST(LimitDiagram, ConnectionPictures)
{
    using namespace pv::zv585700;
    pv::zv58300::TZV58300Settings a;
    // The connection picture depends on the delay mode as well as on the row. Row 14 gets the _Q
    // picture when latching, but the plain one with the extended mode.
    struct Row {
        int row, mode;
        const char *name;
    } rows[] = {{1, DelayStandard, "IDB_I_IN"}, {9, DelayStandard, "IDB_U_IN"},
                {16, DelayLatching, "IDB_I_IN_Q"}, {14, DelayLatching, "IDB_U_IN_Q"},
                {14, DelayExtended, "IDB_U_IN"}};
    for (const Row &r : rows) {
        a.inputRow = r.row;
        a.delayMode = r.mode;
        EXPECT_EQ(connectionPicture(a), r.name);
    }

    // A negative offDelay selects a RESTART picture, and 0 or 1.0 a STARTUP one. On the ZV58500
    // the picture follows the input (I, U, SH), and input -1 falls back to IDB_I_STARTUP. The
    // ZV58700 uses IDB_IN_ even with the 5 A input. In these cases shuntControlsVisible is true
    // only for the shunt input.
    struct Case {
        TLimitModel model;
        int input;
        double offDelay;
        const char *name;
        bool shunt;
    } cases[] = {
        {TLimitModel::ZV58500, Input5A, 0, "IDB_I_STARTUP", false},
        {TLimitModel::ZV58500, Input150mV, -0.1, "IDB_U_RESTART", false},
        {TLimitModel::ZV58500, InputShunt, 0, "IDB_SH_STARTUP", true},
        {TLimitModel::ZV58500, InputShunt, -0.1, "IDB_SH_RESTART", true},
        {TLimitModel::ZV58500, -1, 1.0, "IDB_I_STARTUP", false},
        {TLimitModel::ZV58700, Input5A, -0.1, "IDB_IN_RESTART", false},
        {TLimitModel::ZV58700, Input5A, 0, "IDB_IN_STARTUP", false},
    };
    for (const Case &c : cases) {
        TZV585700Settings s = defaultSettings(c.model);
        s.input = c.input;
        s.times.offDelay = c.offDelay;
        EXPECT_EQ(connectionPicture(c.model, s), c.name);
        EXPECT_EQ(shuntControlsVisible(s), c.shunt);
    }
    EXPECT_EQ(devicePicture(TLimitModel::ZV58500), "IDB_ZV58500");
}

// Hints are looked up by a point in the model's picture, and neighbouring cases pin edges. At y 2,
// x 84 hits terminal 8 but x 83 hits nothing. At x 39 on the ZV58700, y 114 hits a terminal and y
// 141 does not. No English guard is set, so the German texts are expected.
TEST(LimitDiagram, TerminalHints)
{
    struct Case {
        TLimitModel model;
        int x, y;
        const char *hint;
    } cases[] = {
        {TLimitModel::ZV58300, 84, 2, "(8) Hilfsenergie -"},
        {TLimitModel::ZV58300, 83, 2, ""},
        {TLimitModel::ZV58300, 104, 31, "(8) Hilfsenergie -"},
        {TLimitModel::ZV58300, 63, 10, "(7) Hilfsenergie +"},
        {TLimitModel::ZV58500, 41, 45, "(6) Relaiskontakt"},
        {TLimitModel::ZV58500, 19, 28, "(5) Relaiskontakt"},
        {TLimitModel::ZV58700, 90, 100, "(4) Spannungseingang"},
        {TLimitModel::ZV58700, 70, 120, "(3) Ground"},
        {TLimitModel::ZV58300, 50, 120, "(2) Stromeingang"},
        {TLimitModel::ZV58300, 19, 140, "(1) Transmitterspeisung"},
        {TLimitModel::ZV58700, 39, 114, "(1) Steuereingang"},
        {TLimitModel::ZV58700, 39, 141, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(terminalHint(c.model, c.x, c.y), QString::fromUtf8(c.hint)) << c.x << "," << c.y;
}

TEST(LimitDiagram, TimingPictureFollowsTheEnteredEdit)
{
    // EditStartup and EditFailDelay get no picture. EditFailMinTime on the ZV58300 uses the
    // MAXTIME picture with the caption of EditMaxTime. Only the OFF-delay case carries the
    // latching note.
    struct Case {
        TLimitModel model;
        TTimeEdit edit;
        bool visible;
        const char *picture;
        TTimeEdit caption;
        int centre;
        bool note;
    } cases[] = {
        {TLimitModel::ZV58500, EditOnDelay, true, "IDB_ONDELAY", EditOnDelay, 64, false},
        {TLimitModel::ZV58500, EditOffDelay, true, "IDB_OFFDELAY", EditOffDelay, 100, true},
        {TLimitModel::ZV58300, EditMinTime, true, "IDB_MINTIME", EditMinTime, 64, false},
        {TLimitModel::ZV58700, EditMaxTime, true, "IDB_MAXTIME", EditMaxTime, 83, false},
        {TLimitModel::ZV58700, EditStartup, false, "", EditStartup, 0, false},
        {TLimitModel::ZV58500, EditFailDelay, false, "", EditFailDelay, 0, false},
        {TLimitModel::ZV58300, EditFailMinTime, true, "IDB_MAXTIME", EditMaxTime, 83, false},
    };
    for (const Case &c : cases) {
        const TTimingPicture t = timingPicture(c.model, c.edit);
        EXPECT_EQ(t.visible, c.visible) << c.edit;
        EXPECT_EQ(t.picture, c.picture) << c.edit;
        // captionOf and centre only mean something when a picture is shown, so they are checked
        // only then.
        if (c.visible) {
            EXPECT_EQ(t.captionOf, c.caption);
            EXPECT_EQ(t.centre, c.centre);
        }
        EXPECT_EQ(t.latchingNote, c.note);
    }
}
