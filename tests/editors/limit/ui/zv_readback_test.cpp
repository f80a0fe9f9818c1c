// Whatever a limit-value switch holds, the window that read it can write it
// back and keep it in a file: a value its controls cannot show is taken as
// they show it, so device, file and window agree. Checked on the real windows
// against the simulated devices, the write byte for byte against the write of
// the device as it started, and the file against what the device got.

#include "common/textfield.h"
#include "common/ui/controls.h"
#include "device.h"
#include "editors/limit/limitparameterfile.h"
#include "editors/limit/ui/zv58300form.h"
#include "editors/limit/ui/limitsettingscontrols.h"
#include "editors/limit/ui/zv585700form.h"
#include "support/editorwindowtest.h"
#include "support/writeback.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>
#include <span>

using namespace pv;

namespace {

using Row = pvtest::WriteBackRow;

// The simulator's PC banks: ZV58300 input 3, limits in %, MAX alarm at 80 %
// with 2 %, extended delays; ZV58500 5 A, MAX alarm at 2.5 A; ZV58700 MIN
// alarm at 23.0 V with 0.5 V.
const Row Zv58300Rows[] = {
    {"input code of no row: the row shown", 2000, 17, 0},
    {"alarm word: the kind the limits give", 2001, 5, 1},
    {"teach-in 7 shows \"Aus\"", 2002, 7, 0},
    {"relay drive 9: percent", 2010, 9, 1},
    {"direction of action 3", 2011, 3, 0},
    {"minimum ON time beyond its edit", 2012, 65000, 60000},
    {"maximum ON time beyond its edit", 2013, 60001, 60000},
    {"ON delay beyond its edit", 2014, 0xFFFE, 60000},
    {"OFF delay beyond its edit, not latching", 2015, 0xFFFE, 60000},
    {"MAX limit beyond its edit", 2018, 30000, 1100},
    {"hysteresis beyond its edit", 2019, 60000, 1000},
    {"fault mask with bits of no item", 2050, 0xFF03, 0x0183},
    {"fault delay beyond its edit", 2051, 0xFFFF, 32767},
    {"fault minimum ON time beyond its edit", 2052, 40000, 32767},
    {"measuring point with a control character", 5151, 0x0134, 0x2034},
};

const Row Zv58500Rows[] = {
    {"signal kind 5", 2000, 0x0500, 0x0000},
    {"direction of action 2", 2011, 2, 0},
    {"minimum ON time beyond its edit", 2012, 65000, 60000},
    {"start-up delay below its edit", 2016, 10, 20},
    {"shunt voltage beyond its edit beside the 5 A input", 2005, 0x4974, 0},
    {"MAX limit beyond its edit", 2018, 0x7FFE, 5600},
    {"MIN hysteresis below its edit", 2019, 0, 2},
    {"MAX hysteresis beyond its edit", 2020, 5000, 1000},
    {"fault mask with bits of no item", 2050, 0x0007, 0x0004},
    {"fault minimum ON time beyond its edit", 2052, 0xFFFF, 32767},
    {"measuring point with a control character", 5151, 0x0134, 0x2034},
};

const Row Zv58700Rows[] = {
    {"alarm word 7: the MIN alarm", 2001, 7, 0},
    {"signal kind 3; the input the limits need", 2000, 0x0302, 0x0002},
    {"MIN limit below its edit", 2017, 0x8000, uint16_t(-30000)},
    {"MIN hysteresis beyond its edit", 2019, 0xFFFF, 10000},
    {"MAX hysteresis below its edit", 2020, 0, 10},
    {"start-up delay beyond its edit", 2016, 10000, 9999},
    {"fault mask with bits of no item", 2050, 0x0003, 0x0000},
    {"measuring point with a control character", 5151, 0x0134, 0x2034},
};

class ZVReadBack : public pvtest::WriteBackWindowTest {
protected:
    template <typename Form>
    void run(devsim::Model sim, int row, std::span<const Row> rows, int alarmItem)
    {
        const std::vector<QByteArray> asStarted = writeAsStarted<Form>(sim, row);
        auto f = openOn<Form>(sim, row, rows);
        read(*f);
        // The groups show what the write takes.
        EXPECT_EQ(f->Settings->Shared->AlarmRadioGroup->itemIndex(), alarmItem);
        EXPECT_EQ(f->Settings->Shared->WirkrichtungRadioGroup->itemIndex(), 0);
        write(*f);
        pvtest::expectWrittenBack(*dev, asStarted, rows);

        // The file holds what the device got, and what the window shows.
        TLimitDeviceData filed = f->DeviceRecord;
        ASSERT_TRUE(parseLimitFile(f->LimitModel, savedBytes(*f), filed).ok());
        const TLimitParameters &p = filed.Parameters;
        const auto device = [this](uint16_t first, size_t count) {
            std::vector<uint16_t> regs;
            for (size_t i = 0; i < count; ++i)
                regs.push_back(dev->reg(uint16_t(first + i)));
            return regs;
        };
        const std::vector<uint16_t> firstBlock = limitFirstBlockWords(f->LimitModel, p);
        const std::vector<uint16_t> secondBlock = limitSecondBlockWords(f->LimitModel, p);
        EXPECT_EQ(firstBlock, device(2000, firstBlock.size()));
        EXPECT_EQ(secondBlock, device(2010, secondBlock.size()));
        EXPECT_EQ(limitFaultBlockWords(p), device(2050, 3));
        EXPECT_EQ(f->EditMessStelle->text(), QStringLiteral("LS 4711"));
        EXPECT_EQ(text16Trimmed(filed.MeasuringPoint), QStringLiteral("LS 4711"));
    }
};

} // namespace

TEST_F(ZVReadBack, WhatAReadBroughtIsWrittenBackAndFiledAsTheWindowShowsIt)
{
    {
        SCOPED_TRACE("ZV58300");
        run<TZV58300Form>(devsim::Model::ZV58300, 7, Zv58300Rows, zv58300::AlarmMax);
    }
    {
        SCOPED_TRACE("ZV58500");
        run<TZV58500Form>(devsim::Model::ZV58500, 8, Zv58500Rows, zv585700::AlarmMax);
    }
    {
        SCOPED_TRACE("ZV58700");
        run<TZV58700Form>(devsim::Model::ZV58700, 9, Zv58700Rows, zv585700::AlarmMin);
    }
}

// A tag the edit holds but a device must not get (a control character pasted
// in) stops the write before anything is sent, and the popup names it.
TEST_F(ZVReadBack, AWriteThatMustStopNamesTheSetting)
{
    auto f = openOn<TZV58500Form>(devsim::Model::ZV58500, 8, {});
    f->EditMessStelle->setText(QStringLiteral("LS\u0007 12"));
    write(*f);
    PopupForm->Timer1->advance(1500);
    EXPECT_EQ(PopupForm->state(), TPopupForm::State::Failed);
    const QString memo = PopupForm->Memo1->toPlainText();
    EXPECT_TRUE(memo.contains(TPopupForm::refusedSettingText(QStringLiteral("MeasuringPoint")))) << memo.toStdString();
    for (const QString &request : pvtest::hexLog(*dev))
        EXPECT_FALSE(request.startsWith(QLatin1String("44 10"))) << request.toStdString();
}
