// The Z81K73400 editor window: the radio groups and range lists, the word they
// make, the record in the controls, and reads and writes through the window
// against the simulated device on its pseudo-terminal, and a parameter file
// saved and opened again.
#include "common/programstate.h"
#include "support/testshell.h"
#include "common/ui/controls.h"
#include "common/ui/dialogform.h"
#include "common/ui/dialogs.h"
#include "device.h"
#include "editors/temperature/ui/z81k73400form.h"
#include "link/identification.h"
#include "link/modbuslink.h"
#include "link/ui/modbusform.h"
#include "link/ui/popupform.h"
#include "support/editorlinkbench.h"
#include "support/testsupport.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <optional>

using namespace pv;

namespace {

// Builds the list text for a temperature, so a pick or an expectation names an entry exactly as
// the range lists show it, e.g. deg(-200) gives "-200 °C".
QString deg(int t) { return QString::number(t) + QStringLiteral(" \u00B0C"); }

// Runs a nested event loop for ms milliseconds so queued timers, link replies and repaints get
// processed; the chains below only advance while events are delivered.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A user's click on item i of a group, a user's pick of a list text.
void click(RadioGroup *g, int i) { g->button(i)->click(); }
// Fails and returns early when the text is not in the list, so a missing range entry is reported
// by its text rather than as index -1.
void pick(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    // setCurrentIndex alone emits currentIndexChanged but not activated, which Qt emits only on
    // user interaction; emitting it by hand reaches whatever is connected to activated, as a real
    // pick would.
    box->setCurrentIndex(i);
    emit box->activated(i);
}

class Z81k73400Form : public ::testing::Test {
protected:
    // Points the program's global form pointers at objects this fixture owns, so the editor finds
    // a shell, a link form and a popup; the popup's timer is switched to manual and every dialog
    // goes through the script.
    void SetUp() override
    {
        core = std::make_unique<pvtest::TestShell>();
        CoreForm = core.get();
        CoreForm->Language = QStringLiteral("de");
        link = std::make_unique<TModbusForm>();
        ModbusForm = link.get();
        popup = std::make_unique<TPopupForm>();
        PopupForm = popup.get();
        PopupForm->Timer1->setManual(true);
        setDialogs(&script);
        // The modified flags, the link step, the load state and the identity are globals, so each
        // case resets them here rather than inheriting values from the previous case.
        FileModified = false;
        DeviceModified = false;
        LinkStep = 0;
        LoadState = 0;
        DeviceIdentity = TDeviceIdentity{};
    }
    void TearDown() override
    {
        // Order matters: dialogs are detached first, the bench behind the link is dropped before
        // the link is closed, and only then are the globals cleared so nothing still running sees
        // a dangling form.
        setDialogs(nullptr);
        bench.reset();
        if (ModbusForm)
            ModbusForm->CloseLink();
        PopupForm = nullptr;
        ModbusForm = nullptr;
        CoreForm = nullptr;
        LinkStep = 0;
        LoadState = 0;
    }

    // With withDevice the simulated device is attached once per case and then reused by later
    // calls; the single DevTimerTimer call does what the frame's periodic tick would, so the
    // window shows its initial state before any check.
    std::unique_ptr<TZ81K73400Form> open(bool withDevice = false)
    {
        if (withDevice) {
            if (!bench)
                bench = std::make_unique<pvtest::EditorLinkBench>(dev);
        }
        CurrentDevice = 0;
        auto f = std::make_unique<TZ81K73400Form>();
        f->DevTimerTimer();
        return f;
    }

    // Pt 100, 3-Leiter, 0 ... 100 °C, 4 ... 20 mA, steigend, 22 mA.
    static void chooseFirstExample(TZ81K73400Form &ed)
    {
        // The first example's word is 0 | 1 << 3 | 9 << 5 | 11 << 10 | 1 << 16 = 0x12D28 in the
        // field layout the word cases below are written in.
        click(ed.SensorRadioGroup, 0);
        click(ed.KompensationRadioGroup, 1);
        pick(ed.StartTempComboBox, deg(0));
        pick(ed.EndTempComboBox, deg(100));
        click(ed.AusgangRadioGroup, 1);
        click(ed.KennlinieRadioGroup, 0);
        click(ed.FehlerRadioGroup, 0);
    }

