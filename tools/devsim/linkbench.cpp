/*
 * Runs the link against a simulated clock that moves in 1 ms steps, running due actions and then
 * expiring ManualTimers. The bench's timer calls the link's timer handler, and the recording port
 * passes each written frame to an answer function. The answer's chunks are scheduled on the clock
 * and fed to the link when they fall due. Nothing happens between steps, so a test must advance
 * the clock for answers and timeouts to arrive.
 */
#include "linkbench.h"
#include "link/crc.h"

#include <algorithm>

namespace devsim {

void ManualClock::advance(qint64 ms)
{
    for (qint64 i = 0; i < ms; ++i)
        step();
}

bool ManualClock::advanceUntil(const std::function<bool()> &done, qint64 limitMs)
{
    for (qint64 i = 0; i < limitMs; ++i) {
        if (done())
            return true;
        step();
    }
    // done is checked once more after the last step, so a condition met in the final millisecond
    // still counts.
    return done();
}

void ManualClock::at(qint64 time, std::function<void()> action)
{
    // A time in the past is moved to now, so the action runs at the next step.
    m_actions.emplace(std::max(time, m_now), std::move(action));
}

void ManualClock::step()
{
    ++m_now;
    // Actions scheduled at this millisecond, also those added while running.
    for (auto it = m_actions.begin(); it != m_actions.end() && it->first <= m_now;
         it = m_actions.begin()) {
        // The action is moved out and erased before it runs, so it can schedule further actions
        // without invalidating the loop's iterator.
        auto action = std::move(it->second);
        m_actions.erase(it);
        action();
    }
    for (size_t i = 0; i < m_timers.size(); ++i) {
        ManualTimer *t = m_timers[i];
        // A timer fires once and goes inactive; its handler may start it again for a later
        // deadline.
        if (t->m_active && t->m_deadline <= m_now) {
            t->m_active = false;
            if (t->onTimeout)
                t->onTimeout();
        }
    }
}

ManualTimer::ManualTimer(ManualClock &clock) : m_clock(clock)
{
    m_clock.m_timers.push_back(this);
}

ManualTimer::~ManualTimer()
{
    auto &v = m_clock.m_timers;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void ManualTimer::start(int ms)
{
    m_interval = ms;
    m_deadline = m_clock.m_now + ms;
    m_active = true;
}

bool RecordingTransport::open()
{
    ++opens;
    if (failOpen)
        return false;
    m_open = true;
    return true;
}

void RecordingTransport::write(const uint8_t *data, int len)
{
    const QByteArray frame(reinterpret_cast<const char *>(data), len);
    written.push_back({m_clock ? m_clock->now() : 0, frame});
    if (onWrite)
        onWrite(frame);
}

LinkBench::LinkBench()
{
    timer.onTimeout = [this] { link.ModbusTimerTimer(); };
}

void LinkBench::answerWith(std::function<QByteArray(const QByteArray &)> device, qint64 delayMs)
{
    answerInChunks([device = std::move(device), delayMs](const QByteArray &request) {
        const QByteArray answer = device(request);
        return answer.isEmpty() ? std::vector<Chunk>{} : std::vector<Chunk>{{delayMs, answer}};
    });
}

void LinkBench::answerInChunks(std::function<std::vector<Chunk>(const QByteArray &)> device)
{
    port.onWrite = [this, device = std::move(device)](const QByteArray &request) {
        qint64 t = clock.now();
        for (const Chunk &c : device(request)) {
            // Delays add up: chunks of 5 and 3 ms after a write at 100 arrive at 105 and 108.
            t += c.delayMs;
            clock.at(t, [this, bytes = c.bytes] { receive(bytes); });
        }
    };
}

void LinkBench::receive(const QByteArray &bytes)
{
    // Bytes arriving while the port is closed are dropped.
    if (port.isOpen())
        link.ModbusComPortRxChar(reinterpret_cast<const uint8_t *>(bytes.constData()),
                                 static_cast<int>(bytes.size()));
}

QByteArray withCrc(const QByteArray &body)
{
    const uint16_t crc = pv::crcModbus(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t *>(body.constData()), body.size()));
    QByteArray out = body;
    out.append(static_cast<char>(crc & 0xFF));
    out.append(static_cast<char>(crc >> 8));
    return out;
}

QByteArray hexBytes(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

} // namespace devsim
