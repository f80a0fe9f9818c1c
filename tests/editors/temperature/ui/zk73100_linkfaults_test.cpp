// The temperature editor (ZK73100) under the link's faults, on the manual
// clock: a read and a write whose answers come late, with a spoilt CRC or cut
// by a pause end in a failure the popup reports, and change nothing in the
// window's record; a write never reaches the command that makes the device
// take the new settings. The popup tells the end the chain came to: a success
// stays one, a write runs on through "Abbrechen", a cancelled identification
// ends at once.
#include "editors/temperature/devicedata.h"
#include "editors/temperature/ui/zk73100form.h"
#include "support/editorlinkbench.h"
#include "support/editorwindowtest.h"
#include "support/popupanswer.h"

#include <QLineEdit>
#include <QPushButton>
#include <cstring>

using namespace pv;

namespace {

class Zk73100LinkFaults : public pvtest::FreshEditorWindowTest {};

bool sameSettings(const TDeviceData &a, const TDeviceData &b)
{
    return std::memcmp(&a.PcSet, &b.PcSet, sizeof a.PcSet) == 0 && a.MeasuringPoint == b.MeasuringPoint
           && std::memcmp(&a.CurvePoints, &b.CurvePoints, sizeof a.CurvePoints) == 0;
}

} // namespace

TEST_F(Zk73100LinkFaults, ReadAndWriteUnderFaultsFailAndChangeNothing)
{
    const auto reads = pvtest::linkFaultCases(3, 5200);  // the output block
    const auto writes = pvtest::linkFaultCases(16, 5100); // the sensor block
    for (size_t i = 0; i < reads.size(); ++i) {
        SCOPED_TRACE(reads[i].what);
        pvtest::EditorLinkBench bench(devsim::Model::ZK73100);
        auto ed = open<TZK73100Form>(2);

        ed->EditMessStelle->setText(QStringLiteral("KEEP 1"));
        const TDeviceData before = DeviceData;
        bench.failRead(*ed, reads[i].rule);
        EXPECT_TRUE(sameSettings(DeviceData, before));
        EXPECT_EQ(ed->EditMessStelle->text(), QStringLiteral("KEEP 1"));
        EXPECT_NE(LoadState, 3);
        PopupForm->hide();

        bench.armWrite(writes[i].rule);
        pvtest::PopupAnswer start;
        ed->PutButton->click();
        bench.runOut();
        EXPECT_TRUE(bench.asked(16, 5100)); // the write got as far as the faulty block
        bench.expectWriteStoppedShort(*ed);
        EXPECT_TRUE(sameSettings(DeviceData, before));
        PopupForm->hide();
    }
}

// The popup tells the end the transfer's chain came to: a lost port or the
// button after the last answer make no failure or cancel of a success.
TEST_F(Zk73100LinkFaults, AfterTheLastAnswerTheSuccessStays)
{
    pvtest::EditorLinkBench bench(devsim::Model::ZK73100);
    auto ed = open<TZK73100Form>(2);
    bench.expectEndKeptAfterTheLastAnswer(*ed);
}

// "Abbrechen" in the middle of a write lets it run to its closing command,
// or to a failure that the popup tells.
TEST_F(Zk73100LinkFaults, AWriteRunsThroughAbbrechen)
{
    pvtest::EditorLinkBench bench(devsim::Model::ZK73100);
    auto ed = open<TZK73100Form>(2);
    bench.expectWriteRunsThroughCancel(*ed, 5100);
}

// "Abbrechen" during the identification ends it at once: a read right after works.
TEST_F(Zk73100LinkFaults, AReadRightAfterACancelledIdentificationWorks)
{
    pvtest::EditorLinkBench bench(devsim::Model::ZK73100);
    auto ed = open<TZK73100Form>(2);
    bench.expectReadRightAfterCancelledIdentification(*ed);
}
