#pragma once
// The live registers a temperature transmitter shows the service windows:
// measured value and cold junction (0-3), output in percent of its range
// (12-13), status (17, high byte: range and output faults, low byte: sensor
// and device faults) and the simulation registers (1000 mode, 1001-1002
// simulated input, 1003-1004 simulated output percent).
//
//   devsim::Device dev(devsim::Model::ZK73300);          // image has sensible values
//   devsim::setLiveValues(dev, {100.0f, 21.0f, 50.0f});  // script them
//   devsim::setStatus(dev, 0x40, 0x00);                  // output at its fault value
//   devsim::followSimulation(dev);                       // writes to 1000-1004 act

#include "device.h"
#include "models.h"

#include <cstdint>

namespace devsim {

// Called for every model after its family's registers; fills the live and
// simulation registers of the temperature transmitters, leaves others alone.
void fillServiceRegisters(Model m, RegisterImage &regs);

struct LiveValues {
    float value = 23.5f;         // °C for temperature sensors
    float coldJunction = 21.0f;  // °C
    float outputPercent = 23.5f; // percent of the output range
};
void setLiveValues(Device &dev, const LiveValues &v);
LiveValues liveValues(Device &dev);
void setStatus(Device &dev, uint8_t high, uint8_t low);
// The simulation state as the device would report it.
void setSimulation(Device &dev, uint8_t mode, float input, float outputPercent);

// Makes the device act on the simulation writes: input simulation (mode 2)
// shows the simulated input as measured value and its share of the range as
// output; output simulation (1) drives the output percent; off (0) and the
// commissioning ramp (4) bring back the values it had when this was called.
// Chains to an onWrite handler installed before.
void followSimulation(Device &dev);

} // namespace devsim
