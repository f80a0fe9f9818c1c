// A temperature transmitter whose registers hold settings its window cannot
// show as they are (devsim::fillUnshowableTemperatureSettings): the read shows
// each by the window's own rule, and the record keeps what it read but where
// the window stores another value (a sensor's limits, the connection of the
// item shown, an item a group changes to); the write then sends the record,
// byte for byte up to the closing command, and the save files it. A record
// that cannot be sent all the same, or a value typed that is not a number,
// is not written, and the popup names the setting as the window labels it.

#include "common/fieldrules.h"
#include "common/programstate.h"
#include "common/ui/controls.h"
#include "device.h"
#include "devsim_z81k74100.h"
#include "editors/frame/editorframetexts.h"
#include "editors/temperature/temperaturerules.h"
#include "editors/temperature/z81k74100_sensors.h"
#include "editors/temperature/ui/z81k73400form.h"
#include "editors/temperature/ui/z81k74100form.h"
#include "editors/temperature/ui/zk73100form.h"
#include "editors/temperature/ui/zk73300familyform.h"
#include "link/crc.h"
#include "support/devsimlog.h"
#include "support/editorwindowtest.h"
#include "support/popupanswer.h"
#include "support/systemlocale.h"

#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <bit>
#include <cmath>

using namespace pv;
using pvtest::hexLog;

namespace {

// ---- requests as the device expects them: address 68, function, data, CRC ----

QString frame(QByteArray pdu)
{
    pdu.prepend(char(68));
    const uint16_t crc = crcModbus({reinterpret_cast<const uint8_t *>(pdu.constData()), size_t(pdu.size())});
    pdu.append(char(crc & 0xFF)).append(char(crc >> 8));
    return QString::fromLatin1(pdu.toHex(' '));
}
QByteArray be16(uint16_t v) { return QByteArray().append(char(v >> 8)).append(char(v & 0xFF)); }
QByteArray be32(uint32_t v) { return be16(uint16_t(v >> 16)) + be16(uint16_t(v)); }
QByteArray f32(float v) { return be32(std::bit_cast<uint32_t>(v)); }
QString read3(uint16_t reg, uint16_t count) { return frame(QByteArray(1, 3) + be16(reg) + be16(count)); }
QString write6(uint16_t reg, uint16_t value) { return frame(QByteArray(1, 6) + be16(reg) + be16(value)); }
QString write16(uint16_t reg, const QByteArray &data)
{
    return frame(QByteArray(1, 16) + be16(reg) + be16(uint16_t(data.size() / 2)) + char(data.size()) + data);
}
// The measuring point as every write sends it: the tag, blank-filled to 16.
QString tagWrite(const QByteArray &tag) { return write16(5150, tag.leftJustified(16, ' ')); }
// The time stamp of 1970-01-03 00:00 (86400 s after the epoch's second day) and the closing command.
const QStringList kWriteEnd{write16(5002, be32(86400)), write6(8212, 0x0043)};

// The tag bytes FF FE, which the window shows as two replacement characters
// and the record keeps.
const QByteArray kTag("\xff\xfe");

QDateTime writeTime() { return QDateTime(QDate(1970, 1, 3), QTime(0, 0)); }

class UnshowableDevice : public pvtest::DeviceEditorWindowTest {
protected:
    // The model's device with the settings no window can show.
    void startUnshowable(devsim::Model model)
    {
        dev.setModel(model);
        if (model == devsim::Model::Z81K74100)
            flash = devsim::attachZ81k74100Upload(dev);
        dev.withRegisters([model](devsim::RegisterImage &r) { devsim::fillUnshowableTemperatureSettings(model, r); });
        startDevice();
    }

    void read(TTemperatureEditorForm &ed)
    {
        ed.GetButton->click();
        pvtest::waitForChainEnd(ed);
        ASSERT_FALSE(ed.ChainRunning());
        ed.DevTimerTimer();
        ASSERT_EQ(PopupForm->state(), TPopupForm::State::Succeeded) << PopupForm->Memo1->toPlainText().toStdString();
    }

