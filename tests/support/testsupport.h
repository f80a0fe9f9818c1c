#pragma once
// Small helpers shared by the tests.

#include <QSettings>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

namespace pvtest {

// Empties the program's settings before and after a test.
class CleanSettings {
public:
    CleanSettings() { clear(); }
    ~CleanSettings() { clear(); }
    static void clear()
    {
        QSettings s(QStringLiteral("Vorka"), QStringLiteral("Parvisto"));
        s.clear();
        s.sync();
    }
};

// The child of a window with this objectName, failing the test when it is missing.
template <typename T>
T *child(const QObject *parent, const char *name)
{
    T *w = parent->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << "no child named " << name;
    return w;
}

} // namespace pvtest

// Lets GoogleTest print QStrings in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
