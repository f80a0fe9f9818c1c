/*
 * Simulates a ZK73100 teach-in on its register image. setTeachIn scripts the sensor code, live
 * value and drag pointer, followTeachIn acts on commands written to 1100, and moveTeachInInput
 * moves the input. The last command left in 1100 decides whether moving the input also drags the
 * pointer, so a start must be written before moves widen it.
 */
#include "devsim_teachin.h"

#include <algorithm>

namespace devsim {

namespace {
constexpr uint16_t kSensor = 5100;
constexpr uint16_t kRangeStart = 5102;
constexpr uint16_t kRangeEnd = 5104;
constexpr uint16_t kCommand = 1100;
constexpr uint16_t kLive = 0;
constexpr uint16_t kPointer = 6024;
constexpr uint16_t kPotentiometer = 8;

// The last command written stands in register 1100: after a start the device
// drags the pointer along with its input.
bool following(const RegisterImage &regs) { return regs[kCommand] == 1; }
} // namespace

void setTeachIn(Device &dev, const TeachInValues &v)
{
    dev.withRegisters([&](RegisterImage &regs) {
        // Only the low byte of 5100 takes the sensor code; the high byte stays.
        regs[kSensor] = uint16_t((regs[kSensor] & 0xFF00) | v.sensor);
        regs.setFloat(kLive, v.live);
        regs.setFloat(kPointer, v.first);
        regs.setFloat(uint16_t(kPointer + 2), v.second);
    });
}

void followTeachIn(Device &dev)
{
    auto before = dev.onWrite;
    dev.onWrite = [before](RegisterImage &regs, uint16_t reg, int count) {
        if (before)
            before(regs, reg, count);
        // Only a write starting at 1100 counts; a block write that starts below 1100 and covers it
        // is ignored.
        if (reg != kCommand)
            return;
        const float live = regs.floatAt(kLive);
        const float a = regs.floatAt(kPointer), b = regs.floatAt(uint16_t(kPointer + 2));
        switch (regs[kCommand]) {
        case 1:
            regs.setFloat(kPointer, live);
            regs.setFloat(uint16_t(kPointer + 2), live);
            break;
        case 3:
            // With a pointer of 80/20 and a live value of 90, the first end becomes 90 and the
            // second stays 20.
            regs.setFloat(kPointer, std::max({a, b, live}));
            regs.setFloat(uint16_t(kPointer + 2), std::min({a, b, live}));
            break;
        case 2:
            // Store orders the ends, so a pointer of 20/80 still gives a range of 20 .. 80.
            regs.setFloat(kRangeStart, std::min(a, b));
            regs.setFloat(kRangeEnd, std::max(a, b));
            break;
        default:
            break;
        }
    };
}

float moveTeachInInput(Device &dev, float delta)
{
    float live = 0.0f;
    dev.withRegisters([&](RegisterImage &regs) {
        live = regs.floatAt(kLive) + delta;
        if ((regs[kSensor] & 0xFF) == kPotentiometer) // a wiper stays between its ends
            live = std::clamp(live, 0.0f, 100.0f);
        regs.setFloat(kLive, live);
        if (following(regs)) {
            const float a = regs.floatAt(kPointer), b = regs.floatAt(uint16_t(kPointer + 2));
            regs.setFloat(kPointer, std::max({a, b, live}));
            regs.setFloat(uint16_t(kPointer + 2), std::min({a, b, live}));
        }
    });
    return live;
}

} // namespace devsim
