/*
 * Maps device codes to the simulation's input kind and output scaling, and converts between output
 * values, percents and track-bar positions. It also drives the three-read chain that fetches a
 * device's setup and simulation state. SimReadChain::start sends read 1 and records it. Each
 * answer is checked against the last request sent, its fields go into m_scratch, and the next read
 * is sent, so m_setup changes only when read 3 arrives. A mismatch or unknown step resets the step
 * to 0.
 */
#include "service/simulation.h"
#include "common/programstate.h"
#include "common/utils.h"
#include "link/answercheck.h"
#include "service/servicecheck.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace pv {

TSimInputKind SimInputKindOf(uint8_t deviceType, uint8_t sensorCode, int temperatureUnit)
{
    // Celsius is the fallback for any unknown device type or sensor code.
    const auto celsius = TSimInputKind{SimInput::Celsius, QString::fromUtf8(TemperatureUnitText[0])};
    if (deviceType == 0) {
        switch (sensorCode) {
        case 8: return {SimInput::Poti, QStringLiteral("%")};
        case 9: case 10: return {SimInput::MilliVolt, QStringLiteral("mV")};
        case 48: return {SimInput::Ohm, QStringLiteral("Ohm")};
        default: return celsius;
        }
    }
    if (deviceType == 2) {
        switch (sensorCode) {
        case 5: return {SimInput::Ohm, QStringLiteral("Ohm")};
        case 6: case 7: return {SimInput::MilliVolt, QStringLiteral("mV")};
        case 8: return {SimInput::Poti, QStringLiteral("%")};
        default:
            // Only device type 2 offers the °F input; type 0 always shows Celsius for
            // temperatures.
            if (temperatureUnit == 1)
                return {SimInput::Fahrenheit, QString::fromUtf8(TemperatureUnitText[1])};
            return celsius;
        }
    }
    return celsius;
}

float ToDisplayTemperature(SimInput shown, float value)
{
    return shown == SimInput::Fahrenheit ? CelsiusToFahrenheit(value) : value;
}

float FromDisplayTemperature(SimInput shown, float value)
{
    return shown == SimInput::Fahrenheit ? FahrenheitToCelsius(value) : value;
}

bool SimOutputInVolt(uint8_t outputType)
{
    switch (outputType) {
    case 2: case 3: case 6: case 7: case 8: return true;
    default: return false;
    }
}

TSimOutputScale SimOutputScaleOf(uint8_t outputType, float outputStart, float outputEnd)
{
    const auto fixed = [](double f, double o, double lo, double hi) {
        TSimOutputScale s;
        s.F = f;
        s.O = o;
        s.ClickMin = s.ReadMin = lo;
        s.ClickMax = s.ReadMax = hi;
        s.ReadStartText = SystemNumber(lo, 1) + u' ';
        s.ReadEndText = SystemNumber(hi, 1) + u' ';
        return s;
    };
    switch (outputType) {
    // 4 to 20 mA: percent = value x 6.25 - 25, so 4 gives 0, 12 gives 50 and 20 gives 100.
    case 1: return fixed(6.25, 25, 4, 20);
    case 2: return fixed(10, 0, 0, 10);
    case 3: return fixed(20, 0, 0, 5);
    case 4: return fixed(10, 0, 0, 10);
    case 5:
    case 6: return fixed(12.5, 25, 2, 10);
    case 7: return fixed(25, 25, 1, 5);
    case 8:
    case 9: {
        // The adjustable range: its span gives the factor, which is not
        // finite when start and end are the same (nothing is then sent).
        TSimOutputScale s = fixed(5, 0, 0, 20);
        // Example: start 4 and end 20 give F = 100 / 16 = 6.25 and O = 25, the same as the fixed 4
        // to 20 mA scale.
        s.F = 100.0 / (double(outputEnd) - double(outputStart));
        s.O = s.F * double(outputStart);
        // Only type 8 limits clicks to the device's own range; type 9 keeps the default click
        // range of 0 to 20.
        if (outputType == 8) {
            s.ClickMin = outputStart;
            s.ClickMax = outputEnd;
        }
        return s;
    }
    default: return fixed(5, 0, 0, 20);
    }
}

double SimOutputPercent(const TSimOutputScale &s, double value) { return value * s.F - s.O; }

