// Runs a fuzz target over saved inputs as a plain program, so the normal test
// run replays every seed and every saved crasher without libFuzzer. Arguments
// are files or folders (all files in them, in name order); a missing folder is
// skipped, since a target may have no crashers yet. No input at all fails: a
// target without seeds would test nothing.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

QStringList inputsOf(const QString &arg)
{
    const QFileInfo info(arg);
    if (info.isFile())
        return {arg};
    QStringList files;
    if (info.isDir()) {
        const QDir dir(arg);
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name))
            if (name != QLatin1String(".gitkeep"))
                files << dir.filePath(name);
    }
    return files;
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 0;
    for (int i = 1; i < argc; ++i) {
        for (const QString &path : inputsOf(QString::fromLocal8Bit(argv[i]))) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
                return 1;
            }
            const QByteArray bytes = f.readAll();
            std::fprintf(stderr, "%s\n", qPrintable(path));
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
            ++runs;
        }
    }
    std::fprintf(stderr, "%d inputs replayed\n", runs);
    return runs > 0 ? 0 : 1;
}
