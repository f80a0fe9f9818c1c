// Registers of the ZV58300, ZV58500 and ZV58700 beyond identification.
#include "models.h"

namespace devsim {

void fillLimitRegisters(Model m, RegisterImage &regs)
{
    Q_UNUSED(m);
    Q_UNUSED(regs);
}

} // namespace devsim
