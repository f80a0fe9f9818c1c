// The ZK73100 editor window: sensor list, connection, range and output rules
// in the controls, the record in the controls, and a read and a write through
// the window against the simulated device.
#include "common/devicetable.h"
#include "common/programstate.h"
#include "app/ui/coreform.h"
#include "common/ui/editorlaunch.h"
#include "common/ui/controls.h"
#include "common/ui/dialogs.h"
#include "common/utils.h"
#include "device.h"
#include "editors/temperature/ui/zk73100form.h"
#include "editors/temperature/zk73100_output.h"
#include "link/identification.h"
#include "link/modbuslink.h"
#include "link/ui/modbusform.h"
#include "link/ui/popupform.h"
#include "support/devsimlog.h"
#include "support/systemlocale.h"
#include "support/testsupport.h"
#include "support/editorwindowtest.h"
#include "support/popupanswer.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <memory>

using namespace pv;
using pvtest::waitForChainEnd;

namespace {

class Zk73100Form : public pvtest::DeviceEditorWindowTest {
protected:
    Zk73100Form() { dev.setModel(devsim::Model::ZK73100); }

    std::unique_ptr<TZK73100Form> open() { return FreshEditorWindowTest::open<TZK73100Form>(2); }

    // The list item that shows the first row with this German name.
    static int itemOf(const TZK73100Form &ed, const char *name)
    {
        return ed.SensorCombo->findText(QString::fromUtf8(name));
    }
    static bool saveControlsEnabled(const TZK73100Form &ed)
    {
        return ed.PutButton->isEnabled() && ed.SaveButton->isEnabled() && ed.MenuDeviceSave->isEnabled()
               && ed.MenuItem4->isEnabled() && ed.MenuItem5->isEnabled();
    }

    QStringList log() const { return pvtest::hexLog(dev); }

    // A German user: the regional settings write numbers with a comma.
    pvtest::PretendSystem germanSystem{"de_DE"};
};

} // namespace

TEST_F(Zk73100Form, StartsWithTheNewestSensorSetAndAllSwitchesOff)
{
    auto ed = open();
    EXPECT_EQ(ed->objectName(), "ZK73100Form");
    EXPECT_EQ(ed->SensorCombo->count(), 31);
    EXPECT_EQ(ed->SensorCombo->currentText(), "Pt 100");
    EXPECT_EQ(ed->SensorRowMap[0], 4);
    EXPECT_EQ(ed->SensorRowMap[30], 47);
    EXPECT_EQ(ed->SensorRowMap[31], -1);
    EXPECT_EQ(ed->KompensationComboBox->currentText(), "4-Leiter");
    EXPECT_EQ(ed->AusgangComboBox->count(), 10);
    EXPECT_EQ(ed->FehlerComboBox->count(), 4);
    EXPECT_EQ(ed->AnfangFloatSpinEdit->value(), 0.0);
    EXPECT_EQ(ed->EndFloatSpinEdit->value(), 100.0);
    EXPECT_EQ(ed->ConnectionPicture, "IDB_4POL");
    EXPECT_EQ(ed->ComputeDipCode(), 0u);
    EXPECT_TRUE(ed->PCLabel->isHidden());
    EXPECT_TRUE(ed->TabelleBitBtn->isHidden());
    EXPECT_TRUE(ed->TeachInBitBtn->isHidden());
    EXPECT_TRUE(saveControlsEnabled(*ed));
    EXPECT_FALSE(FileModified);
    EXPECT_FALSE(DeviceModified);
    // The registered editor of row 2 is this window.
    const EditorFactory factory = editorFactory(2);
    ASSERT_TRUE(factory);
    std::unique_ptr<QDialog> launched(factory(nullptr));
    EXPECT_NE(qobject_cast<TZK73100Form *>(launched.get()), nullptr);
}

