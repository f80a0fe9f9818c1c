// The settings pages of the ZP36500 and ZP6150 windows as the user works
// them: what a page shows of the record, what "OK" stores and "Abbrechen"
// drops, curve cells refused where the user sees them, the computing block's
// page, the DO3 page, the customer rows, and the texts after a language change.
#include "common/ui/controls.h"
#include "editors/twochannel/ui/twochannelcomputepage.h"
#include "editors/twochannel/ui/twochannelcustompage.h"
#include "editors/twochannel/ui/twochannelportpages.h"
#include "editors/twochannel/ui/twochannelwindows.h"
#include "editors/twochannel/zp36500_texts.h"
#include "editors/twochannel/zp6150_texts.h"
#include "support/editorwindowtest.h"

#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

using namespace pv;
using namespace pv::twochannel;

namespace {

// Fixture for the page tests. Each test opens a ZP36500 (row 10) or ZP6150 (row 11) window and
// drives its pages through the same buttons, lists and grid cells a user would use.
class TwoChannelPages : public pvtest::FreshEditorWindowTest {
protected:
    // Some tests set the default locale to German. Restoring the C locale here stops later tests
    // from reading and writing numbers with a decimal comma.
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        FreshEditorWindowTest::TearDown();
    }
    // Selecting an operating mode goes through the combo box, so the window reacts as it does to a
    // user's choice.
    static void pickMode(TTwoChannelWindow &f, int mode) { choose(f.ComboBoxBetriebsart, mode); }
    // Refuses to press a button that is hidden in its window, so a test cannot store through a
    // control the user could not reach. The ASSERT only leaves this helper, so the test then goes
    // on.
    static void click(QPushButton *b)
    {
        ASSERT_TRUE(b->isVisibleTo(b->window())) << b->objectName().toStdString();
        b->click();
    }
    // Writes straight into an existing grid item without an editor. The cell must already hold an
    // item, or item() returns null.
    static void type(QTableWidget *grid, int row, int col, const char *text)
    {
        grid->item(row, col)->setText(QString::fromUtf8(text));
    }
};

} // namespace

// Curve points are kept in hundredths of a percent and shown with two decimals in the German
// locale: {-1250, 5} appears as "-12,50" and " 0,05".
TEST_F(TwoChannelPages, InputPageShowsTheBlockAndOkStoresIt)
{
    // German makes the comma the decimal separator for the shown cells and for the typed "12,34".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto f = open<TZP36500Form>(10);
    pickMode(*f, 0);
    TInputPort &ai2 = f->Editor.record().AI2;
    ai2.Filter = 749;
    ai2.Scale = 2;
    // Span lies outside the spin box's range. The later check shows that a value nobody edited is
    // written back unchanged, not clamped to the spin's limits.
    ai2.Span = 250.0f; // beyond the spin's limits, from a file
    ai2.Curve[4] = {-1250, 5};
    FileModified = false;
    TTwoChannelPortPages &p = *f->PortPages;
    click(f->BitBtnPort2);
    EXPECT_EQ(f->Notebook1->currentWidget(), p.PageInputSettings);
    EXPECT_EQ(p.Label9->text(), QStringLiteral("Einstellungen Eingang 2"));
    EXPECT_EQ(p.Label10->text(), f->ComboBoxPort2->currentText() + QStringLiteral(" -> 0 ... 100 %"));
    // Filter 749 selects row 3 of the filter list. Because the list is never touched, OK writes
    // that row's value, 500, and not the 749 read from the record.
    EXPECT_EQ(p.ComboBoxInFilter->currentIndex(), 3);
    EXPECT_EQ(p.ComboBoxInScale->currentIndex(), 3);
    EXPECT_TRUE(p.StringGridInCurve->isVisibleTo(f.get()));
    EXPECT_FALSE(p.FloatSpinEditZero->isVisibleTo(f.get()));
    // Scale 2 selects list row 3, the curve, so the grid is visible and the zero/span spins are
    // hidden.
    EXPECT_EQ(p.StringGridInCurve->item(4, 0)->text(), QStringLiteral("-12,50"));
    EXPECT_EQ(p.StringGridInCurve->item(4, 1)->text(), QStringLiteral(" 0,05"));
    EXPECT_FALSE(FileModified); // showing a block is no edit

    // Row 1 is a zero/span scaling, and its controls appear as soon as it is chosen. OK then
    // stores scale code 1.
    choose(p.ComboBoxInScale, 1);
    EXPECT_TRUE(p.FloatSpinEditZero->isVisibleTo(f.get()));
    EXPECT_EQ(p.Label24->text(), QStringLiteral("Zero/Span"));
    edit(p.FloatSpinEditZero, -2.5);
    // "12,34" is read as 12.34 % and stored as 1234 in Curve[7].Y, although the chosen scaling
    // does not use the curve.
    type(p.StringGridInCurve, 7, 1, "12,34");
    click(p.Button2Ok);
    EXPECT_EQ(f->Notebook1->currentIndex(), 0);
    EXPECT_EQ(ai2.Filter, 500);
    EXPECT_EQ(ai2.Scale, 1);
    EXPECT_EQ(ai2.Zero, -2.5f);
    EXPECT_EQ(ai2.Span, 250.0f); // untouched, so not clamped
    EXPECT_EQ(ai2.Curve[7].Y, 1234);
    EXPECT_EQ(ai2.Curve[4], (TPercentPoint{-1250, 5}));
    EXPECT_TRUE(FileModified);
}