    // Through the button; "Starten" for the models that wait for it.
    QStringList write(TTemperatureEditorForm &ed)
    {
        dev.clearLog();
        pvtest::PopupAnswer start;
        ed.DeviceSaveData();
        pvtest::waitForChainEnd(ed, 20000);
        EXPECT_FALSE(ed.ChainRunning());
        return hexLog(dev);
    }

    // "Speichern unter ..." into a new file; its bytes.
    QByteArray save(TTemperatureEditorForm &ed)
    {
        const QString path = dir.filePath(QStringLiteral("gelesen.dat"));
        script.answerFile(path);
        EXPECT_TRUE(ed.SaveButtonClick(ed.MenuItem5));
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // After the read: the record keeps the rules and is saved as it stands;
    // the file reads back into the same bytes.
    void expectSavedAsRead(TTemperatureEditorForm &ed)
    {
        const TTemperatureFileModel model = fileModelOf(ed.Model);
        EXPECT_EQ(temperatureBrokenRule(model, DeviceData), nullptr) << temperatureBrokenRule(model, DeviceData);
        const QByteArray file = save(ed);
        ASSERT_FALSE(file.isEmpty());
        EXPECT_EQ(file, buildTemperatureFile(model, DeviceData));
        TDeviceData back = DeviceData;
        QByteArray record;
        ASSERT_EQ(unwrapParameterFrame(file, record), TFrameCheck::Ok);
        EXPECT_EQ(takeTemperatureRecord(record, model, back), TLoadResult::Loaded);
        EXPECT_EQ(buildTemperatureFile(model, back), file);
    }

    QTemporaryDir dir;
    std::shared_ptr<devsim::Z81k74100Flash> flash;
};

} // namespace

TEST_F(UnshowableDevice, Z81k73400WordOfNoItemsSelectsNoneAndTheWriteSendsWhatThatShows)
{
    startUnshowable(devsim::Model::Z81K73400);
    auto ed = open<TZ81K73400Form>(0);
    ed->Clock = writeTime;
    read(*ed);

    // Sensor 5 and connection 3 name no item: none is selected, and the lists
    // are those of no sensor ("0 °C" code 9, "100 °C" code 11); output 3,
    // falling, the low error value.
    EXPECT_EQ(ed->SensorRadioGroup->itemIndex(), -1);
    EXPECT_EQ(ed->KompensationRadioGroup->itemIndex(), -1);
    EXPECT_EQ(ed->StartTempComboBox->currentText(), QStringLiteral("0 \u00B0C"));
    EXPECT_EQ(ed->EndTempComboBox->currentText(), QStringLiteral("100 \u00B0C"));
    EXPECT_EQ(ed->AusgangRadioGroup->itemIndex(), 3);
    const uint32_t shown = 9u << 5 | 11u << 10 | 3u << 16 | 1u << 18 | 1u << 19;
    EXPECT_EQ(ed->ComputeDipCode(), shown);
    // The record keeps the word it read; the write sends the controls' word.
    EXPECT_EQ(DeviceData.ConfigWord, 0xFFFFFFFDu);
    EXPECT_EQ(DeviceData.MeasuringPoint, text16Padded(kTag.constData(), 0));
    EXPECT_EQ(ed->EditMessStelle->text(), QStringLiteral("\uFFFD\uFFFD"));
    expectSavedAsRead(*ed);

    QStringList expected = pvtest::kTemperatureIdentification;
    expected << read3(20, 2) << write16(5004, be32(shown)) << tagWrite(kTag) << kWriteEnd;
    EXPECT_EQ(write(*ed), expected);
    EXPECT_EQ(PopupForm->state(), TPopupForm::State::Succeeded);
}

TEST_F(UnshowableDevice, Z81k74100CodesBeyondItsListsAreWrittenAsTheyCame)
{
    startUnshowable(devsim::Model::Z81K74100);
    auto ed = open<TZ81K74100Form>(1);
    ed->Clock = writeTime;
    ed->SensorSets = [](int) { return QByteArray(); }; // the device holds the set Pt 100 needs
    // The reference temperature and line resistance go back as they came.
    QByteArray referenceAndLine;
    for (uint16_t reg = 5107; reg <= 5110; ++reg)
        referenceAndLine += be16(dev.reg(reg));
    read(*ed);

    // Sensor 250 keeps the row shown (Pt 100); connection 9 selects and
    // stores 4-wire, the range moves to its edits' ends; output 200 (low
    // nibble 8) names no item and stays; characteristic 77 and error value 99
    // select item 1, whose clicks store it.
    const TParameterSet &p = DeviceData.PcSet;
    EXPECT_EQ(p.Sensor, 0);
    EXPECT_EQ(p.Connection, 0);
    EXPECT_EQ(p.RangeStart, -200.0f);
    EXPECT_EQ(p.RangeEnd, 850.0f);
    EXPECT_EQ(p.Output, 200);
    EXPECT_EQ(p.Characteristic, 1);
    EXPECT_EQ(p.ErrorValue, 1);
    EXPECT_EQ(ed->AusgangRadioGroup->itemIndex(), 0);
    expectSavedAsRead(*ed);

    QStringList expected = pvtest::kTemperatureIdentification;
    expected << read3(5100, 1) << tagWrite(kTag)
             << write16(5100, be16(0) + be16(0) + f32(-200.0f) + f32(850.0f))
             << write16(5107, referenceAndLine) << write6(5200, 0x01C8) << write6(5207, 1) << kWriteEnd
             << read3(5100, 1);
    EXPECT_EQ(write(*ed), expected);
    EXPECT_EQ(PopupForm->state(), TPopupForm::State::Succeeded);
}

TEST_F(UnshowableDevice, Zk73100SettingsBeyondItsListsAndEditsAreWrittenAsTheyCame)
{
    startUnshowable(devsim::Model::ZK73100);
    auto ed = open<TZK73100Form>(2);
    ed->Clock = writeTime;
    // The device's own characteristic goes back as it came, but that a point
    // that ends the list goes out as 0 and the end-marker float (4E F9 E1 7C).
    QByteArray curve;
    for (uint16_t reg = 5300; reg < 5300 + 79; ++reg)
        curve += be16(dev.reg(reg));
    const QByteArray endPoint = QByteArray::fromHex("00007cf0bdc2");
    bool ended = false;
    for (int k = 0; k < 21; ++k) {
        ended = ended || curve.mid(26 + 6 * k, 6) == endPoint;
        if (ended)
            curve.replace(26 + 6 * k, 6, QByteArray::fromHex("00004ef9e17c"));
    }
    read(*ed);

    // Sensor 250 becomes the list's first row (Pt 100), connection 9 its
    // first item, which stores 0; the range moves to the edits' ends; output
    // 200 shows the first item, whose code the end of the read stores.
    // Characteristic 77 and fault value 99 show their low bits and stay, as
    // does the adjustable range, which a fixed output does not show.
    const TParameterSet &p = DeviceData.PcSet;
    EXPECT_EQ(p.Sensor, 0);
    EXPECT_EQ(p.Connection, 0);
    EXPECT_EQ(ed->KompensationComboBox->currentIndex(), 0);
    EXPECT_EQ(p.RangeStart, -200.0f);
    EXPECT_EQ(p.RangeEnd, 850.0f);
    EXPECT_EQ(p.Output, 0);
    EXPECT_EQ(ed->KennlinieComboBox->currentIndex(), 1);
    EXPECT_EQ(ed->FehlerComboBox->currentIndex(), 3);
    EXPECT_EQ(p.Characteristic, 77);
    EXPECT_EQ(p.ErrorValue, 99);
    EXPECT_EQ(DeviceData.OutputStart, -50.0f);
    EXPECT_EQ(DeviceData.OutputEnd, 1.0e6f);
    expectSavedAsRead(*ed);

    QStringList expected = pvtest::kTemperatureIdentification;
    expected << tagWrite(kTag) << write16(5100, be16(0) + be16(0) + f32(-200.0f) + f32(850.0f))
             << write16(5107, f32(0.0f) + f32(0.0f))
             << write16(5200, be16(0x4D00) + f32(-50.0f) + f32(1.0e6f)) << write6(5207, 99) << write16(5300, curve)
             << kWriteEnd;
    EXPECT_EQ(write(*ed), expected);
    EXPECT_EQ(PopupForm->state(), TPopupForm::State::Succeeded);
}

// On its switches the device shows its DIP set; the PC set, which files keep,
// takes the DIP set's sensor and output (the window's sensor choice and the
// end of the read store them) and keeps the rest as read; the write sends the
// tag alone.
TEST_F(UnshowableDevice, Zk73100OnItsSwitchesFilesWhatTheWindowShows)
{
    startUnshowable(devsim::Model::ZK73100);
    dev.setModeValue(0);
    auto ed = open<TZK73100Form>(2);
    ed->Clock = writeTime;
    read(*ed);
    ASSERT_EQ(DeviceData.ModeWord, 0);
    const TParameterSet &p = DeviceData.PcSet;
    EXPECT_EQ(p.Sensor, DeviceData.DipSet.Sensor);
    EXPECT_EQ(p.Connection, 0);
    EXPECT_EQ(p.Output, DeviceData.DipSet.Output);
    EXPECT_EQ(p.Characteristic, 77);
    EXPECT_EQ(p.ErrorValue, 99);
    EXPECT_EQ(DeviceData.OutputStart, -50.0f);
    EXPECT_EQ(DeviceData.OutputEnd, 1.0e6f);
    expectSavedAsRead(*ed);

    script.answerMessage(QMessageBox::Ok); // the switches are not on PC mode
    QStringList expected = pvtest::kTemperatureIdentification;
    expected << tagWrite(kTag);
    EXPECT_EQ(write(*ed), expected);
}

TEST_F(UnshowableDevice, Zk73300FamilyCodesBeyondItsGroupsAreWrittenAsTheyCame)
{
    const struct {
        devsim::Model model;
        int row;
        uint8_t sensor, connection; // what the window shows and the record takes
        float start, end;
    } cases[] = {
        {devsim::Model::ZK73300, 3, 0, 0, -200.0f, 850.0f},
        {devsim::Model::ZK73700, 5, 24, 1, -50.0f, 150.0f},
        {devsim::Model::ZK73900, 6, 4, 0, -270.0f, 1372.0f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        startUnshowable(c.model);
        std::unique_ptr<TZkFamilyForm> ed;
        if (c.row == 3)
            ed = open<TZK73300Form>(3);
        else if (c.row == 5)
            ed = open<TZK73700Form>(5);
        else
            ed = open<TZK73900Form>(6);
        ed->Clock = writeTime;
        read(*ed);
        // The read stores the first sensor and connection of the model for
        // codes it does not know, the sensor's choice the range at its edits'
        // ends; output 200 shows the first range, the item already selected,
        // and stays; characteristic and error value select item 1, which
        // their clicks store.
        const TParameterSet &p = DeviceData.PcSet;
        EXPECT_EQ(p.Sensor, c.sensor);
        EXPECT_EQ(p.Connection, c.connection);
        EXPECT_EQ(p.RangeStart, c.start);
        EXPECT_EQ(p.RangeEnd, c.end);
        EXPECT_EQ(p.Output, 200);
        EXPECT_EQ(p.Characteristic, 1);
        EXPECT_EQ(p.ErrorValue, 1);
        expectSavedAsRead(*ed);

        QStringList expected = pvtest::kTemperatureIdentification;
        expected << tagWrite(kTag)
                 << write16(5100, be16(c.sensor) + be16(c.connection) + f32(c.start) + f32(c.end))
                 << write6(5200, 0x01C8) << write6(5207, 1) << kWriteEnd;
        EXPECT_EQ(write(*ed), expected);
        EXPECT_EQ(PopupForm->state(), TPopupForm::State::Succeeded);
        ed.reset();
        ModbusForm->CloseLink();
        dev.clearLog();
    }
}

// On its switches a family member shows its DIP set; a group whose item
// changes stores it into the PC set (the output, 4 ... 20 mA), the others
// keep what the PC set read; the write sends the tag alone.
TEST_F(UnshowableDevice, Zk73300FamilyOnItsSwitchesFilesWhatItRead)
{
    startUnshowable(devsim::Model::ZK73300);
    dev.setModeValue(0);
    auto ed = open<TZK73300Form>(3);
    ed->Clock = writeTime;
    read(*ed);
    ASSERT_EQ(DeviceData.ModeWord, 0);
    const TParameterSet &p = DeviceData.PcSet;
    EXPECT_EQ(ed->AusgangRadioGroup->itemIndex(), 1);
    EXPECT_EQ(p.Output, 1);
    EXPECT_EQ(p.Characteristic, 77);
    EXPECT_EQ(p.ErrorValue, 99);
    expectSavedAsRead(*ed);

    script.answerMessage(QMessageBox::Ok); // the switches are not on PC mode
    QStringList expected = pvtest::kTemperatureIdentification;
    expected << tagWrite(kTag);
    EXPECT_EQ(write(*ed), expected);
}

// A Z81K74100 with unset memory behind its reference temperature and line
// resistance (FF FF FF FF each, not a number): the read takes the bytes as
// they are, the untouched write sends them back so, the save files them, and
// a file holding them loads and writes them again. The line resistance a
// Pt 100 user types goes out beside the untouched reference temperature.
TEST_F(UnshowableDevice, Z81k74100UnsetReferenceAndLineGoBackAsTheyCame)
{
    dev.setModel(devsim::Model::Z81K74100);
    flash = devsim::attachZ81k74100Upload(dev);
    dev.withRegisters([](devsim::RegisterImage &r) {
        for (uint16_t reg = 5107; reg <= 5110; ++reg)
            r[reg] = 0xFFFF;
    });
    startDevice();
    const QByteArray unset(8, '\xff');
    auto ed = open<TZ81K74100Form>(1);
    ed->Clock = writeTime;
    ed->SensorSets = [](int) { return QByteArray(); }; // the device holds the set Pt 100 needs
    read(*ed);
    EXPECT_EQ(std::bit_cast<uint32_t>(DeviceData.PcSet.ManualTemperature), 0xFFFFFFFFu);
    EXPECT_EQ(std::bit_cast<uint32_t>(DeviceData.PcSet.LineOffset), 0xFFFFFFFFu);

    const QStringList firstWrite = write(*ed);
    EXPECT_EQ(PopupForm->state(), TPopupForm::State::Succeeded);
    EXPECT_TRUE(firstWrite.contains(write16(5107, unset))) << firstWrite.join(u'\n').toStdString();
    EXPECT_EQ(dev.reg(8212), 0x0043);

    const QByteArray file = save(*ed);
    ASSERT_EQ(file.size(), 79);
    EXPECT_EQ(file.mid(3 + 61, 8), unset); // the two floats, little-endian
    ed.reset();
    dev.clearLog();

    auto again = open<TZ81K74100Form>(1);
    again->Clock = writeTime;
    again->SensorSets = [](int) { return QByteArray(); };
    script.clearShown();
    script.answerFile(dir.filePath(QStringLiteral("gelesen.dat")));
    again->LoadButton->click();
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join(u'|').toStdString();
    EXPECT_EQ(std::bit_cast<uint32_t>(DeviceData.PcSet.ManualTemperature), 0xFFFFFFFFu);
    EXPECT_EQ(std::bit_cast<uint32_t>(DeviceData.PcSet.LineOffset), 0xFFFFFFFFu);
    EXPECT_EQ(write(*again), firstWrite);
    EXPECT_EQ(PopupForm->state(), TPopupForm::State::Succeeded);
    // Filed again: the same parameter set (the identity is the window's own).
    EXPECT_EQ(save(*again).mid(3 + 49, 25).toHex(' '), file.mid(3 + 49, 25).toHex(' '));

    // A Pt 100 on two wires: the line resistance typed goes out, the
    // reference temperature nobody touched as it came.
    choose(again->KompensationComboBox, 2);
    ASSERT_FALSE(again->EditOfs2Wire->isHidden());
    again->EditOfs2Wire->selectAll();
    QTest::keyClicks(again->EditOfs2Wire, QStringLiteral("1.5"));
    EXPECT_TRUE(write(*again).contains(write16(5107, unset.left(4) + f32(1.5f))));
    EXPECT_EQ(PopupForm->state(), TPopupForm::State::Succeeded);
}

// The pixels an edit has for its text, as the line edit lays it out: the
// style's contents rectangle less the text margins and the two pixels the
// edit keeps free on either side.
static int textRoom(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).marginsRemoved(edit->textMargins());
    return contents.width() - 2 * 2;
}

// A reference temperature or line resistance too large for its 70-pixel edit
// as a row of digits shows in exponent form (the one decimal of the fixed
// form, the system's separator), whole in its edit like the widest row of
// digits, in every language: never the tail of a number that reads as
// another. The untouched write sends its bytes as they came.
TEST_F(UnshowableDevice, LineRowFloatsShowWholeInTheirEditAndGoBackAsTheyCame)
{
    const pvtest::PretendSystem system("de_DE");
    const struct {
        devsim::Model model;
        uint32_t manual, line; // the bits of 5107-5108 and 5109-5110
        const char *manualText, *lineText;
    } cases[] = {
        {devsim::Model::Z81K74100, 0x41AC0000u, 0x7F61B1E6u, "21,5", "3,0E+38"},         // 21.5, 3e38
        {devsim::Model::Z81K74100, 0xFF61B1E6u, 0x7149F2CAu, "-3,0E+38", "1,0E+30"},     // -3e38, 1.0000000150e30
        {devsim::Model::Z81K74100, 0xC7C35000u, 0x47C34FFBu, "-1,0E+05", "1,0E+05"},     // -100000, 99999.96
        {devsim::Model::Z81K74100, 0xC7C34F80u, 0xC640E666u, "-99999,0", "-12346,0"},    // the widest rows of digits
        {devsim::Model::Z81K74100, 0x47C34F80u, 0x3FC00000u, "99999,0", "1,5"},
        // The ZK73100 reads these through its float rule (beyond 1e30 is 0).
        {devsim::Model::ZK73100, 0x41AC0000u, 0x7149F2C9u, "21,5", "1,0E+30"},  // just below 1e30
        {devsim::Model::ZK73100, 0x47C34FFBu, 0xF149F2C9u, "1,0E+05", "-1,0E+30"}, // 99999.96, just above -1e30
    };
    for (const char *language : {"de", "en", "fr"}) {
        setLanguage(language);
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(language) + " " + c.manualText + " / " + c.lineText);
            dev.setModel(c.model);
            if (c.model == devsim::Model::Z81K74100)
                flash = devsim::attachZ81k74100Upload(dev);
            dev.withRegisters([&c](devsim::RegisterImage &r) {
                r.setU32(5107, c.manual);
                r.setU32(5109, c.line);
            });
            startDevice();
            std::unique_ptr<TTemperatureEditorForm> ed;
            if (c.model == devsim::Model::Z81K74100) {
                auto z = open<TZ81K74100Form>(1);
                z->SensorSets = [](int) { return QByteArray(); }; // the device holds the set Pt 100 needs
                ed = std::move(z);
            } else {
                ed = open<TZK73100Form>(2);
            }
            read(*ed);
            EXPECT_EQ(ed->EditManTemp->text(), QString::fromLatin1(c.manualText));
            EXPECT_EQ(ed->EditOfs2Wire->text(), QString::fromLatin1(c.lineText));
            for (const QLineEdit *edit : {ed->EditManTemp, ed->EditOfs2Wire}) {
                const int width = QFontMetrics(edit->font()).horizontalAdvance(edit->text());
                EXPECT_LE(width, textRoom(edit)) << edit->objectName().toStdString() << " "
                                                 << edit->text().toStdString();
            }

            const QStringList sent = write(*ed);
            EXPECT_EQ(PopupForm->state(), TPopupForm::State::Succeeded);
            EXPECT_TRUE(sent.contains(write16(5107, be32(c.manual) + be32(c.line)))) << sent.join(u'\n').toStdString();
            ed.reset();
            ModbusForm->CloseLink();
            dev.clearLog();
        }
    }
}

