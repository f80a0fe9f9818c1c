// What a temperature window reads it writes back as it came, but where the
// window's own rules store another value; and a file that its checks pass
// loads, shows by the window's rules and writes what the record then holds.
// Each row: registers the simulated device holds before the read (or a value
// a file holds), and what the write sends where the record changes.

#include "common/textfield.h"
#include "common/ui/controls.h"
#include "common/ui/dialogform.h"
#include "device.h"
#include "devsim_z81k74100.h"
#include "editors/temperature/parameterfile.h"
#include "editors/temperature/ui/z81k73400form.h"
#include "editors/temperature/ui/z81k74100form.h"
#include "editors/temperature/ui/zk73100form.h"
#include "editors/temperature/ui/zk73300familyform.h"
#include "link/ui/popupform.h"
#include "support/devsimlog.h"
#include "support/writeback.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <bit>
#include <functional>
#include <map>
#include <vector>

using namespace pv;

namespace {

using Regs = std::vector<std::pair<uint16_t, uint16_t>>;

Regs floatAt(uint16_t reg, float value)
{
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    return {{reg, uint16_t(bits >> 16)}, {uint16_t(reg + 1), uint16_t(bits)}};
}
Regs tagOf(const QByteArray &bytes)
{
    Regs regs;
    const QByteArray padded = bytes.leftJustified(16, '\0', true);
    for (int i = 0; i < 8; ++i)
        regs.push_back({uint16_t(5150 + i), uint16_t(uint8_t(padded[2 * i]) << 8 | uint8_t(padded[2 * i + 1]))});
    return regs;
}
Regs operator+(Regs a, const Regs &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Model {
    const char *name;
    devsim::Model sim;
    int row;
    std::vector<std::pair<uint16_t, uint16_t>> written; // register ranges a write sends, first and last
};

const Model kZ81K73400{"Z81K73400", devsim::Model::Z81K73400, 0, {{5004, 5005}, {5150, 5157}}};
const Model kZ81K74100{"Z81K74100", devsim::Model::Z81K74100, 1, {{5100, 5105}, {5107, 5110}, {5200, 5200}, {5207, 5207}, {5150, 5157}}};
const Model kZK73100{"ZK73100", devsim::Model::ZK73100, 2,
                     {{5100, 5105}, {5107, 5110}, {5200, 5204}, {5207, 5207}, {5150, 5157}, {5300, 5378}}};
const Model kZK73300{"ZK73300", devsim::Model::ZK73300, 3, {{5100, 5105}, {5200, 5200}, {5207, 5207}, {5150, 5157}}};
const Model kZK73500{"ZK73500", devsim::Model::ZK73500, 4, {{5100, 5105}, {5200, 5200}, {5207, 5207}, {5150, 5157}}};
const Model kZK73700{"ZK73700", devsim::Model::ZK73700, 5, {{5100, 5105}, {5200, 5200}, {5207, 5207}, {5150, 5157}}};
const Model kZK73900{"ZK73900", devsim::Model::ZK73900, 6, {{5100, 5105}, {5200, 5200}, {5207, 5207}, {5150, 5157}}};

struct Row {
    const char *what;
    const Model &model;
    Regs held;    // before the read
    Regs changed; // what the write sends where the record changed on the way
};

const std::vector<Row> &readRows()
{
    static const std::vector<Row> rows = {
        // Z81K74100 (Pt 100, 3-wire, -50 ... 150 °C, 4 ... 20 mA, lower error value)
        {"resistance sensor with connection 3: 4-Leiter, stored 0", kZ81K74100, {{5101, 3}}, {{5101, 0}}},
        {"error value 2: item 0 shown, nothing changes", kZ81K74100, {{5207, 2}}, {}},
        {"error value 99: item 1 shown and stored", kZ81K74100, {{5207, 99}}, {{5207, 1}}},
        {"output code 12: no item, kept", kZ81K74100, {{5200, 0x000C}}, {}},
        {"characteristic 77 and output 200: characteristic item 1 stored", kZ81K74100, {{5200, 0x4DC8}},
         {{5200, 0x01C8}}},
        {"range beyond Pt 100: moved to the limits", kZ81K74100, floatAt(5102, -1.0e6f) + floatAt(5104, 900.0f),
         floatAt(5102, -200.0f) + floatAt(5104, 850.0f)},
        {"range start 12.5 inside the edits: kept", kZ81K74100, floatAt(5102, 12.5f), {}},
        {"reference temperature and line resistance as they came", kZ81K74100,
         floatAt(5107, 21.37f) + floatAt(5109, 0.123f), {}},
        {"measuring point with byte 01", kZ81K74100, tagOf("TT\x01" "12"), {}},
        {"measuring point FF FE", kZ81K74100, tagOf("\xff\xfe"), {}},
        // ZK73100 (Pt 100, 3-wire, 0 ... 150 °C, 4 ... 20 mA, adjustable 4 ... 20, firmware $0312)
        {"fault value 5: item 1 shown, kept", kZK73100, {{5207, 5}}, {}},
        {"output 10: item 0 shown and stored", kZK73100, {{5200, 0x000A}}, {{5200, 0x0000}}},
        {"characteristic 77: item 1 shown, kept", kZK73100, {{5200, 0x4D01}}, {}},
        {"range end 900: moved to 850", kZK73100, floatAt(5104, 900.0f), floatAt(5104, 850.0f)},
        {"connection 9: item 0 stored", kZK73100, {{5101, 9}}, {{5101, 0}}},
        {"adjustable current beyond its edits: kept", kZK73100,
         Regs{{5200, 0x0009}} + floatAt(5201, -50.0f) + floatAt(5203, 25.0f), {}},
        {"measuring point with byte 01", kZK73100, tagOf("TT\x01" "12"), {}},
        // ZK73300 family
        {"ZK73300 connection 3: the read stores 0", kZK73300, {{5101, 3}}, {{5101, 0}}},
        {"ZK73300 range end 900: moved to 850", kZK73300, floatAt(5104, 900.0f), floatAt(5104, 850.0f)},
        {"ZK73300 error value 2: item 0 shown, kept", kZK73300, {{5207, 2}}, {}},
        {"ZK73300 output 200, characteristic 77: characteristic item stored", kZK73300, {{5200, 0x4DC8}},
         {{5200, 0x01C8}}},
        {"ZK73500 error value 99: item 1 stored", kZK73500, {{5207, 99}}, {{5207, 1}}},
        {"ZK73700 connection 0: the read stores 1", kZK73700, {{5101, 0}}, {{5101, 1}}},
        {"ZK73900 compensation code 1: kept", kZK73900, {{5101, 1}}, {}},
        {"ZK73900 measuring point FF FE", kZK73900, tagOf("\xff\xfe"), {}},
        // Z81K73400: its write sends the word its controls give. Sensor 5 and
        // connection 3 name no item: none is selected, the lists are those of
        // no sensor ("0 °C" code 9, "100 °C" code 11); output 3, falling, the
        // low error value.
        {"word of sensor 5, connection 3, bits 20-31", kZ81K73400, {{5004, 0xFFFF}, {5005, 0xFFFD}},
         {{5004, 0x000F}, {5005, 9u << 5 | 11u << 10}}},
        // Type K with range codes 0, which its lists lack: their first entries.
        {"word 0000 0004", kZ81K73400, {{5004, 0x0000}, {5005, 0x0004}}, {{5004, 0}, {5005, 4u | 1u << 5 | 1u << 10}}},
    };
    return rows;
}

// The tag as every write sends it: the read takes it up to its first zero
// byte without the blanks and control characters around it, the write fills
// it with blanks.
Regs tagAsWritten(const devsim::Device &dev)
{
    QByteArray tag;
    for (uint16_t r = 5150; r <= 5157; ++r)
        tag.append(char(dev.reg(r) >> 8)).append(char(dev.reg(r) & 0xFF));
    tag = tag.left(tag.indexOf('\0') < 0 ? 16 : tag.indexOf('\0'));
    while (!tag.isEmpty() && uint8_t(tag.front()) <= 0x20)
        tag.remove(0, 1);
    while (!tag.isEmpty() && uint8_t(tag.back()) <= 0x20)
        tag.chop(1);
    const Regs regs = tagOf(tag.leftJustified(16, ' '));
    return regs;
}

// A curve point that ends the list goes out as 0 and the end-marker float.
void curveAsWritten(std::map<uint16_t, uint16_t> &regs)
{
    bool ended = false;
    for (int k = 0; k < 21; ++k) {
        const uint16_t first = uint16_t(5313 + 3 * k);
        ended = ended || (regs[first] == 0 && regs[first + 1] == 0x7CF0 && regs[first + 2] == 0xBDC2);
        if (ended) {
            regs[first] = 0;
            regs[uint16_t(first + 1)] = 0x4EF9;
            regs[uint16_t(first + 2)] = 0xE17C;
        }
    }
}

class TemperatureReadBack : public pvtest::WriteBackWindowTest {
protected:
    template <typename Form>
    std::unique_ptr<TTemperatureEditorForm> openTimed(int row)
    {
        auto f = open<Form>(row);
        f->Clock = [] { return QDateTime(QDate(2026, 12, 13), QTime(8, 15, 30)); };
        return f;
    }
    std::unique_ptr<TTemperatureEditorForm> openWindow(const Model &m)
    {
        switch (m.row) {
        case 0: return openTimed<TZ81K73400Form>(0);
        case 1: return openTimed<TZ81K74100Form>(1);
        case 2: return openTimed<TZK73100Form>(2);
        case 3: return openTimed<TZK73300Form>(3);
        case 4: return openTimed<TZK73500Form>(4);
        case 5: return openTimed<TZK73700Form>(5);
        default: return openTimed<TZK73900Form>(6);
        }
    }
    // A new device of the model holding `held`, and the window on it.
    std::unique_ptr<TTemperatureEditorForm> openOnDevice(const Model &m, const Regs &held)
    {
        stopDevice();
        dev = std::make_unique<devsim::Device>(m.sim);
        if (m.sim == devsim::Model::Z81K74100)
            flash = devsim::attachZ81k74100Upload(*dev);
        for (auto [reg, value] : held)
            dev->setReg(reg, value);
        bench = std::make_unique<pvtest::EditorLinkBench>(*dev);
        return openWindow(m);
    }
    std::map<uint16_t, uint16_t> registers(const Model &m) const
    {
        std::map<uint16_t, uint16_t> regs;
        for (auto [first, last] : m.written)
            for (uint32_t r = first; r <= last; ++r)
                regs[uint16_t(r)] = dev->reg(uint16_t(r));
        return regs;
    }
    // What a write must leave: every register it sends as it was first, so
    // that a write that sends nothing cannot pass; the held set stays.
    void scramble(const Model &m)
    {
        for (auto [reg, value] : registers(m))
            if (!(m.sim == devsim::Model::Z81K74100 && reg == 5100))
                dev->setReg(reg, 0xA5A5);
        dev->setReg(8212, 0);
    }
    void readWindow(TTemperatureEditorForm &f)
    {
        read(f);
        f.DevTimerTimer(); // the frame's tick shows the record
        ASSERT_EQ(PopupForm->state(), TPopupForm::State::Succeeded) << PopupForm->Memo1->toPlainText().toStdString();
    }
    void writeWindow(TTemperatureEditorForm &f)
    {
        write(f);
        if (PopupForm->state() != TPopupForm::State::Succeeded)
            PopupForm->Timer1->advance(1500);
        ASSERT_EQ(PopupForm->state(), TPopupForm::State::Succeeded) << PopupForm->Memo1->toPlainText().toStdString();
        EXPECT_EQ(dev->reg(8212), 0x0043);
    }
    QString saveAs(TTemperatureEditorForm &f, const QString &name)
    {
        const QString path = dir.filePath(name);
        script.answerFile(path);
        EXPECT_TRUE(f.SaveButtonClick(f.MenuItem5));
        EXPECT_TRUE(QFile::exists(path));
        return path;
    }
    void load(TTemperatureEditorForm &f, const QString &path)
    {
        script.clearShown();
        script.answerFile(path);
        f.LoadButton->click();
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join(u'|').toStdString();
    }

    QTemporaryDir dir;
    std::shared_ptr<devsim::Z81k74100Flash> flash;
};

} // namespace

TEST_F(TemperatureReadBack, AnUntouchedWriteSendsWhatTheReadBroughtButWhatTheWindowStores)
{
    for (const Row &row : readRows()) {
        SCOPED_TRACE(std::string(row.model.name) + ": " + row.what);
        auto f = openOnDevice(row.model, row.held);
        std::map<uint16_t, uint16_t> expected = registers(row.model);
        for (auto [reg, value] : tagAsWritten(*dev))
            expected[reg] = value;
        if (row.model.sim == devsim::Model::ZK73100)
            curveAsWritten(expected);
        for (auto [reg, value] : row.changed)
            expected[reg] = value;

        ASSERT_NO_FATAL_FAILURE(readWindow(*f));
        scramble(row.model);
        ASSERT_NO_FATAL_FAILURE(writeWindow(*f));
        EXPECT_EQ(registers(row.model), expected);
        const QStringList firstWrite = pvtest::hexLog(*dev);

        // Saved, loaded into a new window and written again: the same requests.
        const QString path = saveAs(*f, QStringLiteral("read.dat"));
        f.reset();
        auto again = openWindow(row.model);
        load(*again, path);
        scramble(row.model);
        ASSERT_NO_FATAL_FAILURE(writeWindow(*again));
        EXPECT_EQ(pvtest::hexLog(*dev), firstWrite);
        EXPECT_EQ(registers(row.model), expected);
    }
}

// What the user picked before a read or a file load decides nothing of what
// the window shows and writes afterwards: the read (and the load) starts as
// in a new window. Each row: the device's registers, the pick, and what a new
// window's untouched write sends there.
TEST_F(TemperatureReadBack, APickBeforeAReadOrALoadChangesNothingTheWriteSends)
{
    const auto pickItem = [](const char *group, int item) {
        return [group, item](TTemperatureEditorForm &f) {
            auto *g = f.findChild<RadioGroup *>(QLatin1String(group));
            ASSERT_NE(g, nullptr);
            g->button(item)->click();
        };
    };
    const struct {
        const char *what;
        const Model &model;
        Regs held;
        std::function<void(TTemperatureEditorForm &)> pick;
        Regs written; // by a new window's untouched write
    } rows[] = {
        {"ZK73300 output 7 (no item, 0 ... 20 mA shown), 4 ... 20 mA picked", kZK73300, {{5200, 0x0107}},
         pickItem("AusgangRadioGroup", 1), {{5200, 0x0107}}},
        {"ZK73300 characteristic 77 and output 200, falling picked", kZK73300, {{5200, 0x4DC8}},
         pickItem("KennlinieRadioGroup", 1), {{5200, 0x01C8}}},
        {"ZK73500 error value 2 (item 0 shown), the lower value picked", kZK73500, {{5207, 2}},
         pickItem("FehlerRadioGroup", 1), {{5207, 2}}},
        {"Z81K74100 error value 2 (item 0 shown), the lower value picked", kZ81K74100, {{5207, 2}},
         pickItem("FehlerRadioGroup", 1), {{5207, 2}}},
        {"Z81K74100 output 12 (no item), 0 ... 10 V picked", kZ81K74100, {{5200, 0x000C}},
         pickItem("AusgangRadioGroup", 2), {{5200, 0x000C}}},
    };
    const auto items = [](const TTemperatureEditorForm &f) {
        std::vector<int> shown;
        for (const RadioGroup *g : f.findChildren<RadioGroup *>())
            shown.push_back(g->itemIndex());
        return shown;
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        auto fresh = openOnDevice(row.model, row.held);
        ASSERT_NO_FATAL_FAILURE(readWindow(*fresh));
        const std::vector<int> shown = items(*fresh);
        scramble(row.model);
        ASSERT_NO_FATAL_FAILURE(writeWindow(*fresh));
        for (auto [reg, value] : row.written)
            EXPECT_EQ(dev->reg(reg), value) << reg;
        const QStringList asNew = pvtest::hexLog(*dev);
        const QString path = saveAs(*fresh, QStringLiteral("new.dat"));
        fresh.reset();

        auto f = openOnDevice(row.model, row.held);
        row.pick(*f);
        script.answerModal(TDialogForm::ResultNo); // the pick is not saved
        ASSERT_NO_FATAL_FAILURE(readWindow(*f));
        EXPECT_EQ(items(*f), shown);
        scramble(row.model);
        ASSERT_NO_FATAL_FAILURE(writeWindow(*f));
        EXPECT_EQ(pvtest::hexLog(*dev), asNew);

        row.pick(*f);
        script.answerModal(TDialogForm::ResultNo); // neither saved
        script.answerModal(TDialogForm::ResultNo); // nor sent
        load(*f, path);
        EXPECT_EQ(items(*f), shown);
        scramble(row.model);
        ASSERT_NO_FATAL_FAILURE(writeWindow(*f));
        EXPECT_EQ(pvtest::hexLog(*dev), asNew);
    }
}

namespace {

template <typename Form>
Form &as(TTemperatureEditorForm &f)
{
    return dynamic_cast<Form &>(f);
}

struct FileRow {
    const char *what;
    const Model &model;
    std::function<void(TDeviceData &)> put; // into the window's own record, which is then filed
    std::function<void(TTemperatureEditorForm &)> shown;
    Regs written;              // what the write sends there
    uint16_t readFirmware = 0; // a device of this firmware read before the file is opened
};

const std::vector<FileRow> &fileRows()
{
    static const std::vector<FileRow> rows = {
        {"Z81K74100 resistance sensor with connection 3", kZ81K74100,
         [](TDeviceData &d) { d.PcSet.Connection = 3; },
         [](TTemperatureEditorForm &f) { EXPECT_EQ(f.KompensationComboBox->currentText(), "4-Leiter"); },
         {{5101, 0}}},
        {"Z81K74100 error value 2", kZ81K74100, [](TDeviceData &d) { d.PcSet.ErrorValue = 2; },
         [](TTemperatureEditorForm &f) { EXPECT_EQ(as<TZ81K74100Form>(f).FehlerRadioGroup->itemIndex(), 0); },
         {{5207, 2}}},
        {"Z81K74100 output code 12", kZ81K74100, [](TDeviceData &d) { d.PcSet.Output = 12; },
         [](TTemperatureEditorForm &f) { EXPECT_EQ(as<TZ81K74100Form>(f).AusgangRadioGroup->itemIndex(), 0); },
         {{5200, 0x000C}}},
        {"Z81K74100 measuring point holding byte 01", kZ81K74100,
         [](TDeviceData &d) { d.MeasuringPoint = text16Padded("TT\x01" "12", 0); },
         [](TTemperatureEditorForm &f) { EXPECT_EQ(f.EditMessStelle->text(), "TT 12"); }, tagOf("TT\x01" "12            ")},
        {"ZK73100 fault value 5", kZK73100, [](TDeviceData &d) { d.PcSet.ErrorValue = 5; },
         [](TTemperatureEditorForm &f) { EXPECT_EQ(as<TZK73100Form>(f).FehlerComboBox->currentIndex(), 1); },
         {{5207, 5}}},
        {"ZK73100 output 10", kZK73100, [](TDeviceData &d) { d.PcSet.Output = 10; },
         [](TTemperatureEditorForm &f) { EXPECT_EQ(as<TZK73100Form>(f).AusgangComboBox->currentIndex(), 0); },
         {{5200, 0x0000}}},
        {"ZK73100 range end 900", kZK73100, [](TDeviceData &d) { d.PcSet.RangeEnd = 900.0f; },
         [](TTemperatureEditorForm &f) { EXPECT_EQ(f.EndFloatSpinEdit->value(), 850.0); }, floatAt(5104, 850.0f)},
        {"ZK73100 adjustable current and fault 20 mA, after a device of firmware $0150", kZK73100,
         [](TDeviceData &d) {
             d.PcSet.Output = 9;
             d.PcSet.ErrorValue = 3;
         },
         [](TTemperatureEditorForm &) {}, {{5207, 3}}, 0x0150},
        {"ZK73300 range end 900", kZK73300, [](TDeviceData &d) { d.PcSet.RangeEnd = 900.0f; },
         [](TTemperatureEditorForm &f) { EXPECT_EQ(f.EndFloatSpinEdit->value(), 850.0); }, floatAt(5104, 850.0f)},
        {"ZK73300 connection 3", kZK73300, [](TDeviceData &d) { d.PcSet.Connection = 3; },
         [](TTemperatureEditorForm &f) { EXPECT_EQ(f.KompensationComboBox->currentIndex(), 0); }, {{5101, 0}}},
        {"ZK73900 compensation code 1", kZK73900, [](TDeviceData &d) { d.PcSet.Connection = 1; },
         [](TTemperatureEditorForm &f) { EXPECT_EQ(f.KompensationComboBox->currentText(), "intern"); },
         {{5101, 1}}},
        // The switches shown: Typ K with range codes 0, the first entries of its lists.
        {"Z81K73400 switches at 0000 0004", kZ81K73400, [](TDeviceData &d) { d.DipWord = 0x00000004; },
         [](TTemperatureEditorForm &f) { EXPECT_EQ(as<TZ81K73400Form>(f).SensorRadioGroup->itemIndex(), 4); },
         {{5004, 0}, {5005, 4u | 1u << 5 | 1u << 10}}},
    };
    return rows;
}

} // namespace

TEST_F(TemperatureReadBack, AFileTheReaderChecksLoadsShowsAndIsWrittenByTheWindowsRules)
{
    for (const FileRow &row : fileRows()) {
        SCOPED_TRACE(std::string(row.model.name) + ": " + row.what);
        auto f = openOnDevice(row.model, row.readFirmware ? Regs{{3028, row.readFirmware}} : Regs{});
        if (row.readFirmware) {
            ASSERT_NO_FATAL_FAILURE(readWindow(*f));
            FileModified = DeviceModified = false; // as if saved: the file opens without a question
        }
        TDeviceData filed = DeviceData;
        row.put(filed);
        const QString path = dir.filePath(QStringLiteral("file.dat"));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(wrapParameterRecord(encodeTemperatureRecord(filed, f->Model.layout)));
        }
        load(*f, path);
        row.shown(*f);
        scramble(row.model);
        ASSERT_NO_FATAL_FAILURE(writeWindow(*f));
        for (auto [reg, value] : row.written)
            EXPECT_EQ(dev->reg(reg), value) << reg;
    }
}

