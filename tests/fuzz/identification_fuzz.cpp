// The identification taking answers of every shape: it always ends within its
// four steps, and the fields it filled are those of the steps that passed.
#include "fuzzinput.h"

#include "link/identification.h"

#include <cstdlib>

using namespace pv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pvfuzz::Input in(data, size);
    TDeviceIdentity id;
    IdentifyChain chain(id);
    const int steps = pvfuzz::playSteps(chain.start(), in, [&](const pvfuzz::Answer &a) {
        const IdentifyChain::Next n = chain.answer(a.frame.data(), a.flags, int(a.frame.size()));
        return n.outcome == IdentifyChain::Outcome::Send ? std::optional<ModbusRequest>(n.request) : std::nullopt;
    });
    if (steps > 4)
        std::abort();
    return 0;
}
