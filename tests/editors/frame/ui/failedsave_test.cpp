// A save that cannot write its file is told as the file error, whatever the
// window went through before (nothing yet, a read of a device on its DIP
// switches, a write): no file appears and the window keeps its file name, its
// flags and its caption. A record the window will not file names the setting
// that stops it, in every one of those states alike, and nothing is written.
// On a real full disk a save or an export takes nothing of the file it would
// replace and leaves nothing of itself. Each family on the simulated device of
// one of its models, on the link's manual clock.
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
#include "support/diskfaults.h"
#include "support/popupanswer.h"

#include <QAction>
#include <QDir>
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

// One family: a model's window, its device, and a record it will not file.
struct Family {
    devsim::Model sim;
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
    // Opens the family's window on its device and brings it through each
    // state in turn: fresh, after a read of a device on its DIP switches, after
    // a write. In each, check tries its saves.
    void throughStates(const Family &family, const std::function<void(TEditorForm &)> &check)
    {
        pvtest::EditorLinkBench bench(family.sim);
        std::shared_ptr<void> sets;
        if (family.sim == devsim::Model::ZP36500)
            sets = devsim::attachTwoChannel(bench.dev);
        bench.dev.setModeValue(family.dipMode);
        std::unique_ptr<TEditorForm> ed = family.open();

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
            stateName = QString::fromLatin1(state.what).replace(u' ', u'_');
            ASSERT_NO_FATAL_FAILURE(check(*ed));
        }
    }

    // The places no save can write (a folder that does not exist; a folder
    // that is a regular file, which stops root as well), a record the window
    // will not file, then a save that works.
    void run(const Family &family)
    {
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

        throughStates(family, [&](TEditorForm &ed) {
            FileModified = DeviceModified = true; // changes not yet saved nor sent
            ed.UpdateCaption();
            const FileState before = fileState(ed);

            for (const auto &place : places) {
                SCOPED_TRACE(place.what);
                const QStringList files = pvtest::filesIn(dir.path());
                script.clearShown();
                script.answerFile(place.path);
                EXPECT_FALSE(ed.SaveButtonClick(ed.MenuItem5));
                EXPECT_EQ(script.messages(), QStringList{editorframe::rsfehlerbeimschreibend.text()});
                EXPECT_EQ(pvtest::filesIn(dir.path()), files);
                EXPECT_EQ(fileState(ed), before);
            }

            const QString path = dir.filePath(stateName + QStringLiteral(".dat"));
            if (family.spoil && family.controlsMendIt) {
                family.spoil(ed);
                EXPECT_EQ(ed.FileRefusedSetting(), family.label);
                family.mend(ed);
            } else if (family.spoil) {
                SCOPED_TRACE("a record the window will not file");
                family.spoil(ed);
                script.clearShown();
                script.answerFile(path);
                EXPECT_FALSE(ed.SaveButtonClick(ed.MenuItem5));
                EXPECT_EQ(script.messages(),
                          QStringList{format(editorframe::rseinstellungnichtzuldatei.text(), family.label)});
                EXPECT_FALSE(QFile::exists(path));
                EXPECT_EQ(fileState(ed), before);
                family.mend(ed);
            }

            script.clearShown();
            script.answerFile(path);
            EXPECT_TRUE(ed.SaveButtonClick(ed.MenuItem5));
            EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join(u'|').toStdString();
            EXPECT_TRUE(QFile::exists(path));
            EXPECT_EQ(CoreForm->FileName, path);
        });
    }

    QTemporaryDir dir;
    QString stateName; // of the state the window is in, fit for a file name
};

// The same on a real disk filled to its last byte, where the toolkit's own
// commit of a save file reports success and puts an empty file in place. In
// each state the window first saves a file and exports its report while the
// disk has room; with the disk full, neither Ctrl+S over that file nor a save
// or an export to a new file may take a byte of it away or leave anything
// behind, and each is told as the file error.
class FailedSaveOnAFullDisk : public FailedSave {
protected:
    void SetUp() override
    {
        FailedSave::SetUp();
        // Room for a report with its pictures, until it is filled.
        disk = std::make_unique<pvtest::FullDisk>(dir.filePath(QStringLiteral("voll")), "1m");
        if (!disk->mounted())
            GTEST_SKIP() << disk->why().toStdString();
    }
    void TearDown() override
    {
        disk.reset();
        FailedSave::TearDown();
    }

