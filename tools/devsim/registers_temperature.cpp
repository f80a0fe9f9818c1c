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

} // namespace devsim
