// The temperature editors' frame, run on a small test-only editor.
#include "editors/frame/editorframetexts.h"
#include "common/devicetable.h"
#include "common/mainstrings.h"
#include "common/programstate.h"
#include "app/ui/coreform.h"
#include "common/ui/controls.h"
#include "common/ui/dialogform.h"
#include "common/ui/dialogs.h"
#include "common/utils.h"
#include "editors/temperature/dipswitches.h"
#include "editors/temperature/frametexts.h"
#include "editors/temperature/parameterfile.h"
#include "editors/frame/ui/comboitemhint.h"
#include "editors/frame/ui/hoverlabel.h"
#include "editors/temperature/ui/temperatureeditorform.h"
#include "link/modbuslink.h"
#include "link/ui/modbusform.h"
#include "support/testsupport.h"
#include "device.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

using namespace pv;

namespace {

// An editor with just enough of a model: a sensor list, two range fields in
// the display unit, and a record of every hook the frame calls.
class TTestEditor : public TTemperatureEditorForm {
public:
    // Creates the sensor list and both range fields inside ClientArea and gives them their limits
    // before FormCreate runs; as the first test shows, construction calls only InitDeviceRecord of
    // the hooks, and the rest waits for the first timer tick. Row 3 gives the ZK 73300 model, as
    // the captions below show.
    explicit TTestEditor(int row = 3) : TTemperatureEditorForm(*temperatureModel(row))
    {
        Sensor = new QComboBox(ClientArea);
        Sensor->setObjectName(QStringLiteral("SensorComboBox"));
        Sensor->addItems({QStringLiteral("Pt 100"), QStringLiteral("Pt 1000")});
        Start = new QDoubleSpinBox(ClientArea);
        Start->setObjectName(QStringLiteral("AnfangFloatSpinEdit"));
        End = new QDoubleSpinBox(ClientArea);
        End->setObjectName(QStringLiteral("EndFloatSpinEdit"));
        setLimits();
        FormCreate();
    }

    QComboBox *Sensor;
    QDoubleSpinBox *Start;
    QDoubleSpinBox *End;
    // Names of the overridden hooks in the order the frame called them; tests clear it right
    // before the step they check.
    QStringList calls;
    // Counts DeviceResponse calls, so a test can see that the handler installed on the link
    // reaches this editor.
    int responses = 0;
    // Returned unchanged by ComputeDipCode, which lets a test choose the DIP picture the frame
    // draws.
    uint32_t dipWord = 0;
    std::function<void()> onSave; // what "writing to the device" does

    // Unit 1 is °F, as the unit menu entries show; with no CoreForm the editor stays in °C.
    bool fahrenheit() const { return CoreForm && CoreForm->TemperatureUnit == 1; }
    // Start may go from -200 to 825 °C and End from -175 to 850 °C, both with one decimal and
    // converted into the display unit; in °F that is -328 to 1517 and -283 to 1562.
    void setLimits()
    {
        setSpinRange(Start, 1, ToDisplayUnit(-200), ToDisplayUnit(825));
        setSpinRange(End, 1, ToDisplayUnit(-175), ToDisplayUnit(850));
    }

