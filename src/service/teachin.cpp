/*
 * Builds the teach-in requests from the header's register constants and turns each checked answer
 * into a Reaction. The sensor read either refuses or sends the start command. The live read yields
 * a value and chains the drag-pointer read, and the pointer read yields an ordered pair.
 */
#include "service/teachin.h"
#include "common/utils.h"
#include "link/answercheck.h"

namespace pv::teach {

ModbusRequest sensorRequest() { return readRequest(kSensorRegister, 1); }
ModbusRequest commandRequest(Command command) { return writeOneRequest(kCommandRegister, command); }
ModbusRequest liveRequest() { return readRequest(kLiveRegister, 2); }
ModbusRequest pointerRequest() { return readRequest(kPointerRegister, 4); }

bool SensorAllowsTeachIn(uint8_t sensorCode) { return sensorCode >= 5 && sensorCode <= 8; }

DragPointer orderedPointer(float first, float second)
{
    return first < second ? DragPointer{first, second} : DragPointer{second, first};
}

// Strictly greater: a span of exactly 10 cannot be stored.
bool CanStore(const DragPointer &p) { return p.Max - p.Min > kMinimumSpan; }

QString valueText(float value, const QLocale &locale)
{
    return FixedNumber(value, 1, locale, 4);
}

Reaction answer(int step, const ModbusRequest &sent, const uint8_t *buf, int flags, int count)
{
    Reaction r;
    // An answer that does not fit returns the default Reaction: Nothing, with no next request.
    if (!answerFits(sent, buf, flags, count))
        return r;
    switch (step) {
    case StepSensor:
        // The sensor code is the low byte of the single register read.
        if (!SensorAllowsTeachIn(uint8_t(answerRegister(buf, 0) & 0xFF))) {
            r.kind = Reaction::Refused;
            return r;
        }
        r.nextStep = StepCommand;
        r.next = commandRequest(CommandStart);
        return r;
    case StepCommand:
        r.kind = Reaction::CommandAccepted;
        return r;
    case StepLive:
        r.kind = Reaction::LiveValue;
        // The live float sits right after the three-byte header, in registers 0-1.
        r.value = ReadFloatBE(buf + 3);
        r.nextStep = StepPointer;
        r.next = pointerRequest();
        return r;
    case StepPointer:
        r.kind = Reaction::Pointer;
        // 6024-6025 is normally the maximum, 6026-6027 the minimum.
        r.pointer = orderedPointer(ReadFloatBE(buf + 7), ReadFloatBE(buf + 3));
        return r;
    default:
        return r;
    }
}

} // namespace pv::teach
