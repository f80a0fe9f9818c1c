// What a limit-value record may hold: a file whose frame is whole but whose
// values the window cannot show or the device does not take is refused as
// faulty, and a record that breaks a rule never reaches a device or a file.

#include "editors/frame/editorframetexts.h"
#include "editors/frame/parameterframe.h"
#include "editors/limit/limitfieldrules.h"
#include "editors/limit/limitparameterfile.h"
#include "editors/limit/limittransfer.h"
#include "editors/limit/zv58300_settings.h"
#include "editors/limit/zv585700_settings.h"
#include "devsim_limit.h"
#include "limitbench.h"
#include "support/testsupport.h"

#include <QRandomGenerator>
#include <functional>
#include <limits>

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

TEST(LimitFieldRules, WhatTheWindowWritesKeepsEveryRule)
{
    for (TLimitModel m : {TLimitModel::ZV58300, TLimitModel::ZV58500, TLimitModel::ZV58700}) {
        SCOPED_TRACE(int(m));
        const TLimitDeviceData d = windowRecord(m);
        EXPECT_EQ(limitBrokenRule(m, d), nullptr);
        TLimitDeviceData rec;
        InitDeviceRecord(m, rec);
        ASSERT_TRUE(parseLimitFile(m, buildLimitFile(m, d), rec).ok());
        EXPECT_EQ(rec.Parameters, d.Parameters);
    }
}

