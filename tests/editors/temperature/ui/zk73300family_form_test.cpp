// The ZK73300-family editor windows: settings, range rules, DIP display and the
// record in the controls, without a device.
#include "common/devicetable.h"
#include "common/programstate.h"
#include "app/ui/coreform.h"
#include "common/ui/editorlaunch.h"
#include "common/catalogue.h"
#include "common/ui/controls.h"
#include "common/ui/dialogs.h"
#include "common/utils.h"
#include "editors/temperature/ui/zk73300familyform.h"
#include "link/modbuslink.h"
#include "link/ui/modbusform.h"
#include "link/ui/popupform.h"
#include "support/testsupport.h"
#include "support/editorwindowtest.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

using namespace pv;

namespace {

// Adds nothing to its base, so each test gets the base's setup and starts from a freshly
// initialised record with FileModified and DeviceModified false; open, choose, edit, setLanguage,
// script and mainWindow come from the base or the included support headers.
class ZkForm : public pvtest::FreshEditorWindowTest {};

} // namespace

TEST_F(ZkForm, StartShowsTheDefaultsAllSwitchesOff)
{
    // Row 3 of the device table is the ZK 73300, as EachModelOpensFromItsRowOfTheDeviceTable below
    // shows for rows 3 to 6.
    auto ed = open<TZK73300Form>(3);
    EXPECT_EQ(ed->objectName(), QStringLiteral("ZK73300Form"));
    EXPECT_EQ(ed->Label1->text(), QStringLiteral("Pt-Temperatur-Messumformer ZK 73300"));
    EXPECT_EQ(ed->SensorCombo->count(), 7);
    EXPECT_EQ(ed->SensorCombo->currentText(), QStringLiteral("Pt 100    (TK 3850)"));
    EXPECT_EQ(ed->KompensationComboBox->currentText(), QStringLiteral("4-Leiter"));
    EXPECT_EQ(ed->Label3->text(), QStringLiteral("Anschluss"));
    EXPECT_EQ(ed->AnfangFloatSpinEdit->value(), 0.0);
    EXPECT_EQ(ed->EndFloatSpinEdit->value(), 100.0);
    // Before the first output choice: the design texts.
    EXPECT_EQ(ed->FehlerRadioGroup->items(), (QStringList{QStringLiteral("22 mA"), QStringLiteral("  0 mA")}));
    EXPECT_EQ(ed->ConnectionPicture, QStringLiteral("IDB_4POL"));
    // With every setting on its first entry the DIP code is 0, which is what "all switches off" in
    // the test name means.
    EXPECT_EQ(ed->ComputeDipCode(), 0u);
    EXPECT_TRUE(ed->SpanError->isHidden());
    EXPECT_TRUE(ed->PCLabel->isHidden());
    EXPECT_TRUE(ed->PutButton->isEnabled());
    // Opening alone sets no modified flag, unlike a connection choice or RecordToControls below.
    EXPECT_FALSE(FileModified);
    EXPECT_FALSE(DeviceModified);
    // The record holds the sensor's code, not its list position: entry 0 stores 0 here, but entry
    // 4 stores 31 in the next test but one.
    EXPECT_EQ(DeviceData.PcSet.Sensor, 0);
    EXPECT_EQ(DeviceData.PcSet.RangeEnd, 100.0f);
}