TEST_F(Zk73100Form, SensorChoiceSetsConnectionsPictureUnitAndButtons)
{
    struct Case {
        const char *sensor;
        int connectionItem;
        QStringList connections;
        quint8 storedConnection;
        const char *picture;
        const char *unit;
        bool tabelle, teachIn, lineEdit, manualEdit;
    } cases[] = {
        {"Potentiometer", 0, {"3-Leiter"}, 3, "IDB_POTI", "%", false, true, false, false},
        {"mV-Eingang ±1000 mV (min. Spanne 50 mV)", 0, {"2-Leiter"}, 2, "IDB_MVINP", "mV", false, true, false, false},
        {"Widerstand 0...5 kOhm", 2, {"4-Leiter", "3-Leiter", "2-Leiter"}, 2, "IDB_2POL", "Ohm", false, true, true, false},
        {"Thermoelement Typ K", 3, {"intern", "extern", "aus", "manuell"}, 3, "IDB_TC_INT", "°C", false, false, false, true},
        {"Thermoelement Typ J", 1, {"intern", "extern", "aus", "manuell"}, 1, "IDB_TC_EXT", "°C", false, false, false, false},
        {"Eingebbare Kennlinie", 0, {"4-Leiter", "3-Leiter", "2-Leiter"}, 0, "IDB_4POL", "°C", true, false, false, false},
    };
    auto ed = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sensor);
        choose(ed->SensorCombo, itemOf(*ed, c.sensor));
        choose(ed->KompensationComboBox, c.connectionItem);
        EXPECT_EQ(ed->KompensationComboBox->count(), c.connections.size());
        for (int i = 0; i < c.connections.size(); ++i)
            EXPECT_EQ(ed->KompensationComboBox->itemText(i), c.connections[i]);
        EXPECT_EQ(DeviceData.PcSet.Connection, c.storedConnection);
        EXPECT_EQ(ed->ConnectionPicture, QString::fromLatin1(c.picture));
        EXPECT_EQ(ed->Label139->text(), QString::fromUtf8(c.unit));
        EXPECT_EQ(ed->Label138->text(), QString::fromUtf8(c.unit));
        EXPECT_EQ(!ed->TabelleBitBtn->isHidden(), c.tabelle);
        EXPECT_EQ(!ed->TeachInBitBtn->isHidden(), c.teachIn);
        EXPECT_EQ(!ed->EditOfs2Wire->isHidden(), c.lineEdit);
        EXPECT_EQ(!ed->EditManTemp->isHidden(), c.manualEdit);
        EXPECT_TRUE(FileModified);
    }
    // The teach-in window does not exist yet: its button opens nothing and
    // changes nothing.
    FileModified = false;
    ed->TeachInBitBtn->click();
    EXPECT_FALSE(FileModified);
}

TEST_F(Zk73100Form, SpanWarningInFahrenheitBlocksSaving)
{
    auto ed = open();
    ed->MenuItem19->trigger(); // °F
    DeviceData.PcSet.RangeEnd = 5.0f;
    ed->RecordToControls();
    EXPECT_DOUBLE_EQ(ed->AnfangFloatSpinEdit->minimum(), -328.0);
    EXPECT_DOUBLE_EQ(ed->AnfangFloatSpinEdit->maximum(), 1544.0);
    EXPECT_DOUBLE_EQ(ed->EndFloatSpinEdit->minimum(), -310.0);
    EXPECT_DOUBLE_EQ(ed->EndFloatSpinEdit->maximum(), 1562.0);
    EXPECT_DOUBLE_EQ(ed->AnfangFloatSpinEdit->value(), 32.0);
    EXPECT_DOUBLE_EQ(ed->EndFloatSpinEdit->value(), 41.0);
    EXPECT_FALSE(ed->SpanError->isHidden());
    EXPECT_EQ(ed->SpanError->text(), "min. Spanne = 18 °F !");
    EXPECT_FALSE(saveControlsEnabled(*ed));
    EXPECT_TRUE(ed->GetButton->isEnabled()); // reading stays available
    edit(ed->EndFloatSpinEdit, 50.0);        // exactly the minimum span
    EXPECT_TRUE(ed->SpanError->isHidden());
    EXPECT_TRUE(saveControlsEnabled(*ed));
    EXPECT_FLOAT_EQ(DeviceData.PcSet.RangeEnd, 10.0f);
}