    // Value-initialises the record and sets type 2, variant 2 and a range end of 100 °C, the
    // defaults the start-up and refused-file tests expect.
    void InitDeviceRecord() override
    {
        calls << QStringLiteral("InitDeviceRecord");
        DeviceData = TDeviceData{};
        DeviceData.DeviceType = 2;
        DeviceData.Variant = 2;
        DeviceData.ModeWord = 1;
        DeviceData.PcSet.RangeEnd = 100.0f;
    }
    void SetCaptions() override { calls << QStringLiteral("SetCaptions"); }
    void ReportContent(TTemperatureReportContent &) const override {}
    void InitialSelections() override
    {
        calls << QStringLiteral("InitialSelections");
        setComboIndex(Sensor, 0);
    }
    // Reapplies the limits, shows the stored Celsius range and sets both modified flags; after the
    // start-up tick both flags are expected false again, so the frame clears what this hook sets
    // there.
    void SensorComboBoxChange() override
    {
        calls << QStringLiteral("SensorComboBoxChange");
        setLimits();
        ShowRangeValue(Start, DeviceData.PcSet.RangeStart);
        ShowRangeValue(End, DeviceData.PcSet.RangeEnd);
        FileModified = true;
        DeviceModified = true;
        UpdateCaption();
    }
    // Fills the tag and both range fields from the record, then redraws through RefreshAll; the
    // flags set here are why the load test sees a freshly loaded file as changed.
    void RecordToControls() override
    {
        calls << QStringLiteral("RecordToControls");
        EditMessStelle->setText(text16Trimmed(DeviceData.MeasuringPoint));
        setSpinValue(Start, ToDisplayUnit(DeviceData.PcSet.RangeStart));
        setSpinValue(End, ToDisplayUnit(DeviceData.PcSet.RangeEnd));
        FileModified = true;
        DeviceModified = true;
        UpdateCaption();
        RefreshAll();
    }
    void RefreshAll() override
    {
        calls << QStringLiteral("RefreshAll");
        DrawTransferDiagram();
        UpdateDipDisplay();
    }
    void DeviceLoadData() override { calls << QStringLiteral("DeviceLoadData"); }
    void DeviceSaveData() override
    {
        calls << QStringLiteral("DeviceSaveData");
        if (onSave)
            onSave();
    }
    void DeviceResponse(const uint8_t *, int, int) override { ++responses; }
    QDoubleSpinBox *RangeStartEdit() const override { return Start; }
    QDoubleSpinBox *RangeEndEdit() const override { return End; }
    QComboBox *SensorComboBox() const override { return Sensor; }
    float ToDisplayUnit(float v) const override { return fahrenheit() ? CelsiusToFahrenheit(v) : v; }
    float FromDisplayUnit(float v) const override { return fahrenheit() ? FahrenheitToCelsius(v) : v; }
    // Only the two ends come from the fields and the other inputs keep their defaults; for 0 to
    // 100 the hover test reads 50 / 10 at column 167.
    std::optional<TDiagramInputs> DiagramInputs() const override
    {
        TDiagramInputs in;
        in.start = float(Start->value());
        in.end = float(End->value());
        return in;
    }
    // Joins input and output with a slash, e.g. 50 and 10 give "50 / 10".
    QString DiagramValueCaption(const TDiagramHover &h) const override
    {
        return QStringLiteral("%1 / %2").arg(h.input).arg(h.output);
    }
    uint32_t ComputeDipCode() const override { return dipWord; }
    // Only item 1 has a hint text; every other item gets an empty string.
    QString SensorItemHint(int item) const override { return item == 1 ? QStringLiteral("tausend") : QString(); }
};

class EditorFrame : public ::testing::Test {
protected:
    // Each test gets a fresh main form and link form through the globals the frame reads, °C,
    // German, device row 3, dialogs answered from script, and no pending link step, load state or
    // changes.
    void SetUp() override
    {
        core = std::make_unique<TCoreForm>(QStringList{QStringLiteral("parvisto")});
        CoreForm = core.get();
        CoreForm->TemperatureUnit = 0;
        CurrentLanguage = QStringLiteral("de");
        link = std::make_unique<TModbusForm>();
        ModbusForm = link.get();
        setDialogs(&script);
        CurrentDevice = 3;
        FileModified = false;
        DeviceModified = false;
        LinkStep = 0;
        LoadState = 0;
    }
    // Clears the global pointers before the fixture's members destroy the forms they point to, so
    // nothing later reaches freed objects.
    void TearDown() override
    {
        setDialogs(nullptr);
        OpenServiceWindow = nullptr;
        ModbusForm = nullptr;
        CoreForm = nullptr;
        LinkStep = 0;
    }

    // A ZK73300 file with the given tag and range.
    QString writeFile(const QString &name, const char *tag, float start, float end)
    {
        // Builds a type 2, variant 2 record with the given tag and range and writes it in the
        // ZK73300 family layout into the temporary folder; EXPECT rather than ASSERT lets the
        // function still return the path when the open fails.
        TDeviceData d;
        d.DeviceType = 2;
        d.Variant = 2;
        d.MeasuringPoint = text16FromString(QString::fromUtf8(tag));
        d.PcSet.RangeStart = start;
        d.PcSet.RangeEnd = end;
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(buildTemperatureFile({2, 2, TRecordLayout::ZK73300Family}, d));
        return path;
    }

    pvtest::CleanSettings settings;
    QTemporaryDir dir;
    std::unique_ptr<TCoreForm> core;
    std::unique_ptr<TModbusForm> link;
    ScriptedDialogs script;
};

} // namespace

TEST_F(EditorFrame, CreationArmsTheStartupTickAndTheFirstTickDoesTheStartupWork)
{
    // Construction alone only sets up the record and arms the 100 ms start-up tick; the diagram
    // stays invalid until that tick draws it.
    TTestEditor ed;
    EXPECT_EQ(ed.calls, QStringList{QStringLiteral("InitDeviceRecord")});
    EXPECT_EQ(ed.DevTimerTag, TTemperatureEditorForm::TagStartupPending);
    EXPECT_TRUE(ed.DevTimer->isActive());
    EXPECT_EQ(ed.DevTimer->interval(), 100);
    EXPECT_FALSE(ed.DiagramValid());
    ASSERT_NE(ed.ItemHint, nullptr);
    EXPECT_EQ(ed.ClientArea->size(), QSize(774, 475));

    ed.calls.clear();
    // Calling the timer slot directly plays the first tick: it runs the start-up hooks in this
    // order, stops the timer and leaves both flags clear.
    ed.DevTimerTimer();
    EXPECT_EQ(ed.calls, (QStringList{QStringLiteral("SetCaptions"), QStringLiteral("InitialSelections"),
                                     QStringLiteral("SensorComboBoxChange"), QStringLiteral("RefreshAll")}));
    EXPECT_EQ(ed.DevTimerTag, TTemperatureEditorForm::TagStartupDone);
    EXPECT_FALSE(ed.DevTimer->isActive());
    EXPECT_FALSE(FileModified);
    EXPECT_FALSE(DeviceModified);
    EXPECT_EQ(ed.Start->value(), 0.0);
    EXPECT_EQ(ed.End->value(), 100.0);
    EXPECT_TRUE(ed.DiagramValid());
    // No port set: no link opened, no handler installed.
    EXPECT_FALSE(ModbusForm->link().Handler);
    // No file is open, so the caption ends with the company name.
    EXPECT_EQ(ed.windowTitle(), QStringLiteral("Parvisto :: ZK 73300 :: ") + QString::fromUtf8(CompanyName));

    // A stray tick of the finished start-up only stops the timer.
    ed.DevTimer->start();
    ed.DevTimerTimer();
    EXPECT_FALSE(ed.DevTimer->isActive());
}

