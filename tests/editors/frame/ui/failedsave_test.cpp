// A save that cannot write its file is told as the file error, whatever the
// window went through before (nothing yet, a read of a device on its DIP
// switches, a write): no file appears and the window keeps its file name, its
// flags and its caption. A record the window will not file names the setting
// that stops it, in every one of those states alike, and nothing is written.
// Each family on the simulated device of one of its models, on the link's
// manual clock.
#include "common/ui/dialogs.h"
#include "common/utils.h"
#include "devsim_twochannel.h"
#include "editors/frame/editorframetexts.h"
#include "editors/limit/ui/zv585700form.h"
#include "editors/temperature/devicedata.h"
#include "editors/temperature/ui/zk73300familyform.h"
#include "editors/twochannel/ui/twochannelwindows.h"
#include "support/editorlinkbench.h"
#include "support/editorwindowtest.h"
#include "support/popupanswer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <bit>
#include <functional>
#include <memory>

using namespace pv;

namespace {

// What of the window a failed save must leave as it was.
struct FileState {
    QString fileName;
    bool fileModified;
    bool deviceModified;
    QString caption;
    bool operator==(const FileState &) const = default;
};
void PrintTo(const FileState &s, std::ostream *os)
{
    *os << '"' << s.fileName.toStdString() << "\" file " << s.fileModified << " device " << s.deviceModified
        << " \"" << s.caption.toStdString() << '"';
}

FileState fileState(const TEditorForm &ed)
{
    return {CoreForm->FileName, FileModified, DeviceModified, ed.windowTitle()};
}

// Every file below the folder, with its size.
QStringList filesIn(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files << it.filePath() + QStringLiteral(" %1").arg(it.fileInfo().size());
    }
    files.sort();
    return files;
}

// One family: a model's window, its device, and a record it will not file.
struct Family {
    devsim::Model sim;
    int row;
    uint16_t dipMode; // the device's mode word on its DIP switches
    std::function<std::unique_ptr<TEditorForm>()> open;
    // Puts into the window's record a value no file may carry, set behind the
    // window's back; the label the window names it by. Empty: the family
    // files every record.
    std::function<void(TEditorForm &)> spoil;
    std::function<void(TEditorForm &)> mend;
    QString label;
    // The save takes the controls into the record first, and they hold only
    // what a file carries: the window's answer is asked directly.
    bool controlsMendIt = false;
};

