#include "common/wholefile.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace pv {

namespace {
FileSync g_sync = ::fsync;
} // namespace

FileSync setFileSync(FileSync sync)
{
    const FileSync before = g_sync;
    g_sync = sync ? sync : ::fsync;
    return before;
}

qint64 TWholeFileWriter::CountedDevice::writeData(const char *data, qint64 len)
{
    const qint64 taken = m_file.write(data, len);
    if (taken != len && failure.isEmpty()) {
        // The file device tells its own error only when it took nothing; a
        // short count leaves the reason in errno, from the system's refusal
        // of the rest.
        const int why = errno;
        failure = m_file.error() != QFileDevice::NoError ? m_file.errorString()
                  : why != 0 ? QString::fromLocal8Bit(std::strerror(why))
                             : QStringLiteral("%1 of %2 bytes written").arg(qMax(taken, qint64(0))).arg(len);
    }
    return taken;
}

bool TWholeFileWriter::CountedDevice::seek(qint64 pos)
{
    return QIODevice::seek(pos) && m_file.seek(pos);
}

TWholeFileWriter::TWholeFileWriter(const QString &path) : m_file(path) {}

bool TWholeFileWriter::open()
{
    m_error.clear();
    m_device.failure.clear();
    if (m_file.open(QIODevice::WriteOnly)) {
        m_device.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        return true;
    }
    m_error = m_file.errorString();
    return false;
}

bool TWholeFileWriter::commit()
{
    if (!m_file.isOpen())
        return false;
    m_device.close();
    // A write the file took short or not at all, or an error of the last
    // buffer's flush now, keeps the target: the toolkit's commit() would put
    // the cut file in place.
    const bool flushed = m_file.flush();
    if (!m_device.failure.isEmpty() || !flushed || m_file.error() != QFileDevice::NoError) {
        m_error = !m_device.failure.isEmpty() ? m_device.failure : m_file.errorString();
        drop();
        return false;
    }
    // Every byte is with the system now, but a share may still refuse to keep
    // them; the toolkit's commit() would not look at its own sync's answer.
    if (g_sync(m_file.handle()) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        drop();
        return false;
    }
    if (m_file.commit())
        return true;
    m_error = m_file.errorString();
    return false;
}

void TWholeFileWriter::drop()
{
    m_file.cancelWriting();
    m_file.commit(); // refused after the cancel: closes and removes the temporary file
}

bool writeWholeFile(const QString &path, const QByteArray &content)
{
    TWholeFileWriter out(path);
    // A short write leaves the writer uncommitted, and so the target alone.
    return out.open() && out.device()->write(content) == content.size() && out.commit();
}

} // namespace pv
