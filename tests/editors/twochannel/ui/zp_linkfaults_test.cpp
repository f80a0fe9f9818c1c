// The two-channel editor (ZP36500) under the link's faults, on the manual
// clock: a read and a write whose answers come late, with a spoilt CRC or cut
// by a pause end in a failure the popup reports, and change nothing in the
// editor's records; a write never reaches the command that makes the device
// take the new settings.
#include "devsim_twochannel.h"
#include "editors/twochannel/ui/twochannelwindows.h"
#include "support/editorlinkbench.h"
#include "support/editorwindowtest.h"
#include "support/popupanswer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace pv;
using namespace pv::twochannel;

namespace {

class ZpLinkFaults : public pvtest::FreshEditorWindowTest {};

} // namespace

TEST_F(ZpLinkFaults, ReadAndWriteUnderFaultsFailAndChangeNothing)
{
    const auto reads = pvtest::linkFaultCases(3, 2400);  // the first output block
    const auto writes = pvtest::linkFaultCases(16, 2400);
    for (size_t i = 0; i < reads.size(); ++i) {
        SCOPED_TRACE(reads[i].what);
        pvtest::EditorLinkBench bench(devsim::Model::ZP36500);
        const auto sets = devsim::attachTwoChannel(bench.dev);
        auto ed = open<TZP36500Form>(10);

        ed->EditMessStelle->setText(QStringLiteral("KEEP 1"));
        const std::vector<TModeParameterSet> before = ed->Editor.ModeRecords;
        const int modeBefore = ed->Editor.CurrentMode;
        bench.failRead(*ed, reads[i].rule);
        EXPECT_TRUE(ed->Editor.ModeRecords == before);
        EXPECT_EQ(ed->Editor.CurrentMode, modeBefore);
        EXPECT_EQ(ed->EditMessStelle->text(), QStringLiteral("KEEP 1"));
        EXPECT_NE(LoadState, 3);
        PopupForm->hide();

        bench.armWrite(writes[i].rule);
        pvtest::PopupAnswer start([] { PopupForm->ComboBox1->setCurrentIndex(0); });
        ed->PutButton->click();
        bench.runOut();
        EXPECT_TRUE(bench.asked(16, 2400)); // the write got as far as the faulty block
        bench.expectWriteStoppedShort(*ed);
        EXPECT_TRUE(ed->Editor.ModeRecords == before);
        PopupForm->hide();
    }
}
