// The limit-value record: its byte layout per model, its defaults, the
// register blocks a write sends and a read takes, and the adjust fold.

#include "editors/limit/limitdevicedata.h"
#include "support/testsupport.h"

#include <bit>

using namespace pv;

namespace {

// Every field a distinct value, so that a byte at a wrong offset shows.
TLimitDeviceData distinctRecord()
{
    TLimitDeviceData d;
    d.DeviceType = 0x04;
    d.Variant = 0x83;
    d.HardwareLetter = 'C';
    d.OemNumber = 0x07;
    d.SerialNumber = 0x11223344;
    d.DeviceText = text16FromString(QStringLiteral("ZV 58500 dev"));
    d.Firmware = 0x1A2F;
    d.HardwareWord = 0x1363;
    d.Status = 2;
    d.MeasuringPoint = text16FromString(QStringLiteral("TANK 1"));
    d.ParameterSet = 0x0102;
    TLimitParameters &p = d.Parameters;
    p.Input = 0x0A01;
    p.SignalKind = 0x0A02;
    p.Alarm = 0x0A03;
    p.TeachIn = 0x0A04;
    p.Filter = 100.0f;
    p.ShuntVoltage = 60.0f;
    p.ShuntCurrent = 250.5f;
    p.RelayDrive = 0x0A05;
    p.Contact = 0x0A06;
    p.MinOnTime = 0x0A07;
    p.MaxOnTime = 0x0A08;
    p.OnDelay = 0x0A09;
    p.OffDelay = 0xFFFF;
    p.StartupDelay = 0x0A0B;
    // A negative value, so the encoded word has to be the two's complement, uint16_t(-1234).
    p.MinLimit = -1234;
    p.MaxLimit = 4321;
    p.Hysteresis = 0x0A0E;
    p.HysteresisMax = 0x0A0F;
    p.Adjust = -3;
    // The four bytes are stored in order, so read as one little-endian value they give 0xB4B3B2B1
    // at ZV58300 offset 75.
    p.Unused2021 = {0xB1, 0xB2, 0xB3, 0xB4};
    p.FaultMask = 0x0A10;
    p.FaultOnDelay = 0x0A11;
    p.FaultMinOnTime = 0x0A12;
    d.DipWord = 0xC1C2C3C4;
    d.DipCode = 0xD1D2D3D4;
    d.Reserved = 0xE1E2E3E4;
    return d;
}

// Builds the value from the highest-offset byte down, so the bytes are read little-endian:
// SerialNumber 0x11223344 at offset 4 is stored as 44 33 22 11. width must be 1 to 4 and offset +
// width must lie within b.
uint32_t le(const QByteArray &b, int offset, int width)
{
    uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = v << 8 | uint8_t(b[offset + i]);
    return v;
}

// One expected field: its byte offset, its width in bytes (1, 2 or 4), and the value le must read
// there.
struct Field {
    int offset;
    int width;
    uint32_t value;
};

} // namespace

// Every model's record is 59 bytes longer than its parameter block (97−38, 107−48, 99−40), which
// is head and tail together. FirstBlockCount matches the words limitFirstBlockWords builds (3, 9,
// 5). The ZV58300's SecondBlockCount of 13 matches the words takeLimitSecondBlock takes, two more
// than a write sends.
TEST(LimitRecord, ModelsHaveTheirLengthsAndIdentity)
{
    struct Case {
        TLimitModel model;
        uint8_t variant;
        int length, block;
        uint16_t first, second;
    } cases[] = {
        {TLimitModel::ZV58300, 2, 97, 38, 3, 13},
        {TLimitModel::ZV58500, 3, 107, 48, 9, 11},
        {TLimitModel::ZV58700, 4, 99, 40, 5, 11},
    };
    for (const Case &c : cases) {
        const TLimitModelInfo &info = limitModelInfo(c.model);
        EXPECT_EQ(info.DeviceType, 4);
        EXPECT_EQ(info.Variant, c.variant);
        EXPECT_EQ(info.RecordLength, c.length);
        EXPECT_EQ(info.BlockLength, c.block);
        EXPECT_EQ(LimitHeadLength + c.block + LimitTailLength, c.length);
        EXPECT_EQ(info.FirstBlockCount, c.first);
        EXPECT_EQ(info.SecondBlockCount, c.second);
        EXPECT_EQ(encodeLimitRecord(c.model, distinctRecord()).size(), c.length);
    }
}

