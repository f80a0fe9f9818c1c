// The real dialogs behind the dialog seam, driven offscreen as a user would
// drive them: the save dialog of the parameter files and of the PDF export,
// and the program's message boxes.
#include "common/ui/dialogs.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace pv;

namespace {

// Calls `act` with the modal window of type T once it is shown (polled on the
// event loop, so it also runs inside a modal window's own loop); gives up after
// five seconds, which fails the test through the window never being acted on.
template <typename T>
void whenShown(std::function<void(T *)> act)
{
    auto *poll = new QTimer;
    auto *since = new QElapsedTimer;
    since->start();
    QObject::connect(poll, &QTimer::timeout, [poll, since, act] {
        T *w = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!w && since->elapsed() < 5000)
            return;
        poll->stop();
        poll->deleteLater();
        delete since;
        if (w)
            act(w);
    });
    poll->start(10);
}

QLineEdit *nameEdit(QFileDialog *d) { return d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")); }

} // namespace

// Typing the name of an existing file without its extension brings the
// dialog's own question about that file; saying yes chooses it.
TEST(RealSaveDialog, AsksBeforeReplacingAFileTypedWithoutItsExtension)
{
    setDialogs(nullptr); // the real dialogs, no scripted seam
    const struct {
        const char *what;
        const char *existing;
        const char *typed;
        const char *filter;
        const char *suffix;
    } cases[] = {
        {"parameter file", "Messstelle 1.dat", "Messstelle 1", "Geraetedaten (*.dat)|*.dat|Alle Dateien (*.*)|*.*",
         "dat"},
        {"PDF export", "Bericht.pdf", "Bericht", "Adobe PDF-Datei (*.pdf)|*.pdf|Alle Dateien (*.*)|*.*", "pdf"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString existing = dir.filePath(QString::fromUtf8(c.existing));
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
        f.close();

        FileDialog save(FileDialog::Save);
        save.title = QStringLiteral("Speichern unter");
        save.initialDir = dir.path();
        save.filter = QString::fromUtf8(c.filter);
        save.defaultExt = QString::fromLatin1(c.suffix);

        QString question;
        whenShown<QFileDialog>([&](QFileDialog *d) {
            QLineEdit *edit = nameEdit(d);
            ASSERT_NE(edit, nullptr);
            edit->clear();
            QTest::keyClicks(edit, QString::fromUtf8(c.typed));
            whenShown<QMessageBox>([&](QMessageBox *box) {
                question = box->text();
                box->button(QMessageBox::Yes)->click();
            });
            d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)->click();
            if (d->isVisible()) // the question never came: leave the dialog
                d->reject();
        });
        EXPECT_TRUE(save.execute(nullptr));
        EXPECT_TRUE(question.contains(QString::fromUtf8(c.existing))) << question.toStdString();
        EXPECT_EQ(save.fileName, existing);
    }
}

// A start folder that does not exist gives way to the home folder, and the
// dialog proposes the name it holds, never the missing folder's name.
TEST(RealSaveDialog, StartsInAnExistingFolderWithItsOwnName)
{
    setDialogs(nullptr);
    QTemporaryDir dir;
    const struct {
        const char *what;
        QString initialDir;
        QString fileName;
        QString folder;
        QString proposed;
    } cases[] = {
        {"fresh profile without Documents", dir.filePath(QStringLiteral("Documents")), QString(), QDir::homePath(),
         QString()},
        {"name held from an earlier export", dir.filePath(QStringLiteral("Documents")), QStringLiteral("Bericht.pdf"),
         QDir::homePath(), QStringLiteral("Bericht.pdf")},
        {"existing folder", dir.path(), QString(), dir.path(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FileDialog save(FileDialog::Save);
        save.initialDir = c.initialDir;
        save.fileName = c.fileName;
        save.filter = QStringLiteral("Adobe PDF-Datei (*.pdf)|*.pdf|Alle Dateien (*.*)|*.*");
        save.defaultExt = QStringLiteral("pdf");
        QString folder, proposed;
        whenShown<QFileDialog>([&](QFileDialog *d) {
            folder = d->directory().absolutePath();
            proposed = nameEdit(d)->text();
            d->reject();
        });
        EXPECT_FALSE(save.execute(nullptr));
        EXPECT_EQ(QDir(folder).canonicalPath(), QDir(c.folder).canonicalPath());
        EXPECT_EQ(proposed, c.proposed);
    }
}

// A message box is wide enough for its title bar: the caption in bold and room
// for the window icon and three buttons of about the bar's height each.
TEST(RealMessageBox, IsWideEnoughForItsCaption)
{
    setDialogs(nullptr);
    const struct {
        QString caption; // empty: the program's caption
        QString text;
    } cases[] = {
        {QString(), QStringLiteral("Datei fehlerhaft!")},
        {QString(), QStringLiteral("OK")},
        {QStringLiteral("Kennlinie des Anwenders bearbeiten"), QStringLiteral("Wert fehlt!")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        int width = 0, needed = 0;
        whenShown<QMessageBox>([&](QMessageBox *box) {
            QFont bold = box->font();
            bold.setBold(true);
            const int bar = box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
            needed = QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 4 * bar;
            width = box->width();
            box->button(QMessageBox::Ok)->click();
        });
        if (c.caption.isEmpty())
            showMessage(nullptr, c.text, QMessageBox::Warning);
        else
            showCaptionedMessage(nullptr, c.caption, c.text, QMessageBox::Warning);
        EXPECT_GT(needed, 0);
        EXPECT_GE(width, needed);
    }
}
