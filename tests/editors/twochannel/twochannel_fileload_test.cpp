// A two-channel parameter file whose CRC, type, variant, version and length
// are right loads, whatever its record holds: every word as it stands, the
// floats as ReadFloatBE reads them (a pattern that is no number, or beyond
// 1e30, as 0). What it loaded it files again as it came and writes to a
// device as the link takes it.

#include "common/programstate.h"
#include "editors/twochannel/twochannelcodec.h"
#include "editors/twochannel/twochanneleditor.h"
#include "link/crc.h"
#include "twochannelsamples.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>

using namespace pv::twochannel;

namespace {

// The file of a record written block by block, as any program could write
// it, whatever the record holds; the ZP36500's layout.
QByteArray rawFile(const TModeParameterSet &r, int mode)
{
    const TTwoChannelTraits &t = twoChannelTraits(TwoChannelModel::ZP36500);
    QByteArray file(16, '\0');
    file[0] = char(t.FormatVersion);
    file[3] = char(t.DeviceType);
    file[4] = char(t.Variant);
    file[5] = t.FamilyLetter;
    file[7] = char(0xFF);
    TModeParameterSet record = r;
    record.FunctionMode = mode;
    for (int k = 0; k < ModeBlockCount; ++k)
        file += encodeBlock(k, record, t, TBlockUse::File, record.ParameterIds);
    file[1] = char(t.DataLength & 0xFF);
    file[2] = char(t.DataLength >> 8);
    return file;
}

QByteArray withCrc(QByteArray file)
{
    const uint16_t crc = pv::crcModbus(std::span(reinterpret_cast<const uint8_t *>(file.constData()),
                                                 size_t(file.size())));
    return file.append(char(crc & 0xFF)).append(char(crc >> 8));
}

// A float's bytes in the file, most significant first.
void putFloat(QByteArray &file, qsizetype at, uint32_t bits)
{
    for (int i = 0; i < 4; ++i)
        file[at + i] = char(bits >> (24 - 8 * i));
}

constexpr int Mode = 7; // limit switch: AI2 a signal output, AO2 a switch output

TModeParameterSet goodRecord() { return modeDefaults(twoChannelTraits(TwoChannelModel::ZP36500), Mode); }

// Offsets in the ZP36500 file of the floats the rows below put there.
constexpr qsizetype AI1Zero = 16 + 8, AI1Span = 16 + 12, AI1A4 = 16 + 32, AO1Failsafe = 284 + 120,
                    AO1ClipLo = 284 + 124, AO2ClipHi = 420 + 128, SwitchValue1 = 556 + 2 * 16 + 8,
                    SimValue2 = 556 + 7 * 16 + 12, RglGain1 = 684 + 16;

} // namespace

