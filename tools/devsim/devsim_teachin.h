#pragma once
// A ZK73100 ready for a teach-in: the sensor code of its PC set (register 5100),
// the live measured value (0-1) and the drag pointer (6024-6025, 6026-6027),
// and the commands to register 1100 acted on: start (1) sets both pointer ends
// to the live value, after which the pointer follows every move of the input
// (moveTeachInInput) until the next command; a manual end point (3) widens the
// pointer to the live value; store (2) copies the pointer into the PC range
// (5102-5105).
//
//   devsim::Device dev(devsim::Model::ZK73100);
//   devsim::setTeachIn(dev, {.sensor = 6, .live = 42.0f, .first = 80.0f, .second = 20.0f});
//   devsim::followTeachIn(dev);
//   devsim::moveTeachInInput(dev, 5.0f); // the signal at the input moves on

#include "device.h"

#include <cstdint>

namespace devsim {

struct TeachInValues {
    uint8_t sensor = 6;    // 5..8: resistance, millivolt or potentiometer input
    float live = 50.0f;
    float first = 80.0f;   // 6024-6025, normally the maximum
    float second = 20.0f;  // 6026-6027
};

void setTeachIn(Device &dev, const TeachInValues &v);
// Chains to an onWrite handler installed before.
void followTeachIn(Device &dev);

// Moves the live value by `delta` (a potentiometer's stays within 0 .. 100 %)
// and, while a started teach-in follows the input, the drag pointer with it.
// Gives the new live value.
float moveTeachInInput(Device &dev, float delta);

} // namespace devsim