// Each rejected text must leave the output page open, show the note, colour the cell and leave the
// record exactly equal to the snapshot taken before.
TEST_F(TwoChannelPages, ACurveCellThatIsNoNumberIsRefusedOnThePage)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto f = open<TZP6150Form>(11);
    pickMode(*f, 0);
    const TModeParameterSet before = f->Editor.record();
    TTwoChannelPortPages &p = *f->PortPages;
    click(f->BitBtnPort3);
    choose(p.ComboBoxOutScale, 3);
    // "1.234,5" has a thousands separator, "" is empty, "abc" is no number, and "400" is above the
    // range a cell accepts while the curve is in use.
    for (const char *text : {"1.234,5", "", "abc", "400"}) {
        SCOPED_TRACE(text);
        type(p.StringGridOutCurve, 2, 0, text);
        click(p.Button4Ok);
        EXPECT_EQ(f->Notebook1->currentWidget(), p.PageOutputSettings);
        EXPECT_TRUE(p.LabelOutRefused->isVisibleTo(f.get()));
        EXPECT_NE(p.StringGridOutCurve->item(2, 0)->background().color(), QColor());
        EXPECT_EQ(f->Editor.record(), before);
    }
    // 1.5 % is stored as X = 150. Scale 2 is the code for list row 3, the curve.
    type(p.StringGridOutCurve, 2, 0, "1.5"); // a point is a decimal point on every system
    click(p.Button4Ok);
    EXPECT_EQ(f->Notebook1->currentIndex(), 0);
    EXPECT_EQ(f->Editor.record().AO1.Curve[2].X, 150);
    EXPECT_EQ(f->Editor.record().AO1.Scale, 2);
}

