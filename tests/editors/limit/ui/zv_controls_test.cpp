// The limit-value editors' settings controls in a client area of their own:
// what the user sees change when settings change, which changes count as the
// user's, and that a shown setting reads back unchanged.

#include "common/ui/controls.h"
#include "common/utils.h"
#include "editors/limit/limitdip.h"
#include "editors/limit/ui/zv58300form.h"
#include "editors/limit/ui/zv585700form.h"
#include "support/systemlocale.h"
#include "support/testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

using namespace pv;
using pvtest::child;

namespace {

// A client area of the editors' size holding one model's controls.
template <typename Controls>
struct Area {
    // Arguments given to the area go to the controls' constructor ahead of the owning widget: the
    // ZV585700 areas pass their model, and the ZV58300 areas pass nothing.
    template <typename... Args>
    explicit Area(Args... args) : widget(new QWidget), controls(new Controls(args..., widget.get()))
    {
        widget->resize(774, 475);
        // Both callbacks capture this, so an area has to stay where it was built. Moving it would
        // leave the callbacks writing into the old object.
        controls->Shared->onUserChange = [this] { ++userChanges; };
        // Keeps the last word the controls reported, so a test can read what the current settings
        // encode without calling into the controls.
        controls->Shared->onDipCode = [this](uint32_t w) { dipCode = w; };
        // What the window's start-up tick does before the user sees it.
        controls->Shared->LoadDevicePictures();
        controls->SetCaptions();
        controls->Shared->ButtonFailStandardClick();
        controls->Shared->DelayComboBoxChange();
        controls->AlarmRadioGroupClick();
        controls->RefreshAll();
        // The start-up steps above may already report changes of their own. Clearing the count
        // here means a test counts only what it does itself.
        userChanges = 0;
    }
    QDoubleSpinBox *spin(const char *name) const { return child<QDoubleSpinBox>(widget.get(), name); }
    QLabel *label(const char *name) const { return child<QLabel>(widget.get(), name); }
    QComboBox *combo(const char *name) const { return child<QComboBox>(widget.get(), name); }
    // The user picks an item of a list.
    void choose(const char *name, int item) const
    {
        // setCurrentIndex alone never emits activated, which Qt emits only for a user's pick.
        // Setting the index first and then emitting activated by hand takes the user's path, and
        // the handler already finds the new index.
        QComboBox *box = combo(name);
        box->setCurrentIndex(item);
        emit box->activated(item);
    }

    // The widget is owned here and passed to the controls as their last constructor argument. The
    // controls pointer is never deleted by Area itself.
    std::unique_ptr<QWidget> widget;
    Controls *controls;
    // The number of onUserChange calls since construction ended.
    int userChanges = 0;
    // Starts with every bit set, so a later 0 shows the callback delivered 0 rather than never
    // running.
    uint32_t dipCode = 0xFFFFFFFF;
};

using ZV58300Area = Area<TZV58300Controls>;
using ZV585700Area = Area<TZV585700Controls>;

} // namespace

