#include "common/wholefile.h"

namespace pv {

TWholeFileWriter::TWholeFileWriter(const QString &path) : m_file(path) {}

bool TWholeFileWriter::open()
{
    m_error.clear();
    if (m_file.open(QIODevice::WriteOnly))
        return true;
    m_error = m_file.errorString();
    return false;
}

bool TWholeFileWriter::commit()
{
    if (!m_file.isOpen())
        return false;
    // An error of any write before, or of the last buffer's flush now, keeps
    // the target: the toolkit's commit() would put the cut file in place.
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError) {
        m_error = m_file.errorString();
        m_file.cancelWriting();
        m_file.commit(); // refused after the cancel: closes and removes the temporary file
        return false;
    }
    if (m_file.commit())
        return true;
    m_error = m_file.errorString();
    return false;
}

bool writeWholeFile(const QString &path, const QByteArray &content)
{
    TWholeFileWriter out(path);
    // A short write leaves the writer uncommitted, and so the target alone.
    return out.open() && out.device()->write(content) == content.size() && out.commit();
}

} // namespace pv
