#pragma once
// Reading a report PDF back as a user would see it: the text of a page with
// pdftotext (columns squeezed to one blank, one line per row) and a field of
// the document information with pdfinfo.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace pvtest {

inline QString runTool(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000))
        return QStringLiteral("<%1 did not finish>").arg(tool);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QStringList pdfLines(const QString &file, int page)
{
    const QString text = runTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                  QStringLiteral("-l"), QString::number(page), file, QStringLiteral("-")});
    QStringList lines;
    for (QString line : text.split(u'\n')) {
        line = line.simplified();
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

// What a report page shows that may belong to someone real: a phone number, or
// a web or mail domain other than the reserved vorka.example. Empty when none.
inline QStringList contactsNotReserved(const QStringList &lines)
{
    static const QRegularExpression phone(
        QStringLiteral("\\+\\s*\\d|\\d{2,}[ /-]\\d{3,}|\\b(Tel|Telefon|Fax|Hotline|Phone|T\u00e9l)\\b"));
    static const QRegularExpression domain(QStringLiteral("\\b[\\w-]+(\\.[\\w-]+)*\\.[a-z]{2,}\\b"));
    QStringList found;
    for (const QString &line : lines) {
        if (line.contains(phone))
            found << line;
        for (auto m = domain.globalMatch(line); m.hasNext();) {
            const QString d = m.next().captured();
            if (d != QLatin1String("vorka.example") && !d.endsWith(QLatin1String(".vorka.example")))
                found << d;
        }
    }
    return found;
}

inline QString infoField(const QString &file, const QString &key)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {file});
    for (const QString &line : info.split(u'\n'))
        if (line.startsWith(key + u':'))
            return line.mid(key.size() + 1).trimmed();
    return QStringLiteral("<no %1>").arg(key);
}

} // namespace pvtest