TEST_F(ZkForm, RangeLimitsAndSpanWarningInBothUnits)
{
    // One editor per case: the model row, a sensor entry and a range typed in the chosen unit,
    // with the spin-box limits, the warning state and the warning text expected afterwards.
    struct Case {
        int row;       // device table row (model)
        int sensor;    // sensor list entry
        int unit;      // 0 degC, 1 degF
        double start, end;
        // Expected spin-box limits in the shown unit. The Fahrenheit row converts the Celsius row:
        // -200 °C is -200 × 1.8 + 32 = -328 °F, 825 °C is 1517 °F, and 850 °C is 1562 °F.
        double startMin, startMax, endMin, endMax;
        // A span one step under the minimum warns, and a span equal to it does not. For example,
        // 0..24.9 °C against 25 °C warns, 32..76.9 °F (44.9) against 45 °F warns, and 300..400 °C
        // against 100 °C does not.
        bool warns;
        const char *text;
    } cases[] = {
        {3, 0, 0, 0, 100, -200, 825, -175, 850, false, "min. Spanne = 25 \u00b0C !"},
        {3, 0, 1, 32, 212, -328, 1517, -283, 1562, false, "min. Spanne = 45 \u00b0F !"},
        {3, 0, 0, 0, 24.9, -200, 825, -175, 850, true, "min. Spanne = 25 \u00b0C !"},
        {3, 0, 1, 32, 76.9, -328, 1517, -283, 1562, true, "min. Spanne = 45 \u00b0F !"},
        {6, 3, 0, 300, 350, 250, 1720, 350, 1820, true, "min. Spanne = 100 \u00b0C !"},
        {6, 3, 0, 300, 400, 250, 1720, 350, 1820, false, "min. Spanne = 100 \u00b0C !"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " sensor " << c.sensor << " unit " << c.unit
                                        << " " << c.start << ".." << c.end);
        CoreForm->TemperatureUnit = c.unit;
        std::unique_ptr<TZkFamilyForm> ed;
        if (c.row == 3)
            ed = open<TZK73300Form>(3);
        else
            ed = open<TZK73900Form>(6);
        // The sensor is chosen first because the limits checked below depend on it. For row 6,
        // sensor entry 3 gives limits 250..1720 and 350..1820.
        choose(ed->SensorCombo, c.sensor);
        edit(ed->EndFloatSpinEdit, c.end);
        edit(ed->AnfangFloatSpinEdit, c.start);
        EXPECT_EQ(ed->AnfangFloatSpinEdit->minimum(), c.startMin);
        EXPECT_EQ(ed->AnfangFloatSpinEdit->maximum(), c.startMax);
        EXPECT_EQ(ed->EndFloatSpinEdit->minimum(), c.endMin);
        EXPECT_EQ(ed->EndFloatSpinEdit->maximum(), c.endMax);
        EXPECT_EQ(ed->SpanError->isHidden(), !c.warns);
        EXPECT_EQ(ed->SpanError->text(), QString::fromUtf8(c.text));
        // Both device menu actions follow the warning together with Put and Save, while Get and
        // Load stay usable, so a record can still be read or loaded over a bad range.
        for (QAction *a : {ed->MenuDeviceLoad, ed->MenuDeviceSave})
            EXPECT_EQ(a->isEnabled(), !c.warns);
        EXPECT_EQ(ed->PutButton->isEnabled(), !c.warns);
        EXPECT_EQ(ed->SaveButton->isEnabled(), !c.warns);
        EXPECT_TRUE(ed->GetButton->isEnabled());
        EXPECT_TRUE(ed->LoadButton->isEnabled());
        // The record stays in degrees Celsius.
        const float back = c.unit == 1 ? FahrenheitToCelsius(float(c.end)) : float(c.end);
        EXPECT_EQ(DeviceData.PcSet.RangeEnd, back);
    }
    CoreForm->TemperatureUnit = 0;
}

TEST_F(ZkForm, ASensorWithASmallerRangeMovesTheRangeIntoItsLimits)
{
    auto ed = open<TZK73300Form>(3);
    edit(ed->EndFloatSpinEdit, 800);
    choose(ed->SensorCombo, 4); // Pt 2000: up to 400
    // The end of 800 lies beyond Pt 2000's limit, so it is pulled down to 400; the start of 0
    // already lies inside and stays where it is.
    EXPECT_EQ(ed->EndFloatSpinEdit->value(), 400.0);
    EXPECT_EQ(ed->AnfangFloatSpinEdit->value(), 0.0);
    EXPECT_EQ(DeviceData.PcSet.RangeEnd, 400.0f);
    EXPECT_EQ(DeviceData.PcSet.RangeStart, 0.0f);
    // List entry 4 is stored as sensor code 31, so codes and list positions differ.
    EXPECT_EQ(DeviceData.PcSet.Sensor, 31);
}