TEST_F(Zk73100Form, AdjustableOutputRangeAndItsWarning)
{
    auto ed = open();
    DeviceData.OutputStart = 4.0f;
    DeviceData.OutputEnd = 20.0f;
    choose(ed->AusgangComboBox, 9);
    EXPECT_EQ(DeviceData.PcSet.Output, 9);
    EXPECT_EQ(ed->Label11->text(), "mA");
    EXPECT_FALSE(ed->OutAnfangFloatSpinEdit->isHidden());
    EXPECT_DOUBLE_EQ(ed->OutAnfangFloatSpinEdit->value(), 4.0);
    EXPECT_DOUBLE_EQ(ed->OutEndFloatSpinEdit->value(), 20.0);
    const QStringList expected{"22 mA; aufsteuernd", "4,0 mA", "0 mA; absteuernd", "20,0 mA"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ed->FehlerComboBox->itemText(i), expected[i]);
    EXPECT_EQ(ed->ComputeDipCode(), 7u); // the switches know no adjustable output

    edit(ed->OutEndFloatSpinEdit, 4.5);
    EXPECT_FLOAT_EQ(DeviceData.OutputEnd, 4.5f);
    EXPECT_FALSE(ed->SpanError1->isHidden());
    EXPECT_EQ(ed->SpanError1->text(), "min. Spanne = 1 mA");
    EXPECT_EQ(ed->FehlerComboBox->itemText(3), "4,5 mA");
    EXPECT_FALSE(saveControlsEnabled(*ed));

    choose(ed->AusgangComboBox, 0); // a fixed range ends the warning
    EXPECT_TRUE(ed->SpanError1->isHidden());
    EXPECT_TRUE(ed->OutAnfangFloatSpinEdit->isHidden());
    EXPECT_TRUE(saveControlsEnabled(*ed));
}

// The report's firmware row takes the ZK73100's own rule: empty before a read
// (the record's default), firmware 0 as a version like any other.
TEST_F(Zk73100Form, ReportFirmwareRowFollowsTheModelsOwnRule)
{
    auto ed = open();
    const struct {
        uint16_t firmware;
        const char *value;
    } cases[] = {{zk73100::DefaultFirmware, ""}, {0x0000, "Version 00.0.0"}, {0x0213, "Version 02.1.3"}};
    for (const auto &c : cases) {
        DeviceData.Firmware = c.firmware;
        const QList<TReportRow> rows = ed->CurrentReport().Rows;
        ASSERT_GE(rows.size(), 4);
        EXPECT_EQ(rows.at(3).Value, QString::fromLatin1(c.value)) << c.firmware;
    }
}

