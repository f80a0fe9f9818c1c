// The three limit-value editor windows on their frame: opened from their
// device-table rows, every user change marks them, a setting survives a trip
// through a parameter file, an overlapping window refuses the write, a
// language switch keeps what is selected, and in the service mode a click on
// the second DIP-switch picture shows the device information.

#include "common/devicetable.h"
#include "common/ui/controls.h"
#include "common/utils.h"
#include "editors/limit/limitinfo.h"
#include "editors/limit/limitparameterfile.h"
#include "editors/limit/ui/zv58300form.h"
#include "editors/limit/ui/zv585700form.h"
#include "support/editorwindowtest.h"
#include "zvlisted.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace pv;
using pvtest::child;

namespace {

// The device-table rows of the three models, which open<> takes to build their windows.
constexpr int RowZV58300 = 7, RowZV58500 = 8, RowZV58700 = 9;

class ZVFormTest : public pvtest::FreshEditorWindowTest {};

} // namespace

TEST_F(ZVFormTest, EachModelOpensFromItsRow)
{
    // The row has to be listed once the main window has read its settings, then the list refilled.
    useMainWindow();
    pvtest::ListedZV58700 listed;
    mainWindow->FillDeviceList();
    struct Case {
        const char *caption;
        const char *form;
    } cases[] = {{"ZV 58300", "ZV58300Form"}, {"ZV 58500", "ZV58500Form"}, {"ZV 58700", "ZV58700Form"}};
    for (const Case &c : cases) {
        // Two modal answers are queued per model because a port dialog comes before the editor.
        // Each records its dialog's object name, so the editor only has to be among them.
        QStringList opened; // the port dialog comes first: no port is chosen
        for (int i = 0; i < 2; ++i)
            script.answerModal([&](QDialog *d) -> int {
                opened << d->objectName();
                return 0;
            });
        QListWidgetItem *item = nullptr;
        for (int i = 0; i < mainWindow->ListView1->count(); ++i)
            if (mainWindow->ListView1->item(i)->text() == QLatin1String(c.caption))
                item = mainWindow->ListView1->item(i);
        ASSERT_NE(item, nullptr) << c.caption;
        mainWindow->ListView1->setCurrentItem(item);
        mainWindow->ListView1DblClick();
        EXPECT_TRUE(opened.contains(QLatin1String(c.form))) << opened.join(u',').toStdString();
    }
    // The global form pointer is reset once its modal run has ended.
    EXPECT_EQ(ZV58300Form, nullptr); // freed after the modal showing
}

TEST_F(ZVFormTest, EveryUserChangeMarksTheWindow)
{
    auto ed = open<TZV58300Form>(RowZV58300);
    struct Case {
        const char *what;
        std::function<void(TZV58300Form &)> change;
    } cases[] = {
        {"hysteresis", [](TZV58300Form &f) { edit(f.Settings->FloatSpinEditHyst, 1.0); }},
        {"switching point", [](TZV58300Form &f) { edit(f.Settings->Shared->FloatSpinEditMin, 40.0); }},
        {"unit", [](TZV58300Form &f) { choose(f.Settings->ComboBoxMWZ, 1); }},
        {"teach-in", [](TZV58300Form &f) { f.Settings->RadioButtonTeachIN1->click(); }},
        {"delay time", [](TZV58300Form &f) {
             // Choosing DelayOn marks the window itself, so the flags are cleared again and only
             // the delay edit is judged.
             choose(f.Settings->Shared->DelayComboBox, limit::DelayOn);
             FileModified = DeviceModified = false;
             edit(f.Settings->Shared->FloatSpinEditDelay, 5.0);
         }},
        {"extended time", [](TZV58300Form &f) { edit(f.Settings->Shared->FloatSpinEditMaxTime, 3.0); }},
        {"fault item", [](TZV58300Form &f) { f.Settings->Shared->FailItems[0]->click(); }},
        {"fault time", [](TZV58300Form &f) { edit(f.Settings->Shared->FloatSpinEditFailDelay, 1.0); }},
        {"preset", [](TZV58300Form &f) { f.MenuUeberwachungERR->trigger(); }},
    };
    for (const Case &c : cases) {
        // Both flags start out false for each case, so each change has to set both on its own.
        FileModified = DeviceModified = false;
        c.change(*ed);
        EXPECT_TRUE(FileModified) << c.what;
        EXPECT_TRUE(DeviceModified) << c.what;
    }
    // A value the program puts in marks nothing.
    FileModified = DeviceModified = false;
    // A value set by the program, not typed, must leave both flags as they are.
    setSpinValue(ed->Settings->FloatSpinEditHyst, 2.0);
    EXPECT_FALSE(FileModified || DeviceModified);
}