// An unreadable curve cell stops "OK" only while the scaling list uses the
// curve, and then the page shows the curve it refuses. Once the list says
// "Polynom" the note on the grid goes, "OK" stores the polynomial scaling,
// and the hidden curve by the rule for a curve no scaling uses: a cell that is
// no number is 0, a number beyond the counts takes the nearest end.
TEST_F(TwoChannelPages, AnUnusedCurveStopsNoOkAndARefusedPageShowsWhatItsListSays)
{
    // The texts the scaling list should show for the curve row and the polynomial row in each
    // language.
    const struct {
        const char *lang, *curve, *polynom;
    } languages[] = {
        {"de", "Eingebbare Kennlinie", "Polynom"},
        {"en", "Editable characteristic", "Polynomial"},
        {"fr", "Caractérist. modifiable", "Polynôme"},
    };
    const struct {
        const char *typed;
        // What each typed cell becomes once the curve is no longer used. 400 % would be 40000
        // counts, which is above the int16 limit, so it is stored as 32767. "abc" is stored as 0.
        int16_t stored;
    } values[] = {{"400", 32767}, {"abc", 0}};
    // Covers both windows, both ports, both bad values and all three languages. That is 24 runs,
    // each with a fresh window.
    for (const bool zp6150 : {false, true})
        for (const bool output : {false, true})
            for (const auto &v : values)
                for (const auto &l : languages) {
                    SCOPED_TRACE(std::string(zp6150 ? "ZP6150 " : "ZP36500 ") + (output ? "output " : "input ") +
                                 v.typed + " " + l.lang);
                    setLanguage(l.lang);
                    std::unique_ptr<TTwoChannelWindow> f;
                    if (zp6150)
                        f = open<TZP6150Form>(11);
                    else
                        f = open<TZP36500Form>(10);
                    pickMode(*f, 0);
                    // The input and output ports share TPortParameters, so one reference lets the
                    // same checks edit AI1 or AO1.
                    TPortParameters &block = output ? static_cast<TPortParameters &>(f->Editor.record().AO1)
                                                    : f->Editor.record().AI1;
                    block.Scale = 2; // the curve
                    block.Polynom = {1.0f, 0.5f, 0.0f, 0.0f, 0.0f};
                    // Fills 21 distinct points, X 0 .. 10000 and Y 0 .. 8000. This lets the final
                    // comparison spot any point other than cell 5 that changed.
                    for (int i = 0; i < 21; ++i)
                        block.Curve[size_t(i)] = {int16_t(500 * i), int16_t(400 * i)};
                    const TModeParameterSet before = f->Editor.record();
                    TTwoChannelPortPages &p = *f->PortPages;
                    QWidget *page = output ? p.PageOutputSettings : p.PageInputSettings;
                    QComboBox *list = output ? p.ComboBoxOutScale : p.ComboBoxInScale;
                    QTableWidget *grid = output ? p.StringGridOutCurve : p.StringGridInCurve;
                    QLabel *heading = output ? p.Label37 : p.Label24;
                    QLabel *note = output ? p.LabelOutRefused : p.LabelInRefused;
                    const auto &poly = output ? p.FloatSpinEditOutPoly : p.FloatSpinEditPoly;
                    const auto &powers = output ? p.LabelOutPower : p.LabelInPower;
                    QPushButton *ok = output ? p.Button4Ok : p.Button2Ok;
                    QPushButton *opener = output ? f->BitBtnPort3 : f->BitBtnPort1;
                    // Checks that every control agrees with the list's current row: the grid for
                    // the curve, the five coefficient spins and the x⁴ label for the polynomial,
                    // and the heading text that belongs to each.
                    const auto expectShows = [&](bool curve, const char *when) {
                        SCOPED_TRACE(when);
                        EXPECT_EQ(list->currentText(), QString::fromUtf8(curve ? l.curve : l.polynom));
                        EXPECT_EQ(grid->isVisibleTo(f.get()), curve);
                        for (QDoubleSpinBox *s : poly)
                            EXPECT_EQ(s->isVisibleTo(f.get()), !curve) << s->objectName().toStdString();
                        EXPECT_EQ(powers[3]->isVisibleTo(f.get()), !curve); // x⁴
                        EXPECT_EQ(heading->text(),
                                  curve ? QStringLiteral("IN [%]                      OUT [%]")
                                        : QString::fromUtf8(l.polynom) + QStringLiteral("  a0 ... a4"));
                    };

                    click(opener);
                    expectShows(true, "opened");
                    type(grid, 5, 1, v.typed);
                    // The curve is still the chosen scaling, so the bad cell blocks OK. The page
                    // stays open and the record keeps its snapshot.
                    click(ok); // refused: the list uses the curve
                    EXPECT_EQ(f->Notebook1->currentWidget(), page);
                    EXPECT_TRUE(note->isVisibleTo(f.get()));
                    expectShows(true, "refused");
                    EXPECT_EQ(f->Editor.record(), before);

                    // List row 4 is the polynomial. Choosing it hides the grid together with its
                    // note.
                    choose(list, 4);
                    EXPECT_FALSE(note->isVisibleTo(f.get()));
                    expectShows(false, "switched to the polynomial");
                    edit(poly[2], 0.25);
                    click(ok);
                    EXPECT_EQ(f->Notebook1->currentIndex(), 0);
                    // Scale code 3 is the polynomial. Only coefficient a2 was edited, to 0.25.
                    EXPECT_EQ(block.Scale, 3);
                    EXPECT_EQ(block.Polynom, (std::array<float, 5>{1.0f, 0.5f, 0.25f, 0.0f, 0.0f}));
                    // The expected curve is the snapshot with only cell 5's Y replaced by the
                    // value that the unused-curve rule gives.
                    std::array<TPercentPoint, 21> curve = output ? before.AO1.Curve : before.AI1.Curve;
                    curve[5].Y = v.stored;
                    EXPECT_EQ(block.Curve, curve);

                    click(opener); // what was stored is what the page shows again
                    expectShows(false, "opened again");
                    // The reopened page formats the stored count with the current default locale,
                    // just as it is shown on opening.
                    EXPECT_EQ(grid->item(5, 1)->text(), curveCellText(v.stored, QLocale()));
                }
}