// A device read with 4 ... 20 mA and the adjustable range 4 to 20; the user
// chooses the adjustable voltage output and leaves the fields alone. They
// show 4 to 10 V: the report, the file and the device get exactly that.
TEST_F(Zk73100Form, AdjustableVoltageIsSentFiledAndReportedAsTheFieldsShowIt)
{
    startDevice();
    auto ed = open();
    ed->GetButton->click();
    waitForChainEnd(*ed);
    ed->DevTimerTimer();
    ASSERT_EQ(ed->AusgangComboBox->currentText(), "4 ... 20 mA");
    ASSERT_EQ(DeviceData.OutputEnd, 20.0f);

    choose(ed->AusgangComboBox, zk73100::OutputAdjustableVoltage);
    EXPECT_EQ(ed->OutAnfangFloatSpinEdit->value(), 4.0);
    EXPECT_EQ(ed->OutEndFloatSpinEdit->value(), 10.0);
    EXPECT_EQ(ed->FehlerComboBox->itemText(3), "10,0 V");
    EXPECT_EQ(DeviceData.OutputStart, 4.0f);
    EXPECT_EQ(DeviceData.OutputEnd, 10.0f);
    EXPECT_TRUE(ed->CurrentReport().Rows.contains(
        TReportRow("Ausgangsbereich", reportNumber(4, 1) + " V bis " + reportNumber(10, 1) + " V")));

    QTemporaryDir dir;
    const QString path = dir.filePath("TI-3100.dat");
    script.answerFile(path);
    ed->SaveButton->click();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), 273);
    EXPECT_EQ(bytes.mid(3 + 69, 2).toHex(' '), "00 08");                       // rising, adjustable voltage
    EXPECT_EQ(bytes.mid(3 + 260, 8).toHex(' '), "00 00 80 40 00 00 20 41"); // 4.0 and 10.0

    dev.clearLog();
    ed->Clock = [] { return QDateTime(QDate(1970, 1, 3), QTime(0, 0)); };
    pvtest::PopupAnswer start; // "Starten" once it waits
    ed->PutButton->click();
    waitForChainEnd(*ed);
    const QStringList l = log();
    ASSERT_EQ(l.size(), 12) << l.join(u'\n').toStdString();
    EXPECT_EQ(l.mid(0, 4), pvtest::kTemperatureIdentification);
    EXPECT_EQ(l[7], "44 10 14 50 00 05 0a 00 08 40 80 00 00 41 20 00 00 90 ec");
    EXPECT_EQ(l.last(), "44 06 20 14 00 43 8d 6a");
    EXPECT_EQ(dev.reg(5200), 0x0008);
    EXPECT_EQ(dev.reg(5203), 0x4120);
    EXPECT_EQ(dev.reg(5204), 0x0000);
}

