// The frame of the limit-value and two-channel editors with a small family of
// its own (a record of identity, status and measuring point; a read of the
// identification block and the measuring point; a write of the measuring point
// and, in PC mode, the closing command), against the simulated device on its
// pseudo-terminal: acceptance of the identified device, the failure texts, the
// write's refusals, the timer tasks, the hidden print entry's short cut.
#include "editors/frame/editorframetexts.h"
#include "device.h"
#include "editors/frame/ui/limittwochannelframe.h"
#include "link/answercheck.h"
#include "link/requestchain.h"
#include "support/editorwindowtest.h"
#include "support/popupanswer.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTextEdit>

using namespace pv;

namespace {

// Defaults of type 4 and variant 2 match the identification 0x0204, which the ZV58300 editor
// accepts. SerialHigh holds the first register of the identification answer.
struct TestRecord {
    uint8_t DeviceType = 4, Variant = 2, OemNumber = 0, HardwareLetter = ' ';
    uint16_t Firmware = 0;
    int Status = 1;
    QString MeasuringPoint;
    uint16_t SerialHigh = 0;
};

// Works on its own copy of the frame's record. The frame receives the result only through
// TakeChainEnd, so a chain that never finishes leaves Record as it was.
class ReadChain : public RequestChain {
public:
    explicit ReadChain(TestRecord base) : m_scratch(std::move(base)) {}
    // Step 20 asks for 10 registers from 3002. After its answer, step 5 asks for the 8
    // measuring-point registers from 5150.
    ModbusRequest start() override { return ask(20, 3002, 10).next; }
    const TestRecord &record() const { return m_scratch; }

protected:
    ChainResult take(int step, const uint8_t *buf) override
    {
        if (step == 20) {
            m_scratch.SerialHigh = answerRegister(buf, 0);
            return ask(5, 5150, 8);
        }
        // The 16 text bytes follow the address, function and byte-count bytes of the read answer.
        // The text is cut at the first NUL; if there is none, left(-1) keeps all 16 bytes.
        // Registers "TK" followed by zeros therefore give "TK".
        const QByteArray text(reinterpret_cast<const char *>(buf + 3), 16);
        m_scratch.MeasuringPoint = QString::fromLatin1(text.left(text.indexOf('\0'))).trimmed();
        return done();
    }

private:
    TestRecord m_scratch;
};

class WriteChain : public RequestChain {
public:
    WriteChain(QString tag, bool pcMode) : m_tag(std::move(tag)), m_pcMode(pcMode) {}
    ModbusRequest start() override
    {
        std::vector<uint16_t> words;
        // Pads the tag to 16 characters with spaces, or truncates it, and packs two Latin-1
        // characters into each of 8 words, high byte first. "TANK 1" gives 'T' << 8 | 'A' as its
        // first word.
        const QByteArray t = m_tag.leftJustified(16, u' ', true).toLatin1();
        for (int i = 0; i < 16; i += 2)
            words.push_back(uint16_t(uint8_t(t[i]) << 8 | uint8_t(t[i + 1])));
        return next(7, writeManyRequest(5150, words)).next;
    }
    bool pcMode() const { return m_pcMode; }

protected:
    // After the measuring-point write (step 7), PC mode sends the closing command as step 13.
    // Otherwise, or after step 13, the chain ends.
    ChainResult take(int step, const uint8_t *) override
    {
        if (step == 7 && m_pcMode)
            return next(13, closingCommandRequest());
        return done();
    }

private:
    QString m_tag;
    bool m_pcMode;
};

// Keeps the family's record in Record, logs the names of the overridden steps in calls, and counts
// print clicks in prints. ReadDataFile always returns the file-error text, so loading a parameter
// file fails with it.
class TestFrame : public TLimitTwoChannelFrame {
public:
    explicit TestFrame(int row) : TLimitTwoChannelFrame(*limitTwoChannelModel(row)) { FormCreate(); }

    TestRecord Record;
    QStringList calls;
    int prints = 0;

