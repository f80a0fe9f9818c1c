/*
 * Writes the live values of the simulated limit models (ZV58300, ZV58500, ZV58700) and two-channel
 * models (ZP36500, ZP6150) into the device's register image. fillDiagnosisRegisters gives a model
 * its default values, the set functions replace them under the device's lock, and
 * followAcknowledge makes a written 1 in register 11 clear the acknowledge and relay bits of
 * status register 4.
 */
#include "devsim_diagnosis.h"

namespace devsim {

namespace {

constexpr uint16_t kAcknowledge = 11;
constexpr uint16_t kAcknowledgeWanted = 0x0800;
constexpr uint16_t kRelay = 0x1000;

void putLimit(RegisterImage &regs, const LimitLive &v)
{
    regs[0] = static_cast<uint16_t>(v.primary);
    regs[1] = static_cast<uint16_t>(v.secondary);
    regs[4] = v.status;
}

void putTwoChannel(RegisterImage &regs, const TwoChannelLive &v)
{
    for (int k = 0; k < 4; ++k) {
        // Each float takes two registers, so the four values sit at 6402, 6404, 6406 and 6408.
        regs.setFloat(static_cast<uint16_t>(6402 + 2 * k), v.values[k]);
        regs[static_cast<uint16_t>(6469 + k)] = v.digital[k];
    }
    regs[6477] = v.power;
    regs[20] = v.supplyTenths;
    regs[58] = v.status;
}

} // namespace

void fillDiagnosisRegisters(Model m, RegisterImage &regs)
{
    switch (m) {
    case Model::ZV58300:
    case Model::ZV58500:
    case Model::ZV58700:
        putLimit(regs, LimitLive{});
        regs[kAcknowledge] = 0;
        break;
    case Model::ZP36500:
    case Model::ZP6150:
        putTwoChannel(regs, TwoChannelLive{});
        break;
    default:
        break;
    }
}

void setLimitLive(Device &dev, const LimitLive &v)
{
    dev.withRegisters([&](RegisterImage &regs) { putLimit(regs, v); });
}

void followAcknowledge(Device &dev)
{
    // The earlier handler is kept and called first, so other write hooks still run.
    auto before = dev.onWrite;
    // onWrite runs on the device's thread under its lock, with the image at hand.
    dev.onWrite = [before](RegisterImage &regs, uint16_t reg, int count) {
        if (before)
            before(regs, reg, count);
        // Only a write whose range reg to reg+count-1 covers register 11 counts: for example 3
        // registers from 10 covers 10 to 12.
        if (reg > kAcknowledge || reg + count <= kAcknowledge || regs[kAcknowledge] != 1)
            return;
        regs[4] = static_cast<uint16_t>(regs[4] & ~(kAcknowledgeWanted | kRelay));
        regs[kAcknowledge] = 0;
    };
}

void setTwoChannelLive(Device &dev, const TwoChannelLive &v)
{
    dev.withRegisters([&](RegisterImage &regs) { putTwoChannel(regs, v); });
}

} // namespace devsim
