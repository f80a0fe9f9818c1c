/*
 * Turns fuzzer bytes into Modbus answer frames, drives request chains with them, and does the
 * reverse to record seeds. answerTo reads a kind byte and builds an answer shaped like the
 * request, an exception or raw bytes. playSteps and playChain feed each answer to a step machine
 * and send its next request until the machine stops, the input runs out or the step bound aborts.
 * inputForAnswer encodes a device's answer as the bytes answerTo reads back into it, and
 * recordSteps joins those bytes, step by step, into one seed.
 */
#include "fuzzinput.h"

#include "link/crc.h"
#include "link/requestchain.h"

#include <cstdlib>

namespace pvfuzz {

namespace {

// The CRC goes on low byte first, as a Modbus frame carries it.
void appendCrc(std::vector<uint8_t> &frame)
{
    const uint16_t crc = pv::crcModbus(frame);
    frame.push_back(uint8_t(crc & 0xFF));
    frame.push_back(uint8_t(crc >> 8));
}

} // namespace

Answer answerTo(const pv::ModbusRequest &request, Input &in)
{
    Answer a;
    std::vector<uint8_t> &f = a.frame;
    const uint8_t kind = in.byte();
    // Kind 6 gives an exception and 7 raw bytes; the six values 0 to 5 give the shape the request
    // asks for, so most inputs reach the steps behind the frame checks.
    switch (kind % 8) {
    case 6: // an exception answer
        f = {uint8_t(pv::kSlaveAddress), uint8_t(request.Fc | 0x80), in.byte()};
        a.flags = pv::rfException;
        break;
    case 7: { // anything, flagged as anything but a CRC error (the link never hands those on)
        // The CRC-error bit is cleared because the link drops such frames before any handler sees
        // them.
        a.flags = in.byte() & ~pv::rfCrcError;
        const size_t n = in.byte();
        for (size_t i = 0; i < n; ++i)
            f.push_back(in.byte());
        // A CRC is added only while the bytes leave room for it within kMaxAnswerFrame.
        if (f.size() < pv::kMaxAnswerFrame - 2)
            appendCrc(f);
        // Returning here skips the trimming and CRC at the end, so raw bytes keep the shape they
        // were given.
        return a;
    }
    default: // the shape the request asks for
        f = {uint8_t(pv::kSlaveAddress), request.Fc};
        if (request.Fc == 3 && request.Data.size() >= 4) {
            // The register count is the request's big-endian quantity; Data {0x0B, 0xB8, 0x00,
            // 0x02} gives 2 registers, a byte count of 4 and four data bytes.
            const int registers = request.Data[2] << 8 | request.Data[3];
            f.push_back(uint8_t(2 * registers));
            for (int i = 0; i < 2 * registers && i < pv::kMaxAnswerFrame; ++i)
                f.push_back(in.byte());
        } else if (request.Fc == 6 || request.Fc == 16) {
            // Write answers echo the request's first four data bytes, its address and its value or
            // count.
            for (size_t i = 0; i < 4 && i < request.Data.size(); ++i)
                f.push_back(request.Data[i]);
        } else {
            // The device's own function codes answer with a few bytes of their own.
            const size_t n = in.byte() % 8;
            for (size_t i = 0; i < n; ++i)
                f.push_back(in.byte());
        }
        break;
    }
    // Trimming to two bytes short keeps the frame within kMaxAnswerFrame once the CRC is appended.
    if (f.size() > pv::kMaxAnswerFrame - 2)
        f.resize(pv::kMaxAnswerFrame - 2);
    appendCrc(f);
    return a;
}

int playSteps(pv::ModbusRequest request, Input &in,
              const std::function<std::optional<pv::ModbusRequest>(const Answer &)> &answer, int maxSteps)
{
    int steps = 0;
    while (!in.empty()) {
        if (steps == maxSteps)
            std::abort(); // every chain ends after a bounded number of answers
        const std::optional<pv::ModbusRequest> next = answer(answerTo(request, in));
        ++steps;
        if (!next)
            break;
        // The link refuses longer requests; a chain must never ask for one.
        if (next->Data.size() > size_t(pv::kMaxRequestData))
            std::abort();
        request = *next;
    }
    return steps;
}

int playChain(pv::RequestChain &chain, Input &in, int maxSteps)
{
    return playSteps(
        chain.start(), in,
        [&](const Answer &a) -> std::optional<pv::ModbusRequest> {
            const pv::ChainResult r = chain.answer(a.frame.data(), a.flags, int(a.frame.size()));
            return r.outcome == pv::ChainOutcome::Next ? std::optional(r.next) : std::nullopt;
        },
        maxSteps);
}

QByteArray inputForAnswer(const pv::ModbusRequest &request, const QByteArray &answer)
{
    // Bytes are read as unsigned so that comparing them with function codes works even where char
    // is signed.
    const auto u = [&](int i) { return uint8_t(answer[i]); };
    const qsizetype body = answer.size() - 2; // without the CRC
    // Kind 0 followed by the data after address, code and byte count.
    if (body >= 3 && u(1) == request.Fc && request.Fc == 3)
        return QByteArray(1, '\0') + answer.mid(3, body - 3);
    // Kind 0 alone is enough, since answerTo echoes the request's data itself.
    if (body == 6 && (request.Fc == 6 || request.Fc == 16))
        return QByteArray(1, '\0');
    if (body == 3 && u(1) == (request.Fc | 0x80))
        return QByteArray(1, '\6') + answer.mid(2, 1);
    // Anything else as it is, flagged as the link would flag it.
    int flags = 0;
    if (body >= 2) {
        if (u(0) != pv::kSlaveAddress)
            flags |= pv::rfWrongAddress;
        if (u(1) != request.Fc)
            flags |= (u(1) & 0x7F) == request.Fc ? pv::rfException : pv::rfWrongFunction;
    }
    // Kind 7, then flags, length and body; answerTo adds the CRC again.
    QByteArray in(1, '\7');
    in += char(flags);
    in += char(body);
    return in + answer.left(body);
}

QByteArray recordSteps(pv::ModbusRequest request, const std::function<QByteArray(const QByteArray &)> &respond,
                       const std::function<std::optional<pv::ModbusRequest>(const Answer &)> &answer)
{
    QByteArray seed;
    for (int step = 0; step < 400; ++step) {
        std::vector<uint8_t> frame{uint8_t(pv::kSlaveAddress), request.Fc};
        frame.insert(frame.end(), request.Data.begin(), request.Data.end());
        appendCrc(frame);
        const QByteArray reply = respond(QByteArray(reinterpret_cast<const char *>(frame.data()), qsizetype(frame.size())));
        // A reply of fewer than 4 bytes cannot hold address, code and CRC.
        if (reply.size() < 4)
            break; // silence: the recorded run ends here
        const QByteArray in = inputForAnswer(request, reply);
        seed += in;
        Input replay(reinterpret_cast<const uint8_t *>(in.constData()), size_t(in.size()));
        // Replaying the step's own bytes through answerTo gives the chain the frame the seed will
        // later give it.
        const std::optional<pv::ModbusRequest> next = answer(answerTo(request, replay));
        if (!next)
            break;
        request = *next;
    }
    return seed;
}

QByteArray recordChain(pv::RequestChain &chain, const std::function<QByteArray(const QByteArray &)> &respond,
                       bool &done)
{
    done = false;
    return recordSteps(chain.start(), respond, [&](const Answer &a) -> std::optional<pv::ModbusRequest> {
        const pv::ChainResult r = chain.answer(a.frame.data(), a.flags, int(a.frame.size()));
        // Set on every answer, so it holds the outcome of the last one.
        done = r.outcome == pv::ChainOutcome::Done;
        return r.outcome == pv::ChainOutcome::Next ? std::optional(r.next) : std::nullopt;
    });
}

} // namespace pvfuzz
