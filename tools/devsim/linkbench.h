#pragma once
// The link on a manual clock, for tests that drive its timing without sleeping.
//
//   devsim::LinkBench bench;                 // link + recording port + manual clock
//   bench.link.SetResponseHandler(...);
//   pv::LinkStep = 1;
//   bench.link.SendRequest(pv::readRequest(3000, 2));
//   bench.answerWith([](const QByteArray &request) { ... return answerFrame; });
//   bench.clock.advance(3000);               // events run in time order, 1 ms steps
//
// answerWith() may also be given a devsim::Device (Device::respond), which
// turns the bench into a device on a manual clock: request chains then run
// against the simulated registers in milliseconds of real time.

#include "link/modbuslink.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace devsim {

// One piece of an answer: it arrives `delayMs` after the previous piece (the
// first one after the request was written).
struct Chunk {
    qint64 delayMs;
    QByteArray bytes;
};

class ManualClock {
public:
    qint64 now() const { return m_now; }
    // Moves time on by `ms`, one millisecond at a time; at each millisecond the
    // scheduled actions due run first, then the timers that expire.
    void advance(qint64 ms);
    // Advances until `done` holds (checked after each millisecond) or `limitMs`
    // has passed; returns whether `done` held.
    bool advanceUntil(const std::function<bool()> &done, qint64 limitMs);
    void at(qint64 time, std::function<void()> action);
    void after(qint64 delay, std::function<void()> action) { at(m_now + delay, std::move(action)); }

private:
    friend class ManualTimer;
    void step();
    qint64 m_now = 0;
    std::multimap<qint64, std::function<void()>> m_actions;
    std::vector<class ManualTimer *> m_timers;
};

class ManualTimer : public pv::LinkTimer {
public:
    explicit ManualTimer(ManualClock &clock);
    ~ManualTimer() override;
    void start(int ms) override;
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    int interval() const override { return m_interval; }
    std::function<void()> onTimeout;

private:
    friend class ManualClock;
    ManualClock &m_clock;
    bool m_active = false;
    int m_interval = 0;
    qint64 m_deadline = 0;
};

// A port that records what is written and opens unless told to fail.
class RecordingTransport : public pv::LinkTransport {
public:
    struct Written {
        qint64 time;
        QByteArray frame;
    };
    explicit RecordingTransport(const ManualClock *clock = nullptr) : m_clock(clock) {}
    bool isOpen() const override { return m_open; }
    bool open() override;
    void close() override { m_open = false; }
    void discard() override { ++discards; }
    void write(const uint8_t *data, int len) override;
    QString errorString() const override { return error; }

    bool failOpen = false; // open() fails with `error`
    QString error;
    int opens = 0;
    int discards = 0;
    std::vector<Written> written;
    std::function<void(const QByteArray &)> onWrite;

private:
    const ManualClock *m_clock;
    bool m_open = false;
};

class LinkBench {
public:
    LinkBench();
    using Chunk = devsim::Chunk;
    // Called for every frame the link writes; returns the answer, empty for silence.
    void answerWith(std::function<QByteArray(const QByteArray &request)> device, qint64 delayMs = 5);
    // The same, for answers that come in pieces.
    void answerInChunks(std::function<std::vector<Chunk>(const QByteArray &request)> device);
    // Delivers bytes to the link now.
    void receive(const QByteArray &bytes);

    ManualClock clock;
    ManualTimer timer{clock};
    RecordingTransport port{&clock};
    pv::ModbusLink link{port, timer};
};

// A frame with its CRC appended.
QByteArray withCrc(const QByteArray &body);
QByteArray hexBytes(const char *hex); // "44 03 0B B8" -> bytes

} // namespace devsim