// Row 1 spans 4 to 20 mA. The default MIN of 50 % becomes 4 + 0.5 × 16 = 12 mA, and the 1 %
// hysteresis becomes 1 % of the 16 mA span, 0.16 mA. Switching back gives 50 and 1.0 again.
TEST(ZV58300Controls, UnitSwitchConvertsTheEditsAndBack)
{
    ZV58300Area a;
    a.choose("EingangComboBox", 1); // 4 ... 20 mA
    setSpinValue(a.spin("FloatSpinEditHyst"), 1.0);
    // setSpinValue is a program value and refreshes nothing, so RefreshAll brings the controls up
    // to date before the unit switch reads the hysteresis.
    a.controls->RefreshAll();
    a.choose("ComboBoxMWZ", 1);
    EXPECT_EQ(a.spin("FloatSpinEditMin")->value(), 12.0);
    EXPECT_EQ(a.spin("FloatSpinEditHyst")->value(), 0.16);
    EXPECT_EQ(a.spin("FloatSpinEditMin")->decimals(), 2);
    EXPECT_EQ(a.label("Label8")->text(), "mA");
    EXPECT_EQ(a.label("Label11")->text(), "mA");
    EXPECT_TRUE(a.label("PCLabel")->isVisibleTo(a.widget.get())); // no DIP setting in mA

    a.choose("ComboBoxMWZ", 0);
    EXPECT_EQ(a.spin("FloatSpinEditMin")->value(), 50.0);
    EXPECT_EQ(a.spin("FloatSpinEditHyst")->value(), 1.0);
    EXPECT_EQ(a.label("Label8")->text(), "%");

    // A voltage row while mA/V is shown: the numbers stay and meet the V limits.
    a.choose("ComboBoxMWZ", 1);
    // The 12 entered while mA is shown stays as a number when row 8 relabels the second unit as V.
    // It lies above that row's limit and ends at 11.
    setSpinValue(a.spin("FloatSpinEditMin"), 12.0);
    a.choose("EingangComboBox", 8);
    EXPECT_EQ(a.combo("ComboBoxMWZ")->itemText(1), "V");
    EXPECT_EQ(a.spin("FloatSpinEditMin")->value(), 11.0);
}

TEST(ZV58300Controls, PresetSwitchesToPercentAndWindow)
{
    ZV58300Area a;
    int applied = 0;
    // Counts how often the preset path reports itself, which should be once for one menu pick.
    a.controls->onPresetApplied = [&applied] { ++applied; };
    a.choose("EingangComboBox", 13); // 1 ... 5 V
    a.choose("ComboBoxMWZ", 1);
    // Picked while 1 ... 5 V is shown in V, the preset switches back to % with the MIN/MAX alarm,
    // so the MAX edit becomes enabled.
    a.controls->MenuUeberwachungMBClick(zv58300::PresetNamur);
    EXPECT_EQ(a.label("Label8")->text(), "%");
    EXPECT_EQ(a.spin("FloatSpinEditMin")->value(), -2.5);
    EXPECT_EQ(a.spin("FloatSpinEditMax")->value(), 106.2);
    EXPECT_EQ(a.controls->Shared->AlarmRadioGroup->itemIndex(), zv58300::AlarmMinMax);
    EXPECT_TRUE(a.spin("FloatSpinEditMax")->isEnabled());
    EXPECT_EQ(applied, 1);
    // 1 ... 5 V (DIP code 14), preset code 122; the 0.2 % hysteresis met the
    // 0.02 V limit in V and comes back as 0.5 %.
    EXPECT_EQ(a.spin("FloatSpinEditHyst")->value(), 0.5);
    // The code ORs the row's 14 with two placeCode fields, one of them holding the preset's 122.
    // With a code to show, PCLabel stays hidden, unlike the mA case of the first test.
    EXPECT_EQ(a.controls->ComputeDipCode(), 14u | limit::placeCode(122, 7, 13) | limit::placeCode(1, 3, 10));
    EXPECT_FALSE(a.label("PCLabel")->isVisibleTo(a.widget.get()));
}

TEST(ZV58300Controls, ProgramValuesRefreshNothingUserValuesDo)
{
    // The German locale makes the label use a decimal comma. 50 % of 0 ... 20 mA gives 10,00mA,
    // and 55 % gives 11,00mA.
    const pvtest::PretendSystem german("de_DE");
    ZV58300Area a; // 0 ... 20 mA, MIN 50 %
    EXPECT_EQ(a.label("Label17")->text(), "10,00mA");
    const int before = a.userChanges;
    // A program value neither counts as the user's nor refreshes Label17.
    setSpinValue(a.spin("FloatSpinEditMin"), 60.0);
    EXPECT_EQ(a.userChanges, before);
    EXPECT_EQ(a.label("Label17")->text(), "10,00mA");
    // setValue emits valueChanged just as typing does, so it counts once and refreshes the label.
    a.spin("FloatSpinEditMin")->setValue(55.0); // as typed
    EXPECT_EQ(a.userChanges, before + 1);
    EXPECT_EQ(a.label("Label17")->text(), "11,00mA");
}

