// The limit-value family on the frame, with a model window that has no
// controls of its own: a read of each model's simulated device fills the
// record, a DIP-mode write says it wrote only the measuring point, and a
// parameter file written by the window reads back the same.
#include "device.h"
#include "editors/limit/limittexts.h"
#include "editors/limit/ui/limiteditorform.h"
#include "support/editorwindowtest.h"
#include "support/popupanswer.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace pv;

namespace {

// A limit-value window whose captions, refresh and controls-to-record do nothing, so a save writes
// back exactly the record the window holds. RecordToControls only counts its calls in shown and
// copies the measuring point into the frame's edit, which lets a test see that a read's end
// displayed the record.
class BareLimitForm : public TLimitEditorForm {
public:
    explicit BareLimitForm(limit::TLimitModel m) : TLimitEditorForm(m) { FormCreate(); }
    int shown = 0;
    void SetCaptions() override {}
    void RecordToControls() override
    {
        ++shown;
        EditMessStelle->setText(MeasuringPointText());
    }
    void RefreshAll() override {}
    void ControlsToRecord() override {}
};

class LimitEditorForm : public pvtest::DeviceEditorWindowTest {
protected:
    // Points the simulated device at the model and starts it, and sets CurrentDevice to the row
    // before the form is built. It then runs one DevTimerTimer tick by hand, so the start-up task
    // that tick performs is done before the test acts.
    std::unique_ptr<BareLimitForm> open(limit::TLimitModel m, devsim::Model sim, int row)
    {
        dev.setModel(sim);
        startDevice();
        CurrentDevice = row;
        auto f = std::make_unique<BareLimitForm>(m);
        f->DevTimerTimer();
        return f;
    }
};

} // namespace

TEST_F(LimitEditorForm, AReadOfEachModelFillsTheRecordAndShowsIt)
{
    // Each model is paired with its simulator and its row in the model table (7, 8, 9).
    // limitTwoChannelModel gives the expected variant for that same row.
    const struct {
        limit::TLimitModel model;
        devsim::Model sim;
        int row;
    } cases[] = {{limit::TLimitModel::ZV58300, devsim::Model::ZV58300, 7},
                 {limit::TLimitModel::ZV58500, devsim::Model::ZV58500, 8},
                 {limit::TLimitModel::ZV58700, devsim::Model::ZV58700, 9}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        auto ed = open(c.model, c.sim, c.row);
        ed->DeviceLoadData();
        pvtest::waitForChainEnd(*ed);
        EXPECT_EQ(ed->DeviceRecord.Status, 1);
        // The variant read must be the one the table lists for the row, so each simulator
        // identifies as its own model.
        EXPECT_EQ(ed->DeviceRecord.Variant, limitTwoChannelModel(c.row)->variant);
        EXPECT_NE(ed->DeviceRecord.SerialNumber, 0u);
        EXPECT_FALSE(ed->MeasuringPointText().isEmpty());
        EXPECT_EQ(ed->EditMessStelle->text(), ed->MeasuringPointText());
        EXPECT_GE(ed->shown, 1);
        // Showing the read record through RecordToControls must not leave the device marked as
        // changed.
        EXPECT_FALSE(DeviceModified);
        // The link is closed and the popup hidden after each case, so the next case starts from a
        // closed link and a hidden popup.
        ModbusForm->CloseLink();
        PopupForm->hide();
    }
}

TEST_F(LimitEditorForm, ADipModeWriteEndsWithItsOwnText)
{
    auto ed = open(limit::TLimitModel::ZV58500, devsim::Model::ZV58500, 8);
    // Mode value 1 is the DIP mode, in which the write sends only the measuring point.
    dev.setModeValue(1);
    ed->SetMeasuringPoint(QStringLiteral("DIP ONLY"));
    // Answers the message box that the DIP-mode write shows before it finishes.
    script.answerMessage(QMessageBox::Ok);
    pvtest::PopupAnswer start;
    ed->DeviceSaveData();
    pvtest::waitForChainEnd(*ed);
    EXPECT_TRUE(PopupForm->Memo1->toPlainText().contains(limiteditor::rsnurdiemessstellennu.text()));
    // The register holds the first two characters of "DIP ONLY", packed high byte first as 'D' <<
    // 8 | 'I'. The other register stays 0.
    EXPECT_EQ(dev.reg(5150), uint16_t('D' << 8 | 'I'));
    EXPECT_EQ(dev.reg(8212), 0);
}

TEST_F(LimitEditorForm, AFileTheWindowWroteReadsBackTheSame)
{
    // The bare window takes nothing from controls: it saves what it read.
    auto ed = open(limit::TLimitModel::ZV58300, devsim::Model::ZV58300, 7);
    ed->DeviceLoadData();
    pvtest::waitForChainEnd(*ed);
    // Copied before the save so the loaded values can be compared against it.
    const TLimitDeviceData read = ed->DeviceRecord;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zv.dat"));
    // The scripted file dialog returns this path when SaveButtonClick asks for a file name.
    script.answerFile(path);
    ASSERT_TRUE(ed->SaveButtonClick(ed->MenuItem5));
    // Clearing the record first proves that LoadDataFile, and not the earlier read, fills it.
    ed->InitDeviceRecord();
    ASSERT_TRUE(ed->LoadDataFile(path));
    EXPECT_EQ(ed->DeviceRecord.Parameters, read.Parameters);
    EXPECT_EQ(ed->DeviceRecord.MeasuringPoint, read.MeasuringPoint);
    // A successful load makes the core form's file name the loaded path and leaves the file
    // unmodified.
    EXPECT_EQ(CoreForm->FileName, path);
    EXPECT_FALSE(FileModified);
}
