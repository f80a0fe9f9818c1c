// What a two-channel mode record may hold: a file whose CRC is right but
// whose values the windows cannot show or the device does not take is refused
// as faulty, and a record that breaks a rule is neither saved nor written.

#include "common/programstate.h"
#include "editors/twochannel/twochannelcodec.h"
#include "editors/twochannel/twochanneleditor.h"
#include "editors/twochannel/twochannelrules.h"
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
void putFloat(QByteArray &file, qsizetype at, float v)
{
    const uint32_t bits = std::bit_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        file[at + i] = char(bits >> (24 - 8 * i));
}

constexpr int Mode = 7; // limit switch: AI2 a signal output, AO2 a switch output

TModeParameterSet goodRecord() { return modeDefaults(twoChannelTraits(TwoChannelModel::ZP36500), Mode); }

} // namespace

TEST(TwoChannelRules, DefaultsAndSamplesKeepEveryRule)
{
    for (TwoChannelModel model : {TwoChannelModel::ZP36500, TwoChannelModel::ZP6150}) {
        const TTwoChannelTraits &t = twoChannelTraits(model);
        for (int mode = 0; mode < t.ModeCount; ++mode) {
            EXPECT_EQ(twoChannelBrokenRule(modeDefaults(t, mode)), nullptr) << t.Name << " mode " << mode;
            EXPECT_EQ(twoChannelBrokenRule(pvtest::distinctiveRecord(t, mode)), nullptr) << t.Name << " " << mode;
        }
    }
    TwoChannelEditorModel m(TwoChannelModel::ZP36500);
    m.CurrentMode = Mode;
    EXPECT_EQ(m.takeParameterFile(withCrc(rawFile(goodRecord(), Mode))), TFileLoadResult::Loaded);
}

// One row per field: the mode's defaults with that one field out of what the
// pages show or the device takes.
TEST(TwoChannelRules, FileWithOneFieldOutOfRangeIsRefused)
{
    using R = TModeParameterSet;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row {
        const char *rule;
        const char *field;
        std::function<void(R &)> spoil;
    };
    const Row rows[] = {
        {"AI1", "AI1.Mode", [](R &r) { r.AI1.Mode = 4; }},
        {"AI1", "AI1.Mode: a switch output's code", [](R &r) { r.AI1.Mode = 512; }},
        {"AI1", "AI1.Scale", [](R &r) { r.AI1.Scale = 5; }},
        {"AI1", "AI1.Zero", [nan](R &r) { r.AI1.Zero = nan; }},
        {"AI1", "AI1.Span", [](R &r) { r.AI1.Span = std::numeric_limits<float>::infinity(); }},
        {"AI1", "AI1.Polynom", [nan](R &r) { r.AI1.Polynom[4] = nan; }},
        {"AI1", "AI1.LimitLo", [](R &r) { r.AI1.LimitLo = -11001; }},
        {"AI1", "AI1.HysteresisLo", [](R &r) { r.AI1.HysteresisLo = -1; }},
        {"AI1", "AI1.LimitHi", [](R &r) { r.AI1.LimitHi = -1001; }},
        {"AI1", "AI1.HysteresisHi", [](R &r) { r.AI1.HysteresisHi = 5001; }},
        {"AI1", "AI1.Alarm", [](R &r) { r.AI1.Alarm = 2; }},
        {"AI1", "AI1.Fault", [](R &r) { r.AI1.Fault = 2; }},
        {"AI2", "AI2.Mode", [](R &r) { r.AI2.Mode = 0xFFFF; }},
        {"AI2", "AI2.LimitHi", [](R &r) { r.AI2.LimitHi = 11001; }},
        {"AO1", "AO1.Mode", [](R &r) { r.AO1.Mode = 260; }},
        {"AO1", "AO1.Scale", [](R &r) { r.AO1.Scale = 0xFF; }},
        {"AO1", "AO1.Failsafe", [nan](R &r) { r.AO1.Failsafe = nan; }},
        {"AO1", "AO1.ClipValueLo", [nan](R &r) { r.AO1.ClipValueLo = -nan; }},
        {"AO2", "AO2.ClipValueHi", [](R &r) { r.AO2.ClipValueHi = -std::numeric_limits<float>::infinity(); }},
        {"AO2", "AO2.Clipping", [](R &r) { r.AO2.Clipping = 4; }},
        {"Calc", "Calc.Value1", [nan](R &r) { r.Calc[SWITCH].Value1 = nan; }},
        {"Calc", "Calc.Value2", [nan](R &r) { r.Calc[SIM].Value2 = nan; }},
        {"Rgl", "Rgl.Gain1", [nan](R &r) { r.Rgl.Gain1 = nan; }},
        {"Connections", "Connections", [](R &r) { r.Connections[3] = 32; }},
        {"Workflow", "Workflow", [](R &r) { r.Workflow[0] = 200; }},
        {"DataSetName", "DataSetName: a control character", [](R &r) { r.DataSetName[0] = '\x1B'; }},
        {"DataSetName", "DataSetName: a C1 control character", [](R &r) { r.DataSetName[1] = char(0x85); }},
        {"ParameterIds", "ParameterIds", [](R &r) { r.ParameterIds[2] = 131; }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.field);
        TModeParameterSet bad = goodRecord();
        row.spoil(bad);
        EXPECT_STREQ(twoChannelBrokenRule(bad), row.rule);
        QByteArray file = rawFile(bad, Mode);
        // The codec never writes a float that is not finite; a file of another program can hold one.
        const std::pair<float, qsizetype> floats[] = {
            {bad.AI1.Zero, 16 + 8},          {bad.AI1.Span, 16 + 12},
            {bad.AI1.Polynom[4], 16 + 32},   {bad.AO1.Failsafe, 284 + 120},
            {bad.AO1.ClipValueLo, 284 + 124}, {bad.AO2.ClipValueHi, 420 + 128},
            {bad.Calc[SWITCH].Value1, 556 + 2 * 16 + 8}, {bad.Calc[SIM].Value2, 556 + 7 * 16 + 12},
            {bad.Rgl.Gain1, 684 + 16},
        };
        for (const auto &[value, at] : floats)
            if (!std::isfinite(value))
                putFloat(file, at, value);
        TwoChannelEditorModel m(TwoChannelModel::ZP36500);
        m.CurrentMode = 3;
        const std::vector<TModeParameterSet> records = m.ModeRecords;
        EXPECT_EQ(m.takeParameterFile(withCrc(file)), TFileLoadResult::Faulty);
        EXPECT_EQ(m.loadMessage(TFileLoadResult::Faulty), "Datei fehlerhaft!");
        EXPECT_EQ(m.CurrentMode, 3);
        EXPECT_TRUE(m.ModeRecords == records);
        // Neither saved nor written to a device.
        m.CurrentMode = Mode;
        m.record() = bad;
        EXPECT_TRUE(m.parameterFileBytes().isEmpty());
        EXPECT_EQ(m.writeChain(0, QByteArray(16, ' ')), nullptr);
    }
}