TEST(ZV58300Controls, NE43OverlayFollowsTheRow)
{
    ZV58300Area a;
    // Row 16 brings up the NE43 picture and label; going back to row 1 hides them again.
    a.choose("EingangComboBox", 16);
    EXPECT_TRUE(a.label("SchaltpunkteImageNE43")->isVisibleTo(a.widget.get()));
    EXPECT_TRUE(a.label("LabelNE43")->isVisibleTo(a.widget.get()));
    a.choose("EingangComboBox", 1);
    EXPECT_FALSE(a.label("LabelNE43")->isVisibleTo(a.widget.get()));
}

TEST(ZV58300Controls, ShownSettingsReadBack)
{
    zv58300::TZV58300Settings s;
    s.inputRow = 10;
    s.unit = zv58300::UnitPhysical;
    s.min = -2.5;
    s.max = 7.25;
    s.hyst = 0.5;
    s.alarm = zv58300::AlarmMinMax;
    s.contact = 1;
    s.teachIn = zv58300::TeachInPoint;
    s.delayMode = limit::DelayWiper;
    s.times.delay = 1.5;
    s.times.minTime = s.times.maxTime = 1.5;
    s.fault.checked = {true, false, true, false, true, false, false, true};
    s.fault.delay = 1.2;
    ZV58300Area a;
    a.controls->showSettings(s);
    // Reading back right after showing must give the same device parameters. Both records go
    // through settingsToParameters, so the comparison uses what is written rather than the
    // settings structs themselves.
    const zv58300::TZV58300Settings back = a.controls->settings();
    TLimitParameters shown, given;
    zv58300::settingsToParameters(back, shown);
    zv58300::settingsToParameters(s, given);
    EXPECT_EQ(shown, given);
    // With the wiper delay mode the delay list is 152 wide, and the delay edit shows.
    EXPECT_EQ(a.combo("DelayComboBox")->width(), 152);
    EXPECT_TRUE(a.spin("FloatSpinEditDelay")->isVisibleTo(a.widget.get()));
    EXPECT_GT(a.userChanges, 0); // showing a record marks the window; the caller clears what is current
}

TEST(ZV585700Controls, OverlappingWindowRefusesTheWrite)
{
    ZV585700Area a(limit::TLimitModel::ZV58500);
    a.controls->Shared->AlarmRadioGroup->setItemIndex(zv585700::AlarmWindow);
    EXPECT_EQ(a.label("Label10")->text(), "LOW");
    EXPECT_EQ(a.label("Label7")->text(), "HIGH");
    EXPECT_TRUE(a.spin("FloatSpinEditHystMax")->isEnabled());
    setSpinValue(a.spin("FloatSpinEditMin"), 2.0);
    setSpinValue(a.spin("FloatSpinEditMax"), 2.05);
    // CheckConfigError returns true while the settings are accepted. With a window alarm, a MIN of
    // 2.0 and a MAX of 2.05 pass, while 2.02 is refused, shows ConfError and tints the MAX edit.
    EXPECT_TRUE(a.controls->CheckConfigError());
    EXPECT_FALSE(a.label("ConfError")->isVisibleTo(a.widget.get()));
    setSpinValue(a.spin("FloatSpinEditMax"), 2.02);
    EXPECT_FALSE(a.controls->CheckConfigError());
    EXPECT_TRUE(a.label("ConfError")->isVisibleTo(a.widget.get()));
    EXPECT_EQ(a.spin("FloatSpinEditMax")->palette().color(QPalette::Base), QColor(0xFF, 0xBC, 0xC1));

    // The same numbers pass again once the alarm is MAX only. The labels go back to MIN, and the
    // MIN hysteresis edit is disabled.
    a.controls->Shared->AlarmRadioGroup->setItemIndex(zv585700::AlarmMax);
    EXPECT_TRUE(a.controls->CheckConfigError());
    EXPECT_EQ(a.label("Label10")->text(), "MIN");
    EXPECT_FALSE(a.spin("FloatSpinEditHystMin")->isEnabled());
}

