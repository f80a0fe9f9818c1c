#include "common/devicetable.h"
#include "common/programstate.h"
#include "app/ui/coreform.h"
#include "common/ui/editorlaunch.h"
#include "common/ui/dialogs.h"
#include "mainwindowtest.h"
#include "support/testsupport.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace pv;

namespace {

class FilesTest : public MainWindowTest {
protected:
    QString file(const char *name, const QByteArray &content)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    QStringList captions() const
    {
        QStringList out;
        for (QAction *a : form->NDateiAlt)
            out << (a->isVisible() ? a->text() : QStringLiteral("-"));
        return out;
    }

    QTemporaryDir dir;
};

// An editor standing in for a model's real one: notes what it saw when created
// and, unless told otherwise, takes the file as a real editor does on its first tick.
struct EditorProbe {
    int created = 0;
    bool openAtStart = false;
    QString fileToLoad;
    bool takesFile = true;
    EditorFactory factory()
    {
        return [this](QWidget *owner) -> QDialog * {
            ++created;
            openAtStart = CoreForm->OpenAtStart;
            fileToLoad = CoreForm->SaveDialog1.fileName;
            if (takesFile)
                CoreForm->OpenAtStart = false;
            return new QDialog(owner);
        };
    }
};

} // namespace

TEST_F(FilesTest, RecentEntriesFollowTheFilesUsed)
{
    EXPECT_FALSE(form->Ntrenn->isVisible());
    EXPECT_EQ(captions(), (QStringList{"-", "-", "-", "-"}));

    form->FileName = QStringLiteral("/home/anna/daten/A.dat"); // the first save of a file
    form->UpdateRecentFiles();
    EXPECT_TRUE(form->Ntrenn->isVisible());
    EXPECT_EQ(captions(), (QStringList{"/home/ ... /A.dat", "-", "-", "-"}));
    EXPECT_EQ(form->NDateiAlt[0]->toolTip(), QStringLiteral("/home/anna/daten/A.dat"));

    for (const char *f : {"/d/B.dat", "/d/C.dat", "/d/D&E.dat"}) {
        form->FileName = QString::fromLatin1(f);
        form->UpdateRecentFiles();
    }
    EXPECT_EQ(captions(), (QStringList{"/d/ ... /D&&E.dat", "/d/ ... /C.dat", "/d/ ... /B.dat",
                                       "/home/ ... /A.dat"}));
    form->FileName = QStringLiteral("/d/C.dat");
    form->UpdateRecentFiles();
    EXPECT_EQ(form->RecentFiles[0], QStringLiteral("/d/C.dat"));
    EXPECT_EQ(form->RecentFiles[1], QStringLiteral("/d/D&E.dat"));
}

// Opening a file by its type and variant bytes: a listed model opens its editor,
// which is told to load the file; anything else is refused with its message.
TEST_F(FilesTest, OpeningAParameterFileChoosesItsModel)
{
    struct Case {
        const char *name;
        QByteArray content; // empty name of a file not written: missing
        bool write;
        int row;            // editor row expected to open, -1 none
        QStringList messages;
    } cases[] = {
        {"zk73300.dat", QByteArray::fromHex("01300002020000000000"), true, 3, {}},
        {"zp6150.dat", QByteArray::fromHex("0000000f0000"), true, 11, {}},
        {"short.dat", QByteArray::fromHex("01300002"), true, -1, {QStringLiteral("Datei fehlerhaft!")}},
        {"z81k73400.dat", QByteArray::fromHex("0130000000"), true, -1, {QStringLiteral("Datei fehlerhaft!")}},
        {"unknown.dat", QByteArray::fromHex("0130006302"), true, -1, {QStringLiteral("Datei fehlerhaft!")}},
        {"missing.dat", QByteArray(), false, -1,
         {QStringLiteral("Fehler beim Lesen der Datei!"), QStringLiteral("Datei fehlerhaft!")}},
    };
    for (const Case &c : cases) {
        EditorProbe probes[2];
        ScopedEditor zk73300(3, probes[0].factory());
        ScopedEditor zp6150(11, probes[1].factory());
        dialogs.clearShown();
        const QString path = c.write ? file(c.name, c.content) : dir.filePath(QString::fromLatin1(c.name));
        for (int i = 0; i < c.messages.size(); ++i)
            dialogs.answerMessage(QMessageBox::Ok);
        if (c.row >= 0)
            dialogs.answerModal(int(QDialog::Accepted));
        form->OpenAtStart = false;
        form->FileName = path;
        form->N1DateiAltClick(nullptr); // not an entry: nothing happens
        EXPECT_EQ(dialogs.shown().size(), 0u) << c.name;
        form->UpdateRecentFiles();
        form->N1DateiAltClick(form->NDateiAlt[0]);

        EXPECT_EQ(dialogs.messages(), c.messages) << c.name;
        EXPECT_EQ(form->RecentFiles[0], path) << c.name; // listed whether or not it opened
        EXPECT_EQ(form->SaveDialog1.fileName, path) << c.name;
        EXPECT_EQ(form->SaveDialog1.initialDir, dir.path() + u'/') << c.name;
        const int opened = probes[0].created ? 3 : probes[1].created ? 11 : -1;
        EXPECT_EQ(opened, c.row) << c.name;
        if (c.row >= 0) {
            const EditorProbe &p = probes[c.row == 3 ? 0 : 1];
            EXPECT_TRUE(p.openAtStart) << c.name;
            EXPECT_EQ(p.fileToLoad, path) << c.name;
            EXPECT_EQ(CurrentDevice, c.row) << c.name;
            EXPECT_EQ(form->ListView1->currentItem()->text(), DeviceNames[size_t(c.row)].Name) << c.name;
        }
    }
}