// The other scalings that leave the curve aside ("Aus", both zero/span rows)
// are not stopped by it either; an empty cell of the unused curve stores 0.
TEST_F(TwoChannelPages, EveryScalingButTheCurveTakesAnUnreadableCurveCell)
{
    auto f = open<TZP36500Form>(10);
    pickMode(*f, 0);
    TTwoChannelPortPages &p = *f->PortPages;
    // Pairs each non-curve list row with the scale code OK stores for it: row 0 gives 0, row 1
    // gives 1, row 2 gives 4.
    const std::pair<int, uint16_t> rows[] = {{0, 0}, {1, 1}, {2, 4}};
    for (auto [row, code] : rows) {
        SCOPED_TRACE(row);
        // These lines restore the curve scaling and a known first point before each row, because
        // the previous pass overwrote both.
        f->Editor.record().AO2.Scale = 2;
        f->Editor.record().AO2.Curve[0] = {-1000, 700};
        click(f->BitBtnPort4);
        type(p.StringGridOutCurve, 0, 0, "");
        choose(p.ComboBoxOutScale, row);
        EXPECT_FALSE(p.StringGridOutCurve->isVisibleTo(f.get()));
        click(p.Button4Ok);
        EXPECT_EQ(f->Notebook1->currentIndex(), 0);
        EXPECT_EQ(f->Editor.record().AO2.Scale, code);
        // The emptied X cell becomes 0, while the untouched Y keeps 700.
        EXPECT_EQ(f->Editor.record().AO2.Curve[0], (TPercentPoint{0, 700}));
    }
}

TEST_F(TwoChannelPages, AnUnknownScaleIsDroppedOnOpeningEvenAfterAbbrechen)
{
    auto f = open<TZP36500Form>(10);
    pickMode(*f, 0);
    // Scale codes 7 and 9 match no list row, so the list opens on row 0, "Aus".
    f->Editor.record().AI1.Scale = 7;
    f->Editor.record().AO2.Scale = 9;
    f->Editor.record().AO2.Zero = 3.0f;
    click(f->BitBtnPort1);
    EXPECT_EQ(f->PortPages->ComboBoxInScale->currentIndex(), 0);
    click(f->PortPages->Button1Abbrechen);
    click(f->BitBtnPort4);
    edit(f->PortPages->FloatSpinEditOutZero, 50.0);
    // Abbrechen drops the edited zero, yet the unknown scales are already 0. The replacement
    // happens when the page opens, not when OK stores.
    click(f->PortPages->Button3Abbrechen);
    EXPECT_EQ(f->Notebook1->currentIndex(), 0);
    EXPECT_EQ(f->Editor.record().AI1.Scale, 0);
    EXPECT_EQ(f->Editor.record().AO2.Scale, 0);
    EXPECT_EQ(f->Editor.record().AO2.Zero, 3.0f);
}

