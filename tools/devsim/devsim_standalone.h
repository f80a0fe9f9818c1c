#pragma once
// What a simulated model does beyond answering its registers when the
// simulator runs on its own (tools/devsim/main.cpp), as the in-process tests
// attach it piece by piece: the Z81K74100's set upload, the limit-value
// switches' acknowledge, the two-channel amplifiers' parameter sets and the
// ZK73100's teach-in commands.
//
//   devsim::Device dev(devsim::Model::ZK73100);
//   devsim::followModelCommands(dev);
//   devsim::prepareTeachIn(dev);   // --teach-in: a potentiometer input
//   devsim::teachInKey(dev, '+');  // a key on the simulator's terminal

#include "device.h"

#include <optional>

namespace devsim {

void followModelCommands(Device &dev);
// A ZK73100 in PC mode with a potentiometer input (sensor code 8, range
// 0 .. 100 %) whose wiper stands at 50 %, ready for a teach-in.
void prepareTeachIn(Device &dev);

// How far one key press moves the potentiometer, in percent.
inline constexpr float kTeachInKeyStep = 5.0f;
// A key typed on the simulator's terminal while it runs with --teach-in: '+'
// moves the potentiometer up one step, '-' down one; gives where it stands
// then, nothing for any other key.
std::optional<float> teachInKey(Device &dev, char key);

} // namespace devsim
