// The limit-value editor under the link's faults, on the manual clock: a read
// and a write whose answers come late, with a spoilt CRC or cut by a pause end
// in a failure the popup reports, and change nothing in the window; a write
// never reaches the command that makes the device take the new settings.
// The popup tells the end the chain came to: a success stays one, a write
// runs on through "Abbrechen", a cancelled identification ends at once.
#include "editors/limit/ui/zv58300form.h"
#include "support/editorlinkbench.h"
#include "support/editorwindowtest.h"
#include "support/popupanswer.h"

#include <QLineEdit>
#include <QPushButton>

using namespace pv;

namespace {

constexpr int RowZV58300 = 7;

class ZVLinkFaults : public pvtest::FreshEditorWindowTest {};

} // namespace

TEST_F(ZVLinkFaults, ReadAndWriteUnderFaultsFailAndChangeNothing)
{
    const auto reads = pvtest::linkFaultCases(3, 2010);  // the second parameter block
    const auto writes = pvtest::linkFaultCases(16, 2010);
    for (size_t i = 0; i < reads.size(); ++i) {
        SCOPED_TRACE(reads[i].what);
        pvtest::EditorLinkBench bench(devsim::Model::ZV58300);
        auto ed = open<TZV58300Form>(RowZV58300);

        // A read: the window keeps its settings and measuring point.
        ed->EditMessStelle->setText(QStringLiteral("KEEP 1"));
        ed->ControlsToRecord();
        const TLimitDeviceData before = ed->DeviceRecord;
        bench.failRead(*ed, reads[i].rule);
        EXPECT_EQ(ed->DeviceRecord.Parameters, before.Parameters);
        EXPECT_EQ(ed->DeviceRecord.MeasuringPoint, before.MeasuringPoint);
        EXPECT_EQ(ed->EditMessStelle->text(), QStringLiteral("KEEP 1"));
        EXPECT_NE(LoadState, 3);
        PopupForm->hide();

        // A write: no closing command, the window still holds unsent changes.
        bench.armWrite(writes[i].rule);
        pvtest::PopupAnswer start;
        ed->PutButton->click();
        EXPECT_TRUE(bench.asked(16, 5150)); // it got as far as the measuring point
        bench.runOut();
        bench.expectWriteStoppedShort(*ed);
        EXPECT_EQ(ed->DeviceRecord.Parameters, before.Parameters);
        PopupForm->hide();
    }
}

// The popup tells the end the transfer's chain came to: a lost port or the
// button after the last answer make no failure or cancel of a success.
TEST_F(ZVLinkFaults, AfterTheLastAnswerTheSuccessStays)
{
    pvtest::EditorLinkBench bench(devsim::Model::ZV58300);
    auto ed = open<TZV58300Form>(RowZV58300);
    bench.expectEndKeptAfterTheLastAnswer(*ed);
}

// "Abbrechen" in the middle of a write lets it run to its closing command,
// or to a failure that the popup tells.
TEST_F(ZVLinkFaults, AWriteRunsThroughAbbrechen)
{
    pvtest::EditorLinkBench bench(devsim::Model::ZV58300);
    auto ed = open<TZV58300Form>(RowZV58300);
    bench.expectWriteRunsThroughCancel(*ed, 2010);
}

// "Abbrechen" during the identification ends it at once: a read right after works.
TEST_F(ZVLinkFaults, AReadRightAfterACancelledIdentificationWorks)
{
    pvtest::EditorLinkBench bench(devsim::Model::ZV58300);
    auto ed = open<TZV58300Form>(RowZV58300);
    bench.expectReadRightAfterCancelledIdentification(*ed);
}