TEST_F(ZkForm, OutputChoiceSetsTheErrorValueTexts)
{
    auto ed = open<TZK73300Form>(3);
    struct Case {
        int output;
        const char *high, *low;
    } cases[] = {{3, "5,5 V", "0 V"}, {1, "22 mA", "4 mA"}, {2, "11 V", "0 V"}, {0, "22 mA", "0 mA"}};
    for (const Case &c : cases) {
        // The button id is the output code: the click stores that id in PcSet.Output, as checked
        // two lines down.
        ed->AusgangRadioGroup->button(c.output)->click();
        EXPECT_EQ(ed->FehlerRadioGroup->items(),
                  (QStringList{QString::fromUtf8(c.high), QString::fromUtf8(c.low)}));
        EXPECT_EQ(DeviceData.PcSet.Output, c.output);
    }
}

// The user's connection choice is a change: closing afterwards must ask.
TEST_F(ZkForm, ConnectionChoiceStoresTheModelsCodeAndMarksTheChange)
{
    // The stored code is specific to each model. On row 3, entry 2 stores 2; on row 5 the list
    // starts at code 1, so entry 0 stores 1; on row 6, entry 1 ("aus") stores 2.
    struct Case {
        int row;
        int entry;
        int code;
        const char *picture;
    } cases[] = {
        {3, 2, 2, "IDB_2POL"}, {4, 1, 1, "IDB_3POL"}, {5, 0, 1, "IDB_3POL_KTY"},
        {5, 1, 2, "IDB_2POL_KTY"}, {6, 1, 2, "IDB_TC_INT"},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TZkFamilyForm> ed;
        switch (c.row) {
        case 3: ed = open<TZK73300Form>(3); break;
        case 4: ed = open<TZK73500Form>(4); break;
        case 5: ed = open<TZK73700Form>(5); break;
        default: ed = open<TZK73900Form>(6); break;
        }
        // The previous iteration set the flags, so this proves that opening resets them and that
        // the TRUE checks below come from the choice alone.
        ASSERT_FALSE(FileModified);
        choose(ed->KompensationComboBox, c.entry);
        EXPECT_EQ(DeviceData.PcSet.Connection, c.code) << c.row;
        EXPECT_EQ(ed->ConnectionPicture, QLatin1String(c.picture));
        EXPECT_TRUE(FileModified);
        EXPECT_TRUE(DeviceModified);
    }
}

TEST_F(ZkForm, ThermocoupleAndKtyListsAndCaptions)
{
    auto kty = open<TZK73700Form>(5);
    // The KTY model offers two connections; its first entry is 3-Leiter, not the 4-Leiter default
    // of the Pt model.
    EXPECT_EQ(kty->KompensationComboBox->count(), 2);
    EXPECT_EQ(kty->KompensationComboBox->currentText(), QStringLiteral("3-Leiter"));
    EXPECT_EQ(DeviceData.PcSet.Connection, 1); // the default code 0 has no entry
    // The hint for a sensor entry lists every type that entry covers, separated by commas.
    EXPECT_EQ(kty->SensorItemHint(3),
              QStringLiteral("KTY81-110, KTY81-120, KTY81-150, KTY82-110, KTY82-120, KTY82-150"));
    // The KTY editor is closed before the thermocouple editor is opened.
    kty.reset();

    auto tc = open<TZK73900Form>(6);
    EXPECT_EQ(tc->Label3->text(), QStringLiteral("Kompensation"));
    EXPECT_EQ(tc->KompensationComboBox->itemText(0), QStringLiteral("intern"));
    EXPECT_EQ(tc->KompensationComboBox->itemText(1), QStringLiteral("aus"));
    // The thermocouple editor's default sensor gives 50 °C, while its sensor entry 3 gave 100 °C
    // in the range test, so the minimum span follows the sensor.
    EXPECT_EQ(tc->SpanError->text(), QStringLiteral("min. Spanne = 50 \u00b0C !"));
}