    void InitDeviceRecord() override { Record = TestRecord{}; }
    void SetCaptions() override {}
    void RecordToControls() override
    {
        calls << QStringLiteral("RecordToControls");
        EditMessStelle->setText(Record.MeasuringPoint);
    }
    void RefreshAll() override { calls << QStringLiteral("RefreshAll"); }
    QString MeasuringPointText() const override { return Record.MeasuringPoint; }
    void SetMeasuringPoint(const QString &text) override { Record.MeasuringPoint = text; }
    QString ReadDataFile(const QString &) override { return editorframe::rsdateifehlerhaft; }
    QByteArray FileBytes() override { return {}; }
    void TakeIdentity(const TDeviceIdentity &id) override
    {
        Record.DeviceType = id.DeviceType;
        Record.Variant = id.Variant;
        Record.OemNumber = id.OemNumber;
        Record.HardwareLetter = id.HardwareLetter;
        Record.Firmware = id.Firmware;
    }
    int RecordStatus() const override { return Record.Status; }
    void SetRecordStatus(int status) override { Record.Status = status; }
    void ControlsToRecord() override { calls << QStringLiteral("ControlsToRecord"); }
    QString DeviceInformationText() const override { return Record.MeasuringPoint; }
    std::unique_ptr<RequestChain> MakeReadChain() override { return std::make_unique<ReadChain>(Record); }
    std::unique_ptr<RequestChain> MakeWriteChain(bool pcMode) override
    {
        return std::make_unique<WriteChain>(Record.MeasuringPoint, pcMode);
    }
    QString TakeChainEnd(const RequestChain &chain, bool read) override
    {
        if (read) {
            // The cast holds because this frame's chains come only from MakeReadChain and
            // MakeWriteChain.
            Record = static_cast<const ReadChain &>(chain).record();
            return {};
        }
        // A non-empty text here marks a write that sent only the tag. The DIP-mode test finds this
        // text in the popup memo.
        return static_cast<const WriteChain &>(chain).pcMode() ? QString() : QStringLiteral("only the tag");
    }
    void CheckConfigError() override
    {
        calls << QStringLiteral("CheckConfigError");
        TLimitTwoChannelFrame::CheckConfigError();
    }
    void MenuItem8Click() override { ++prints; }
};

// Rows of the model table, used both for CurrentDevice and for building the frame.
constexpr int ZV58300 = 7, ZV58500 = 8, ZP36500 = 10, ZP6150 = 11;

class LimitTwoChannelFrame : public pvtest::DeviceEditorWindowTest {
protected:
    // With withDevice false, the simulator is not started, so reads and writes find no port.
    std::unique_ptr<TestFrame> open(int row, devsim::Model model, bool withDevice = true)
    {
        if (withDevice) {
            dev.setModel(model);
            startDevice();
        }
        CurrentDevice = row;
        auto f = std::make_unique<TestFrame>(row);
        f->DevTimerTimer();
        return f;
    }
    // Lets the popup's timer run until it has ended (bounded).
    void runPopupOut()
    {
        // At most 40 advances of 500 ms, which is 20 seconds of popup time.
        for (int i = 0; i < 40 && PopupForm->state() == TPopupForm::State::Running; ++i)
            PopupForm->Timer1->advance(500);
    }
    QString memo() const { return PopupForm->Memo1->toPlainText(); }
};

} // namespace

TEST_F(LimitTwoChannelFrame, AcceptanceOfTheIdentifiedDevice)
{
    struct Case {
        uint16_t typeVariant; // register 3000: variant << 8 | type
        uint8_t oem;
        bool accepted;
        int status;
    };
    const Case cases[] = {
        {0x0204, 0, true, 1},
        {0x0304, 0, false, 0},  // a ZV58500 at the ZV58300 editor
        {0x020D, 0, false, 0},  // another type
        {0x0204, 6, false, 0},  // OEM number 6
        {0x8204, 0, false, 2},  // customer-specific variant
    };
    auto ed = open(ZV58300, devsim::Model::ZV58300);
    for (const Case &c : cases) {
        // Tags each case as, for example, 0x0204 * 100 + 6 = 51606.
        SCOPED_TRACE(c.typeVariant * 100 + c.oem);
        dev.setReg(3000, c.typeVariant);
        // The measuring point is set to "TK" followed by zero registers, so an accepted read trims
        // it to "TK".
        dev.setIdentity(c.oem, 'B', 0x0312);
        dev.setReg(5150, uint16_t('T' << 8 | 'K'));
        for (uint16_t r = 5151; r < 5158; ++r)
            dev.setReg(r, 0);
        ed->DeviceLoadData();
        pvtest::waitForChainEnd(*ed);
        runPopupOut();
        EXPECT_EQ(ed->Record.Status, c.status);
        EXPECT_EQ(ed->Record.Variant, uint8_t(c.typeVariant >> 8)); // the identity found, also when refused
        EXPECT_EQ(ed->Record.OemNumber, c.oem);
        if (c.accepted) {
            EXPECT_EQ(PopupForm->state(), TPopupForm::State::Succeeded);
            EXPECT_EQ(ed->Record.MeasuringPoint, QStringLiteral("TK"));
            EXPECT_EQ(ed->EditMessStelle->text(), QStringLiteral("TK"));
            // An accepted read ends with LoadState 3. It is reset to 0 after each case so the next
            // case starts clean.
            EXPECT_EQ(LoadState, 3);
        } else {
            EXPECT_EQ(PopupForm->state(), TPopupForm::State::Failed);
            EXPECT_TRUE(memo().contains(TPopupForm::failureText(c.status))) << memo().toStdString();
            // A failed read changes nothing but the identity and the status.
            EXPECT_EQ(ed->Record.MeasuringPoint, QStringLiteral("TK"));
        }
        PopupForm->hide();
        LoadState = 0;
    }
}

