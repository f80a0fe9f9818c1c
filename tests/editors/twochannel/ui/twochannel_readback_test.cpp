// What a two-channel device holds goes back to it as it came: the window
// that read it writes every register as read, but where the device's own
// rules change it (a field the device takes one byte of goes out as that
// byte, an output's filter as 0), and files it so that the file loads and
// writes the same bytes again. A parameter file loads with whatever its
// registers hold, shows it by the window's rules and writes it. Checked on
// the real windows against the simulated device, byte for byte against the
// write of the device as it started.

#include "devsim_twochannel.h"
#include "editors/twochannel/ui/twochannelcomputepage.h"
#include "editors/twochannel/ui/twochannelcustompage.h"
#include "editors/twochannel/ui/twochannelportpages.h"
#include "editors/twochannel/ui/twochannelwindows.h"
#include "editors/twochannel/zp36500_texts.h"
#include "link/crc.h"
#include "support/devsimlog.h"
#include "support/editorwindowtest.h"
#include "support/writeback.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <bit>
#include <functional>

using namespace pv;
using namespace pv::twochannel;

namespace {

uint16_t word(int16_t v) { return uint16_t(v); }

// The device's image as the simulator starts (mode 0, the set of PC-MODE),
// with registers a device may hold. Each row's value is written back as it
// was read, but where the device takes one byte of a field or keeps an
// output's filter itself.
const pvtest::WriteBackRow Rows[] = {
    {"AI1 range code 1000", 2000, 1000, 1000},
    {"AI1 inversion beyond a byte: its low byte goes out", 2002, 0x0101, 0x0001},
    {"AI1 scaling 9", 2003, 9, 9},
    {"AI1 lower limit -20000", 2060, word(-20000), word(-20000)},
    {"AI1 lower hysteresis -5", 2061, word(-5), word(-5)},
    {"AI1 upper limit 15000", 2062, 15000, 15000},
    {"AI1 upper hysteresis 6000", 2063, 6000, 6000},
    {"AI1 alarm zone 5", 2064, 5, 5},
    {"AI1 group message 2", 2065, 2, 2},
    {"AI1 DO1 inversion: read from its low byte", 2066, 0x0102, 0x0002},
    {"AI2 range code 512", 2100, 512, 512},
    {"AI2 scaling 255 beyond a byte: read from its low byte", 2103, 0x01FF, 0x00FF},
    {"AI2 upper limit $7FFF", 2162, 0x7FFF, 0x7FFF},
    {"AO1 range code $0105", 2400, 0x0105, 0x0105},
    {"AO1 filter: an output's filter goes out as 0", 2401, 50, 0},
    {"AO1 inversion beyond a byte", 2402, 0x0201, 0x0001},
    {"AO1 scaling 5", 2403, 5, 5},
    {"AO1 clipping 7", 2466, 7, 7},
    {"AO2 range code $FFFF", 2500, 0xFFFF, 0xFFFF},
    {"MUL mode beyond a byte", 2812, 0x0101, 0x0001},
    {"controller mode beyond a byte", 2882, 0x0102, 0x0002},
    {"routing sources 40 and 200", 2951, 0x28C8, 0x28C8},
    {"routing sources 99 and 128", 2952, 0x6380, 0x6380},
    {"workflow 2, 0", 2966, 0x0200, 0x0200},
    {"workflow 1, 99", 2967, 0x0163, 0x0163},
    {"workflow 10, 11", 2968, 0x0A0B, 0x0A0B},
    {"data-set name bytes 85 07", 2982, 0x8507, 0x8507},
    {"data-set name bytes 7F 53", 2983, 0x7F53, 0x7F53},
    {"device ids no entry has", 2987, 0x83FF, 0x83FF},
    {"device ids 200 and 12", 2988, 0xC80C, 0xC80C},
};

// What the record holds of those rows, and so the file: every word as read
// (the low byte of the fields the device answers one byte of).
const struct {
    const char *what;
    std::function<bool(const TModeParameterSet &)> holds;
} Held[] = {
    {"AI1 range", [](auto &r) { return r.AI1.Mode == 1000; }},
    {"AI1 inversion", [](auto &r) { return r.AI1.Inverse == 0x0101; }},
    {"AI1 scaling", [](auto &r) { return r.AI1.Scale == 9; }},
    {"AI1 limits", [](auto &r) { return r.AI1.LimitLo == -20000 && r.AI1.LimitHi == 15000; }},
    {"AI1 hystereses", [](auto &r) { return r.AI1.HysteresisLo == -5 && r.AI1.HysteresisHi == 6000; }},
    {"AI1 alarm and group message", [](auto &r) { return r.AI1.Alarm == 5 && r.AI1.Fault == 2; }},
    {"AI2, AO1, AO2 ranges", [](auto &r) { return r.AI2.Mode == 512 && r.AO1.Mode == 0x0105 && r.AO2.Mode == 0xFFFF; }},
    {"AI2 scaling", [](auto &r) { return r.AI2.Scale == 0xFF; }},
    {"AO1 filter as read", [](auto &r) { return r.AO1.Filter == 50; }},
    {"AO1 scaling and clipping", [](auto &r) { return r.AO1.Scale == 5 && r.AO1.Clipping == 7; }},
    {"routing", [](auto &r) { return r.Connections[2] == 40 && r.Connections[3] == 200 && r.Connections[4] == 99
                                     && r.Connections[5] == 128; }},
    {"workflow", [](auto &r) { return r.Workflow[0] == 2 && r.Workflow[3] == 99 && r.Workflow[5] == 11; }},
    {"data-set name bytes", [](auto &r) {
         return r.DataSetName[0] == char(0x85) && r.DataSetName[1] == 0x07 && r.DataSetName[2] == 0x7F;
     }},
    {"the record's ids", [](auto &r) { return r.ParameterIds == TParameterIds{255, 255, 255, 255, 255}; }},
};

// A ZP36500 in the limit switch mode holding a switching point pair the DIP
// table names (1900, 30000) and an alarm zone the page shows as "<Low und >High".
const pvtest::WriteBackRow Mode7Rows[] = {
    {"mode 7", 2989, 0xFF07, 0xFF07},
    {"AI1 lower limit 1900", 2060, 1900, 1900},
    {"AI1 upper limit 30000", 2062, 30000, 30000},
    {"AI1 alarm zone 5", 2064, 5, 5},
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
    std::vector<QByteArray> asStarted(devsim::Model sim, int row)
    {
        return writeAsStarted<Form>(sim, row, [this](devsim::Device &d) { sets = devsim::attachTwoChannel(d); });
    }
    // The window saves its record, opens that file and writes again: the same requests.
    void saveLoadAndWriteAgain(TTwoChannelWindow &f, const QStringList &written)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("again.dat"));
        script.answerFile(path);
        ASSERT_TRUE(f.SaveButtonClick(f.MenuItem5));
        const TModeParameterSet before = f.Editor.record();
        ASSERT_TRUE(f.LoadDataFile(path));
        EXPECT_EQ(f.Editor.record(), before);
        write(f);
        EXPECT_EQ(PopupForm->state(), TPopupForm::State::Succeeded);
        EXPECT_EQ(pvtest::hexLog(*dev), written);
    }
    template <typename Form>
    void readWriteAndSave(devsim::Model sim, int row)
    {
        const std::vector<QByteArray> started = asStarted<Form>(sim, row);
        auto f = openOn<Form>(sim, row, Rows);
        readAndWrite(*f);
        ASSERT_EQ(f->Editor.DeviceHeader.Status, 1);
        EXPECT_FALSE(DeviceModified);
        for (const auto &field : Held)
            EXPECT_TRUE(field.holds(f->Editor.record())) << field.what;
        // Shown by the window's rules: a range code without a row as "0 ... 10 V",
        // a name's control characters as blanks.
        EXPECT_EQ(f->ComboBoxPort1->currentIndex(), 4);
        EXPECT_EQ(f->DatasetNameEdit->text().trimmed(), QStringLiteral("SIM"));
        pvtest::expectWrittenBack(*dev, started, Rows);
        saveLoadAndWriteAgain(*f, pvtest::hexLog(*dev));
    }

    std::shared_ptr<devsim::TwoChannelSets> sets;
};

} // namespace