// The fields the device takes the low byte of go to it as that byte, and the
// file keeps them whole; a data-set name is Latin-1, as its edit shows it.
TEST(TwoChannelRules, LowByteFieldsAndLatin1NamesAreFiledWholeAndWritten)
{
    TModeParameterSet r = goodRecord();
    r.AI1.Inverse = 0x0101;
    r.AI2.DoInverse = 0x0110;
    r.AO2.Inverse = 0x8001;
    r.Calc[MUL].Mode = 0x0101;
    r.Rgl.Mode = 0x0102;
    r.DataSetName = fixedText<10>(QStringLiteral("Kessel \u00c4"));
    EXPECT_EQ(twoChannelBrokenRule(r), nullptr);
    TwoChannelEditorModel m(TwoChannelModel::ZP36500);
    m.CurrentMode = 3;
    ASSERT_EQ(m.takeParameterFile(withCrc(rawFile(r, Mode))), TFileLoadResult::Loaded);
    EXPECT_EQ(m.record().AI1.Inverse, 0x0101);
    EXPECT_EQ(m.record().Calc[MUL].Mode, 0x0101);
    EXPECT_EQ(textOf(m.record().DataSetName), QStringLiteral("Kessel \u00c4"));
    EXPECT_EQ(m.parameterFileBytes(), withCrc(rawFile(r, Mode)));
    const TTwoChannelTraits &t = m.traits();
    EXPECT_EQ(encodeBlock(0, r, t, TBlockUse::Link, {}).mid(4, 2).toHex(), "0001");
    EXPECT_EQ(encodeBlock(1, r, t, TBlockUse::Link, {}).mid(132, 2).toHex(), "0010");
    EXPECT_EQ(encodeBlock(3, r, t, TBlockUse::Link, {}).mid(4, 2).toHex(), "0001");
    EXPECT_EQ(encodeBlock(FirstCalcBlock + MUL, r, t, TBlockUse::Link, {}).mid(4, 2).toHex(), "0001");
    EXPECT_EQ(encodeBlock(RglBlock, r, t, TBlockUse::Link, {}).mid(4, 2).toHex(), "0002");
    EXPECT_NE(m.writeChain(0, QByteArray(16, ' ')), nullptr);
}

// An all-$FF or random data part behind a right header and CRC: before, its
// floats read as 0 and its codes and name bytes as they came.
TEST(TwoChannelRules, AllFfAndRandomRecordsAreRefused)
{
    QRandomGenerator random(36500);
    for (int i = 0; i < 100; ++i) {
        QByteArray file = rawFile(goodRecord(), Mode);
        for (qsizetype k = 16; k < file.size(); ++k)
            file[k] = i == 0 ? char(0xFF) : char(random.bounded(256));
        file[16 + 786 - 1] = char(Mode); // a mode byte of the list, so the record is taken
        TwoChannelEditorModel m(TwoChannelModel::ZP36500);
        const std::vector<TModeParameterSet> records = m.ModeRecords;
        ASSERT_EQ(m.takeParameterFile(withCrc(file)), TFileLoadResult::Faulty) << "#" << i;
        EXPECT_TRUE(m.ModeRecords == records);
    }
}

// A record out of range, from wherever but a read (which takes what the
// window shows), never goes to a device.
TEST(TwoChannelRules, RecordOutOfRangeIsNeverWritten)
{
    TwoChannelEditorModel m(TwoChannelModel::ZP6150);
    m.CurrentMode = 0;
    ASSERT_NE(m.writeChain(0, QByteArray(16, ' ')), nullptr);
    m.record().AO1.Mode = 1024;
    EXPECT_EQ(m.writeChain(0, QByteArray(16, ' ')), nullptr);
}