TEST_F(TwoChannelPages, TheInputPageVariantsOfPort2)
{
    auto f = open<TZP6150Form>(11);
    TTwoChannelPortPages &p = *f->PortPages;
    // Mode 16 turns port 2 into a control input. The page shows logic levels and an invert box,
    // with no scaling list and no chart.
    pickMode(*f, 16); // drag pointer: a control input
    f->Editor.record().AI2.LimitHi = 2500;
    f->Editor.record().AI2.Filter = 50;
    click(f->BitBtnPort2);
    EXPECT_EQ(p.Label9->text(), zp6150::rseinststeuereingang.text());
    // The test expects LimitHi 2500 to select the 5 V logic level. Choosing the 12 V button makes
    // OK store 5000.
    EXPECT_TRUE(p.RadioButtonLogic5->isChecked());
    // Filter 50 is expected to select filter list row 1.
    EXPECT_EQ(p.ComboBoxInFilter->currentIndex(), 1);
    EXPECT_FALSE(p.ComboBoxInScale->isVisibleTo(f.get()));
    EXPECT_FALSE(f->ChartIN->isVisibleTo(f.get()));
    EXPECT_TRUE(p.Label10->text().isEmpty());
    p.RadioButtonLogic12->setChecked(true);
    p.CheckBoxInInvers->setChecked(true);
    click(p.Button2Ok);
    EXPECT_EQ(f->Editor.record().AI2.LimitHi, 5000);
    EXPECT_EQ(f->Editor.record().AI2.Inverse, 1);

    pickMode(*f, 7); // a signal output
    // Only bit 0 follows the invert box. OK sets it and keeps the other bits, so 0x0010 becomes
    // 0x0011.
    f->Editor.record().AI2.DoInverse = 0x0010;
    click(f->BitBtnPort2);
    EXPECT_EQ(p.Label9->text(), zp6150::rseinstmeldeausgang.text());
    // With the filter list hidden on a signal output, the invert box is expected to sit at y 32.
    EXPECT_EQ(p.CheckBoxInInvers->y(), 32);
    EXPECT_FALSE(p.ComboBoxInFilter->isVisibleTo(f.get()));
    p.CheckBoxInInvers->setChecked(true);
    click(p.Button2Ok);
    EXPECT_EQ(f->Editor.record().AI2.DoInverse, 0x0011);
}

TEST_F(TwoChannelPages, OutputPageVariants)
{
    auto f = open<TZP36500Form>(10);
    TTwoChannelPortPages &p = *f->PortPages;
    pickMode(*f, 3); // both outputs switch
    TOutputPort &ao1 = f->Editor.record().AO1;
    // In a switching mode OK stores fixed clip limits of 100 and 0 with Clipping 3. ClipValueHi 80
    // and Clipping 0 are replaced even though no control was touched.
    ao1.ClipValueHi = 80.0f;
    ao1.Clipping = 0;
    click(f->BitBtnPort3);
    EXPECT_TRUE(p.CheckBoxOutInvert->isVisibleTo(f.get()));
    EXPECT_FALSE(p.ComboBoxOutScale->isVisibleTo(f.get()));
    EXPECT_FALSE(p.FloatSpinEditKonstant->isVisibleTo(f.get()));
    click(p.Button4Ok);
    EXPECT_EQ(f->Editor.record().AO1.ClipValueHi, 100.0f);
    EXPECT_EQ(f->Editor.record().AO1.ClipValueLo, 0.0f);
    EXPECT_EQ(f->Editor.record().AO1.Clipping, 3);

    pickMode(*f, 6); // constant outputs
    // In the constant-output mode the constant spin reads and writes Calc[SIM].Value2.
    f->Editor.record().Calc[SIM].Value2 = 33.0f;
    click(f->BitBtnPort4);
    EXPECT_TRUE(p.FloatSpinEditKonstant->isVisibleTo(f.get()));
    EXPECT_FALSE(p.CheckBoxClipHi->isVisibleTo(f.get()));
    EXPECT_DOUBLE_EQ(p.FloatSpinEditKonstant->value(), 33.0);
    edit(p.FloatSpinEditKonstant, 75.25);
    click(p.Button4Ok);
    EXPECT_EQ(f->Editor.record().Calc[SIM].Value2, 75.25f);

    pickMode(*f, 0); // a full output; the clip boxes take the whole word
    // 0x00F2 has bit 1 set, so the Hi box is checked. OK writes the whole word from the two boxes,
    // so the upper bits are dropped and Hi plus Lo give 3.
    f->Editor.record().AO2.Clipping = 0x00F2;
    click(f->BitBtnPort4);
    EXPECT_TRUE(p.CheckBoxClipHi->isChecked());
    EXPECT_FALSE(p.FloatSpinEditKonstant->isVisibleTo(f.get()));
    EXPECT_EQ(p.Label38->text(), QStringLiteral("0 ... 100 % -> ") + f->ComboBoxPort4->currentText());
    p.CheckBoxClipLo->setChecked(true);
    click(p.Button4Ok);
    EXPECT_EQ(f->Editor.record().AO2.Clipping, 3);
}