    // Polls every 10 ms for at most 8 s until the editor's read or write chain ends; the assertion
    // returns only from this helper, so the calling case carries on after a timeout and fails on
    // its later expectations.
    void waitForChain(TZ81K73400Form &ed)
    {
        QElapsedTimer t;
        t.start();
        while (ed.ChainRunning() && t.elapsed() < 8000)
            settle(10);
        ASSERT_FALSE(ed.ChainRunning());
    }

    pvtest::CleanSettings settings;
    std::unique_ptr<pvtest::TestShell> core;
    std::unique_ptr<TModbusForm> link;
    std::unique_ptr<TPopupForm> popup;
    ScriptedDialogs script;
    devsim::Device dev{devsim::Model::Z81K73400};
    // Created lazily in open(true), so cases without a device never open the pseudo-terminal.
    std::unique_ptr<pvtest::EditorLinkBench> bench; // the device behind the link, on a manual clock
};

} // namespace

TEST_F(Z81k73400Form, OpensWithNothingChosenAndTheNeutralRange)
{
    auto ed = open();
    // itemIndex -1 means no button in the group is checked, which is how a freshly opened window
    // must look.
    for (RadioGroup *g : {ed->SensorRadioGroup, ed->KompensationRadioGroup, ed->AusgangRadioGroup,
                          ed->KennlinieRadioGroup, ed->FehlerRadioGroup})
        EXPECT_EQ(g->itemIndex(), -1) << g->objectName().toStdString();
    EXPECT_EQ(ed->StartTempComboBox->currentText(), deg(0));
    EXPECT_EQ(ed->EndTempComboBox->currentText(), deg(100));
    // With no sensor chosen the start list holds a single entry, the neutral 0 °C.
    EXPECT_EQ(ed->StartTempComboBox->count(), 1);
    EXPECT_FALSE(FileModified);
    EXPECT_FALSE(DeviceModified);
    EXPECT_EQ(ed->objectName(), "Z81K73400Form");
}

TEST_F(Z81k73400Form, ChoicesMakeTheWordAndMarkTheData)
{
    auto ed = open();
    chooseFirstExample(*ed);
    // Each click or pick rebuilds the word immediately, so after the last choice the record
    // already holds the word of the window.
    EXPECT_EQ(DeviceData.ConfigWord, 0x12D28u);
    EXPECT_TRUE(FileModified);
    EXPECT_TRUE(DeviceModified);
    EXPECT_EQ(ed->ConnectionPicture, "IDB_3POL");

    // Typ K, extern, -200 ... 1375 °C, 0 ... 10 V, fallend, 0 V.
    click(ed->SensorRadioGroup, 4);
    // Choosing a thermocouple relabels the second connection item and keeps its selection; the
    // connection picture follows.
    EXPECT_EQ(ed->KompensationRadioGroup->button(1)->text(), "extern");
    EXPECT_EQ(ed->KompensationRadioGroup->itemIndex(), 1);
    EXPECT_EQ(ed->ConnectionPicture, "IDB_TC_EXT");
    pick(ed->StartTempComboBox, deg(-200));
    pick(ed->EndTempComboBox, deg(1375));
    click(ed->AusgangRadioGroup, 2);
    click(ed->KennlinieRadioGroup, 1);
    click(ed->FehlerRadioGroup, 1);
    // Traced: 4 | 1 << 3 | 1 << 5 | 62 << 10 | 2 << 16 | 1 << 18 | 1 << 19 = 0xEF82C, i.e. Typ K,
    // extern, start code 1, end code 62, output 2, both last flags set.
    EXPECT_EQ(DeviceData.ConfigWord, 0xEF82Cu);
    EXPECT_EQ(ed->FehlerRadioGroup->button(1)->text(), "0 V");
}