// Wherever a list or a field cannot show a value of the record (a range
// beyond the output's limits, a code without an item), the control shows it
// by its own rule and the record keeps it; only the output is stored as the
// item shown gives it, by the output's handler that the record's showing runs.
TEST_F(Zk73100Form, RecordHoldsTheOutputChoicesTheControlsShow)
{
    struct Case {
        const char *what;
        uint16_t firmware;
        quint8 output, characteristic, errorValue;
        float outStart, outEnd;
        const char *shownOutput, *shownCharacteristic, *shownFault;
        quint8 recordOutput, recordCharacteristic, recordError;
        float recordStart, recordEnd;
    } cases[] = {
        {"voltage beyond 10 V", 0x0312, 8, 0, 1, 4.0f, 20.0f,
         "Spannungsausgang einstellbar", "steigend", "4,0 V", 8, 0, 1, 4.0f, 20.0f},
        {"current below 0 and beyond 20 mA", 0x0312, 9, 1, 3, -3.0f, 25.0f,
         "Stromausgang einstellbar", "fallend", "20,0 mA", 9, 1, 3, -3.0f, 25.0f},
        {"fields show the values to their decimals", 0x0312, 9, 0, 0, 4.00049f, 19.9996f,
         "Stromausgang einstellbar", "steigend", "22 mA; aufsteuernd", 9, 0, 0, 4.00049f, 19.9996f},
        {"high bits of direction and fault value", 0x0312, 1, 3, 6,  0.0f, 10.0f,
         "4 ... 20 mA", "fallend", "3,5 mA; absteuernd", 1, 3, 6, 0.0f, 10.0f},
        {"adjustable output and fault value the older firmware does not know", 0x0150, 9, 0, 3, 4.0f, 20.0f,
         "0 ... 20 mA", "steigend", "22 mA; aufsteuernd", 0, 0, 3, 4.0f, 20.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto ed = open();
        DeviceData.Firmware = c.firmware;
        DeviceData.PcSet.Output = c.output;
        DeviceData.PcSet.Characteristic = c.characteristic;
        DeviceData.PcSet.ErrorValue = c.errorValue;
        DeviceData.OutputStart = c.outStart;
        DeviceData.OutputEnd = c.outEnd;
        ed->RecordToControls();
        EXPECT_EQ(ed->AusgangComboBox->currentText(), c.shownOutput);
        EXPECT_EQ(ed->KennlinieComboBox->currentText(), c.shownCharacteristic);
        EXPECT_EQ(ed->FehlerComboBox->currentText(), c.shownFault);
        EXPECT_EQ(DeviceData.PcSet.Output, c.recordOutput);
        EXPECT_EQ(DeviceData.PcSet.Characteristic, c.recordCharacteristic);
        EXPECT_EQ(DeviceData.PcSet.ErrorValue, c.recordError);
        EXPECT_EQ(DeviceData.OutputStart, c.recordStart);
        EXPECT_EQ(DeviceData.OutputEnd, c.recordEnd);
    }
    // The user's choice of an adjustable item the older firmware does not know.
    auto ed = open();
    DeviceData.Firmware = 0x0150;
    choose(ed->AusgangComboBox, zk73100::OutputAdjustableVoltage);
    EXPECT_EQ(ed->AusgangComboBox->currentText(), "0 ... 20 mA");
    EXPECT_TRUE(ed->OutEndFloatSpinEdit->isHidden());
    EXPECT_EQ(DeviceData.PcSet.Output, 0);
}

TEST_F(Zk73100Form, RecordInTheControlsInPcAndDipMode)
{
    auto ed = open();
    DeviceData.PcSet.Sensor = 1; // Pt 1000
    DeviceData.PcSet.Connection = 1;
    DeviceData.PcSet.RangeStart = -50.0f;
    DeviceData.PcSet.RangeEnd = 150.0f;
    DeviceData.PcSet.LineOffset = 1.5f;
    DeviceData.PcSet.Output = 1;
    DeviceData.PcSet.Characteristic = 1;
    DeviceData.PcSet.ErrorValue = 3;
    DeviceData.MeasuringPoint = text16FromString(QStringLiteral("  TT 7 "));
    ed->RecordToControls();
    EXPECT_EQ(ed->SensorCombo->currentText(), "Pt 1000");
    EXPECT_EQ(ed->EditMessStelle->text(), "TT 7");
    EXPECT_EQ(ed->EditOfs2Wire->text(), "1,5");
    EXPECT_EQ(ed->FehlerComboBox->currentIndex(), 3);
    EXPECT_EQ(ed->FehlerComboBox->currentText(), "20 mA");
    EXPECT_EQ(ed->ComputeDipCode(), 7u); // fault item 3 has no switch
    setComboIndex(ed->FehlerComboBox, 1);
    ed->FehlerRadioGroupClick();
    EXPECT_EQ(ed->ComputeDipCode(), 0xD30E9u);
    EXPECT_TRUE(ed->PCLabel->isHidden());

    // In DIP-switch mode the window shows the DIP set, with two fault values.
    DeviceData.ModeWord = 0;
    DeviceData.DipSet = DeviceData.PcSet;
    DeviceData.DipSet.Sensor = 21; // thermocouple type S has no switch setting, but is shown
    DeviceData.DipSet.ErrorValue = 3;
    ed->RecordToControls();
    EXPECT_EQ(ed->SensorCombo->currentText(), "Thermoelement Typ S");
    EXPECT_EQ(ed->FehlerComboBox->currentIndex(), 1);
}

TEST_F(Zk73100Form, ReadAndWriteThroughTheWindow)
{
    startDevice();
    dev.setReg(3028, 0x0150); // older firmware: one output register
    dev.setReg(5100, 20);     // thermocouple type R
    dev.setReg(5101, 2);
    auto ed = open();
    ed->GetButton->click();
    waitForChainEnd(*ed);
    ed->DevTimerTimer();
    EXPECT_EQ(DeviceData.Firmware, 0x0150);
    EXPECT_EQ(ed->SensorCombo->currentText(), "Thermoelement Typ R");
    EXPECT_EQ(ed->KompensationComboBox->currentText(), "aus");
    EXPECT_EQ(ed->FehlerComboBox->count(), 2); // older firmware: two fault values
    EXPECT_EQ(DeviceData.OutputEnd, 10.0f);
    EXPECT_TRUE(log().contains("44 03 14 50 00 01 8f 7e"));
    EXPECT_TRUE(FileModified);

    // The write after that read sends the output word alone.
    dev.clearLog();
    ed->Clock = [] { return QDateTime(QDate(1970, 1, 3), QTime(0, 0)); };
    pvtest::PopupAnswer start;
    ed->PutButton->click();
    waitForChainEnd(*ed);
    const QStringList l = log();
    ASSERT_GE(l.size(), 12);
    EXPECT_EQ(l.mid(4, 1), QStringList{"44 10 14 1e 00 08 10 54 49 2d 33 31 30 30 20 20 20 20 20 20 20 20 20 9c 3d"});
    EXPECT_TRUE(l.contains("44 06 14 50 00 01 43 7e"));
    EXPECT_EQ(l.last(), "44 06 20 14 00 43 8d 6a");
    EXPECT_EQ(dev.reg(5100), 20);
}

TEST_F(Zk73100Form, RefusedDeviceAndDipModeWrite)
{
    // A ZK73300 at the ZK73100 editor: the read stops after the identification.
    dev.setModel(devsim::Model::ZK73300);
    startDevice();
    auto ed = open();
    const TParameterSet before = DeviceData.PcSet;
    ed->GetButton->click();
    waitForChainEnd(*ed);
    EXPECT_EQ(DeviceData.Status, 0);
    EXPECT_EQ(DeviceData.Variant, 2);
    EXPECT_EQ(DeviceData.PcSet.RangeEnd, before.RangeEnd);
    EXPECT_EQ(dev.requests().size(), 4u); // the identification only
    EXPECT_EQ(PopupForm->state(), TPopupForm::State::Running); // its failure text follows on the bar
    PopupForm->hide();

    // A ZK73100 on its DIP switches: the warning, then the tag and nothing else.
    dev.setModel(devsim::Model::ZK73100);
    dev.setModeValue(0);
    dev.clearLog();
    script.answerMessage(QMessageBox::Ok);
    pvtest::PopupAnswer start;
    ed->PutButton->click();
    waitForChainEnd(*ed);
    EXPECT_EQ(script.messages(), QStringList{"Die DIP-Schalter sind nicht auf PC-Modus"});
    const QStringList l = log();
    ASSERT_EQ(l.size(), 5);
    EXPECT_TRUE(l[4].startsWith("44 10 14 1e 00 08"));
}

// The characteristic window may change the curve kinds; the unit, the
// connection list and the picture follow them when it closes.
TEST_F(Zk73100Form, UnitsFollowTheCurveKindsAfterTheCharacteristicWindow)
{
    auto ed = open();
    choose(ed->SensorCombo, itemOf(*ed, "Eingebbare Kennlinie"));
    ASSERT_FALSE(ed->TabelleBitBtn->isHidden());
    OpenCharacteristicWindow = [](TZK73100Form *) { DeviceData.CurveKinds = 0x11; }; // mV in, Ohm out
    ed->TabelleBitBtn->click();
    OpenCharacteristicWindow = nullptr;
    EXPECT_EQ(ed->Label139->text(), "Ohm");
    EXPECT_EQ(ed->Label138->text(), "Ohm");
    EXPECT_EQ(ed->KompensationComboBox->count(), 1);
    EXPECT_EQ(ed->KompensationComboBox->currentText(), "2-Leiter");
    EXPECT_EQ(ed->ConnectionPicture, "IDB_MVINP");
    EXPECT_EQ(DeviceData.PcSet.Connection, 0); // the table's group is not the millivolt group
}
