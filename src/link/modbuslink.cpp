#include "link/modbuslink.h"
#include "link/crc.h"

#include <algorithm>

namespace pv {

namespace {
constexpr int kAnswerTimeoutMs = 1000;
constexpr int kFrameSilenceMs = 25;

uint8_t hi(uint16_t v) { return static_cast<uint8_t>(v >> 8); }
uint8_t lo(uint16_t v) { return static_cast<uint8_t>(v & 0xFF); }
} // namespace

ModbusRequest readRequest(uint16_t reg, uint16_t count)
{
    return {3, {hi(reg), lo(reg), hi(count), lo(count)}};
}

ModbusRequest writeOneRequest(uint16_t reg, uint16_t value)
{
    return {6, {hi(reg), lo(reg), hi(value), lo(value)}};
}

ModbusRequest writeManyRequest(uint16_t reg, const std::vector<uint16_t> &values)
{
    const auto n = static_cast<uint16_t>(values.size());
    ModbusRequest r{16, {hi(reg), lo(reg), hi(n), lo(n), static_cast<uint8_t>(2 * n)}};
    for (uint16_t v : values) {
        r.Data.push_back(hi(v));
        r.Data.push_back(lo(v));
    }
    return r;
}

ModbusLink::ModbusLink(LinkTransport &transport, LinkTimer &timer)
    : m_transport(transport), m_timer(timer)
{
}

bool ModbusLink::OpenLink(int address, bool rxEvents)
{
    if (address >= 1 && address <= 247)
        SlaveAddress = address;
    RxState = 0;
    EnableRxEvents(rxEvents);
    if (!m_transport.isOpen() && !m_transport.open()) {
        LastError = m_transport.errorString();
        m_timer.stop();
        return false;
    }
    LastError.clear();
    m_timer.start(kAnswerTimeoutMs);
    MaxRetries = 2;
    RetryCount = -1;
    return true;
}

void ModbusLink::SetResponseHandler(TResponseHandler h)
{
    Handler = std::move(h);
    EnableRxEvents(static_cast<bool>(Handler));
}

void ModbusLink::SaveResponseHandler()
{
    SavedHandler = std::move(Handler);
    Handler = nullptr;
}

void ModbusLink::RestoreResponseHandler()
{
    Handler = std::move(SavedHandler);
    SavedHandler = nullptr;
}

void ModbusLink::CloseLink()
{
    m_timer.stop();
    SetResponseHandler(nullptr);
    if (m_transport.isOpen()) {
        m_transport.discard();
        m_transport.close();
    }
}

bool ModbusLink::SendRequest(uint8_t fc, const uint8_t *data, int len)
{
    // The length is tested before anything is kept, so a refused request
    // leaves the last one intact for repeats.
    if (len < 0 || len > kMaxRequestData || (len > 0 && data == nullptr))
        return false;
    LastRequest.Fc = fc;
    LastRequest.Len = len;
    std::copy_n(data, len, LastRequest.Data.begin());
    if (!m_transport.isOpen() && !OpenLink(kSlaveAddress, true))
        return false;
    RetryCount = 0;
    return writeLastRequest();
}

bool ModbusLink::RepeatRequest()
{
    if (!m_transport.isOpen() && !OpenLink(kSlaveAddress, true))
        return false;
    return writeLastRequest();
}

bool ModbusLink::writeLastRequest()
{
    LastFunction = LastRequest.Fc;
    std::array<uint8_t, kMaxRequestData + 4> frame{};
    frame[0] = static_cast<uint8_t>(SlaveAddress & 0xFF);
    frame[1] = LastRequest.Fc;
    std::copy_n(LastRequest.Data.begin(), LastRequest.Len, frame.begin() + 2);
    const int n = LastRequest.Len + 2;
    const uint16_t crc = crcModbus(std::span<const uint8_t>(frame.data(), n));
    frame[n] = lo(crc);
    frame[n + 1] = hi(crc);
    m_transport.write(frame.data(), n + 2);
    RxState = 1;
    m_timer.start(kAnswerTimeoutMs);
    return true;
}

void ModbusLink::ModbusComPortRxChar(const uint8_t *bytes, int count)
{
    if (RxState == 4) {
        // The rest of a cut-short answer: dropped. Once all of it has come,
        // the repeat waits only for the line to fall silent; until then, as
        // long as for any answer.
        m_drainLeft -= count;
        m_timer.start(m_drainLeft > 0 ? kAnswerTimeoutMs : kFrameSilenceMs);
        return;
    }
    m_timer.start(kFrameSilenceMs);
    for (int i = 0; i < count; ++i) {
        const uint8_t b = bytes[i];
        switch (RxState) {
        case 1:
            RxBuffer[0] = b;
            RxCount = 1;
            m_overflow = false;
            RxState = 2;
            break;
        case 2:
            if (RxCount < kMaxAnswerFrame)
                RxBuffer[RxCount++] = b;
            else
                m_overflow = true;
            break;
        case 0:
            m_timer.stop();
            break;
        default: // 3: the frame is being evaluated
            break;
        }
    }
}

void ModbusLink::ModbusTimerTimer()
{
    if (!m_transport.isOpen())
        return;
    switch (RxState) {
    case 0:
        m_timer.stop();
        break;
    case 1: // no answer byte within 1000 ms
        m_timer.stop();
        RxState = 0;
        repeat();
        break;
    case 2: {
        RxState = 3;
        m_timer.stop();
        int flags = 0;
        // A frame too short to hold address, function and CRC, or one that
        // overran the buffer, is as good as a wrong CRC.
        if (RxCount < 4 || m_overflow) {
            flags |= rfCrcError;
        } else {
            const uint16_t crc = crcModbus(std::span<const uint8_t>(RxBuffer.data(), RxCount - 2));
            if (RxBuffer[RxCount - 2] != lo(crc) || RxBuffer[RxCount - 1] != hi(crc))
                flags |= rfCrcError;
            if (RxBuffer[0] != SlaveAddress)
                flags |= rfWrongAddress;
            if (RxBuffer[1] != LastFunction)
                flags |= ((RxBuffer[1] & 0x7F) == LastFunction) ? rfException : rfWrongFunction;
        }
        RxState = 0;
        const int missing = (flags & rfCrcError) && !m_overflow ? missingAnswerBytes() : 0;
        if (missing > 0 && RetryCount != -1 && RetryCount < MaxRetries) {
            // A pause in the line cut the answer short. Its rest, still on
            // its way, would spoil the repeat's answer too: the repeat waits
            // until it has come and gone.
            RxState = 4;
            m_drainLeft = missing;
            m_timer.start(kAnswerTimeoutMs);
        } else if (flags & rfCrcError) {
            repeat();
        } else if (Handler) {
            // The handler may install another one while it runs: call a copy.
            const TResponseHandler h = Handler;
            h(RxBuffer.data(), flags, RxCount);
        } else {
            LinkStep = 0;
        }
        break;
    }
    case 4: // the rest of a cut-short answer has come, or no more of it within 1000 ms
        m_timer.stop();
        RxState = 0;
        repeat();
        break;
    default:
        RxState = 0;
        break;
    }
}

int ModbusLink::missingAnswerBytes() const
{
    int expected = 0;
    if (RxCount >= 2 && RxBuffer[1] == (LastFunction | 0x80))
        expected = 5; // exception: address, function, code, CRC
    else if (LastFunction == 3 && LastRequest.Len >= 4)
        expected = 5 + 2 * ((LastRequest.Data[2] << 8) | LastRequest.Data[3]);
    else if (LastFunction == 6 || LastFunction == 16)
        expected = 8; // the echo of register and value or count
    return std::max(0, expected - RxCount);
}

void ModbusLink::repeat()
{
    if (RetryCount != -1 && RetryCount < MaxRetries) {
        ++RetryCount;
        RepeatRequest();
    }
}

} // namespace pv
