/*
 * Attaches each model's command handlers when the simulator runs on its own, and prepares and
 * drives a ZK73100 teach-in from terminal keys.
 */
#include "devsim_standalone.h"

#include "devsim_diagnosis.h"
#include "devsim_teachin.h"
#include "devsim_twochannel.h"
#include "devsim_z81k74100.h"
#include "models.h"

namespace devsim {

void followModelCommands(Device &dev)
{
    const Model model = dev.model();
    // The upload is attached first because its onWrite handler replaces any earlier one, while the
    // handlers attached after it chain to it.
    if (model == Model::Z81K74100)
        attachZ81k74100Upload(dev); // its handlers keep the upload's state
    if (modelInfo(model).type == 4)
        followAcknowledge(dev); // the diagnosis window's acknowledge button acts
    if (model == Model::ZP36500 || model == Model::ZP6150)
        attachTwoChannel(dev); // its handlers keep the parameter sets
    if (model == Model::ZK73100)
        followTeachIn(dev);
}

void prepareTeachIn(Device &dev)
{
    constexpr uint8_t potentiometer = 8;
    // The PC range 5102-5105 is set to 0 .. 100 % to match the potentiometer, whose moves are
    // clamped to the same span.
    dev.setModeValue(1);
    dev.withRegisters([](RegisterImage &regs) {
        regs.setFloat(5102, 0.0f);
        regs.setFloat(5104, 100.0f);
    });
    setTeachIn(dev, {.sensor = potentiometer, .live = 50.0f, .first = 50.0f, .second = 50.0f});
}

std::optional<float> teachInKey(Device &dev, char key)
{
    if (key == '+')
        return moveTeachInInput(dev, kTeachInKeyStep);
    if (key == '-')
        return moveTeachInInput(dev, -kTeachInKeyStep);
    return std::nullopt;
}

} // namespace devsim