// The head is the same in every model. The 16-byte text fields start at 8 and 29, with zero after
// the text: "ZV 58500 dev" has 12 bytes, so 'v' is at 8+11=19 and byte 20 is 0. The parameter set
// sits at 45.
TEST(LimitRecord, HeadFieldsSitAtTheirOffsetsInEveryModel)
{
    const TLimitDeviceData d = distinctRecord();
    for (TLimitModel m : {TLimitModel::ZV58300, TLimitModel::ZV58500, TLimitModel::ZV58700}) {
        const QByteArray b = encodeLimitRecord(m, d);
        // Counting back from RecordLength keeps the three tail words at the same distance from the
        // end, whatever the block length.
        const int tail = limitModelInfo(m).RecordLength - LimitTailLength;
        const Field fields[] = {
            {0, 1, 0x04},       {1, 1, 0x83},        {2, 1, 'C'},         {3, 1, 0x07},
            {4, 4, 0x11223344}, {8, 1, 'Z'},         {19, 1, 'v'},        {20, 1, 0},
            {24, 2, 0x1A2F},    {26, 2, 0x1363},     {28, 1, 2},          {29, 1, 'T'},
            {34, 1, '1'},       {35, 1, 0},          {45, 2, 0x0102},     {tail, 4, 0xC1C2C3C4},
            {tail + 4, 4, 0xD1D2D3D4}, {tail + 8, 4, 0xE1E2E3E4},
        };
        for (const Field &f : fields)
            EXPECT_EQ(le(b, f.offset, f.width), f.value) << "model " << int(m) << " offset " << f.offset;
    }
}

// The block starts at 47 in every model, and later fields shift by model. The ZV58300 has no
// signal kind or floats but ends with adjust and Unused2021. The ZV58500 has the filter and both
// shunt floats, and the ZV58700 only the filter.
TEST(LimitRecord, ParameterBlockFieldsSitAtTheirOffsets)
{
    const TLimitDeviceData d = distinctRecord();
    // bit_cast gives the float's IEEE bit pattern, which the record holds as four little-endian
    // bytes.
    const uint32_t filter = std::bit_cast<uint32_t>(100.0f);
    struct Case {
        TLimitModel model;
        std::vector<Field> fields;
    } cases[] = {
        {TLimitModel::ZV58300,
         {{47, 2, 0x0A01}, {49, 2, 0x0A03}, {51, 2, 0x0A04}, {53, 2, 0x0A05}, {55, 2, 0x0A06},
          {57, 2, 0x0A07}, {59, 2, 0x0A08}, {61, 2, 0x0A09}, {63, 2, 0xFFFF}, {65, 2, 0x0A0B},
          {67, 2, uint16_t(-1234)}, {69, 2, 4321}, {71, 2, 0x0A0E}, {73, 2, uint16_t(-3)},
          {75, 4, 0xB4B3B2B1}, {79, 2, 0x0A10}, {81, 2, 0x0A11}, {83, 2, 0x0A12}}},
        {TLimitModel::ZV58500,
         {{47, 2, 0x0A01}, {49, 2, 0x0A02}, {51, 2, 0x0A03}, {53, 2, 0x0A04}, {55, 4, filter},
          {59, 4, std::bit_cast<uint32_t>(60.0f)}, {63, 4, std::bit_cast<uint32_t>(250.5f)},
          {67, 2, 0x0A05}, {69, 2, 0x0A06}, {71, 2, 0x0A07}, {73, 2, 0x0A08}, {75, 2, 0x0A09},
          {77, 2, 0xFFFF}, {79, 2, 0x0A0B}, {81, 2, uint16_t(-1234)}, {83, 2, 4321},
          {85, 2, 0x0A0E}, {87, 2, 0x0A0F}, {89, 2, 0x0A10}, {91, 2, 0x0A11}, {93, 2, 0x0A12}}},
        {TLimitModel::ZV58700,
         {{47, 2, 0x0A01}, {49, 2, 0x0A02}, {51, 2, 0x0A03}, {53, 2, 0x0A04}, {55, 4, filter},
          {59, 2, 0x0A05}, {61, 2, 0x0A06}, {63, 2, 0x0A07}, {65, 2, 0x0A08}, {67, 2, 0x0A09},
          {69, 2, 0xFFFF}, {71, 2, 0x0A0B}, {73, 2, uint16_t(-1234)}, {75, 2, 4321},
          {77, 2, 0x0A0E}, {79, 2, 0x0A0F}, {81, 2, 0x0A10}, {83, 2, 0x0A11}, {85, 2, 0x0A12}}},
    };
    for (const Case &c : cases) {
        const QByteArray b = encodeLimitRecord(c.model, d);
        for (const Field &f : c.fields)
            EXPECT_EQ(le(b, f.offset, f.width), f.value) << "model " << int(c.model) << " offset " << f.offset;
    }
}

