// The live-diagnosis windows' chains (temperature transmitters, limit-value
// switches, two-channel amplifiers) taking answers of every shape for a
// device of any identity: the setup, then polls one after the other, each
// committed value shown as the window shows it.
#include "fuzzinput.h"

#include "service/diagnosis.h"
#include "service/diagzp.h"
#include "service/faultdiag.h"

#include <cstdlib>

using namespace pv;

namespace {

// Plays setup and polls as the window does: after each end the input chooses
// a new setup or the next poll.
template <typename Shown>
void play(DiagnosisChain &chain, const TDeviceIdentity &id, pvfuzz::Input &in, Shown shown,
          std::function<void()> beforePoll = {})
{
    ModbusRequest request = chain.startSetup(id);
    for (int answers = 0; !in.empty(); ++answers) {
        if (answers == 1000)
            std::abort(); // every chain ends after a bounded number of answers
        const pvfuzz::Answer a = pvfuzz::answerTo(request, in);
        const DiagnosisChain::Next n = chain.answer(a.frame.data(), a.flags, int(a.frame.size()));
        if (n.outcome == DiagnosisChain::Outcome::Send) {
            request = n.request;
            continue;
        }
        if (n.outcome == DiagnosisChain::Outcome::SetupDone && n.request.Fc != 0) {
            shown();
            request = n.request;
            continue;
        }
        if (n.outcome != DiagnosisChain::Outcome::Failed)
            shown();
        if (in.byte() & 1) {
            request = chain.startSetup(id);
        } else {
            if (beforePoll)
                beforePoll();
            request = chain.startMeasurement();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pvfuzz::Input in(data, size);
    const uint8_t which = in.byte();
    TDeviceIdentity id;
    id.DeviceType = in.byte();
    id.Variant = in.byte();
    id.OemNumber = in.byte();
    id.HardwareLetter = in.byte();
    id.Firmware = in.word();
    id.ModeByte = in.byte();
    switch (which % 3) {
    case 0: {
        TDiagSetup setup;
        DiagChain chain(setup);
        const int unit = (which >> 2) & 1;
        play(chain, id, in, [&] {
            const TDiagReadings &r = chain.readings();
            const QString u = DiagValueUnit(id.DeviceType, setup.SensorCode, setup.CharacteristicKind, unit);
            DiagValueText(ToDisplayValue(u, r.Value), u);
            DiagColdJunctionText(r.ColdJunction, unit);
            DiagValueKnown(setup, id.DeviceType);
            const TDiagLamps lamps = DiagLampsOf(r.StatusHigh, r.StatusLow);
            DiagOutputKnown(setup, lamps.OutputFault);
            DiagOutputText(DiagOutput(setup, r.OutputPercent, which & 8), r.OutputPercent, lamps.OutputFault);
        });
        break;
    }
    case 1: {
        TFaultDiagSetup setup;
        FaultDiagChain chain(setup);
        play(
            chain, id, in,
            [&] {
                FaultDiagValuesOf(setup, chain.readings(), id);
                FaultDiagAcDcText(setup.InputWord);
                FaultDiagShuntScale(setup.ShuntVoltage, setup.ShuntCurrent);
                FaultDiagLampsOf(chain.readings().Status, IsCurrentMonitor(id));
            },
            [&] {
                if (in.byte() & 1)
                    chain.requestAcknowledge();
            });
        break;
    }
    default: {
        TTwoChannelDiag diag;
        TwoChannelDiagChain chain(diag);
        play(chain, id, in, [&] {
            for (size_t p = 0; p < 4; ++p)
                p < 2 ? TwoChannelInputText(diag.PortReadings[p]) : TwoChannelOutputText(diag.PortReadings[p]);
            TwoChannelLampsOf(diag.DeviceStatus, diag.PowerOk,
                              (which & 4) ? TwoChannelModel::ZP6150 : TwoChannelModel::ZP36500);
        });
        break;
    }
    }
    return 0;
}