TEST_F(Z81k73400Form, ASensorChangeKeepsTheTemperaturesBothListsHave)
{
    auto ed = open();
    chooseFirstExample(*ed);
    pick(ed->StartTempComboBox, deg(700));
    pick(ed->EndTempComboBox, deg(850));
    // Each sensor has its own range lists; a selected temperature survives the change only if the
    // new list still contains that text.
    click(ed->SensorRadioGroup, 3); // Typ J has both
    EXPECT_EQ(ed->StartTempComboBox->currentText(), deg(700));
    EXPECT_EQ(ed->EndTempComboBox->currentText(), deg(850));
    // Otherwise the list falls back to an entry of the new sensor's list, here -50 °C and 0 °C,
    // and the range stays valid so no span warning appears.
    click(ed->SensorRadioGroup, 2); // Ni 100 has neither
    EXPECT_EQ(ed->StartTempComboBox->currentText(), deg(-50));
    EXPECT_EQ(ed->EndTempComboBox->currentText(), deg(0));
    EXPECT_TRUE(ed->SpanError->isHidden());
}

TEST_F(Z81k73400Form, TooSmallASpanStopsWritingAndSaving)
{
    auto ed = open();
    chooseFirstExample(*ed);
    // A span of 25 K, from 100 to 125 °C, is below what the window accepts, while 50 K, with an
    // end of 150 °C, is enough.
    pick(ed->StartTempComboBox, deg(100));
    pick(ed->EndTempComboBox, deg(125));
    EXPECT_FALSE(ed->SpanError->isHidden());
    EXPECT_FALSE(ed->PutButton->isEnabled());
    EXPECT_FALSE(ed->SaveButton->isEnabled());
    // Only the buttons are disabled; the menu entries for device write and file save stay enabled.
    EXPECT_TRUE(ed->MenuDeviceSave->isEnabled()); // the menu entries stay
    EXPECT_TRUE(ed->MenuItem4->isEnabled());
    pick(ed->EndTempComboBox, deg(150));
    EXPECT_TRUE(ed->SpanError->isHidden());
    EXPECT_TRUE(ed->PutButton->isEnabled());
    EXPECT_TRUE(ed->SaveButton->isEnabled());
}

TEST_F(Z81k73400Form, TheErrorItemsFollowTheOutputAndKeepTheirSelection)
{
    auto ed = open();
    // Output 0 with fault item 0, then output 3: the fault items are relabelled for the new output
    // but the checked index stays.
    click(ed->AusgangRadioGroup, 0);
    click(ed->FehlerRadioGroup, 0);
    click(ed->AusgangRadioGroup, 3);
    EXPECT_EQ(ed->FehlerRadioGroup->button(0)->text(), "5,5 V");
    EXPECT_EQ(ed->FehlerRadioGroup->itemIndex(), 0);
}

TEST_F(Z81k73400Form, TheRecordShowsItsSwitchesBeforeItsWord)
{
    auto ed = open();
    struct Case {
        uint32_t dip, config;
        int sensor, connection;
        QString start, end;
        int output;
    };
    // The first case's switch word 0xA is 2 | 1 << 3, and the controls show sensor 2 and
    // connection 1 from it although the config word names Pt 100; with the switch word zero the
    // config word decides.
    const Case cases[] = {
        {0x0000000Au, 0x12D28u, 2, 1, deg(-50), deg(0), 0},
        {0, 0x12D28u, 0, 1, deg(0), deg(100), 1},
        {0, 2u | 1u << 5 | 8u << 10, 2, 0, deg(-50), deg(25), 0}, // start code 1: Ni 100's first entry
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dip);
        DeviceData.DipWord = c.dip;
        DeviceData.ConfigWord = c.config;
        // RecordToControls only sets the controls from the record; it must not rebuild the words,
        // which the two checks after the loop body confirm.
        ed->RecordToControls();
        EXPECT_EQ(ed->SensorRadioGroup->itemIndex(), c.sensor);
        EXPECT_EQ(ed->KompensationRadioGroup->itemIndex(), c.connection);
        EXPECT_EQ(ed->StartTempComboBox->currentText(), c.start);
        EXPECT_EQ(ed->EndTempComboBox->currentText(), c.end);
        EXPECT_EQ(ed->AusgangRadioGroup->itemIndex(), c.output);
        // The record keeps both words as they came; the write sends the controls' word.
        EXPECT_EQ(DeviceData.DipWord, c.dip);
        EXPECT_EQ(DeviceData.ConfigWord, c.config);
    }
}