TEST_F(EditorFrame, StartupRangeInFahrenheitKeepsExactCelsius)
{
    // The unit is set to °F before construction and RangeStart is changed after it, so the tick
    // must rebuild the range: the fields show 32 and 212 °F while the record holds exactly 0 and
    // 100 °C, not values converted back from the display.
    CoreForm->TemperatureUnit = 1;
    TTestEditor ed;
    DeviceData.PcSet.RangeStart = 55.0f;
    ed.DevTimerTimer();
    EXPECT_EQ(ed.Start->value(), 32.0);
    EXPECT_EQ(ed.End->value(), 212.0);
    EXPECT_EQ(DeviceData.PcSet.RangeStart, 0.0f);
    EXPECT_EQ(DeviceData.PcSet.RangeEnd, 100.0f);
    // The unit menu follows the unit: MenuItem19 (°F) checked, MenuItem18 (°C) not.
    EXPECT_FALSE(ed.MenuItem18->isChecked());
    EXPECT_TRUE(ed.MenuItem19->isChecked());
}

TEST_F(EditorFrame, CaptionShowsModelFileAndUnsavedChanges)
{
    TTestEditor ed;
    const QString company = QString::fromUtf8(CompanyName);
    const struct {
        const char *file;
        bool modified;
        QString caption;
    } cases[] = {
        {"", false, QStringLiteral("Parvisto :: ZK 73300 :: ") + company},
        {"", true, QStringLiteral("Parvisto :: ZK 73300 :: ") + company}, // no file: never " *"
        {"/data/anlage/TT_12.dat", false, QStringLiteral("Parvisto :: ZK 73300 - TT_12.dat")},
        {"/data/anlage/TT_12.dat", true, QStringLiteral("Parvisto :: ZK 73300 - TT_12.dat *")},
    };
    // Only a file name adds " - name", and the asterisk needs both a file and FileModified.
    for (const auto &c : cases) {
        CoreForm->FileName = QString::fromUtf8(c.file);
        FileModified = c.modified;
        ed.UpdateCaption();
        EXPECT_EQ(ed.windowTitle(), c.caption) << c.file << c.modified;
    }
}

