/*
 * Implements the limit-value switches' diagnosis chain and the pure functions that turn its
 * results into window texts and lamps. The setup chain fills a scratch copy and copies it to the
 * caller's setup only when step 18 answers or is refused, so a half-read setup is never committed.
 * A measurement either writes the acknowledge command once or reads five registers into the
 * readings. FaultDiagValuesOf, FaultDiagShuntScale and FaultDiagLampsOf then work only from setup,
 * readings, status word and identity.
 */
#include "service/faultdiag.h"
#include "common/utils.h"
#include "link/answercheck.h"

#include <algorithm>
#include <cmath>

namespace pv {

// Both checks need device type 4. The variant picks the current monitor (3) or the voltage monitor
// (4).
bool IsCurrentMonitor(const TDeviceIdentity &id) { return id.DeviceType == 4 && id.Variant == 3; }
bool IsVoltageMonitor(const TDeviceIdentity &id) { return id.DeviceType == 4 && id.Variant == 4; }

namespace {
constexpr float kShuntMinimum = 0.05f; // below this the device has no external shunt
// Input code 2 in the low byte; on the current monitor step 17 may also raise code 1 to 2.
bool externalShunt(const TFaultDiagSetup &s) { return (s.InputWord & 0xFF) == 2; }
} // namespace

ChainResult FaultDiagChain::setupStart()
{
    // The scratch copy starts from the last committed setup, so fields a run does not read (the
    // shunt values on other devices) keep their old values. Unknown is cleared because each run
    // sets its bits afresh.
    m_scratchSetup = m_setup;
    m_scratchSetup.Unknown = 0;
    return ask(16, 102, 1);
}

ChainResult FaultDiagChain::readInput()
{
    // The bank chosen by the parameter set gives the base address. The current monitor reads nine
    // registers instead of one, so the same answer also carries the shunt's rated voltage and
    // current.
    return ask(17, dipBank() ? 2100 : 2000, IsCurrentMonitor(identity()) ? 9 : 1);
}

ChainResult FaultDiagChain::readDisplayMode() { return ask(18, dipBank() ? 2110 : 2010, 2); }

ChainResult FaultDiagChain::measurementStart()
{
    // Cleared first so that acknowledged() tells only about the measurement now starting.
    m_acknowledged = false;
    if (m_acknowledge) {
        m_acknowledge = false;
        m_acknowledged = true;
        // The request is consumed here: only this one measurement sends the acknowledge write, and
        // the next one reads values again.
        return next(15, writeOneRequest(11, 1));
    }
    // Five registers from 0 bring the status word (register 4) in the same answer. Step 19 is
    // decoded exactly like step 2.
    return ask(IsCurrentMonitor(identity()) ? 19 : 2, 0, 5);
}

ChainResult FaultDiagChain::take(int step, const uint8_t *buf)
{
    TFaultDiagSetup &s = m_scratchSetup;
    switch (step) {
    case 16:
        s.ParameterSet = buf[4];
        return readInput();
    case 17:
        s.InputWord = answerRegister(buf, 0);
        if (IsCurrentMonitor(identity())) {
            // Registers 5 and 7 of the nine read, each float taking two registers.
            s.ShuntVoltage = ReadFloatBE(buf + 3 + 2 * 5);
            s.ShuntCurrent = ReadFloatBE(buf + 3 + 2 * 7);
            // The device reports the external shunt as its 150 mV input.
            if (s.ShuntVoltage >= kShuntMinimum && s.ShuntCurrent >= kShuntMinimum && (s.InputWord & 0xFF) == 1)
                s.InputWord = static_cast<uint16_t>(s.InputWord + 1);
        }
        return readDisplayMode();
    case 18:
        s.DisplayMode = buf[4];
        // The only place where a fully answered setup reaches the caller's setup.
        m_setup = s;
        return setupDone(false);
    case 2:
    case 19: {
        TFaultDiagReadings r;
        // Reinterpreted as signed so that negative measured values keep their sign.
        r.Primary = static_cast<int16_t>(answerRegister(buf, 0));
        r.Secondary = static_cast<int16_t>(answerRegister(buf, 1));
        r.Status = answerRegister(buf, 4);
        m_readings = r;
        return done();
    }
    // The acknowledge write brings no readings, so m_readings keeps the previous values.
    case 15:
        return done();
    default:
        return failed();
    }
}

ChainResult FaultDiagChain::unknown(int step)
{
    TFaultDiagSetup &s = m_scratchSetup;
    switch (step) {
    case 16:
        s.ParameterSet = 0; // the PC bank, as the identification takes a refused set
        return readInput();
    case 17:
        // A refused input block marks the input unknown instead of failing the chain;
        // FaultDiagValuesOf then shows "-".
        s.Unknown |= TFaultDiagSetup::UnknownInput;
        return readDisplayMode();
    case 18:
        // A refused relay-control read still commits the setup, with the display mode marked
        // unknown.
        s.Unknown |= TFaultDiagSetup::UnknownDisplayMode;
        m_setup = s;
        return setupDone(false);
    default:
        return failed();
    }
}

QString FaultDiagValueUnit(const TFaultDiagSetup &setup, const TDeviceIdentity &id)
{
    if (IsCurrentMonitor(id))
        return (setup.InputWord & 0xFF) == 1 ? QStringLiteral(" mV") : QStringLiteral(" A");
    if (IsVoltageMonitor(id))
        return QStringLiteral(" V");
    // The whole word is compared, so the range 8 to 15 is met only while the AC/DC high byte is 0.
    return setup.InputWord >= 8 && setup.InputWord <= 15 ? QStringLiteral(" V") : QStringLiteral(" mA");
}

QString FaultDiagAcDcText(uint16_t inputWord)
{
    switch (inputWord >> 8) {
    case 1: return QStringLiteral("AC ARV");
    case 2: return QStringLiteral("AC TRMS");
    default: return {};
    }
}

TShuntScale FaultDiagShuntScale(float voltage, float current)
{
    TShuntScale scale;
    // The current at full scale: 150 mV across a shunt rated at `voltage` mV for `current` A.
    const float ratio = 150.0f * current / voltage;
    // A zero voltage, a negative value or NaN ends here with two places in amperes.
    if (!(ratio > 0.0f) || !std::isfinite(ratio)) {
        scale.Decimals = 2;
        return scale;
    }
    // Three significant places. For example, 60 mV / 100 A gives ratio 250, log10 2.4, trunc 2, so
    // 0 places. 60 mV / 2000 A gives ratio 5000, so d = -1, which becomes kA with 2 places. A
    // ratio of 0.05 gives 3 places.
    int d = 2 - static_cast<int>(std::trunc(std::log10(ratio)));
    if (d < 0) {
        scale.KiloAmpere = true;
        d += 3;
    }
    // A shunt far beyond any real one would ask for a format without places.
    scale.Decimals = std::clamp(d, 0, 4);
    return scale;
}

TFaultDiagValues FaultDiagValuesOf(const TFaultDiagSetup &s, const TFaultDiagReadings &r, const TDeviceIdentity &id)
{
    TFaultDiagValues v;
    const double r0 = r.Primary;
    QString unit = FaultDiagValueUnit(s, id);
    if (IsCurrentMonitor(id)) {
        v.PrimaryVisible = true;
        v.SecondaryVisible = false;
        if ((s.InputWord & 0xFF) == 1) {
            // On the 150 mV input the register counts hundredths of a millivolt.
            v.Primary = SystemNumber(r0 / 100.0, 0, 5) + unit;
        } else if (externalShunt(s)) {
            const TShuntScale scale = FaultDiagShuntScale(s.ShuntVoltage, s.ShuntCurrent);
            const double divisor = scale.KiloAmpere ? 100000.0 : 100.0;
            if (scale.KiloAmpere)
                unit = QStringLiteral(" kA");
            // Scaled like the 150 mV input, then multiplied by A per mV of the shunt. For example,
            // register 15000 with 60 mV / 100 A gives 150 * 100 / 60 = 250 A. In kA the extra
            // factor 1000 is folded into the divisor.
            const double value = r0 / divisor * double(s.ShuntCurrent) / double(s.ShuntVoltage);
            v.Primary = SystemNumber(value, scale.Decimals, 5) + unit;
        } else {
            // The other inputs count thousandths of the unit.
            v.Primary = SystemNumber(r0 / 1000.0, 2, 5) + unit;
        }
    } else {
        // The voltage monitor counts in hundredths of a volt, as its switching points do.
        v.Primary = IsVoltageMonitor(id) ? SystemNumber(r0 / 100.0, 1, 5) + unit
                                         : SystemNumber(r0 / 1000.0, 2, 5) + unit;
        v.Secondary = SystemNumber(r.Secondary / 10.0, 1, 5) + QStringLiteral(" %");
        // Without the relay control the primary value is the one to show.
        const bool modeUnknown = (s.Unknown & TFaultDiagSetup::UnknownDisplayMode) != 0;
        // A display mode other than 0 or 1 shows neither value.
        v.PrimaryVisible = modeUnknown || s.DisplayMode == 0;
        v.SecondaryVisible = !modeUnknown && s.DisplayMode == 1;
    }
    // Overrides every branch above, so an unknown input block always shows "-" whatever the
    // register held.
    if (s.Unknown & TFaultDiagSetup::UnknownInput)
        v.Primary = QStringLiteral("-");
    return v;
}

TFaultDiagLamps FaultDiagLampsOf(uint16_t s, bool currentMonitor)
{
    // Row masks from top to bottom. The current monitor has no row for 0x0020, and its seventh row
    // is never lit because its mask is 0.
    static constexpr std::array<uint16_t, kFaultDiagRows> standard{0x0010, 0x0020, 0x0100, 0x0200,
                                                                   0x0400, 0x4000, 0x8000};
    static constexpr std::array<uint16_t, kFaultDiagRows> monitor{0x0010, 0x0100, 0x0200, 0x0400,
                                                                  0x4000, 0x8000, 0x0000};
    const auto &bits = currentMonitor ? monitor : standard;
    TFaultDiagLamps l;
    l.Relay = (s & 0x1000) != 0;
    l.FaultOutput = (s & 0x2000) != 0;
    l.Acknowledge = (s & 0x0800) != 0;
    l.LimitMax = (s & 0x0008) != 0;
    l.LimitMin = (s & 0x0001) != 0;
    for (int i = 0; i < kFaultDiagRows; ++i)
        l.Rows[i] = (s & bits[i]) != 0;
    // This lamp shares bits with rows: 0x0010 and 0x4000 or 0x8000 light it as well as their rows.
    l.PanelFault = (s & 0xC010) != 0;
    return l;
}

} // namespace pv