TEST_F(TwoChannelReadBack, WhatAReadBroughtIsWrittenBackAndFiledAsItCame)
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

// The limit page shows the switching points within its edits and the alarm
// zone by its rule; opened and left with "Abbrechen" it changes nothing. Its
// "OK" stores what the page holds: the points the user did not touch as they
// were, the alarm zone as its radio buttons give it (0 for "<Low und >High").
TEST_F(TwoChannelReadBack, TheLimitPageShowsTheReadPointsAndLeavesThem)
{
    const std::vector<QByteArray> started = asStarted<TZP36500Form>(devsim::Model::ZP36500, 10);
    auto f = openOn<TZP36500Form>(devsim::Model::ZP36500, 10, Mode7Rows);
    read(*f);
    ASSERT_EQ(f->Editor.CurrentMode, 7);
    f->BitBtnCALC->click();
    EXPECT_DOUBLE_EQ(f->ComputePage->FloatSpinEditGwHi->value(), 110.0);
    EXPECT_DOUBLE_EQ(f->ComputePage->FloatSpinEditGwLo->value(), 19.0);
    EXPECT_TRUE(f->ComputePage->RadioButtonAusserhalb->isChecked());
    f->ComputePage->Button6Abbrechen->click();
    write(*f);
    pvtest::expectWrittenBack(*dev, started, Mode7Rows);

    f->BitBtnCALC->click();
    f->ComputePage->Button5Ok->click();
    EXPECT_EQ(f->Editor.record().AI1.LimitLo, 1900);
    EXPECT_EQ(f->Editor.record().AI1.LimitHi, 30000);
    EXPECT_EQ(f->Editor.record().AI1.Alarm, 0);
}

