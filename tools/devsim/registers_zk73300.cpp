// Registers of the ZK73300, ZK73500, ZK73700 and ZK73900 beyond identification.
#include "models.h"

namespace devsim {

void fillZk73300FamilyRegisters(Model m, RegisterImage &regs)
{
    Q_UNUSED(m);
    Q_UNUSED(regs);
}

} // namespace devsim
