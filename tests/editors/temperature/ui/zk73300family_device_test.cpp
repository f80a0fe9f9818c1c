// The ZK73300-family editors against the simulated device on a pseudo-terminal:
// identification, the read and write chains byte for byte, refused devices,
// DIP-switch mode, cancelling and a broken read.
#include "common/devicetable.h"
#include "common/programstate.h"
#include "app/ui/coreform.h"
#include "common/ui/controls.h"
#include "common/ui/dialogs.h"
#include "common/utils.h"
#include "device.h"
#include "editors/temperature/ui/zk73300familyform.h"
#include "link/identification.h"
#include "link/modbuslink.h"
#include "link/portlist.h"
#include "link/ui/modbusform.h"
#include "link/ui/popupform.h"
#include "support/devsimlog.h"
#include "support/testsupport.h"
#include "support/editorwindowtest.h"
#include "support/popupanswer.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstring>
#include <memory>

using namespace pv;
using pvtest::waitForChainEnd;

namespace {

// The four identification requests of a temperature transmitter.
const QStringList kIdentification{"44 03 0b b8 00 02 48 9f", "44 03 0b d4 00 01 c8 83",
                                  "44 06 13 89 ff ff 53 81", "44 03 00 16 00 01 6b 5b"};

class ZkDevice : public pvtest::DeviceEditorWindowTest {
protected:
    // The model is set before the simulator starts, so it answers from the start as that model.
    void startDevice(devsim::Model model)
    {
        dev.setModel(model);
        DeviceEditorWindowTest::startDevice();
    }

    // A read through the button, then the editor's 500 ms tick.
    void read(TZkFamilyForm &ed)
    {
        ed.GetButton->click();
        waitForChainEnd(ed);
        // Tests call the editor's 500 ms tick by hand after the chain ends, and they check the
        // controls only after it.
        ed.DevTimerTimer();
    }

    // A write through the button, "Starten" pressed in the popup.
    void write(TZkFamilyForm &ed)
    {
        // The answer object must exist before the click, because the popup asks its question
        // inside the click; it stays in scope until the chain has ended.
        pvtest::PopupAnswer start;
        ed.PutButton->click();
        waitForChainEnd(ed);
    }

    // Each request the simulator received, in order, as a hex string; the tests compare the whole
    // list, so any extra, missing or reordered request fails.
    QStringList log() const { return pvtest::hexLog(dev); }

};

} // namespace

TEST_F(ZkDevice, ReadFillsTheControlsWithTheDevicesSettings)
{
    startDevice(devsim::Model::ZK73300);
    dev.withRegisters([](devsim::RegisterImage &r) {
        r[5100] = 1; // Pt 1000, 3-wire, -50 .. 150, 4-20 mA falling, low error value
        r[5101] = 1;
        r.setFloat(5102, -50.0f);
        r.setFloat(5104, 150.0f);
        r[5200] = 0x0101;
        r[5207] = 1;
        // The tag is stored with two leading blanks, and the editor shows it as "TT-12", so
        // leading blanks are dropped on the way in.
        r.setText(5150, "  TT-12", 8, '\0');
    });
    auto ed = open<TZK73300Form>(3);
    read(*ed);

    // The read chain starts with the four identification requests and then sends ten more, 14
    // requests in all.
    QStringList expected = kIdentification;
    expected << "44 03 0b ba 00 0a e8 99" << "44 03 0b d4 00 02 88 82" << "44 03 13 ec 00 07 cf ec"
             << "44 03 14 00 00 07 0f 6d" << "44 03 14 50 00 01 8f 7e" << "44 03 14 56 00 02 2f 7e"
             << "44 03 14 64 00 01 ce b0" << "44 03 14 6a 00 02 ef 72" << "44 03 14 1e 00 08 2f 6f"
             << "44 03 00 14 00 03 4b 5a";
    EXPECT_EQ(log(), expected);
    EXPECT_EQ(ed->SensorCombo->currentText(), QStringLiteral("Pt 1000  (TK 3850)"));
    EXPECT_EQ(ed->KompensationComboBox->currentText(), QStringLiteral("3-Leiter"));
    EXPECT_EQ(ed->AnfangFloatSpinEdit->value(), -50.0);
    EXPECT_EQ(ed->EndFloatSpinEdit->value(), 150.0);
    EXPECT_EQ(ed->AusgangRadioGroup->itemIndex(), 1);
    EXPECT_EQ(ed->KennlinieRadioGroup->itemIndex(), 1);
    EXPECT_EQ(ed->FehlerRadioGroup->itemIndex(), 1);
    EXPECT_EQ(ed->EditMessStelle->text(), QStringLiteral("TT-12"));
    EXPECT_EQ(ed->ComputeDipCode(), 0xD30EBu);
    EXPECT_EQ(DeviceData.SerialNumber, 73300001u);
    EXPECT_EQ(DeviceData.Firmware, 0x0312);
    EXPECT_EQ(DeviceData.HardwareLetter, 'A');
    EXPECT_EQ(DeviceData.MeasuringPoint, text16Padded("TT-12", 0));
    EXPECT_EQ(DeviceData.Status, 1);
    // After the chain and the tick, both LinkStep and LoadState are back at 0.
    EXPECT_EQ(LinkStep, 0);
    EXPECT_EQ(LoadState, 0);
    EXPECT_FALSE(PopupForm->Busy);
    // A read leaves the popup's bar timer at 500 ms; the write test expects 1000.
    EXPECT_EQ(PopupForm->Timer1->interval(), 500);
    EXPECT_TRUE(ed->GetButton->isEnabled());
    EXPECT_TRUE(ed->PutButton->isEnabled());
}

