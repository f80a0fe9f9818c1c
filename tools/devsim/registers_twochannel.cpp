// Registers of the ZP36500 and ZP6150 beyond identification: serial number,
// device text and hardware word, DIP word and parameter set, the parameter
// blocks of the set in use (a two-channel isolating amplifier, inputs on
// 4 ... 20 mA and 0 ... 10 V), tag, time stamp and command register.
#include "devsim_twochannel.h"

#include "models.h"

#include <array>
#include <utility>

namespace devsim {

namespace {

uint16_t swapped(uint16_t v) { return uint16_t(v << 8 | v >> 8); }

// A port block's common part: range, filter, scaling off, span 1, polynomial
// a1 = 1, the straight curve.
void fillPort(RegisterImage &regs, uint16_t base, uint16_t range, uint16_t filter)
{
    regs[base] = range;
    regs[uint16_t(base + 1)] = filter;
    regs.setFloat(uint16_t(base + 6), 1.0f);  // span
    regs.setFloat(uint16_t(base + 10), 1.0f); // a1
    for (int k = 0; k < 21; ++k) {
        regs[uint16_t(base + 18 + 2 * k)] = swapped(uint16_t(500 * k));
        regs[uint16_t(base + 19 + 2 * k)] = swapped(uint16_t(500 * k));
    }
}

void fillInput(RegisterImage &regs, uint16_t base, uint16_t range, uint16_t filter)
{
    fillPort(regs, base, range, filter);
    regs[uint16_t(base + 60)] = uint16_t(-5000);
    regs[uint16_t(base + 61)] = 50;
    regs[uint16_t(base + 62)] = 5000;
    regs[uint16_t(base + 63)] = 50;
}

void fillOutput(RegisterImage &regs, uint16_t base, uint16_t range, uint16_t filter)
{
    fillPort(regs, base, range, filter);
    regs.setFloat(uint16_t(base + 64), 100.0f); // upper clip value
}

} // namespace

void fillTwoChannelRegisters(Model m, RegisterImage &regs)
{
    const bool zp6150 = m == Model::ZP6150;
    regs.setU32(3002, zp6150 ? 6150001u : 36500001u);
    regs.setText(3004, zp6150 ? "ZP 6150" : "ZP 36500", 8, '\0');
    regs[3029] = 0x1711;
    regs.setU32(100, 0x000003FDu);

    fillInput(regs, 2000, 1, 50);
    fillInput(regs, 2100, 256, 200);
    fillOutput(regs, 2400, 256, 1234); // the device reports the output filter it keeps
    fillOutput(regs, 2500, 1, 0);
    regs.setFloat(2834, 50.0f); // split value
    regs.setFloat(2888, 100.0f);
    regs.setFloat(2890, 100.0f);
    regs[2894] = 100;
    regs[2895] = 120;
    regs[2900] = 0x01D0;
    regs[2901] = 5;
    regs[2902] = 5;
    if (zp6150)
        regs[2903] = 0x8000;
    std::array<uint8_t, 64> matrix{};
    matrix.fill(255);
    matrix[3] = 1; // AO1 <- AI1
    matrix[4] = 2; // AO2 <- AI2
    const std::array<uint8_t, 6> workflow{2, 0, 1, 10, 11, 16};
    for (size_t i = 0; i < (zp6150 ? 6u : 5u); ++i)
        matrix[32 + i] = workflow[i];
    for (int i = 0; i < 32; ++i)
        regs[uint16_t(2950 + i)] = uint16_t(matrix[size_t(2 * i)] << 8 | matrix[size_t(2 * i + 1)]);
    regs.setText(2982, "DEVSIM", 5, '\0');
    regs[2987] = 0x03FF; // customer-parameter ids 3, 255, 130, 12, 255
    regs[2988] = 0x820C;
    regs[2989] = 0xFF00; // mode 0
    regs.setText(5150, "FT 101/A", 8, ' ');
}

bool twoChannelRegistersExist(Model m, uint8_t, uint16_t reg, int count)
{
    const int faultLast = m == Model::ZP6150 ? 2903 : 2902;
    static constexpr std::pair<int, int> Fixed[] = {
        {20, 20},     {58, 58},     {100, 102},   {1999, 1999}, {2000, 2066}, {2100, 2166},
        {2400, 2467}, {2500, 2567}, {2880, 2895}, {2950, 2989}, {3000, 3011}, {3028, 3029},
        {5001, 5003}, {5150, 5157}, {6402, 6409}, {6469, 6472}, {6477, 6477}, {8212, 8212},
    };
    auto exists = [&](int r) {
        for (auto [first, last] : Fixed)
            if (r >= first && r <= last)
                return true;
        if (r >= 2900 && r <= faultLast)
            return true;
        return r >= 2800 && r <= 2877 && r % 10 < 8; // eight computing blocks, 10 apart
    };
    if (count < 1)
        return false;
    for (int r = reg; r < int(reg) + count; ++r)
        if (!exists(r))
            return false;
    return true;
}

std::shared_ptr<TwoChannelSets> attachTwoChannel(Device &dev)
{
    auto sets = std::make_shared<TwoChannelSets>();
    const Model model = dev.model();
    dev.withRegisters([&](RegisterImage &regs) {
        for (int r = kTwoChannelSetFirst; r <= kTwoChannelSetLast; ++r)
            sets->fresh.push_back(regs[uint16_t(r)]);
    });
    dev.registersExist = [model](uint8_t fc, uint16_t reg, int count) {
        return twoChannelRegistersExist(model, fc, reg, count);
    };
    // Chains to a handler installed before, as the other families' behaviours do.
    dev.onWrite = [sets, before = dev.onWrite](RegisterImage &regs, uint16_t reg, int count) {
        if (before)
            before(regs, reg, count);
        if (reg > 1999 || reg + count <= 1999)
            return;
        const int wanted = regs[1999] & 0xFF;
        if (wanted == sets->selected)
            return;
        std::vector<uint16_t> &leaving = sets->stored[sets->selected];
        leaving.assign(sets->fresh.size(), 0);
        for (int r = kTwoChannelSetFirst; r <= kTwoChannelSetLast; ++r)
            leaving[size_t(r - kTwoChannelSetFirst)] = regs[uint16_t(r)];
        const auto found = sets->stored.find(wanted);
        const std::vector<uint16_t> &coming = found != sets->stored.end() ? found->second : sets->fresh;
        for (int r = kTwoChannelSetFirst; r <= kTwoChannelSetLast; ++r)
            regs[uint16_t(r)] = coming[size_t(r - kTwoChannelSetFirst)];
        sets->selected = wanted;
    };
    return sets;
}

} // namespace devsim
