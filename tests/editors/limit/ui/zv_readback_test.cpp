// What a limit-value switch holds goes back as it came when nobody touched it:
// the window shows each value by its own rule (no item selected for a word
// the group has none for, "Aus" for any other teach-in, an edit at its limit)
// and the write that follows sends every register as read, but for what
// writing the controls changes (teach-in other than 1 and 2 is 0, a relay
// drive above 0 is 1, the ZV58300's alarm word follows the alarm kind its
// limits give, a filter is 1.0 or 100.0, a fault mask takes every bit of the
// items it checks) and what the write itself changes (the registers it
// always sends as 0, the tag trimmed by the read and filled with blanks). A
// word the controls cannot hold (a code of no item, its high byte too,
// beyond an edit) goes back as read, so a second round sends what the first
// sent.
// The file saved then holds the same record, and that file opened in a new
// window writes the same bytes again. Checked on the real windows against the
// simulated devices, byte for byte against the write of the device as it
// started.

#include "common/programstate.h"
#include "common/textfield.h"
#include "common/ui/controls.h"
#include "device.h"
#include "editors/frame/parameterframe.h"
#include "common/ui/dialogform.h"
#include "editors/limit/limitdesignrecord.h"
#include "editors/limit/limitparameterfile.h"
#include "editors/limit/ui/zv58300form.h"
#include "editors/limit/ui/limitsettingscontrols.h"
#include "editors/limit/ui/zv585700form.h"
#include "support/editorwindowtest.h"
#include "support/writeback.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <algorithm>
#include <functional>
#include <limits>
#include <span>

using namespace pv;

namespace {

using Row = pvtest::WriteBackRow;

// The tag of the report, 01 4C 53 07 2D 37 E4 85 20: the read trims the
// control character in front and the blank behind, the write fills up with
// blanks; the bell and the bytes that are no UTF-8 stay.
#define TAG_ROWS                                                                                                 \
    {"tag 01 4C", 5150, 0x014C, 0x4C53}, {"tag 53 07", 5151, 0x5307, 0x072D}, {"tag 2D 37", 5152, 0x2D37, 0x37E4}, \
        {"tag E4 85", 5153, 0xE485, 0x8520}, {"tag 20 00", 5154, 0x2000, 0x2020}
const uint8_t TagAsRead[] = {0x4C, 0x53, 0x07, 0x2D, 0x37, 0xE4, 0x85};

// The simulator's PC banks: ZV58300 input 3, limits in %, MAX alarm at 80 %
// with 2 %, extended delays; ZV58500 5 A, MAX alarm at 2.5 A; ZV58700 MIN
// alarm at 23.0 V with 0.5 V. An alarm word of no item goes back with both
// limits.
const Row Zv58300Rows[] = {
    {"input code of no row", 2000, 17, 17},
    {"alarm word 5: the MAX alarm the limits give", 2001, 5, 1},
    {"teach-in 5 with a high byte: \"Aus\"", 2002, 0x0105, 0},
    {"relay drive 9: \"%\"", 2010, 9, 1},
    {"contact word 3", 2011, 3, 3},
    {"minimum ON time beyond its edit", 2012, 65000, 65000},
    {"maximum ON time beyond its edit", 2013, 60001, 60001},
    {"ON delay beyond its edit", 2014, 0xFFFE, 0xFFFE},
    {"OFF delay beyond its edit, not latching", 2015, 0xFFFE, 0xFFFE},
    {"register 2016: written as 0", 2016, 77, 0},
    {"MAX limit beyond its edit", 2018, 30000, 30000},
    {"hysteresis 5000: 500 %, beyond its edit", 2019, 5000, 5000},
    {"fault mask with bits of no item: the items it checks", 2050, 0xFF03, 0x0183},
    {"fault delay beyond its edit", 2051, 0xFFFF, 0xFFFF},
    {"fault minimum ON time beyond its edit", 2052, 40000, 40000},
    TAG_ROWS,
};

const Row Zv58500Rows[] = {
    {"signal kind 5", 2000, 0x0500, 0x0500},
    {"alarm word 7 of no item", 2001, 7, 7},
    {"register 2002: written as 0", 2002, 9, 0},
    {"filter 50.0: \"Ein\"", 2003, 0x4248, 0x42C8},
    {"shunt voltage beside the 5 A input: 0.0", 2005, 0x4974, 0},
    {"register 2010: written as 0", 2010, 4, 0},
    {"contact word 2", 2011, 2, 2},
    {"minimum ON time beyond its edit", 2012, 65000, 65000},
    {"start-up delay below its edit", 2016, 10, 10},
    {"MIN limit beside the alarm word of no item", 2017, 1500, 1500},
    {"MAX limit beside it", 2018, 4500, 4500},
    {"MIN hysteresis below its edit", 2019, 0, 0},
    {"MAX hysteresis 5000 beyond its edit", 2020, 5000, 5000},
    {"fault mask with bits of no item: the items it checks", 2050, 0x8007, 0x0004},
    {"fault minimum ON time beyond its edit", 2052, 0xFFFF, 0xFFFF},
    TAG_ROWS,
};

const Row Zv58700Rows[] = {
    {"alarm word 3 of no item", 2001, 3, 3},
    {"signal kind 3 and an input the limits do not need", 2000, 0x0302, 0x0302},
    {"register 2002: written as 0", 2002, 9, 0},
    {"register 2010: written as 0", 2010, 5, 0},
    {"MIN limit below its edit", 2017, 0x8000, 0x8000},
    {"MAX limit beside the alarm word of no item", 2018, 2640, 2640},
    {"MIN hysteresis beyond its edit", 2019, 0xFFFF, 0xFFFF},
    {"MAX hysteresis below its edit", 2020, 0, 0},
    {"start-up delay beyond its edit", 2016, 10000, 10000},
    {"fault mask with bits of no item: none", 2050, 0x0403, 0},
    TAG_ROWS,
};

class ZVReadBack : public pvtest::WriteBackWindowTest {
protected:
    // The file "Speichern unter ..." writes, kept in the test's folder.
    QString saveInto(TEditorForm &f, const QString &name)
    {
        const QString path = dir.filePath(name);
        script.answerFile(path);
        EXPECT_TRUE(f.SaveButtonClick(f.MenuItem5));
        return path;
    }
    // "Datei öffnen" on a window that holds nothing unsaved.
    void openFile(TEditorForm &f, const QString &path)
    {
        script.answerFile(path);
        f.LoadButtonClick();
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join(u'|').toStdString();
    }

    // Read, write untouched, save; the saved file in a new window on a plain
    // device writes the same requests again.
    template <typename Form>
    // checkShown sees the window after the read and, reopened, after the
    // file (which holds what the first write sent).
    void run(devsim::Model sim, int row, std::span<const Row> rows,
             const std::function<void(Form &, bool reopened)> &checkShown)
    {
        const std::vector<QByteArray> asStarted = writeAsStarted<Form>(sim, row);
        auto f = openOn<Form>(sim, row, rows);
        read(*f);
        checkShown(*f, false);
        write(*f);
        pvtest::expectWrittenBack(*dev, asStarted, rows);
        const QStringList firstWrite = pvtest::hexLog(*dev);

        // The file holds the record as read.
        const TLimitDeviceData asRead = f->DeviceRecord;
        const QString path = saveInto(*f, QStringLiteral("read.dat"));
        TLimitDeviceData filed;
        InitDeviceRecord(f->LimitModel, filed);
        ASSERT_TRUE(LoadDataFile(f->LimitModel, path, filed).ok());
        EXPECT_EQ(filed.Parameters, asRead.Parameters);
        TText16 tag{};
        std::copy(std::begin(TagAsRead), std::end(TagAsRead), tag.begin());
        EXPECT_EQ(filed.MeasuringPoint, tag);

        // Opened in a new window, shown as the read was, written again.
        f.reset();
        auto g = openOn<Form>(sim, row, {});
        script.clearShown();
        openFile(*g, path);
        checkShown(*g, true);
        write(*g);
        EXPECT_EQ(PopupForm->state(), TPopupForm::State::Succeeded);
        EXPECT_EQ(pvtest::hexLog(*dev), firstWrite);
        // And saved again, the same record.
        TLimitDeviceData again;
        InitDeviceRecord(g->LimitModel, again);
        ASSERT_TRUE(LoadDataFile(g->LimitModel, saveInto(*g, QStringLiteral("again.dat")), again).ok());
        EXPECT_EQ(again.Parameters, filed.Parameters);
        EXPECT_EQ(again.MeasuringPoint, filed.MeasuringPoint);
    }