TEST_F(EditorFrame, OpenAtStartLoadsTheFileOnTheFirstTick)
{
    // The file name holds a space; the tag "TT 12" must come back into the edit unchanged and the
    // caption shows only the file's bare name.
    const QString path = writeFile(QStringLiteral("TT 12.dat"), "TT 12", -50.0f, 150.0f);
    CoreForm->OpenAtStart = true;
    // OpenAtStart takes its path from SaveDialog1.fileName, and the tick must clear the flag after
    // loading without any message.
    CoreForm->SaveDialog1.fileName = path;
    TTestEditor ed;
    ed.DevTimerTimer();
    EXPECT_FALSE(CoreForm->OpenAtStart);
    EXPECT_EQ(CoreForm->FileName, path);
    EXPECT_EQ(ed.EditMessStelle->text(), QStringLiteral("TT 12"));
    EXPECT_EQ(ed.Start->value(), -50.0);
    EXPECT_EQ(ed.End->value(), 150.0);
    EXPECT_FALSE(FileModified);
    EXPECT_EQ(ed.windowTitle(), QStringLiteral("Parvisto :: ZK 73300 - TT 12.dat"));
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(EditorFrame, OpenAtStartWithARefusedFileKeepsTheDefaults)
{
    // Two bytes are not a valid record file: the tick must show exactly one error message, leave
    // no current file and keep InitDeviceRecord's defaults with both flags clear.
    QFile f(dir.filePath(QStringLiteral("kaputt.dat")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x01\x02");
    f.close();
    CoreForm->OpenAtStart = true;
    CoreForm->SaveDialog1.fileName = f.fileName();
    TTestEditor ed;
    ed.DevTimerTimer();
    EXPECT_EQ(script.messages(), QStringList{editorframe::rsdateifehlerhaft.text()});
    EXPECT_TRUE(CoreForm->FileName.isEmpty());
    EXPECT_EQ(ed.End->value(), 100.0);
    EXPECT_EQ(DeviceData.PcSet.RangeEnd, 100.0f);
    EXPECT_FALSE(FileModified);
    EXPECT_FALSE(DeviceModified);
}

TEST_F(EditorFrame, SaveQuestionAnswers)
{
    const QString target = dir.filePath(QStringLiteral("gesichert.dat"));
    // The question box's own close box (and Escape) give its cancel result.
    const auto closeBox = [](QDialog *box) {
        box->show();
        box->close();
        EXPECT_TRUE(box->isHidden());
        EXPECT_EQ(box->result(), TDialogForm::ResultCancel);
        return box->result();
    };
    const struct {
        const char *what;
        ScriptedDialogs::ModalAnswer answer;
        const char *file; // nullptr: no save dialog expected; "": cancelled
        bool result;
        bool written;
    } cases[] = {
        {"Ja", TDialogForm::ResultYes, "gesichert.dat", true, true},
        {"Ja, save dialog cancelled", TDialogForm::ResultYes, "", false, false},
        {"Nein", TDialogForm::ResultNo, nullptr, true, false},
        {"Abbrechen", TDialogForm::ResultCancel, nullptr, false, false},
        {"close box", closeBox, nullptr, false, false},
    };
    // Each case starts without the target file and with a new editor after its start-up tick, with
    // both flags set so that the question is asked.
    for (const auto &c : cases) {
        QFile::remove(target);
        TTestEditor ed;
        ed.DevTimerTimer();
        FileModified = true;
        DeviceModified = true;
        script.clearShown();
        script.answerModal(c.answer);
        // Only the cases that expect the save dialog queue an answer for it; an empty name cancels
        // that dialog.
        if (c.file)
            script.answerFile(*c.file ? target : QString());
        // Ja with a chosen file and Nein return true, while Abbrechen, the close box and a
        // cancelled save dialog return false; only a written file clears FileModified.
        EXPECT_EQ(ed.AskSaveData(), c.result) << c.what;
        EXPECT_EQ(QFile::exists(target), c.written) << c.what;
        EXPECT_EQ(FileModified, !c.written) << c.what;
        // The ZK editors save like "Speichern unter ...": the dialog always opens.
        const bool dialogShown = std::any_of(script.shown().begin(), script.shown().end(),
                                             [](const auto &s) { return s.kind == QStringLiteral("save"); });
        EXPECT_EQ(dialogShown, c.file != nullptr) << c.what;
        // Drops the current file the Ja case set, so the next case again starts without one.
        CoreForm->FileName.clear();
    }
    // Nothing changed: no question at all.
    TTestEditor ed;
    // With FileModified false the call returns true without showing anything.
    FileModified = false;
    script.clearShown();
    EXPECT_TRUE(ed.AskSaveData());
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(EditorFrame, TheQuestionBoxIsSetUpForTheSaveQuestion)
{
    TTestEditor ed;
    FileModified = true;
    // The scripted answer inspects the question box before answering Abbrechen, which makes
    // AskSaveData return false.
    script.answerModal([](QDialog *d) {
        auto *box = qobject_cast<TDialogForm *>(d);
        EXPECT_NE(box, nullptr);
        if (box) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Parvisto"));
            EXPECT_EQ(box->Label1->text(), editorframe::rsmoechtensieihredaten.text());
            EXPECT_EQ(box->ButtonYes->text(), editorframe::rsja.text());
            EXPECT_EQ(box->ButtonNo->text(), editorframe::rsnein.text());
            EXPECT_EQ(box->ButtonCancel->text(), editorframe::rsabbrechen.text());
            EXPECT_TRUE(box->ButtonYes->isDefault());
        }
        return TDialogForm::ResultCancel;
    });
    EXPECT_FALSE(ed.AskSaveData());
}

TEST_F(EditorFrame, ClosingAsksToSaveAndRemovesTheHandler)
{
    TTestEditor ed;
    ed.InstallResponseHandler();
    FileModified = true;
    script.answerModal(TDialogForm::ResultCancel); // the close box of the question
    // A cancelled question keeps the form open and the response handler in place.
    EXPECT_FALSE(ed.FormCloseQuery());
    EXPECT_TRUE(ModbusForm->link().Handler);
    script.answerModal(TDialogForm::ResultNo);
    // Nein lets the form close and takes the editor's handler off the link.
    EXPECT_TRUE(ed.FormCloseQuery());
    EXPECT_FALSE(ModbusForm->link().Handler);
    // The transfer question is not asked on closing.
    DeviceModified = true;
    FileModified = false;
    script.clearShown();
    EXPECT_TRUE(ed.FormCloseQuery());
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(EditorFrame, FailedSaveChangesNothing)
{
    TTestEditor ed;
    ed.DevTimerTimer();
    FileModified = true;
    DeviceModified = true;
    CoreForm->FileName.clear();
    const auto recent = core->RecentFiles;
    // The path runs through folders that do not exist, so writing fails: one error message, and
    // the file name, both flags and the recent list stay as they were.
    script.answerFile(dir.filePath(QStringLiteral("gibt/es/nicht.dat")));
    EXPECT_FALSE(ed.SaveButtonClick(ed.MenuItem5));
    EXPECT_EQ(script.messages(), QStringList{editorframe::rsfehlerbeimschreibend.text()});
    EXPECT_TRUE(CoreForm->FileName.isEmpty());
    EXPECT_TRUE(FileModified);
    EXPECT_TRUE(DeviceModified);
    EXPECT_EQ(core->RecentFiles, recent);
}

TEST_F(EditorFrame, SaveRulesBySender)
{
    TTestEditor ed;
    ed.DevTimerTimer();
    const QString first = dir.filePath(QStringLiteral("erste.dat"));
    script.answerFile(first);
    FileModified = DeviceModified = true;
    ASSERT_TRUE(ed.SaveButtonClick(ed.MenuItem4)); // no current file: the dialog opens
    // A save through the dialog sets the current file, clears both flags, puts the file first in
    // the recent list and points the open dialog at its folder.
    EXPECT_EQ(CoreForm->FileName, first);
    EXPECT_FALSE(FileModified);
    EXPECT_FALSE(DeviceModified);
    EXPECT_EQ(core->RecentFiles[0], first);
    EXPECT_EQ(CoreForm->OpenDialog1.initialDir, dir.path());

    // "Speichern" with a current file writes without a dialog and keeps DeviceModified.
    FileModified = DeviceModified = true;
    script.clearShown();
    // With a current file the same entry writes straight to it; only FileModified is cleared.
    ASSERT_TRUE(ed.SaveButtonClick(ed.MenuItem4));
    EXPECT_TRUE(script.shown().empty());
    EXPECT_TRUE(DeviceModified);
    EXPECT_FALSE(FileModified);

    // The ZK editors' "Datensatz speichern" always asks.
    script.answerFile(QString());
    // An empty answer cancels the dialog: the click returns false and the current file stays.
    EXPECT_FALSE(ed.SaveButtonClick(ed.SaveButton));
    EXPECT_EQ(CoreForm->FileName, first);
}

TEST_F(EditorFrame, DefaultFileName)
{
    const QDate day(2024, 3, 5);
    // The tag is trimmed, inner spaces become underscores and / and : are dropped, e.g. " a/b:c "
    // gives "abc"; a blank tag leaves out both the tag and its underscore, and the fixed day
    // appears as year-month-day.
    const struct {
        int row;
        const char *tag;
        const char *name;
    } cases[] = {
        {3, "TT 12", "TT_12_ZK_73300_2024-03-05.dat"},
        {3, "  ", "ZK_73300_2024-03-05.dat"},
        {4, " a/b:c ", "abc_ZK_73500_2024-03-05.dat"},
        {0, "", "-_2024-03-05.dat"}, // the built-in table names the Z81K73400 row "-"
    };
    for (const auto &c : cases) {
        CurrentDevice = c.row;
        TTestEditor ed(c.row);
        DeviceData.MeasuringPoint = text16FromString(QString::fromUtf8(c.tag));
        EXPECT_EQ(ed.DefaultFileName(day), QString::fromUtf8(c.name)) << c.tag;
    }
}

TEST_F(EditorFrame, LoadButtonAsksFirstAndStopsOnCancel)
{
    const QString path = writeFile(QStringLiteral("x.dat"), "X1", 10.0f, 90.0f);
    TTestEditor ed;
    ed.DevTimerTimer();
    FileModified = DeviceModified = true;
    // "Nein" to saving, "Abbrechen" to the transfer: no open dialog.
    script.answerModal(TDialogForm::ResultNo);
    script.answerModal(TDialogForm::ResultCancel);
    // The second question, about the transfer, gets Abbrechen, so no open dialog is shown and the
    // record keeps its start of 0.
    ed.LoadButtonClick();
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].kind, QStringLiteral("modal"));
    EXPECT_EQ(script.shown()[1].kind, QStringLiteral("modal"));
    EXPECT_EQ(DeviceData.PcSet.RangeStart, 0.0f);

    // "Nein" twice, then the file.
    script.answerModal(TDialogForm::ResultNo);
    script.answerModal(TDialogForm::ResultNo);
    script.answerFile(path);
    ed.calls.clear();
    ed.LoadButtonClick();
    EXPECT_EQ(DeviceData.PcSet.RangeStart, 10.0f);
    EXPECT_EQ(CoreForm->FileName, path);
    // After loading, the save dialog is prepared with the bare name and the folder of the loaded
    // file.
    EXPECT_EQ(CoreForm->SaveDialog1.fileName, QStringLiteral("x.dat"));
    EXPECT_EQ(CoreForm->SaveDialog1.initialDir, dir.path());
    EXPECT_TRUE(ed.calls.contains(QStringLiteral("RecordToControls")));
    // The refilled controls count as changes.
    EXPECT_TRUE(FileModified);
    EXPECT_EQ(ed.windowTitle(), QStringLiteral("Parvisto :: ZK 73300 - x.dat *"));
}

TEST_F(EditorFrame, LoadWaitsForTheWriteTheTransferQuestionStarted)
{
    const QString path = writeFile(QStringLiteral("y.dat"), "Y", 20.0f, 80.0f);
    TTestEditor ed;
    ed.DevTimerTimer();
    DeviceModified = true;
    float rangeWhenWriteEnded = -1;
    // The saving hook plays a device write that keeps LinkStep at 7 for 60 ms; the single shot
    // records the range the write saw and ends the step.
    ed.onSave = [&] {
        LinkStep = 7; // the write chain runs on the record
        QTimer::singleShot(60, [&] {
            rangeWhenWriteEnded = DeviceData.PcSet.RangeStart;
            LinkStep = 0;
        });
    };
    script.answerModal(TDialogForm::ResultYes);
    script.answerFile(path);
    // Ja answers the transfer question and starts that write; the load must wait until LinkStep is
    // back at 0, so the write still reads RangeStart 0 and only afterwards the file's 20 lands in
    // the record.
    ed.LoadButtonClick();
    EXPECT_EQ(rangeWhenWriteEnded, 0.0f); // the write saw the record as it was
    EXPECT_EQ(DeviceData.PcSet.RangeStart, 20.0f);
}

TEST_F(EditorFrame, WaitingForARead)
{
    TTestEditor ed;
    ed.DevTimerTimer();
    // WaitForRead sets LoadState 1 and runs the timer every 500 ms.
    ed.WaitForRead();
    EXPECT_EQ(LoadState, 1);
    EXPECT_EQ(ed.DevTimer->interval(), 500);
    ed.calls.clear();
    ed.DevTimerTimer(); // LoadState 1: nothing, the timer keeps running
    EXPECT_TRUE(ed.calls.isEmpty());
    EXPECT_TRUE(ed.DevTimer->isActive());
    LoadState = 3;
    ed.DevTimerTimer(); // the read's end has shown its record: the tick only ends the wait
    EXPECT_FALSE(ed.calls.contains(QStringLiteral("RecordToControls")));
    EXPECT_EQ(LoadState, 0);
    EXPECT_FALSE(ed.DevTimer->isActive());
}

TEST_F(EditorFrame, ServiceWindowsGetTheModelAndTheHandlerComesBack)
{
    TTestEditor ed;
    std::vector<TServiceLaunch> launched;
    // Replaces the global launch function, so no real service window opens and each launch is
    // recorded along with the editor it came from.
    OpenServiceWindow = [&](QWidget *editor, const TServiceLaunch &l) {
        EXPECT_EQ(editor, &ed);
        launched.push_back(l);
        ModbusForm->SetResponseHandler({}); // the service window removes its own
    };
    // The diagnosis entry launches first, then MenuItem13, which on this row is the simulation
    // entry.
    ed.MenuDeviceDiagClick();
    ASSERT_TRUE(ed.MenuItem13 != nullptr);
    ed.MenuItem13->trigger();
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0].kind, TServiceLaunch::Diagnosis);
    EXPECT_EQ(launched[1].kind, TServiceLaunch::Simulation);
    for (const TServiceLaunch &l : launched) {
        // Both launches carry the model's type 2 and variant 2, OEM -1 and the zk73300 help
        // folder.
        EXPECT_EQ(l.ExpectedType, 2);
        EXPECT_EQ(l.ExpectedVariant, 2);
        EXPECT_EQ(l.ExpectedOem, -1);
        EXPECT_EQ(l.HelpFolder, QStringLiteral("zk73300"));
    }
    // No port: the diagnosis shows the status bar's port text in brackets.
    EXPECT_TRUE(launched[0].mwTemp.startsWith(u'(')) << launched[0].mwTemp.toStdString();
    EXPECT_TRUE(launched[0].mwTemp.endsWith(u')'));
    EXPECT_TRUE(launched[1].mwTemp.isEmpty());
    // Afterwards the editor's own handler is installed again.
    ASSERT_TRUE(ModbusForm->link().Handler);
    // Feeding the handler a five-byte answer must reach the editor's DeviceResponse exactly once.
    const uint8_t answer[5] = {68, 3, 0, 0, 0};
    ModbusForm->link().Handler(answer, 0, 5);
    EXPECT_EQ(ed.responses, 1);
}