// A model's decode gives back only the fields it has bytes for, so the expectation clears the
// others to the values a default-built record holds.
TEST(LimitRecord, DecodingGivesBackEveryFieldTheModelHas)
{
    const TLimitDeviceData d = distinctRecord();
    for (TLimitModel m : {TLimitModel::ZV58300, TLimitModel::ZV58500, TLimitModel::ZV58700}) {
        TLimitDeviceData back;
        decodeLimitRecord(m, encodeLimitRecord(m, d), back);
        TLimitDeviceData expected = d;
        TLimitParameters &p = expected.Parameters;
        if (m == TLimitModel::ZV58300) {
            p.SignalKind = 0;
            p.Filter = p.ShuntVoltage = p.ShuntCurrent = 0.0f;
            p.HysteresisMax = 0;
        } else {
            p.Adjust = 0;
            p.Unused2021 = {};
            if (m == TLimitModel::ZV58700)
                p.ShuntVoltage = p.ShuntCurrent = 0.0f;
        }
        EXPECT_EQ(back, expected) << "model " << int(m);
    }
}

// InitDeviceRecord resets head and tail to the new-window values but keeps the parameter block.
// The block starts from distinct values, so any change to it would show.
TEST(LimitRecord, NewWindowDefaults)
{
    for (auto [model, variant] : {std::pair{TLimitModel::ZV58300, 2}, {TLimitModel::ZV58500, 3},
                                  {TLimitModel::ZV58700, 4}}) {
        TLimitDeviceData d = distinctRecord();
        const TLimitParameters block = d.Parameters;
        InitDeviceRecord(model, d);
        EXPECT_EQ(d.DeviceType, 4);
        EXPECT_EQ(d.Variant, variant);
        EXPECT_EQ(d.HardwareLetter, 255);
        EXPECT_EQ(d.OemNumber, 0);
        EXPECT_EQ(d.MeasuringPoint, text16Padded(" ", 0));
        EXPECT_EQ(d.DeviceText, text16Padded(" ", 0));
        EXPECT_EQ(d.DipWord, 0u);
        EXPECT_EQ(d.DipCode, 0u);
        EXPECT_EQ(d.Reserved, 0u);
        EXPECT_EQ(d.SerialNumber, 0u);
        EXPECT_EQ(d.Firmware, 0);
        EXPECT_EQ(d.HardwareWord, 4963);
        EXPECT_EQ(d.Status, 1);
        EXPECT_EQ(d.ParameterSet, 0);
        EXPECT_EQ(d.Parameters, block); // the parameter block is not a default's business
    }
}

// Set 0 reads the 2000 bank, and every other set, 1 or 3 alike, reads the 2100 bank. LimitPcBank
// holds the same registers as set 0.
TEST(LimitRegisters, ReadBankFollowsTheParameterSet)
{
    struct Case {
        uint16_t set;
        uint16_t first, second, fault;
    } cases[] = {{0, 2000, 2010, 2050}, {1, 2100, 2110, 2150}, {3, 2100, 2110, 2150}};
    for (const Case &c : cases) {
        const TLimitBank b = limitReadBank(c.set);
        EXPECT_EQ(b.First, c.first);
        EXPECT_EQ(b.Second, c.second);
        EXPECT_EQ(b.Fault, c.fault);
    }
    EXPECT_EQ(LimitPcBank.First, 2000);
    EXPECT_EQ(LimitPcBank.Second, 2010);
    EXPECT_EQ(LimitPcBank.Fault, 2050);
}

