// Every temperature editor window after a parameter file it refuses or cannot
// read, and after a failed device read: neither is a change. The modified flags stay as they
// were, so the next open asks nothing and no question can start a write of
// data nobody changed.

#include "common/ui/editorlaunch.h"
#include "editors/frame/editorframetexts.h"
#include "editors/temperature/parameterfile.h"
#include "editors/temperature/ui/temperatureeditorform.h"
#include "support/editorlinkbench.h"
#include "support/editorwindowtest.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

using namespace pv;

namespace {

class RefusedActions : public pvtest::FreshEditorWindowTest {
protected:
    // The registered editor of a row, after its start-up tick.
    static std::unique_ptr<TTemperatureEditorForm> openRow(int row)
    {
        CurrentDevice = row;
        std::unique_ptr<QDialog> window(editorFactory(row)(nullptr));
        auto *ed = qobject_cast<TTemperatureEditorForm *>(window.get());
        EXPECT_NE(ed, nullptr);
        if (!ed)
            return nullptr;
        window.release();
        ed->DevTimerTimer();
        return std::unique_ptr<TTemperatureEditorForm>(ed);
    }

    // The next "Datei öffnen": it asks no question before its dialog (cancelled here).
    void expectOpenAsksNothing(TTemperatureEditorForm &ed)
    {
        script.clearShown();
        script.answerFile(QString());
        ed.LoadButton->click();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].kind, "open");
    }

    QTemporaryDir dir;
};

enum ReadFailure { NoAnswer, OtherModel, SpoiltAnswer };

struct Editor {
    int row;
    devsim::Model model;
    devsim::Model other;     // a model the editor refuses
    ReadFailure readFailure; // the failed read the editor meets
};
const Editor Editors[] = {
    {0, devsim::Model::Z81K73400, devsim::Model::Z81K74100, SpoiltAnswer},
    {1, devsim::Model::Z81K74100, devsim::Model::ZK73100, OtherModel},
    {2, devsim::Model::ZK73100, devsim::Model::ZK73300, NoAnswer},
    {3, devsim::Model::ZK73300, devsim::Model::ZK73500, SpoiltAnswer},
    {4, devsim::Model::ZK73500, devsim::Model::ZK73700, OtherModel},
    {5, devsim::Model::ZK73700, devsim::Model::ZK73900, SpoiltAnswer},
    {6, devsim::Model::ZK73900, devsim::Model::ZK73100, OtherModel},
};

} // namespace

TEST_F(RefusedActions, ARefusedFileIsNoChange)
{
    QFile broken(dir.filePath(QStringLiteral("kaputt.dat")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("\x01\x02");
    broken.close();
    TDeviceData nobodys;
    nobodys.DeviceType = 9;
    nobodys.Variant = 9;
    QFile foreign(dir.filePath(QStringLiteral("fremd.dat")));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write(wrapParameterRecord(encodeTemperatureRecord(nobodys, TRecordLayout::ZK73100)));
    foreign.close();
    const struct {
        QString path;
        const ResourceString &message;
    } refusals[] = {
        {broken.fileName(), editorframe::rsdateifehlerhaft},
        {dir.filePath(QStringLiteral("fehlt.dat")), editorframe::rsfehlerbeimlesenderda},
        {foreign.fileName(), editorframe::rsdatensatzpasstnichtz},
    };
    for (const Editor &e : Editors)
        for (const auto &r : refusals) {
            SCOPED_TRACE(testing::Message() << "row " << e.row << ", " << r.message.text().toStdString());
            auto ed = openRow(e.row);
            ASSERT_NE(ed, nullptr);
            const QString caption = ed->windowTitle();
            script.clearShown();
            script.answerFile(r.path);
            ed->LoadButton->click();
            EXPECT_EQ(script.messages(), QStringList{r.message.text()});
            EXPECT_FALSE(FileModified);
            EXPECT_FALSE(DeviceModified);
            EXPECT_EQ(ed->windowTitle(), caption);
            expectOpenAsksNothing(*ed);
        }
}

// A file of the editor's own model, right in frame and CRC, whose sensor code
// is in no row of the model's table: refused as faulty, with the record, the
// switch word the controls give and the flags as they were. (The Z81K73400
// record is its words and its tag, which hold anything.)
TEST_F(RefusedActions, AFileWithAValueTheWindowCannotShowIsNoChange)
{
    for (const Editor &e : Editors) {
        if (e.row == 0)
            continue;
        SCOPED_TRACE(testing::Message() << "row " << e.row);
        auto ed = openRow(e.row);
        ASSERT_NE(ed, nullptr);
        TDeviceData nonsense = DeviceData;
        nonsense.PcSet.Sensor = 250;
        nonsense.DipWord = 0x12345;
        const QString path = dir.filePath(QStringLiteral("unsinn.dat"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(wrapParameterRecord(encodeTemperatureRecord(nonsense, ed->Model.layout)));
        f.close();
        const QByteArray before = encodeTemperatureRecord(DeviceData, TRecordLayout::ZK73100)
                                  + encodeTemperatureRecord(DeviceData, TRecordLayout::Z81K73400);
        const uint32_t dipCode = ed->ComputeDipCode();
        script.clearShown();
        script.answerFile(path);
        ed->LoadButton->click();
        EXPECT_EQ(script.messages(), QStringList{editorframe::rsdateifehlerhaft.text()});
        EXPECT_EQ(encodeTemperatureRecord(DeviceData, TRecordLayout::ZK73100)
                      + encodeTemperatureRecord(DeviceData, TRecordLayout::Z81K73400),
                  before);
        EXPECT_EQ(ed->ComputeDipCode(), dipCode);
        EXPECT_FALSE(FileModified);
        EXPECT_FALSE(DeviceModified);
    }
}

TEST_F(RefusedActions, AFailedReadIsNoChange)
{
    for (const Editor &e : Editors) {
        SCOPED_TRACE(testing::Message() << "row " << e.row << ", failure " << e.readFailure);
        pvtest::EditorLinkBench bench(e.readFailure == OtherModel ? e.other : e.model);
        auto ed = openRow(e.row);
        ASSERT_NE(ed, nullptr);
        if (e.readFailure == NoAnswer)
            bench.dev.addFault({.kind = devsim::Fault::Silence});
        if (e.readFailure == SpoiltAnswer) // the chain's first answer, after the identification
            bench.dev.addFault({.kind = devsim::Fault::Exception, .function = 3, .firstRegister = 3002});
        ed->GetButton->click();
        bench.runOut();
        EXPECT_EQ(PopupForm->state(), TPopupForm::State::Failed);
        bench.pass(8000);
        for (int tick = 0; tick < 4; ++tick)
            ed->DevTimerTimer();
        EXPECT_FALSE(FileModified);
        EXPECT_FALSE(DeviceModified);
        expectOpenAsksNothing(*ed);
        PopupForm->hide();
    }
}