TEST_F(EditorFrame, UnitSwitchTicksTheEntryAndReappliesTheSensor)
{
    TTestEditor ed;
    ed.DevTimerTimer();
    ed.calls.clear();
    // Switching to °F calls only SensorComboBoxChange, which refills the range fields in the new
    // unit.
    ed.MenuItem19->trigger();
    EXPECT_EQ(CoreForm->TemperatureUnit, 1);
    EXPECT_TRUE(ed.MenuItem19->isChecked());
    EXPECT_FALSE(ed.MenuItem18->isChecked());
    EXPECT_EQ(ed.calls, QStringList{QStringLiteral("SensorComboBoxChange")});
    ed.MenuItem18->trigger();
    EXPECT_EQ(CoreForm->TemperatureUnit, 0);
    EXPECT_TRUE(ed.MenuItem18->isChecked());
}

TEST_F(EditorFrame, MeasuringPointTakesTheEditsBytes)
{
    TTestEditor ed;
    FileModified = DeviceModified = false;
    // Fifteen letters plus Ä: the record keeps only the fifteen letters.
    ed.EditMessStelle->setText(QStringLiteral("ABCDEFGHIJKLMNO\u00c4"));
    EXPECT_EQ(text16ToString(DeviceData.MeasuringPoint), QStringLiteral("ABCDEFGHIJKLMNO"));
    // Nineteen letters are cut to sixteen in the edit, and neither edit sets a modified flag.
    ed.EditMessStelle->setText(QStringLiteral("ABCDEFGHIJKLMNOPQRS"));
    EXPECT_EQ(ed.EditMessStelle->text().size(), 16);
    EXPECT_FALSE(FileModified);
    EXPECT_FALSE(DeviceModified);
}

