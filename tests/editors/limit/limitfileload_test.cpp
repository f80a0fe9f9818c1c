// A limit-value file loads where its reader's own checks pass (size, CRC,
// version, model) and its floats are finite: every value of its parameter
// block and its tag are taken as the file holds them, whether the window can
// show them or not, and go back into a file unchanged. A read is written back
// as it came.

#include "editors/frame/editorframetexts.h"
#include "editors/frame/parameterframe.h"
#include "editors/limit/limitparameterfile.h"
#include "editors/limit/limittransfer.h"
#include "editors/limit/zv58300_settings.h"
#include "editors/limit/zv585700_settings.h"
#include "devsim_limit.h"
#include "limitbench.h"
#include "support/testsupport.h"
#include "common/catalogue.h"
#include "editors/limit/zv585700_texts.h"

#include <QRandomGenerator>
#include <bit>
#include <functional>
#include <limits>
#include <vector>

using namespace pv;
using devsim::Model;

namespace {

// A record as the window writes it: the settings of a new window, the times
// and fault page of a user, a measuring point with an umlaut.
TLimitDeviceData windowRecord(TLimitModel model)
{
    TLimitDeviceData d;
    InitDeviceRecord(model, d);
    d.MeasuringPoint = text16FromString(QStringLiteral("Kühler 2"));
    if (model == TLimitModel::ZV58300) {
        zv58300::TZV58300Settings s;
        s.inputRow = 1;
        s.alarm = zv58300::AlarmMinMax;
        s.min = 20.0;
        s.max = 80.0;
        s.delayMode = limit::DelayOn;
        s.times.delay = 1.5;
        zv58300::settingsToParameters(s, d.Parameters);
    } else {
        zv585700::TZV585700Settings s = zv585700::defaultSettings(model);
        if (model == TLimitModel::ZV58500)
            s.input = zv585700::InputShunt;
        s.alarm = zv585700::AlarmWindow;
        s.min = model == TLimitModel::ZV58500 ? 10.0 : 21.6;
        s.max = model == TLimitModel::ZV58500 ? 30.0 : 26.4;
        s.delayMode = limit::DelayOff;
        s.times.delay = 2.0;
        zv585700::settingsToParameters(model, s, d.Parameters);
    }
    return d;
}

QByteArray fileOf(TLimitModel model, const TLimitDeviceData &d)
{
    return wrapParameterRecord(encodeLimitRecord(model, d)); // field by field, as any program could write it
}

} // namespace

// The window's record with one field as no window writes it: the file still
// loads, as it comes.
TEST(LimitFileLoad, FileWithAValueTheWindowCannotShowLoadsAsItStands)
{
    using P = TLimitParameters;
    struct Case {
        TLimitModel model;
        const char *what;
        std::function<void(TLimitDeviceData &)> spoil;
    };
    const TLimitModel A = TLimitModel::ZV58300, B = TLimitModel::ZV58500, C = TLimitModel::ZV58700;
    auto param = [](auto P::*f, auto v) { return [f, v](TLimitDeviceData &d) { d.Parameters.*f = v; }; };
    // The bytes are copied: a list's own array ends with the full expression.
    const auto tag = [](std::initializer_list<uint8_t> list) {
        return [bytes = std::vector<uint8_t>(list)](TLimitDeviceData &d) {
            d.MeasuringPoint = {};
            std::copy(bytes.begin(), bytes.end(), d.MeasuringPoint.begin());
        };
    };
    const Case cases[] = {
        {A, "contact word 3", param(&P::Contact, uint16_t(3))},
        {A, "teach-in 5", param(&P::TeachIn, uint16_t(5))},
        {A, "hysteresis 5000", param(&P::Hysteresis, uint16_t(5000))},
        {A, "input code of no row", param(&P::Input, uint16_t(17))},
        {A, "alarm word 2", param(&P::Alarm, uint16_t(2))},
        {A, "relay drive 2", param(&P::RelayDrive, uint16_t(2))},
        {A, "ON delay beyond its edit", param(&P::OnDelay, uint16_t(60001))},
        {A, "MAX limit at the MIN limit's off value", param(&P::MaxLimit, MinLimitOffValue)},
        {A, "fault bit of no item", param(&P::FaultMask, uint16_t(0x0200))},
        {A, "adjust 3", param(&P::Adjust, int16_t(3))},
        {A, "tag with control characters and no UTF-8", tag({0x01, 0x4C, 0x53, 0x07, 0x2D, 0x37, 0xE4, 0x85, 0x20})},
        {B, "input 3", param(&P::Input, uint16_t(3))},
        {B, "shunt voltage beyond its edit", param(&P::ShuntVoltage, 150.5f)},
        {B, "no shunt, yet the shunt input", param(&P::ShuntVoltage, 0.0f)},
        {B, "signal kind 3", param(&P::SignalKind, uint16_t(3))},
        {B, "alarm 7", param(&P::Alarm, uint16_t(7))},
        {B, "filter 50", param(&P::Filter, 50.0f)},
        {B, "shunt current 9.9999994e29, the single below 1e30", param(&P::ShuntCurrent, 0x1.93e592p99f)},
        {B, "shunt voltage -9.9999994e29", param(&P::ShuntVoltage, -0x1.93e592p99f)},
        {B, "start-up delay below its edit", param(&P::StartupDelay, uint16_t(19))},
        {B, "MIN limit beyond its edit", param(&P::MinLimit, int16_t(16501))},
        {B, "a ZV58300 fault item", param(&P::FaultMask, uint16_t(0x0001))},
        {B, "tag byte FF", tag({0xFF, 0x41})},
        {C, "input not the range the limits need", param(&P::Input, uint16_t(2))},
        {C, "input 3", param(&P::Input, uint16_t(3))},
        {C, "MIN limit beyond its edit", param(&P::MinLimit, int16_t(-30001))},
        {C, "MIN hysteresis below its edit", param(&P::Hysteresis, uint16_t(9))},
        {C, "tag with a tab", tag({'T', 'T', '\t', '1', '2'})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(c.model)).arg(QLatin1String(c.what)).toStdString());
        TLimitDeviceData file = windowRecord(c.model);
        c.spoil(file);
        TLimitDeviceData rec;
        InitDeviceRecord(c.model, rec);
        rec.Status = 0;
        const TLimitFileResult r = parseLimitFile(c.model, fileOf(c.model, file), rec);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        EXPECT_EQ(rec.Parameters, file.Parameters);
        EXPECT_EQ(rec.MeasuringPoint, file.MeasuringPoint);
        EXPECT_EQ(rec.Status, 1);
        EXPECT_EQ(rec.ParameterSet, 1);
        // Saved again, the same record comes back.
        TLimitDeviceData again;
        InitDeviceRecord(c.model, again);
        ASSERT_TRUE(parseLimitFile(c.model, buildLimitFile(c.model, rec), again).ok());
        EXPECT_EQ(again.Parameters, file.Parameters);
        EXPECT_EQ(again.MeasuringPoint, file.MeasuringPoint);
    }
}

