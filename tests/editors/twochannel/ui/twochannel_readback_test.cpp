// Whatever a two-channel device holds, the window that read it can write it
// back and keep it in a file: a value the window cannot show is taken as the
// window shows it, a field the device takes only the low byte of goes out as
// that byte and stays whole in the file. Checked on the real windows against
// the simulated device, the write byte for byte against the write of the
// device as it started; and the device's own customer-parameter ids go back
// to it after a file was opened.

#include "devsim_twochannel.h"
#include "editors/twochannel/ui/twochannelwindows.h"
#include "support/devsimlog.h"
#include "support/editorwindowtest.h"
#include "support/writeback.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <functional>

using namespace pv;
using namespace pv::twochannel;

namespace {

// The device's image as the simulator starts: mode 0, the set of PC-MODE.
const pvtest::WriteBackRow Rows[] = {
    {"AI1 range code of a switch output", 2000, 0x0200, 0x0100},
    {"AI1 inversion beyond a byte", 2002, 0x0101, 0x0001},
    {"AI1 scaling without a row", 2003, 0x0007, 0x0000},
    {"AI1 lower limit below its edit", 2060, 0x8000, uint16_t(-11000)},
    {"AI1 lower hysteresis below its edit", 2061, 0x8001, 0},
    {"AI1 upper limit beyond its edit", 2062, 0x7FFF, 11000},
    {"AI1 upper hysteresis beyond its edit", 2063, 5001, 5000},
    {"AI1 alarm zone 2", 2064, 0x0002, 0},
    {"AI1 group message 255", 2065, 0x00FF, 0},
    {"AI1 DO1 inversion, read from its low byte", 2066, 0x0102, 0x0002},
    {"AI2 range code of no range", 2100, 0xFFFF, 0x0100},
    {"AO1 range code of no range", 2400, 0x0004, 0x0100},
    {"AO1 inversion beyond a byte", 2402, 0x0201, 0x0001},
    {"AO1 scaling 5 in the low byte", 2403, 0x0105, 0x0000},
    {"AO1 clipping bit 2", 2466, 0x0007, 0x0003},
    {"AO2 range code of no range", 2500, 0x0301, 0x0100},
    {"MUL mode beyond a byte", 2812, 0x0101, 0x0001},
    {"controller mode beyond a byte", 2882, 0x0102, 0x0002},
    {"routing source that names nothing", 2951, 0x4001, 0xFF01},
    {"workflow code that names nothing", 2968, 0x0B80, 0x0BFF},
    {"data-set name with a control character", 2982, 0x4401, 0x4420},
    {"data-set name with a Latin-1 letter", 2984, 0x49C4, 0x49C4},
    {"device ids no entry has: sent back as they came", 2987, 0x83FF, 0x83FF},
};

// What the file keeps of those rows: the whole word of a field the device
// takes the low byte of, what the window shows of the others, the record's
// own ids.
const struct {
    const char *what;
    std::function<bool(const TModeParameterSet &)> holds;
} Filed[] = {
    {"AI1 range", [](auto &r) { return r.AI1.Mode == 256; }},
    {"AI1 inversion", [](auto &r) { return r.AI1.Inverse == 0x0101; }},
    {"AI1 scaling", [](auto &r) { return r.AI1.Scale == 0; }},
    {"AI1 limits", [](auto &r) { return r.AI1.LimitLo == -11000 && r.AI1.LimitHi == 11000; }},
    {"AI1 hystereses", [](auto &r) { return r.AI1.HysteresisLo == 0 && r.AI1.HysteresisHi == 5000; }},
    {"AI1 alarm and group message", [](auto &r) { return r.AI1.Alarm == 0 && r.AI1.Fault == 0; }},
    {"AI1 DO1 inversion", [](auto &r) { return r.AI1.DoInverse == 2; }},
    {"AI2, AO1, AO2 ranges", [](auto &r) { return r.AI2.Mode == 256 && r.AO1.Mode == 256 && r.AO2.Mode == 256; }},
    {"AO1 inversion", [](auto &r) { return r.AO1.Inverse == 0x0201; }},
    {"AO1 scaling and clipping", [](auto &r) { return r.AO1.Scale == 0 && r.AO1.Clipping == 3; }},
    {"MUL and controller modes", [](auto &r) { return r.Calc[MUL].Mode == 0x0101 && r.Rgl.Mode == 0x0102; }},
    {"routing", [](auto &r) { return r.Connections[2] == NotConnected && r.Connections[3] == 1; }},
    {"workflow", [](auto &r) { return r.Workflow[5] == NotConnected; }},
    {"data-set name", [](auto &r) { return textOf(r.DataSetName) == QStringLiteral("D VSI\u00c4"); }},
    {"the record's ids", [](auto &r) { return r.ParameterIds == TParameterIds{255, 255, 255, 255, 255}; }},
};

class TwoChannelReadBack : public pvtest::WriteBackWindowTest {
protected:
    template <typename Form>
    std::unique_ptr<Form> openOn(devsim::Model sim, int row, std::span<const pvtest::WriteBackRow> held = {})
    {
        return WriteBackWindowTest::openOn<Form>(sim, row, held,
                                                 [this](devsim::Device &d) { sets = devsim::attachTwoChannel(d); });
    }
    template <typename Form>
    void readWriteAndSave(devsim::Model sim, int row)
    {
        const std::vector<QByteArray> asStarted =
            writeAsStarted<Form>(sim, row, [this](devsim::Device &d) { sets = devsim::attachTwoChannel(d); });
        auto f = openOn<Form>(sim, row, Rows);
        readAndWrite(*f);
        ASSERT_EQ(f->Editor.DeviceHeader.Status, 1);
        EXPECT_FALSE(DeviceModified);
        EXPECT_EQ(f->DatasetNameEdit->text(), QStringLiteral("D VSI\u00c4"));
        pvtest::expectWrittenBack(*dev, asStarted, Rows);

        TwoChannelEditorModel opened(f->Editor.traits().Model);
        ASSERT_EQ(opened.takeParameterFile(savedBytes(*f)), TFileLoadResult::Loaded);
        EXPECT_EQ(opened.record(), f->Editor.record());
        for (const auto &field : Filed)
            EXPECT_TRUE(field.holds(opened.record())) << field.what;
    }

