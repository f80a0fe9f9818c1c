// Registers of the ZK73100 universal transmitter beyond identification: the
// PC set with reference temperature and line resistance (5100-5110), the
// output block with the adjustable range (5200-5207), the DIP set
// (5120-5126, 5220, 5226, 5227), the user characteristic (5300-5378), the
// measuring point, the switch positions and the time stamp. Tests change single
// registers through Device::setReg and the mode through Device::setModeValue.
#include "models.h"

namespace devsim {

namespace {

void fillSensorBlock(RegisterImage &regs, uint16_t base, uint16_t sensor, uint16_t connection, float start,
                     float end)
{
    regs[base] = sensor;
    regs[uint16_t(base + 1)] = connection;
    regs.setFloat(uint16_t(base + 2), start);
    regs.setFloat(uint16_t(base + 4), end);
    regs[uint16_t(base + 6)] = 250;
}

// A three-point characteristic of a Pt 100 (degC against Ohm), then the end marker.
void fillCharacteristic(RegisterImage &regs)
{
    regs.setText(5300, "Pt100 short", 8, ' ');
    regs[5308] = 1;      // curve state
    regs[5309] = 0;      // input kind
    regs[5310] = 0;      // output kind
    regs.setU32(5311, 0x7CF0BDC2u);
    const int16_t outputs[3] = {0, 100, 200};
    const float inputs[3] = {100.0f, 138.5f, 175.8f};
    uint16_t reg = 5313;
    for (int k = 0; k < 21; ++k, reg += 3) {
        if (k < 3) {
            regs[reg] = uint16_t(outputs[k]);
            regs.setFloat(uint16_t(reg + 1), inputs[k]);
        } else {
            regs[reg] = 0x0000;
            regs.setU32(uint16_t(reg + 1), 0x7CF0BDC2u);
        }
    }
    regs[5376] = 0x0000;
    regs.setU32(5377, 0x7CF0BDC2u);
}

} // namespace

void fillZk73100Registers(RegisterImage &regs)
{
    regs.setU32(3002, 73100001u);
    regs.setText(3004, "ZK 73100", 8, '\0');
    regs[3029] = 0x1370;
    fillSensorBlock(regs, 5100, 0, 1, 0.0f, 150.0f); // Pt 100, 3-wire
    regs.setFloat(5107, 0.0f);                       // manual reference temperature
    regs.setFloat(5109, 0.0f);                       // 2-wire line resistance
    fillSensorBlock(regs, 5120, 0, 0, 0.0f, 100.0f);
    regs[5200] = 0x0001;                             // rising, 4 ... 20 mA
    regs.setFloat(5201, 4.0f);
    regs.setFloat(5203, 20.0f);
    regs[5206] = 250;
    regs[5207] = 0;
    regs[5220] = 0x0000;
    regs[5226] = 250;
    regs[5227] = 0;
    regs.setText(5150, "TI-3100", 8, '\0');
    fillCharacteristic(regs);
    regs.setU32(20, 0);
    regs.setU32(5002, 0);
    regs[8212] = 0;
}

} // namespace devsim