class FailedSave : public pvtest::FreshEditorWindowTest {
protected:
    // The window after each state it goes through, in turn: the places no
    // save can write (a folder that does not exist; a folder that is a
    // regular file, which stops root as well), a record the window will not
    // file, then a save that works.
    void run(const Family &family)
    {
        pvtest::EditorLinkBench bench(family.sim);
        std::shared_ptr<void> sets;
        if (family.sim == devsim::Model::ZP36500)
            sets = devsim::attachTwoChannel(bench.dev);
        bench.dev.setModeValue(family.dipMode);
        std::unique_ptr<TEditorForm> ed = family.open();

        QFile blocker(dir.filePath(QStringLiteral("kein-ordner")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.write("x");
        blocker.close();
        const struct {
            const char *what;
            QString path;
        } places[] = {
            {"a folder that does not exist", dir.filePath(QStringLiteral("gibt/es/nicht.dat"))},
            {"a folder that is a file", dir.filePath(QStringLiteral("kein-ordner/neu.dat"))},
        };

        const struct {
            const char *what;
            std::function<void()> reach;
        } states[] = {
            {"fresh", [] {}},
            {"after a read of a device on its DIP switches",
             [&] {
                 ed->GetButton->click();
                 bench.runOut();
                 ASSERT_EQ(PopupForm->state(), TPopupForm::State::Succeeded);
                 ASSERT_NE(DeviceIdentity.ModeByte, family.sim == devsim::Model::ZK73300 ? 1 : 0);
                 ed->DevTimerTimer();
                 PopupForm->hide();
             }},
            {"after a write",
             [&] {
                 script.answerMessage(QMessageBox::Ok); // the switches are not on PC mode
                 pvtest::PopupAnswer start;
                 ed->PutButton->click();
                 bench.runOut();
                 ASSERT_EQ(PopupForm->state(), TPopupForm::State::Succeeded);
                 ASSERT_TRUE(std::ranges::any_of(bench.asked(), [](const auto &r) { return r.first == 16; }));
                 PopupForm->hide();
             }},
        };

        for (const auto &state : states) {
            SCOPED_TRACE(state.what);
            ASSERT_NO_FATAL_FAILURE(state.reach());
            FileModified = DeviceModified = true; // changes not yet saved nor sent
            ed->UpdateCaption();
            const FileState before = fileState(*ed);

            for (const auto &place : places) {
                SCOPED_TRACE(place.what);
                const QStringList files = filesIn(dir.path());
                script.clearShown();
                script.answerFile(place.path);
                EXPECT_FALSE(ed->SaveButtonClick(ed->MenuItem5));
                EXPECT_EQ(script.messages(), QStringList{editorframe::rsfehlerbeimschreibend.text()});
                EXPECT_EQ(filesIn(dir.path()), files);
                EXPECT_EQ(fileState(*ed), before);
            }

            const QString path = dir.filePath(QString::fromLatin1(state.what).replace(u' ', u'_') + QStringLiteral(".dat"));
            if (family.spoil && family.controlsMendIt) {
                family.spoil(*ed);
                EXPECT_EQ(ed->FileRefusedSetting(), family.label);
                family.mend(*ed);
            } else if (family.spoil) {
                SCOPED_TRACE("a record the window will not file");
                family.spoil(*ed);
                script.clearShown();
                script.answerFile(path);
                EXPECT_FALSE(ed->SaveButtonClick(ed->MenuItem5));
                EXPECT_EQ(script.messages(),
                          QStringList{format(editorframe::rseinstellungnichtzuldatei.text(), family.label)});
                EXPECT_FALSE(QFile::exists(path));
                EXPECT_EQ(fileState(*ed), before);
                family.mend(*ed);
            }

            script.clearShown();
            script.answerFile(path);
            EXPECT_TRUE(ed->SaveButtonClick(ed->MenuItem5));
            EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join(u'|').toStdString();
            EXPECT_TRUE(QFile::exists(path));
            EXPECT_EQ(CoreForm->FileName, path);
        }
    }

    QTemporaryDir dir;
};

template <typename Form>
std::function<std::unique_ptr<TEditorForm>()> opener(int row)
{
    return [row]() -> std::unique_ptr<TEditorForm> {
        CurrentDevice = row;
        auto f = std::make_unique<Form>();
        f->DevTimerTimer();
        return f;
    };
}

} // namespace

TEST_F(FailedSave, TemperatureWindow)
{
    float kept = 0.0f;
    run({devsim::Model::ZK73300, 3, 0, opener<TZK73300Form>(3),
         [&](TEditorForm &) {
             kept = DeviceData.PcSet.RangeStart;
             DeviceData.PcSet.RangeStart = std::bit_cast<float>(0x7FC00000u);
         },
         [&](TEditorForm &) { DeviceData.PcSet.RangeStart = kept; }, QStringLiteral("Messbereich")});
}

TEST_F(FailedSave, LimitValueWindow)
{
    float kept = 0.0f;
    run({devsim::Model::ZV58500, 8, 1, opener<TZV58500Form>(8),
         [&](TEditorForm &ed) {
             auto &f = static_cast<TZV58500Form &>(ed);
             kept = f.DeviceRecord.Parameters.Filter;
             f.DeviceRecord.Parameters.Filter = std::bit_cast<float>(0x7F800000u);
         },
         [&](TEditorForm &ed) { static_cast<TZV58500Form &>(ed).DeviceRecord.Parameters.Filter = kept; },
         QStringLiteral("Eingangsfilter"), true});
}

// Nothing in a two-channel record keeps it from a file: the set the write
// popup offers has nothing to do with one.
TEST_F(FailedSave, TwoChannelWindow)
{
    run({devsim::Model::ZP36500, 10, 1, opener<TZP36500Form>(10), {}, {}, {}});
}