    std::shared_ptr<devsim::TwoChannelSets> sets;
};

} // namespace

TEST_F(TwoChannelReadBack, WhatAReadBroughtIsWrittenBackAndFiledAsTheWindowShowsIt)
{
    {
        SCOPED_TRACE("ZP36500");
        readWriteAndSave<TZP36500Form>(devsim::Model::ZP36500, 10);
    }
    {
        SCOPED_TRACE("ZP6150");
        readWriteAndSave<TZP6150Form>(devsim::Model::ZP6150, 11);
    }
}

// The device's ids stay the device's: a file opened after the read carries
// its own, and the next write sends back those the device had.
TEST_F(TwoChannelReadBack, AFileOpenedAfterAReadLeavesTheDevicesIdsToTheWrite)
{
    auto f = openOn<TZP36500Form>(devsim::Model::ZP36500, 10);
    read(*f);
    ASSERT_EQ(f->Editor.DeviceParameterIds, (TParameterIds{0x03, 0xFF, 0x82, 0x0C, 0xFF}));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ids.dat"));
    script.answerFile(path);
    ASSERT_TRUE(f->SaveButtonClick(f->MenuItem5));
    ASSERT_TRUE(f->LoadDataFile(path));
    EXPECT_EQ(f->Editor.record().ParameterIds, (TParameterIds{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    dev->setReg(2987, 0);
    dev->setReg(2988, 0);
    write(*f);
    ASSERT_EQ(PopupForm->state(), TPopupForm::State::Succeeded);
    const QStringList log = pvtest::hexLog(*dev);
    const QString nameBlock = devsim::withCrc(QByteArray::fromHex("44100ba6000810" "44455653494d00000000"
                                                                  "03ff820cff" "00"))
                                  .toHex(' ');
    EXPECT_TRUE(log.contains(nameBlock)) << log.join(u'\n').toStdString();
    EXPECT_EQ(dev->reg(2987), 0x03FF);
    EXPECT_EQ(dev->reg(2988), 0x820C);
    EXPECT_EQ(dev->reg(2989), 0xFF00);
}

// A write that must still stop for a value says which, instead of blaming the line.
TEST_F(TwoChannelReadBack, ARecordTheDeviceMustNotGetIsRefusedByName)
{
    auto f = openOn<TZP36500Form>(devsim::Model::ZP36500, 10);
    f->Editor.record().AO2.Mode = 1024; // as no read and no page would leave it
    dev->setReg(8212, 0);
    write(*f);
    PopupForm->Timer1->advance(1500);
    EXPECT_EQ(PopupForm->state(), TPopupForm::State::Failed);
    const QString memo = PopupForm->Memo1->toPlainText();
    EXPECT_TRUE(memo.contains(TPopupForm::refusedSettingText(QStringLiteral("AO2")))) << memo.toStdString();
    EXPECT_FALSE(memo.contains(QStringLiteral("Kommunikationsfehler"))) << memo.toStdString();
    EXPECT_EQ(dev->reg(8212), 0);
    for (const QString &request : pvtest::hexLog(*dev))
        EXPECT_FALSE(request.startsWith(QLatin1String("44 10"))) << request.toStdString();
}