TEST(ZV585700Controls, ShuntInputShowsItsRange)
{
    ZV585700Area a(limit::TLimitModel::ZV58500);
    EXPECT_FALSE(a.spin("FloatSpinEditShuntV")->isVisibleTo(a.widget.get()));
    // The shunt input shows the shunt edits. The unit becomes A with two decimals, and the MIN
    // edit's maximum becomes 55.
    a.choose("EingangComboBox", zv585700::InputShunt);
    EXPECT_TRUE(a.spin("FloatSpinEditShuntV")->isVisibleTo(a.widget.get()));
    EXPECT_EQ(a.label("Label8")->text(), "A");
    EXPECT_EQ(a.spin("FloatSpinEditMin")->decimals(), 2);
    EXPECT_EQ(a.spin("FloatSpinEditMin")->maximum(), 55.0);
    EXPECT_EQ(a.controls->Shared->ImageAnschaltung->property("picture").toString(), "IDB_SH_STARTUP");

    setSpinValue(a.spin("FloatSpinEditMin"), 20.0);
    // Typed as 10000 A at the default shunt voltage, which the comment restates as 25 kA at 150
    // mV. The unit switches to kA, and 27.5 is 25 × 1.1.
    a.spin("FloatSpinEditShuntA")->setValue(10000); // as typed: 25 kA at 150 mV
    EXPECT_EQ(a.label("Label8")->text(), "kA");
    EXPECT_EQ(a.spin("FloatSpinEditMin")->maximum(), 27.5);
    // The shown 0.02 kA is the same 20 A, and settings() still gives the value in A.
    EXPECT_EQ(a.spin("FloatSpinEditMin")->value(), 0.02); // still 20 A
    EXPECT_NEAR(a.controls->settings().min, 20.0, 1e-9);
}

TEST(ZV585700Controls, DelayModesAndTheExtendedPage)
{
    ZV585700Area a(limit::TLimitModel::ZV58500);
    // The delay of 1.5 s is carried into the MIN and MAX times when the wiper mode is picked. The
    // start-up time shows 2.0, and the reported word is 0.
    setSpinValue(a.spin("FloatSpinEditDelay"), 1.5);
    a.choose("DelayComboBox", limit::DelayWiper);
    EXPECT_TRUE(a.spin("FloatSpinEditDelay")->isVisibleTo(a.widget.get()));
    EXPECT_EQ(a.spin("FloatSpinEditMinTime")->value(), 1.5);
    EXPECT_EQ(a.spin("FloatSpinEditMaxTime")->value(), 1.5);
    EXPECT_EQ(a.spin("FloatSpinEditStartup")->value(), 2.0);
    EXPECT_EQ(a.dipCode, 0u); // a wiper contact has no switch setting here
    // The extended mode keeps the 1.5 s times but hides the single delay edit. It shows the button
    // for the extended page and widens the list to 199.
    a.choose("DelayComboBox", limit::DelayExtended);
    EXPECT_EQ(a.spin("FloatSpinEditMinTime")->value(), 1.5);
    EXPECT_FALSE(a.spin("FloatSpinEditDelay")->isVisibleTo(a.widget.get()));
    auto *more = child<QToolButton>(a.widget.get(), "SpeedButtonErweitert");
    EXPECT_TRUE(more->isVisibleTo(a.widget.get()));
    EXPECT_EQ(a.combo("DelayComboBox")->width(), 199);
    // The button turns Notebook1 to page 1, and Button1 turns it back to page 0.
    more->click();
    auto *nb = child<QStackedWidget>(a.widget.get(), "Notebook1");
    EXPECT_EQ(nb->currentIndex(), 1);
    child<QPushButton>(a.widget.get(), "Button1")->click();
    EXPECT_EQ(nb->currentIndex(), 0);

    // The latching mode sets the OFF delay to -0.1, switches the start-up picture and widens the
    // list to 231.
    a.choose("DelayComboBox", limit::DelayLatching);
    EXPECT_EQ(a.spin("FloatSpinEditOffDelay")->value(), -0.1);
    EXPECT_EQ(a.controls->Shared->ImageAnschaltung->property("picture").toString(), "IDB_I_RESTART");
    EXPECT_EQ(a.combo("DelayComboBox")->width(), 231);
}