// Random record bytes behind a whole frame and the model's type and variant,
// with floats the fixture picks: taken as they stand when each float comes
// back from a device as it is (finite, within +-1e30), refused (changing
// nothing) when the fixture put in one that is not finite or lies beyond.
TEST(LimitFileLoad, RandomRecordsLoadWhenTheirFloatsComeBack)
{
    QRandomGenerator random(58700);
    struct Pick {
        float value;
        bool comesBack;
    };
    // A single of a random sign and mantissa with its exponent field in [lo, hi].
    const auto single = [&random](uint32_t lo, uint32_t hi) {
        const uint32_t bits =
            (random.bounded(2u) << 31) | (random.bounded(lo, hi + 1) << 23) | random.bounded(1u << 23);
        return std::bit_cast<float>(bits);
    };
    const auto pick = [&]() -> Pick {
        switch (random.bounded(10)) {
        case 0: return {single(255, 255), false}; // an infinity or not a number
        case 1: return {single(228, 254), false}; // at least 2^101, beyond 1e30
        case 2: return {random.bounded(2) ? 0x1.93e594p99f : -0x1.93e594p99f, false}; // the single nearest 1e30
        case 3: return {random.bounded(2) ? 0x1.93e592p99f : -0x1.93e592p99f, true};  // the one below
        default: return {single(0, 225), true}; // below 2^99
        }
    };
    for (TLimitModel m : {TLimitModel::ZV58300, TLimitModel::ZV58500, TLimitModel::ZV58700}) {
        const TLimitModelInfo &info = limitModelInfo(m);
        std::vector<float TLimitParameters::*> floats;
        if (m != TLimitModel::ZV58300)
            floats.push_back(&TLimitParameters::Filter);
        if (m == TLimitModel::ZV58500)
            floats.insert(floats.end(), {&TLimitParameters::ShuntVoltage, &TLimitParameters::ShuntCurrent});
        int loaded = 0, refused = 0;
        for (int i = 0; i < 200; ++i) {
            QByteArray bytes(info.RecordLength, '\0');
            for (char &b : bytes)
                b = char(random.bounded(256));
            bytes[0] = char(info.DeviceType);
            bytes[1] = char(info.Variant);
            TLimitDeviceData file;
            decodeLimitRecord(m, bytes, file);
            bool comesBack = true;
            for (float TLimitParameters::*f : floats) {
                const Pick p = pick();
                file.Parameters.*f = p.value;
                comesBack = comesBack && p.comesBack;
            }
            TLimitDeviceData rec = windowRecord(m);
            const TLimitDeviceData before = rec;
            const TLimitFileResult r = parseLimitFile(m, fileOf(m, file), rec);
            if (!comesBack) {
                ++refused;
                EXPECT_EQ(r.outcome, TLimitFileOutcome::Faulty) << int(m) << " #" << i;
                EXPECT_EQ(rec, before);
                continue;
            }
            ++loaded;
            ASSERT_TRUE(r.ok()) << int(m) << " #" << i;
            EXPECT_EQ(rec.Parameters, file.Parameters);
            EXPECT_EQ(rec.MeasuringPoint, file.MeasuringPoint);
        }
        // Both ways are taken where the model has floats.
        EXPECT_GT(loaded, 0) << int(m);
        if (!floats.empty()) {
            EXPECT_GT(refused, 0) << int(m);
        }
    }
}

