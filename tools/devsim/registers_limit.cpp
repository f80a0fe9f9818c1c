// Registers of the ZV58300, ZV58500 and ZV58700 beyond identification.
// The PC bank (2000 ff., 2010 ff., 2050 ff.), the measuring point, the time
// stamp and the command register take what the program writes. The DIP bank
// (2100 ff., 2110 ff., 2150 ff.), the DIP-switch word (100-101) and the set the
// device works with (102) are set by tests through Device::setReg,
// setModeValue or withRegisters; the DIP bank starts with other values than
// the PC bank, so that a read shows which bank it took.
#include "models.h"

namespace devsim {

namespace {

struct LimitBank {
    uint16_t first[9];   // 2000-2008 (the ZV58300 uses 3, the ZV58700 5)
    uint16_t second[13]; // 2010-2022
    uint16_t fault[3];   // 2050-2052
};

void putBank(RegisterImage &regs, uint16_t base, const LimitBank &b)
{
    for (int i = 0; i < 9; ++i)
        regs[uint16_t(base + i)] = b.first[i];
    for (int i = 0; i < 13; ++i)
        regs[uint16_t(base + 10 + i)] = b.second[i];
    for (int i = 0; i < 3; ++i)
        regs[uint16_t(base + 50 + i)] = b.fault[i];
}

// Floats high word first: 100.0 = 42C8 0000, 1.0 = 3F80 0000, 60.0 = 4270 0000, 250.0 = 437A 0000.
const LimitBank kZv58300Pc{{3, 1, 0}, {1, 0, 0, 0, 10, 20, 0, 0x8001, 800, 20, 0, 0, 0}, {0x0003, 10, 5}};
const LimitBank kZv58300Dip{{1, 0, 1}, {0, 1, 5, 50, 0, 0xFFFF, 0, 200, 0x7FFF, 10, 2, 0, 0}, {0x0001, 0, 0}};
const LimitBank kZv58500Pc{{0x0000, 1, 0, 0x42C8, 0, 0x4270, 0, 0x437A, 0},
                           {0, 0, 0, 0, 5, 5, 20, 0x8001, 2500, 10, 10, 0, 0}, {0x0007, 10, 0}};
const LimitBank kZv58500Dip{{0x0201, 2, 0, 0x3F80, 0, 0x4270, 0, 0x437A, 0},
                            {0, 1, 10, 0, 0, 0xFFFF, 30, 100, 4000, 20, 30, 0, 0}, {0x0001, 5, 5}};
const LimitBank kZv58700Pc{{0x0001, 0, 0, 0x42C8, 0}, {0, 0, 0, 0, 5, 5, 20, 2300, 0x7FFF, 50, 50, 0, 0},
                           {0x0003, 0, 0}};
const LimitBank kZv58700Dip{{0x0102, 2, 0, 0x3F80, 0}, {0, 1, 0, 0, 10, 10, 40, 1000, 20000, 100, 200, 0, 0},
                            {0x0002, 20, 10}};

} // namespace

void fillLimitRegisters(Model m, RegisterImage &regs)
{
    const ModelInfo &info = modelInfo(m);
    const bool zv58300 = m == Model::ZV58300;
    const bool zv58500 = m == Model::ZV58500;
    regs.setU32(3002, zv58300 ? 58300001u : zv58500 ? 58500001u : 58700001u);
    regs.setText(3004, QByteArray(info.name).insert(2, ' '), 8, '\0'); // "ZV 58500"
    regs[3029] = 0x1363;
    regs.setU32(100, 0x00012345);
    putBank(regs, 2000, zv58300 ? kZv58300Pc : zv58500 ? kZv58500Pc : kZv58700Pc);
    putBank(regs, 2100, zv58300 ? kZv58300Dip : zv58500 ? kZv58500Dip : kZv58700Dip);
    regs.setU32(5002, 0);
    regs.setText(5150, "LS-4711", 8, '\0');
    regs[8212] = 0;
}

} // namespace devsim
