/*
 * Holds the step bookkeeping every request chain shares, plus helpers for the reads and writes all
 * families share. answer() checks each answer against the pending request before the subclass's
 * take() sees it. next() and ask() record the awaited step and its request; done() and failed()
 * set the chain back to idle.
 */
#include "link/requestchain.h"

#include "link/answercheck.h"

namespace pv {

ChainResult RequestChain::answer(const uint8_t *buf, int flags, int count)
{
    // An answer that comes while no step is awaited ends the chain as a failure.
    if (m_step == 0)
        return failed();
    if (!answerFits(m_pending, buf, flags, count))
        return refused(m_step, buf, flags, count);
    return take(m_step, buf);
}

ChainResult RequestChain::refused(int, const uint8_t *, int, int) { return failed(); }

ChainResult RequestChain::next(int step, ModbusRequest request)
{
    m_step = step;
    m_pending = std::move(request);
    return {ChainOutcome::Next, m_pending};
}

ChainResult RequestChain::ask(int step, quint16 reg, quint16 count)
{
    return next(step, readRequest(reg, count));
}

ChainResult RequestChain::done()
{
    m_step = 0;
    return {ChainOutcome::Done, {}};
}

ChainResult RequestChain::failed()
{
    m_step = 0;
    return {ChainOutcome::Failed, {}};
}

ChainClock clockOrNow(ChainClock clock)
{
    if (clock)
        return clock;
    return [] { return QDateTime::currentDateTime(); };
}

void takeSerialAndText(const uint8_t *buf, uint32_t &serialNumber, TText16 &deviceText)
{
    // Offset 7 skips the address, function and byte count, then the two serial-number registers.
    serialNumber = uint32_t(answerRegister(buf, 0)) << 16 | answerRegister(buf, 1);
    deviceText = text16UpToNul(buf + 7);
}

void takeFirmwareAndHardware(const uint8_t *buf, uint16_t &firmware, uint16_t &hardwareWord)
{
    firmware = answerRegister(buf, 0);
    hardwareWord = answerRegister(buf, 1);
}

quint32 deviceTimestamp(const QDateTime &localNow)
{
    // Wall-clock fields, not the UTC instant: the device counts local days.
    const qint64 days = QDate(1970, 1, 2).daysTo(localNow.date());
    // Example: 1970-01-03 00:00:30 is one day past the epoch, so 86400 + 30 = 86430.
    const qint64 secs = days * 86400 + localNow.time().msecsSinceStartOfDay() / 1000;
    // Local times before 2 January 1970 give 0.
    return secs < 0 ? 0u : quint32(secs);
}

ModbusRequest timestampRequest(const QDateTime &localNow)
{
    const quint32 t = deviceTimestamp(localNow);
    return writeManyRequest(5002, {uint16_t(t >> 16), uint16_t(t)});
}

ModbusRequest measuringPointRequest(const TText16 &tag)
{
    QByteArray text(16, ' ');
    // Copying stops at the first NUL and the rest stays blank, so "AB" yields 0x4142, then seven
    // registers of 0x2020.
    for (int i = 0; i < 16 && tag[size_t(i)] != 0; ++i)
        text[i] = char(tag[size_t(i)]);
    std::vector<uint16_t> regs;
    for (int i = 0; i < 16; i += 2)
        regs.push_back(uint16_t(quint8(text[i]) << 8 | quint8(text[i + 1])));
    return writeManyRequest(5150, regs);
}

ModbusRequest closingCommandRequest() { return writeOneRequest(8212, 0x0043); }

} // namespace pv