TEST_F(ZkForm, LanguageSwitchKeepsTheSelectedRow)
{
    auto ed = open<TZK73300Form>(3);
    choose(ed->SensorCombo, 6);
    setLanguage("en");
    // ApplyLanguage is called explicitly after each setLanguage; the checks then show that index 6
    // survived the relabelling.
    ed->ApplyLanguage();
    EXPECT_EQ(ed->SensorCombo->currentIndex(), 6);
    EXPECT_EQ(ed->SensorCombo->currentText(), QStringLiteral("JPt 100   (Tc 3916)"));
    EXPECT_EQ(ed->KompensationComboBox->itemText(0), QStringLiteral("4-wire"));
    EXPECT_EQ(ed->Label1->text(), QStringLiteral("Pt Temperature Transmitter ZK 73300"));
    EXPECT_EQ(ed->SpanError->text(), QStringLiteral("min. Span = 25 \u00b0C !"));
    EXPECT_EQ(ed->GetButton->text(), QStringLiteral("Load from device"));
    setLanguage("fr");
    ed->ApplyLanguage();
    // The same entry reads "Ct" in French where English has "Tc", so the list texts are translated
    // per language and not only the captions.
    EXPECT_EQ(ed->SensorCombo->currentText(), QStringLiteral("JPt 100   (Ct 3916)"));
    EXPECT_EQ(ed->SpanError->text(), QStringLiteral("Intervalle min. = 25 \u00b0C !"));

    // German is restored and the ZK 73300 editor is closed, through the moved pointer, before the
    // KTY editor is opened.
    setLanguage("de");
    ed->ApplyLanguage();
    auto kty = std::move(ed);
    kty.reset();
    auto k = open<TZK73700Form>(5);
    choose(k->SensorCombo, 23);
    setLanguage("en");
    k->ApplyLanguage();
    EXPECT_EQ(k->SensorCombo->currentText(), QStringLiteral("KTY82-152"));
}

TEST_F(ZkForm, RecordToControlsShowsThePcSetOrTheDipSet)
{
    // Each case puts one parameter set into the record, either as PcSet or as DipSet, and names
    // the texts and group items RecordToControls must show.
    struct Case {
        int row;
        int modeWord;
        quint8 sensor, connection;
        float start, end;
        quint8 output, characteristic, error;
        const char *sensorText, *connectionText;
        int storedConnection; // PcSet.Connection afterwards
    } cases[] = {
        {3, 1, 1, 2, -50, 150, 1, 1, 1, "Pt 1000  (TK 3850)", "2-Leiter", 2},
        {5, 1, 45, 2, 175, 300, 3, 0, 0, "KTY84-130, KTY84-150", "2-Leiter", 2},
        {6, 1, 14, 2, 600, 1800, 0, 0, 0, "Thermoelement Typ B", "aus", 2},
        {3, 0, 9, 1, 0, 200, 2, 0, 1, "Pt 200    (TK 3850)", "3-Leiter", 0},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TZkFamilyForm> ed;
        switch (c.row) {
        case 3: ed = open<TZK73300Form>(3); break;
        case 5: ed = open<TZK73700Form>(5); break;
        default: ed = open<TZK73900Form>(6); break;
        }
        // The copy starts from the current PcSet, so the fields the case leaves alone keep the
        // editor's defaults.
        TParameterSet set = DeviceData.PcSet;
        set.Sensor = c.sensor;
        set.Connection = c.connection;
        set.RangeStart = c.start;
        set.RangeEnd = c.end;
        set.Output = c.output;
        set.Characteristic = c.characteristic;
        set.ErrorValue = c.error;
        // A ModeWord above 0 makes the editor show the PC set, and 0 makes it show the DIP set;
        // only the chosen set is overwritten.
        DeviceData.ModeWord = quint16(c.modeWord);
        if (c.modeWord > 0)
            DeviceData.PcSet = set;
        else
            DeviceData.DipSet = set;
        DeviceData.MeasuringPoint = text16FromString(QStringLiteral(" TT-12 "));
        ed->RecordToControls();
        SCOPED_TRACE(c.sensorText);
        EXPECT_EQ(ed->SensorCombo->currentText(), QString::fromUtf8(c.sensorText));
        EXPECT_EQ(ed->KompensationComboBox->currentText(), QString::fromUtf8(c.connectionText));
        EXPECT_EQ(ed->AnfangFloatSpinEdit->value(), c.start);
        EXPECT_EQ(ed->EndFloatSpinEdit->value(), c.end);
        EXPECT_EQ(ed->AusgangRadioGroup->itemIndex(), c.output);
        EXPECT_EQ(ed->KennlinieRadioGroup->itemIndex(), c.characteristic);
        EXPECT_EQ(ed->FehlerRadioGroup->itemIndex(), c.error);
        EXPECT_EQ(ed->EditMessStelle->text(), QStringLiteral("TT-12"));
        // In DIP mode, the last case, the box shows 3-Leiter from DipSet.Connection 1 while
        // PcSet.Connection keeps its default of 0. In PC mode the given code stays. On row 6, code
        // 2 shows "aus", matching entry 1 storing 2 in the connection test.
        EXPECT_EQ(DeviceData.PcSet.Connection, c.storedConnection);
        // Loading the record into the controls always marks both the file and the device as
        // changed.
        EXPECT_TRUE(FileModified);
        EXPECT_TRUE(DeviceModified);
    }
}