// A value the user typed that is not a number (too large for a float) stops
// the write and the save, which name it as the window labels it, in the
// program's language; nothing of the record reaches the device and no file
// is left. The other of the two, unset on the device and untouched, stops
// nothing.
TEST_F(UnshowableDevice, ATypedValueThatIsNotANumberStopsTheWriteAndTheSaveByItsLabel)
{
    enum Field { Manual, Line };
    const struct {
        const char *lang;
        Field field;
        const char *label;
    } cases[] = {
        {"de", Manual, "Vergleichstemp. man"},
        {"en", Manual, "Manual cold junction temp."},
        {"fr", Manual, "Temp. de soudure froide manuelle"},
        {"en", Line, "Cable resistance 2-wire"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.lang) + ' ' + c.label);
        setLanguage(c.lang);
        dev.setModel(devsim::Model::Z81K74100);
        flash = devsim::attachZ81k74100Upload(dev);
        dev.withRegisters([](devsim::RegisterImage &r) {
            for (uint16_t reg = 5107; reg <= 5110; ++reg)
                r[reg] = 0xFFFF;
        });
        startDevice();
        auto ed = open<TZ81K74100Form>(1);
        read(*ed);
        QLineEdit *typed = ed->EditOfs2Wire;
        if (c.field == Manual) {
            choose(ed->SensorCombo, z81k74100::rowForCode(4)); // type K
            choose(ed->KompensationComboBox, 3);               // manual reference temperature
            typed = ed->EditManTemp;
        } else {
            choose(ed->KompensationComboBox, 2); // Pt 100 on two wires
        }
        ASSERT_FALSE(typed->isHidden());
        typed->selectAll();
        QTest::keyClicks(typed, QStringLiteral("1e39"));

        EXPECT_EQ(write(*ed), pvtest::kTemperatureIdentification);
        PopupForm->Timer1->advance(1500);
        EXPECT_EQ(PopupForm->state(), TPopupForm::State::Failed);
        const QString memo = PopupForm->Memo1->toPlainText();
        EXPECT_TRUE(memo.contains(TPopupForm::refusedSettingText(QString::fromUtf8(c.label)))) << memo.toStdString();
        EXPECT_EQ(dev.reg(8212), 0);

        const QString path = dir.filePath(QStringLiteral("nan.dat"));
        script.clearShown();
        script.answerFile(path);
        EXPECT_FALSE(ed->SaveButtonClick(ed->SaveButton));
        EXPECT_EQ(script.messages(),
                  QStringList{format(editorframe::rseinstellungnichtzuldatei.text(), QString::fromUtf8(c.label))});
        EXPECT_FALSE(QFile::exists(path));
        ed.reset();
        ModbusForm->CloseLink();
        dev.clearLog();
    }
}