TEST_F(TwoChannelPages, Do3PageOfTheZp6150)
{
    auto f = open<TZP6150Form>(11);
    TTwoChannelPortPages &p = *f->PortPages;
    ASSERT_NE(f->BitBtnPortDO3, nullptr);
    pickMode(*f, 13);
    // With every bit set, the test expects a disabled, unchecked matrix box and a checked info
    // box. OK is expected to store 0x7FFF.
    f->Editor.record().Do3Bits = 0xFFFF;
    click(f->BitBtnPortDO3);
    EXPECT_EQ(f->Notebook1->currentWidget(), p.PageDO3Settings);
    EXPECT_FALSE(p.CheckBoxMatrixDO3->isEnabled());
    EXPECT_FALSE(p.CheckBoxMatrixDO3->isChecked());
    EXPECT_TRUE(p.CheckBoxDO3Info->isChecked());
    click(p.ButtonDO3Ok);
    EXPECT_EQ(f->Editor.record().Do3Bits, 0x7FFF);
    EXPECT_EQ(f->Notebook1->currentIndex(), 0);

    auto z = open<TZP36500Form>(10);
    EXPECT_EQ(z->BitBtnPortDO3, nullptr);
    // The ZP36500 builds neither the DO3 button nor its page, so both pointers stay null.
    EXPECT_EQ(z->PortPages->PageDO3Settings, nullptr);
}

TEST_F(TwoChannelPages, ComputingBlockPage)
{
    auto f = open<TZP36500Form>(10);
    TTwoChannelComputePage &c = *f->ComputePage;
    pickMode(*f, 15);
    TModeParameterSet &r = f->Editor.record();
    // Limits are kept in hundredths of a percent: 5000 shows as 50.0, and a typed 12.34 is stored
    // as 1234.
    r.AI1.LimitHi = 5000;
    // This value is outside the spin's range and is left alone because that spin is never edited.
    r.AI1.HysteresisLo = 7000; // beyond the spin's 0 .. 50
    r.AI1.Alarm = 2;
    r.AI1.Fault = 1;
    click(f->BitBtnCALC);
    EXPECT_EQ(f->Notebook1->currentWidget(), c.PageCalcSettings);
    EXPECT_EQ(c.Label25->text(), zp36500::rseinstgrenzwert.text());
    EXPECT_DOUBLE_EQ(c.FloatSpinEditGwHi->value(), 50.0);
    EXPECT_TRUE(c.RadioButtonAusserhalb->isChecked());
    EXPECT_TRUE(c.CheckBoxAlarm->isChecked());
    edit(c.FloatSpinEditGwHi, 12.34);
    edit(c.FloatSpinEditHystHi, 0.5);
    click(c.Button5Ok);
    const TModeParameterSet &s = f->Editor.record();
    EXPECT_EQ(s.AI1.LimitHi, 1234);
    EXPECT_EQ(s.AI1.HysteresisHi, 50);
    EXPECT_EQ(s.AI1.HysteresisLo, 7000);
    EXPECT_EQ(s.AI1.Alarm, 0);
    // In mode 15 OK also writes the limit block into AI2. This includes the untouched HysteresisLo
    // and the Fault flag that was set on AI1.
    EXPECT_EQ(s.AI2.LimitHi, 1234);
    EXPECT_EQ(s.AI2.HysteresisLo, 7000);
    EXPECT_EQ(s.AI2.Fault, 1);

    pickMode(*f, 12); // switch-over: the dead zone goes down to -110
    f->Editor.record().Calc[SPLIT].Value2 = -105.0f;
    click(f->BitBtnCALC);
    EXPECT_EQ(c.Label25->text(), zp36500::rseinstumschaltung.text());
    EXPECT_FALSE(c.FloatSpinEditHystHi->isVisibleTo(f.get()));
    // In switch-over mode the hysteresis spin is hidden and the lower spin is expected at x 180.
    // Its range reaches -110, so -105 shows unchanged.
    EXPECT_EQ(c.FloatSpinEditGwLo->x(), 180);
    EXPECT_DOUBLE_EQ(c.FloatSpinEditGwLo->value(), -105.0);
    click(c.Button6Abbrechen);

    pickMode(*f, 0);
    // This calls the button's handler directly because mode 0 has no computing values. The
    // notebook stays on page 0.
    c.BitBtnCALCClick(); // no values in this mode
    EXPECT_EQ(f->Notebook1->currentIndex(), 0);
}