// A group reports a click only when its item changes, and the click stores
// the item: a code the groups show as the item already selected stays in the
// record as it is. A range beyond the sensor's limits is moved to them.
TEST_F(ZkForm, RecordKeepsWhatNoSelectionChangeStores)
{
    // The codes are put straight into PcSet. The case then names the group items they show and the
    // values the record holds after RecordToControls.
    struct Case {
        const char *what;
        quint8 output, characteristic, error;
        float start, end;
        int shownOutput, shownCharacteristic, shownError;
        quint8 recordOutput, recordCharacteristic, recordError;
        float recordStart, recordEnd;
    } cases[] = {
        {"codes shown as the items selected", 5, 2, 2, 0, 100, 0, 0, 0, 5, 2, 2, 0, 100},
        {"high bits beside a known code", 0x13, 0x81, 0x43, 0, 100, 3, 1, 1, 3, 1, 1, 0, 100},
        {"range beyond the sensor's limits", 1, 0, 0, -500, 2000, 1, 0, 0, 1, 0, 0, -200, 850},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto ed = open<TZK73300Form>(3);
        // Every group starts at item 0; the first case depends on this, since it produces no
        // selection change.
        ASSERT_EQ(ed->AusgangRadioGroup->itemIndex(), 0);
        ASSERT_EQ(ed->KennlinieRadioGroup->itemIndex(), 0);
        ASSERT_EQ(ed->FehlerRadioGroup->itemIndex(), 0);
        // A reference into the live record, so that writes made by RecordToControls show up in the
        // checks.
        TParameterSet &pc = DeviceData.PcSet;
        pc.Output = c.output;
        pc.Characteristic = c.characteristic;
        pc.ErrorValue = c.error;
        pc.RangeStart = c.start;
        pc.RangeEnd = c.end;
        ed->RecordToControls();
        EXPECT_EQ(ed->AusgangRadioGroup->itemIndex(), c.shownOutput);
        EXPECT_EQ(ed->KennlinieRadioGroup->itemIndex(), c.shownCharacteristic);
        EXPECT_EQ(ed->FehlerRadioGroup->itemIndex(), c.shownError);
        EXPECT_EQ(pc.Output, c.recordOutput);
        EXPECT_EQ(pc.Characteristic, c.recordCharacteristic);
        EXPECT_EQ(pc.ErrorValue, c.recordError);
        EXPECT_EQ(ed->AnfangFloatSpinEdit->value(), c.recordStart);
        EXPECT_EQ(ed->EndFloatSpinEdit->value(), c.recordEnd);
        EXPECT_EQ(pc.RangeStart, c.recordStart);
        EXPECT_EQ(pc.RangeEnd, c.recordEnd);
    }
}