TEST_F(ZkDevice, AnotherModelOrACustomDeviceIsRefusedAfterIdentification)
{
    struct Case {
        devsim::Model model;
        // A value of 0 leaves register 3000 as the simulated model sets it.
        uint16_t reg3000; // 0: the model's own
        int status;
        quint8 variant;
    } cases[] = {
        {devsim::Model::ZK73300, 0, 0, 2},
        {devsim::Model::ZK73500, 0x8202, 2, 0x82}, // customer-specific ZK73300
    };
    for (const Case &c : cases) {
        startDevice(c.model);
        if (c.reg3000)
            dev.setReg(3000, c.reg3000);
        // Both cases open the ZK73500 editor: the first against a ZK73300 device, the second
        // against a ZK73500 that reports itself as customer-specific.
        auto ed = open<TZK73500Form>(4);
        const TParameterSet before = DeviceData.PcSet;
        ed->GetButton->click();
        SCOPED_TRACE(c.status);
        // No waiting is needed here: the refusal has already ended the chain by the time the click
        // returns.
        EXPECT_FALSE(ed->ChainRunning());
        EXPECT_EQ(log(), kIdentification); // no further request
        EXPECT_EQ(DeviceData.Status, c.status);
        EXPECT_EQ(DeviceData.Variant, c.variant);
        EXPECT_EQ(DeviceData.DeviceType, 2);
        EXPECT_EQ(std::memcmp(&DeviceData.PcSet, &before, sizeof before), 0);
        EXPECT_TRUE(PopupForm->Busy);
        // The bar stops just short of its maximum, and 1500 ms more on the manual timer turns the
        // popup into its failed state.
        EXPECT_EQ(PopupForm->barPosition(), TPopupForm::BarMaximum - 2);
        PopupForm->Timer1->advance(1500);
        EXPECT_EQ(PopupForm->state(), TPopupForm::State::Failed);
        // Closing the link and clearing the log between cases makes each case's log begin with its
        // own identification.
        ModbusForm->CloseLink();
        dev.clearLog();
    }
}

