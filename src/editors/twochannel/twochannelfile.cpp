/*
 * Builds and checks two-channel parameter files and checks the PNG pictures they carry.
 * buildParameterFile writes the 16-byte header, encodes each mode block through the codec padded
 * to its file size, stores the data length L, adds the customer text and picture, then appends the
 * CRC. parseParameterFile reads L, T and P, checks sizes, CRC, identity and L, decodes the name
 * block first to choose the base record, then the other blocks, and fills its output only at the
 * end. Header numbers are little-endian; PNG chunks use big-endian numbers and their own CRC-32.
 */
#include "editors/twochannel/twochannelfile.h"

#include "editors/twochannel/twochannelcodec.h"
#include "link/crc.h"

#include <QFile>
#include <QRegularExpression>

namespace pv::twochannel {

namespace {

void putU16(QByteArray &b, qsizetype at, uint16_t v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

void putU32(QByteArray &b, qsizetype at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// Bytes are taken from the highest down, so the byte at `at` ends lowest; 10 00 00 00 gives 16.
uint32_t getU32(const QByteArray &b, qsizetype at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | uint8_t(b[at + i]);
    return v;
}

uint16_t getU16(const QByteArray &b, qsizetype at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

// The size of block k in the file: ZP6150 pads its port blocks.
int fileBlockSize(const TTwoChannelTraits &t, int k, const TBlockLayout &layout)
{
    // Port blocks use the model's padded size when it is set; every other block takes 2 bytes per
    // register, e.g. 6 registers give 12 bytes.
    if (k < FirstCalcBlock && t.PortBlockFileSize > 0)
        return t.PortBlockFileSize;
    return 2 * layout.Registers;
}

uint32_t crc32(const uint8_t *p, qsizetype n)
{
    // The reflected CRC-32 with polynomial 0xEDB88320, start value all ones and a final inversion,
    // as PNG chunks use. 0u - (c & 1u) is all ones only when the low bit is set, so the polynomial
    // is applied only then.
    uint32_t c = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

uint32_t bigEndian32(const uint8_t *p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

} // namespace

QByteArray buildParameterFile(const TTwoChannelTraits &t, int mode, const TModeParameterSet &record,
                              const TCustomerTexts &customer)
{
    const bool customerMode = mode == t.CustomerMode;
    // Offsets 1-2 (L), 8-11 (T) and 12-15 (P) are filled later; while they stay 0 the part they
    // describe is absent.
    QByteArray file(FileHeaderSize, '\0');
    file[0] = char(t.FormatVersion);
    file[3] = char(t.DeviceType);
    file[4] = char(t.Variant);
    file[5] = t.FamilyLetter;
    file[6] = 0;
    file[7] = char(0xFF);

    TModeParameterSet r = record;
    if (customerMode)
        r.FunctionMode = t.CustomerMode; // the tail says 255 whatever the record holds
    const auto blocks = modeBlocks(t);
    for (int k = 0; k < ModeBlockCount; ++k) {
        QByteArray bytes = encodeBlock(k, r, t, TBlockUse::File, r.ParameterIds);
        // Each encoded block is padded with zero bytes to its file size.
        bytes.append(QByteArray(fileBlockSize(t, k, blocks[size_t(k)]) - bytes.size(), '\0'));
        file += bytes;
    }
    // L counts only the blocks, so it can be written only after the loop.
    putU16(file, 1, uint16_t(file.size() - FileHeaderSize));

    if (customerMode) {
        QByteArray text;
        // Five label lines, each ending in CR even when the slot has no parameter, so line
        // positions stay fixed; the memo follows after the fifth CR.
        for (int i = 0; i < 5; ++i) {
            if (r.ParameterIds[size_t(i)] != NoParameter) {
                QString label = customer.Labels[size_t(i)];
                label.replace(QRegularExpression(QStringLiteral("\r\n|\r|\n")), QStringLiteral(" "));
                text += label.toUtf8();
            }
            text += '\r';
        }
        text += customer.Memo.toUtf8();
        // Outside the customer mode, T and P stay 0, so the parser expects no text and no picture.
        putU32(file, 8, uint32_t(text.size()));
        file += text;
        if (!customer.Picture.isEmpty()) {
            putU32(file, 12, uint32_t(customer.Picture.size()));
            file += customer.Picture;
        }
    }
    // The CRC covers every byte from the header to the picture and is stored low byte first, where
    // the parser reads it with getU16.
    const uint16_t crc = crcModbus(std::span(reinterpret_cast<const uint8_t *>(file.constData()),
                                             size_t(file.size())));
    file.append(char(crc & 0xFF));
    file.append(char(crc >> 8));
    return file;
}

TFileLoadResult parseParameterFile(const QByteArray &content, const TTwoChannelTraits &t,
                                   const std::vector<TModeParameterSet> &records, TLoadedFile &out)
{
    const qint64 size = content.size();
    if (size < FileHeaderSize + 2)
        return TFileLoadResult::Faulty;
    // T and P are held in 64 bits so that 16 + L + T + P + 2 cannot overflow; e.g. L = 200 with no
    // text or picture needs at least 218 bytes.
    const qint64 L = getU16(content, 1);
    const qint64 T = getU32(content, 8);
    const qint64 P = getU32(content, 12);
    // Bytes after the CRC are no part of the file's content and are left as they are.
    if (T > MaxTextLength || P > MaxPictureLength || size < FileHeaderSize + L + T + P + 2)
        return TFileLoadResult::Faulty;
    const qint64 covered = FileHeaderSize + L + T + P;
    const auto *bytes = reinterpret_cast<const uint8_t *>(content.constData());
    // The CRC is checked before identity, so a damaged file is reported as faulty even when its
    // type bytes are wrong.
    if (crcModbus(std::span(bytes, size_t(covered))) != getU16(content, covered))
        return TFileLoadResult::Faulty;
    if (uint8_t(content[3]) != t.DeviceType || uint8_t(content[4]) != t.Variant)
        return TFileLoadResult::WrongDevice;
    if (uint8_t(content[0]) != t.FormatVersion)
        return TFileLoadResult::UnsupportedVersion;
    // L must equal DataLength exactly, so the name block read at data + L - 16 lies inside the
    // data.
    if (L != t.DataLength)
        return TFileLoadResult::Faulty;

    TLoadedFile f;
    const uint8_t *data = bytes + FileHeaderSize;
    // The name block is decoded first, because its mode byte chooses which mode's record serves as
    // the base.
    const TNameBlock tail = decodeNameBlock(data + L - 16);
    f.Mode = modeOfFileByte(t, tail.ModeByte);
    f.Record = records[size_t(f.Mode)];
    f.Record.FunctionMode = f.Mode;
    f.Record.DataSetName = tail.Name;
    f.Record.ParameterIds = tail.Ids;
    const auto blocks = modeBlocks(t);
    qint64 at = 0;
    for (int k = 0; k < NameBlock; ++k) {
        decodeBlock(k, data + at, f.Record, t, TBlockUse::File);
        at += fileBlockSize(t, k, blocks[size_t(k)]);
    }
    if (T > 0) {
        QString text = QString::fromUtf8(content.mid(FileHeaderSize + L, T));
        // "A\rB\r\r\r\rmemo" splits into the labels A, B, three empty ones, and "memo"; memo lines
        // are joined again with CR.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        const QStringList lines = text.split(u'\n');
        if (lines.size() < 5)
            return TFileLoadResult::Faulty;
        f.HasText = true;
        const auto &dictionary = ParameterDictionary();
        for (int i = 0; i < 5; ++i) {
            const uint8_t id = f.Record.ParameterIds[size_t(i)];
            QString label = lines[i];
            // An empty label is filled with the dictionary label of the slot's id when the id
            // indexes the dictionary.
            if (label.isEmpty() && id < dictionary.size())
                label = QString::fromLatin1(dictionary[id].Label);
            f.Customer.Labels[size_t(i)] = label;
        }
        f.Customer.Memo = lines.mid(5).join(u'\r');
    }
    if (P > 0) {
        f.Customer.Picture = content.mid(FileHeaderSize + L + T, P);
        if (!isWellFormedPng(f.Customer.Picture))
            return TFileLoadResult::Faulty;
    }
    // Output is written only here, so any refusal leaves out untouched.
    out = std::move(f);
    return TFileLoadResult::Loaded;
}

TFileLoadResult readParameterFile(const QString &path, const TTwoChannelTraits &t,
                                  const std::vector<TModeParameterSet> &records, TLoadedFile &out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return TFileLoadResult::ReadError;
    // The size is checked before reading, so an oversized file is never loaded; a short read is a
    // read error.
    const qint64 size = file.size();
    if (size > MaxFileSize)
        return TFileLoadResult::Faulty;
    const QByteArray content = file.read(size);
    if (content.size() != size)
        return TFileLoadResult::ReadError;
    return parseParameterFile(content, t, records, out);
}

bool isWellFormedPng(const QByteArray &png)
{
    static const QByteArray Signature = QByteArray::fromHex("89504E470D0A1A0A");
    if (!png.startsWith(Signature))
        return false;
    const auto *p = reinterpret_cast<const uint8_t *>(png.constData());
    const qint64 size = png.size();
    qint64 at = Signature.size();
    bool first = true;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, which is 12 + length
    // bytes.
    while (at + 12 <= size) {
        const qint64 length = bigEndian32(p + at);
        const QByteArray type = png.mid(at + 4, 4);
        // The length is checked against the remaining bytes before the CRC is read from beyond the
        // data.
        if (length > size - at - 12)
            return false;
        // The CRC covers the type and the data.
        if (crc32(p + at + 4, 4 + length) != bigEndian32(p + at + 8 + length))
            return false;
        if (first && (type != "IHDR" || length != 13))
            return false;
        first = false;
        at += 12 + length;
        // IEND must end exactly at the end of the stream; trailing bytes, or running out without
        // IEND, fail.
        if (type == "IEND")
            return at == size;
    }
    return false;
}

} // namespace pv::twochannel
