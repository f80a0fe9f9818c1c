// The two-channel editors' read and write chains taking answers of every
// shape, through the editor's model as the window runs them: a read that ran
// to its end is committed as the device held it. Whatever that was, the
// record gives a file that loads and saves stably, and it can be written back.
#include "fuzzinput.h"
#include "twochannelround.h"

#include "editors/twochannel/twochanneleditor.h"

#include <cstdlib>

using namespace pv;
using namespace pv::twochannel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pvfuzz::Input in(data, size);
    const uint8_t which = in.byte();
    const TwoChannelModel m = (which & 4) ? TwoChannelModel::ZP6150 : TwoChannelModel::ZP36500;
    TwoChannelEditorModel editor(m);
    const TTwoChannelTraits &t = editor.traits();
    TDeviceIdentity id;
    id.DeviceType = t.DeviceType;
    id.Variant = t.Variant;
    id.HardwareLetter = 'A';
    id.Firmware = in.word();
    id.ModeByte = in.byte();
    if (which & 1) {
        const int target = (which >> 1) & 3;
        if (!writeTargetValid(t, target))
            return 0;
        auto chain = editor.writeChain(target, editor.ControlsToRecord(QStringLiteral("FUZZ")),
                                       [] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)); });
        if (chain)
            pvfuzz::playChain(*chain, in);
        return 0;
    }
    auto chain = editor.readChain(id);
    ChainOutcome end = ChainOutcome::Next;
    pvfuzz::playSteps(chain->start(), in, [&](const pvfuzz::Answer &a) -> std::optional<ModbusRequest> {
        const ChainResult r = chain->answer(a.frame.data(), a.flags, int(a.frame.size()));
        end = r.outcome;
        return r.outcome == ChainOutcome::Next ? std::optional(r.next) : std::nullopt;
    });
    if (end != ChainOutcome::Done)
        return 0;
    editor.commitRead(*chain);
    // What a device gave is shown, saved and written back.
    editor.deviceInformationText();
    editor.dipCode();
    if (!editor.writeChain(0, QByteArray(16, ' ')))
        std::abort();
    if (!pvfuzz::savesStably(editor))
        std::abort();
    return 0;
}