TEST_F(EditorFrame, DevicePictureHintsAndOverlay)
{
    TTestEditor ed;
    ed.LoadDevicePictures();
    EXPECT_TRUE(ed.Image1Overlay->isHidden());
    // At (19, 140) the picture has a hint spot: the overlay shows and the tooltip gets that spot's
    // text.
    ed.Image1MouseMove(19, 140);
    EXPECT_FALSE(ed.Image1Overlay->isHidden());
    EXPECT_TRUE(ed.Image1ShowHint);
    EXPECT_EQ(ed.Image1->toolTip(), QStringLiteral("(1) Eingang"));
    // At (40, 140) the spot is left: the tooltip empties, but Image1Hint keeps the last text until
    // the mouse leaves the picture.
    ed.Image1MouseMove(40, 140);
    EXPECT_FALSE(ed.Image1ShowHint);
    EXPECT_EQ(ed.Image1Hint, QStringLiteral("(1) Eingang")); // the text stays
    EXPECT_TRUE(ed.Image1->toolTip().isEmpty());
    ed.ValueLabel->setText(QStringLiteral("x"));
    ed.Image1MouseLeave();
    EXPECT_TRUE(ed.Image1Overlay->isHidden());
    EXPECT_TRUE(ed.Image1Hint.isEmpty());
    EXPECT_EQ(ed.ValueLabel->text(), QStringLiteral("x")); // only the Z81K73400 clears it
    // A language switch reloads the pictures and hides the overlay.
    ed.Image1MouseMove(19, 140);
    ed.ApplyLanguage();
    EXPECT_TRUE(ed.Image1Overlay->isHidden());
}

