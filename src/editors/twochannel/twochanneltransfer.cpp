/*
 * Drives the Modbus exchanges that read one mode record from a device and write one back. start()
 * gives a chain's first request. take() then gets each answer under the step number its request
 * carried and returns the next request, done or failed. Reading goes through identity, DIP word
 * and set, set selection, name block, data blocks and tag. Writing goes through tag, target set,
 * every mode block, timestamp and closing command.
 */
#include "editors/twochannel/twochanneltransfer.h"

#include "common/fieldrules.h"
#include "link/answercheck.h"

namespace pv::twochannel {

namespace {

constexpr uint16_t SetSelectRegister = 1999;
constexpr uint16_t TagRegister = 5150;
constexpr int FirstReadBlockStep = 7;
constexpr int FirstWriteBlockStep = 24;

// Big-endian: bytes 0x12, 0x34 give 0x1234. u32 joins two such words, high word first.
quint16 u16(const uint8_t *b, int i) { return quint16(b[i] << 8 | b[i + 1]); }
quint32 u32(const uint8_t *b, int i) { return quint32(u16(b, i)) << 16 | u16(b, i + 2); }

// Characters up to the first NUL, at most n.
QByteArray charsUpToNul(const uint8_t *p, int n)
{
    int len = 0;
    while (len < n && p[len] != 0)
        ++len;
    return QByteArray(reinterpret_cast<const char *>(p), len);
}

std::vector<uint16_t> wordsOf(const QByteArray &bytes)
{
    std::vector<uint16_t> words;
    // An odd last byte is dropped; a 16-byte tag gives the 8 words of the tag register block.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        words.push_back(uint16_t(uint8_t(bytes[i]) << 8 | uint8_t(bytes[i + 1])));
    return words;
}

} // namespace

QByteArray deviceTag(const TText18 &measuringPoint)
{
    // Takes the text up to the first NUL, cuts it to 16 Latin-1 bytes and pads it with spaces, so
    // a 5-character tag still fills 16 bytes.
    QByteArray tag = textOf(measuringPoint).toLatin1().left(16);
    return tag.leftJustified(16, ' ');
}

TText18 tagFromDevice(const uint8_t *chars16, int textLength)
{
    const QString text = QString::fromLatin1(charsUpToNul(chars16, 16)).trimmed();
    return fixedText<18>(text, textLength);
}

// ---- read ----

ReadChain::ReadChain(const TTwoChannelTraits &t, const TTwoChannelHeader &header,
                     const std::vector<TModeParameterSet> &records)
    : m_t(t), m_records(records)
{
    m_s.Header = header;
    m_s.DeviceParameterIds.fill(NoParameter);
}

ModbusRequest ReadChain::start() { return ask(2, 3002, 10).next; }

ChainResult ReadChain::take(int step, const uint8_t *b)
{
    const auto blocks = modeBlocks(m_t);
    switch (step) {
    case 2:
        // Data start after three leading answer bytes. The 10 registers asked for hold the 4-byte
        // serial number at offset 3 and 16 text bytes from offset 7.
        m_s.Header.SerialNumber = u32(b, 3);
        m_s.Header.DeviceText = fixedText<18>(QString::fromLatin1(charsUpToNul(b + 7, 16)), m_t.TextLength);
        return ask(3, 3028, 2);
    case 3:
        m_s.Header.Firmware = u16(b, 3);
        m_s.Header.HardwareWord = u16(b, 5);
        return ask(4, 100, 3);
    case 4:
        m_s.DipWord = u32(b, 3);
        m_s.ParameterSet = u16(b, 7);
        // The device answers the blocks of the set it works with.
        return next(5, writeOneRequest(SetSelectRegister, uint16_t(m_s.ParameterSet & 0xFF)));
    case 5:
        return ask(6, blocks[NameBlock].First, blocks[NameBlock].Registers);
    case 6: {
        const TNameBlock name = decodeNameBlock(b + 3);
        m_s.Mode = modeOfDeviceByte(m_t, name.ModeByte);
        // The mode from the name block picks the caller's record that serves as the base the data
        // blocks are then decoded into.
        m_s.Record = m_records[size_t(m_s.Mode)];
        m_s.Record.FunctionMode = m_s.Mode;
        m_s.Record.DataSetName = name.Name;
        m_s.DataSetName = shownText(textOf(name.Name)).trimmed();
        m_s.DeviceParameterIds = name.Ids;
        return ask(FirstReadBlockStep, blocks[0].First, blocks[0].Registers);
    }
    case 22:
        m_s.MeasuringPoint = tagFromDevice(b + 3, m_t.TextLength);
        return done();
    default:
        break;
    }
    // Steps from 7 onward map to data blocks 0 up to the one before the name block; any other step
    // ends the chain as failed.
    const int k = step - FirstReadBlockStep;
    if (k < 0 || k >= NameBlock)
        return failed();
    decodeBlock(k, b + 3, m_s.Record, m_t, TBlockUse::Link);
    if (k + 1 < NameBlock)
        return ask(step + 1, blocks[size_t(k + 1)].First, blocks[size_t(k + 1)].Registers);
    return ask(22, TagRegister, 8);
}

// ---- write ----

WriteChain::WriteChain(const TTwoChannelTraits &t, const QByteArray &tag, const TModeParameterSet &record,
                       uint8_t targetSet, const TParameterIds &ids, Clock clock)
    : m_t(t), m_tag(tag.left(16).leftJustified(16, ' ')), m_record(record), m_target(targetSet),
      m_ids(ids), m_clock(std::move(clock))
{
    if (!m_clock)
        m_clock = [] { return QDateTime::currentDateTime(); };
}

ModbusRequest WriteChain::start() { return next(23, writeManyRequest(TagRegister, wordsOf(m_tag))).next; }

ChainResult WriteChain::block(int k)
{
    const TBlockLayout layout = modeBlocks(m_t)[size_t(k)];
    const QByteArray bytes = encodeBlock(k, m_record, m_t, TBlockUse::Link, m_ids);
    return next(FirstWriteBlockStep + k, writeManyRequest(layout.First, wordsOf(bytes)));
}

ChainResult WriteChain::take(int step, const uint8_t *)
{
    switch (step) {
    case 23:
        // The set is selected before any block is sent, as the read does before it asks for
        // blocks.
        return next(42, writeOneRequest(SetSelectRegister, m_target));
    case 42:
        return block(0);
    case 40:
        return next(41, closingCommandRequest());
    case 41:
        return done();
    default:
        break;
    }
    // Steps from 24 onward carry blocks 0 to the last mode block, each encoded with the given ids.
    // After the last block comes the timestamp.
    const int k = step - FirstWriteBlockStep;
    if (k < 0 || k >= ModeBlockCount)
        return failed();
    if (k + 1 < ModeBlockCount)
        return block(k + 1);
    return next(40, timestampRequest(m_clock()));
}

QStringList writeTargetNames(const TTwoChannelTraits &t)
{
    if (!t.ChoosesWriteTarget)
        return {QStringLiteral("PC-MODE")};
    return {QStringLiteral("PC-MODE"), QStringLiteral("USER 1"), QStringLiteral("USER 2"),
            QStringLiteral("USER 3")};
}

int preselectedWriteTarget(const TTwoChannelTraits &t, int parameterSet)
{
    if (!t.ChoosesWriteTarget)
        return 0;
    // Sets 0 to 3 are preselected as the matching list entry; any other set gives -1, no
    // preselection.
    return parameterSet >= 0 && parameterSet <= 3 ? parameterSet : -1;
}

bool writeTargetValid(const TTwoChannelTraits &t, int selected)
{
    // Valid means an index into the list: only 0 for a model without a choice, 0 to 3 otherwise.
    return selected >= 0 && selected < writeTargetNames(t).size();
}

} // namespace pv::twochannel
