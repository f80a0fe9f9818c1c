#pragma once
// The Z81K74100 universal transmitter: its registers beyond identification and
// the linearisation-set upload with its two function codes.
//
//   devsim::Device dev(devsim::Model::Z81K74100);
//   auto flash = devsim::attachZ81k74100Upload(dev);
//   ... a write that uploads a set ...
//   flash->memory  // the bytes the chunks carried, at their device addresses - $6000
//
// Protocol kept by the simulated device: 8001 := $2000 opens the upload, $66
// with $30 $08 starts it, each $65 request ($08, address, $80, 128 bytes)
// stores a chunk at its address, and 8001 := 0 closes it; a closed upload
// whose image starts with the set header ('L' 'S' n) makes the device report
// set n in the high byte of 5100.
//
// The simulator brings stand-in sets of its own (standInSensorSet), computed
// from published reference functions in a format of its own that starts with
// that header. They are not the maker's sets: tests inject them into the
// editor's upload, the program never holds them.

#include "device.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <memory>

namespace devsim {

struct Z81k74100Flash {
    std::array<uint8_t, 4096> memory{};
    bool open = false;
    int starts = 0;    // $66 requests received
    int chunks = 0;    // $65 requests received
    int completed = 0; // uploads closed with 8001 := 0
    int held = 0;      // the set the device holds: the high byte of 5100, kept by the device
};

// Installs the two function codes and the upload's register behaviour on a
// device of this model; the returned state lives as long as the handlers.
std::shared_ptr<Z81k74100Flash> attachZ81k74100Upload(Device &dev);
// Lets the device hold set n (0 none).
void setZ81k74100HeldSet(Device &dev, Z81k74100Flash &flash, int n);
// The stand-in image of set n (1 to 3), of the set's length; empty for another n.
QByteArray standInSensorSet(int n);

} // namespace devsim