TEST_F(ZkDevice, UnknownSensorCodesFromTheDeviceBecomeTheFirstRow)
{
    struct Case {
        devsim::Model model;
        int row;
        uint16_t sensor, connection;
        int pcSensor, pcConnection;
        const char *shown;
    } cases[] = {
        {devsim::Model::ZK73300, 3, 99, 1, 0, 1, "Pt 100    (TK 3850)"},
        {devsim::Model::ZK73500, 4, 99, 0, 2, 0, "Ni 100    (TK 6180)"},
        {devsim::Model::ZK73700, 5, 45, 0, 45, 1, "KTY84-130, KTY84-150"},
    };
    for (const Case &c : cases) {
        startDevice(c.model);
        dev.setReg(5100, c.sensor);
        dev.setReg(5101, c.connection);
        std::unique_ptr<TZkFamilyForm> ed;
        if (c.row == 3)
            ed = open<TZK73300Form>(3);
        else if (c.row == 4)
            ed = open<TZK73500Form>(4);
        else
            ed = open<TZK73700Form>(5);
        read(*ed);
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(DeviceData.PcSet.Sensor, c.pcSensor);
        EXPECT_EQ(DeviceData.PcSet.Connection, c.pcConnection);
        EXPECT_EQ(ed->SensorCombo->currentText(), QString::fromUtf8(c.shown));
        ModbusForm->CloseLink();
    }
}

TEST_F(ZkDevice, WriteSendsThePcSetAndTheDeviceHoldsIt)
{
    startDevice(devsim::Model::ZK73300);
    auto ed = open<TZK73300Form>(3);
    // A fixed clock makes the request that carries the time identical on every run.
    ed->Clock = [] { return QDateTime(QDate(1970, 1, 3), QTime(0, 0)); };
    ed->EditMessStelle->setText(QStringLiteral("TT 12"));
    ed->SensorCombo->setCurrentIndex(4);
    // The signal is emitted by hand because setCurrentIndex does not send activated; without it
    // the editor would not take the new row.
    emit ed->SensorCombo->activated(4); // Pt 2000
    ed->KompensationComboBox->setCurrentIndex(2);
    emit ed->KompensationComboBox->activated(2);
    ed->AnfangFloatSpinEdit->setValue(-50);
    ed->EndFloatSpinEdit->setValue(350.5);
    ed->AusgangRadioGroup->setItemIndex(3);
    ed->KennlinieRadioGroup->setItemIndex(1);
    ed->FehlerRadioGroup->setItemIndex(1);
    write(*ed);

    QStringList expected = kIdentification;
    expected << "44 10 14 1e 00 08 10 54 54 20 31 32 20 20 20 20 20 20 20 20 20 20 20 1b ea"
             << "44 10 13 ec 00 06 0c 00 1f 00 02 c2 48 00 00 43 af 40 00 4e 30"
             << "44 06 14 50 01 03 c3 2f" << "44 06 14 57 00 01 f2 bf"
             << "44 10 13 8a 00 02 04 00 01 51 80 8b 7d" << "44 06 20 14 00 43 8d 6a";
    EXPECT_EQ(log(), expected);
    // Row 4 of the combo reaches the device as sensor code 31.
    EXPECT_EQ(dev.reg(5100), 31);
    EXPECT_EQ(dev.reg(8212), 0x0043);
    EXPECT_FALSE(PopupForm->Busy);
    EXPECT_EQ(PopupForm->Timer1->interval(), 1000); // a write's bar runs at half the read's pace
    EXPECT_EQ(LinkStep, 0);
    EXPECT_EQ(LoadState, 1); // only a read ends with 3
    EXPECT_TRUE(DeviceModified); // a write leaves the flags
}

TEST_F(ZkDevice, WriteInDipModeWarnsAndSendsOnlyTheTag)
{
    startDevice(devsim::Model::ZK73900);
    dev.setModeValue(0);
    auto ed = open<TZK73900Form>(6);
    // The answer has to be registered before the write, since the message box appears during it.
    script.answerMessage(QMessageBox::Ok);
    write(*ed);
    EXPECT_EQ(script.messages(), QStringList{QStringLiteral("Die DIP-Schalter sind nicht auf PC-Modus")});
    QStringList expected = kIdentification;
    expected << "44 10 14 1e 00 08 10 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 4c c3";
    EXPECT_EQ(log(), expected);
    EXPECT_FALSE(PopupForm->Busy);
}

