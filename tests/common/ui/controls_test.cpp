/*
 * Checks the pv control helpers by driving real widgets with QTest and comparing logged signals.
 * RadioGroup and RadioButtonGroup must report each change of their index once through itemClicked,
 * and report clicks made by the user through userClicked. The combo and spin helpers must run a
 * handler only for the user's own choices, and leave the program's changes silent. NumberSpinBox
 * is tested under pretend system locales for how it validates, reads and shows typed numbers.
 */
#include "common/ui/controls.h"
#include "support/systemlocale.h"
#include "support/testsupport.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <cmath>

namespace {

// A radio group with three items and a log of every click it reports, and
// of the user's clicks.
struct RadioFixture {
    QWidget window;
    // The group is a child of window, so the window deletes it when the fixture ends.
    pv::RadioGroup *group = new pv::RadioGroup(QStringLiteral("Ausgang"), &window);
    std::vector<int> clicks;
    std::vector<int> userClicks;
    RadioFixture()
    {
        group->setObjectName(QStringLiteral("RadioGroup1"));
        group->setItems({QStringLiteral("0-20 mA"), QStringLiteral("4-20 mA"), QStringLiteral("0-10 V")});
        // The window is the connection's context, so both loggers are disconnected once the window
        // is destroyed.
        QObject::connect(group, &pv::RadioGroup::itemClicked, &window, [this](int i) { clicks.push_back(i); });
        QObject::connect(group, &pv::RadioGroup::userClicked, &window, [this](int i) { userClicks.push_back(i); });
        window.show();
    }
};

} // namespace

TEST(RadioGroup, EveryChangeOfTheIndexIsReportedOnce)
{
    RadioFixture f;
    // A fresh group has no item selected, which is index -1.
    EXPECT_EQ(f.group->itemIndex(), -1);

    // Each step: what is done, then the clicks it must report, and the user's.
    struct Step {
        const char *what;
        std::function<void()> act;
        std::vector<int> clicks;
        int index;
        // Defaults to empty, so a step done by the program expects no user click.
        std::vector<int> userClicks = {};
    } steps[] = {
        {"program selects 1", [&] { f.group->setItemIndex(1); }, {1}, 1},
        {"program selects 1 again", [&] { f.group->setItemIndex(1); }, {}, 1},
        {"user clicks item 2", [&] { QTest::mouseClick(f.group->button(2), Qt::LeftButton); }, {2}, 2, {2}},
        {"user clicks the checked item", [&] { QTest::mouseClick(f.group->button(2), Qt::LeftButton); }, {}, 2, {2}},
        {"program checks a button directly", [&] { f.group->button(0)->setChecked(true); }, {0}, 0},
        {"program selects none", [&] { f.group->setItemIndex(-1); }, {-1}, -1},
        {"none again", [&] { f.group->setItemIndex(-1); }, {}, -1},
        {"index beyond the items", [&] { f.group->setItemIndex(3); }, {}, -1},
        {"index below -1", [&] { f.group->setItemIndex(-2); }, {}, -1},
        {"user clicks from none", [&] { QTest::mouseClick(f.group->button(1), Qt::LeftButton); }, {1}, 1, {1}},
        {"items built anew, the user clicks one",
         [&] {
             // Rebuilding with the same three texts keeps index 1 from the step before, because it
             // is still valid. The expected {0} shows that the new buttons still emit both
             // signals.
             f.group->setItems(f.group->items());
             QTest::mouseClick(f.group->button(0), Qt::LeftButton);
         },
         {0}, 0, {0}},
    };
    // The steps run in order on one group, and each step's state depends on the one before. The
    // logs are cleared first so that each step is judged only on what it reported.
    for (Step &s : steps) {
        f.clicks.clear();
        f.userClicks.clear();
        s.act();
        EXPECT_EQ(f.clicks, s.clicks) << s.what;
        EXPECT_EQ(f.userClicks, s.userClicks) << s.what;
        EXPECT_EQ(f.group->itemIndex(), s.index) << s.what;
        // At most one button may be checked, and only the one at the expected index; with -1 none
        // is.
        for (int i = 0; i < f.group->count(); ++i)
            EXPECT_EQ(f.group->button(i)->isChecked(), i == s.index) << s.what << " button " << i;
    }
}

