#pragma once
// What the fuzz targets share: a reader that takes typed values off the
// fuzzer's bytes (zeros once they run out, so every input is usable), and the
// driver that plays a request chain against answers made from those bytes.
//
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
//       pvfuzz::Input in(data, size);
//       pv::zk73100::ReadChain chain(base, rows);
//       pvfuzz::playChain(chain, in);
//       return 0;
//   }

#include "link/modbuslink.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace pv {
class RequestChain;
}

namespace pvfuzz {

class Input {
public:
    Input(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    bool empty() const { return m_pos >= m_size; }
    size_t left() const { return m_size - m_pos; }

    uint8_t byte()
    {
        return empty() ? 0 : m_data[m_pos++];
    }
    uint16_t word() { return uint16_t(byte() << 8 | byte()); }
    // Any bit pattern: NaN, infinities and denormals included.
    template <typename T>
    T raw()
    {
        unsigned char b[sizeof(T)] = {};
        for (unsigned char &c : b)
            c = byte();
        T v;
        std::memcpy(&v, b, sizeof v);
        return v;
    }
    // Up to n bytes (fewer when the input ends).
    QByteArray bytes(size_t n)
    {
        n = std::min(n, left());
        const QByteArray out(reinterpret_cast<const char *>(m_data + m_pos), qsizetype(n));
        m_pos += n;
        return out;
    }
    // A text of a length given by the next byte (at most 63 characters, UTF-8, invalid sequences kept as such).
    QString text() { return QString::fromUtf8(bytes(byte() & 0x3F)); }
    QByteArray rest() { return bytes(left()); }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// One answer frame with its CRC, as the link hands it on: the request's own
// shape with data from the input (the usual case, so the steps behind the
// checks get exercised), an exception, or bytes of any kind with any flags.
struct Answer {
    std::vector<uint8_t> frame;
    int flags = 0;
};
Answer answerTo(const pv::ModbusRequest &request, Input &in);

// The input bytes from which answerTo() makes exactly this answer frame (CRC
// included): how seeds are recorded from a simulated device.
QByteArray inputForAnswer(const pv::ModbusRequest &request, const QByteArray &answer);

// Plays a step machine from its first request: `answer` takes each answer and
// gives the next request, or nothing once the machine has ended. Stops when
// the input runs out; aborts after maxSteps answers (a machine that never
// ends is a finding of its own). Returns the number of answers given.
int playSteps(pv::ModbusRequest first, Input &in,
              const std::function<std::optional<pv::ModbusRequest>(const Answer &)> &answer, int maxSteps = 400);

// The same from a responder (a request frame in, an answer frame out): the
// input that plays the same run, a seed. Stops at silence.
QByteArray recordSteps(pv::ModbusRequest first, const std::function<QByteArray(const QByteArray &)> &respond,
                       const std::function<std::optional<pv::ModbusRequest>(const Answer &)> &answer);

// Plays the chain from start() until it ends, the input runs out or a bound
// of steps is reached (a chain that never ends is a finding of its own: the
// caller can tell from the result). Returns the number of answers taken.
int playChain(pv::RequestChain &chain, Input &in, int maxSteps = 400);

// Runs the chain against a responder (a request frame in, an answer frame out)
// and gives the input that plays the same run: a seed. True in `done` when
// the run ended with Done.
QByteArray recordChain(pv::RequestChain &chain, const std::function<QByteArray(const QByteArray &)> &respond,
                       bool &done);

} // namespace pvfuzz