// A file of a listed model that no editor takes is not handed to the next editor opened.
TEST_F(FilesTest, AFileNoEditorTakesIsForgottenAndTold)
{
    const QString path = file("zk73300.dat", QByteArray::fromHex("01300002020000000000"));
    const QString told = QStringLiteral("Die Datei wurde nicht geoeffnet: fuer dieses Geraet kann kein Editor "
                                        "geoeffnet werden.");
    for (const bool editorExists : {false, true}) {
        SCOPED_TRACE(editorExists ? "an editor that closes before it takes the file" : "no editor for the row");
        EditorProbe refusing;
        refusing.takesFile = false;
        ScopedEditor zk73300(3, editorExists ? refusing.factory() : EditorFactory());
        dialogs.clearShown();
        if (editorExists)
            dialogs.answerModal(int(QDialog::Rejected));
        dialogs.answerMessage(QMessageBox::Ok);
        form->FileName = path;
        form->UpdateRecentFiles();
        form->N1DateiAltClick(form->NDateiAlt[0]);
        EXPECT_EQ(dialogs.messages(), QStringList{told});
        EXPECT_FALSE(form->OpenAtStart);

        // The user then picks the model: its editor starts without a file.
        EditorProbe next;
        ScopedEditor again(3, next.factory());
        dialogs.answerModal(int(QDialog::Rejected));
        form->ListView1DblClick();
        EXPECT_EQ(next.created, 1);
        EXPECT_FALSE(next.openAtStart);
    }
}

TEST_F(FilesTest, OpenMenuItemAsksForTheFile)
{
    EditorProbe probe;
    ScopedEditor zk73300(3, probe.factory());
    const QString path = file("a.dat", QByteArray::fromHex("0130000202"));

    dialogs.answerFile(QString()); // cancelled
    form->MenuItem9->trigger();
    EXPECT_EQ(probe.created, 0);
    EXPECT_TRUE(form->RecentFiles[0].isEmpty());

    dialogs.answerFile(path);
    dialogs.answerModal(int(QDialog::Accepted));
    form->MenuItem9->trigger();
    EXPECT_EQ(probe.created, 1);
    EXPECT_EQ(form->RecentFiles[0], path);
    EXPECT_EQ(form->OpenDialog1.defaultExt, QStringLiteral("dat"));
}

// A row the settings list under another caption is found by its bytes too;
// a row the settings hide is refused.
TEST_F(FilesTest, OpeningFollowsTheListedCaptions)
{
    EditorProbe probe;
    ScopedEditor z81k73400(0, probe.factory());
    OverrideDeviceRow(0, QStringLiteral("Z 73400|T|T|T"));
    form->FillDeviceList();
    const QString path = file("z81.dat", QByteArray::fromHex("0130000000"));
    dialogs.answerModal(int(QDialog::Accepted));
    form->FileName = path;
    form->UpdateRecentFiles();
    form->N1DateiAltClick(form->NDateiAlt[0]);
    EXPECT_EQ(probe.created, 1);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}
