#include "editors/twochannel/twochannelcodec.h"

#include "common/utils.h"

#include <bit>
#include <cmath>

namespace pv::twochannel {

namespace {

constexpr uint16_t InputRegisters = 67;
constexpr uint16_t OutputRegisters = 68;

class BlockWriter {
public:
    explicit BlockWriter(TBlockUse use) : m_link(use == TBlockUse::Link) {}

    void word(uint16_t v)
    {
        m_bytes.append(char(v >> 8));
        m_bytes.append(char(v & 0xFF));
    }
    void word(int16_t v) { word(uint16_t(v)); }
    // A flag or code field: the device takes one byte of it.
    void byteField(uint16_t v) { word(m_link ? uint16_t(v & 0xFF) : v); }
    void real(float f)
    {
        // A value that is not finite never leaves the program.
        const uint32_t bits = std::isfinite(f) ? std::bit_cast<uint32_t>(f) : 0u;
        word(uint16_t(bits >> 16));
        word(uint16_t(bits & 0xFFFF));
    }
    void curveValue(int16_t v)
    {
        m_bytes.append(char(uint16_t(v) & 0xFF));
        m_bytes.append(char(uint16_t(v) >> 8));
    }
    void raw(const char *p, int n) { m_bytes.append(p, n); }
    void raw(const uint8_t *p, int n) { raw(reinterpret_cast<const char *>(p), n); }
    bool link() const { return m_link; }
    QByteArray bytes() const { return m_bytes; }

private:
    bool m_link;
    QByteArray m_bytes;
};

class BlockReader {
public:
    BlockReader(const uint8_t *p, TBlockUse use) : m_p(p), m_link(use == TBlockUse::Link) {}