TEST_F(ZkDevice, CancelBeforeStartSendsNothing)
{
    startDevice(devsim::Model::ZK73300);
    auto ed = open<TZK73300Form>(3);
    pvtest::PopupAnswer cancel(pvtest::PopupAnswer::Cancel);
    ed->PutButton->click();
    // Cancelling the popup's question comes before any request, so not even the identification is
    // sent.
    EXPECT_TRUE(dev.requests().empty());
    EXPECT_FALSE(ed->ChainRunning());
    EXPECT_TRUE(ed->PutButton->isEnabled());
}

TEST_F(ZkDevice, AnExceptionInTheMiddleOfAReadChangesNothing)
{
    startDevice(devsim::Model::ZK73300);
    auto ed = open<TZK73300Form>(3);
    // The editor's own defaults differ from the device in every part the read
    // would take, its identity included (hardware letter 255, firmware 0).
    const TDeviceData before = DeviceData;
    // If the defaults matched the device, an unchanged record would prove nothing about the read
    // taking nothing.
    ASSERT_NE(before.HardwareLetter, 'A');

    dev.setReg(5100, 1); // what a good read would take
    dev.withRegisters([](devsim::RegisterImage &r) { r.setFloat(5104, 300.0f); });
    devsim::FaultRule fault;
    fault.kind = devsim::Fault::Exception;
    // Every request from register 5206 onward is answered with an exception.
    fault.firstRegister = 5206;
    dev.addFault(fault);
    ed->GetButton->click();
    waitForChainEnd(*ed);
    ed->DevTimerTimer();

    // The four identification requests plus six read requests, the sixth of them answered with the
    // exception.
    EXPECT_EQ(dev.requests().size(), 4u + 6u); // stopped at the exception
    // The whole record is compared byte by byte: the answers that arrived before the exception
    // leave no trace in it.
    EXPECT_EQ(std::memcmp(&DeviceData, &before, sizeof before), 0);
    EXPECT_EQ(ed->SensorCombo->currentIndex(), 0);
    EXPECT_EQ(ed->EndFloatSpinEdit->value(), 100.0);
    EXPECT_TRUE(PopupForm->Busy);
    EXPECT_EQ(LinkStep, 0);
    EXPECT_TRUE(ed->GetButton->isEnabled());
    PopupForm->Timer1->advance(1500);
    EXPECT_EQ(PopupForm->state(), TPopupForm::State::Failed);
}

// Without a port nothing is sent; without an answer to the identification the
// read says so through Status 1, while a write leaves the status the record has.
TEST_F(ZkDevice, NoPortOrNoAnswerEndsBeforeTheChain)
{
    struct Case {
        const char *what;
        bool port; // the simulator's port, silent; else "-"
        bool reading;
        int status; // Status afterwards, from 0 before
    } cases[] = {
        {"read, no port", false, true, 0},
        {"write, no port", false, false, 0},
        {"read, no answer", true, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.port) {
            startDevice(devsim::Model::ZK73300);
            devsim::FaultRule silence;
            silence.kind = devsim::Fault::Silence;
            dev.addFault(silence);
        } else {
            ModbusForm->PortName = kNoPort;
        }
        auto ed = open<TZK73300Form>(3);
        // Status is reset after the editor opens, so the value checked below comes only from the
        // transfer.
        DeviceData.Status = 0;
        const TParameterSet before = DeviceData.PcSet;
        if (c.reading)
            ed->GetButton->click();
        else
            write(*ed);
        EXPECT_FALSE(ed->ChainRunning());
        // With a silent port, the identification's first request goes out once and is repeated
        // twice, three requests in all; with no port, nothing is sent.
        EXPECT_EQ(dev.requests().size(), c.port ? 1u + 2u : 0u); // the identification's first request, repeated twice
        EXPECT_EQ(DeviceData.Status, c.status);
        EXPECT_EQ(std::memcmp(&DeviceData.PcSet, &before, sizeof before), 0);
        EXPECT_TRUE(PopupForm->Busy);
        PopupForm->Timer1->advance(1500);
        EXPECT_EQ(PopupForm->state(), TPopupForm::State::Failed);
        // The popup reports the same status that the record now holds.
        EXPECT_EQ(PopupForm->failureStatus(), c.status);
        PopupForm->hide();
        ModbusForm->CloseLink();
        // Faults and the log are cleared, so the next case starts with a device that answers and
        // an empty log.
        dev.clearFaults();
        dev.clearLog();
    }
}