// A file of another limit-value model is told as such, whatever its length.
TEST(LimitFileLoad, AnotherModelsFileDoesNotMatchTheDevice)
{
    const TLimitModel models[] = {TLimitModel::ZV58300, TLimitModel::ZV58500, TLimitModel::ZV58700};
    for (TLimitModel file : models)
        for (TLimitModel editor : models) {
            if (file == editor)
                continue;
            SCOPED_TRACE(QStringLiteral("%1 in %2").arg(int(file)).arg(int(editor)).toStdString());
            TLimitDeviceData rec = windowRecord(editor);
            const TLimitFileResult r = parseLimitFile(editor, buildLimitFile(file, windowRecord(file)), rec);
            EXPECT_EQ(r.outcome, TLimitFileOutcome::WrongDevice);
            EXPECT_EQ(r.message, editorframe::rsdatensatzpasstnichtz.text());
            EXPECT_EQ(rec.Status, 0);
        }
}

// A device that reports a value beyond the window's edits is read as it is
// and written back as it came; on its DIP switches the device takes the tag,
// whatever its bytes.
TEST(LimitFileLoad, ReadBeyondTheEditsIsWrittenAsRead)
{
    pvtest::LimitBench read(Model::ZV58700);
    read.dev.withRegisters([](devsim::RegisterImage &r) {
        r[2000] = 2;                // DC, the input range above 150 V
        r[2017] = uint16_t(-30001); // a MIN alarm at -300.01 V
        r[5150] = 0x0754;           // a tag starting with a bell
        r[5151] = 0x5407;
        r[5152] = 0x4100;
    });
    LimitReadChain chain(TLimitModel::ZV58700, windowRecord(TLimitModel::ZV58700));
    ASSERT_EQ(read.run(chain), ChainOutcome::Done);
    const TLimitDeviceData rec = chain.record();
    EXPECT_EQ(rec.Parameters.MinLimit, -30001);
    EXPECT_EQ(limitRefusedSetting(TLimitModel::ZV58700, rec, true), QString());
    for (bool pcMode : {true, false}) {
        pvtest::LimitBench write(Model::ZV58700);
        std::unique_ptr<LimitWriteChain> w = makeLimitWriteChain(TLimitModel::ZV58700, rec, pcMode);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(write.run(*w), ChainOutcome::Done);
        // The read trimmed the bell at the front; the one inside stays.
        EXPECT_EQ(write.dev.reg(5150), 0x5454);
        EXPECT_EQ(write.dev.reg(5151), 0x0741);
        EXPECT_EQ(write.dev.reg(5152), 0x2020);
        if (pcMode) {
            EXPECT_EQ(write.dev.reg(2017), uint16_t(-30001));
            EXPECT_EQ(write.dev.reg(2000), 2);
        }
    }
}

// What remains refused is a float that is not finite, which nothing carries;
// the write names it as the window labels it, in the program's language.
TEST(LimitFileLoad, ARefusedWriteNamesTheWindowsLabel)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        TLimitModel model;
        float TLimitParameters::*field;
        const char *de, *en, *fr;
    } cases[] = {
        {TLimitModel::ZV58500, &TLimitParameters::Filter, "Eingangsfilter", "Input filter", "Filtre d'entrée"},
        {TLimitModel::ZV58500, &TLimitParameters::ShuntCurrent, "Externer Shunt", "External shunt", "Shunt externe"},
        {TLimitModel::ZV58700, &TLimitParameters::Filter, "Eingangsfilter", "Input filter", "Filtre d'entrée"},
    };
    for (const Case &c : cases) {
        TLimitDeviceData rec = windowRecord(c.model);
        EXPECT_EQ(limitRefusedSetting(c.model, rec, true), QString());
        rec.Parameters.*c.field = nan;
        for (const char *lang : {"de", "en", "fr"}) {
            translateUnit(QString::fromLatin1(lang), zv585700::Unit);
            const char *label = lang[0] == 'd' ? c.de : lang[0] == 'e' ? c.en : c.fr;
            EXPECT_EQ(limitRefusedSetting(c.model, rec, true), QString::fromUtf8(label)) << lang;
        }
        EXPECT_EQ(makeLimitWriteChain(c.model, rec, true), nullptr);
        // A device on its DIP switches gets only the tag.
        EXPECT_EQ(limitRefusedSetting(c.model, rec, false), QString());
    }
    translateUnit(QStringLiteral("de"), zv585700::Unit);
}
