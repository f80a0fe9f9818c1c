// A file written whole or not at all. The kernel is made to refuse every byte
// of a file past a given size, so the writer meets a disk that fails after
// some bytes: in the toolkit's final flush for a small file, in the middle of
// the write for a large one, inside a streamed piece too large for the save
// file's buffer (which the kernel then takes in part, and the toolkit passes
// on as a short count without an error). Or the disk takes every byte and
// fails only the sync before the commit, as a network share tells a full disk,
// a quota or a lost write. Whatever stood under the name stays byte for byte,
// the write reports its failure, and nothing else is left in the folder.
#include "common/wholefile.h"
#include "support/diskfaults.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <optional>

using namespace pv;

namespace {

QByteArray pattern(qsizetype size, int step)
{
    QByteArray b(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        b[i] = char((i * step) % 251);
    return b;
}

// The file's bytes, told in failures by their count, not one by one.
struct Content {
    bool exists;
    QByteArray bytes;
    bool operator==(const Content &) const = default;
};
void PrintTo(const Content &c, std::ostream *os)
{
    *os << (c.exists ? std::to_string(c.bytes.size()) + " bytes" : std::string("no file"));
}
Content contentOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {false, {}};
    return {true, f.readAll()};
}

QStringList entries(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

TEST(WholeFile, AFileCutByTheDiskLeavesTheEarlierOneAndNothingElse)
{
    const struct {
        const char *what;
        bool replaces;  // a file of that name stands there before
        qsizetype size; // of the new content
        rlim_t limit;   // the bytes the disk takes; RLIM_INFINITY: all of them
        qsizetype piece; // streamed through the writer's device in pieces this large; 0: written whole
        int syncError;   // the sync before the commit fails with this; 0: it succeeds
    } cases[] = {
        {"a new file cut at the final flush", false, 800, 100, 0, 0},
        {"a replaced file cut at the final flush", true, 800, 100, 0, 0},
        {"a replaced file short of its last byte", true, 800, 799, 0, 0},
        {"a replaced file of which no byte fits", true, 800, 0, 0, 0},
        {"a new file cut while it is written", false, 100000, 40000, 0, 0},
        {"a replaced file cut while it is written", true, 100000, 40000, 0, 0},
        {"a replaced file streamed, cut at the final flush", true, 3000, 2000, 1000, 0},
        {"a replaced file streamed, cut while it is written", true, 100000, 40000, 1000, 0},
        {"a new file streamed in pieces beyond the buffer, cut inside one", false, 100000, 30000, 20000, 0},
        {"a replaced file streamed in pieces beyond the buffer, cut inside one", true, 100000, 30000, 20000, 0},
        {"a replaced file streamed, cut inside its first piece", true, 52000, 6334, 17448, 0},
        {"a replaced file streamed in one write, cut inside it", true, 100000, 40000, 100000, 0},
        {"a new file whose sync tells a full disk", false, 800, RLIM_INFINITY, 0, ENOSPC},
        {"a replaced file whose sync tells the quota", true, 800, RLIM_INFINITY, 0, EDQUOT},
        {"a replaced file streamed, whose sync tells a lost write", true, 100000, RLIM_INFINITY, 1000, EIO},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Datensatz.dat"));
        const QByteArray old = pattern(804, 7);
        if (c.replaces) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(old), old.size());
        }
        const QStringList before = entries(dir);
        const QByteArray content = pattern(c.size, 13);

        bool written = true;
        {
            std::optional<pvtest::FileSizeLimit> disk;
            if (c.limit != RLIM_INFINITY) {
                disk.emplace(c.limit);
                ASSERT_TRUE(disk->set());
            }
            std::optional<pvtest::FailingSync> sync;
            if (c.syncError != 0)
                sync.emplace(c.syncError);
            if (c.piece > 0) {
                TWholeFileWriter out(path);
                ASSERT_TRUE(out.open());
                // As a stream on top (the PDF writer's) does: after a short
                // count it drops the rest, and tells nobody.
                for (qsizetype at = 0; at < content.size(); at += c.piece)
                    if (out.device()->write(content.mid(at, c.piece)) != content.mid(at, c.piece).size())
                        break;
                written = out.commit();
                EXPECT_FALSE(out.errorString().isEmpty()); // the system's reason, for a report
                if (c.syncError != 0) {
                    EXPECT_EQ(out.errorString(), QString::fromLocal8Bit(std::strerror(c.syncError)));
                }
            } else {
                written = writeWholeFile(path, content);
            }
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(contentOf(path), (Content{c.replaces, c.replaces ? old : QByteArray()}));
        EXPECT_EQ(entries(dir), before);

        // With room again the same write replaces the file, and leaves nothing else.
        EXPECT_TRUE(writeWholeFile(path, content));
        EXPECT_EQ(contentOf(path), (Content{true, content}));
        EXPECT_EQ(entries(dir), QStringList{QStringLiteral("Datensatz.dat")});
    }
}
