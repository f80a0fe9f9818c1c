#pragma once
// The one way the program writes a file: the content goes to a temporary file
// beside the target, and only a complete temporary file takes the target's
// place. Whatever stood under the name before stays byte for byte when the
// write fails anywhere (a full disk, a folder that cannot take the file), and
// no temporary file is left behind.
//
//   if (!writeWholeFile(path, bytes)) ...   // content at hand
//
//   TWholeFileWriter out(path);             // content streamed by a writer
//   if (out.open()) {
//       QPdfWriter pdf(out.device()); ...   // all of it written
//       ok = out.commit();
//   }
//
// QSaveFile alone is not enough: its commit() flushes its own buffer and
// ignores that flush failing, so on a full disk it reports success and puts a
// cut (often empty) file in place. Nor is its error(): a piece larger than its
// buffer goes straight to the disk, and when the disk fills inside it the
// system takes part of it and the file device returns the short count with no
// error; a stream on top (the PDF writer's) drops the rest without a word. So
// the device the writer hands out passes every write on and remembers any
// whose count falls short, and the writer flushes by hand and checks both
// before it commits. It also syncs the temporary file itself and checks that:
// commit() syncs but ignores the result, and a network share may tell a full
// disk, a quota or a lost write only there. When anything failed the writer
// drops the temporary file instead.

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace pv {

// A writer destroyed without a successful commit() removes its temporary
// file (QSaveFile does so for a file still open) and leaves the target alone.
class TWholeFileWriter {
public:
    explicit TWholeFileWriter(const QString &path);
    TWholeFileWriter(const TWholeFileWriter &) = delete;
    TWholeFileWriter &operator=(const TWholeFileWriter &) = delete;

    // Creates the temporary file; false when the folder cannot take it.
    bool open();
    // Where the content goes, once open() succeeded.
    QIODevice *device() { return &m_device; }
    // Puts the temporary file in the target's place when every byte reached
    // it; otherwise removes it and returns false. The writer is closed after.
    bool commit();
    // Why open() or commit() failed, in the system's words.
    QString errorString() const { return m_error; }

private:
    // Removes the temporary file and closes the writer, the target untouched.
    void drop();

    // Passes every write on to the save file and keeps the first that the
    // file did not take whole.
    class CountedDevice : public QIODevice {
    public:
        explicit CountedDevice(QSaveFile &file) : m_file(file) {}
        bool seek(qint64 pos) override;
        qint64 size() const override { return m_file.size(); }
        // Why a write fell short; empty while every write was taken whole.
        QString failure;

    protected:
        qint64 readData(char *, qint64) override { return -1; }
        qint64 writeData(const char *data, qint64 len) override;

    private:
        QSaveFile &m_file;
    };

    QSaveFile m_file;
    CountedDevice m_device{m_file};
    QString m_error;
};

// Writes content as the whole file at path; false (and the file as it was)
// when it could not be written completely.
bool writeWholeFile(const QString &path, const QByteArray &content);

// How a writer syncs its temporary file before the commit: fsync, unless a
// test puts in one that fails, as a share that tells its full disk only there
// does. Returns the sync in use before; nullptr restores fsync.
using FileSync = int (*)(int fd);
FileSync setFileSync(FileSync sync);

} // namespace pv
