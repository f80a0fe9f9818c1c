// Device-picture terminal zones, the DIP-switch pictures and the sensor-list hint.
#include "editors/frame/comboitemhint.h"
#include "editors/temperature/dipswitches.h"
#include "editors/temperature/terminalhints.h"
#include "editors/frame/ui/comboitemhint.h"
#include "editors/frame/ui/dipswitchimage.h"
#include "support/testsupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>

using namespace pv;

// Each case asks terminalAt for the zone under a point of one device picture and terminalHint for
// that zone's text; an empty hint means no terminal there. Neighbouring points pin the zone edges:
// on Z81K, (45,27) gives terminal 8 and (46,27) gives terminal 7, and (123,142) still gives
// terminal 1 while (124,142) gives no hint.
TEST(TerminalZones, FirstZoneHoldingThePointGivesTheHint)
{
    const struct {
        TTerminalLayout layout;
        int x, y;
        const char *hint;
    } cases[] = {
        {TTerminalLayout::Z81K, 24, 2, "(8) Hilfsenergie -"},
        {TTerminalLayout::Z81K, 45, 27, "(8) Hilfsenergie -"},
        {TTerminalLayout::Z81K, 46, 27, "(7) Hilfsenergie +"},
        {TTerminalLayout::Z81K, 46, 6, ""},
        {TTerminalLayout::Z81K, 93, 41, "(6) Ausgang -"},
        {TTerminalLayout::Z81K, 123, 20, "(5) Ausgang +"},
        {TTerminalLayout::Z81K, 24, 128, "(4) Eingang"},
        {TTerminalLayout::Z81K, 123, 142, "(1) Eingang"},
        {TTerminalLayout::Z81K, 124, 142, ""},
        {TTerminalLayout::ZK7, 19, 140, "(1) Eingang"},
        {TTerminalLayout::ZK7, 40, 140, ""},
        {TTerminalLayout::ZK7, 104, 2, "(8) Hilfsenergie -"},
        {TTerminalLayout::ZK7, 63, 38, "(7) Hilfsenergie +"},
        {TTerminalLayout::ZK7, 41, 17, "(6) Ausgang -"},
        {TTerminalLayout::ZK7, 19, 28, "(5) Ausgang +"},
        {TTerminalLayout::ZK7, 84, 96, "(4) Eingang"},
        {TTerminalLayout::ZK7, 82, 131, "(3) Eingang"},
        {TTerminalLayout::ZK7, 61, 108, "(2) Eingang"},
        {TTerminalLayout::ZK7, 24, 2, ""},
    };
    // Streaming x and y into the failure message identifies which table row failed, since both
    // layouts share one loop.
    for (const auto &c : cases)
        EXPECT_EQ(terminalHint(terminalAt(c.layout, c.x, c.y)), QString::fromUtf8(c.hint))
            << c.x << "," << c.y;
}

// The zk flag picks zkDipDisplay or z81kDipDisplay for the same word. In the expected values, S1
// takes the low ten bits and S2 the next ten. For 0x00C03, S1 is 0xC03 & 0x3FF = 0x003 and S2 is
// 0xC03 >> 10 = 0x003. Bits above bit 19, as in 0x7FFFFFFF, change neither lever row.
TEST(DipSwitches, WordsGiveLeversHighlightAndNote)
{
    const struct {
        uint32_t word;
        bool zk;
        uint32_t s1, hi, s2;
        bool note;
    } cases[] = {
        {0, true, 0, 0, 0, false},
        {7, true, 7, 7, 0, true},
        {7, false, 7, 0, 0, false}, // the Z81K73400 draws every word alike
        {0xFFFFF, true, 0x3FF, 0, 0x3FF, false},
        {0x00C03, true, 0x003, 0, 0x003, false},
        {0x7FFFFFFF, false, 0x3FF, 0, 0x3FF, false},
    };
    for (const auto &c : cases) {
        // For word 7, only the ZK display highlights levers and shows the PC note. The Z81K
        // display leaves both off for that word.
        const TDipDisplay d = c.zk ? zkDipDisplay(c.word) : z81kDipDisplay(c.word);
        EXPECT_EQ(d.s1Bits, c.s1) << c.word;
        EXPECT_EQ(d.s1Highlight, c.hi) << c.word;
        EXPECT_EQ(d.s2Bits, c.s2) << c.word;
        EXPECT_EQ(d.pcLabelVisible, c.note) << c.word;
    }
    // A highlight bit of a lever that is OFF changes nothing.
    EXPECT_FALSE(dipLever(0b010, 0b101, 0).highlighted);
    // In 0b010, lever 0 is OFF, so its set highlight bit neither turns it on nor marks it. Lever 1
    // is ON with its own highlight bit set, so it is highlighted.
    EXPECT_FALSE(dipLever(0b010, 0b101, 0).on);
    EXPECT_TRUE(dipLever(0b010, 0b010, 1).highlighted);
}