    // A read, once more in a window that has read: the record read is not
    // saved, and the device is asked.
    void readAfresh(TEditorForm &f)
    {
        if (FileModified)
            script.answerModal(TDialogForm::ResultNo);
        dev->clearLog();
        read(f);
        EXPECT_EQ(PopupForm->state(), TPopupForm::State::Succeeded);
        EXPECT_FALSE(dev->requests().empty());
    }

    // The user's edit to a value the edit does not show yet.
    static void editAnew(QDoubleSpinBox *e, double value) { edit(e, e->value() == value ? value + 1.0 : value); }

    // Every setting the user can change in the controls all three windows
    // share, changed as the user would; the window's own settings by the model.
    static void changeShared(TLimitSettingsForm &f)
    {
        TLimitSettingsControls &c = *f.Controls;
        c.AlarmRadioGroup->button(0)->click();
        c.WirkrichtungRadioGroup->button(1)->click();
        editAnew(c.FloatSpinEditMin, 1.0);
        editAnew(c.FloatSpinEditMax, 2.0);
        choose(c.DelayComboBox, limit::DelayExtended);
        QDoubleSpinBox *times[] = {c.FloatSpinEditOnDelay, c.FloatSpinEditOffDelay,  c.FloatSpinEditMinTime,
                                   c.FloatSpinEditMaxTime, c.FloatSpinEditStartup,   c.FloatSpinEditFailDelay,
                                   c.FloatSpinEditFailMinTime};
        for (QDoubleSpinBox *e : times)
            if (e)
                editAnew(e, 2.5);
        c.FailItems[0]->click();
        type(*f.EditMessStelle, QStringLiteral("XY 1"));
    }

    // "Datei öffnen" once more: the record shown is neither saved nor sent.
    void openAfresh(TEditorForm &f, const QString &path)
    {
        if (FileModified)
            script.answerModal(TDialogForm::ResultNo);
        if (DeviceModified)
            script.answerModal(TDialogForm::ResultNo);
        openFile(f, path);
    }

    // The user's changes (marking every setting of touched) before the first
    // read of a window, before a read again and before a file opened: each
    // untouched write that follows sends the rows as they came.
    template <typename Form, typename Change>
    void changedBefore(devsim::Model sim, int row, std::span<const Row> rows, const Change &change,
                       const std::vector<limit::TSetting> &touched)
    {
        SCOPED_TRACE(row);
        const auto changeAll = [&](Form &f) {
            change(f);
            for (limit::TSetting t : touched)
                EXPECT_TRUE(f.Controls->Touched[t]) << int(t);
        };
        const std::vector<QByteArray> asStarted = writeAsStarted<Form>(sim, row);
        auto f = openOn<Form>(sim, row, rows);
        changeAll(*f);
        readAfresh(*f);
        write(*f);
        {
            SCOPED_TRACE("changed before the first read");
            pvtest::expectWrittenBack(*dev, asStarted, rows);
        }
        const QString path = saveInto(*f, QStringLiteral("device.dat"));
        changeAll(*f);
        readAfresh(*f);
        write(*f);
        {
            SCOPED_TRACE("changed before a read again");
            pvtest::expectWrittenBack(*dev, asStarted, rows);
        }

        f.reset();
        auto g = openOn<Form>(sim, row, {});
        changeAll(*g);
        script.clearShown();
        openAfresh(*g, path);
        write(*g);
        {
            SCOPED_TRACE("changed before a file opened");
            pvtest::expectWrittenBack(*dev, asStarted, rows);
        }
    }

    template <typename Form>
    void twoRounds(devsim::Model sim, int row, std::span<const Row> rows)
    {
        const std::vector<QByteArray> asStarted = writeAsStarted<Form>(sim, row);
        auto f = openOn<Form>(sim, row, rows);
        for (const char *round : {"first round", "second round"}) {
            SCOPED_TRACE(round);
            readAfresh(*f);
            write(*f);
            pvtest::expectWrittenBack(*dev, asStarted, rows);
        }
    }