// While a chain runs, nothing starts a second one on top of it.
TEST_F(ZkDevice, TransferControlsAreOffWhileAChainRuns)
{
    startDevice(devsim::Model::ZK73300);
    // A 30 ms answer delay keeps the chain running long enough for the checks below.
    dev.setTurnaround(30);
    auto ed = open<TZK73300Form>(3);
    ed->GetButton->click();
    ASSERT_TRUE(ed->ChainRunning());
    EXPECT_FALSE(ed->GetButton->isEnabled());
    EXPECT_FALSE(ed->PutButton->isEnabled());
    EXPECT_FALSE(ed->MenuDeviceLoad->isEnabled());
    EXPECT_FALSE(ed->MenuDeviceSave->isEnabled());
    const size_t sent = dev.requests().size();
    ed->DeviceSaveData(); // e.g. from the transfer question
    // Mode stays 0, so the save request did not start a second chain.
    EXPECT_EQ(PopupForm->Mode, 0);
    waitForChainEnd(*ed);
    // 14 requests is exactly one read chain: 4 for the identification and 10 for the read itself.
    EXPECT_EQ(dev.requests().size(), 14u);
    EXPECT_GE(dev.requests().size(), sent);
    EXPECT_TRUE(ed->GetButton->isEnabled());
    EXPECT_TRUE(ed->PutButton->isEnabled());
}

// A read that the user cancels, or that stops getting answers until the popup
// gives up, ends there: the record stays, and the transfer controls come back.
TEST_F(ZkDevice, AReadThatIsCancelledOrGoesSilentEndsWithoutTakingAnything)
{
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "silent");
        startDevice(devsim::Model::ZK73300);
        dev.setReg(5100, 1);
        if (cancel) {
            // The answer delay leaves time to cancel while the chain is still running.
            dev.setTurnaround(40);
        } else {
            devsim::FaultRule silence;
            silence.kind = devsim::Fault::Silence;
            // Requests from register 5200 onward get no answer, so the chain stalls at LinkStep 3.
            silence.firstRegister = 5200;
            dev.addFault(silence);
        }
        auto ed = open<TZK73300Form>(3);
        const TParameterSet before = DeviceData.PcSet;
        ed->GetButton->click();
        ASSERT_TRUE(ed->ChainRunning());
        if (cancel) {
            PopupForm->Button1Click();
        } else {
            QElapsedTimer t;
            t.start();
            // Polls every 10 ms for up to 3 seconds until the chain reaches the step that waits
            // forever.
            while (LinkStep != 3 && t.elapsed() < 3000) {
                QEventLoop loop;
                QTimer::singleShot(10, &loop, &QEventLoop::quit);
                loop.exec();
            }
            ASSERT_EQ(LinkStep, 3); // waiting for the answer that never comes
            // 5500 ms on the manual timer is enough for the popup to give up.
            PopupForm->Timer1->advance(5500);
            EXPECT_EQ(PopupForm->state(), TPopupForm::State::Failed);
        }
        EXPECT_FALSE(ed->ChainRunning());
        EXPECT_EQ(LinkStep, 0);
        EXPECT_TRUE(ed->GetButton->isEnabled());
        EXPECT_TRUE(ed->PutButton->isEnabled());
        // A 300 ms wait lets any late answer arrive before the tick, so a late take would show in
        // the record or in the combo.
        QEventLoop loop;
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
        loop.exec();
        ed->DevTimerTimer();
        EXPECT_EQ(DeviceData.PcSet.Sensor, before.Sensor);
        EXPECT_EQ(ed->SensorCombo->currentIndex(), 0);
        ModbusForm->CloseLink();
        dev.clearFaults();
        // The answer delay is reset along with the faults, so the next run starts from the same
        // device.
        dev.setTurnaround(0);
        dev.clearLog();
    }
}