TEST(ZV585700Controls, FaultPageKeepsNoSupplyChecked)
{
    ZV585700Area a(limit::TLimitModel::ZV58700);
    limit::TFaultSettings f;
    f.checked = {true, true, false, false, false};
    // Only the first two items are checked in the given record, yet the no-supply box opens
    // checked and disabled.
    a.controls->Shared->setFault(f);
    child<QPushButton>(a.widget.get(), "ButtonMeldeausgang")->click();
    auto *noSupply = child<QCheckBox>(a.widget.get(), "CheckGroupFailFlags_2");
    EXPECT_TRUE(noSupply->isChecked());
    EXPECT_FALSE(noSupply->isEnabled());
    // The standard button sets the checks whose word mask is 0x03D0 for this model. ButtonFailSet
    // then returns Notebook2 to page 0.
    child<QPushButton>(a.widget.get(), "ButtonFailStandard")->click();
    EXPECT_EQ(limit::faultToWords(limit::TLimitModel::ZV58700, a.controls->Shared->fault()).mask, 0x03D0);
    child<QPushButton>(a.widget.get(), "ButtonFailSet")->click();
    EXPECT_EQ(child<QStackedWidget>(a.widget.get(), "Notebook2")->currentIndex(), 0);
}

TEST(ZV585700Controls, ShownSettingsReadBack)
{
    // Each case starts from its model's defaults inside an immediately called lambda and changes
    // the fields that model shows. One case uses a shunt window on ZV58500, the other the extended
    // times on ZV58700.
    struct Case {
        limit::TLimitModel model;
        zv585700::TZV585700Settings s;
    } cases[] = {
        {limit::TLimitModel::ZV58500, [] {
             auto s = zv585700::defaultSettings(limit::TLimitModel::ZV58500);
             s.input = zv585700::InputShunt;
             s.shuntV = 60;
             s.shuntA = 10000;
             s.min = 5000;
             s.max = 9000;
             s.alarm = zv585700::AlarmWindow;
             s.acdc = zv585700::ModeACTrueRms;
             s.filterOn = false;
             s.delayMode = limit::DelayOn;
             s.times = {2.5, 2.5, 0, 0, 0, 2};
             return s;
         }()},
        {limit::TLimitModel::ZV58700, [] {
             auto s = zv585700::defaultSettings(limit::TLimitModel::ZV58700);
             s.min = -120.5;
             s.max = 230;
             s.hystMin = 1.25;
             s.contact = 1;
             s.delayMode = limit::DelayExtended;
             s.times = {0, 1, -0.1, 2, 3, 4.5};
             return s;
         }()},
    };
    for (const Case &c : cases) {
        ZV585700Area a(c.model);
        // A fresh area per case, so nothing the first model showed stays in the second.
        a.controls->showSettings(c.s);
        TLimitParameters shown, given;
        // As in the ZV58300 check, the comparison goes through the device parameters for the
        // case's model.
        zv585700::settingsToParameters(c.model, a.controls->settings(), shown);
        zv585700::settingsToParameters(c.model, c.s, given);
        EXPECT_EQ(shown, given);
    }
}