TEST_F(EditorFrame, DiagramHoverAndDipPictures)
{
    TTestEditor ed;
    ed.DevTimerTimer();
    // Column 167 is the middle of the 0 to 100 range, so the label shows the caption hook's "50 /
    // 10"; row 5 lies above the plot and empties the label.
    ed.DiagrammImageMouseMove(167, 60);
    EXPECT_EQ(ed.ValueLabel->text(), QStringLiteral("50 / 10"));
    ed.DiagrammImageMouseMove(167, 5);
    EXPECT_TRUE(ed.ValueLabel->text().isEmpty());
    ed.DiagrammImageMouseMove(167, 60);
    ed.DiagrammImageMouseLeave();
    EXPECT_TRUE(ed.ValueLabel->text().isEmpty());

    ASSERT_NE(ed.PCLabel, nullptr);
    EXPECT_TRUE(ed.PCLabel->isHidden());
    // DipWordPcModeOnly shows the PC label and paints the sampled pixel of the S1 picture yellow;
    // word 0 hides the label and turns that pixel gray.
    ed.dipWord = DipWordPcModeOnly;
    ed.RefreshAll();
    EXPECT_FALSE(ed.PCLabel->isHidden());
    EXPECT_EQ(ed.DipS1Picture.pixelColor(5, 12), QColor(255, 255, 0));
    ed.dipWord = 0;
    ed.RefreshAll();
    EXPECT_TRUE(ed.PCLabel->isHidden());
    EXPECT_EQ(ed.DipS1Picture.pixelColor(5, 12), QColor(128, 128, 128));
}

TEST_F(EditorFrame, WithAPortTheFirstTickOpensTheLinkAndInstallsTheHandler)
{
    // A simulated ZK 73300 supplies a port; the first tick opens the link and installs the
    // editor's handler, and CloseLink ends the link before the device goes out of scope.
    devsim::Device dev(devsim::Model::ZK73300);
    ASSERT_TRUE(dev.start());
    ModbusForm->PortName = dev.portPath();
    TTestEditor ed;
    ed.DevTimerTimer();
    EXPECT_TRUE(ModbusForm->isOpen());
    ASSERT_TRUE(ModbusForm->link().Handler);
    const uint8_t answer[5] = {68, 3, 0, 0, 0};
    ModbusForm->link().Handler(answer, 0, 5);
    EXPECT_EQ(ed.responses, 1);
    ModbusForm->CloseLink();
}

TEST_F(EditorFrame, EscapeAndTheCloseBoxAskOnce)
{
    TTestEditor ed;
    ed.show();
    FileModified = true;
    script.answerModal(TDialogForm::ResultCancel);
    // Escape and the close box each ask the question once, and Abbrechen keeps the form visible.
    ed.reject(); // Escape
    EXPECT_TRUE(ed.isVisible());
    script.answerModal(TDialogForm::ResultCancel);
    EXPECT_FALSE(ed.close()); // the close box
    EXPECT_TRUE(ed.isVisible());
    script.clearShown();
    script.answerModal(TDialogForm::ResultNo);
    // Nein closes the form after a single question, and the start-up timer ends up stopped.
    EXPECT_TRUE(ed.close());
    EXPECT_FALSE(ed.isVisible());
    EXPECT_EQ(script.shown().size(), 1u);
    EXPECT_FALSE(ed.DevTimer->isActive());
}

