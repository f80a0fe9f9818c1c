// Registers of the Z81K73400 beyond identification. The device has no
// parameter registers: its configuration word (5004-5005) holds the setting
// it works by in PC mode, the switch positions (20-21) are 0 while all its DIP
// switches are OFF. Tests set the switches through Device::setReg.
#include "models.h"

namespace devsim {

void fillZ81k73400Registers(RegisterImage &regs)
{
    regs.setU32(3002, 73400001u);
    regs.setText(3004, "Z81K 73400", 8, '\0');
    regs[3029] = 0x1120;
    regs.setU32(20, 0);          // all switches OFF: PC mode
    regs.setU32(5002, 0);        // time stamp
    regs.setU32(5004, 0x12D28u); // Pt 100, 3-wire, 0 ... 100 degC, 4 ... 20 mA, rising, 22 mA
    regs.setText(5150, "TT-734", 8, '\0');
    regs[8212] = 0;
}

} // namespace devsim