// The first argument gives the lever positions and the second the highlight bits. Levers 0 and 2
// are ON and highlighted, lever 9 is ON without a highlight, and levers 1 and 3 are OFF.
TEST(DipSwitches, LeversArePaintedIntoTheirSlots)
{
    const QColor white(255, 255, 255), yellow(255, 255, 0), gray(128, 128, 128), black(0, 0, 0);
    // Across the five checked levers, the knob colour lies in the upper half when a lever is ON
    // and the lower half when it is OFF. A highlighted ON knob is yellow instead of white, and the
    // other half stays gray.
    const QImage img = drawDipSwitches(0b1000000101, 0b0000000101);
    ASSERT_EQ(img.size(), QSize(116, 40));
    auto px = [&](int x, int y) { return img.pixelColor(x, y).rgba(); };
    struct {
        int lever;
        QColor knobTop, knobBottom;
    } levers[] = {{0, yellow, gray}, {1, gray, white}, {2, yellow, gray}, {3, gray, white},
                  {9, white, gray}};
    for (const auto &l : levers) {
        // Slots are 11 pixels apart and start at x = 5, so lever 9 starts at x = 104.
        const int x = 5 + 11 * l.lever;
        EXPECT_EQ(px(x, 12), l.knobTop.rgba()) << l.lever;
        EXPECT_EQ(px(x + 6, 18), l.knobTop.rgba()) << l.lever;
        EXPECT_EQ(px(x, 27), l.knobBottom.rgba()) << l.lever;
        EXPECT_EQ(px(x + 6, 21), l.knobBottom.rgba()) << l.lever;
    }
    // Shadow of an ON lever: row 20 up to x+7, column x+7 from row 20 up to 12, not 11.
    EXPECT_EQ(px(5, 20), black.rgba());
    EXPECT_EQ(px(12, 20), black.rgba());
    EXPECT_EQ(px(12, 12), black.rgba());
    EXPECT_NE(px(12, 11), black.rgba());
    // Shadow of an OFF lever: row 19, column x+7 from 19 down to 27, not 28.
    EXPECT_EQ(px(16, 19), black.rgba());
    EXPECT_EQ(px(23, 27), black.rgba());
    EXPECT_NE(px(23, 28), black.rgba());
}

// The tracker is driven without widgets. A key joins the combo box name with the item text, and
// the bare name stands for no item. The hint rectangle sits 16 pixels right of and below the
// pointer, and its size is the text size plus 8 each way. For example, (100,50) with 40x10 text
// gives (116,66,48,18).
TEST(ComboItemHint, TrackerPlacesTheHintOncePerItem)
{
    TComboItemHintTracker t;
    const QSize text(40, 10);
    // Each step: key, hint text, pointer; what the hint window must do.
    const struct {
        const char *key;
        const char *hint;
        QPoint cursor;
        bool hide, show;
        QRect rect;
    } steps[] = {
        {"SensorComboBoxKTY81", "long text", {100, 50}, true, true, {116, 66, 48, 18}},
        {"SensorComboBoxKTY81", "long text", {105, 52}, false, false, {}}, // same item: stays
        {"SensorComboBoxKTY83", "", {105, 70}, true, false, {}},           // no hint text
        {"SensorComboBox", "", {105, 90}, true, false, {}},                // on no item
        {"SensorComboBoxKTY81", "long text", {10, 5}, true, true, {26, 21, 48, 18}},
    };
    for (const auto &s : steps) {
        // Repeating the shown key asks for neither hide nor show, so the hint stays where it was
        // placed. An empty hint text or a key with no item only hides it.
        const auto a = t.ShowItemHint(QString::fromLatin1(s.key), QString::fromLatin1(s.hint),
                                      s.cursor, text);
        EXPECT_EQ(a.hide, s.hide) << s.key;
        EXPECT_EQ(a.show, s.show) << s.key;
        if (s.show) {
            EXPECT_EQ(a.rect, s.rect) << s.key;
        }
        // Placing, hiding or showing through ShowItemHint never sets HintChanged.
        EXPECT_FALSE(t.HintChanged);
    }
    // Per the asserts, SetHintText returns false for the string of the key last shown and true for
    // a different string, and only that true call sets HintChanged.
    EXPECT_FALSE(t.SetHintText(QStringLiteral("SensorComboBoxKTY81")));
    EXPECT_TRUE(t.SetHintText(QStringLiteral("x")));
    EXPECT_TRUE(t.HintChanged);
}

