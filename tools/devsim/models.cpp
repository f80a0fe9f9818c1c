/*
 * Holds the table of the twelve models with their type and variant codes, finds a model by name,
 * and fills a register image for one. fillModel zeroes all 65536 registers, sets the
 * identification and mode registers, hands over to the family's function, and calls
 * fillServiceRegisters last.
 */
#include "models.h"

#include <array>

namespace devsim {

namespace {
// The rows must follow the enum's order, because modelInfo indexes this array by the enum value.
constexpr std::array<ModelInfo, kModelCount> kModels{{
    {Model::Z81K73400, "Z81K73400", 0, 0},
    {Model::Z81K74100, "Z81K74100", 0, 1},
    {Model::ZK73100, "ZK73100", 2, 0},
    {Model::ZK73300, "ZK73300", 2, 2},
    {Model::ZK73500, "ZK73500", 2, 4},
    {Model::ZK73700, "ZK73700", 2, 6},
    {Model::ZK73900, "ZK73900", 2, 8},
    {Model::ZV58300, "ZV58300", 4, 2},
    {Model::ZV58500, "ZV58500", 4, 3},
    {Model::ZV58700, "ZV58700", 4, 4},
    {Model::ZP36500, "ZP36500", 13, 1},
    {Model::ZP6150, "ZP6150", 15, 0},
}};
} // namespace

// There is no bounds check, so this relies on Model holding only the twelve values 0 to 11.
const ModelInfo &modelInfo(Model m) { return kModels[static_cast<size_t>(m)]; }

std::optional<Model> modelByName(const QString &name)
{
    // Only spaces are removed and the argument stays unchanged, so "zk 73300" becomes "ZK73300"; a
    // hyphen or another separator makes the lookup fail.
    const QString wanted = QString(name).remove(u' ').toUpper();
    for (const ModelInfo &info : kModels)
        if (wanted == QLatin1String(info.name))
            return info.model;
    return std::nullopt;
}

void RegisterImage::setText(uint16_t reg, const QByteArray &text, int registers, char pad)
{
    // Longer text is cut to 2 × registers bytes and shorter text padded, so "LS-4711" in 8
    // registers becomes 7 bytes plus 9 pad bytes, and the first register holds 'L' << 8 | 'S'.
    QByteArray t = text.left(2 * registers);
    t.append(QByteArray(2 * registers - t.size(), pad));
    for (int i = 0; i < registers; ++i)
        m_regs[static_cast<uint16_t>(reg + i)] =
            static_cast<uint16_t>((uint8_t(t[2 * i]) << 8) | uint8_t(t[2 * i + 1]));
}

void RegisterImage::clear()
{
    // All 65536 entries are written, so the buffer given to the constructor must hold that many.
    for (int i = 0; i < 65536; ++i)
        m_regs[i] = 0;
}

void fillModel(Model m, RegisterImage &regs)
{
    const ModelInfo &info = modelInfo(m);
    regs.clear();
    // For example, the ZK73300 (type 2, variant 2) gives 0x0202, and the ZP36500 (type 13, variant
    // 1) gives 0x010D.
    regs[3000] = static_cast<uint16_t>((info.variant << 8) | info.type);
    regs[3001] = static_cast<uint16_t>((0 << 8) | 'A'); // OEM 0, hardware letter A
    regs[3028] = 0x0312;                               // firmware 03.1.2
    // Mode: temperature transmitters report PC mode (1) in register 22; the
    // others their active parameter set in 102, 0 meaning the PC setting.
    if (info.type < 4)
        regs[22] = 1;
    else
        regs[102] = 0;
    switch (m) {
    case Model::Z81K73400:
    case Model::Z81K74100:
    case Model::ZK73100:
        fillTemperatureRegisters(m, regs);
        break;
    case Model::ZK73300:
    case Model::ZK73500:
    case Model::ZK73700:
    case Model::ZK73900:
        fillZk73300FamilyRegisters(m, regs);
        break;
    case Model::ZV58300:
    case Model::ZV58500:
    case Model::ZV58700:
        fillLimitRegisters(m, regs);
        break;
    case Model::ZP36500:
    case Model::ZP6150:
        fillTwoChannelRegisters(m, regs);
        break;
    }
    // This runs after the family function, so wherever both write the same register, its value
    // wins.
    fillServiceRegisters(m, regs); // live and simulation registers (devsim_service.cpp)
}

} // namespace devsim
