// Registers of the Z81K73400, Z81K74100 and ZK73100 beyond identification.
#include "models.h"

namespace devsim {

void fillTemperatureRegisters(Model m, RegisterImage &regs)
{
    if (m == Model::ZK73100)
        fillZk73100Registers(regs);
    if (m == Model::Z81K73400)
        fillZ81k73400Registers(regs);
    if (m == Model::Z81K74100)
        fillZ81k74100Registers(regs);
}

void fillUnshowableTemperatureSettings(Model m, RegisterImage &regs)
{
    regs.setText(5150, QByteArray("\xff\xfe", 2), 8, '\0');
    if (m == Model::Z81K73400) {
        // Sensor 5, connection 3, start code 31, end code 63, bits 20-31 set.
        regs.setU32(5004, 0xFFFFFFFDu);
        return;
    }
    regs[5100] = uint16_t((regs[5100] & 0xFF00) | 250); // the set held stays
    regs[5101] = 9;
    regs.setFloat(5102, -1.0e6f);
    regs.setFloat(5104, 1.0e6f);
    regs[5200] = 0x4DC8; // characteristic 77, output 200
    regs.setFloat(5201, -50.0f); // adjustable range (ZK73100, newer firmware)
    regs.setFloat(5203, 1.0e6f);
    regs[5207] = 99;
}

} // namespace devsim
