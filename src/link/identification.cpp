#include "link/identification.h"
#include "link/answercheck.h"

namespace pv {

ModbusRequest IdentifyChain::start()
{
    m_step = 1;
    m_sent = readRequest(3000, 2);
    return m_sent;
}

IdentifyChain::Next IdentifyChain::send(int step, ModbusRequest r)
{
    m_step = step;
    m_sent = r;
    return {Outcome::Send, std::move(r)};
}

IdentifyChain::Next IdentifyChain::fail()
{
    m_step = 0;
    return {Outcome::Failed, {}};
}

namespace {
// A function 6 answer or its exception form, the length each has.
bool wellFormedWriteOneAnswer(const uint8_t *buf, int flags, int count)
{
    if (buf == nullptr)
        return false;
    if (flags == rfException)
        return count == 5;
    return flags == 0 && buf[1] == 6 && count == 8;
}
} // namespace

IdentifyChain::Next IdentifyChain::answer(const uint8_t *buf, int flags, int count)
{
    switch (m_step) {
    case 1:
        if (!answerFits(m_sent, buf, flags, count))
            return fail();
        m_id.Variant = buf[3];
        m_id.DeviceType = buf[4];
        m_id.OemNumber = buf[5];
        m_id.HardwareLetter = buf[6];
        m_id.Firmware = 0;
        m_id.ModeByte = 1;
        return send(2, readRequest(3028, 1));
    case 2:
        if (!answerFits(m_sent, buf, flags, count))
            return fail();
        m_id.Firmware = answerRegister(buf, 0);
        return send(3, writeOneRequest(5001, 0xFFFF));
    case 3:
        // What the device does with this write is its own business: any
        // well-formed answer from it, an exception included, lets the chain go on.
        if (!wellFormedWriteOneAnswer(buf, flags, count))
            return fail();
        return send(4, readRequest(m_id.DeviceType >= 4 ? 102 : 22, 1));
    case 4:
        // A device without the mode register refuses it: the mode stays 1.
        if (flags == rfException && count >= 5) {
            m_step = 0;
            return {Outcome::Done, {}};
        }
        if (!answerFits(m_sent, buf, flags, count))
            return fail();
        m_id.ModeByte = buf[4];
        m_step = 0;
        return {Outcome::Done, {}};
    default:
        return fail();
    }
}

IdentifyRun::IdentifyRun(ModbusLink &link, TDeviceIdentity &target, std::function<void(bool)> finished)
    : m_link(link), m_chain(target), m_finished(std::move(finished))
{
}

bool IdentifyRun::begin()
{
    m_link.SetResponseHandler([this](const uint8_t *buf, int flags, int count) {
        if (LinkStep != m_chain.step() || m_chain.step() == 0) {
            LinkStep = 0; // an answer that belongs to no step of this chain
            return;
        }
        const IdentifyChain::Next next = m_chain.answer(buf, flags, count);
        if (next.outcome == IdentifyChain::Outcome::Send) {
            LinkStep = m_chain.step();
            m_link.SendRequest(next.request);
            return;
        }
        LinkStep = 0;
        if (m_finished)
            m_finished(next.outcome == IdentifyChain::Outcome::Done);
    });
    LinkStep = 1;
    if (m_link.SendRequest(m_chain.start()))
        return true;
    LinkStep = 0;
    return false;
}

} // namespace pv