TEST_F(ZVFormTest, SettingsSurviveAParameterFile)
{
    // The same file path serves every case and is overwritten by each model in turn.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LS 1.dat"));

    struct Case {
        int row;
        std::function<std::unique_ptr<TLimitSettingsForm>()> open;
        std::function<void(TLimitSettingsForm &)> change;
    } cases[] = {
        {RowZV58300, [this]() -> std::unique_ptr<TLimitSettingsForm> { return open<TZV58300Form>(RowZV58300); },
         [](TLimitSettingsForm &f) {
             auto &s = *static_cast<TZV58300Form &>(f).Settings;
             choose(s.EingangComboBox, 10);
             s.Shared->AlarmRadioGroup->setItemIndex(zv58300::AlarmMinMax);
             edit(s.Shared->FloatSpinEditMin, -20.0);
             edit(s.Shared->FloatSpinEditMax, 85.5);
             edit(s.FloatSpinEditHyst, 5.0);
             s.RadioButtonTeachIN2->click();
             choose(s.Shared->DelayComboBox, limit::DelayOff);
             edit(s.Shared->FloatSpinEditDelay, 12.5);
             s.Shared->WirkrichtungRadioGroup->setItemIndex(1);
         }},
        {RowZV58500, [this]() -> std::unique_ptr<TLimitSettingsForm> { return open<TZV58500Form>(RowZV58500); },
         [](TLimitSettingsForm &f) {
             auto &s = *static_cast<TZV58500Form &>(f).Settings;
             choose(s.EingangComboBox, zv585700::InputShunt);
             edit(s.FloatSpinEditShuntV, 60.0);
             edit(s.FloatSpinEditShuntA, 200.0);
             s.Shared->AlarmRadioGroup->setItemIndex(zv585700::AlarmWindow);
             edit(s.Shared->FloatSpinEditMin, 100.0);
             edit(s.Shared->FloatSpinEditMax, 150.0);
             edit(s.FloatSpinEditHystMax, 2.5);
             choose(s.ComboBoxACDC, zv585700::ModeACTrueRms);
             s.RadioButtonFilterOFF->click();
             choose(s.Shared->DelayComboBox, limit::DelayExtended);
             edit(s.Shared->FloatSpinEditOffDelay, -0.1);
             edit(s.Shared->FloatSpinEditStartup, 3.5);
         }},
        {RowZV58700, [this]() -> std::unique_ptr<TLimitSettingsForm> { return open<TZV58700Form>(RowZV58700); },
         [](TLimitSettingsForm &f) {
             auto &s = *static_cast<TZV58700Form &>(f).Settings;
             s.Shared->AlarmRadioGroup->setItemIndex(zv585700::AlarmMin);
             edit(s.Shared->FloatSpinEditMin, -120.5);
             edit(s.FloatSpinEditHystMin, 1.25);
             choose(s.Shared->DelayComboBox, limit::DelayWiper);
             edit(s.Shared->FloatSpinEditDelay, 4.0);
             s.Shared->FailItems[1]->click();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        auto first = c.open();
        c.change(*first);
        // setText puts in the point name written with the file. The record saved is taken from
        // DeviceRecord right after the save succeeds.
        first->EditMessStelle->setText(QStringLiteral("LS 1"));
        script.answerFile(path);
        ASSERT_TRUE(first->SaveButtonClick(first->SaveButton));
        const TLimitParameters written = first->DeviceRecord.Parameters;

        // A second, fresh window of the same model loads the file. Pulling its controls into the
        // record must then give exactly the parameters written.
        auto second = c.open();
        script.answerFile(path);
        second->LoadButtonClick();
        EXPECT_EQ(second->EditMessStelle->text().trimmed(), QStringLiteral("LS 1"));
        second->ControlsToRecord();
        EXPECT_EQ(second->DeviceRecord.Parameters, written);
        // Loading a file leaves nothing to save.
        EXPECT_FALSE(FileModified);
    }
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join(u'|').toStdString();
}

// A fresh window's record is what its controls show, so a refused file,
// after which the record is shown again, leaves the defaults in the
// controls; and it is no change, neither to save nor to send.
TEST_F(ZVFormTest, ARefusedFileInAFreshWindowChangesNothing)
{
    QTemporaryDir dir;
    QFile broken(dir.filePath(QStringLiteral("kaputt.dat")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Two bytes give a file that loading rejects with "Datei fehlerhaft!".
    broken.write("\x01\x02");
    broken.close();
    const std::function<std::unique_ptr<TLimitSettingsForm>()> opens[] = {
        [this] { return std::unique_ptr<TLimitSettingsForm>(open<TZV58300Form>(RowZV58300)); },
        [this] { return std::unique_ptr<TLimitSettingsForm>(open<TZV58500Form>(RowZV58500)); },
        [this] { return std::unique_ptr<TLimitSettingsForm>(open<TZV58700Form>(RowZV58700)); },
    };
    for (const auto &openWindow : opens) {
        auto ed = openWindow();
        SCOPED_TRACE(ed->objectName().toStdString());
        // A fresh window's controls show its record unchanged, which the first comparison
        // confirms.
        const TLimitParameters fresh = ed->DeviceRecord.Parameters;
        ed->ControlsToRecord();
        EXPECT_EQ(ed->DeviceRecord.Parameters, fresh);

        // Clearing earlier popups means the message list holds only what this load produced.
        script.clearShown();
        script.answerFile(broken.fileName());
        ed->LoadButton->click();
        EXPECT_EQ(script.messages(), QStringList{"Datei fehlerhaft!"});
        ed->ControlsToRecord();
        EXPECT_EQ(ed->DeviceRecord.Parameters, fresh);
        EXPECT_FALSE(FileModified);
        EXPECT_FALSE(DeviceModified);
    }
}

TEST_F(ZVFormTest, OverlappingWindowRefusesTheWrite)
{
    auto ed = open<TZV58500Form>(RowZV58500);
    auto &s = *ed->Settings;
    s.Shared->AlarmRadioGroup->setItemIndex(zv585700::AlarmWindow);
    edit(s.Shared->FloatSpinEditMin, 2.0);
    edit(s.Shared->FloatSpinEditMax, 2.05);
    // With a window alarm the write stays allowed at 2.0 and 2.05. At 2.02 the check disables Put
    // and the device-save menu and shows ConfError.
    ed->CheckConfigError();
    EXPECT_TRUE(ed->PutButton->isEnabled());
    EXPECT_TRUE(s.ConfError->isHidden());
    edit(s.Shared->FloatSpinEditMax, 2.02);
    ed->CheckConfigError();
    EXPECT_FALSE(ed->PutButton->isEnabled());
    EXPECT_FALSE(ed->MenuDeviceSave->isEnabled());
    EXPECT_FALSE(s.ConfError->isHidden());
    // The timer's check runs every 500 ms and finds it again.
    edit(s.Shared->FloatSpinEditMax, 3.0);
    // The check is not run by hand here; the timer tick alone re-enables Put once MAX is 3.0.
    ed->DevTimerTimer();
    EXPECT_TRUE(ed->PutButton->isEnabled());
}

TEST_F(ZVFormTest, LanguageSwitchKeepsTheSelections)
{
    auto ed = open<TZV58300Form>(RowZV58300);
    auto &s = *ed->Settings;
    // The frame's menu is the same in every limit-value window: French too.
    ASSERT_TRUE(ed->LanguageItems[2]->isVisible());
    EXPECT_EQ(ed->LanguageItems[2]->text(), QStringLiteral("Fran\u00e7ais"));
    choose(s.EingangComboBox, 5);
    choose(s.Shared->DelayComboBox, limit::DelayOff);
    s.Shared->AlarmRadioGroup->setItemIndex(zv58300::AlarmMax);
    s.Shared->WirkrichtungRadioGroup->setItemIndex(1);
    // Switching to French must keep the row, delay mode, alarm and contact selections while their
    // texts are translated. Switching back to German then gives the German fault item text.
    ed->MenuItem11Click(ed->LanguageItems[2]);
    EXPECT_EQ(s.EingangComboBox->currentIndex(), 5);
    EXPECT_EQ(s.Shared->DelayComboBox->currentIndex(), limit::DelayOff);
    EXPECT_EQ(s.Shared->DelayComboBox->currentText(), QStringLiteral("Retard au déclenchement"));
    EXPECT_EQ(s.Shared->AlarmRadioGroup->itemIndex(), zv58300::AlarmMax);
    EXPECT_EQ(s.Shared->WirkrichtungRadioGroup->itemIndex(), 1);
    EXPECT_EQ(s.Shared->Label12->text(), QStringLiteral("Retard de commutation"));
    EXPECT_EQ(ed->MenuUeberwachung->title(), QStringLiteral("Régler la surveillance"));
    ed->MenuItem11Click(ed->LanguageItems[0]);
    EXPECT_EQ(s.Shared->FailItems[6]->text(), QStringLiteral("Gerätefehler"));
}

// A click on a group's item counts as the user's also when the group built
// its items anew; the program's choice counts as nothing.
TEST_F(ZVFormTest, AClickOnAGroupBuiltAnewIsTheUsers)
{
    auto ed = open<TZV58500Form>(RowZV58500);
    TLimitSettingsControls &c = *ed->Settings->Shared;
    const struct {
        RadioGroup *group;
        limit::TSetting setting;
    } groups[] = {{c.AlarmRadioGroup, limit::TSetting::Alarm}, {c.WirkrichtungRadioGroup, limit::TSetting::Contact}};
    for (const auto &g : groups) {
        SCOPED_TRACE(g.group->objectName().toStdString());
        // RecordToControls leaves no setting touched. setItems with its own items rebuilds the
        // buttons, and setItemIndex is the program's choice, so nothing is touched yet.
        ed->RecordToControls(); // nothing is the user's
        g.group->setItems(g.group->items());
        // Picks the index other than the current one. From 0 the program sets 1, and the click
        // then goes to button 0, so the click really changes the selection.
        const int other = g.group->itemIndex() == 1 ? 0 : 1;
        g.group->setItemIndex(other);
        EXPECT_FALSE(c.Touched[g.setting]);
        g.group->button(1 - other)->click();
        EXPECT_TRUE(c.Touched[g.setting]);
    }
}

TEST_F(ZVFormTest, TerminalHintsInTheWindowsLanguage)
{
    auto ed = open<TZV58500Form>(RowZV58500);
    TLimitSettingsControls &s = *ed->Controls;
    // Point (84, 2) lies on terminal 8, and the hint comes from the German catalogue. At x 83 the
    // hint is switched off, but its last text stays until the pointer reaches another terminal.
    s.Image1MouseMove(84, 2);
    EXPECT_FALSE(s.Image1Overlay->isHidden());
    EXPECT_TRUE(s.Image1ShowHint);
    EXPECT_EQ(s.Image1Hint, QStringLiteral("(8) Versorgung -")); // the German catalogue's text
    s.Image1MouseMove(83, 2);
    EXPECT_FALSE(s.Image1ShowHint);
    EXPECT_EQ(s.Image1Hint, QStringLiteral("(8) Versorgung -")); // the last text stays
    s.Image1MouseMove(20, 120);
    EXPECT_EQ(s.Image1Hint, QStringLiteral("(1) Steuereingang"));
    // Leaving the picture hides the overlay and empties the hint.
    s.Image1MouseLeave();
    EXPECT_TRUE(s.Image1Overlay->isHidden());
    EXPECT_TRUE(s.Image1Hint.isEmpty());

    // After the switch to English, terminal 4's hint comes in English.
    ed->MenuItem11Click(ed->LanguageItems[1]);
    s.Image1MouseMove(90, 100);
    EXPECT_EQ(s.Image1Hint, QStringLiteral("(4) Voltage input"));
}

TEST_F(ZVFormTest, AClickOnTheSecondDipPictureShowsTheDeviceInformationInServiceMode)
{
    pvtest::ListedZV58700 listed;
    // Resets the global ServiceMode on every way out of the test, including an ASSERT that ends it
    // early.
    struct Restore {
        ~Restore() { ServiceMode = false; }
    } restore;
    const std::function<std::unique_ptr<TLimitSettingsForm>()> opens[] = {
        [this] { return open<TZV58300Form>(RowZV58300); },
        [this] { return open<TZV58500Form>(RowZV58500); },
        [this] { return open<TZV58700Form>(RowZV58700); },
    };
    for (const auto &openWindow : opens) {
        auto ed = openWindow();
        SCOPED_TRACE(ed->Model.row);
        // Each window is shown and gets a point name, so the information text can be checked for
        // the edited name.
        ed->show();
        ed->EditMessStelle->setText(QStringLiteral("LS 4"));
        script.clearShown();

        // Outside service mode a click on the second picture shows nothing. The record stays equal
        // to its copy, so not even the controls were pulled into it.
        ServiceMode = false;
        const TLimitDeviceData before = ed->DeviceRecord;
        QTest::mouseClick(ed->Controls->ImageDipS2, Qt::LeftButton);
        EXPECT_TRUE(script.shown().empty());
        EXPECT_EQ(ed->DeviceRecord, before); // not even the controls went into it

        ServiceMode = true;
        // Neither the first picture nor a right click on the second shows anything, even in
        // service mode.
        QTest::mouseClick(ed->Controls->ImageDipS1, Qt::LeftButton); // the other picture
        QTest::mouseClick(ed->Controls->ImageDipS2, Qt::RightButton);
        EXPECT_TRUE(script.shown().empty());
        // A left click shows exactly one message, equal to limitDeviceInfoText for the current
        // record. Because the text holds "LS 4", the click pulled the edited name into the record
        // first.
        QTest::mouseClick(ed->Controls->ImageDipS2, Qt::LeftButton);
        ASSERT_EQ(script.messages().size(), 1);
        const QString text = script.messages().front();
        EXPECT_EQ(text, limitDeviceInfoText(ed->LimitModel, ed->DeviceRecord));
        EXPECT_TRUE(text.startsWith(QStringLiteral("ID/Variante: 04 / "))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Messstelle: LS 4"))) << text.toStdString(); // as edited
        ed->hide();
    }
}
