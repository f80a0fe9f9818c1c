// Registers of the ZP36500 and ZP6150 beyond identification.
#include "models.h"

namespace devsim {

void fillTwoChannelRegisters(Model m, RegisterImage &regs)
{
    Q_UNUSED(m);
    Q_UNUSED(regs);
}

} // namespace devsim
