// The limit-value switches' read and write chains taking answers of every
// shape; what a read that ran to its end gives is shown as the window shows
// it. A read takes what the device holds, with floats that come back as they
// are from a write: it goes back untouched as it came, and into a file and
// back unchanged, and a write of it can always be made.
#include "fuzzinput.h"
#include "limitshown.h"
#include "../support/limitrecords.h"

#include "editors/limit/limitparameterfile.h"
#include "editors/limit/limittransfer.h"

#include <cstdlib>

using namespace pv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pvfuzz::Input in(data, size);
    const uint8_t which = in.byte();
    const auto model = TLimitModel((which >> 2) % 3);
    const TLimitDeviceData rec = pvtest::designRecord(model);
    if (which & 1) {
        LimitWriteChain chain(model, rec, which & 2, [] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)); });
        pvfuzz::playChain(chain, in);
        return 0;
    }
    LimitReadChain chain(model, limitReadScratch(rec));
    ChainOutcome end = ChainOutcome::Next;
    pvfuzz::playSteps(chain.start(), in, [&](const pvfuzz::Answer &a) -> std::optional<ModbusRequest> {
        const ChainResult r = chain.answer(a.frame.data(), a.flags, int(a.frame.size()));
        end = r.outcome;
        return r.outcome == ChainOutcome::Next ? std::optional(r.next) : std::nullopt;
    });
    if (end != ChainOutcome::Done)
        return 0;
    // A read never brings a value a file or a later write would refuse.
    const TLimitDeviceData &read = chain.record();
    pvfuzz::showLimitRecord(model, read);
    if (!pvfuzz::floatsComeBack(model, read.Parameters) || !makeLimitWriteChain(model, read, true))
        std::abort();
    const QByteArray file = buildLimitFile(model, read);
    TLimitDeviceData loaded = read;
    if (!parseLimitFile(model, file, loaded).ok() || loaded.Parameters != read.Parameters
        || loaded.MeasuringPoint != read.MeasuringPoint)
        std::abort();
    return 0;
}
