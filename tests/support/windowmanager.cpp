#include "support/windowmanager.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace pvtest {

namespace {

const char *const kChildMark = "PVTEST_UNDER_WINDOW_MANAGER";

// A helper process that is ended with the scope.
struct Helper {
    QProcess process;
    ~Helper()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished(3000);
        }
    }
};

} // namespace

bool underWindowManager() { return qEnvironmentVariable(kChildMark) == QLatin1String("1"); }

void runUnderWindowManager()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "no X server (Xvfb) on this machine";
    const QString wm = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    ASSERT_FALSE(wm.isEmpty()) << "no window manager (openbox): scripts/setup.sh installs it";

    // Xvfb picks a free display itself and writes its number once it accepts clients.
    Helper server;
    server.process.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                QStringLiteral("tcp")});
    QByteArray number;
    QDeadlineTimer serverBound(10000);
    while (!number.contains('\n') && !serverBound.hasExpired()
           && server.process.waitForReadyRead(int(serverBound.remainingTime())))
        number += server.process.readAllStandardOutput();
    if (!number.contains('\n'))
        GTEST_SKIP() << "the X server could not be started";
    const QString display = u':' + QString::fromLatin1(number.trimmed());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    // The window manager says when it manages the screen (its start-up
    // command runs then); a window mapped before that gets no frame.
    QTemporaryDir readyDir;
    const QString ready = readyDir.filePath(QStringLiteral("ready"));
    Helper manager;
    manager.process.setProcessEnvironment(env);
    manager.process.start(wm, {QStringLiteral("--startup"), QStringLiteral("touch ") + ready});
    ASSERT_TRUE(manager.process.waitForStarted(5000)) << "openbox did not start";
    QDeadlineTimer managerBound(30000);
    while (!QFileInfo::exists(ready) && !managerBound.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(QFileInfo::exists(ready)) << "openbox did not take the screen";

    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QString::fromLatin1(kChildMark), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QString::fromLatin1(test->test_suite_name()), QString::fromLatin1(test->name()))});
    const bool finished = child.waitForFinished(120000);
    const QString output = QString::fromLocal8Bit(child.readAll());
    ASSERT_TRUE(finished) << "the test under the window manager did not end:\n" << output.toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
}

namespace {

// The window manager's frame around the window, as it announces it; null
// while it has announced none.
QMargins announcedFrame(QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    const QMargins m = handle ? handle->frameMargins() : QMargins();
    // A frame has a title bar and no side inside the window.
    return m.top() > 0 && m.left() >= 0 && m.right() >= 0 && m.bottom() >= 0 ? m : QMargins();
}

// Exposed, then still for a number of 20 ms looks in a row: `framedLooks`
// once it has a frame, `unframedLooks` (0: never) while it has none.
bool waitStill(QWidget *window, int framedLooks, int unframedLooks)
{
    // Generous bounds: a loaded machine may take seconds to map and frame a window.
    if (!QTest::qWaitForWindowExposed(window, 20000))
        return false;
    // The window manager frames the window and may place it after mapping:
    // wait until it has held still for a while.
    QDeadlineTimer bound(20000);
    QRect last;
    int still = 0;
    while (!bound.hasExpired()) {
        QTest::qWait(20);
        const QRect frame = managedFrame(window);
        const bool framed = frame != window->geometry();
        still = (framed || unframedLooks > 0) && frame == last ? still + 1 : 0;
        last = frame;
        if (still >= (framed ? framedLooks : unframedLooks) && still > 0)
            return true;
    }
    return false;
}

} // namespace

QRect managedFrame(QWidget *window) { return window->geometry().marginsAdded(announcedFrame(window)); }

bool waitForFrame(QWidget *window) { return waitStill(window, 5, 0); }

bool waitSettled(QWidget *window) { return waitStill(window, 5, 25); }

} // namespace pvtest
