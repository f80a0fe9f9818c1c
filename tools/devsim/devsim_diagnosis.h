#pragma once
// The live registers the diagnosis windows read from a limit-value switch and
// a two-channel isolating amplifier, with sensible values at start and setters
// to script them. The configuration registers (parameter set 102, the banks
// from 2000, the set selection 1999) belong to the families' own files.
//
// Limit-value switches (ZV58300, ZV58500, ZV58700): 0 primary value, 1
// secondary value in tenths of a percent (both signed), 4 status word ($1000
// relay, $2000 fault output, $0800 acknowledge wanted, $0008 MAX, $0001 MIN,
// error bits), 11 the acknowledge command.
// Two-channel amplifiers (ZP36500, ZP6150): 6402-6409 the four port values in
// percent (floats AI1, AI2, OUT1, OUT2), 6469-6472 the digital inputs, 6477
// power good, 20 supply in tenths of a volt, 58 status word.
//
//   devsim::Device dev(devsim::Model::ZV58300);
//   devsim::setLimitLive(dev, {.primary = 12000, .secondary = 500, .status = 0x0800});
//   devsim::followAcknowledge(dev);          // writing 1 to 11 clears $0800
//   devsim::Device zp(devsim::Model::ZP6150);
//   devsim::setTwoChannelLive(zp, {.values = {50, 25, 50, 25}, .status = 0x4000});

#include "device.h"
#include "models.h"

#include <array>
#include <cstdint>

namespace devsim {

// Called for the limit-value and two-channel models after their family's registers.
void fillDiagnosisRegisters(Model m, RegisterImage &regs);

struct LimitLive {
    int16_t primary = 12000;  // the device's unit (mA or V in thousandths, ...)
    int16_t secondary = 500;  // tenths of a percent
    uint16_t status = 0;
};
void setLimitLive(Device &dev, const LimitLive &v);
// Makes a write of 1 to register 11 clear the acknowledge request ($0800) and
// the relay it held. Chains to an onWrite handler installed before.
void followAcknowledge(Device &dev);

struct TwoChannelLive {
    std::array<float, 4> values{50.0f, 25.0f, 50.0f, 25.0f}; // percent: AI1, AI2, OUT1, OUT2
    std::array<uint16_t, 4> digital{0, 0, 0, 0};             // 6469-6472
    uint16_t power = 1;                                      // 6477
    uint16_t supplyTenths = 240;                             // 20: 24.0 V
    uint16_t status = 0;                                     // 58
};
void setTwoChannelLive(Device &dev, const TwoChannelLive &v);

} // namespace devsim