    template <typename Form>
    void signBitRound(devsim::Model sim, int row)
    {
        SCOPED_TRACE(row);
        std::vector<Row> held;
        for (auto [first, count] : {std::pair<uint16_t, uint16_t>{2000, 9}, {2010, 11}, {2050, 3}})
            for (uint16_t r = first; r < first + count; ++r)
                held.push_back({"", r, 0x8000, 0x8000});
        auto f = openOn<Form>(sim, row, held);
        read(*f);
        write(*f);
        const QStringList firstWrite = pvtest::hexLog(*dev);
        for (uint16_t r : {2000, 2001, 2017, 2018})
            EXPECT_EQ(dev->reg(r), 0x8000) << r;

        readAfresh(*f);
        EXPECT_EQ(f->DeviceRecord.Parameters.Filter, 1.0f); // as the write sent it
        const QString path = saveInto(*f, QStringLiteral("signbit.dat"));
        TLimitDeviceData filed;
        InitDeviceRecord(f->LimitModel, filed);
        ASSERT_TRUE(LoadDataFile(f->LimitModel, path, filed).ok());
        EXPECT_EQ(filed.Parameters.Input, 0);
        EXPECT_EQ(filed.Parameters.SignalKind, 0x80);
        EXPECT_EQ(filed.Parameters.Alarm, 0x8000);
        EXPECT_EQ(filed.Parameters.MinLimit, int16_t(0x8000));
        EXPECT_EQ(filed.Parameters.MaxLimit, int16_t(0x8000));

        f.reset();
        auto g = openOn<Form>(sim, row, {});
        script.clearShown();
        openFile(*g, path);
        write(*g);
        EXPECT_EQ(pvtest::hexLog(*dev), firstWrite);
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(ZVReadBack, ZV58300UntouchedGoesBackAsItCame)
{
    run<TZV58300Form>(devsim::Model::ZV58300, 7, Zv58300Rows, [](TZV58300Form &f, bool) {
        TZV58300Controls &c = *f.Settings;
        EXPECT_EQ(c.Shared->WirkrichtungRadioGroup->itemIndex(), -1); // item := 3: none
        EXPECT_TRUE(c.RadioButtonTeachInOFF->isChecked());            // any other value: "Aus"
        EXPECT_EQ(c.ComboBoxMWZ->currentIndex(), zv58300::UnitPercent); // relay drive above 0
        EXPECT_EQ(c.FloatSpinEditHyst->value(), c.FloatSpinEditHyst->maximum());
        EXPECT_EQ(c.Shared->AlarmRadioGroup->itemIndex(), zv58300::AlarmMax); // from the limits
    });
}

TEST_F(ZVReadBack, ZV58500UntouchedGoesBackAsItCame)
{
    run<TZV58500Form>(devsim::Model::ZV58500, 8, Zv58500Rows, [](TZV58500Form &f, bool) {
        TZV585700Controls &c = *f.Settings;
        EXPECT_EQ(c.Shared->AlarmRadioGroup->itemIndex(), -1);
        EXPECT_EQ(c.Shared->WirkrichtungRadioGroup->itemIndex(), -1);
        EXPECT_TRUE(c.RadioButtonFilterON->isChecked()); // 50.0 is not below 10.0
        EXPECT_EQ(c.EingangComboBox->currentIndex(), zv585700::Input5A);
        EXPECT_EQ(c.FloatSpinEditHystMax->value(), c.FloatSpinEditHystMax->maximum());
    });
}

TEST_F(ZVReadBack, ZV58700UntouchedGoesBackAsItCame)
{
    run<TZV58700Form>(devsim::Model::ZV58700, 9, Zv58700Rows, [](TZV58700Form &f, bool) {
        TZV585700Controls &c = *f.Settings;
        EXPECT_EQ(c.Shared->AlarmRadioGroup->itemIndex(), -1);
        EXPECT_EQ(c.Shared->FloatSpinEditMin->value(), c.Shared->FloatSpinEditMin->minimum());
    });
}

// A word the window shows no item for goes back whole, its high byte too, so
// that a second untouched round (read, write, read, write) sends what the
// first sent: the alarm word with both limits beside it, the ZV58300's input
// code, the direction of action.
TEST_F(ZVReadBack, ASecondUntouchedRoundSendsWhatTheFirstSent)
{
    const Row zv58500[] = {{"alarm word $0100 of no item", 2001, 0x0100, 0x0100},
                           {"MIN limit beside it", 2017, 1234, 1234},
                           {"MAX limit beside it", 2018, 4500, 4500},
                           {"contact word $0200", 2011, 0x0200, 0x0200}};
    const Row zv58300[] = {{"input code $0100 of no row", 2000, 0x0100, 0x0100},
                           {"contact word $0100", 2011, 0x0100, 0x0100}};
    const Row zv58700[] = {{"alarm word $0200 of no item", 2001, 0x0200, 0x0200},
                           {"MAX limit beside it", 2018, 2640, 2640},
                           {"input range 1 beside it", 2000, 0x0001, 0x0001}};
    twoRounds<TZV58500Form>(devsim::Model::ZV58500, 8, zv58500);
    twoRounds<TZV58300Form>(devsim::Model::ZV58300, 7, zv58300);
    twoRounds<TZV58700Form>(devsim::Model::ZV58700, 9, zv58700);
}

// A device whose words are all $8000: read, written untouched, read again and
// filed, the file holds what the device held (the alarm word of no item, MAX
// $8000 beside it, signal kind $80 and input 0), and opened in a new window
// it writes what the first write sent.
TEST_F(ZVReadBack, AllWordsSignBitSurviveAWriteAndAFile)
{
    signBitRound<TZV58500Form>(devsim::Model::ZV58500, 8);
    signBitRound<TZV58700Form>(devsim::Model::ZV58700, 9);
}

// A read and a file opened start afresh: what the user changed before, in a
// window that had shown no record yet or in one that had, no longer counts
// as changed, and the untouched write sends the device's words and then the
// file's, every setting's mark, each delay word's own and the tag's included.
TEST_F(ZVReadBack, WhatTheUserChangedBeforeAReadOrAFileNoLongerCounts)
{
    using limit::TSetting;
    const auto zv58300 = [](TZV58300Form &f) {
        TZV58300Controls &c = *f.Settings;
        choose(c.EingangComboBox, 3);
        choose(c.ComboBoxMWZ, zv58300::UnitPhysical);
        editAnew(c.FloatSpinEditHyst, 1.0);
        c.RadioButtonTeachIN1->click();
        changeShared(f);
        f.MenuUeberwachungMB->trigger();
    };
    const auto zv585700 = [](TZV585700Form &f) {
        TZV585700Controls &c = *f.Settings;
        if (c.EingangComboBox) {
            choose(c.EingangComboBox, zv585700::InputShunt);
            editAnew(c.FloatSpinEditShuntV, 75.0);
        }
        choose(c.ComboBoxACDC, zv585700::ModeACTrueRms);
        c.RadioButtonFilterOFF->click();
        editAnew(c.FloatSpinEditHystMin, 5.0);
        editAnew(c.FloatSpinEditHystMax, 5.0);
        changeShared(f);
    };
    const std::vector<TSetting> common = {TSetting::Min,       TSetting::Max,        TSetting::Hyst,
                                          TSetting::Alarm,     TSetting::Contact,    TSetting::Delay,
                                          TSetting::OnDelay,   TSetting::OffDelay,   TSetting::MinOnTime,
                                          TSetting::MaxOnTime, TSetting::FaultItems, TSetting::FaultDelay,
                                          TSetting::FaultMinTime};
    auto own = [&common](std::initializer_list<TSetting> more) {
        std::vector<TSetting> all = common;
        all.insert(all.end(), more);
        return all;
    };
    changedBefore<TZV58300Form>(devsim::Model::ZV58300, 7, Zv58300Rows, zv58300,
                                own({TSetting::Input, TSetting::Unit, TSetting::TeachIn}));
    changedBefore<TZV58500Form>(devsim::Model::ZV58500, 8, Zv58500Rows, zv585700,
                                own({TSetting::Input, TSetting::Shunt, TSetting::SignalKind, TSetting::Filter,
                                     TSetting::HystMax, TSetting::Startup}));
    changedBefore<TZV58700Form>(devsim::Model::ZV58700, 9, Zv58700Rows, zv585700,
                                own({TSetting::SignalKind, TSetting::Filter, TSetting::HystMax, TSetting::Startup}));
}

// What the user changes goes by the controls, the rest as it came: N/C
// chosen and a new tag typed write contact 1 and the tag filled with blanks;
// a tag pasted with a control character is taken as the edit holds it.
TEST_F(ZVReadBack, WhatTheUserChangesGoesByTheControls)
{
    const Row held[] = {{"teach-in 5", 2002, 5, 0}, {"contact word 3", 2011, 3, 1},
                        {"hysteresis 5000", 2019, 5000, 5000}, {"tag", 5150, 0x4C53, 0x5454},
                        {"tag", 5151, 0x2D34, 0x0731}, {"tag", 5152, 0x3731, 0x2032}, {"tag", 5153, 0x3100, 0x2020}};
    const std::vector<QByteArray> asStarted = writeAsStarted<TZV58300Form>(devsim::Model::ZV58300, 7);
    auto f = openOn<TZV58300Form>(devsim::Model::ZV58300, 7, held);
    read(*f);
    f->Settings->Shared->WirkrichtungRadioGroup->button(1)->click();
    type(*f->EditMessStelle, QStringLiteral("TT\u00071 2"));
    write(*f);
    pvtest::expectWrittenBack(*dev, asStarted, held);
}

namespace {

// A register before the read, after the write that follows the user's
// change, after the write of a window that showed the record anew, and after
// that of a window that showed it from the file and switched the language.
struct ChangeRow {
    const char *what;
    uint16_t reg;
    uint16_t held;
    uint16_t byUser;
    uint16_t untouched;
    uint16_t switched = untouched;
};

} // namespace

class ZVUserChange : public ZVReadBack {
protected:
    // The ZV58500 behind an external shunt: the 150 mV input to the device
    // and the shunt's floats, 20.0 A and the voltage's high word (read, and
    // as the user's change sends it), then the rows of the case and the
    // fault mask, whose "keine Versorgung" the language switch checks.
    static std::vector<ChangeRow> shuntRows(uint16_t volts, uint16_t byUser, std::initializer_list<ChangeRow> rows)
    {
        std::vector<ChangeRow> all = {{"external shunt: the 150 mV input", 2000, 0x0001, 0x0001, 0x0001},
                                      {"shunt voltage", 2005, volts, byUser, volts},
                                      {"", 2006, 0, 0, 0},
                                      {"at 20.0 A", 2007, 0x41A0, 0x41A0, 0x41A0},
                                      {"", 2008, 0, 0, 0}};
        all.insert(all.end(), rows);
        all.push_back({"fault mask, then \"keine Versorgung\" checked by the language switch", 2050, 0x0004, 0x0004,
                       0x0004, 0x0014});
        return all;
    }

    // Read, the user's change, write: the rows as the user left them. The
    // record read again, or the file of the first read opened, and written
    // untouched: the rows as they came, whatever the user did before.
    template <typename Form>
    void run(devsim::Model sim, int row, std::span<const ChangeRow> rows, const std::function<void(Form &)> &change)
    {
        const auto as = [&rows](uint16_t ChangeRow::*written) {
            std::vector<Row> out;
            for (const ChangeRow &r : rows)
                out.push_back({r.what, r.reg, r.held, r.*written});
            return out;
        };
        const std::vector<Row> byUser = as(&ChangeRow::byUser), untouched = as(&ChangeRow::untouched),
                               switched = as(&ChangeRow::switched);
        const std::vector<QByteArray> asStarted = writeAsStarted<Form>(sim, row);
        auto f = openOn<Form>(sim, row, untouched);
        read(*f);
        const QString path = saveInto(*f, QStringLiteral("read.dat"));
        change(*f);
        write(*f);
        {
            SCOPED_TRACE("changed by the user");
            pvtest::expectWrittenBack(*dev, asStarted, byUser);
        }

        pvtest::holdRows(*dev, untouched);
        change(*f);
        script.answerModal(TDialogForm::ResultNo); // the changes are not saved
        read(*f);
        write(*f);
        {
            SCOPED_TRACE("read again");
            pvtest::expectWrittenBack(*dev, asStarted, untouched);
        }

        change(*f);
        script.answerModal(TDialogForm::ResultNo); // not saved
        script.answerModal(TDialogForm::ResultNo); // not sent
        openFile(*f, path);
        // Nor does a language switch, which fills the lists anew, change
        // anything but "keine Versorgung", which the ZV58500 and ZV58700
        // check with their texts: shown, it goes out.
        f->MenuItem11Click(f->LanguageItems[1]);
        f->MenuItem11Click(f->LanguageItems[0]);
        write(*f);
        {
            SCOPED_TRACE("the file opened, the language switched");
            pvtest::expectWrittenBack(*dev, asStarted, switched);
        }
    }
};

// What the user changes goes out, also when the change ends on what the
// window showed: a choice the record's word has no item for (a code of no
// row, shown as row 0; a signal kind of no item, shown as none) changed away
// and back, and an edit showing a word beyond it at its limit changed and
// back. What nobody touched goes back as read, beyond its edit as well. A
// tag typed back to the text shown goes back as read: its control character,
// shown as a blank, cannot be typed.
TEST_F(ZVUserChange, AChangeBackToWhatTheWindowShowedGoesOut)
{
    const ChangeRow zv58300[] = {
        {"input code 17 shown as row 0: row 3 chosen and row 0 again", 2000, 17, 0, 17},
        {"hysteresis 5000 at the edit's maximum, changed and back", 2019, 5000, 1000, 5000},
        {"MAX limit beyond its edit, untouched: with row 0's code, as the edit shows it", 2018, 30000, 1100, 30000},
        {"ON delay 0.3 s changed and back", 2014, 3, 3, 3},
        {"OFF delay $FFFE beyond its edit, untouched", 2015, 0xFFFE, 0xFFFE, 0xFFFE},
        {"tag LS<BEL>1, shown as LS 1, typed over and back to it: as read", 5150, 0x4C53, 0x4C53, 0x4C53},
        {"tag", 5151, 0x0731, 0x0731, 0x0731},
        {"tag", 5152, 0x2020, 0x2020, 0x2020},
        {"tag", 5153, 0x2020, 0x2020, 0x2020},
        {"tag", 5154, 0x2020, 0x2020, 0x2020},
        {"tag", 5155, 0x2020, 0x2020, 0x2020},
        {"tag", 5156, 0x2020, 0x2020, 0x2020},
        {"tag", 5157, 0x2020, 0x2020, 0x2020},
    };
    run<TZV58300Form>(devsim::Model::ZV58300, 7, zv58300, [](TZV58300Form &f) {
        TZV58300Controls &c = *f.Settings;
        choose(c.EingangComboBox, 3);
        choose(c.EingangComboBox, 0);
        edit(c.FloatSpinEditHyst, 50.0);
        edit(c.FloatSpinEditHyst, c.FloatSpinEditHyst->maximum());
        edit(c.Shared->FloatSpinEditOnDelay, 1.3);
        edit(c.Shared->FloatSpinEditOnDelay, 0.3);
        const QString shown = f.EditMessStelle->text();
        type(*f.EditMessStelle, QStringLiteral("LS 2"));
        type(*f.EditMessStelle, shown);
    });

    // An edit the user's new input range moves goes as the edit then holds it.
    const ChangeRow zv58300Range[] = {
        {"input +-20 mA: 0 ... 20 mA chosen", 2000, 2, 0, 2},
        {"MAX limit 120 % at the edit's maximum, moved to the new range's 110 %", 2018, 1200, 1100, 1200},
    };
    run<TZV58300Form>(devsim::Model::ZV58300, 7, zv58300Range,
                      [](TZV58300Form &f) { choose(f.Settings->EingangComboBox, 0); });

    // A new input range that holds what an edit showed at its limit shows the
    // record's value whole, and that goes out; beyond the new range too, the
    // edit stands at the limit nearest to it, as a read shows it.
    const ChangeRow zv58300Widened[] = {
        {"input 0 ... 20 mA: +-20 mA chosen", 2000, 0, 2, 0},
        {"alarm word: the MIN alarm the limits give", 2001, 1, 0, 0},
        {"MIN 115.0 %, beyond 0 ... 20 mA's 110 %, within +-20 mA's 120 %", 2017, 1150, 1150, 1150},
        {"MAX off", 2018, 0x7FFF, 0x7FFF, 0x7FFF},
        {"hysteresis 250 %, beyond both ranges: as the edit shows it", 2019, 2500, 2000, 2500},
    };
    run<TZV58300Form>(devsim::Model::ZV58300, 7, zv58300Widened, [](TZV58300Form &f) {
        TZV58300Controls &c = *f.Settings;
        choose(c.EingangComboBox, 2);
        EXPECT_EQ(c.Shared->FloatSpinEditMin->value(), 115.0);
        EXPECT_EQ(c.FloatSpinEditHyst->value(), c.FloatSpinEditHyst->maximum());
    });

    // An edit the user did not change keeps the record's value through a row
    // or a unit chosen and chosen back: shown at its limit again, its word
    // goes as read.
    const ChangeRow zv58300Back[] = {
        {"input 0 ... 20 mA, chosen again", 2000, 0, 0, 0},
        {"alarm word: the MIN alarm the limits give", 2001, 1, 0, 0},
        {"relay drive: \"%\", chosen again", 2010, 1, 1, 1},
        {"MIN 115.0 %, shown 110.0: the record's value", 2017, 1150, 1150, 1150},
        {"MAX off", 2018, 0x7FFF, 0x7FFF, 0x7FFF},
    };
    run<TZV58300Form>(devsim::Model::ZV58300, 7, zv58300Back, [](TZV58300Form &f) {
        TZV58300Controls &c = *f.Settings;
        EXPECT_EQ(c.Shared->FloatSpinEditMin->value(), 110.0);
        choose(c.EingangComboBox, 2);
        EXPECT_EQ(c.Shared->FloatSpinEditMin->value(), 115.0);
        choose(c.EingangComboBox, 0);
        EXPECT_EQ(c.Shared->FloatSpinEditMin->value(), 110.0);
    });
    run<TZV58300Form>(devsim::Model::ZV58300, 7, zv58300Back, [](TZV58300Form &f) {
        TZV58300Controls &c = *f.Settings;
        choose(c.ComboBoxMWZ, zv58300::UnitPhysical);
        EXPECT_EQ(c.Shared->FloatSpinEditMin->value(), 22.0);
        choose(c.ComboBoxMWZ, zv58300::UnitPercent);
        EXPECT_EQ(c.Shared->FloatSpinEditMin->value(), 110.0);
    });

    const ChangeRow zv58500[] = {
        {"signal kind 5 of no item: AC chosen and DC again", 2000, 0x0500, 0x0000, 0x0500},
        {"MAX hysteresis 5000 at the edit's maximum, changed and back", 2020, 5000, 1000, 5000},
        {"minimum ON time beyond its edit, untouched", 2012, 65000, 65000, 65000},
        {"start-up delay 0.5 s below its edit; the ON delay changed and back", 2016, 5, 5, 5},
        {"alarm word 7 of no item", 2001, 7, 7, 7},
        {"MIN limit beside it, untouched", 2017, 1500, 1500, 1500},
        {"MAX limit typed", 2018, 4500, 3000, 4500},
        {"fault mask without \"keine Versorgung\": its items', then checked by the language switch", 2050, 0x0007,
         0x0004, 0x0004, 0x0014},
    };
    run<TZV58500Form>(devsim::Model::ZV58500, 8, zv58500, [](TZV58500Form &f) {
        TZV585700Controls &c = *f.Settings;
        choose(c.ComboBoxACDC, zv585700::ModeACAverage);
        choose(c.ComboBoxACDC, zv585700::ModeDC);
        edit(c.FloatSpinEditHystMax, 50.0);
        edit(c.FloatSpinEditHystMax, c.FloatSpinEditHystMax->maximum());
        edit(c.Shared->FloatSpinEditOnDelay, 1.5);
        edit(c.Shared->FloatSpinEditOnDelay, 0.5);
        EXPECT_TRUE(c.Shared->FloatSpinEditMax->isEnabled());
        edit(c.Shared->FloatSpinEditMax, 3.0);
    });

    // On the ZV58500 too, an edit the user did not change keeps the record's
    // value through an input chosen and chosen back, while it shows what it
    // showed for the record.
    const ChangeRow zv58500Back[] = {
        {"input 5 A, chosen again", 2000, 0x0000, 0x0000, 0x0000},
        {"alarm word: MIN", 2001, 0, 0, 0},
        {"MIN 7.000 A, shown at the edit's limit: the record's value", 2017, 7000, 7000, 7000},
        {"MAX: off with the MIN alarm", 2018, 2500, 0x7FFF, 0x7FFF},
        {"fault mask, then \"keine Versorgung\" checked by the language switch", 2050, 0x0004, 0x0004, 0x0004,
         0x0014},
    };
    run<TZV58500Form>(devsim::Model::ZV58500, 8, zv58500Back, [](TZV58500Form &f) {
        TZV585700Controls &c = *f.Settings;
        const double shown = c.Shared->FloatSpinEditMin->value();
        EXPECT_LT(shown, 7.0);
        choose(c.EingangComboBox, zv585700::Input150mV);
        choose(c.EingangComboBox, zv585700::Input5A);
        EXPECT_EQ(c.Shared->FloatSpinEditMin->value(), shown);
    });

    // MAX off is no point to measure: MIN typed beside an alarm word of no
    // item needs the 75 V range.
    const ChangeRow zv58700MaxOff[] = {
        {"input range 0, signal kind DC", 2000, 0x0000, 0x0000, 0x0000},
        {"alarm word 3 of no item", 2001, 3, 3, 3},
        {"MIN limit typed: 21.70 V", 2017, 2300, 2170, 2300},
        {"MAX off", 2018, 0x7FFF, 0x7FFF, 0x7FFF},
        {"fault mask, then \"keine Versorgung\" checked by the language switch", 2050, 0x0000, 0x0000, 0x0000,
         0x0010},
    };
    run<TZV58700Form>(devsim::Model::ZV58700, 9, zv58700MaxOff,
                      [](TZV58700Form &f) { edit(f.Settings->Shared->FloatSpinEditMin, 21.7); });

    const ChangeRow zv58700[] = {
        {"signal kind 3 of no item: AC chosen and DC again; the input range the limits need", 2000, 0x0302,
         0x0002, 0x0302},
        {"MIN limit below its edit, changed and back to the edit's minimum", 2017, 0x8000, uint16_t(-30000),
         0x8000},
        {"MIN hysteresis 0xFFFF at the edit's maximum, changed and back", 2019, 0xFFFF, 10000, 0xFFFF},
        {"start-up delay beyond its edit, untouched", 2016, 10000, 10000, 10000},
        {"alarm word 3 of no item", 2001, 3, 3, 3},
        {"MAX limit beside it, untouched", 2018, 2640, 2640, 2640},
        {"fault mask of no item, then \"keine Versorgung\" checked by the language switch", 2050, 0x0003, 0x0000,
         0x0000, 0x0010},
    };
    run<TZV58700Form>(devsim::Model::ZV58700, 9, zv58700, [](TZV58700Form &f) {
        TZV585700Controls &c = *f.Settings;
        choose(c.ComboBoxACDC, zv585700::ModeACTrueRms);
        choose(c.ComboBoxACDC, zv585700::ModeDC);
        edit(c.Shared->FloatSpinEditMin, -200.0);
        edit(c.Shared->FloatSpinEditMin, c.Shared->FloatSpinEditMin->minimum());
        edit(c.FloatSpinEditHystMin, 50.0);
        edit(c.FloatSpinEditHystMin, c.FloatSpinEditHystMin->maximum());
    });
}

// A switching point the user did not change stands for the record's word
// while every word that decides what it means (the alarm kind, the ZV58300's
// row and unit, the ZV58500's input and shunt) goes out as read, through a
// choice changed and changed back too; the edit then shows the record's
// point as the read did. Once one of them goes out otherwise, the point goes
// as its edit shows it, converted by what goes out. The ZV58700's input
// range goes back as read while the words it is worked out from do.
TEST_F(ZVUserChange, APointNobodyChangedKeepsItsMeaningWhileWhatDecidesItGoesOutAsRead)
{
    // The alarm kind clicked away and back, no edit touched: the limits
    // stand for the record's words, which the edits show cut or rounded.
    const auto alarmAndBack = [](int away, int back) {
        return [away, back](TLimitSettingsForm &f) {
            f.Controls->AlarmRadioGroup->button(away)->click();
            f.Controls->AlarmRadioGroup->button(back)->click();
        };
    };
    const struct {
        ChangeRow rows[5];
        int away, back;
    } zv58300AlarmBack[] = {
        {{{"input 0 ... 20 mA in %", 2000, 0, 0, 0},
          {"alarm word: MIN", 2001, 0, 0, 0},
          {"relay drive: \"%\"", 2010, 1, 1, 1},
          {"MIN 115.0 %, shown 110.0: MAX and MIN again, as read", 2017, 1150, 1150, 1150},
          {"MAX off", 2018, 0x7FFF, 0x7FFF, 0x7FFF}},
         zv58300::AlarmMax, zv58300::AlarmMin},
        {{{"input 0 ... 20 mA in %", 2000, 0, 0, 0},
          {"alarm word: MIN/MAX", 2001, 0, 0, 0},
          {"relay drive: \"%\"", 2010, 1, 1, 1},
          {"MIN 115.0 %, shown 110.0: MIN and MIN/MAX again, as read", 2017, 1150, 1150, 1150},
          {"MAX 3000.0 %, shown 110.0: as read", 2018, 30000, 30000, 30000}},
         zv58300::AlarmMin, zv58300::AlarmMinMax},
        {{{"input 0 ... 20 mA in mA", 2000, 0, 0, 0},
          {"alarm word: MAX", 2001, 1, 1, 1},
          {"relay drive: mA", 2010, 0, 0, 0},
          {"MIN off", 2017, 0x8001, 0x8001, 0x8001},
          {"MAX 12.345 mA, shown 12.35: MIN and MAX again, as read", 2018, 12345, 12345, 12345}},
         zv58300::AlarmMin, zv58300::AlarmMax},
    };
    for (const auto &c : zv58300AlarmBack)
        run<TZV58300Form>(devsim::Model::ZV58300, 7, c.rows, alarmAndBack(c.away, c.back));
    const ChangeRow zv58500MinBack[] = {
        {"input 5 A", 2000, 0x0000, 0x0000, 0x0000},
        {"alarm word: MIN", 2001, 0, 0, 0},
        {"MIN 7.000 A, shown 5.600: MAX and MIN again, as read", 2017, 7000, 7000, 7000},
        {"MAX: off with the MIN alarm", 2018, 2500, 0x7FFF, 0x7FFF},
        {"fault mask, then \"keine Versorgung\" checked by the language switch", 2050, 0x0004, 0x0004, 0x0004,
         0x0014},
    };
    run<TZV58500Form>(devsim::Model::ZV58500, 8, zv58500MinBack,
                      alarmAndBack(zv585700::AlarmMax, zv585700::AlarmMin));
    const ChangeRow zv58700MinBack[] = {
        {"input range 0, DC", 2000, 0x0000, 0x0000, 0x0000},
        {"alarm word: MIN", 2001, 0, 0, 0},
        {"MIN 21.61 V, shown 21.6: MAX and MIN again, as read", 2017, 2161, 2161, 2161},
        {"MAX off", 2018, 0x7FFF, 0x7FFF, 0x7FFF},
        {"fault mask, then \"keine Versorgung\" checked by the language switch", 2050, 0x0000, 0x0000, 0x0000,
         0x0010},
    };
    run<TZV58700Form>(devsim::Model::ZV58700, 9, zv58700MinBack,
                      alarmAndBack(zv585700::AlarmMax, zv585700::AlarmMin));

    // A ZV58500 input or shunt chosen back to the one read: the edit nobody
    // changed shows the record's point again, and its word goes as read.
    const ChangeRow zv58500Beyond[] = {
        {"input 150 mV", 2000, 0x0001, 0x0001, 0x0001},
        {"no shunt", 2005, 0, 0, 0},
        {"no shunt", 2007, 0, 0, 0},
        {"alarm word: MAX", 2001, 1, 1, 1},
        {"MIN off", 2017, 0x8001, 0x8001, 0x8001},
        {"MAX 200.00 mV, shown 165.00: 5 A and 150 mV again, as read", 2018, 20000, 20000, 20000},
        {"fault mask, then \"keine Versorgung\" checked by the language switch", 2050, 0x0004, 0x0004, 0x0004,
         0x0014},
    };
    run<TZV58500Form>(devsim::Model::ZV58500, 8, zv58500Beyond, [](TZV58500Form &f) {
        TZV585700Controls &c = *f.Settings;
        choose(c.EingangComboBox, zv585700::Input5A);
        EXPECT_EQ(c.Shared->FloatSpinEditMax->value(), 5.6);
        choose(c.EingangComboBox, zv585700::Input150mV);
        EXPECT_EQ(c.Shared->FloatSpinEditMax->value(), 165.0);
    });
    // 60 mV at 20 A: MIN 165.00 mV is 55.00 A, the edit's end.
    const std::vector<ChangeRow> zv58500ShuntEnd = shuntRows(
        0x4270, 0x4270,
        {{"alarm word: MIN", 2001, 0, 0, 0},
         {"MIN 55.00 A, the edit's end: the shunt chosen back, as read", 2017, 16500, 16500, 16500},
         {"MAX: off with the MIN alarm", 2018, 2500, 0x7FFF, 0x7FFF}});
    run<TZV58500Form>(devsim::Model::ZV58500, 8, zv58500ShuntEnd, [](TZV58500Form &f) {
        TZV585700Controls &c = *f.Settings;
        c.FloatSpinEditShuntV->stepUp();
        EXPECT_EQ(c.Shared->FloatSpinEditMin->value(), 54.1); // 165 mV at 61 mV / 20 A
        c.FloatSpinEditShuntV->stepDown();
        EXPECT_EQ(c.Shared->FloatSpinEditMin->value(), 55.0);
    });
    run<TZV58500Form>(devsim::Model::ZV58500, 8, zv58500ShuntEnd, [](TZV58500Form &f) {
        TZV585700Controls &c = *f.Settings;
        choose(c.EingangComboBox, zv585700::Input5A);
        choose(c.EingangComboBox, zv585700::InputShunt);
        EXPECT_EQ(c.FloatSpinEditShuntV->value(), 60.0);
        EXPECT_EQ(c.Shared->FloatSpinEditMin->value(), 55.0);
    });
    // A shunt read beyond its edit (200 mV, shown 150.0) and stepped down and
    // up goes out as the edit shows it, and so does the point with it: the
    // 3.00 A shown, at 150 mV.
    run<TZV58500Form>(devsim::Model::ZV58500, 8,
                      shuntRows(0x4348, 0x4316,
                                {{"alarm word: MAX", 2001, 1, 1, 1},
                                 {"MIN off", 2017, 0x8001, 0x8001, 0x8001},
                                 {"MAX 30.00 mV, 3.00 A: 22.50 mV at 150 mV", 2018, 3000, 2250, 3000}}),
                      [](TZV58500Form &f) {
                          TZV585700Controls &c = *f.Settings;
                          EXPECT_EQ(c.FloatSpinEditShuntV->value(), 150.0);
                          c.FloatSpinEditShuntV->stepDown();
                          c.FloatSpinEditShuntV->stepUp();
                          EXPECT_EQ(c.Shared->FloatSpinEditMax->value(), 3.0);
                      });
    // MAX typed beside that shunt, the shunt untouched: the shunt goes out as
    // read, and the point is converted by it.
    run<TZV58500Form>(devsim::Model::ZV58500, 8,
                      shuntRows(0x4348, 0x4348,
                                {{"alarm word: MAX", 2001, 1, 1, 1},
                                 {"MIN off", 2017, 0x8001, 0x8001, 0x8001},
                                 {"MAX 3.50 A typed: 35.00 mV at 200 mV", 2018, 3000, 3500, 3000}}),
                      [](TZV58500Form &f) { edit(f.Settings->Shared->FloatSpinEditMax, 3.5); });

    // The ZV58700's input range, which no control shows, goes back as read
    // while the alarm word, the limits and the hystereses go out as read,
    // also where they would need another range (an AC chosen and DC again
    // leaves them as read).
    const auto acAndBack = [](TZV58700Form &f) {
        choose(f.Settings->ComboBoxACDC, zv585700::ModeACTrueRms);
        choose(f.Settings->ComboBoxACDC, zv585700::ModeDC);
    };
    const ChangeRow zv58700Range[][5] = {
        {{"window alarm: input range 2, DC", 2000, 0x0002, 0x0002, 0x0002},
         {"alarm word: window", 2001, 2, 2, 2},
         {"LOW 21.60 V", 2017, 2160, 2160, 2160},
         {"HIGH off", 2018, 0x7FFF, 0x7FFF, 0x7FFF},
         {"fault mask, then \"keine Versorgung\" checked by the language switch", 2050, 0, 0, 0, 0x0010}},
        {{"window alarm: input range 2, DC", 2000, 0x0002, 0x0002, 0x0002},
         {"alarm word: window", 2001, 2, 2, 2},
         {"LOW off", 2017, 0x8001, 0x8001, 0x8001},
         {"HIGH 26.40 V", 2018, 2640, 2640, 2640},
         {"fault mask, then \"keine Versorgung\" checked by the language switch", 2050, 0, 0, 0, 0x0010}},
        {{"MIN alarm: input range 2, DC", 2000, 0x0002, 0x0002, 0x0002},
         {"alarm word: MIN", 2001, 0, 0, 0},
         {"MIN 21.60 V", 2017, 2160, 2160, 2160},
         {"MAX off", 2018, 0x7FFF, 0x7FFF, 0x7FFF},
         {"fault mask, then \"keine Versorgung\" checked by the language switch", 2050, 0, 0, 0, 0x0010}},
    };
    for (const auto &rows : zv58700Range)
        run<TZV58700Form>(devsim::Model::ZV58700, 9, rows, acAndBack);

}

// The shunt read beyond its edit, stepped down and up, saved and written:
// the file holds what the write sends, and read back, the window shows the
// switching point it showed before the write.
TEST_F(ZVUserChange, AShuntSteppedBackToItsEditsEndReadsBackWithThePointShown)
{
    const Row held[] = {{"external shunt: the 150 mV input", 2000, 0x0001, 0x0001},
                        {"shunt 200.0 mV", 2005, 0x4348, 0x4316},
                        {"", 2006, 0, 0},
                        {"at 20.0 A", 2007, 0x41A0, 0x41A0},
                        {"", 2008, 0, 0},
                        {"alarm word: MAX", 2001, 1, 1},
                        {"MAX 3.00 A", 2018, 3000, 2250}};
    auto f = openOn<TZV58500Form>(devsim::Model::ZV58500, 8, held);
    read(*f);
    TZV585700Controls &c = *f->Settings;
    EXPECT_EQ(c.Shared->FloatSpinEditMax->value(), 3.0);
    c.FloatSpinEditShuntV->stepDown();
    c.FloatSpinEditShuntV->stepUp();
    TLimitDeviceData filed;
    InitDeviceRecord(f->LimitModel, filed);
    ASSERT_TRUE(LoadDataFile(f->LimitModel, saveInto(*f, QStringLiteral("stepped.dat")), filed).ok());
    EXPECT_EQ(filed.Parameters.ShuntVoltage, 150.0f);
    EXPECT_EQ(filed.Parameters.MaxLimit, 2250);
    write(*f);
    for (const Row &r : held)
        EXPECT_EQ(dev->reg(r.reg), r.written) << r.reg;
    readAfresh(*f);
    EXPECT_EQ(c.FloatSpinEditShuntV->value(), 150.0);
    EXPECT_EQ(c.Shared->FloatSpinEditMax->value(), 3.0);
    EXPECT_EQ(c.Shared->Label9->text(), QStringLiteral("A"));
}

// The fault page checks "keine Versorgung" by itself when it opens (and, in
// the ZV58500 and ZV58700, with every language): from then on the window
// shows the item, and its bit goes out, however it came to be checked.
TEST_F(ZVReadBack, TheFaultItemThePageChecksGoesOut)
{
    struct Step {
        const char *what;
        std::function<void(TLimitSettingsForm &)> act;
        uint16_t written; // register 2050
    };
    const auto page = [](TLimitSettingsForm &f) { f.Controls->ButtonMeldeausgang->click(); };
    const auto close = [](TLimitSettingsForm &f) { f.Controls->ButtonFailSet->click(); };
    const auto openedAndClosed = [=](TLimitSettingsForm &f) {
        page(f);
        EXPECT_TRUE(f.Controls->FailItems[limit::noSupplyItem(f.LimitModel)]->isChecked());
        close(f);
    };
    const auto itemOffAndOn = [=](TLimitSettingsForm &f) {
        page(f);
        f.Controls->FailItems[0]->click();
        f.Controls->FailItems[0]->click();
        close(f);
    };
    const auto languages = [](TLimitSettingsForm &f) {
        f.MenuItem11Click(f.LanguageItems[1]);
        f.MenuItem11Click(f.LanguageItems[0]);
    };
    const struct {
        devsim::Model sim;
        int row;
        uint16_t held;
        std::vector<Step> steps;
    } models[] = {
        {devsim::Model::ZV58300, 7, 0x0000,
         {{"nothing done", {}, 0x0000},
          {"the page opened and closed", openedAndClosed, 0x0010},
          {"an item clicked off and on", itemOffAndOn, 0x0010}}},
        {devsim::Model::ZV58700, 9, 0x0008,
         {{"nothing done", {}, 0x0008},
          {"the page opened and closed", openedAndClosed, 0x0018},
          {"an item clicked off and on", itemOffAndOn, 0x0018},
          {"the language switched", languages, 0x0018}}},
    };
    for (const auto &m : models) {
        const std::vector<QByteArray> asStarted = m.sim == devsim::Model::ZV58300
                                                      ? writeAsStarted<TZV58300Form>(m.sim, m.row)
                                                      : writeAsStarted<TZV58700Form>(m.sim, m.row);
        for (const Step &step : m.steps) {
            SCOPED_TRACE(step.what);
            const Row rows[] = {{"fault mask", 2050, m.held, step.written}};
            std::unique_ptr<TLimitSettingsForm> f;
            if (m.sim == devsim::Model::ZV58300)
                f = openOn<TZV58300Form>(m.sim, m.row, rows);
            else
                f = openOn<TZV58700Form>(m.sim, m.row, rows);
            read(*f);
            if (step.act)
                step.act(*f);
            write(*f);
            pvtest::expectWrittenBack(*dev, asStarted, rows);
        }
    }
}

// A record whose shunt voltage is not finite (nothing the window takes gives
// one) stops the write before anything is sent, and the popup names the
// setting as the window labels it, in the program's language.
TEST_F(ZVReadBack, AWriteThatMustStopNamesTheSettingAsTheWindowLabelsIt)
{
    setLanguage("en");
    auto f = openOn<TZV58500Form>(devsim::Model::ZV58500, 8, {});
    f->ApplyLanguage();
    f->DeviceRecord.Parameters.Input = zv585700::InputShunt;
    f->DeviceRecord.Parameters.ShuntVoltage = std::numeric_limits<float>::quiet_NaN();
    f->DeviceRecord.Parameters.ShuntCurrent = 20.0f;
    f->RecordToControls();
    write(*f);
    PopupForm->Timer1->advance(1500);
    EXPECT_EQ(PopupForm->state(), TPopupForm::State::Failed);
    const QString memo = PopupForm->Memo1->toPlainText();
    EXPECT_TRUE(memo.contains(TPopupForm::refusedSettingText(QStringLiteral("External shunt")))) << memo.toStdString();
    for (const QString &request : pvtest::hexLog(*dev))
        EXPECT_FALSE(request.startsWith(QLatin1String("44 10"))) << request.toStdString();
}

namespace {

struct FileRow {
    const char *what;
    std::function<void(TLimitDeviceData &)> spoil;
    std::function<void(TLimitSettingsForm &)> shown; // what the window shows of it
    void (*written)(TLimitParameters &) = nullptr;   // what writing the controls changes
};

template <typename Form>
Form &as(TLimitSettingsForm &f)
{
    return static_cast<Form &>(f);
}

} // namespace

class ZVFileTable : public ZVReadBack {
protected:
    // Each row's file (the window's design record with the row's value)
    // opened in a new window: shown as the row says, written as the record
    // holds it but for what writing the controls changes, saved again as
    // written.
    template <typename Form>
    void run(devsim::Model sim, int row, limit::TLimitModel model, std::span<const FileRow> rows)
    {
        for (const FileRow &r : rows) {
            SCOPED_TRACE(r.what);
            TLimitDeviceData file = limitDesignRecord(model);
            r.spoil(file);
            const QString path = dir.filePath(QStringLiteral("file.dat"));
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(wrapParameterRecord(encodeLimitRecord(model, file)));
            out.close();

            auto f = openOn<Form>(sim, row, {});
            script.clearShown();
            openFile(*f, path);
            r.shown(*f);
            write(*f);
            EXPECT_EQ(PopupForm->state(), TPopupForm::State::Succeeded);
            TLimitParameters p = file.Parameters;
            if (r.written)
                r.written(p);
            const auto device = [this](uint16_t first, size_t count) {
                std::vector<uint16_t> regs;
                for (size_t i = 0; i < count; ++i)
                    regs.push_back(dev->reg(uint16_t(first + i)));
                return regs;
            };
            const std::vector<uint16_t> firstBlock = limitFirstBlockWords(model, p);
            const std::vector<uint16_t> secondBlock = limitSecondBlockWords(model, p);
            EXPECT_EQ(device(2000, firstBlock.size()), firstBlock);
            EXPECT_EQ(device(2010, secondBlock.size()), secondBlock);
            EXPECT_EQ(device(2050, 3), limitFaultBlockWords(p));
            std::vector<uint16_t> tag;
            const auto end = std::find(file.MeasuringPoint.begin(), file.MeasuringPoint.end(), uint8_t(0));
            for (size_t i = 0; i < 16; i += 2) {
                const auto at = [&](size_t k) {
                    return file.MeasuringPoint.begin() + k < end ? file.MeasuringPoint[k] : uint8_t(' ');
                };
                tag.push_back(uint16_t(at(i) << 8 | at(i + 1)));
            }
            EXPECT_EQ(device(5150, 8), tag);

            TLimitDeviceData again;
            InitDeviceRecord(model, again);
            ASSERT_TRUE(LoadDataFile(model, saveInto(*f, QStringLiteral("again.dat")), again).ok());
            EXPECT_EQ(again.Parameters, p);
            EXPECT_EQ(again.MeasuringPoint, file.MeasuringPoint);
        }
    }
};

TEST_F(ZVFileTable, FilesTheReaderTakesLoadShowAndWriteAsTheyStand)
{
    const auto nothing = [](TLimitSettingsForm &) {};
    const FileRow zv58300[] = {
        {"contact word 3", [](TLimitDeviceData &d) { d.Parameters.Contact = 3; },
         [](TLimitSettingsForm &f) {
             EXPECT_EQ(as<TZV58300Form>(f).Settings->Shared->WirkrichtungRadioGroup->itemIndex(), -1);
         }},
        {"teach-in 5", [](TLimitDeviceData &d) { d.Parameters.TeachIn = 5; },
         [](TLimitSettingsForm &f) { EXPECT_TRUE(as<TZV58300Form>(f).Settings->RadioButtonTeachInOFF->isChecked()); },
         [](TLimitParameters &p) { p.TeachIn = 0; }},
        {"hysteresis 5000", [](TLimitDeviceData &d) { d.Parameters.Hysteresis = 5000; },
         [](TLimitSettingsForm &f) {
             QDoubleSpinBox *hyst = as<TZV58300Form>(f).Settings->FloatSpinEditHyst;
             EXPECT_EQ(hyst->value(), hyst->maximum());
         }},
        {"tag holding byte 01",
         [](TLimitDeviceData &d) {
             const uint8_t tag[] = {0x01, 0x4C, 0x53, 0x07, 0x2D, 0x37, 0xE4, 0x85, 0x20};
             d.MeasuringPoint = {};
             std::copy(std::begin(tag), std::end(tag), d.MeasuringPoint.begin());
         },
         [](TLimitSettingsForm &f) { EXPECT_TRUE(f.EditMessStelle->text().startsWith(QStringLiteral(" LS -7"))); }},
        {"input code of no row and fault bits of no item",
         [](TLimitDeviceData &d) {
             d.Parameters.Input = 40;
             d.Parameters.FaultMask = 0x8100;
         },
         [](TLimitSettingsForm &f) {
             EXPECT_TRUE(as<TZV58300Form>(f).Settings->Shared->FailItems[7]->isChecked()); // "Konfigurationsfehler"
         },
         [](TLimitParameters &p) { p.FaultMask = 0x0180; }}, // "Konfigurationsfehler" takes both its bits
    };
    run<TZV58300Form>(devsim::Model::ZV58300, 7, limit::TLimitModel::ZV58300, zv58300);

    const FileRow zv58500[] = {
        {"alarm 7 with both limits, and contact 2",
         [](TLimitDeviceData &d) {
             d.Parameters.Alarm = 7;
             d.Parameters.MinLimit = 1500;
             d.Parameters.MaxLimit = 4500;
             d.Parameters.Contact = 2;
         },
         [](TLimitSettingsForm &f) {
             EXPECT_EQ(as<TZV58500Form>(f).Settings->Shared->AlarmRadioGroup->itemIndex(), -1);
             EXPECT_EQ(as<TZV58500Form>(f).Settings->Shared->WirkrichtungRadioGroup->itemIndex(), -1);
         }},
        {"filter 50 and MIN hysteresis 0",
         [](TLimitDeviceData &d) {
             d.Parameters.Filter = 50.0f;
             d.Parameters.Hysteresis = 0;
         },
         [](TLimitSettingsForm &f) { EXPECT_TRUE(as<TZV58500Form>(f).Settings->RadioButtonFilterON->isChecked()); },
         [](TLimitParameters &p) { p.Filter = 100.0f; }},
    };
    run<TZV58500Form>(devsim::Model::ZV58500, 8, limit::TLimitModel::ZV58500, zv58500);

    const FileRow zv58700[] = {
        {"an input range the limits do not need, kept while they go out as read; a start-up delay beyond its edit",
         [](TLimitDeviceData &d) {
             d.Parameters.Input = 2;
             d.Parameters.StartupDelay = 20000;
         },
         nothing},
    };
    run<TZV58700Form>(devsim::Model::ZV58700, 9, limit::TLimitModel::ZV58700, zv58700);
}
