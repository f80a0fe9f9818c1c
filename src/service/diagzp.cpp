/*
 * Runs the two-channel amplifier diagnosis over DiagnosisChain. The setup chain reads the
 * parameter set, writes it to the selection register, reads one block it does not keep and then
 * the four port blocks into m_scratch, and copies only the port ranges into the caller's
 * TTwoChannelDiag. The measurement chain starts from a copy of that diag so the ranges survive,
 * and commits values, inputs, supply and status together at its last step.
 */
#include "service/diagzp.h"
#include "common/utils.h"
#include "link/answercheck.h"

namespace pv {

namespace {
// Start registers of the port blocks in port order; step 22 + port reads kBlocks[port].
constexpr uint16_t kBlocks[4] = {2000, 2100, 2400, 2500};
constexpr uint16_t kSetSelection = 1999;
} // namespace

ChainResult TwoChannelDiagChain::setupStart()
{
    m_scratch = m_diag;
    return ask(16, 102, 1);
}

ChainResult TwoChannelDiagChain::readBlock(int port) { return ask(22 + port, kBlocks[port], 4); }

ChainResult TwoChannelDiagChain::blockDone(int port)
{
    // Ports 0 to 2 chain on to the next block; nothing is committed until port 3 is done.
    if (port < 3)
        return readBlock(port + 1);
    for (int k = 0; k < 4; ++k) {
        // Only the ranges are copied, so the values already held in m_diag are kept.
        m_diag.PortReadings[k].SignalType = m_scratch.PortReadings[k].SignalType;
        m_diag.PortReadings[k].ScaleMode = m_scratch.PortReadings[k].ScaleMode;
    }
    // false: the setup ends the chain without starting a measurement.
    return setupDone(false);
}

ChainResult TwoChannelDiagChain::measurementStart()
{
    m_scratch = m_diag;
    return ask(2, 6402, 8);
}

ChainResult TwoChannelDiagChain::take(int step, const uint8_t *buf)
{
    switch (step) {
    case 16:
        // The block reads that follow answer from the set the device works with.
        return next(20, writeOneRequest(kSetSelection, buf[4]));
    case 20:
        // Its eight registers are asked for but not kept.
        return ask(21, 2982, 8);
    case 21:
        return readBlock(0);
    case 22:
    case 23:
    case 24:
    case 25: {
        TPortReading &p = m_scratch.PortReadings[step - 22];
        p.SignalType = answerRegister(buf, 0);
        p.ScaleMode = answerRegister(buf, 3);
        return blockDone(step - 22);
    }
    case 2:
        for (int k = 0; k < 4; ++k)
            m_scratch.PortReadings[k].Value = ReadFloatBE(buf + 3 + 4 * k);
        return ask(19, 6469, 4);
    case 19:
        for (int k = 0; k < 4; ++k)
            m_scratch.PortReadings[k].DigitalInput = buf[4 + 2 * k] != 0;
        return ask(26, 6477, 1);
    case 26:
        m_scratch.PowerOk = buf[4] != 0;
        return ask(27, 20, 1);
    case 27:
        // Tenths of a volt: 241 gives 24.1 V.
        m_scratch.SupplyVoltage = answerRegister(buf, 0) / 10.0f;
        return ask(28, 58, 1);
    case 28:
        m_scratch.DeviceStatus = answerRegister(buf, 0);
        m_diag = m_scratch;
        return done();
    default:
        return failed();
    }
}

ChainResult TwoChannelDiagChain::unknown(int step)
{
    switch (step) {
    case 16: // without the set nothing is selected: the blocks answer from the set in use
    case 20:
        return ask(21, 2982, 8);
    case 21:
        return readBlock(0);
    case 22:
    case 23:
    case 24:
    case 25: {
        TPortReading &p = m_scratch.PortReadings[step - 22];
        // An unknown range with no scaling makes both text functions show "-" for this port.
        p.SignalType = kUnknownSignal;
        p.ScaleMode = 0;
        return blockDone(step - 22);
    }
    default:
        return failed();
    }
}

namespace {
QString number(double v, const char *unit) { return SystemNumber(v, 3, 6) + QString::fromLatin1(unit); }
} // namespace

QString TwoChannelInputText(const TPortReading &p)
{
    const double x = p.Value;
    // A nonzero ScaleMode shows the value as a percentage whatever the range code.
    if (p.ScaleMode != 0)
        return SystemNumber(x, 2, 6) + QStringLiteral(" %");
    switch (p.SignalType) {
    case 0: return number(x / 5, " mA");
    // Code 1 maps 0-100 onto 4-20 mA, so 50 gives 12.000 mA.
    case 1: return number(x / 6.25 + 4, " mA");
    case 2: return number(x / 10, " mA");
    case 3: return number(x / 12.5 + 2, " mA");
    case 256: return number(x / 10, " V");
    case 257: return number(x / 12.5 + 2, " V");
    case 258: return number(x / 20, " V");
    case 259: return number(x / 25 + 1, " V");
    default: return QStringLiteral("-");
    }
}

QString TwoChannelOutputText(const TPortReading &p)
{
    const double x = p.Value;
    switch (p.SignalType) {
    case 0:
    // The live-zero codes use the divisor of the range from 0: code 1 with 50 shows 10.000 mA.
    case 1: return number(x / 5, " mA");
    case 2:
    case 3: return number(x / 10, " mA");
    case 256:
    case 257: return number(x / 10, " V");
    case 258:
    case 259: return number(x / 20, " V");
    default: return QStringLiteral("-"); // also the switch outputs 512 and 768
    }
}

TTwoChannelLamps TwoChannelLampsOf(uint16_t s, bool powerOk, TwoChannelModel model)
{
    TTwoChannelLamps l;
    l.Power = powerOk ? Lamp::Green : Lamp::Red;
    // One model lights the group lamp red from bit 0x2000, the other yellow from bit 0x4000.
    if (model == TwoChannelModel::ZP36500)
        l.Group = (s & 0x2000) ? Lamp::Red : Lamp::Off;
    else
        l.Group = (s & 0x4000) ? Lamp::Yellow : Lamp::Off;
    l.RangeAI1 = (s & 0x0001) != 0;
    l.RangeAI2 = (s & 0x0002) != 0;
    for (int k = 0; k < 4; ++k)
        l.ConfigPort[k] = (s & (0x0100 << k)) != 0;
    // A red group lamp marks the panel, but a yellow one alone does not.
    l.PanelFault = !powerOk || l.Group == Lamp::Red || l.RangeAI1 || l.RangeAI2 || (s & 0x0F00) != 0;
    return l;
}

} // namespace pv