// A record set behind the window's back that cannot be sent is not written:
// the popup names the setting as the window labels it, not
// "Kommunikationsfehler!", and nothing of the record reaches the device.
TEST_F(UnshowableDevice, ARecordThatCannotBeSentIsNotWrittenAndThePopupNamesTheSetting)
{
    // Set behind the window's back: a sensor in no table, a curve output its
    // register cannot hold, a line resistance of 3e38, which the device would
    // give back as 0.
    setLanguage("de");
    const struct {
        devsim::Model model;
        int row;
        void (*put)(TDeviceData &);
        const char *label;
    } behindItsBack[] = {
        {devsim::Model::ZK73300, 3, [](TDeviceData &d) { d.PcSet.Sensor = 250; }, "Sensortyp"},
        {devsim::Model::ZK73100, 2, [](TDeviceData &d) { d.CurvePoints[4].OutputValue = 40000; }, "Eingebbare Kennlinie"},
        {devsim::Model::ZK73100, 2, [](TDeviceData &d) { d.PcSet.LineOffset = std::bit_cast<float>(0x7F61B1E6u); },
         "Leitungswid. 2-Leiter"},
    };
    for (const auto &c : behindItsBack) {
        SCOPED_TRACE(c.label);
        dev.setModel(c.model);
        startDevice();
        std::unique_ptr<TTemperatureEditorForm> ed;
        if (c.row == 3)
            ed = open<TZK73300Form>(3);
        else
            ed = open<TZK73100Form>(2);
        c.put(DeviceData);
        EXPECT_EQ(write(*ed), pvtest::kTemperatureIdentification);
        PopupForm->Timer1->advance(1500);
        EXPECT_EQ(PopupForm->state(), TPopupForm::State::Failed);
        EXPECT_TRUE(PopupForm->Memo1->toPlainText().contains(TPopupForm::refusedSettingText(QString::fromUtf8(c.label))))
            << PopupForm->Memo1->toPlainText().toStdString();
        EXPECT_EQ(dev.reg(8212), 0);
        ed.reset();
        ModbusForm->CloseLink();
        dev.clearLog();
    }
}