// A word whose sensor field (5, 6, 7) or connection field (3) names no item:
// the read selects none there, a sensor of none brings the lists of no sensor
// ("0 °C" and "100 °C" only, whatever the word's codes), and the untouched
// write sends the word of what the window shows. Read from the simulated
// device and written back; the word is taken from the request on the wire.
TEST_F(Z81k73400Form, AFieldNamingNoItemSelectsNoneAndTheWriteSendsWhatIsShown)
{
    // held is the word placed in the device's registers at 5004, listEntries the expected size of
    // the start list and written the word the unchanged window must send back.
    struct Case {
        const char *what;
        uint32_t held;
        int sensor, connection;
        QString start, end;
        int listEntries;
        uint32_t written;
    };
    const Case cases[] = {
        // Sensor 7, connection 1, codes 5 and 30, 4 ... 20 mA.
        {"sensor 7", 7u | 1u << 3 | 5u << 5 | 30u << 10 | 1u << 16, -1, 1, deg(0), deg(100), 1, 0x12D28u},
        {"sensor 5", 5u | 2u << 3 | 1u << 5 | 41u << 10 | 2u << 16 | 1u << 18, -1, 2, deg(0), deg(100), 1,
         2u << 3 | 9u << 5 | 11u << 10 | 2u << 16 | 1u << 18},
        {"sensor 6, codes of no sensor", 6u | 9u << 5 | 11u << 10 | 3u << 16 | 1u << 19, -1, 0, deg(0), deg(100), 1,
         9u << 5 | 11u << 10 | 3u << 16 | 1u << 19},
        {"sensor 7, connection 3", 7u | 3u << 3 | 5u << 5 | 30u << 10, -1, -1, deg(0), deg(100), 1,
         9u << 5 | 11u << 10},
        // Pt 100 on connection 3: its own lists and codes, no connection.
        {"Pt 100, connection 3", 0u | 3u << 3 | 5u << 5 | 30u << 10 | 1u << 16, 0, -1, deg(-100), deg(575), 29,
         5u << 5 | 30u << 10 | 1u << 16},
        {"Typ K, connection 3", 4u | 3u << 3 | 1u << 5 | 62u << 10, 4, -1, deg(-200), deg(1375), 31,
         4u | 1u << 5 | 62u << 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The register is set before the window opens, so the read sees this case's word; the
        // bench is reused across cases.
        dev.withRegisters([&c](devsim::RegisterImage &r) { r.setU32(5004, c.held); });
        auto ed = open(true);
        // The clock is fixed so the time stamp the write stores does not depend on when the case
        // runs.
        ed->Clock = [] { return QDateTime(QDate(1970, 1, 3), QTime(12, 0, 0)); };
        ed->GetButton->click();
        waitForChain(*ed);
        // Load state 3 marks a completed read; only then does the timer tick below copy the record
        // into the controls.
        ASSERT_EQ(LoadState, 3);
        ed->DevTimerTimer(); // the frame's 500 ms tick shows the record

        EXPECT_EQ(ed->SensorRadioGroup->itemIndex(), c.sensor);
        EXPECT_EQ(ed->KompensationRadioGroup->itemIndex(), c.connection);
        // Checked button by button, so no stale check can hide behind itemIndex, e.g. one left
        // over from a group's earlier state.
        for (int i = 0; i < ed->SensorRadioGroup->count(); ++i)
            EXPECT_EQ(ed->SensorRadioGroup->button(i)->isChecked(), i == c.sensor) << i;
        for (int i = 0; i < ed->KompensationRadioGroup->count(); ++i)
            EXPECT_EQ(ed->KompensationRadioGroup->button(i)->isChecked(), i == c.connection) << i;
        EXPECT_EQ(ed->StartTempComboBox->currentText(), c.start);
        EXPECT_EQ(ed->EndTempComboBox->currentText(), c.end);
        EXPECT_EQ(ed->StartTempComboBox->count(), c.listEntries);
        EXPECT_EQ(DeviceData.ConfigWord, c.held); // the record keeps what it read

        // Clearing the log leaves only the write's requests to search.
        dev.clearLog();
        ed->PutButton->click();
        waitForChain(*ed);
        EXPECT_FALSE(PopupForm->Busy);
        std::optional<uint32_t> sent;
        // A Modbus RTU write of two registers is 13 bytes: address, function 0x10, start address,
        // register count, byte count, four data bytes and the CRC; the word is read big-endian
        // from the data bytes 7 to 10 of the frame whose start address bytes are 13 8C.
        for (const QByteArray &f : dev.requests())
            if (f.size() == 13 && f[1] == char(0x10) && f.mid(2, 2) == QByteArray::fromHex("138c"))
                sent = uint32_t(uint8_t(f[7])) << 24 | uint32_t(uint8_t(f[8])) << 16 | uint32_t(uint8_t(f[9])) << 8
                       | uint8_t(f[10]);
        ASSERT_TRUE(sent.has_value());
        EXPECT_EQ(*sent, c.written) << std::hex << *sent;
        // The window and the link are closed each round so the next case starts with a fresh
        // identification and read.
        ed.reset();
        ModbusForm->CloseLink();
        dev.clearLog();
    }
}

TEST_F(Z81k73400Form, AReadFillsTheControlsFromTheDevice)
{
    // The measuring point registers hold only blanks, which the read turns into an empty measuring
    // point.
    dev.setReg(5150, 0x2020); // blanks only: no measuring point
    for (uint16_t r = 5151; r < 5158; ++r)
        dev.setReg(r, 0x2020);
    auto ed = open(true);
    ed->GetButton->click();
    waitForChain(*ed);
    EXPECT_EQ(LoadState, 3);
    ed->DevTimerTimer(); // the frame's 500 ms tick
    EXPECT_EQ(ed->SensorRadioGroup->itemIndex(), 0);
    EXPECT_EQ(ed->KompensationRadioGroup->itemIndex(), 1);
    EXPECT_EQ(ed->StartTempComboBox->currentText(), deg(0));
    EXPECT_EQ(ed->EndTempComboBox->currentText(), deg(100));
    EXPECT_EQ(ed->AusgangRadioGroup->itemIndex(), 1);
    // The serial number comes from the simulated device's own registers, not from the window.
    EXPECT_EQ(DeviceData.SerialNumber, 73400001u);
    EXPECT_EQ(DeviceData.MeasuringPoint, TText16{});
    EXPECT_EQ(ed->EditMessStelle->text(), QString());
    EXPECT_FALSE(PopupForm->Busy);
}

TEST_F(Z81k73400Form, AWriteSendsTheWordTheControlsGive)
{
    auto ed = open(true);
    chooseFirstExample(*ed);
    ed->EditMessStelle->setText(QStringLiteral("TT-73"));
    ed->Clock = [] { return QDateTime(QDate(1970, 1, 3), QTime(12, 0, 0)); };
    ed->PutButton->click();
    waitForChain(*ed);
    dev.withRegisters([](devsim::RegisterImage &r) {
        // The device now holds the first example's word, the stamp derived from the fixed clock,
        // and the measuring point padded with blanks to its full length.
        EXPECT_EQ(r.u32(5004), 0x12D28u);
        EXPECT_EQ(r.u32(5002), 129600u);
        EXPECT_EQ(r[5150], uint16_t('T' << 8 | 'T'));
        EXPECT_EQ(r[5157], uint16_t(' ' << 8 | ' '));
        EXPECT_EQ(r[8212], 0x43);
    });
    EXPECT_FALSE(PopupForm->Busy);
    // A write resets the load state to 0, so a later timer tick does not copy an old read back
    // into the controls.
    EXPECT_EQ(LoadState, 0); // a write leaves it
    EXPECT_TRUE(DeviceModified);
}

TEST_F(Z81k73400Form, AWriteWithASwitchOnExplainsAndWritesNothing)
{
    // A nonzero value in register 21 stands for switches not all off, which must stop the write
    // before any parameter is sent.
    dev.setReg(21, 0x0004);
    auto ed = open(true);
    chooseFirstExample(*ed);
    QString text;
    bool onlyOk = false;
    // The scripted answer records the message and whether the box shows a single button labelled
    // OK, then closes it as if that button were pressed.
    script.answerModal(std::function<int(QDialog *)>([&](QDialog *d) {
        auto *box = qobject_cast<TDialogForm *>(d);
        if (box) {
            text = box->Label1->text();
            onlyOk = !box->ButtonYes->isHidden() && box->ButtonNo->isHidden() && box->ButtonCancel->isHidden()
                     && box->ButtonYes->text() == QLatin1String("OK");
        }
        return TDialogForm::ResultYes;
    }));
    ed->PutButton->click();
    waitForChain(*ed);
    settle(20);
    EXPECT_EQ(text, "DIP-Schalter sind nicht alle auf OFF");
    EXPECT_TRUE(onlyOk);
    // After the message the busy popup is gone and the link step is back to 0, so the window
    // accepts the next command.
    EXPECT_TRUE(PopupForm->isHidden());
    EXPECT_EQ(LinkStep, 0);
    dev.withRegisters([](devsim::RegisterImage &r) {
        EXPECT_EQ(r[8212], 0);
        EXPECT_EQ(r.u32(5004), 0x12D28u); // the device's own, untouched
    });
    // The four requests of the identification, then only the read of the switches.
    EXPECT_EQ(dev.requests().size(), 5u);
}

TEST_F(Z81k73400Form, AFileKeepsWhatTheWindowShows)
{
    QTemporaryDir dir;
    // A file name with a blank checks that the path is taken as given.
    const QString path = dir.filePath(QStringLiteral("TT 73.dat"));
    auto ed = open();
    chooseFirstExample(*ed);
    // Typ K, extern, -200 ... 1375 °C, 0 ... 10 V, fallend, 0 V.
    click(ed->SensorRadioGroup, 4);
    pick(ed->StartTempComboBox, deg(-200));
    pick(ed->EndTempComboBox, deg(1375));
    click(ed->AusgangRadioGroup, 2);
    click(ed->KennlinieRadioGroup, 1);
    click(ed->FehlerRadioGroup, 1);
    ed->EditMessStelle->setText(QStringLiteral("TT 73"));
    script.answerFile(path);
    ed->SaveButton->click();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    // A successful save clears FileModified, while the device flag is left as it was.
    EXPECT_FALSE(FileModified);
    ed.reset();

    auto again = open();
    script.answerFile(path);
    again->LoadButton->click();
    EXPECT_EQ(again->SensorRadioGroup->itemIndex(), 4);
    EXPECT_EQ(again->KompensationRadioGroup->itemIndex(), 1);
    EXPECT_EQ(again->StartTempComboBox->currentText(), deg(-200));
    EXPECT_EQ(again->EndTempComboBox->currentText(), deg(1375));
    EXPECT_EQ(again->AusgangRadioGroup->itemIndex(), 2);
    EXPECT_EQ(again->KennlinieRadioGroup->itemIndex(), 1);
    EXPECT_EQ(again->FehlerRadioGroup->itemIndex(), 1);
    EXPECT_EQ(again->EditMessStelle->text(), QStringLiteral("TT 73"));
    // Opening the file rebuilds the same word 0xEF82C the choices made before saving.
    EXPECT_EQ(DeviceData.ConfigWord, 0xEF82Cu);
    // Saved again under its name: the same bytes.
    ASSERT_TRUE(again->SaveButtonClick(again->MenuItem4));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toHex(' '), saved.toHex(' '));
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join(u'|').toStdString();
}