TEST_F(ZkForm, DipPicturesFollowTheSettingsOrShowThePcModeNote)
{
    auto ed = open<TZK73300Form>(3);
    choose(ed->SensorCombo, 3); // Pt 1000
    choose(ed->KompensationComboBox, 1);
    edit(ed->AnfangFloatSpinEdit, -50);
    edit(ed->EndFloatSpinEdit, 150);
    ed->AusgangRadioGroup->button(1)->click();
    ed->KennlinieRadioGroup->button(1)->click();
    ed->FehlerRadioGroup->button(1)->click();
    // The word is compared as a whole for this combination of settings and is not taken apart
    // here.
    EXPECT_EQ(ed->ComputeDipCode(), 0xD30EBu);
    EXPECT_TRUE(ed->PCLabel->isHidden());
    // A start of 10 has no DIP setting: the word drops to 7 and PCLabel shows the note instead of
    // the switch positions.
    edit(ed->AnfangFloatSpinEdit, 10);
    EXPECT_EQ(ed->ComputeDipCode(), 7u);
    EXPECT_FALSE(ed->PCLabel->isHidden());
    EXPECT_EQ(ed->PCLabel->text(), QStringLiteral("Diese Einstellung ist im DIP-Mode nicht m\u00f6glich"));

    // The same range shown in degrees Fahrenheit gives the same word.
    edit(ed->AnfangFloatSpinEdit, 0);
    edit(ed->EndFloatSpinEdit, 100);
    const quint32 celsiusWord = ed->ComputeDipCode();
    // The handler is called directly after the unit change, and the fields are then redrawn in
    // Fahrenheit: 0..100 °C becomes 32..212 °F.
    CoreForm->TemperatureUnit = 1;
    ed->MenuItem18Click(ed->MenuItem19);
    EXPECT_EQ(ed->AnfangFloatSpinEdit->value(), 32.0);
    EXPECT_EQ(ed->EndFloatSpinEdit->value(), 212.0);
    // The word is built from the Celsius record, so the unit shown does not change it.
    EXPECT_EQ(ed->ComputeDipCode(), celsiusWord);
    EXPECT_EQ(DeviceData.PcSet.RangeEnd, 100.0f);
    CoreForm->TemperatureUnit = 0;
}

// Rows 3 to 6 of the device table open their own editor, which the form
// variable names while it is open.
TEST_F(ZkForm, EachModelOpensFromItsRowOfTheDeviceTable)
{
    struct Case {
        int row;
        const char *item;
        const char *window;
        // Points at the global form pointer of the model. The cast lets one table read all four
        // pointers as the common base type.
        TZkFamilyForm *const *variable;
    } cases[] = {
        {3, "ZK 73300", "ZK73300Form", reinterpret_cast<TZkFamilyForm *const *>(&ZK73300Form)},
        {4, "ZK 73500", "ZK73500Form", reinterpret_cast<TZkFamilyForm *const *>(&ZK73500Form)},
        {5, "ZK 73700", "ZK73700Form", reinterpret_cast<TZkFamilyForm *const *>(&ZK73700Form)},
        {6, "ZK 73900", "ZK73900Form", reinterpret_cast<TZkFamilyForm *const *>(&ZK73900Form)},
    };
    ModbusForm->CheckBox1->setChecked(false); // no port dialog before the editor
    useMainWindow();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        QString opened;
        bool variableSet = false;
        // Runs while the editor is modal. It records the window's name and whether the global
        // pointer names that window right then; returning 0 closes the editor.
        script.answerModal([&](QDialog *d) -> int {
            opened = d->objectName();
            variableSet = *c.variable == d;
            return 0;
        });
        QListWidgetItem *item = nullptr;
        // The list is searched by its visible text, so the test fails at the ASSERT if a model's
        // entry is missing.
        for (int i = 0; i < mainWindow->ListView1->count(); ++i)
            if (mainWindow->ListView1->item(i)->text() == QLatin1String(c.item))
                item = mainWindow->ListView1->item(i);
        ASSERT_NE(item, nullptr);
        mainWindow->ListView1->setCurrentItem(item);
        // The double-click opens the editor for the current item and runs it modally into the
        // answer above.
        mainWindow->ListView1DblClick();
        EXPECT_EQ(opened, QLatin1String(c.window));
        EXPECT_EQ(CurrentDevice, c.row);
        EXPECT_TRUE(variableSet);
        EXPECT_EQ(*c.variable, nullptr); // freed after closing
    }
}
