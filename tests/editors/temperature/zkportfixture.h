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
inline pv::ChainOutcome runOverPort(pv::TModbusForm &form, pv::RequestChain &chain, int boundMs = 10000)
{
    QEventLoop loop;
    pv::ChainOutcome outcome = pv::ChainOutcome::Failed;
    form.SetResponseHandler([&](const uint8_t *buf, int flags, int count) {
        const pv::ChainResult r = chain.answer(buf, flags, count);
        if (r.outcome == pv::ChainOutcome::Next) {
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
