#pragma once
// The ZK chains over a real serial port (QSerialPort on the simulator's
// pseudo-terminal): the run of a chain to its end, and the simulated device
// with the link opened to it.

#include "device.h"
#include "editors/temperature/zk73300family_transfer.h"
#include "link/ui/modbusform.h"
#include "support/devsimlog.h"

#include <QEventLoop>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

namespace pvtest {

// Runs a chain over the link until it ends or the bound passes (then Failed).
inline pv::ZkChainOutcome runOverPort(pv::TModbusForm &form, pv::ZkChain &chain, int boundMs = 10000)
{
    QEventLoop loop;
    pv::ZkChainOutcome outcome = pv::ZkChainOutcome::Failed;
    form.SetResponseHandler([&](const uint8_t *buf, int flags, int count) {
        const pv::ZkChainResult r = chain.answer(buf, flags, count);
        if (r.outcome == pv::ZkChainOutcome::Next) {
            form.SendRequest(r.next);
            return;
        }
        outcome = r.outcome;
        loop.quit();
    });
    QTimer::singleShot(boundMs, &loop, &QEventLoop::quit);
    form.SendRequest(chain.start());
    loop.exec();
    form.SetResponseHandler(nullptr);
    return outcome;
}

// The simulated device of a model and the link opened to it.
template <devsim::Model DeviceModel>
struct ZkPortFixture : testing::Test {
    devsim::Device dev{DeviceModel};
    pv::TModbusForm form;
    void SetUp() override
    {
        ASSERT_TRUE(dev.start());
        form.PortName = dev.portPath();
        ASSERT_TRUE(form.OpenLink(68, true));
    }
    void TearDown() override
    {
        form.CloseLink();
        dev.stop();
    }
};

} // namespace pvtest