TEST_F(EditorFrame, TheZ81KEditorsSaveTheCurrentFileWithoutADialog)
{
    // Row 1 is a Z81K editor: with a current file, Ja writes straight to it without a save dialog,
    // and DeviceModified stays set.
    CurrentDevice = 1;
    TTestEditor ed(1);
    const QString current = dir.filePath(QStringLiteral("aktuell.dat"));
    CoreForm->FileName = current;
    FileModified = true;
    DeviceModified = true;
    script.answerModal(TDialogForm::ResultYes);
    EXPECT_TRUE(ed.AskSaveData());
    EXPECT_EQ(script.shown().size(), 1u); // the question only
    EXPECT_TRUE(QFile::exists(current));
    EXPECT_FALSE(FileModified);
    EXPECT_TRUE(DeviceModified); // no dialog confirmed
    // Their "Datensatz speichern" writes the current file too.
    script.clearShown();
    EXPECT_TRUE(ed.SaveButtonClick(ed.SaveButton));
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(EditorFrame, LeavingTheZ81K73400PictureAlsoEmptiesTheDiagramValue)
{
    // Row 0 builds no simulation entry, item hint or PC label, and leaving its picture also
    // empties the diagram value.
    CurrentDevice = 0;
    TTestEditor ed(0);
    EXPECT_EQ(ed.MenuItem13, nullptr); // no simulation entry
    EXPECT_EQ(ed.ItemHint, nullptr);
    EXPECT_EQ(ed.PCLabel, nullptr);
    // (24, 2) is one of this picture's hint spots.
    ed.Image1MouseMove(24, 2);
    EXPECT_EQ(ed.Image1->toolTip(), QStringLiteral("(8) Hilfsenergie -"));
    ed.ValueLabel->setText(QStringLiteral("x"));
    ed.Image1MouseLeave();
    EXPECT_TRUE(ed.ValueLabel->text().isEmpty());
}

TEST_F(EditorFrame, SwitchingTheUnitNeverChangesAStoredCelsiusValue)
{
    TTestEditor ed;
    ed.DevTimerTimer();
    // 0.05 °C shows as 32.09 °F, which the one-decimal field rounds to 32.1.
    const struct {
        float start, end;     // stored °C
        float startAfter, endAfter;
    } cases[] = {
        {0.05f, 99.97f, 0.05f, 99.97f},
        {-17.3f, 333.33f, -17.3f, 333.33f},
        {-250.0f, 900.0f, -200.0f, 850.0f}, // outside the limits: clamped and stored
    };
    for (const auto &c : cases) {
        DeviceData.PcSet.RangeStart = c.start;
        DeviceData.PcSet.RangeEnd = c.end;
        // Three round trips between °F and °C must leave in-range values exactly as stored; values
        // beyond the limits come back clamped to -200 and 850 °C, the bounds setLimits gives.
        for (int i = 0; i < 3; ++i) {
            ed.MenuItem19->trigger();
            ed.MenuItem18->trigger();
        }
        EXPECT_EQ(DeviceData.PcSet.RangeStart, c.startAfter) << c.start;
        EXPECT_EQ(DeviceData.PcSet.RangeEnd, c.endAfter) << c.end;
    }
}

TEST_F(EditorFrame, MenuItemsCarryEachEditorsNames)
{
    const struct {
        int row;
        const char *name;
        const char *text;
    } cases[] = {
        {0, "MenuItem12", "Deutsch"}, {0, "MenuItem13", "English"}, {0, "MenuItem18", "Français"},
        {0, "MenuItem14", "Hilfethemen Online"}, {0, "MenuItem15", "Zur Webseite"},
        {0, "MenuItem17", "Über Parvisto ..."},
        {1, "MenuItem19", "Français"}, {1, "MenuItem13", "Simulation ..."},
        {1, "MenuItem18", "Über Parvisto ..."},
        {3, "MenuItem22", "Français"}, {3, "MenuItem18", "°C"}, {3, "MenuItem19", "°F"},
        {3, "MenuItem15", "Hilfethemen Online"}, {3, "MenuItem21", "Über Parvisto ..."},
    };
    for (const auto &c : cases) {
        // Each row numbers its menu actions differently, so one name carries different texts:
        // MenuItem18 is Français on row 0, the about entry on row 1 and °C on row 3.
        CurrentDevice = c.row;
        TTestEditor ed(c.row);
        auto *a = ed.findChild<QAction *>(QString::fromLatin1(c.name));
        ASSERT_NE(a, nullptr) << c.row << " " << c.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(c.text)) << c.row << " " << c.name;
    }
    // The language entries tell the main window their language by their Tag.
    TTestEditor ed(3);
    // Tags 0, 1 and 2 go to the three language entries in order.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ed.LanguageItems[i]->property("Tag").toInt(), i);
}
