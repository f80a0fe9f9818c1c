#include "editors/twochannel/twochannelcodec.h"

#include "common/fieldcodec.h"
#include "common/utils.h"

#include <bit>
#include <cmath>

namespace pv::twochannel {

namespace {

constexpr uint16_t InputRegisters = 67;
constexpr uint16_t OutputRegisters = 68;

// The block's fields on top of the shared big-endian field codec, with the
// kinds of field the device treats apart. A layout below names each field once
// and serves encoding and decoding alike.
class BlockWriter {
public:
    explicit BlockWriter(TBlockUse use) : m_link(use == TBlockUse::Link), m_w(m_bytes, ByteOrder::Big) {}

    void word(uint16_t v) { m_w.u16(v); }
    void word(int16_t v) { m_w.i16(v); }
    // A flag or code field: the device takes one byte of it and answers that byte.
    void byteField(uint16_t v) { word(m_link ? uint16_t(v & 0xFF) : v); }
    // A code the device takes one byte of, but whose whole answer is taken.
    void byteFieldSent(uint16_t v) { byteField(v); }
    // A value the device keeps itself when it comes over the link.
    void keptByDevice(uint16_t v, bool kept) { word(kept && m_link ? uint16_t(0) : v); }
    void real(float f)
    {
        // A value that is not finite never leaves the program.
        m_w.u32(std::isfinite(f) ? std::bit_cast<uint32_t>(f) : 0u);
    }
    void curveValue(int16_t v)
    {
        m_bytes.append(char(uint16_t(v) & 0xFF));
        m_bytes.append(char(uint16_t(v) >> 8));
    }
    template <typename B, size_t N>
    void raw(const std::array<B, N> &a) { m_w.bytes(a); }
    QByteArray bytes() const { return m_bytes; }

private:
    bool m_link;
    QByteArray m_bytes;
    FieldWriter m_w;
};

class BlockReader {
public:
    BlockReader(const uint8_t *p, qsizetype size, TBlockUse use)
        : m_link(use == TBlockUse::Link), m_r(p, size, ByteOrder::Big)
    {
    }

