// Registers of the Z81K74100 universal transmitter beyond identification: the
// serial number and device text, the hardware word, the sensor block
// (5100-5110, the high byte of 5100 naming the linearisation set held), the
// output word, output block word and error value, and the measuring point.
#include "devsim_z81k74100.h"

#include "models.h"

#include <QFile>

namespace devsim {

void fillZ81k74100Registers(RegisterImage &regs)
{
    regs.setU32(3002, 74100001u);
    regs.setText(3004, "Z81K 74100", 8, '\0');
    regs[3029] = 0x1120;
    regs[5100] = 0x0100;  // Pt 100, set 1 held
    regs[5101] = 0x0001;  // 3-wire
    regs.setFloat(5102, -50.0f);
    regs.setFloat(5104, 150.0f);
    regs[5106] = 250;
    regs.setFloat(5107, 20.0f); // manual reference temperature
    regs.setFloat(5109, 0.5f);  // 2-wire line resistance
    regs[5200] = 0x0001;        // rising, 4 ... 20 mA
    regs[5206] = 250;
    regs[5207] = 0x0001; // lower error value
    regs.setText(5150, "TT-741", 8, '\0');
    regs.setU32(5002, 0);
    regs[8001] = 0;
    regs[8212] = 0;
}

std::shared_ptr<Z81k74100Flash> attachZ81k74100Upload(Device &dev)
{
    auto flash = std::make_shared<Z81k74100Flash>();
    flash->held = dev.reg(5100) >> 8;
    dev.setCustomFunction(0x66, [flash](const QByteArray &req) {
        // The answer echoes the request's function code and data.
        ++flash->starts;
        return req.mid(1);
    });
    dev.setCustomFunction(0x65, [flash](const QByteArray &req) {
        ++flash->chunks;
        if (req.size() != 2 + 4 + 128 || uint8_t(req[2]) != 0x08 || uint8_t(req[5]) != 0x80)
            return QByteArray::fromHex("E501"); // illegal function data
        const int address = (uint8_t(req[3]) << 8 | uint8_t(req[4])) - 0x6000;
        if (address < 0 || address + 128 > int(flash->memory.size()) || address % 128 != 0)
            return QByteArray::fromHex("E502");
        std::copy(req.begin() + 6, req.end(), flash->memory.begin() + address);
        return req.mid(1, 5);
    });
    dev.onWrite = [flash](RegisterImage &regs, uint16_t reg, int count) {
        // The program writes the sensor code with a high byte of 0; the set
        // the device holds stays.
        if (reg <= 5100 && reg + count > 5100)
            regs[5100] = uint16_t(flash->held << 8 | (regs[5100] & 0xFF));
        if (reg > 8001 || reg + count <= 8001)
            return;
        if (regs[8001] == 0x2000) {
            flash->open = true;
            flash->memory.fill(0xFF);
        } else if (regs[8001] == 0 && flash->open) {
            flash->open = false;
            ++flash->completed;
            const auto &m = flash->memory;
            if (m[0] == 'L' && m[1] == 'S') {
                flash->held = m[2];
                regs[5100] = uint16_t(m[2] << 8 | (regs[5100] & 0xFF));
            }
        }
    };
    return flash;
}

void setZ81k74100HeldSet(Device &dev, Z81k74100Flash &flash, int n)
{
    dev.withRegisters([&](RegisterImage &regs) {
        flash.held = n;
        regs[5100] = uint16_t(n << 8 | (regs[5100] & 0xFF));
    });
}

QByteArray standInSensorSet(int n)
{
    QFile file(QStringLiteral(":/devsim/sensorsets/standin_set%1.bin").arg(n));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace devsim
