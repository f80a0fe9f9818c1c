#pragma once
// One codec for the mode record on the link and in the parameter file. A
// record travels as 16 blocks in register order (four ports, eight computing
// blocks, controller, fault words, matrix, name block), two bytes a register,
// big-endian, floats as IEEE singles most significant byte first. The curve
// points are the one exception: each value low byte first, both ways.
//
// Link and file differ only where the device does: on the link the flag and
// code fields go out as 00 LL and are read from their low byte, an output's
// filter is written 0; the file keeps every word whole.
//
//   for (int k = 0; k < ModeBlockCount; ++k)
//       send(modeBlocks(t)[k].First, encodeBlock(k, record, t, TBlockUse::Link, ids));

#include "editors/twochannel/twochannelrecord.h"

#include <QByteArray>
#include <array>

namespace pv::twochannel {

enum class TBlockUse { Link, File };

struct TBlockLayout {
    uint16_t First;
    uint16_t Registers;
};

inline constexpr int ModeBlockCount = 16;
inline constexpr int FirstCalcBlock = 4;
inline constexpr int RglBlock = 12;
inline constexpr int FaultBlock = 13;
inline constexpr int MatrixBlock = 14;
inline constexpr int NameBlock = 15;

// The blocks of a mode record in register order; the fault block has the
// model's 3 or 4 registers.
std::array<TBlockLayout, ModeBlockCount> modeBlocks(const TTwoChannelTraits &t);

// The bytes of block k. The name block carries the record's data-set name,
// the given ids and the record's mode byte.
QByteArray encodeBlock(int k, const TModeParameterSet &r, const TTwoChannelTraits &t, TBlockUse use,
                       const TParameterIds &ids);
// Block k (not the name block) from its bytes into the record.
void decodeBlock(int k, const uint8_t *bytes, TModeParameterSet &r, const TTwoChannelTraits &t, TBlockUse use);

struct TNameBlock {
    TDataSetName Name{};
    TParameterIds Ids{};
    uint8_t ModeByte = 0;
};
TNameBlock decodeNameBlock(const uint8_t *bytes);

// The mode byte of a record: its function mode, 255 from the customer mode on.
uint8_t modeByteOf(const TTwoChannelTraits &t, int functionMode);
// The mode a device reports: a mode byte beyond the list is the customer mode.
int modeOfDeviceByte(const TTwoChannelTraits &t, uint8_t modeByte);
// The mode of a file: 255 is the customer mode, another byte beyond the list mode 0.
int modeOfFileByte(const TTwoChannelTraits &t, uint8_t modeByte);

} // namespace pv::twochannel
