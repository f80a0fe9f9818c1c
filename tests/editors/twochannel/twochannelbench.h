#pragma once
// The two-channel chains against the simulated device: in-process (each
// request answered at once by the device's register image, with the flags the
// link would give) for the many runs, over the pseudo-terminal for the few
// byte-exact ones (editors/temperature/zkportfixture.h).

#include "device.h"
#include "devsim_twochannel.h"
#include "link/requestchain.h"
#include "linkbench.h"

#include <gtest/gtest.h>

namespace pvtest {

inline QByteArray frameOf(const pv::ModbusRequest &r)
{
    QByteArray body(1, char(devsim::kDeviceAddress));
    body.append(char(r.Fc));
    body.append(reinterpret_cast<const char *>(r.Data.data()), qsizetype(r.Data.size()));
    return devsim::withCrc(body);
}

// Runs a chain to its end; silence ends it as a failure, as the popup would.
inline pv::ChainOutcome runInProcess(devsim::Device &dev, pv::RequestChain &chain)
{
    pv::ModbusRequest req = chain.start();
    for (int guard = 0; guard < 100; ++guard) {
        const QByteArray answer = dev.respondBytes(frameOf(req));
        if (answer.size() < 4)
            return pv::ChainOutcome::Failed;
        int flags = 0;
        if (uint8_t(answer[0]) != devsim::kDeviceAddress)
            flags |= 2;
        if (uint8_t(answer[1]) & 0x80)
            flags |= 128;
        else if (uint8_t(answer[1]) != req.Fc)
            flags |= 4;
        const pv::ChainResult r =
            chain.answer(reinterpret_cast<const uint8_t *>(answer.constData()), flags, int(answer.size()));
        if (r.outcome != pv::ChainOutcome::Next)
            return r.outcome;
        req = r.next;
    }
    return pv::ChainOutcome::Failed;
}

// A simulated two-channel device with its parameter sets.
template <devsim::Model M>
struct TwoChannelDevice {
    devsim::Device dev{M};
    std::shared_ptr<devsim::TwoChannelSets> sets = devsim::attachTwoChannel(dev);
    pv::TDeviceIdentity identity() const
    {
        const devsim::ModelInfo &info = devsim::modelInfo(M);
        pv::TDeviceIdentity id;
        id.DeviceType = info.type;
        id.Variant = info.variant;
        id.OemNumber = 0;
        id.HardwareLetter = 'A';
        id.Firmware = dev.reg(3028);
        id.ModeByte = uint8_t(dev.reg(102));
        return id;
    }
};

} // namespace pvtest