TEST_F(LimitTwoChannelFrame, AReadWithoutPortRunsOutWithTheRecordsStatus)
{
    auto ed = open(ZV58300, devsim::Model::ZV58300, false);
    // With no port, the failure text follows the status already in the record, here 2.
    ed->Record.Status = 2;
    ed->DeviceLoadData();
    runPopupOut();
    EXPECT_EQ(PopupForm->state(), TPopupForm::State::Failed);
    EXPECT_TRUE(memo().contains(TPopupForm::failureText(2)));
}

TEST_F(LimitTwoChannelFrame, AWriteGoesOnlyToAnIdentifiedDeviceOfTheModel)
{
    auto ed = open(ZV58300, devsim::Model::ZV58300);
    ed->Record.MeasuringPoint = QStringLiteral("TANK 1");

    // Cancelled before "Starten": nothing is sent.
    dev.clearLog();
    {
        // The answer is scoped to the call, so the later writes get their own answers.
        pvtest::PopupAnswer cancel(pvtest::PopupAnswer::Cancel);
        ed->DeviceSaveData();
    }
    EXPECT_TRUE(dev.requests().empty());
    EXPECT_FALSE(ed->ChainRunning());

    // Another device: refused with its status, nothing written.
    dev.setReg(3000, 0x0304);
    const uint16_t tagBefore = dev.reg(5150);
    dev.clearLog();
    {
        pvtest::PopupAnswer start;
        ed->DeviceSaveData();
    }
    runPopupOut();
    EXPECT_EQ(ed->Record.Status, 0);
    EXPECT_TRUE(memo().contains(TPopupForm::failureText(0)));
    EXPECT_EQ(dev.reg(5150), tagBefore) << "nothing but the identification";
    EXPECT_EQ(dev.reg(8212), 0);

    // The model in PC mode: measuring point, then the closing command.
    dev.setReg(3000, 0x0204);
    dev.setModeValue(0);
    dev.clearLog();
    PopupForm->hide();
    pvtest::PopupAnswer start;
    ed->DeviceSaveData();
    // While the chain runs, the write and read buttons stay disabled until it ends.
    EXPECT_TRUE(ed->ChainRunning());
    EXPECT_FALSE(ed->PutButton->isEnabled());
    EXPECT_FALSE(ed->LoadButton->isEnabled());
    pvtest::waitForChainEnd(*ed);
    EXPECT_TRUE(ed->PutButton->isEnabled());
    EXPECT_EQ(dev.reg(5150), uint16_t('T' << 8 | 'A'));
    // The closing command is what changes this register to 0x43. A DIP-mode write leaves it at 0.
    EXPECT_EQ(dev.reg(8212), 0x43);
    EXPECT_TRUE(ed->calls.contains(QStringLiteral("ControlsToRecord")));
    EXPECT_EQ(ed->Record.Status, 1);
    EXPECT_EQ(LoadState, 1); // a write leaves it
}

TEST_F(LimitTwoChannelFrame, AWriteWithoutPortOrAnswerFailsAtOnce)
{
    auto ed = open(ZV58300, devsim::Model::ZV58300, false);
    // With no port but an earlier identification of the model, the write fails without starting a
    // chain.
    DeviceIdentity.DeviceType = 4; // an earlier identification of the model
    DeviceIdentity.Variant = 2;
    pvtest::PopupAnswer start;
    ed->DeviceSaveData();
    EXPECT_FALSE(ed->ChainRunning());
    runPopupOut();
    EXPECT_EQ(PopupForm->state(), TPopupForm::State::Failed);
}

TEST_F(LimitTwoChannelFrame, ADipModeWriteSaysItWroteOnlyTheMeasuringPoint)
{
    auto ed = open(ZV58300, devsim::Model::ZV58300);
    dev.setModeValue(1); // the DIP set is active
    ed->Record.MeasuringPoint = QStringLiteral("P2");
    script.answerMessage(QMessageBox::Ok);
    pvtest::PopupAnswer start;
    ed->DeviceSaveData();
    pvtest::waitForChainEnd(*ed);
    ASSERT_FALSE(script.shown().empty());
    // The last message shown is the frame's DIP-switch text, and no closing command is sent.
    EXPECT_EQ(script.messages().back(), editorframe::rsdiedipschalt.text());
    EXPECT_TRUE(memo().contains(QStringLiteral("only the tag")));
    EXPECT_EQ(dev.reg(8212), 0);
}

