/*
 * Fills and scripts the temperature transmitters' live registers (floats at 0, 2 and 12) and their
 * simulation registers (1000-1004). followSimulation keeps the live values as they were when it
 * was called, and it runs behind any earlier onWrite handler. After each write touching 1000-1004
 * it rewrites those values from the simulation mode.
 */
#include "devsim_service.h"
#include "devsim_diagnosis.h"

#include <memory>

namespace devsim {

namespace {

void putLive(RegisterImage &regs, const LiveValues &v)
{
    regs.setFloat(0, v.value);
    regs.setFloat(2, v.coldJunction);
    regs.setFloat(12, v.outputPercent);
}

LiveValues readLive(const RegisterImage &regs)
{
    return {regs.floatAt(0), regs.floatAt(2), regs.floatAt(12)};
}

// The parameter set the device works with: PC set unless it runs on its switches.
uint16_t sensorBlock(const RegisterImage &regs) { return regs[22] == 0 ? 5120 : 5100; }

} // namespace

void fillServiceRegisters(Model m, RegisterImage &regs)
{
    // Models of type 4 and above get only the diagnosis registers.
    if (modelInfo(m).type >= 4) {
        fillDiagnosisRegisters(m, regs); // devsim_diagnosis.cpp
        return;
    }
    const float start = regs.floatAt(5102);
    const float end = regs.floatAt(5104);
    LiveValues v;
    // The value starts 23.5 % of the way into the range at 5102-5105, giving 35.25 for 0 .. 150.
    // An empty or reversed range gives 23.5.
    v.value = end > start ? start + 0.235f * (end - start) : 23.5f;
    v.outputPercent = 23.5f;
    putLive(regs, v);
    regs[17] = 0;
    regs[1000] = 0;
    regs.setFloat(1001, 0.0f);
    regs.setFloat(1003, 0.0f);
}

void setLiveValues(Device &dev, const LiveValues &v)
{
    dev.withRegisters([&](RegisterImage &regs) { putLive(regs, v); });
}

LiveValues liveValues(Device &dev)
{
    LiveValues v;
    dev.withRegisters([&](RegisterImage &regs) { v = readLive(regs); });
    return v;
}

void setStatus(Device &dev, uint8_t high, uint8_t low) { dev.setReg(17, static_cast<uint16_t>((high << 8) | low)); }

void setSimulation(Device &dev, uint8_t mode, float input, float outputPercent)
{
    dev.withRegisters([&](RegisterImage &regs) {
        regs[1000] = mode;
        regs.setFloat(1001, input);
        regs.setFloat(1003, outputPercent);
    });
}

void followSimulation(Device &dev)
{
    const auto baseline = std::make_shared<LiveValues>(liveValues(dev));
    auto before = dev.onWrite;
    // onWrite runs on the device's thread under its lock, with the image at hand.
    dev.onWrite = [baseline, before](RegisterImage &regs, uint16_t reg, int count) {
        if (before)
            before(regs, reg, count);
        // A write of 3 registers at 998 reaches 1000 and acts. A write ending before 1000 or
        // starting after 1004 does not.
        if (reg > 1004 || reg + count <= 1000)
            return;
        LiveValues v = *baseline;
        switch (regs[1000] & 0xFF) {
        case 2: {
            // The range comes from the set in use: 5100 when register 22 is nonzero, else 5120.
            const uint16_t block = sensorBlock(regs);
            const float start = regs.floatAt(static_cast<uint16_t>(block + 2));
            const float end = regs.floatAt(static_cast<uint16_t>(block + 4));
            v.value = regs.floatAt(1001);
            // With a range of 0 .. 150, a simulated 75 shows 50 %. An empty range keeps the
            // baseline percent.
            if (end != start)
                v.outputPercent = (v.value - start) * 100.0f / (end - start);
            break;
        }
        case 1:
            v.outputPercent = regs.floatAt(1003);
            break;
        default:
            break;
        }
        putLive(regs, v);
    };
}

} // namespace devsim