double SimOutputValue(const TSimOutputScale &s, double percent)
{
    const double v = (percent + s.O) / s.F;
    return std::isfinite(v) ? v : s.ClickMin;
}

int SimTrackPosition(double value, double minimum, double maximum)
{
    if (maximum == minimum)
        return 0;
    // Example: value 12 in 4..20 gives nearbyint(8 x 100 / 16) = 50; nearbyint rounds halves to
    // even under the default rounding mode.
    const double p = std::nearbyint((value - minimum) * 100.0 / (maximum - minimum));
    if (!std::isfinite(p))
        return 0;
    // The clamp keeps far-out values inside int before the cast; the result is not limited to
    // 0..100.
    return static_cast<int>(std::clamp(p, -1.0e6, 1.0e6));
}

double SimTrackValue(int position, double minimum, double maximum)
{
    return minimum + (maximum - minimum) * position / 100.0;
}

ModbusRequest SimReadChain::start(const TDeviceIdentity &id)
{
    m_id = id;
    // Starting from the last complete setup means fields a read does not refresh keep their
    // earlier values. OutputStart and OutputEnd are such fields when AdjustableRead is false.
    m_scratch = m_setup;
    m_step = 1;
    // ModeByte 0 reads the block at 5120, any other mode byte the one at 5100, six registers each
    // time.
    m_sent = readRequest(id.ModeByte == 0 ? 5120 : 5100, 6);
    return m_sent;
}

SimReadChain::Next SimReadChain::send(int step, ModbusRequest r)
{
    m_step = step;
    m_sent = r;
    return {Outcome::Send, std::move(r)};
}

SimReadChain::Next SimReadChain::fail()
{
    m_step = 0;
    return {Outcome::Failed, {}};
}

SimReadChain::Next SimReadChain::answer(const uint8_t *buf, int flags, int count)
{
    // An answer that arrives with no chain running, or that doesn't match the last request, ends
    // the chain.
    if (m_step == 0 || !answerFits(m_sent, buf, flags, count))
        return fail();
    switch (m_step) {
    case 1: {
        // buf[0..2] is the header with the byte count at buf[2]; the first register's low byte is
        // buf[4], and registers 3-4 and 5-6 start at bytes 7 and 11.
        m_scratch.SensorCode = buf[4];
        m_scratch.RangeStart = ReadFloatBE(buf + 7);
        m_scratch.RangeEnd = ReadFloatBE(buf + 11);
        const bool adjustable = HasAdjustableOutput(m_id);
        // An adjustable output reads five registers, so that start and end come too; any other
        // output reads only its type register.
        return send(2, readRequest(m_id.ModeByte == 0 ? 5220 : 5200, adjustable ? 5 : 1));
    }
    case 2:
        m_scratch.OutputType = buf[4];
        // A byte count of 10 means the five-register read came back; otherwise the start and end
        // are not taken.
        m_scratch.AdjustableRead = buf[2] == 10;
        if (m_scratch.AdjustableRead) {
            m_scratch.OutputStart = ReadFloatBE(buf + 5);
            m_scratch.OutputEnd = ReadFloatBE(buf + 9);
        }
        return send(3, readRequest(1000, 5));
    case 3:
        m_scratch.Mode = buf[4];
        m_scratch.Input = ReadFloatBE(buf + 5);
        m_scratch.OutputPercent = ReadFloatBE(buf + 9);
        // The setup is taken only as a whole, after the third answer fits.
        m_setup = m_scratch;
        m_step = 0;
        return {Outcome::Done, {}};
    default:
        return fail();
    }
}

ModbusRequest SimModeRequest(uint8_t mode) { return writeOneRequest(1000, mode); }

std::optional<ModbusRequest> SimValueRequest(bool output, double deviceValue)
{
    // Narrowing to float first turns a double beyond float range into infinity, which the check
    // then refuses.
    const float f = static_cast<float>(deviceValue);
    if (!std::isfinite(f))
        return std::nullopt;
    // The float's bits go high word first: bits 31..16 go to 1001 or 1003, and bits 15..0 to the
    // next register.
    const uint32_t bits = std::bit_cast<uint32_t>(f);
    return writeManyRequest(output ? 1003 : 1001,
                            {static_cast<uint16_t>(bits >> 16), static_cast<uint16_t>(bits & 0xFFFF)});
}

} // namespace pv
