/*
 * Implements the shared setup-then-measure flow: startSetup stores the identity and enters setup
 * mode, and answer passes each answer to RequestChain and maps its result to an Outcome. A derived
 * chain's last setup step calls setupDone, which marks the end of the setup. refused decides
 * whether an error answer is noted as unknown or ends the chain.
 */
#include "service/diagnosisframe.h"
#include "link/portlist.h"

namespace pv {

ModbusRequest DiagnosisChain::startSetup(const TDeviceIdentity &id)
{
    m_id = id;
    m_inSetup = true;
    m_setupEnded = false;
    return setupStart().next;
}

ModbusRequest DiagnosisChain::startMeasurement()
{
    m_inSetup = false;
    m_setupEnded = false;
    return measurementStart().next;
}

DiagnosisChain::Next DiagnosisChain::answer(const uint8_t *buf, int flags, int count)
{
    ChainResult r = RequestChain::answer(buf, flags, count);
    // setupDone sets the flag while this answer is being handled, and it is cleared here, so
    // SetupDone is reported once; the measurement request goes with it when the chain continued.
    if (m_setupEnded) {
        m_setupEnded = false;
        return {Outcome::SetupDone, r.outcome == ChainOutcome::Next ? std::move(r.next) : ModbusRequest{}};
    }
    switch (r.outcome) {
    case ChainOutcome::Next: return {Outcome::Send, std::move(r.next)};
    case ChainOutcome::Done: return {Outcome::Done, {}};
    case ChainOutcome::Failed: break;
    }
    return {Outcome::Failed, {}};
}

ChainResult DiagnosisChain::setupDone(bool measureNext)
{
    m_setupEnded = true;
    if (!measureNext)
        return done();
    // Leaving setup mode first makes refusals during the measurement fail instead of being noted
    // as unknown.
    m_inSetup = false;
    return measurementStart();
}

// The base treats every refusal as a failure; chains that can go on without the value override it.
ChainResult DiagnosisChain::unknown(int) { return failed(); }

ChainResult DiagnosisChain::refused(int step, const uint8_t *buf, int flags, int count)
{
    // A device that refuses one setup register is still diagnosed with what it gives.
    if (m_inSetup && isExceptionAnswer(buf, flags, count))
        return unknown(step);
    return failed();
}

bool isExceptionAnswer(const uint8_t *buf, int flags, int count)
{
    // An exception answer is five bytes long with the high bit of the function byte set.
    return flags == rfException && buf != nullptr && count == 5 && (buf[1] & 0x80) != 0;
}

QString DiagnosisCaption(const QString &title, const QString &portName, const QString &statusText)
{
    if (portName == kNoPort)
        return title;
    return title + QStringLiteral(" - ") + statusText.trimmed();
}

QString lampPictureName(Lamp lamp)
{
    switch (lamp) {
    case Lamp::Red: return QStringLiteral("IDB_LED_RT");
    case Lamp::Yellow: return QStringLiteral("IDB_LED_GE");
    case Lamp::Green: return QStringLiteral("IDB_LED_GN");
    case Lamp::Off: break;
    }
    return QStringLiteral("IDB_LED_OFF");
}

} // namespace pv