TEST_F(TwoChannelPages, CustomerRowsFollowTheirIds)
{
    auto f = open<TZP6150Form>(11);
    const int customer = f->Editor.traits().CustomerMode;
    TModeParameterSet &r = f->Editor.ModeRecords[size_t(customer)];
    // Id 255 hides its row. The other ids choose which record field a row shows: 3 a flag word,
    // 130 the data set name, 12 a hysteresis.
    r.ParameterIds = {3, 255, 130, 12, 255};
    r.AI1.Inverse = 1;
    r.AI1.HysteresisHi = -150;
    r.AI1.Zero = 1.5f;
    // fixedText<10> fills a fixed-length field, and the row shows all ten characters, including
    // the trailing NULs.
    r.DataSetName = fixedText<10>(QStringLiteral("KESSEL"));
    f->Editor.Customer.Labels = {QStringLiteral("Umkehr"), QStringLiteral("Nullpunkt"), QStringLiteral("Name"),
                                 QStringLiteral("Hysterese"), QStringLiteral("Frei")};
    f->Editor.Customer.Memo = QStringLiteral("Nur für Kessel 3");
    pickMode(*f, customer);
    TTwoChannelCustomPage &c = *f->CustomPage;
    const bool shown[] = {true, false, true, true, false};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(c.LabelCustomText[i]->isVisibleTo(f.get()), shown[i]) << i;
        EXPECT_EQ(c.EditCustomValue[i]->isVisibleTo(f.get()), shown[i]) << i;
    }
    EXPECT_EQ(c.LabelCustomText[0]->text(), QStringLiteral("Umkehr"));
    EXPECT_TRUE(c.EditCustomValue[0]->text().isEmpty()); // a flag word has no value text
    EXPECT_EQ(c.EditCustomValue[2]->text(), QString::fromLatin1("KESSEL\0\0\0\0", 10)); // all ten bytes
    EXPECT_EQ(c.LabelCustomText[3]->text(), QStringLiteral("Hysterese"));
    EXPECT_EQ(c.EditCustomValue[3]->text(), QStringLiteral("-150"));

    // ShowAll rereads the ids. 5 shows Zero as "1.5", and 200 is outside the dictionary yet still
    // shows its label and an empty value.
    r.ParameterIds = {3, 5, 130, 12, 200};
    c.ShowAll();
    EXPECT_EQ(c.EditCustomValue[1]->text(), QStringLiteral("1.5"));
    EXPECT_TRUE(c.EditCustomValue[4]->isVisibleTo(f.get())); // an id beyond the dictionary
    EXPECT_EQ(c.LabelCustomText[4]->text(), QStringLiteral("Frei"));
    EXPECT_TRUE(c.EditCustomValue[4]->text().isEmpty());

    // A language change keeps the file's labels and memo, so a save writes them.
    setLanguage("en");
    // Re-applying the texts must not swap the file's customer labels and memo for translated
    // defaults.
    f->ApplyLanguage();
    EXPECT_EQ(c.LabelCustomText[3]->text(), QStringLiteral("Hysterese"));
    EXPECT_EQ(f->MemoCustom->toPlainText(), QStringLiteral("Nur für Kessel 3"));
    EXPECT_EQ(f->Editor.Customer.Labels[0], QStringLiteral("Umkehr"));
}