    void word(uint16_t &v) { v = m_r.u16(); }
    void word(int16_t &v) { v = m_r.i16(); }
    void byteField(uint16_t &v)
    {
        v = m_r.u16();
        if (m_link)
            v &= 0xFF;
    }
    void byteFieldSent(uint16_t &v) { v = m_r.u16(); }
    void keptByDevice(uint16_t &v, bool) { v = m_r.u16(); }
    void real(float &f)
    {
        // Link and file alike: an unset or invalid pattern reads as 0.
        const std::array<uint8_t, 4> b = m_r.bytes<4>();
        f = ReadFloatBE(b.data());
    }
    void curveValue(int16_t &v)
    {
        const std::array<uint8_t, 2> b = m_r.bytes<2>();
        v = int16_t(uint16_t(b[0] | b[1] << 8));
    }
    template <typename B, size_t N>
    void raw(std::array<B, N> &a) { m_r.field(a); }

private:
    bool m_link;
    FieldReader m_r;
};

// The layouts; P is the block, const when encoding.
template <class IO, class P>
void commonFields(IO &io, P &p, bool output)
{
    io.word(p.Mode);
    // The device keeps an output's filter itself; the link always sends 0.
    io.keptByDevice(p.Filter, output);
    io.byteFieldSent(p.Inverse);
    io.byteField(p.Scale);
    io.real(p.Zero);
    io.real(p.Span);
    for (auto &a : p.Polynom)
        io.real(a);
    for (auto &pt : p.Curve) {
        io.curveValue(pt.X);
        io.curveValue(pt.Y);
    }
}

template <class IO, class P>
void inputFields(IO &io, P &p)
{
    commonFields(io, p, false);
    io.word(p.LimitLo);
    io.word(p.HysteresisLo);
    io.word(p.LimitHi);
    io.word(p.HysteresisHi);
    io.byteField(p.Alarm);
    io.byteField(p.Fault);
    io.byteField(p.DoInverse);
}

template <class IO, class P>
void outputFields(IO &io, P &p)
{
    commonFields(io, p, true);
    io.real(p.Failsafe);
    io.real(p.ClipValueLo);
    io.real(p.ClipValueHi);
    io.byteField(p.Clipping);
    io.word(p.Timeout);
}

template <class IO, class C>
void calcFields(IO &io, C &c)
{
    io.word(c.In);
    io.word(c.Out);
    io.byteFieldSent(c.Mode);
    io.word(c.IntValue);
    io.real(c.Value1);
    io.real(c.Value2);
}

template <class IO, class G>
void rglFields(IO &io, G &g)
{
    io.word(g.In);
    io.word(g.Out);
    io.byteFieldSent(g.Mode);
    io.word(g.AlarmTime);
    io.real(g.Setpoint);
    io.real(g.NeutralZone);
    io.real(g.Gain1);
    io.real(g.Gain2);
    io.word(g.ResetTime);
    io.word(g.HoldOffTime);
    io.word(g.PulsePeriod);
    io.word(g.PulseFreq);
}

template <class IO, class R>
void faultFields(IO &io, R &r, const TTwoChannelTraits &t)
{
    io.word(r.FaultMask);
    io.word(r.FaultOnDelay);
    io.word(r.FaultMinOnTime);
    if (t.FaultRegisters > 3)
        io.word(r.Do3Bits);
}

template <class IO, class R>
void matrixFields(IO &io, R &r)
{
    io.raw(r.Connections);
    io.raw(r.Workflow);
}

// Block k but the name block, in either direction; false for a k that has none.
template <class IO, class R>
bool blockFields(IO &io, int k, R &r, const TTwoChannelTraits &t)
{
    switch (k) {
    case 0:
        inputFields(io, r.AI1);
        return true;
    case 1:
        inputFields(io, r.AI2);
        return true;
    case 2:
        outputFields(io, r.AO1);
        return true;
    case 3:
        outputFields(io, r.AO2);
        return true;
    case RglBlock:
        rglFields(io, r.Rgl);
        return true;
    case FaultBlock:
        faultFields(io, r, t);
        return true;
    case MatrixBlock:
        matrixFields(io, r);
        return true;
    default:
        if (k >= FirstCalcBlock && k < FirstCalcBlock + CalcBlockCount) {
            calcFields(io, r.Calc[size_t(k - FirstCalcBlock)]);
            return true;
        }
        return false;
    }
}

} // namespace

std::array<TBlockLayout, ModeBlockCount> modeBlocks(const TTwoChannelTraits &t)
{
    std::array<TBlockLayout, ModeBlockCount> b{};
    b[0] = {2000, InputRegisters};
    b[1] = {2100, InputRegisters};
    b[2] = {2400, OutputRegisters};
    b[3] = {2500, OutputRegisters};
    for (int k = 0; k < CalcBlockCount; ++k)
        b[size_t(FirstCalcBlock + k)] = {uint16_t(2800 + 10 * k), 8};
    b[RglBlock] = {2880, 16};
    b[FaultBlock] = {2900, uint16_t(t.FaultRegisters)};
    b[MatrixBlock] = {2950, 32};
    b[NameBlock] = {2982, 8};
    return b;
}

uint8_t modeByteOf(const TTwoChannelTraits &t, int functionMode)
{
    return functionMode >= t.CustomerMode || functionMode < 0 ? uint8_t(255) : uint8_t(functionMode);
}

int modeOfDeviceByte(const TTwoChannelTraits &t, uint8_t modeByte)
{
    return modeByte < t.ModeCount ? modeByte : t.CustomerMode;
}

int modeOfFileByte(const TTwoChannelTraits &t, uint8_t modeByte)
{
    if (modeByte == 255)
        return t.CustomerMode;
    return modeByte < t.ModeCount ? modeByte : 0;
}

QByteArray encodeBlock(int k, const TModeParameterSet &r, const TTwoChannelTraits &t, TBlockUse use,
                       const TParameterIds &ids)
{
    BlockWriter w(use);
    if (k == NameBlock) {
        w.raw(r.DataSetName);
        w.raw(ids);
        w.raw(std::array<uint8_t, 1>{modeByteOf(t, r.FunctionMode)});
        return w.bytes();
    }
    if (!blockFields(w, k, r, t))
        return {};
    return w.bytes();
}

void decodeBlock(int k, const uint8_t *b, TModeParameterSet &r, const TTwoChannelTraits &t, TBlockUse use)
{
    if (k < 0 || k >= ModeBlockCount || k == NameBlock)
        return;
    BlockReader rd(b, 2 * qsizetype(modeBlocks(t)[size_t(k)].Registers), use);
    blockFields(rd, k, r, t);
}

TNameBlock decodeNameBlock(const uint8_t *b)
{
    TNameBlock n;
    std::copy(b, b + 10, n.Name.begin());
    std::copy(b + 10, b + 15, n.Ids.begin());
    n.ModeByte = b[15];
    return n;
}

} // namespace pv::twochannel