TEST_F(LimitTwoChannelFrame, ClosingDuringTheWaitForStartSendsNothing)
{
    auto ed = open(ZV58300, devsim::Model::ZV58300);
    dev.clearLog();
    // Gives no answer to the start prompt and closes the editor while the prompt waits.
    pvtest::PopupAnswer closeEditor(pvtest::PopupAnswer::Nothing, [&] { ed->close(); });
    ed->DeviceSaveData();
    EXPECT_TRUE(dev.requests().empty());
    EXPECT_FALSE(ed->ChainRunning());
}

TEST_F(LimitTwoChannelFrame, TheMeasuringPointFollowsTheUsersTypingOnly)
{
    auto ed = open(ZP6150, devsim::Model::ZP6150, false);
    // For ZP6150, the edit accepts at most 18 characters.
    EXPECT_EQ(ed->EditMessStelle->maxLength(), 18);
    // Text set by the program does not reach the record. Typing does, and it takes the whole text
    // of the edit.
    ed->EditMessStelle->setText(QStringLiteral("BY PROGRAM"));
    EXPECT_EQ(ed->Record.MeasuringPoint, QString());
    ed->EditMessStelle->setFocus();
    QTest::keyClicks(ed->EditMessStelle, QStringLiteral("X"));
    EXPECT_EQ(ed->Record.MeasuringPoint, QStringLiteral("BY PROGRAMX"));
}

TEST_F(LimitTwoChannelFrame, TimerTasksByModel)
{
    auto zv58300 = open(ZV58300, devsim::Model::ZV58300, false);
    // The ZV58300 has no periodic task, so its timer stops once start-up is done.
    EXPECT_FALSE(zv58300->DevTimer->isActive());
    EXPECT_EQ(zv58300->DevTimerTag, TEditorForm::TagStartupDone);

    auto zv58500 = open(ZV58500, devsim::Model::ZV58500, false);
    EXPECT_TRUE(zv58500->DevTimer->isActive());
    // The ZV58500's timer keeps running at 500 ms, and each idle tick runs only CheckConfigError.
    EXPECT_EQ(zv58500->DevTimer->interval(), 500);
    zv58500->calls.clear();
    zv58500->DevTimerTimer();
    EXPECT_EQ(zv58500->calls, QStringList{QStringLiteral("CheckConfigError")});
    // Waiting for a read looks once and goes back to the check. The read's
    // end has shown its record already: the tick shows nothing again and
    // leaves the flags as a change since has set them.
    zv58500->WaitForRead();
    LoadState = 3;
    zv58500->calls.clear();
    DeviceModified = true;
    zv58500->DevTimerTimer();
    EXPECT_TRUE(zv58500->calls.isEmpty());
    EXPECT_TRUE(DeviceModified);
    EXPECT_EQ(LoadState, 0);
    EXPECT_EQ(zv58500->DevTimerTag, TEditorForm::TagStartupDone);
    EXPECT_TRUE(zv58500->DevTimer->isActive());
}

TEST_F(LimitTwoChannelFrame, TwoChannelWindowsPrintOnlyThroughTheShortCut)
{
    auto ed = open(ZP36500, devsim::Model::ZP36500, false);
    // The two-channel model hides both report entries and sets the client area to 480 pixels high.
    EXPECT_TRUE(ed->MenuItem7->isVisible() == false && ed->MenuItem8->isVisible() == false);
    EXPECT_EQ(ed->ClientArea->height(), 480);
    ed->show();
    // The window must be shown and exposed so that Ctrl+P reaches the shortcut, which calls
    // MenuItem8Click once.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ed.get()));
    ed->activateWindow();
    QTest::keyClick(ed.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(ed->prints, 1);
    ed->hide();
}

TEST_F(LimitTwoChannelFrame, CaptionOfTheModel)
{
    auto ed = open(ZV58500, devsim::Model::ZV58500, false);
    EXPECT_TRUE(ed->windowTitle().startsWith(QStringLiteral("Parvisto :: ZV 58500 :: ")));
    CoreForm->FileName = QStringLiteral("/tmp/a.dat");
    FileModified = true;
    ed->UpdateCaption();
    // With a file name set, the caption shows the file's base name and appends " *" while
    // FileModified is true.
    EXPECT_EQ(ed->windowTitle(), QStringLiteral("Parvisto :: ZV 58500 - a.dat *"));
}