// ZV58300 writes three words: input, alarm, teach-in. ZV58500 sends input 2 as 1 in the low byte
// with signal kind 1 in the high byte (0x0101), writes 2002 and the relay drive as 0, and sends
// each float high word first: 100.0f as 0x42C8, 0. The fault block takes no model and gives the
// same three words.
TEST(LimitRegisters, WrittenBlocksPerModel)
{
    TLimitParameters p = distinctRecord().Parameters;
    p.Input = 2; // external shunt
    p.SignalKind = 1;
    p.Alarm = 2;
    p.Contact = 1;
    p.RelayDrive = 1;
    p.TeachIn = 1;
    p.Filter = 100.0f; // 0x42C80000
    p.ShuntVoltage = 60.0f; // 0x42700000
    p.ShuntCurrent = 1.5f;  // 0x3FC00000
    using W = std::vector<uint16_t>;
    // ZV58300: codes in the low byte; 2016 and the adjust written as 0.
    EXPECT_EQ(limitFirstBlockWords(TLimitModel::ZV58300, p), (W{2, 2, 1}));
    EXPECT_EQ(limitSecondBlockWords(TLimitModel::ZV58300, p),
              (W{1, 1, 0x0A07, 0x0A08, 0x0A09, 0xFFFF, 0, uint16_t(-1234), 4321, 0x0A0E, 0}));
    // ZV58500: the external shunt goes to the device as the 150 mV input.
    EXPECT_EQ(limitFirstBlockWords(TLimitModel::ZV58500, p),
              (W{0x0101, 2, 0, 0x42C8, 0, 0x4270, 0, 0x3FC0, 0}));
    EXPECT_EQ(limitSecondBlockWords(TLimitModel::ZV58500, p),
              (W{0, 1, 0x0A07, 0x0A08, 0x0A09, 0xFFFF, 0x0A0B, uint16_t(-1234), 4321, 0x0A0E, 0x0A0F}));
    // ZV58700: no shunt; input 2 is a range of its own and stays 2.
    EXPECT_EQ(limitFirstBlockWords(TLimitModel::ZV58700, p), (W{0x0102, 2, 0, 0x42C8, 0}));
    EXPECT_EQ(limitFaultBlockWords(p), (W{0x0A10, 0x0A11, 0x0A12}));
}

// A word with a high byte, held as read where the window shows no item for
// it, goes back whole in a register of its own, so that the device reads
// back what it held; register 2000 of the ZV58500 and ZV58700 has a byte for
// each of its two codes.
TEST(LimitRegisters, WordsWithAHighByteGoBackWhole)
{
    TLimitParameters p;
    p.Input = 0x0100;
    p.SignalKind = 0x80;
    p.Alarm = 0x8000;
    p.TeachIn = 0x0102;
    p.RelayDrive = 0x0101;
    p.Contact = 0x0200;
    const auto at = [](const std::vector<uint16_t> &regs, size_t i) { return regs.at(i); };
    for (TLimitModel model : {TLimitModel::ZV58300, TLimitModel::ZV58500, TLimitModel::ZV58700}) {
        SCOPED_TRACE(int(model));
        const std::vector<uint16_t> first = limitFirstBlockWords(model, p);
        const std::vector<uint16_t> second = limitSecondBlockWords(model, p);
        EXPECT_EQ(at(first, 1), 0x8000); // 2001
        EXPECT_EQ(at(second, 1), 0x0200); // 2011
        if (model == TLimitModel::ZV58300) {
            EXPECT_EQ(at(first, 0), 0x0100);
            EXPECT_EQ(at(first, 2), 0x0102);
            EXPECT_EQ(at(second, 0), 0x0101);
        } else {
            // Register 2000 gets the input's low byte and the signal kind in the high byte: (0x80
            // << 8) | (0x0100 & 0xFF) is 0x8000, so the input's high byte is not sent.
            EXPECT_EQ(at(first, 0), 0x8000); // signal kind $80, input 0
        }
    }
}

