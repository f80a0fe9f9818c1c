/*
 * Checks three recent-file helpers. pushRecentFile reorders a four-slot list in place, ShortenPath
 * builds a short caption from a path, and readFileTypeBytes reads type and variant bytes from
 * files written to a temporary folder. Each test loops over a case table and prints the input
 * beside any failed assertion.
 */
#include "app/recentfiles.h"
#include "support/testsupport.h"

#include <QFile>
#include <QTemporaryDir>

using pv::RecentFileList;

// Found by argument-dependent lookup: the list's element type, QString, lives in the global namespace.
static void PrintTo(const RecentFileList &l, std::ostream *os)
{
    // Each entry is printed in brackets, so empty slots still show as [] when a mismatch is
    // reported.
    for (const QString &s : l)
        *os << '[' << s.toStdString() << ']';
}

TEST(RecentFiles, OpeningAFileMovesItToTheTop)
{
    const QString A = QStringLiteral("/d/A.dat"), B = QStringLiteral("/d/B.dat"), C = QStringLiteral("/d/C.dat"),
                  D = QStringLiteral("/d/D.dat"), E = QStringLiteral("/d/E.dat");
    // Each case is one call: copy before, push opened, then compare the whole list with after. The
    // length stays four, so a new path drops the last entry, as E pushing out D shows. An empty
    // path leaves the list unchanged.
    struct Case {
        RecentFileList before;
        QString opened;
        RecentFileList after;
    } cases[] = {
        {{A, B, C, D}, C, {C, A, B, D}},
        {{A, B, C, D}, B, {B, A, C, D}},
        {{A, B, C, D}, A, {A, B, C, D}},
        {{A, B, C, D}, E, {E, A, B, C}},
        {{A, B, C, D}, D, {D, A, B, C}},
        {{A, B, C, D}, QString(), {A, B, C, D}},
        {{A, B, C, D}, QStringLiteral("/d/a.dat"), {QStringLiteral("/d/a.dat"), A, B, C}}, // case counts
        {{}, A, {A, {}, {}, {}}},
        {{A, {}, {}, {}}, B, {B, A, {}, {}}},
    };
    for (const Case &c : cases) {
        // Each case needs its own copy, because pushRecentFile changes its argument.
        RecentFileList list = c.before;
        pv::pushRecentFile(list, c.opened);
        EXPECT_EQ(list, c.after) << c.opened.toStdString();
    }
}

TEST(RecentFiles, ShortenedPathShowsFirstFolderAndFileName)
{
    // Only the first folder and the file name are kept. A relative path keeps its first folder
    // without a leading slash, and an empty path stays empty.
    struct Case {
        const char *path, *caption;
    } cases[] = {
        {"/home/anna/Dokumente/Anlage 3/ZK73300.dat", "/home/ ... /ZK73300.dat"},
        {"/media/usb/x.dat", "/media/ ... /x.dat"},
        {"/tmp/x.dat", "/tmp/ ... /x.dat"},
        {"/x.dat", "/ ... /x.dat"},
        {"daten/sub/x.dat", "daten/ ... /x.dat"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pv::ShortenPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.caption)) << c.path;
}

TEST(RecentFiles, TypeAndVariantBytesOfAParameterFile)
{
    QTemporaryDir dir;
    struct Case {
        QByteArray content;
        int type, variant;
    } cases[] = {
        {QByteArray::fromHex("0130000202aabbcc"), 2, 2}, // a ZK73300 record
        {QByteArray::fromHex("01100004030000"), 4, 3},
        {QByteArray::fromHex("01020300"), 0xFF, 0xFF},     // four bytes: too short
        {QByteArray::fromHex("0102030d"), 0xFF, 0xFF},
        {QByteArray::fromHex("0102030d01"), 13, 1},
        {QByteArray(), 0xFF, 0xFF},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Each case writes its own numbered file, so one case's content never feeds another.
        const QString path = dir.filePath(QStringLiteral("f%1.dat").arg(n++));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        f.close();
        const auto bytes = pv::readFileTypeBytes(path);
        // A file that exists always yields a value, even when it is too short; then type and
        // variant are both 0xFF. A missing path or a folder yields no value at all.
        ASSERT_TRUE(bytes.has_value()) << c.content.toHex().toStdString();
        EXPECT_EQ(bytes->type, c.type) << c.content.toHex().toStdString();
        EXPECT_EQ(bytes->variant, c.variant) << c.content.toHex().toStdString();
    }
    EXPECT_FALSE(pv::readFileTypeBytes(dir.filePath(QStringLiteral("missing.dat"))).has_value());
    EXPECT_FALSE(pv::readFileTypeBytes(dir.path()).has_value()); // a folder is no file
}