TEST_F(Z81k73400Form, TheWindowShowsEverythingUncut)
{
    // In the three languages, with a thermocouple and the span warning: every
    // control of this window lies inside it, overlaps none of its neighbours
    // and shows its whole text. PARVISTO_SCREENSHOTS names a folder for PNGs.
    const QString folder = qEnvironmentVariable("PARVISTO_SCREENSHOTS");
    for (const char *lang : {"de", "en", "fr"}) {
        SCOPED_TRACE(lang);
        // Both the shell's language and the global CurrentLanguage are set before opening, so the
        // window is built with that language's texts.
        CoreForm->Language = QString::fromLatin1(lang);
        CurrentLanguage = CoreForm->Language;
        auto ed = open();
        ed->show();
        chooseFirstExample(*ed);
        click(ed->SensorRadioGroup, 4);
        pick(ed->StartTempComboBox, deg(0));
        // An end below the start gives the span warning, so its label takes space in the layout
        // check.
        pick(ed->EndTempComboBox, deg(-150)); // span warning
        settle(20);
        const QList<QWidget *> mine{ed->Label1, ed->SensorRadioGroup, ed->KompensationRadioGroup,
                                    ed->MessbereichGroupBox, ed->AusgangRadioGroup, ed->KennlinieRadioGroup,
                                    ed->FehlerRadioGroup, ed->ImageAnschaltung};
        // Positions are compared in ClientArea's coordinates, which is why only its direct
        // children are checked for overlap.
        const QRect area = ed->ClientArea->rect();
        for (QWidget *w : mine) {
            EXPECT_TRUE(area.contains(w->geometry())) << w->objectName().toStdString();
            for (QObject *o : ed->ClientArea->children()) {
                auto *other = qobject_cast<QWidget *>(o);
                // Hidden widgets take no space, so they may overlap.
                if (other && other != w && !other->isHidden()) {
                    EXPECT_FALSE(other->geometry().intersects(w->geometry()))
                        << w->objectName().toStdString() << " overlaps " << other->objectName().toStdString();
                }
            }
            if (auto *g = qobject_cast<QGroupBox *>(w)) {
                // The 16 pixels leave room for the group frame beside the title.
                EXPECT_LE(g->fontMetrics().horizontalAdvance(g->title()) + 16, g->width()) << g->title().toStdString();
                for (QWidget *c : g->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                    if (c->isHidden())
                        continue;
                    EXPECT_TRUE(g->rect().contains(c->geometry())) << c->objectName().toStdString();
                    if (auto *b = qobject_cast<QRadioButton *>(c)) {
                        // A size hint wider than the widget means its text would be cut.
                        EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString();
                    }
                    if (auto *l = qobject_cast<QLabel *>(c)) {
                        EXPECT_LE(l->sizeHint().width(), l->width()) << l->text().toStdString();
                    }
                }
            }
        }
        EXPECT_FALSE(ed->SpanError->isHidden());
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            ed->grab().save(QDir(folder).filePath(QStringLiteral("z81k73400_%1.png").arg(QString::fromLatin1(lang))));
        }
    }
    // Restores the global language, which the loop has left at the last one, so later cases start
    // in German.
    CurrentLanguage = QStringLiteral("de");
}