// Each take function sets only the fields its model's words carry. Fields whose register is
// skipped keep their old values: StartupDelay stays 77 on the ZV58300, TeachIn stays 9 on the
// ZV58500.
TEST(LimitRegisters, ReadBlocksPerModel)
{
    // ZV58300: whole words; 2016, 2021 and 2022 skipped.
    TLimitParameters p;
    p.StartupDelay = 77;
    takeLimitFirstBlock(TLimitModel::ZV58300, {0x0105, 1, 2}, p);
    // The 13 words cover 2010 to 2022. Index 6 (2016) is skipped, and 0x8001 at index 7 is -32767,
    // read as MIN off. Index 10 is the adjust, 3, and indices 11 and 12 are skipped.
    takeLimitSecondBlock(TLimitModel::ZV58300, {1, 1, 10, 20, 30, 0xFFFF, 99, 0x8001, 500, 15, 3, 88, 89}, p);
    takeLimitFaultBlock({0x00F0, 5, 6}, p);
    EXPECT_EQ(p.Input, 0x0105);
    EXPECT_EQ(p.Alarm, 1);
    EXPECT_EQ(p.TeachIn, 2);
    EXPECT_EQ(p.RelayDrive, 1);
    EXPECT_EQ(p.OffDelay, 0xFFFF);
    EXPECT_EQ(p.StartupDelay, 77);
    EXPECT_EQ(p.MinLimit, MinLimitOffValue);
    EXPECT_EQ(p.MaxLimit, 500);
    EXPECT_EQ(p.Hysteresis, 15);
    EXPECT_EQ(p.Adjust, 3);
    EXPECT_EQ(p.FaultMask, 0x00F0);
    EXPECT_EQ(p.FaultOnDelay, 5);
    EXPECT_EQ(p.FaultMinOnTime, 6);

    // ZV58500: input low byte, signal high byte, 2002 skipped, floats high word first;
    // an unset float reads as 0.
    TLimitParameters q;
    q.TeachIn = 9;
    // Floats come high word first: 0x42C8, 0 is 100.0f and 0x3FC0, 0 is 1.5f. 0xFFFF, 0xFFFF reads
    // as 0.0f, and 0x1234 in 2002 is ignored.
    takeLimitFirstBlock(TLimitModel::ZV58500, {0x0201, 2, 0x1234, 0x42C8, 0, 0xFFFF, 0xFFFF, 0x3FC0, 0}, q);
    EXPECT_EQ(q.Input, 1);
    EXPECT_EQ(q.SignalKind, 2);
    EXPECT_EQ(q.Alarm, 2);
    EXPECT_EQ(q.TeachIn, 9);
    EXPECT_EQ(q.Filter, 100.0f);
    EXPECT_EQ(q.ShuntVoltage, 0.0f);
    EXPECT_EQ(q.ShuntCurrent, 1.5f);
    // 0xFF9C is -100 as a signed word, and 0x7FFF reads as the MAX off value. The ZV58500 carries
    // no adjust, so Adjust is set to 0.
    takeLimitSecondBlock(TLimitModel::ZV58500, {7, 1, 2, 3, 4, 5, 20, 0xFF9C, 0x7FFF, 11, 12}, q);
    EXPECT_EQ(q.RelayDrive, 7);
    EXPECT_EQ(q.StartupDelay, 20);
    EXPECT_EQ(q.MinLimit, -100);
    EXPECT_EQ(q.MaxLimit, MaxLimitOffValue);
    EXPECT_EQ(q.Hysteresis, 11);
    EXPECT_EQ(q.HysteresisMax, 12);
    EXPECT_EQ(q.Adjust, 0);

    // ZV58700: the first block ends with the filter.
    TLimitParameters r;
    r.ShuntVoltage = 5.0f;
    // The five words end with the filter 0x3F80, 0, which is 1.0f, so ShuntVoltage keeps 5.0f.
    takeLimitFirstBlock(TLimitModel::ZV58700, {0x0002, 0, 0, 0x3F80, 0}, r);
    EXPECT_EQ(r.Input, 2);
    EXPECT_EQ(r.SignalKind, 0);
    EXPECT_EQ(r.Filter, 1.0f);
    EXPECT_EQ(r.ShuntVoltage, 5.0f);
}

// foldAdjust adds five times the adjust to each limit that is not off, in 32-bit arithmetic
// clamped to ±32766, then clears the adjust. For example 100 + 3×5 = 115, while 32760 + 6000×5 =
// 62760 clamps to 32766, one short of the MAX off value 32767. With adjust 0 nothing changes, so
// -32768 stays as it is despite the clamp range.
TEST(LimitAdjust, FoldsIntoLimitsThatAreOn)
{
    struct Case {
        int16_t min, max, adjust;
        int16_t wantMin, wantMax;
    } cases[] = {
        {100, 32767, 3, 115, 32767},        // MAX off stays off
        {-32767, 200, -4, -32767, 180},     // MIN off stays off; a negative adjust
        {-50, 50, -2, -60, 40},
        {32760, -32760, 6000, 32766, -2760}, // 32-bit sum, clamped: no wrap, no "off" value
        {-32760, 32700, -6000, -32766, 2700},
        {32766, 0, 1, 32766, 5},            // never turns into the MAX "off" value
        {-32768, 10, 0, -32768, 10},        // adjust 0 leaves any value as it is
    };
    for (const Case &c : cases) {
        TLimitParameters p;
        p.MinLimit = c.min;
        p.MaxLimit = c.max;
        p.Adjust = c.adjust;
        foldAdjust(p);
        EXPECT_EQ(p.MinLimit, c.wantMin) << c.min << " " << c.max << " " << c.adjust;
        EXPECT_EQ(p.MaxLimit, c.wantMax) << c.min << " " << c.max << " " << c.adjust;
        EXPECT_EQ(p.Adjust, 0);
    }
}
