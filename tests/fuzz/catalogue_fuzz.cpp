// PO catalogues: any text parses into a catalogue that can be asked.
#include "fuzzinput.h"

#include "common/catalogue.h"

using namespace pv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const Catalogue cat = Catalogue::parse(text);
    cat.lookup(QStringLiteral("kennlinie.rsohm"), QStringLiteral("Ohm"));
    cat.lookup(QString(), QString());
    return 0;
}
