#pragma once
// The ZP36500 and ZP6150 two-channel amplifiers: their registers beyond
// identification, a parameter set per value of register 1999, and exception
// 02 for every register the program does not use.
//
//   devsim::Device dev(devsim::Model::ZP36500);
//   auto sets = devsim::attachTwoChannel(dev);
//   ... a write into set 2 ...
//   sets->stored[2]  // registers 2000-2989 of set 2 (when another set is selected)
//
// Writing register 1999 selects the set whose 2000-2989 the following reads
// and writes reach: the device keeps the set it left and brings in the new
// one (a set never written holds the registers the device started with).
// Curve points are held as the link carries them, low byte first, so the
// register of a point 500 ($01F4) reads $F401.

#include "device.h"

#include <map>
#include <memory>
#include <vector>

namespace devsim {

inline constexpr uint16_t kTwoChannelSetFirst = 2000;
inline constexpr uint16_t kTwoChannelSetLast = 2989;

struct TwoChannelSets {
    int selected = 0;
    std::map<int, std::vector<uint16_t>> stored; // set -> registers 2000-2989
    std::vector<uint16_t> fresh;                 // what a set never written holds
};

// Installs the set selection and the register check on a device of either
// model (chaining to an onWrite handler installed before); the returned state
// lives as long as the handlers.
std::shared_ptr<TwoChannelSets> attachTwoChannel(Device &dev);
// Whether a request reaches only registers a two-channel device has.
bool twoChannelRegistersExist(Model m, uint8_t fc, uint16_t reg, int count);

} // namespace devsim
