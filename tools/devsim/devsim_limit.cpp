/*
 * Scripts the identification registers so that a limit-value editor refuses the simulated device,
 * and maps the command-line names onto the refusal cases.
 */
#include "devsim_limit.h"

namespace devsim {

void scriptRefusal(Device &dev, Refusal refusal)
{
    dev.withRegisters([refusal](RegisterImage &regs) {
        // Register 3000 holds the type in its low byte and the variant in its high byte. Each case
        // rewrites one byte and keeps the other, just as Oem6 rewrites only the high byte of 3001.
        const uint8_t type = uint8_t(regs[3000] & 0xFF);
        const uint8_t variant = uint8_t(regs[3000] >> 8);
        switch (refusal) {
        case Refusal::Oem6:
            regs[3001] = uint16_t(6 << 8 | (regs[3001] & 0xFF));
            break;
        case Refusal::CustomerVariant:
            regs[3000] = uint16_t((variant | 0x80) << 8 | type);
            break;
        case Refusal::OtherType:
            regs[3000] = uint16_t(variant << 8 | 13);
            break;
        }
    });
}

std::optional<Refusal> refusalByName(const QString &name)
{
    const QString n = name.toLower();
    if (n == QLatin1String("oem6"))
        return Refusal::Oem6;
    if (n == QLatin1String("customer"))
        return Refusal::CustomerVariant;
    if (n == QLatin1String("othertype"))
        return Refusal::OtherType;
    return std::nullopt;
}

} // namespace devsim