    void run(const Family &family)
    {
        const QString held = disk->filePath(QStringLiteral("Datensatz.dat"));
        const QString report = disk->filePath(QStringLiteral("Bericht.pdf"));
        const QString fileError = editorframe::rsfehlerbeimschreibend.text();
        const auto reportError = [&](const QString &path) {
            return fileError + u'\n' + QDir::toNativeSeparators(path);
        };

        throughStates(family, [&](TEditorForm &ed) {
            const bool exports = ed.MenuItem7->isVisible();
            disk->free();
            script.clearShown();
            script.answerFile(held);
            ASSERT_TRUE(ed.SaveButtonClick(ed.MenuItem5));
            if (exports) {
                script.answerFile(report);
                ed.MenuItem7->trigger();
                ASSERT_TRUE(QFile::exists(report));
            }
            ASSERT_TRUE(script.messages().isEmpty()) << script.messages().join(u'|').toStdString();
            ASSERT_TRUE(disk->fill());

            FileModified = DeviceModified = true;
            ed.UpdateCaption();
            const FileState before = fileState(ed);
            const QStringList files = pvtest::filesIn(disk->path());
            const QByteArray heldBytes = pvtest::contentOf(held);
            const QByteArray reportBytes = pvtest::contentOf(report);

            const struct {
                const char *what;
                bool report;
                std::function<void()> act;
                QString told;
            } attempts[] = {
                {"Ctrl+S over the file the window holds", false, [&] { ed.MenuItem4->trigger(); }, fileError},
                {"a save as a new file", false,
                 [&] {
                     script.answerFile(disk->filePath(QStringLiteral("Neu.dat")));
                     ed.MenuItem5->trigger();
                 },
                 fileError},
                {"the report over the earlier one", true,
                 [&] {
                     script.answerFile(report);
                     ed.MenuItem7->trigger();
                 },
                 reportError(report)},
                {"the report as a new file", true,
                 [&] {
                     script.answerFile(disk->filePath(QStringLiteral("Neu.pdf")));
                     ed.MenuItem7->trigger();
                 },
                 reportError(disk->filePath(QStringLiteral("Neu.pdf")))},
            };
            for (const auto &attempt : attempts) {
                if (attempt.report && !exports)
                    continue;
                SCOPED_TRACE(attempt.what);
                script.clearShown();
                attempt.act();
                EXPECT_EQ(script.messages(), QStringList{attempt.told});
                EXPECT_EQ(pvtest::filesIn(disk->path()), files);
                EXPECT_TRUE(pvtest::contentOf(held) == heldBytes) << "the saved file changed";
                EXPECT_TRUE(pvtest::contentOf(report) == reportBytes) << "the exported report changed";
                EXPECT_EQ(fileState(ed), before);
            }

            // With room again the same save works, and leaves the window as saved.
            disk->free();
            script.clearShown();
            script.answerFile(held);
            EXPECT_TRUE(ed.SaveButtonClick(ed.MenuItem5));
            EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join(u'|').toStdString();
            EXPECT_FALSE(FileModified);
        });
    }

    std::unique_ptr<pvtest::FullDisk> disk;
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

// The families, each on the simulated device of one of its models.
Family temperatureWindow()
{
    auto kept = std::make_shared<float>();
    return {devsim::Model::ZK73300, 0, opener<TZK73300Form>(3),
            [kept](TEditorForm &) {
                *kept = DeviceData.PcSet.RangeStart;
                DeviceData.PcSet.RangeStart = std::bit_cast<float>(0x7FC00000u);
            },
            [kept](TEditorForm &) { DeviceData.PcSet.RangeStart = *kept; }, QStringLiteral("Messbereich")};
}

Family limitValueWindow()
{
    auto kept = std::make_shared<float>();
    return {devsim::Model::ZV58500, 1, opener<TZV58500Form>(8),
            [kept](TEditorForm &ed) {
                auto &f = static_cast<TZV58500Form &>(ed);
                *kept = f.DeviceRecord.Parameters.Filter;
                f.DeviceRecord.Parameters.Filter = std::bit_cast<float>(0x7F800000u);
            },
            [kept](TEditorForm &ed) { static_cast<TZV58500Form &>(ed).DeviceRecord.Parameters.Filter = *kept; },
            QStringLiteral("Eingangsfilter"), true};
}

// Nothing in a two-channel record keeps it from a file: the set the write
// popup offers has nothing to do with one.
Family twoChannelWindow() { return {devsim::Model::ZP36500, 1, opener<TZP36500Form>(10), {}, {}, {}}; }

} // namespace

TEST_F(FailedSave, TemperatureWindow) { run(temperatureWindow()); }
TEST_F(FailedSave, LimitValueWindow) { run(limitValueWindow()); }
TEST_F(FailedSave, TwoChannelWindow) { run(twoChannelWindow()); }

TEST_F(FailedSaveOnAFullDisk, TemperatureWindow) { run(temperatureWindow()); }
TEST_F(FailedSaveOnAFullDisk, LimitValueWindow) { run(limitValueWindow()); }
TEST_F(FailedSaveOnAFullDisk, TwoChannelWindow) { run(twoChannelWindow()); }
