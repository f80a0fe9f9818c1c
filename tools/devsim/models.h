#pragma once
// The twelve device models the simulator can be, and their register images.
//
// A model's image starts from zero; the identification registers are set for
// every model (3000 variant<<8 | type, 3001 OEM<<8 | hardware letter, 3028
// firmware, 22 or 102 the mode), then the family's own registers are filled by
// one function per family, each in a file of its own:
//   registers_temperature.cpp  Z81K73400, Z81K74100 (through devsim_z81k73400.cpp
//                              and devsim_z81k74100.cpp, the ZK73100 through
//                              devsim_zk73100.cpp)
//   registers_zk73300.cpp      ZK73300, ZK73500, ZK73700, ZK73900
//   registers_limit.cpp        ZV58300, ZV58500, ZV58700
//   registers_twochannel.cpp   ZP36500, ZP6150
// To give a family its registers, fill them in that family's function using
// the RegisterImage setters (values big-endian, 32-bit values high word first).
// Device behaviour on writes (a command register, a commit) goes into
// Device::onWrite, device-specific function codes into Device::setCustomFunction.

#include <QByteArray>
#include <QString>

#include <bit>
#include <cstdint>
#include <optional>

namespace devsim {

enum class Model {
    Z81K73400,
    Z81K74100,
    ZK73100,
    ZK73300,
    ZK73500,
    ZK73700,
    ZK73900,
    ZV58300,
    ZV58500,
    ZV58700,
    ZP36500,
    ZP6150,
};
constexpr int kModelCount = 12;

struct ModelInfo {
    Model model;
    const char *name; // "ZK73300"
    uint8_t type;
    uint8_t variant;
};

const ModelInfo &modelInfo(Model m);
// Accepts "ZK73300", "zk73300" or "ZK 73300".
std::optional<Model> modelByName(const QString &name);

// The device's 65536 holding registers (the libmodbus mapping).
class RegisterImage {
public:
    explicit RegisterImage(uint16_t *regs) : m_regs(regs) {}
    uint16_t &operator[](uint16_t reg) { return m_regs[reg]; }
    uint16_t operator[](uint16_t reg) const { return m_regs[reg]; }
    void setU32(uint16_t reg, uint32_t v)
    {
        m_regs[reg] = static_cast<uint16_t>(v >> 16);
        m_regs[static_cast<uint16_t>(reg + 1)] = static_cast<uint16_t>(v & 0xFFFF);
    }
    uint32_t u32(uint16_t reg) const
    {
        return (uint32_t(m_regs[reg]) << 16) | m_regs[static_cast<uint16_t>(reg + 1)];
    }
    void setFloat(uint16_t reg, float f) { setU32(reg, std::bit_cast<uint32_t>(f)); }
    float floatAt(uint16_t reg) const { return std::bit_cast<float>(u32(reg)); }
    // Text two characters a register, first character in the high byte,
    // padded with `pad` up to `registers` registers.
    void setText(uint16_t reg, const QByteArray &text, int registers, char pad = ' ');
    void clear();

private:
    uint16_t *m_regs;
};

// Identification registers and then the family's registers.
void fillModel(Model m, RegisterImage &regs);

// The family functions (see the top of this file).
void fillTemperatureRegisters(Model m, RegisterImage &regs);
void fillZk73100Registers(RegisterImage &regs);
void fillZ81k73400Registers(RegisterImage &regs);
void fillZ81k74100Registers(RegisterImage &regs); // devsim_z81k74100.cpp
void fillZk73300FamilyRegisters(Model m, RegisterImage &regs);
// Settings of a temperature transmitter that its registers can hold but its
// editor window cannot show: codes beyond every table, ranges far beyond the
// sensor's, an adjustable output beyond its edits, a configuration word with
// every field out of its lists, a measuring point of bytes that are no text.
// The Z81K74100 keeps the linearisation set it holds.
void fillUnshowableTemperatureSettings(Model m, RegisterImage &regs);
void fillLimitRegisters(Model m, RegisterImage &regs);
void fillTwoChannelRegisters(Model m, RegisterImage &regs);
// The service windows' live and simulation registers (devsim_service.cpp).
void fillServiceRegisters(Model m, RegisterImage &regs);

} // namespace devsim