TEST_F(TwoChannelPages, ACustomerLabelLongerThanItsRowIsElidedAndWholeInItsTooltip)
{
    auto f = open<TZP36500Form>(10);
    const int customer = f->Editor.traits().CustomerMode;
    f->Editor.ModeRecords[size_t(customer)].ParameterIds = {3, 12, 255, 255, 255};
    // This label is far wider than its row, so the row shows it cut with an ellipsis and keeps the
    // full text in the tooltip.
    const QString longLabel = QStringLiteral("Eingangsbereich Kanal 1 (Messung am Kesseleintritt)");
    f->Editor.Customer.Labels = {longLabel, QStringLiteral("Hysterese"), {}, {}, {}};
    pickMode(*f, customer);
    ElidingLabel *first = f->CustomPage->LabelCustomText[0];
    ElidingLabel *second = f->CustomPage->LabelCustomText[1];
    const auto expectElided = [&](const char *when) {
        const QString shown = first->text();
        // U+2026 is the single-character ellipsis. The text before it must be a prefix of the full
        // label, and its drawn width must fit the label's contents.
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << when << ": " << shown.toStdString();
        EXPECT_TRUE(longLabel.startsWith(shown.chopped(1))) << when << ": " << shown.toStdString();
        EXPECT_LE(first->fontMetrics().horizontalAdvance(shown), first->contentsRect().width()) << when;
        EXPECT_EQ(first->toolTip(), longLabel) << when;
    };
    expectElided("shown");
    EXPECT_EQ(second->text(), QStringLiteral("Hysterese"));
    EXPECT_TRUE(second->toolTip().isEmpty());

    // The language switch shows the rows again; the file's label stays whole behind it.
    setLanguage("fr");
    f->ApplyLanguage();
    expectElided("after the language switch");
    EXPECT_EQ(f->Editor.Customer.Labels[0], longLabel);

    // The label follows its room (a hidden window's controls get their new
    // size when it is shown).
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    // Giving the label 10 pixels more than the full text needs lets it show whole, and the tooltip
    // is then cleared. Narrowing it to 200 elides it again.
    const int wide = first->fontMetrics().horizontalAdvance(longLabel) + 10;
    first->resize(wide, first->height());
    EXPECT_EQ(first->text(), longLabel);
    EXPECT_TRUE(first->toolTip().isEmpty());
    first->resize(200, first->height());
    expectElided("narrowed again");
}

TEST_F(TwoChannelPages, ALanguageChangeTranslatesMenusAndPagesAndKeepsSelections)
{
    auto f = open<TZP36500Form>(10);
    pickMode(*f, 0);
    click(f->BitBtnPort1);
    // Filter row 4 and scale row 2 are picked before the language changes. Each refill of the
    // lists must keep those rows selected.
    choose(f->PortPages->ComboBoxInFilter, 4);
    choose(f->PortPages->ComboBoxInScale, 2);
    const TModeParameterSet before = f->Editor.record();
    FileModified = false;
    const struct {
        const char *lang;
        const char *file, *filter, *scale, *cancel, *load;
    } rows[] = {
        {"en", "File", "Very slow (2 Hz)", "Zero/Span: Zero + (Value * Span)", "Cancel", "Open file"},
        {"fr", "Fichier", "Très lent (2 Hz)", "Zéro/Plage: Zéro + (Valeur * Plage)", "Annuler", "Ouvrir le fichier"},
        {"de", "Datei", "Sehr langsam (2 Hz)", "Zero/Span: Zero + (Value * Span)", "Abbrechen", "Datei öffnen"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.lang);
        setLanguage(row.lang);
        f->ApplyLanguage();
        EXPECT_EQ(f->MenuItem1->title(), QString::fromUtf8(row.file));
        EXPECT_EQ(f->PortPages->ComboBoxInFilter->currentText(), QString::fromUtf8(row.filter));
        EXPECT_EQ(f->PortPages->ComboBoxInScale->currentText(), QString::fromUtf8(row.scale));
        EXPECT_EQ(f->PortPages->Button1Abbrechen->text(), QString::fromUtf8(row.cancel));
        EXPECT_EQ(f->LoadButton->text(), QString::fromUtf8(row.load));
    }
    // Refilling the lists stored nothing.
    EXPECT_EQ(f->Editor.record(), before);
    // Refilling the lists in three languages must not mark the file as changed.
    EXPECT_FALSE(FileModified);
}
