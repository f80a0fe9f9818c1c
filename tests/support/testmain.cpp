// Test entry for every area: a QApplication on the offscreen platform, settings
// in a temporary folder, and GoogleTest.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Parvisto"));
    QApplication::setOrganizationName(QStringLiteral("Vorka"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
