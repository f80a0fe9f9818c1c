#pragma once
// A record's fields as bytes, one after another in the byte order of the
// medium (parameter files are little-endian, register blocks on the link
// big-endian). A layout names each field once, in a function template that
// runs with a FieldWriter to make the bytes and with a FieldReader to take
// them back, so writing and reading a record cannot drift apart:
//
//   template <class IO, class R> void fields(IO &io, R &r) { io.field(r.Mode); io.field(r.Gain); }
//   QByteArray bytes;
//   FieldWriter w(bytes);   fields(w, record);   // record may be const here
//   FieldReader r(bytes);   fields(r, record);
//
// Every value is spelt out byte by byte (floats as their IEEE bits), never
// through how a compiler packs a struct.

#include <QByteArray>
#include <QtGlobal>
#include <array>
#include <bit>
#include <cstdint>

namespace pv {

enum class ByteOrder { Little, Big };

class FieldWriter {
public:
    explicit FieldWriter(QByteArray &out, ByteOrder order = ByteOrder::Little) : m_out(out), m_order(order) {}

    void u8(uint8_t v) { m_out.append(static_cast<char>(v)); }
    void u16(uint16_t v)
    {
        const uint8_t lo = static_cast<uint8_t>(v), hi = static_cast<uint8_t>(v >> 8);
        u8(m_order == ByteOrder::Little ? lo : hi);
        u8(m_order == ByteOrder::Little ? hi : lo);
    }
    void i16(int16_t v) { u16(static_cast<uint16_t>(v)); }
    void u32(uint32_t v)
    {
        const uint16_t lo = static_cast<uint16_t>(v), hi = static_cast<uint16_t>(v >> 16);
        u16(m_order == ByteOrder::Little ? lo : hi);
        u16(m_order == ByteOrder::Little ? hi : lo);
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void f32(float v) { u32(std::bit_cast<uint32_t>(v)); }
    template <typename B, size_t N>
    void bytes(const std::array<B, N> &t)
    {
        static_assert(sizeof(B) == 1);
        for (B b : t)
            u8(static_cast<uint8_t>(b));
    }
    void text(const std::array<uint8_t, 16> &t) { bytes(t); }

    // The field by its type, for layouts that serve both directions.
    void field(uint8_t v) { u8(v); }
    void field(uint16_t v) { u16(v); }
    void field(int16_t v) { i16(v); }
    void field(uint32_t v) { u32(v); }
    void field(int32_t v) { i32(v); }
    void field(float v) { f32(v); }
    template <typename B, size_t N>
    void field(const std::array<B, N> &t) { bytes(t); }

private:
    QByteArray &m_out;
    ByteOrder m_order;
};

// Reads from the start of the bytes; the caller makes sure they are long
// enough for the layout (a read beyond them is a programming error).
class FieldReader {
public:
    explicit FieldReader(const QByteArray &in, ByteOrder order = ByteOrder::Little)
        : FieldReader(reinterpret_cast<const uint8_t *>(in.constData()), in.size(), order)
    {
    }
    FieldReader(const uint8_t *in, qsizetype size, ByteOrder order) : m_in(in), m_size(size), m_order(order) {}

    uint8_t u8()
    {
        Q_ASSERT(m_pos < m_size);
        return m_in[m_pos++];
    }
    uint16_t u16()
    {
        const uint16_t a = u8(), b = u8();
        return static_cast<uint16_t>(m_order == ByteOrder::Little ? (a | b << 8) : (a << 8 | b));
    }
    int16_t i16() { return static_cast<int16_t>(u16()); }
    uint32_t u32()
    {
        const uint32_t a = u16(), b = u16();
        return m_order == ByteOrder::Little ? (a | b << 16) : (a << 16 | b);
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    float f32() { return std::bit_cast<float>(u32()); }
    template <size_t N>
    std::array<uint8_t, N> bytes()
    {
        std::array<uint8_t, N> t;
        for (uint8_t &b : t)
            b = u8();
        return t;
    }
    std::array<uint8_t, 16> text() { return bytes<16>(); }
    qsizetype position() const { return m_pos; }

    void field(uint8_t &v) { v = u8(); }
    void field(uint16_t &v) { v = u16(); }
    void field(int16_t &v) { v = i16(); }
    void field(uint32_t &v) { v = u32(); }
    void field(int32_t &v) { v = i32(); }
    void field(float &v) { v = f32(); }
    template <typename B, size_t N>
    void field(std::array<B, N> &t)
    {
        static_assert(sizeof(B) == 1);
        for (B &b : t)
            b = static_cast<B>(u8());
    }

private:
    const uint8_t *m_in;
    qsizetype m_size;
    ByteOrder m_order;
    qsizetype m_pos = 0;
};

} // namespace pv
