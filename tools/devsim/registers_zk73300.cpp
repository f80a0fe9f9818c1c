// Registers of the ZK73300, ZK73500, ZK73700 and ZK73900 beyond identification.
// The PC set (5100-5106, 5150-5157, 5200, 5207) is what the program writes
// back; the DIP set (5120-5126, 5220, 5226, 5227), the switch positions (20-21)
// and the mode word (22) are set by tests through Device::setReg/setModeValue.
#include "models.h"

namespace devsim {

namespace {

struct FamilyDefaults {
    const char *text;
    uint32_t serial;
    uint16_t sensor, connection;
    float start, end;
    uint16_t outputWord; // characteristic high byte, output low byte
};

FamilyDefaults defaultsOf(Model m)
{
    switch (m) {
    case Model::ZK73500:
        return {"ZK 73500", 73500001u, 2, 0, -50.0f, 150.0f, 0x0001};
    case Model::ZK73700:
        return {"ZK 73700", 73700001u, 45, 1, 0.0f, 300.0f, 0x0002};
    case Model::ZK73900:
        return {"ZK 73900", 73900001u, 4, 0, 0.0f, 1200.0f, 0x0001};
    default:
        return {"ZK 73300", 73300001u, 0, 0, 0.0f, 100.0f, 0x0001};
    }
}

// One parameter set: the sensor block from `sensorReg`, the output block from `outputReg`.
void fillSet(RegisterImage &regs, uint16_t sensorReg, uint16_t outputReg, const FamilyDefaults &d)
{
    regs[sensorReg] = d.sensor;
    regs[uint16_t(sensorReg + 1)] = d.connection;
    regs.setFloat(uint16_t(sensorReg + 2), d.start);
    regs.setFloat(uint16_t(sensorReg + 4), d.end);
    regs[uint16_t(sensorReg + 6)] = 250;
    regs[outputReg] = d.outputWord;
    regs[uint16_t(outputReg + 6)] = 250;
    regs[uint16_t(outputReg + 7)] = 0;
}

} // namespace

void fillZk73300FamilyRegisters(Model m, RegisterImage &regs)
{
    const FamilyDefaults d = defaultsOf(m);
    regs.setU32(3002, d.serial);
    regs.setText(3004, d.text, 8, '\0');
    regs[3029] = 0x1370;
    fillSet(regs, 5100, 5200, d); // PC set
    fillSet(regs, 5120, 5220, d); // DIP set
    regs.setText(5150, "TI-4711", 8, '\0');
    regs.setU32(20, 0);
    regs.setU32(5002, 0);
    regs[8212] = 0;
}

} // namespace devsim
