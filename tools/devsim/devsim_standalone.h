#pragma once
// What a simulated model does beyond answering its registers when the
// simulator runs on its own (tools/devsim/main.cpp), as the in-process tests
// attach it piece by piece: the Z81K74100's set upload, the limit-value
// switches' acknowledge, the two-channel amplifiers' parameter sets and the
// ZK73100's teach-in commands.
//
//   devsim::Device dev(devsim::Model::ZK73100);
//   devsim::followModelCommands(dev);
//   devsim::prepareTeachIn(dev); // --teach-in: a sensor the teach-in accepts

#include "device.h"

namespace devsim {

void followModelCommands(Device &dev);
// A ZK73100 with a potentiometer input standing at 50 %, ready for a teach-in.
void prepareTeachIn(Device &dev);

} // namespace devsim