    uint16_t word()
    {
        const uint16_t v = uint16_t(m_p[m_at] << 8 | m_p[m_at + 1]);
        m_at += 2;
        return v;
    }
    int16_t signedWord() { return int16_t(word()); }
    // A flag or code field: the device answers its low byte.
    uint16_t byteField()
    {
        const uint16_t v = word();
        return m_link ? uint16_t(v & 0xFF) : v;
    }
    float real()
    {
        const float f = ReadFloatBE(m_p + m_at);
        m_at += 4;
        return f;
    }
    int16_t curveValue()
    {
        const uint16_t v = uint16_t(m_p[m_at] | m_p[m_at + 1] << 8);
        m_at += 2;
        return int16_t(v);
    }

private:
    const uint8_t *m_p;
    bool m_link;
    int m_at = 0;
};

void writeCommon(BlockWriter &w, const TPortParameters &p, bool output)
{
    w.word(p.Mode);
    // The device keeps an output's filter itself; the link always sends 0.
    w.word(output && w.link() ? uint16_t(0) : p.Filter);
    w.byteField(p.Inverse);
    w.byteField(p.Scale);
    w.real(p.Zero);
    w.real(p.Span);
    for (float a : p.Polynom)
        w.real(a);
    for (const TPercentPoint &pt : p.Curve) {
        w.curveValue(pt.X);
        w.curveValue(pt.Y);
    }
}

void readCommon(BlockReader &r, TPortParameters &p)
{
    p.Mode = r.word();
    p.Filter = r.word();
    p.Inverse = r.word();
    p.Scale = r.byteField();
    p.Zero = r.real();
    p.Span = r.real();
    for (float &a : p.Polynom)
        a = r.real();
    for (TPercentPoint &pt : p.Curve) {
        pt.X = r.curveValue();
        pt.Y = r.curveValue();
    }
}

QByteArray encodeInput(const TInputPort &p, TBlockUse use)
{
    BlockWriter w(use);
    writeCommon(w, p, false);
    w.word(p.LimitLo);
    w.word(p.HysteresisLo);
    w.word(p.LimitHi);
    w.word(p.HysteresisHi);
    w.byteField(p.Alarm);
    w.byteField(p.Fault);
    w.byteField(p.DoInverse);
    return w.bytes();
}

void decodeInput(const uint8_t *b, TInputPort &p, TBlockUse use)
{
    BlockReader r(b, use);
    readCommon(r, p);
    p.LimitLo = r.signedWord();
    p.HysteresisLo = r.signedWord();
    p.LimitHi = r.signedWord();
    p.HysteresisHi = r.signedWord();
    p.Alarm = r.byteField();
    p.Fault = r.byteField();
    p.DoInverse = r.byteField();
}

QByteArray encodeOutput(const TOutputPort &p, TBlockUse use)
{
    BlockWriter w(use);
    writeCommon(w, p, true);
    w.real(p.Failsafe);
    w.real(p.ClipValueLo);
    w.real(p.ClipValueHi);
    w.byteField(p.Clipping);
    w.word(p.Timeout);
    return w.bytes();
}

void decodeOutput(const uint8_t *b, TOutputPort &p, TBlockUse use)
{
    BlockReader r(b, use);
    readCommon(r, p);
    p.Failsafe = r.real();
    p.ClipValueLo = r.real();
    p.ClipValueHi = r.real();
    p.Clipping = r.byteField();
    p.Timeout = r.word();
}

QByteArray encodeCalc(const TCalcBlock &c, TBlockUse use)
{
    BlockWriter w(use);
    w.word(c.In);
    w.word(c.Out);
    w.byteField(c.Mode);
    w.word(c.IntValue);
    w.real(c.Value1);
    w.real(c.Value2);
    return w.bytes();
}

void decodeCalc(const uint8_t *b, TCalcBlock &c, TBlockUse use)
{
    BlockReader r(b, use);
    c.In = r.word();
    c.Out = r.word();
    c.Mode = r.word();
    c.IntValue = r.signedWord();
    c.Value1 = r.real();
    c.Value2 = r.real();
}

QByteArray encodeRgl(const TRglBlock &g, TBlockUse use)
{
    BlockWriter w(use);
    w.word(g.In);
    w.word(g.Out);
    w.byteField(g.Mode);
    w.word(g.AlarmTime);
    w.real(g.Setpoint);
    w.real(g.NeutralZone);
    w.real(g.Gain1);
    w.real(g.Gain2);
    w.word(g.ResetTime);
    w.word(g.HoldOffTime);
    w.word(g.PulsePeriod);
    w.word(g.PulseFreq);
    return w.bytes();
}

void decodeRgl(const uint8_t *b, TRglBlock &g, TBlockUse use)
{
    BlockReader r(b, use);
    g.In = r.word();
    g.Out = r.word();
    g.Mode = r.word();
    g.AlarmTime = r.signedWord();
    g.Setpoint = r.real();
    g.NeutralZone = r.real();
    g.Gain1 = r.real();
    g.Gain2 = r.real();
    g.ResetTime = r.signedWord();
    g.HoldOffTime = r.signedWord();
    g.PulsePeriod = r.signedWord();
    g.PulseFreq = r.signedWord();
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
    switch (k) {
    case 0:
        return encodeInput(r.AI1, use);
    case 1:
        return encodeInput(r.AI2, use);
    case 2:
        return encodeOutput(r.AO1, use);
    case 3:
        return encodeOutput(r.AO2, use);
    case RglBlock:
        return encodeRgl(r.Rgl, use);
    case FaultBlock: {
        BlockWriter w(use);
        w.word(r.FaultMask);
        w.word(r.FaultOnDelay);
        w.word(r.FaultMinOnTime);
        if (t.FaultRegisters > 3)
            w.word(r.Do3Bits);
        return w.bytes();
    }
    case MatrixBlock: {
        BlockWriter w(use);
        w.raw(r.Connections.data(), 32);
        w.raw(r.Workflow.data(), 32);
        return w.bytes();
    }
    case NameBlock: {
        BlockWriter w(use);
        w.raw(r.DataSetName.data(), 10);
        w.raw(ids.data(), 5);
        const uint8_t mode = modeByteOf(t, r.FunctionMode);
        w.raw(&mode, 1);
        return w.bytes();
    }
    default:
        if (k >= FirstCalcBlock && k < FirstCalcBlock + CalcBlockCount)
            return encodeCalc(r.Calc[size_t(k - FirstCalcBlock)], use);
        return {};
    }
}

void decodeBlock(int k, const uint8_t *b, TModeParameterSet &r, const TTwoChannelTraits &t, TBlockUse use)
{
    switch (k) {
    case 0:
        decodeInput(b, r.AI1, use);
        break;
    case 1:
        decodeInput(b, r.AI2, use);
        break;
    case 2:
        decodeOutput(b, r.AO1, use);
        break;
    case 3:
        decodeOutput(b, r.AO2, use);
        break;
    case RglBlock:
        decodeRgl(b, r.Rgl, use);
        break;
    case FaultBlock: {
        BlockReader rd(b, use);
        r.FaultMask = rd.word();
        r.FaultOnDelay = rd.word();
        r.FaultMinOnTime = rd.word();
        if (t.FaultRegisters > 3)
            r.Do3Bits = rd.word();
        break;
    }
    case MatrixBlock:
        std::copy(b, b + 32, r.Connections.begin());
        std::copy(b + 32, b + 64, r.Workflow.begin());
        break;
    default:
        if (k >= FirstCalcBlock && k < FirstCalcBlock + CalcBlockCount)
            decodeCalc(b, r.Calc[size_t(k - FirstCalcBlock)], use);
        break;
    }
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