TEST(ComboItemHint, FollowsThePointerOverTheOpenList)
{
    QWidget window;
    window.resize(300, 200);
    auto *combo = new QComboBox(&window);
    combo->setObjectName(QStringLiteral("SensorComboBox"));
    combo->addItems({QStringLiteral("Pt 100"), QStringLiteral("Pt 200"), QStringLiteral("Pt 500")});
    auto *hint = new TComboItemHint(&window);
    // Only row 2 has hint text, so rows 0 and 1 are items that show no hint.
    hint->attach(combo, [](int item) { return item == 2 ? QStringLiteral("dritte Zeile") : QString(); });
    window.show();

    QAbstractItemView *view = combo->view();
    // Sends a synthetic move to the viewport at the row's centre and returns the global point, so
    // the hint geometry can be compared in screen coordinates.
    auto moveTo = [&](int row) {
        const QPoint local = view->visualRect(view->model()->index(row, 0)).center();
        const QPoint global = view->viewport()->mapToGlobal(local);
        QMouseEvent ev(QEvent::MouseMove, QPointF(local), QPointF(global), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &ev);
        return global;
    };

    // Moves while the list is closed are not looked at.
    moveTo(2);
    // Before showPopup the view is not visible, and this move records no key.
    EXPECT_TRUE(hint->HintKey().isEmpty());

    combo->showPopup();
    ASSERT_TRUE(view->isVisible());
    const QPoint at = moveTo(2);
    EXPECT_EQ(hint->HintKey(), QStringLiteral("SensorComboBoxPt 500"));
    EXPECT_TRUE(hint->HintShown());
    EXPECT_EQ(hint->text(), QStringLiteral("dritte Zeile"));
    // The widget uses the same +16,+16 offset from the pointer as the tracker.
    EXPECT_EQ(hint->geometry().topLeft(), at + QPoint(16, 16));
    moveTo(0);
    EXPECT_EQ(hint->HintKey(), QStringLiteral("SensorComboBoxPt 100"));
    // Row 0 still becomes the current key, but its empty text keeps the hint hidden.
    EXPECT_FALSE(hint->HintShown());
    moveTo(2);
    EXPECT_TRUE(hint->HintShown());

    combo->hidePopup();
    EXPECT_FALSE(hint->HintShown());
    // Reopened on the same item: no hint until the pointer reaches another item.
    combo->showPopup();
    moveTo(2);
    // The key survives closing the list, so returning to the same item counts as no change and
    // shows nothing.
    EXPECT_FALSE(hint->HintShown());
    EXPECT_EQ(hint->HintKey(), QStringLiteral("SensorComboBoxPt 500"));
    combo->hidePopup();
}

TEST(ComboItemHint, LetsGoOfTheListWhenItsComboBoxGoesFirst)
{
    QWidget window;
    window.resize(300, 200);
    auto *combo = new QComboBox(&window);
    combo->addItems({QStringLiteral("Pt 100"), QStringLiteral("Pt 200")});
    auto *hint = new TComboItemHint(&window);
    hint->attach(combo, [](int) { return QStringLiteral("Zeile"); });
    window.show();
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    ASSERT_TRUE(view->isVisible());
    // Focusing the view means that deleting the combo box also delivers a focus change to the open
    // list.
    view->setFocus();
    const QPoint local = view->visualRect(view->model()->index(1, 0)).center();
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(view->viewport()->mapToGlobal(local)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    ASSERT_TRUE(hint->HintShown());

    // The open list's last focus and hide events come while the combo box is
    // half destroyed; the hint must not call into it then (the sanitizers see that).
    delete combo;
    // After the combo box is gone, the hint must be hidden.
    EXPECT_FALSE(hint->HintShown());

    // Attached to a new list, the hint works as before.
    auto *next = new QComboBox(&window);
    next->addItems({QStringLiteral("Ni 100")});
    // Attaching the same hint object to a second combo box replaces the old list and text
    // callback.
    hint->attach(next, [](int) { return QStringLiteral("Nickel"); });
    next->showPopup();
    QAbstractItemView *nextView = next->view();
    const QPoint at = nextView->visualRect(nextView->model()->index(0, 0)).center();
    QMouseEvent again(QEvent::MouseMove, QPointF(at), QPointF(nextView->viewport()->mapToGlobal(at)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(nextView->viewport(), &again);
    EXPECT_TRUE(hint->HintShown());
    EXPECT_EQ(hint->text(), QStringLiteral("Nickel"));
    next->hidePopup();
}