TEST(RadioGroup, HandlerThatMovesTheIndexAgainSeesEachChangeOnce)
{
    RadioFixture f;
    // A rule of the kind forms have: item 2 is not allowed, fall back to 0.
    QObject::connect(f.group, &pv::RadioGroup::itemClicked, &f.window, [&](int i) {
        if (i == 2)
            f.group->setItemIndex(0);
    });
    f.group->setItemIndex(2);
    // The handler's nested change to 0 is logged right after 2. Neither change is reported twice,
    // and the outer change does not report again after the nested one.
    EXPECT_EQ(f.clicks, (std::vector<int>{2, 0}));
    EXPECT_EQ(f.group->itemIndex(), 0);
    // The nested change wins, so button 2, which started the change, ends unchecked.
    EXPECT_FALSE(f.group->button(2)->isChecked());
}

TEST(RadioGroup, NewItemsKeepAValidIndexAndDropAnInvalidOne)
{
    RadioFixture f;
    f.group->setItemIndex(1);
    f.clicks.clear();

    // Index 1 is still inside two items, so it stays and nothing is reported.
    f.group->setItems({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_TRUE(f.clicks.empty());
    EXPECT_EQ(f.group->itemIndex(), 1);
    EXPECT_TRUE(f.group->button(1)->isChecked());
    // Button names are the group's object name, then an underscore, then the item's index.
    EXPECT_EQ(f.group->button(1)->objectName(), QStringLiteral("RadioGroup1_1"));

    // With one item, index 1 is out of range. It falls to -1, and that fall is reported once as a
    // click of -1.
    f.group->setItems({QStringLiteral("only")});
    EXPECT_EQ(f.clicks, (std::vector<int>{-1}));
    EXPECT_EQ(f.group->itemIndex(), -1);

    // setItemTexts replaces the texts, and items() then returns the new list.
    f.group->setItemTexts({QStringLiteral("nur")});
    EXPECT_EQ(f.group->items(), QStringList{QStringLiteral("nur")});
}

TEST(RadioButtonGroup, LooseButtonsInDifferentParentsFormOneGroup)
{
    QWidget window;
    QWidget left(&window), right(&window);
    auto *a = new QRadioButton(QStringLiteral("a"), &left);
    auto *b = new QRadioButton(QStringLiteral("b"), &right);
    // Qt makes radio buttons exclusive only among siblings, so a and b would not exclude each
    // other without the group.
    b->setChecked(true); // a checked button does not change the group's index when added
    pv::RadioButtonGroup group;
    group.addButton(a);
    group.addButton(b);
    std::vector<int> clicks;
    QObject::connect(&group, &pv::RadioButtonGroup::itemClicked, [&](int i) { clicks.push_back(i); });
    window.show();

    EXPECT_EQ(group.itemIndex(), -1);
    // Adding b unchecked it, so the group's index stays -1 as tested above.
    EXPECT_FALSE(b->isChecked());
    QTest::mouseClick(a, Qt::LeftButton);
    QTest::mouseClick(b, Qt::LeftButton);
    // Indexes follow the order of addButton: a is 0 and b is 1.
    EXPECT_EQ(clicks, (std::vector<int>{0, 1}));
    // Clicking b unchecked a, although the two buttons sit in different parents.
    EXPECT_FALSE(a->isChecked());
}

TEST(ComboHelper, HandlerRunsForTheUsersChoiceOnly)
{
    QWidget window;
    auto *box = new QComboBox(&window);
    box->addItems({QStringLiteral("Pt100"), QStringLiteral("Pt1000"), QStringLiteral("Ni100")});
    int runs = 0;
    // The window is the connection's context for the handler.
    pv::onUserChoice(box, &window, [&] { ++runs; });
    window.show();

    // The program's changes: none runs the handler.
    pv::setComboIndex(box, 2);
    // Even a direct setCurrentIndex, which does change the index, must not run the handler.
    box->setCurrentIndex(1);
    // Clearing the box and filling it again also changes the index, and must not run the handler
    // either.
    box->clear();
    box->addItems({QStringLiteral("Pt100"), QStringLiteral("Pt1000"), QStringLiteral("Ni100")});
    EXPECT_EQ(runs, 0);

    // The user's choice by keyboard does.
    box->setFocus();
    // Starting at 0 makes the Down key move to item 1, which the next checks rely on.
    pv::setComboIndex(box, 0);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(box->currentIndex(), 1);
}

TEST(ComboHelper, IndexBeyondTheListChangesNothing)
{
    QComboBox box;
    box.addItems({QStringLiteral("a"), QStringLiteral("b")});
    struct Case {
        // From index `from`, set `set`, and expect `expected`. For example, 2 or 99 on two items
        // leaves 1 in place, -5 leaves it too, and -1 clears the selection.
        int from, set, expected;
    } cases[] = {{1, 2, 1}, {1, 99, 1}, {1, -5, 1}, {1, -1, -1}, {-1, 0, 0}, {0, 1, 1}};
    for (const Case &c : cases) {
        box.setCurrentIndex(c.from);
        pv::setComboIndex(&box, c.set);
        EXPECT_EQ(box.currentIndex(), c.expected) << c.from << " -> " << c.set;
    }
}

TEST(SpinGuard, OnlyUserEditsReachTheHandler)
{
    QWidget window;
    auto *spin = new QDoubleSpinBox(&window);
    auto *count = new QSpinBox(&window);
    // The arguments are 3 decimals and a range from -200 to 850.
    pv::setSpinRange(spin, 3, -200, 850);
    count->setRange(0, 100);
    std::vector<double> seen;
    int countRuns = 0;
    pv::onUserEdit(spin, &window, [&] { seen.push_back(spin->value()); });
    pv::onUserEdit(count, &window, [&] { ++countRuns; });
    window.show();

    // setSpinValue changes the value without counting as a user edit.
    pv::setSpinValue(spin, 12.5);
    pv::setSpinValue(count, 7);
    {
        const pv::SpinGuard guard; // a form filling its controls from a record
        spin->setValue(-40);
        count->setValue(9);
        const pv::SpinGuard nested;
    }
    EXPECT_FALSE(pv::SpinGuard::active());
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(countRuns, 0);

    // The user steps the value with the arrow key.
    spin->setFocus();
    // Up steps by Qt's default single step of 1.0, so -40, set under the guard, becomes -39.
    QTest::keyClick(spin, Qt::Key_Up);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_DOUBLE_EQ(seen[0], -39.0);
    QTest::keyClick(count, Qt::Key_Up);
    EXPECT_EQ(countRuns, 1);
}

TEST(SpinGuard, DecimalsAreSetBeforeTheValueIsRounded)
{
    QDoubleSpinBox spin;
    int runs = 0;
    pv::onUserEdit(&spin, &spin, [&] { ++runs; });

    // With Qt's default two decimals a value of three would be rounded away.
    pv::setSpinRange(&spin, 3, 0, 20);
    // This call only keeps 4.125 because the range call above already set 3 decimals.
    pv::setSpinValue(&spin, 4.125);
    EXPECT_DOUBLE_EQ(spin.value(), 4.125);

    // Fewer decimals round the value, without counting as a user edit.
    pv::setSpinDecimals(&spin, 1);
    // Qt rounds 4.125 to one decimal, which gives 4.1.
    EXPECT_DOUBLE_EQ(spin.value(), 4.1);
    EXPECT_EQ(runs, 0);
}

// A typed number takes a point or a comma as its decimal point and no group
// separator, whatever the system writes; the box shows the system's format.
TEST(NumberSpinBox, ReadsATypedNumberAsTheTextFieldsDo)
{
    using State = QValidator::State;
    struct Case {
        const char *system;
        const char *text;
        int decimals;
        double minimum, maximum;
        State state;
        // Compared only when the state is Acceptable. The sign of zero is compared too, so "-0"
        // must read as +0.
        double value; // when acceptable
    } cases[] = {
        {"de_DE", "2.5", 1, -200, 850, State::Acceptable, 2.5},
        {"de_DE", "2,5", 1, -200, 850, State::Acceptable, 2.5},
        {"de_DE", "1.234", 3, 0, 20, State::Acceptable, 1.234}, // a point is never grouping
        {"de_DE", "1.234,5", 3, 0, 20000, State::Invalid, 0},
        {"de_DE", "1,234.5", 3, 0, 20000, State::Invalid, 0},
        {"de_DE", "-0.5", 1, -200, 850, State::Acceptable, -0.5},
        {"de_DE", "+7", 1, -200, 850, State::Acceptable, 7},
        {"de_DE", ",5", 1, -200, 850, State::Acceptable, 0.5},
        {"de_DE", "2.", 1, -200, 850, State::Acceptable, 2},
        {"de_DE", "-0", 1, -200, 850, State::Acceptable, 0},
        {"de_DE", "-0.5", 1, 0, 850, State::Invalid, 0},   // no sign where none fits
        {"de_DE", "2,55", 1, -200, 850, State::Invalid, 0}, // more decimals than kept
        {"de_DE", "2.5", 0, 0, 100, State::Invalid, 0},
        {"de_DE", "900", 1, -200, 850, State::Invalid, 0},  // no more digits bring it back
        {"de_DE", "-300", 1, -200, 850, State::Intermediate, 0},
        {"de_DE", "5", 1, 10, 850, State::Intermediate, 0}, // on the way to 50
        {"de_DE", "", 1, -200, 850, State::Intermediate, 0},
        {"de_DE", "-", 1, -200, 850, State::Intermediate, 0},
        {"de_DE", "-,", 1, -200, 850, State::Intermediate, 0},
        {"de_DE", "1 234", 1, 0, 20000, State::Invalid, 0},
        {"de_DE", "1e3", 1, 0, 20000, State::Invalid, 0},
        {"de_DE", "abc", 1, 0, 20000, State::Invalid, 0},
        {"fr_FR", "2.5", 3, 0, 25, State::Acceptable, 2.5},
        {"fr_FR", "2,5", 3, 0, 25, State::Acceptable, 2.5},
        {"fr_FR", "1\u202f234,5", 1, 0, 20000, State::Invalid, 0},
        {"en_US", "2,5", 1, -200, 850, State::Acceptable, 2.5},
        {"en_US", "1,234.5", 1, 0, 20000, State::Invalid, 0},
    };
    for (const Case &c : cases) {
        // The pretend locale lasts for this case only. The box is made after it, so the box takes
        // that locale.
        const pvtest::PretendSystem system(c.system);
        pv::NumberSpinBox box;
        pv::setSpinRange(&box, c.decimals, c.minimum, c.maximum);
        QString text = QString::fromUtf8(c.text);
        // The cursor is placed at the end, as it is after typing.
        int pos = int(text.size());
        const State state = box.validate(text, pos);
        EXPECT_EQ(state, c.state) << c.system << " '" << c.text << "'";
        // The value is read only when both the expected and the actual state are Acceptable, so a
        // wrong state is reported once, without a second misleading failure.
        if (state == State::Acceptable && c.state == State::Acceptable) {
            EXPECT_DOUBLE_EQ(box.valueFromText(text), c.value) << c.system << " '" << c.text << "'";
            EXPECT_EQ(std::signbit(box.valueFromText(text)), std::signbit(c.value))
                << c.system << " '" << c.text << "'";
        }
    }
}

// Typed key by key, as a user does: every step on the way is taken, the value
// arrives when the edit ends, and the box shows it the system's way.
TEST(NumberSpinBox, TypedKeyByKey)
{
    struct Case {
        const char *system;
        const char *keys;
        int decimals;
        double value;
        const char *shown;
    } cases[] = {
        {"de_DE", "2.5", 1, 2.5, "2,5"},
        {"de_DE", "2,5", 1, 2.5, "2,5"},
        {"de_DE", "-0.5", 3, -0.5, "-0,500"},
        {"de_DE", "1.234,5", 1, 1.2, "1,2"}, // the keys that make no number are refused
        {"fr_FR", "2.5", 3, 2.5, "2,500"},
        {"fr_FR", "12,25", 2, 12.25, "12,25"},
        {"en_US", "2,5", 1, 2.5, "2.5"},
        {"de_DE", "", 1, 40, "40,0"}, // nothing typed: the value stays
    };
    for (const Case &c : cases) {
        const pvtest::PretendSystem system(c.system);
        QWidget window;
        auto *box = new pv::NumberSpinBox(&window);
        // Without keyboard tracking, the value is committed only when the edit ends, here at
        // Return. Each entry therefore makes at most one report.
        box->setKeyboardTracking(false);
        pv::setSpinRange(box, c.decimals, -200, 850);
        // 40 is the value that the empty case expects to keep.
        pv::setSpinValue(box, 40);
        std::vector<double> seen;
        pv::onUserEdit(box, &window, [&] { seen.push_back(box->value()); });
        window.show();
        box->setFocus();
        box->selectAll();
        // Selecting all and pressing Delete empties the field before the keys are typed.
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QString::fromLatin1(c.keys));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(box->value(), c.value) << c.system << " " << c.keys;
        EXPECT_EQ(box->text(), QString::fromUtf8(c.shown)) << c.system << " " << c.keys;
        // The handler runs once when the value changed, and not at all when it stays 40. For
        // "1.234,5" with one decimal, the keys that make no number are refused, which leaves
        // "1.2", shown as "1,2".
        EXPECT_EQ(seen.size(), c.value == 40 ? 0u : 1u) << c.system << " " << c.keys;
    }
}