// A measuring point pasted with a tab stands in the edit, and is saved and
// written with it.
TEST_F(TemperatureReadBack, WhatTheTagEditTakesIsSavedAndWritten)
{
    for (const Model *m : {&kZ81K74100, &kZK73300}) {
        SCOPED_TRACE(m->name);
        auto f = openOnDevice(*m, {});
        f->EditMessStelle->setText(QStringLiteral("TT\t12"));
        emit f->EditMessStelle->textEdited(f->EditMessStelle->text());
        const QString path = saveAs(*f, QStringLiteral("tab.dat"));
        TDeviceData loaded = DeviceData;
        EXPECT_EQ(loadTemperatureFile(path, fileModelOf(f->Model), loaded), TLoadResult::Loaded);
        EXPECT_EQ(loaded.MeasuringPoint, text16Padded("TT\t12", 0));
        ASSERT_NO_FATAL_FAILURE(writeWindow(*f));
        for (auto [reg, value] : tagOf("TT\t12           "))
            EXPECT_EQ(dev->reg(reg), value) << reg;
    }
}

// The device lost its linearisation set during the write and the program
// has no image of it: every request was answered, and the popup does not
// say "Kommunikationsfehler!"; a message names the set, as the check before
// the write does.
TEST_F(TemperatureReadBack, ASetFoundMissingAfterTheWriteIsNamed)
{
    auto f = openOnDevice(kZ81K74100, {});
    as<TZ81K74100Form>(*f).SensorSets = [](int) { return QByteArray(); };
    // Pt 100 needs no set while the device holds one; the closing command loses it.
    devsim::setZ81k74100HeldSet(*dev, *flash, 1);
    const auto keep = dev->onWrite;
    dev->onWrite = [this, keep](devsim::RegisterImage &regs, uint16_t reg, int count) {
        if (reg == 8212) {
            flash->held = 0;
            regs[5100] = regs[5100] & 0x00FF;
        }
        if (keep)
            keep(regs, reg, count);
    };
    script.clearShown();
    write(*f);
    EXPECT_EQ(dev->reg(8212), 0x0043);
    PopupForm->Timer1->advance(12000);
    EXPECT_NE(PopupForm->state(), TPopupForm::State::Failed) << PopupForm->Memo1->toPlainText().toStdString();
    EXPECT_FALSE(PopupForm->Memo1->toPlainText().contains(QStringLiteral("Kommunikationsfehler")));
    EXPECT_EQ(script.messages(),
              QStringList{QStringLiteral("Die Einstellungen wurden übertragen, doch dem Gerät fehlt danach der "
                                         "Linearisierungssatz 1, den es für diesen Sensor braucht. Er ist im Programm "
                                         "nicht enthalten und wurde nicht übertragen.")});
    EXPECT_EQ(flash->starts, 0);
}
