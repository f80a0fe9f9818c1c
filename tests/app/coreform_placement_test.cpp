// Where the main window and an editor stand on a real X display with a window
// manager: a stored or handed-over position is the frame's top-left, so trips
// between the windows move nothing, and a stored position above the screen
// comes back with the title bar on screen.
#include "common/devicetable.h"
#include "app/ui/coreform.h"
#include "common/ui/dialogs.h"
#include "support/testsupport.h"
#include "support/windowmanager.h"

#include <QDialog>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QSettings>
#include <QTimer>

#include <memory>

using namespace pv;

namespace {

QSettings settings() { return QSettings(QStringLiteral("Vorka"), QStringLiteral("Parvisto")); }

// A main window as the program starts it, without the about box.
std::unique_ptr<TCoreForm> startMainWindow()
{
    auto f = std::make_unique<TCoreForm>(QStringList{QStringLiteral("parvisto")});
    f->Timer1->stop();
    CoreForm = f.get();
    f->show();
    return f;
}

} // namespace

TEST(MainWindowPlacement, TripsToAnEditorAndBackLeaveBothFramesWhereTheyWere)
{
    if (!pvtest::underWindowManager()) {
        pvtest::runUnderWindowManager();
        return;
    }
    const pvtest::CleanSettings clean;
    DeviceNames = DefaultDeviceNames;
    {
        QSettings s = settings();
        s.setValue(QStringLiteral("Version"), QStringLiteral("3.10.0"));
        s.setValue(QStringLiteral("PosX"), 140);
        s.setValue(QStringLiteral("PosY"), 120);
    }
    auto f = startMainWindow();
    ASSERT_TRUE(pvtest::waitForFrame(f.get()));
    const QPoint start = f->frameGeometry().topLeft();
    EXPECT_EQ(start, QPoint(140, 120)) << "the stored position is the frame's top-left";

    const auto items = f->ListView1->findItems(QStringLiteral("ZK 73300"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    f->ListView1->setCurrentItem(items.first());

    ScriptedDialogs dialogs;
    for (int trip = 1; trip <= 10; ++trip) {
        QPoint editorFrame;
        bool framed = false;
        dialogs.answerModal([&](QDialog *editor) {
            // The editor runs modally as in the program and is closed once it stands.
            QTimer::singleShot(0, editor, [&, editor] {
                framed = pvtest::waitForFrame(editor);
                editorFrame = editor->frameGeometry().topLeft();
                editor->reject();
            });
            return editor->exec();
        });
        f->ListView1DblClick();
        ASSERT_TRUE(framed) << "trip " << trip << ": the editor was never framed";
        EXPECT_EQ(editorFrame, start) << "trip " << trip << ": the editor opens where the main window stood";
        ASSERT_TRUE(pvtest::waitForFrame(f.get())) << "trip " << trip;
        EXPECT_EQ(f->frameGeometry().topLeft(), start) << "trip " << trip;
    }
    f->close();
    EXPECT_EQ(settings().value(QStringLiteral("PosX")).toInt(), start.x());
    EXPECT_EQ(settings().value(QStringLiteral("PosY")).toInt(), start.y());
    CoreForm = nullptr;
}

TEST(MainWindowPlacement, StoredPositionAboveTheScreenOpensWithTheTitleBarOnScreen)
{
    if (!pvtest::underWindowManager()) {
        pvtest::runUnderWindowManager();
        return;
    }
    const pvtest::CleanSettings clean;
    DeviceNames = DefaultDeviceNames;
    {
        QSettings s = settings();
        s.setValue(QStringLiteral("Version"), QStringLiteral("3.10.0"));
        s.setValue(QStringLiteral("PosX"), 100);
        s.setValue(QStringLiteral("PosY"), -500);
    }
    auto f = startMainWindow();
    ASSERT_TRUE(pvtest::waitForFrame(f.get()));
    const QRect screen = f->screen()->geometry();
    const QRect frame = f->frameGeometry();
    EXPECT_GE(frame.top(), screen.top()) << "the title bar lies above the screen";
    EXPECT_LT(frame.top(), f->geometry().top()) << "the frame's title bar is on screen above the client area";
    EXPECT_TRUE(screen.contains(frame.topLeft()));
    CoreForm = nullptr;
}
