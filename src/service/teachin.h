#pragma once
// The teach-in of a ZK73100's measuring range: the device follows its input
// with a drag pointer (lowest and highest value seen) and, on command, stores
// the two as range start and end. The window drives one request at a time and
// hands every answer to Steps::answer, which checks it before taking anything.

#include "common/utils.h"
#include "link/modbuslink.h"

#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>

namespace pv::teach {

// The chain's steps as LinkStep carries them.
enum Step : int {
    StepIdle = 0,
    StepCommand = 1, // a command write
    StepLive = 2,    // live measured value
    StepPointer = 3, // drag pointer
    StepEnd = 4,     // the end command
    StepSensor = 5,  // sensor code of the PC set
};

// Commands to register 1100.
enum Command : uint16_t {
    CommandEnd = 0,    // end without storing
    CommandStart = 1,  // start following the input
    CommandStore = 2,  // store the drag pointer as range start and end
    CommandManual = 3, // take the present value as an end point
};

constexpr uint16_t kSensorRegister = 5100;
constexpr uint16_t kCommandRegister = 1100;
constexpr uint16_t kLiveRegister = 0;
constexpr uint16_t kPointerRegister = 6024;

// The span the drag pointer must exceed before it can be stored.
constexpr float kMinimumSpan = 10.0f;

ModbusRequest sensorRequest();
ModbusRequest commandRequest(Command command);
ModbusRequest liveRequest();
ModbusRequest pointerRequest();

// Only potentiometer, resistance and millivolt inputs (codes 5 to 8) can be taught.
bool SensorAllowsTeachIn(uint8_t sensorCode);

struct DragPointer {
    float Min = 0.0f;
    float Max = 0.0f;
};
// The device normally reports the maximum first; either order gives min <= max.
DragPointer orderedPointer(float first, float second);
// True when the span exceeds kMinimumSpan.
bool CanStore(const DragPointer &p);

// A value as the window shows it: "%4.1f" with the decimal separator of the
// locale (the system's, unless a default was set).
QString valueText(float value, const QLocale &locale = SystemLocale());

// What an answer means for the window.
struct Reaction {
    enum Kind {
        Nothing,         // the chain ends (end command answered, or an answer that failed its check)
        Refused,         // the sensor cannot be taught: stop, tell, close
        CommandAccepted, // poll again at once
        LiveValue,       // Value holds the measured value
        Pointer,         // Pointer holds the drag pointer
    };
    Kind kind = Nothing;
    int nextStep = StepIdle; // LinkStep after this answer
    std::optional<ModbusRequest> next;
    float value = 0.0f;
    DragPointer pointer;
};

// `sent` is the request the step sent; an answer that does not fit it ends the
// chain without taking data from it.
Reaction answer(int step, const ModbusRequest &sent, const uint8_t *buf, int flags, int count);

} // namespace pv::teach
