/*
 * Drives the transmitter diagnosis as two request chains over one DiagnosisChain. setupStart picks
 * the register path by device identity, and take and unknown move it step by step into
 * m_scratchSetup. commitSetup then copies that into the caller's setup, and the measurement chain
 * runs into m_scratch, which is copied into m_readings only at its last step. The free functions
 * turn a committed setup and readings into unit strings, display values, output values and lamp
 * flags; they keep no state of their own.
 */
#include "service/diagnosis.h"
#include "common/programstate.h"
#include "common/utils.h"
#include "link/answercheck.h"
#include "service/diagtexts.h"
#include "service/servicecheck.h"


namespace pv {

using namespace diag;

namespace {

// Device type 0 with variant 0 reads its setup as two 32-bit words at steps 4 and 5; every other
// device goes through steps 10, 6, optionally 15, and then 7.
bool isZ81K73400(const TDeviceIdentity &id) { return id.DeviceType == 0 && id.Variant == 0; }
// A zero ModeByte selects the other address for each setup register below: 5120, 5220 and 5227
// instead of 5100, 5200 and 5207.
bool dipMode(const TDeviceIdentity &id) { return id.ModeByte == 0; }
// The first register of the answer is the high half, so registers 0x0001 and 0x0002 give
// 0x00010002.
uint32_t answerU32(const uint8_t *buf) { return (uint32_t(answerRegister(buf, 0)) << 16) | answerRegister(buf, 1); }

QString temperatureUnitText(int unit)
{
    // Only unit 1 picks entry 1; any other value, including out-of-range ones, falls back to entry
    // 0, so the index stays within the first two entries.
    return QString::fromUtf8(TemperatureUnitText[unit == 1 ? 1 : 0]);
}

} // namespace

ChainResult DiagChain::setupStart()
{
    // Steps write into a copy so that a chain ending early leaves the caller's setup untouched;
    // Unknown is cleared so that only refusals from this read are flagged.
    m_scratchSetup = m_setup;
    m_scratchSetup.Unknown = 0;
    m_dipUnknown = false;
    if (isZ81K73400(identity()))
        return ask(4, 20, 2);
    return ask(10, dipMode(identity()) ? 5120 : 5100, 2);
}

ChainResult DiagChain::measurementStart()
{
    m_scratch = m_readings;
    return ask(2, 0, 4);
}

ChainResult DiagChain::afterOutputType()
{
    // Only device type 2 with variant 0 has the characteristic kind read at step 15; for every
    // other device the kind stays 0, as set at step 6.
    if (identity().DeviceType == 2 && identity().Variant == 0)
        return ask(15, 5310, 1);
    return readErrorMode();
}

ChainResult DiagChain::readErrorMode() { return ask(7, dipMode(identity()) ? 5227 : 5207, 1); }

ChainResult DiagChain::commitSetup()
{
    // m_setup refers to the caller's setup, so the stored setup changes only here; setupDone(true)
    // then starts the measurement chain at once.
    m_setup = m_scratchSetup;
    return setupDone(true);
}

ChainResult DiagChain::take(int step, const uint8_t *buf)
{
    TDiagSetup &s = m_scratchSetup;
    switch (step) {
    case 4:
        s.DipWord = answerU32(buf);
        return ask(5, 5004, 2);
    case 5: {
        // m_dipUnknown keeps a DipWord copied over from the previous setup from being used when
        // step 4 was refused this time.
        s.ConfigWord = answerU32(buf);
        // Any switch that is on means the device runs on its switches.
        takeOutputWord(s.DipWord != 0 && !m_dipUnknown ? s.DipWord : s.ConfigWord);
        return commitSetup();
    }
    case 10:
        s.SensorCode = buf[4];
        // Five registers are asked for on adjustable devices so that the answer also carries the
        // two range floats at bytes 5 and 9.
        return ask(6, dipMode(identity()) ? 5220 : 5200, HasAdjustableOutput(identity()) ? 5 : 1);
    case 6:
        s.OutputType = buf[4];
        // Reset here so that a kind from an earlier read does not survive when step 15 is skipped.
        s.CharacteristicKind = 0;
        if (HasAdjustableOutput(identity())) {
            s.OutputStart = ReadFloatBE(buf + 5);
            s.OutputEnd = ReadFloatBE(buf + 9);
        }
        return afterOutputType();
    case 15:
        // Only the low four bits carry the kind: 0x21 gives kind 1.
        s.CharacteristicKind = buf[4] & 0x0F;
        return readErrorMode();
    case 7:
        s.ErrorMode = buf[4];
        return commitSetup();
    case 2:
        // The four registers hold two big-endian floats; the data starts at byte 3, so the second
        // float begins at byte 7.
        m_scratch.Value = ReadFloatBE(buf + 3);
        m_scratch.ColdJunction = ReadFloatBE(buf + 7);
        return ask(8, 17, 1);
    case 8:
        m_scratch.StatusHigh = buf[3];
        m_scratch.StatusLow = buf[4];
        return ask(9, 12, 2);
    case 9:
        m_scratch.OutputPercent = ReadFloatBE(buf + 3);
        // Readings are committed only here, so a failure at step 8 or 9 keeps the previous
        // readings.
        m_readings = m_scratch;
        return done();
    default:
        // A step number this chain never asks for ends it as failed.
        return failed();
    }
}

void DiagChain::takeOutputWord(uint32_t word)
{
    // Bits 16-17 give the output type and bit 19 the fault mode: word 0x000A0000 gives type 2 and
    // mode 1.
    m_scratchSetup.OutputType = static_cast<uint8_t>((word >> 16) & 0x3);
    m_scratchSetup.ErrorMode = static_cast<uint8_t>((word >> 19) & 0x1);
}

ChainResult DiagChain::unknown(int step)
{
    TDiagSetup &s = m_scratchSetup;
    switch (step) {
    case 4:
        // A refused switch read still goes on to the configuration word; the flag makes step 5
        // ignore DipWord.
        m_dipUnknown = true;
        return ask(5, 5004, 2);
    case 5:
        // If the configuration word is refused but the switch word was read and is nonzero, the
        // switches alone give output type and fault mode; otherwise both stay unknown.
        if (!m_dipUnknown && s.DipWord != 0)
            takeOutputWord(s.DipWord);
        else
            s.Unknown |= TDiagSetup::UnknownOutput | TDiagSetup::UnknownErrorMode;
        return commitSetup();
    case 10:
        s.Unknown |= TDiagSetup::UnknownSensor;
        return ask(6, dipMode(identity()) ? 5220 : 5200, HasAdjustableOutput(identity()) ? 5 : 1);
    case 6:
        s.Unknown |= TDiagSetup::UnknownOutput;
        // Reset for the same reason as at step 6, since step 15 may be skipped.
        s.CharacteristicKind = 0;
        return afterOutputType();
    case 15:
        s.Unknown |= TDiagSetup::UnknownKind;
        return readErrorMode();
    case 7:
        s.Unknown |= TDiagSetup::UnknownErrorMode;
        return commitSetup();
    default:
        return failed();
    }
}

// Every combination not listed falls through to the temperature unit; device type 2 with sensor
// code 30 and kind 0 gets it too.
QString DiagValueUnit(uint8_t deviceType, uint8_t sensorCode, uint8_t characteristicKind, int temperatureUnit)
{
    const QString ohm = QStringLiteral(" ") + rsohm.text();
    if (deviceType == 0) {
        switch (sensorCode) {
        case 8: return QStringLiteral(" %");
        case 9: case 10: return QStringLiteral(" mV");
        case 48: return ohm;
        default: break;
        }
    } else if (deviceType == 2) {
        switch (sensorCode) {
        case 5: return ohm;
        case 6: case 7: return QStringLiteral(" mV");
        case 8: return QStringLiteral(" %");
        case 30: // the editable characteristic delivers what it was made for
            if (characteristicKind == 1)
                return ohm;
            if (characteristicKind == 2)
                return QStringLiteral(" mV");
            if (characteristicKind == 3)
                return QStringLiteral(" %");
            break;
        default: break;
        }
    }
    return QStringLiteral(" ") + temperatureUnitText(temperatureUnit);
}

bool DiagValueKnown(const TDiagSetup &setup, uint8_t deviceType)
{
    if (setup.Unknown & TDiagSetup::UnknownSensor)
        return false;
    // Only the editable characteristic needs the kind to name its unit.
    return !(deviceType == 2 && setup.SensorCode == 30 && (setup.Unknown & TDiagSetup::UnknownKind));
}

bool DiagOutputKnown(const TDiagSetup &setup, bool atFaultValue)
{
    if (setup.Unknown & TDiagSetup::UnknownOutput)
        return false;
    // The fault mode matters only while the output stands at its fault value, so an unknown mode
    // alone still lets the normal output be shown.
    return !(atFaultValue && (setup.Unknown & TDiagSetup::UnknownErrorMode));
}

float ToDisplayValue(const QString &unit, float value)
{
    // Only a unit equal to the text of temperature unit 1 is converted with CelsiusToFahrenheit;
    // every other unit passes the value unchanged.
    return unit == QStringLiteral(" ") + temperatureUnitText(1) ? CelsiusToFahrenheit(value) : value;
}

QString DiagValueText(float value, const QString &unit)
{
    return SystemNumber(ToDisplayValue(unit, value), 1, 4) + unit;
}

QString DiagColdJunctionText(float value, int temperatureUnit)
{
    const QString unit = QStringLiteral(" ") + temperatureUnitText(temperatureUnit);
    return SystemNumber(ToDisplayValue(unit, value), 1, 4) + unit;
}

TDiagOutput DiagOutput(const TDiagSetup &setup, float x, bool adjustable)
{
    const uint8_t mode = setup.ErrorMode;
    // Picks the fault value by ErrorMode 1, 2 or 3; any other mode, including 0, takes the last
    // argument.
    const auto fault = [mode](float f1, float f2, float f3, float other) {
        return mode == 1 ? f1 : mode == 2 ? f2 : mode == 3 ? f3 : other;
    };
    const QString mA = QStringLiteral("mA");
    const QString V = QStringLiteral("V");
    // Linear from OutputStart at 0 % to OutputEnd at 100 %, so start 4, end 20 and x 50 give 12.
    // It stays 0 when not adjustable, which types 8 and 9 then show.
    const float adjusted = adjustable ? (setup.OutputEnd - setup.OutputStart) * x / 100.0f + setup.OutputStart : 0.0f;
    switch (setup.OutputType) {
    // Type 1 maps 0-100 % onto 4-20 mA, so 50 % gives 50/6.25+4 = 12 mA; fault mode 0 shows 22 mA.
    case 1: return {x / 6.25f + 4.0f, fault(4, 3.5f, 20, 22), mA};
    case 2: return {x / 10.0f, fault(0, 0, 10, 11), V};
    case 3: return {x / 20.0f, fault(0, 0, 5, 5.5f), V};
    case 4: return {x / 10.0f, fault(0, 0, 10, 11), mA};
    case 5: return {x / 12.5f + 2.0f, fault(2, 1.75f, 10, 11), mA};
    case 6: return {x / 12.5f + 2.0f, fault(2, 1.75f, 10, 11), V};
    case 7: return {x / 25.0f + 1.0f, fault(1, 0.875f, 5, 5.5f), V};
    case 8: return {adjusted, fault(setup.OutputStart, 0, setup.OutputEnd, 11), V};
    case 9: return {adjusted, fault(setup.OutputStart, 0, setup.OutputEnd, 22), mA};
    // Type 0 and any unlisted type map 0-100 % onto 0-20 mA.
    default: return {x / 5.0f, fault(0, 0, 20, 22), mA};
    }
}

QString DiagOutputText(const TDiagOutput &out, float percent, bool atFaultValue)
{
    // At the fault value the percentage is left out and the translated fault word takes its place.
    if (atFaultValue)
        return SystemNumber(out.FaultValue, 2, 4) + u' ' + out.Unit + QStringLiteral(" (") + rserrorout.text() + u')';
    return SystemNumber(out.Value, 2, 4) + u' ' + out.Unit + QStringLiteral(" (") + SystemNumber(percent, 1, 4)
           + QStringLiteral(" %)");
}

TDiagLamps DiagLampsOf(uint8_t h, uint8_t l)
{
    TDiagLamps lamps;
    lamps.RangeOut = (h & 0x80) != 0;
    lamps.SensorBreak = (l & 0x06) != 0;
    // The mask 0x16 tests three bits at once: 0x02, 0x04 and 0x10.
    lamps.ParaRange = (h & 0x16) != 0;
    lamps.ParaInput = (h & 0x01) != 0 || (l & 0x80) != 0;
    lamps.DeviceError = (h & 0x08) != 0 || (l & 0x60) != 0;
    // Set by any bit in either byte, including bits that light no other lamp.
    lamps.PanelFault = h != 0 || l != 0;
    lamps.OutputFault = (h & 0x40) != 0;
    return lamps;
}

} // namespace pv
