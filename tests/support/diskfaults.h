#pragma once
// Disks that take only so much, for the tests of what is written.
//
// FileSizeLimit: while it lives, the kernel refuses every byte of a file of
// this process past a given size (the process's file size limit, enforced in
// write()): a disk that fails after some bytes, for any file, without root.
//
// FailingSync: while it lives, the whole-file writer's sync before its commit
// fails with a given error, after the disk took every byte: a network share
// that tells a full disk, a quota or a lost write only there.
//
// FullDisk: a real full disk, a small tmpfs mounted on a folder and filled to
// its last byte by a filler file. Mounting needs root (or the capability);
// where it is refused, mounted() is false and why() says so, for the test to
// skip.
//
//   pvtest::FullDisk disk(dir.filePath("voll"));
//   if (!disk.mounted()) GTEST_SKIP() << disk.why();
//   ... write what must stand there ...; ASSERT_TRUE(disk.fill());   // or fill(room)
//   ... a save there fails ...; disk.free();

#include "common/wholefile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/mount.h>
#include <sys/resource.h>

namespace pvtest {

// A write past the limit fails with EFBIG; the signal that would end the
// process meanwhile is ignored.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limited{bytes, m_old.rlim_max};
        m_set = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool set() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_signal)(int) = nullptr;
    bool m_set = false;
};

class FailingSync {
public:
    explicit FailingSync(int error)
    {
        s_error = error;
        m_before = pv::setFileSync(&fail);
    }
    ~FailingSync() { pv::setFileSync(m_before); }
    FailingSync(const FailingSync &) = delete;
    FailingSync &operator=(const FailingSync &) = delete;

private:
    static int fail(int)
    {
        errno = s_error;
        return -1;
    }
    static inline int s_error = 0;
    pv::FileSync m_before = nullptr;
};

class FullDisk {
public:
    explicit FullDisk(const QString &folder, const char *size = "64k") : m_folder(folder)
    {
        QDir().mkpath(folder);
        const QByteArray options = QByteArray("size=") + size;
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData())
            == 0)
            m_mounted = true;
        else
            m_why = QStringLiteral("a real full disk needs a tmpfs mounted on %1, which this user may not do (%2)")
                        .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    }
    ~FullDisk()
    {
        if (m_mounted && ::umount(QFile::encodeName(m_folder).constData()) != 0)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH); // a file the test left open
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool mounted() const { return m_mounted; }
    QString why() const { return m_why; }
    QString path() const { return m_folder; }
    QString filePath(const QString &name) const { return QDir(m_folder).filePath(name); }
    // The name of the filler, which a test leaves out of what it compares.
    static QString fillerName() { return QStringLiteral(".filler"); }

    // Takes every byte still free; true when then not one more byte fits.
    // With room, that much is given back after (in the tmpfs's whole pages:
    // a multiple of 4 KiB is exact).
    bool fill(qint64 room = 0)
    {
        QFile filler(filePath(fillerName()));
        if (!filler.open(QIODevice::Append | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, '\0');
        while (filler.write(block) == block.size()) {
        }
        while (filler.write("", 1) == 1) {
        }
        filler.close();
        QFile probe(filePath(QStringLiteral(".probe")));
        const bool full = probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && probe.write("", 1) != 1;
        probe.remove();
        if (room > 0 && !(filler.open(QIODevice::ReadWrite) && filler.resize(filler.size() - room)))
            return false;
        return full;
    }
    // Gives the filler's bytes back.
    void free() { QFile::remove(filePath(fillerName())); }

private:
    QString m_folder;
    bool m_mounted = false;
    QString m_why;
};

// A file's bytes; empty when it cannot be read.
inline QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file below the folder but a full disk's filler, with its size: what
// a failed write must leave as it found it.
inline QStringList filesIn(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileName() != FullDisk::fillerName())
            files << QDir(folder).relativeFilePath(it.filePath()) + QStringLiteral(" %1").arg(it.fileInfo().size());
    }
    files.sort();
    return files;
}

} // namespace pvtest