// One row per value the last round refused: the file loads, the record
// holds the value (a float ReadFloatBE does not take as 0), the editor files
// it again byte for byte, and its write sends what the link takes of it.
TEST(TwoChannelFileLoad, FilesWithAnyValueTheirRegistersHoldLoad)
{
    using R = TModeParameterSet;
    struct Row {
        const char *what;
        std::function<void(R &)> set;      // a value the record holds as it is
        std::function<bool(const R &)> holds;
        qsizetype floatAt = 0;             // or a float pattern put into the file
        uint32_t floatBits = 0;
        std::function<float(const R &)> floatField = {};
    };
    const Row rows[] = {
        {"AI1 range code 4", [](R &r) { r.AI1.Mode = 4; }, [](const R &r) { return r.AI1.Mode == 4; }},
        {"AI1 range code of a switch output", [](R &r) { r.AI1.Mode = 512; },
         [](const R &r) { return r.AI1.Mode == 512; }},
        {"AI1 range code 1000", [](R &r) { r.AI1.Mode = 1000; }, [](const R &r) { return r.AI1.Mode == 1000; }},
        {"AI1 scaling 5", [](R &r) { r.AI1.Scale = 5; }, [](const R &r) { return r.AI1.Scale == 5; }},
        {"AI1 scaling 9", [](R &r) { r.AI1.Scale = 9; }, [](const R &r) { return r.AI1.Scale == 9; }},
        {"AI1 lower limit -11001", [](R &r) { r.AI1.LimitLo = -11001; },
         [](const R &r) { return r.AI1.LimitLo == -11001; }},
        {"AI1 lower hysteresis -1", [](R &r) { r.AI1.HysteresisLo = -1; },
         [](const R &r) { return r.AI1.HysteresisLo == -1; }},
        {"AI1 upper limit 30000", [](R &r) { r.AI1.LimitHi = 30000; },
         [](const R &r) { return r.AI1.LimitHi == 30000; }},
        {"AI1 upper hysteresis 5001", [](R &r) { r.AI1.HysteresisHi = 5001; },
         [](const R &r) { return r.AI1.HysteresisHi == 5001; }},
        {"AI1 alarm zone 2", [](R &r) { r.AI1.Alarm = 2; }, [](const R &r) { return r.AI1.Alarm == 2; }},
        {"AI1 alarm zone 5", [](R &r) { r.AI1.Alarm = 5; }, [](const R &r) { return r.AI1.Alarm == 5; }},
        {"AI1 group message 2", [](R &r) { r.AI1.Fault = 2; }, [](const R &r) { return r.AI1.Fault == 2; }},
        {"AI2 range code $FFFF", [](R &r) { r.AI2.Mode = 0xFFFF; },
         [](const R &r) { return r.AI2.Mode == 0xFFFF; }},
        {"AO1 range code 260", [](R &r) { r.AO1.Mode = 260; }, [](const R &r) { return r.AO1.Mode == 260; }},
        {"AO1 scaling 255", [](R &r) { r.AO1.Scale = 0xFF; }, [](const R &r) { return r.AO1.Scale == 0xFF; }},
        {"AO2 clipping 4", [](R &r) { r.AO2.Clipping = 4; }, [](const R &r) { return r.AO2.Clipping == 4; }},
        {"routing source 32", [](R &r) { r.Connections[3] = 32; },
         [](const R &r) { return r.Connections[3] == 32; }},
        {"workflow code 200", [](R &r) { r.Workflow[0] = 200; }, [](const R &r) { return r.Workflow[0] == 200; }},
        {"data-set name with a control character", [](R &r) { r.DataSetName[0] = '\x1B'; },
         [](const R &r) { return r.DataSetName[0] == '\x1B'; }},
        {"data-set name with a C1 control character", [](R &r) { r.DataSetName[1] = char(0x85); },
         [](const R &r) { return r.DataSetName[1] == char(0x85); }},
        {"customer id 131", [](R &r) { r.ParameterIds[2] = 131; },
         [](const R &r) { return r.ParameterIds[2] == 131; }},
        {"customer id 200", [](R &r) { r.ParameterIds[0] = 200; },
         [](const R &r) { return r.ParameterIds[0] == 200; }},
        {"AI1 zero 1e29", [](R &r) { r.AI1.Zero = 1e29f; }, [](const R &r) { return r.AI1.Zero == 1e29f; }},
        {"AI1 zero not a number", {}, {}, AI1Zero, 0x7FC00000u, [](const R &r) { return r.AI1.Zero; }},
        {"AI1 span infinite", {}, {}, AI1Span, 0x7F800000u, [](const R &r) { return r.AI1.Span; }},
        {"AI1 a4 1e35", {}, {}, AI1A4, std::bit_cast<uint32_t>(1e35f), [](const R &r) { return r.AI1.Polynom[4]; }},
        {"AO1 failsafe not a number", {}, {}, AO1Failsafe, 0xFFC00000u, [](const R &r) { return r.AO1.Failsafe; }},
        {"AO1 lower clip value all bits set", {}, {}, AO1ClipLo, 0xFFFFFFFFu,
         [](const R &r) { return r.AO1.ClipValueLo; }},
        {"AO2 upper clip value -infinity", {}, {}, AO2ClipHi, 0xFF800000u,
         [](const R &r) { return r.AO2.ClipValueHi; }},
        {"SWITCH const 1 7F FF FF FF", {}, {}, SwitchValue1, 0x7FFFFFFFu,
         [](const R &r) { return r.Calc[SWITCH].Value1; }},
        {"SIM value 2 -1e31", {}, {}, SimValue2, std::bit_cast<uint32_t>(-1e31f),
         [](const R &r) { return r.Calc[SIM].Value2; }},
        {"controller gain 1 about 1.7e38", {}, {}, RglGain1, 0x7EFFFFFFu, [](const R &r) { return r.Rgl.Gain1; }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        TModeParameterSet record = goodRecord();
        if (row.set)
            row.set(record);
        QByteArray file = rawFile(record, Mode);
        if (row.floatAt)
            putFloat(file, row.floatAt, row.floatBits);
        TwoChannelEditorModel m(TwoChannelModel::ZP36500);
        ASSERT_EQ(m.takeParameterFile(withCrc(file)), TFileLoadResult::Loaded);
        EXPECT_EQ(m.CurrentMode, Mode);
        if (row.holds) {
            EXPECT_TRUE(row.holds(m.record()));
            EXPECT_EQ(m.record(), [&] {
                TModeParameterSet r = record;
                r.FunctionMode = Mode;
                return r;
            }());
            // Filed again as it came.
            EXPECT_EQ(m.parameterFileBytes(), withCrc(file));
        } else {
            // ReadFloatBE's 0 in the record, in the next file and on the link.
            EXPECT_EQ(std::bit_cast<uint32_t>(row.floatField(m.record())), 0u);
            EXPECT_EQ(m.parameterFileBytes().mid(row.floatAt, 4), QByteArray(4, '\0'));
        }
        // Nothing stops its write.
        EXPECT_NE(m.writeChain(0, QByteArray(16, ' ')), nullptr);
    }
}

// The reader takes what stands before the CRC; bytes after it change nothing.
TEST(TwoChannelFileLoad, BytesAfterTheCrcAreLeftAlone)
{
    const QByteArray file = withCrc(rawFile(goodRecord(), Mode));
    TwoChannelEditorModel m(TwoChannelModel::ZP36500);
    ASSERT_EQ(m.takeParameterFile(file + QByteArray("\r\n\0\xFF", 4)), TFileLoadResult::Loaded);
    EXPECT_EQ(m.parameterFileBytes(), file);
}

// The fields the device takes the low byte of go to it as that byte, and the
// file keeps them whole; a data-set name keeps its bytes.
TEST(TwoChannelFileLoad, LowByteFieldsAndNameBytesAreFiledWholeAndWritten)
{
    TModeParameterSet r = goodRecord();
    r.AI1.Inverse = 0x0101;
    r.AI2.DoInverse = 0x0110;
    r.AO2.Inverse = 0x8001;
    r.AO1.Mode = 1024;
    r.Calc[MUL].Mode = 0x0101;
    r.Rgl.Mode = 0x0102;
    r.DataSetName = {'\x85', '\x07', '\x7F', 'K', 'e', 's', 's', 'e', 'l', '\xC4'};
    TwoChannelEditorModel m(TwoChannelModel::ZP36500);
    m.CurrentMode = 3;
    ASSERT_EQ(m.takeParameterFile(withCrc(rawFile(r, Mode))), TFileLoadResult::Loaded);
    EXPECT_EQ(m.record().AI1.Inverse, 0x0101);
    EXPECT_EQ(m.record().Calc[MUL].Mode, 0x0101);
    EXPECT_EQ(m.record().DataSetName, r.DataSetName);
    EXPECT_EQ(m.parameterFileBytes(), withCrc(rawFile(r, Mode)));
    const TTwoChannelTraits &t = m.traits();
    EXPECT_EQ(encodeBlock(0, r, t, TBlockUse::Link, {}).mid(4, 2).toHex(), "0001");
    EXPECT_EQ(encodeBlock(1, r, t, TBlockUse::Link, {}).mid(132, 2).toHex(), "0010");
    EXPECT_EQ(encodeBlock(2, r, t, TBlockUse::Link, {}).mid(0, 2).toHex(), "0400");
    EXPECT_EQ(encodeBlock(3, r, t, TBlockUse::Link, {}).mid(4, 2).toHex(), "0001");
    EXPECT_EQ(encodeBlock(FirstCalcBlock + MUL, r, t, TBlockUse::Link, {}).mid(4, 2).toHex(), "0001");
    EXPECT_EQ(encodeBlock(RglBlock, r, t, TBlockUse::Link, {}).mid(4, 2).toHex(), "0002");
    EXPECT_EQ(encodeBlock(NameBlock, r, t, TBlockUse::Link, {}).left(10), QByteArray(r.DataSetName.data(), 10));
    EXPECT_NE(m.writeChain(0, QByteArray(16, ' ')), nullptr);
}

// An all-$FF or random data part behind a right header and CRC loads: its
// floats through ReadFloatBE, every other byte as it came; from then on it
// files the same bytes.
TEST(TwoChannelFileLoad, AllFfAndRandomDataPartsLoad)
{
    QRandomGenerator random(36500);
    for (int i = 0; i < 100; ++i) {
        QByteArray file = rawFile(goodRecord(), Mode);
        for (qsizetype k = 16; k < file.size(); ++k)
            file[k] = i == 0 ? char(0xFF) : char(random.bounded(256));
        file[16 + 786 - 1] = char(Mode); // a mode byte of the list
        TwoChannelEditorModel m(TwoChannelModel::ZP36500);
        ASSERT_EQ(m.takeParameterFile(withCrc(file)), TFileLoadResult::Loaded) << "#" << i;
        const TModeParameterSet &r = m.record();
        EXPECT_EQ(r.AI1.Mode, uint16_t(uint8_t(file[16]) << 8 | uint8_t(file[17]))) << "#" << i;
        TDataSetName name{};
        std::copy_n(file.constData() + 16 + 770, name.size(), name.begin());
        EXPECT_EQ(r.DataSetName, name) << "#" << i;
        if (i == 0) {
            EXPECT_EQ(r.AI1.Zero, 0.0f);
            EXPECT_EQ(r.AO2.ClipValueHi, 0.0f);
            EXPECT_EQ(r.AI1.LimitHi, -1);
            EXPECT_EQ(r.Workflow[31], 0xFF);
            EXPECT_EQ(r.ParameterIds, (TParameterIds{255, 255, 255, 255, 255}));
        }
        const QByteArray saved = m.parameterFileBytes();
        TwoChannelEditorModel again(TwoChannelModel::ZP36500);
        ASSERT_EQ(again.takeParameterFile(saved), TFileLoadResult::Loaded) << "#" << i;
        EXPECT_EQ(again.record(), r) << "#" << i;
        EXPECT_EQ(again.parameterFileBytes(), saved) << "#" << i;
    }
}