// Files holding what the last round refused: each loads into the window,
// writes what it holds (a float ReadFloatBE does not take as 0), saves, loads
// and writes the same again, and shows it by the window's rules.
TEST_F(TwoChannelReadBack, FilesLoadWriteAndShowWhatTheyHold)
{
    using R = TModeParameterSet;
    using Form = TZP36500Form;
    struct Row {
        const char *what;
        int mode;
        std::function<void(R &)> set;
        qsizetype floatAt; // a float pattern put into the file there, when not 0
        uint32_t floatBits;
        std::vector<std::pair<uint16_t, uint16_t>> written;
        std::function<void(Form &)> shows;
    };
    const auto limitPage = [](double high, bool outside) {
        return [high, outside](Form &f) {
            f.BitBtnCALC->click();
            EXPECT_DOUBLE_EQ(f.ComputePage->FloatSpinEditGwHi->value(), high);
            EXPECT_EQ(f.ComputePage->RadioButtonAusserhalb->isChecked(), outside);
            const R before = f.Editor.record();
            f.ComputePage->Button6Abbrechen->click();
            EXPECT_EQ(f.Editor.record(), before);
        };
    };
    const Row rows[] = {
        {"AI1 alarm zone 2", 7, [](R &r) { r.AI1.Alarm = 2; }, 0, 0, {{2064, 2}}, limitPage(50.0, true)},
        {"AI1 alarm zone 5", 7, [](R &r) { r.AI1.Alarm = 5; }, 0, 0, {{2064, 5}}, limitPage(50.0, true)},
        {"AI1 limits 1900 and 30000", 7,
         [](R &r) {
             r.AI1.LimitLo = 1900;
             r.AI1.LimitHi = 30000;
         },
         0, 0, {{2060, 1900}, {2062, 30000}}, limitPage(110.0, true)},
        {"AI1 scaling 9", 0, [](R &r) { r.AI1.Scale = 9; }, 0, 0, {{2003, 9}},
         [](Form &f) {
             // "Aus"; the page's opening puts 0 into the record.
             f.BitBtnPort1->click();
             EXPECT_EQ(f.PortPages->ComboBoxInScale->currentIndex(), 0);
             f.PortPages->Button1Abbrechen->click();
             EXPECT_EQ(f.Editor.record().AI1.Scale, 0);
         }},
        {"AI1 range code 1000", 0, [](R &r) { r.AI1.Mode = 1000; }, 0, 0, {{2000, 1000}},
         [](Form &f) { EXPECT_EQ(f.ComboBoxPort1->currentText(), QStringLiteral("0 ... 10 V")); }},
        {"customer id 200", 16, [](R &r) { r.ParameterIds = {200, 255, 255, 255, 255}; }, 0, 0,
         {{2987, 0xFFFF}, {2989, 0xFFFF}}, // the device's ids, none before a read; the customer mode
         [](Form &f) {
             // Shown with the file's label line and an empty value box; an id of 255 not at all.
             EXPECT_FALSE(f.CustomPage->EditCustomValue[0]->isHidden());
             EXPECT_EQ(f.CustomPage->EditCustomValue[0]->text(), QString());
             EXPECT_TRUE(f.CustomPage->EditCustomValue[1]->isHidden());
         }},
        {"AI1 zero 1e35", 0, {}, 16 + 8, std::bit_cast<uint32_t>(1e35f), {{2004, 0}, {2005, 0}},
         [](Form &f) { EXPECT_EQ(f.Editor.record().AI1.Zero, 0.0f); }},
        {"AO1 failsafe not a number", 0, {}, 284 + 120, 0x7FC00000u, {{2460, 0}, {2461, 0}},
         [](Form &f) { EXPECT_EQ(f.Editor.record().AO1.Failsafe, 0.0f); }},
    };
    auto f = openOn<Form>(devsim::Model::ZP36500, 10);
    QTemporaryDir dir;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        TwoChannelEditorModel source(TwoChannelModel::ZP36500);
        source.CurrentMode = row.mode;
        source.record().AI1.Zero = 12.5f;
        source.record().AO1.Failsafe = 3.5f;
        if (row.set)
            row.set(source.record());
        source.Customer.Labels = {QStringLiteral("Eigener Wert"), {}, {}, {}, {}};
        QByteArray bytes = source.parameterFileBytes();
        if (row.floatAt) {
            for (int i = 0; i < 4; ++i)
                bytes[row.floatAt + i] = char(row.floatBits >> (24 - 8 * i));
            bytes.chop(2);
            const uint16_t crc = crcModbus(std::span(reinterpret_cast<const uint8_t *>(bytes.constData()),
                                                     size_t(bytes.size())));
            bytes.append(char(crc & 0xFF)).append(char(crc >> 8));
        }
        const QString path = dir.filePath(QStringLiteral("row.dat"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        ASSERT_TRUE(f->LoadDataFile(path)) << script.messages().join(u'\n').toStdString();
        EXPECT_EQ(f->Editor.CurrentMode, row.mode);
        write(*f);
        ASSERT_EQ(PopupForm->state(), TPopupForm::State::Succeeded);
        for (auto [reg, value] : row.written)
            EXPECT_EQ(dev->reg(reg), value) << reg;
        saveLoadAndWriteAgain(*f, pvtest::hexLog(*dev));
        row.shows(*f);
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

// Every read starts without ids: after a read of one device, a read of
// another that fails leaves none of the first one's ids for the write.
TEST_F(TwoChannelReadBack, AFailedReadLeavesNoIdsOfTheDeviceReadBefore)
{
    auto f = openOn<TZP36500Form>(devsim::Model::ZP36500, 10);
    read(*f);
    ASSERT_EQ(f->Editor.DeviceParameterIds, (TParameterIds{0x03, 0xFF, 0x82, 0x0C, 0xFF}));
    // Another device on the line, whose port blocks do not answer.
    dev->setReg(2987, 0x0102);
    dev->setReg(2988, 0x0304);
    dev->addFault({devsim::Fault::Exception, -1, uint8_t(3), uint16_t(2000)});
    read(*f);
    PopupForm->Timer1->advance(6000);
    ASSERT_EQ(PopupForm->state(), TPopupForm::State::Failed);
    EXPECT_EQ(f->Editor.DeviceParameterIds, (TParameterIds{255, 255, 255, 255, 255}));
    dev->clearFaults();
    write(*f);
    ASSERT_EQ(PopupForm->state(), TPopupForm::State::Succeeded);
    EXPECT_EQ(dev->reg(2987), 0xFFFF);
    EXPECT_EQ(dev->reg(2988), 0xFFFF);
    EXPECT_EQ(dev->reg(2989) >> 8, 0xFF);
}

// A ZP36500 working by its DIP switches offers no target set; a write started
// without one stops before it sends a thing, naming the popup's "Datensatz"
// in the program's language. With a set chosen it goes there.
TEST_F(TwoChannelReadBack, AWriteWithoutATargetSetStopsAndNamesIt)
{
    for (const char *lang : {"de", "en", "fr"}) {
        SCOPED_TRACE(lang);
        setLanguage(lang);
        auto f = openOn<TZP36500Form>(devsim::Model::ZP36500, 10);
        dev->setReg(102, 4);
        read(*f);
        ASSERT_EQ(f->Editor.ParameterSet, 4);
        dev->clearLog();
        pvtest::PopupAnswer start;
        f->PutButton->click();
        pvtest::waitForChainEnd(*f);
        PopupForm->Timer1->advance(1500);
        EXPECT_EQ(PopupForm->ComboBox1->currentIndex(), -1);
        EXPECT_EQ(PopupForm->state(), TPopupForm::State::Failed);
        const QString memo = PopupForm->Memo1->toPlainText();
        const QString dataSet = zp36500::rsdatensatz.text();
        EXPECT_EQ(dataSet, lang == std::string("de")   ? QStringLiteral("Datensatz")
                           : lang == std::string("en") ? QStringLiteral("Data set")
                                                       : QStringLiteral("Jeu de données"));
        EXPECT_TRUE(memo.contains(TPopupForm::refusedSettingText(dataSet))) << memo.toStdString();
        EXPECT_FALSE(memo.contains(TPopupForm::failureText(1))) << memo.toStdString();
        // The identification alone: no block, no set selection, no closing command.
        for (const QByteArray &request : dev->requests()) {
            const uint16_t reg = uint16_t(uint8_t(request[2]) << 8 | uint8_t(request[3]));
            EXPECT_NE(request[1], char(0x10)) << request.toHex(' ').toStdString();
            EXPECT_TRUE(request[1] != char(6) || (reg != 1999 && reg != 8212)) << request.toHex(' ').toStdString();
        }
    }
    auto f = openOn<TZP36500Form>(devsim::Model::ZP36500, 10);
    dev->setReg(102, 4);
    read(*f);
    dev->clearLog();
    pvtest::PopupAnswer pick([] { PopupForm->ComboBox1->setCurrentIndex(2); });
    f->PutButton->click();
    pvtest::waitForChainEnd(*f);
    EXPECT_EQ(PopupForm->state(), TPopupForm::State::Succeeded);
    EXPECT_TRUE(pvtest::hexLog(*dev).contains(devsim::withCrc(QByteArray::fromHex("440607cf0002")).toHex(' ')));
}