// One row per field: the window's record with that one field out of what the
// window shows or the device takes.
TEST(LimitFieldRules, FileWithOneFieldOutOfRangeIsRefused)
{
    using P = TLimitParameters;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        TLimitModel model;
        const char *field;
        std::function<void(TLimitDeviceData &)> spoil;
    };
    const TLimitModel A = TLimitModel::ZV58300, B = TLimitModel::ZV58500, C = TLimitModel::ZV58700;
    auto param = [](auto P::*f, auto v) { return [f, v](TLimitDeviceData &d) { d.Parameters.*f = v; }; };
    const Case cases[] = {
        // ZV58300: row 1 (4 ... 20 mA) in percent: points -5 ... 110 %, hysteresis 0.2 ... 100 %
        {A, "Input", param(&P::Input, uint16_t(17))},
        {A, "Alarm", param(&P::Alarm, uint16_t(2))},
        {A, "TeachIn", param(&P::TeachIn, uint16_t(3))},
        {A, "RelayDrive", param(&P::RelayDrive, uint16_t(2))},
        {A, "Contact", param(&P::Contact, uint16_t(2))},
        {A, "MinOnTime", param(&P::MinOnTime, uint16_t(60001))},
        {A, "MaxOnTime", param(&P::MaxOnTime, uint16_t(60001))},
        {A, "OnDelay", param(&P::OnDelay, uint16_t(60001))},
        {A, "OffDelay", param(&P::OffDelay, uint16_t(60001))},
        {A, "MinLimit", param(&P::MinLimit, int16_t(-51))},
        {A, "MaxLimit", param(&P::MaxLimit, int16_t(1101))},
        {A, "MaxLimit", param(&P::MaxLimit, MinLimitOffValue)}, // the other limit's "off"
        {A, "Hysteresis", param(&P::Hysteresis, uint16_t(1))},
        {A, "FaultMask", param(&P::FaultMask, uint16_t(0x0200))},
        {A, "FaultOnDelay", param(&P::FaultOnDelay, uint16_t(32768))},
        {A, "FaultMinOnTime", param(&P::FaultMinOnTime, uint16_t(32768))},
        {A, "MeasuringPoint", [](TLimitDeviceData &d) { d.MeasuringPoint[2] = 0x01; }},
        // ZV58500: external shunt 60 mV / 20 A, points +-165 mV of the shunt
        {B, "Input", param(&P::Input, uint16_t(3))},
        {B, "ShuntVoltage", param(&P::ShuntVoltage, 150.5f)},
        {B, "ShuntVoltage", param(&P::ShuntVoltage, 0.0f)}, // no shunt, yet the shunt input
        {B, "ShuntCurrent", param(&P::ShuntCurrent, 0.05f)},
        {B, "SignalKind", param(&P::SignalKind, uint16_t(3))},
        {B, "Alarm", param(&P::Alarm, uint16_t(3))},
        {B, "Filter", param(&P::Filter, nan)},
        {B, "Contact", param(&P::Contact, uint16_t(2))},
        {B, "MinOnTime", param(&P::MinOnTime, uint16_t(60001))},
        {B, "MaxOnTime", param(&P::MaxOnTime, uint16_t(60001))},
        {B, "OnDelay", param(&P::OnDelay, uint16_t(60001))},
        {B, "OffDelay", param(&P::OffDelay, uint16_t(0xFFFE))},
        {B, "StartupDelay", param(&P::StartupDelay, uint16_t(19))},
        {B, "MinLimit", param(&P::MinLimit, int16_t(16501))},
        {B, "MaxLimit", param(&P::MaxLimit, int16_t(-16501))},
        {B, "Hysteresis", param(&P::Hysteresis, uint16_t(1001))},
        {B, "HysteresisMax", param(&P::HysteresisMax, uint16_t(1))},
        {B, "FaultMask", param(&P::FaultMask, uint16_t(0x0001))}, // a ZV58300 item
        {B, "FaultOnDelay", param(&P::FaultOnDelay, uint16_t(32768))},
        {B, "FaultMinOnTime", param(&P::FaultMinOnTime, uint16_t(32768))},
        {B, "MeasuringPoint", [](TLimitDeviceData &d) { d.MeasuringPoint[0] = 0xFF; }}, // no UTF-8
        // ZV58700: points +-300 V, hystereses 0.1 ... 100 V
        {C, "Input", param(&P::Input, uint16_t(3))},
        {C, "Input", param(&P::Input, uint16_t(2))}, // not the range the limits need
        {C, "SignalKind", param(&P::SignalKind, uint16_t(3))},
        {C, "Alarm", param(&P::Alarm, uint16_t(3))},
        {C, "Filter", param(&P::Filter, std::numeric_limits<float>::infinity())},
        {C, "Contact", param(&P::Contact, uint16_t(2))},
        {C, "MinOnTime", param(&P::MinOnTime, uint16_t(60001))},
        {C, "MaxOnTime", param(&P::MaxOnTime, uint16_t(60001))},
        {C, "OnDelay", param(&P::OnDelay, uint16_t(60001))},
        {C, "OffDelay", param(&P::OffDelay, uint16_t(60001))},
        {C, "StartupDelay", param(&P::StartupDelay, uint16_t(10000))},
        {C, "MinLimit", [](TLimitDeviceData &d) { d.Parameters.MinLimit = -30001, d.Parameters.Input = 2; }},
        {C, "MaxLimit", [](TLimitDeviceData &d) { d.Parameters.MaxLimit = 30001, d.Parameters.Input = 2; }},
        {C, "Hysteresis", param(&P::Hysteresis, uint16_t(9))},
        {C, "HysteresisMax", param(&P::HysteresisMax, uint16_t(10001))},
        {C, "FaultMask", param(&P::FaultMask, uint16_t(0x8000))},
        {C, "FaultOnDelay", param(&P::FaultOnDelay, uint16_t(40000))},
        {C, "FaultMinOnTime", param(&P::FaultMinOnTime, uint16_t(40000))},
        {C, "MeasuringPoint", [](TLimitDeviceData &d) { d.MeasuringPoint[1] = '\t'; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(c.model)).arg(QLatin1String(c.field)).toStdString());
        TLimitDeviceData bad = windowRecord(c.model);
        c.spoil(bad);
        ASSERT_NE(limitBrokenRule(c.model, bad), nullptr);
        EXPECT_STREQ(limitBrokenRule(c.model, bad), c.field);
        TLimitDeviceData rec = windowRecord(c.model);
        rec.MeasuringPoint = text16FromString(QStringLiteral("vorher"));
        const TLimitDeviceData before = rec;
        const TLimitFileResult r = parseLimitFile(c.model, fileOf(c.model, bad), rec);
        EXPECT_EQ(r.outcome, TLimitFileOutcome::Faulty);
        EXPECT_EQ(r.message, editorframe::rsdateifehlerhaft.text());
        EXPECT_EQ(rec, before);
        // Neither saved nor written.
        EXPECT_TRUE(buildLimitFile(c.model, bad).isEmpty());
        EXPECT_EQ(makeLimitWriteChain(c.model, bad, true), nullptr);
    }
}

// The values of the report: a ZV58700 file with a correct CRC holding limits
// of -109.6 V and 277.1 V under the input range up to 75 V, an on-delay of
// 4096.8 s and an undecodable tag.
TEST(LimitFieldRules, ReportedFileIsRefused)
{
    TLimitDeviceData bad = windowRecord(TLimitModel::ZV58700);
    bad.Parameters.OnDelay = 40968;
    bad.Parameters.MinLimit = -10960;
    bad.Parameters.MaxLimit = 27710;
    const uint8_t tag[] = {0xC3, 0x28, 0x9F, 0x80, 0x41};
    std::copy(std::begin(tag), std::end(tag), bad.MeasuringPoint.begin());
    TLimitDeviceData rec = windowRecord(TLimitModel::ZV58700);
    const TLimitDeviceData before = rec;
    EXPECT_EQ(parseLimitFile(TLimitModel::ZV58700, fileOf(TLimitModel::ZV58700, bad), rec).outcome,
              TLimitFileOutcome::Faulty);
    EXPECT_EQ(rec, before);
    // Each of the two faults alone refuses it.
    TLimitDeviceData tagOnly = windowRecord(TLimitModel::ZV58700);
    tagOnly.MeasuringPoint = bad.MeasuringPoint;
    EXPECT_STREQ(limitBrokenRule(TLimitModel::ZV58700, tagOnly), "MeasuringPoint");
    bad.MeasuringPoint = tagOnly.MeasuringPoint = windowRecord(TLimitModel::ZV58700).MeasuringPoint;
    EXPECT_STREQ(limitBrokenRule(TLimitModel::ZV58700, bad), "Input");
}

// Random record bytes behind a whole frame and the model's type and variant.
TEST(LimitFieldRules, RandomRecordsAreRefused)
{
    QRandomGenerator random(58700);
    for (TLimitModel m : {TLimitModel::ZV58300, TLimitModel::ZV58500, TLimitModel::ZV58700}) {
        const TLimitModelInfo &info = limitModelInfo(m);
        for (int i = 0; i < 200; ++i) {
            QByteArray record(info.RecordLength, '\0');
            for (char &b : record)
                b = char(random.bounded(256));
            record[0] = char(info.DeviceType);
            record[1] = char(info.Variant);
            TLimitDeviceData rec = windowRecord(m);
            const TLimitDeviceData before = rec;
            ASSERT_EQ(parseLimitFile(m, wrapParameterRecord(record), rec).outcome, TLimitFileOutcome::Faulty)
                << int(m) << " #" << i;
            EXPECT_EQ(rec, before);
        }
    }
}

// A file of another limit-value model is told as such, whatever its length.
TEST(LimitFieldRules, AnotherModelsFileDoesNotMatchTheDevice)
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

// A device that reports a value out of range is read as it is (the window
// shows it within its edits, and writes what they hold); the record itself
// never goes back to a device.
TEST(LimitFieldRules, RecordReadOutOfRangeIsNeverWritten)
{
    pvtest::LimitBench read(Model::ZV58700);
    read.dev.withRegisters([](devsim::RegisterImage &r) {
        r[2000] = 2;                // DC, the input range above 150 V
        r[2017] = uint16_t(-30001); // a MIN alarm at -300.01 V
    });
    LimitReadChain chain(TLimitModel::ZV58700, windowRecord(TLimitModel::ZV58700));
    ASSERT_EQ(read.run(chain), ChainOutcome::Done);
    const TLimitDeviceData rec = chain.record();
    EXPECT_EQ(rec.Parameters.MinLimit, -30001);
    EXPECT_STREQ(limitBrokenRule(TLimitModel::ZV58700, rec), "MinLimit");
    EXPECT_EQ(makeLimitWriteChain(TLimitModel::ZV58700, rec, true), nullptr);
    // On its DIP switches the device takes only the measuring point.
    EXPECT_NE(makeLimitWriteChain(TLimitModel::ZV58700, rec, false), nullptr);
    TLimitDeviceData badTag = rec;
    badTag.MeasuringPoint[0] = 0x07;
    EXPECT_EQ(makeLimitWriteChain(TLimitModel::ZV58700, badTag, false), nullptr);

    // A chain built directly stops before the first parameter block.
    pvtest::LimitBench write(Model::ZV58700);
    LimitWriteChain direct(TLimitModel::ZV58700, rec, true);
    EXPECT_EQ(write.run(direct), ChainOutcome::Failed);
    EXPECT_EQ(write.registersAsked(), std::vector<int>{5150});
    EXPECT_NE(write.dev.reg(2017), uint16_t(-30001));
}
