// The two-channel parameter file: its layout byte for byte, the reader's
// refusals (each leaving the editor as it was), the customer mode's text part
// and picture, and every mode of both models through a file and back.

#include "common/programstate.h"
#include "editors/twochannel/twochanneleditor.h"
#include "link/crc.h"
#include "twochannelsamples.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace pv::twochannel;

namespace {

uint8_t at(const QByteArray &b, qsizetype i) { return uint8_t(b[i]); }

// The CRC at the end made right again after a change.
QByteArray recrc(QByteArray file)
{
    file.chop(2);
    const uint16_t crc = pv::crcModbus(std::span(reinterpret_cast<const uint8_t *>(file.constData()),
                                                 size_t(file.size())));
    file.append(char(crc & 0xFF));
    file.append(char(crc >> 8));
    return file;
}

// Little-endian over four existing bytes: 70000 (0x11170) becomes 70 11 01 00.
void putU32(QByteArray &b, qsizetype i, uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        b[i + k] = char(v >> (8 * k));
}

// A small single-colour image encoded as PNG in memory.
QByteArray pngPicture()
{
    QImage image(34, 24, QImage::Format_RGB32);
    image.fill(QColor(20, 120, 200));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A customer-mode file of the ZP36500 with labels, memo and picture.
TwoChannelEditorModel customerEditor()
{
    // Rows 2 and 5 have parameter id 255 and the label "unused", row 3 has id 130 and an empty
    // label, and the memo holds a carriage return, so saving and loading each case can be checked.
    TwoChannelEditorModel m(TwoChannelModel::ZP36500);
    m.CurrentMode = 16;
    m.record() = pvtest::distinctiveRecord(m.traits(), 16);
    m.record().ParameterIds = {3, 255, 130, 12, 255};
    m.Customer.Labels = {"Inverse", "unused", "", "Hysteresis", "unused"};
    m.Customer.Memo = QStringLiteral("first\rsecond");
    m.Customer.Picture = pngPicture();
    return m;
}

// Compares records, current mode and the three customer parts one by one.
struct Snapshot {
    std::vector<TModeParameterSet> records;
    int mode;
    TCustomerTexts customer;
    bool operator==(const Snapshot &o) const
    {
        return records == o.records && mode == o.mode && customer.Labels == o.customer.Labels
            && customer.Memo == o.customer.Memo && customer.Picture == o.customer.Picture;
    }
};
Snapshot snapshot(const TwoChannelEditorModel &m) { return {m.ModeRecords, m.CurrentMode, m.Customer}; }

} // namespace

TEST(TwoChannelFile, Crc16ModbusCheckValue)
{
    // 0x4B37 is the standard CRC-16/MODBUS check value for "123456789".
    const QByteArray check("123456789");
    EXPECT_EQ(pv::crcModbus(std::span(reinterpret_cast<const uint8_t *>(check.constData()), 9u)), 0x4B37);
}

TEST(TwoChannelFile, Zp36500LayoutInMode3)
{
    TwoChannelEditorModel m(TwoChannelModel::ZP36500);
    m.CurrentMode = 3;
    m.record().AI1.Curve[20].X = 10000;
    // 804 bytes: a 16-byte header, 786 data bytes (0x0312, stored as 12 03) and the 2-byte CRC.
    const QByteArray f = m.parameterFileBytes();
    ASSERT_EQ(f.size(), 804);
    // Byte 0 is the version, bytes 1–2 the data length, byte 3 the device type (0d), byte 4 the
    // variant; bytes 8–11 and 12–15 hold the text and picture lengths used by the customer mode.
    EXPECT_EQ(f.left(16).toHex(' '), "01 12 03 0d 01 42 00 ff 00 00 00 00 00 00 00 00");
    EXPECT_EQ(f.mid(16 + 12, 4).toHex(' '), "3f 80 00 00");        // AI1 span 1.0
    // The curve starts 36 bytes into the AI1 block, four bytes per point with x first, so point
    // 20's x sits at +80.
    EXPECT_EQ(f.mid(16 + 36 + 80, 2).toHex(' '), "10 27");         // curve point 20: x = 10000, low byte first
    EXPECT_EQ(f.mid(16 + 36 + 4, 4).toHex(' '), "f4 01 f4 01");    // point 1: 500, 500
    EXPECT_EQ(f.mid(16 + 120, 2).toHex(' '), "ec 78");             // LimitLo -5000, high byte first
    EXPECT_EQ(f.mid(284, 2).toHex(' '), "03 00");                  // AO1 switch output 768
    EXPECT_EQ(f.mid(716, 6).toHex(' '), "01 d0 00 05 00 05");      // fault words
    EXPECT_EQ(f.mid(786, 10), QByteArray("PC-MODE   "));
    // The mode byte is the last data byte, just before the CRC.
    EXPECT_EQ(at(f, 801), 3);                                     // tail mode byte
    const uint16_t crc = uint16_t(at(f, 802) | at(f, 803) << 8);
    // The CRC covers the first 802 bytes and is stored low byte first.
    EXPECT_EQ(crc, pv::crcModbus(std::span(reinterpret_cast<const uint8_t *>(f.constData()), 802u)));
}

TEST(TwoChannelFile, Zp6150LayoutWithZeroPadding)
{
    TwoChannelEditorModel m(TwoChannelModel::ZP6150);
    m.record() = pvtest::distinctiveRecord(m.traits(), 0);
    const QByteArray f = m.parameterFileBytes();
    // 826 bytes: 808 data bytes (0x0328) between the header and the CRC.
    ASSERT_EQ(f.size(), 826);
    EXPECT_EQ(f.left(8).toHex(' '), "02 28 03 0f 00 41 00 ff");
    // Input blocks sit 140 bytes apart from 16, output blocks from 296, each ending in zero
    // padding.
    for (int block : {16, 156})
        EXPECT_EQ(f.mid(block + 134, 6), QByteArray(6, '\0')) << block;
    for (int block : {296, 436})
        EXPECT_EQ(f.mid(block + 136, 4), QByteArray(4, '\0')) << block;
    EXPECT_EQ(f.mid(736 + 6, 2).toHex(), "0080"); // Do3Bits of entry 127: 128
    // The mode byte again ends the data, here at 16 + 808 - 1.
    EXPECT_EQ(at(f, 16 + 808 - 1), 0);            // mode byte
}

TEST(TwoChannelFile, EveryModeOfBothModelsRoundTrips)
{
    for (TwoChannelModel model : {TwoChannelModel::ZP36500, TwoChannelModel::ZP6150}) {
        const TTwoChannelTraits &t = twoChannelTraits(model);
        for (int mode = 0; mode < t.ModeCount; ++mode) {
            TwoChannelEditorModel saved(model);
            saved.CurrentMode = mode;
            saved.record() = pvtest::distinctiveRecord(t, mode);
            // The loading editor starts in another mode, so the mode has to come from the file;
            // only the current record is filed, and the others must stay untouched.
            TwoChannelEditorModel loaded(model);
            loaded.CurrentMode = (mode + 1) % t.ModeCount;
            const auto others = loaded.ModeRecords;
            ASSERT_EQ(loaded.takeParameterFile(saved.parameterFileBytes()), TFileLoadResult::Loaded);
            EXPECT_EQ(loaded.CurrentMode, mode) << t.Name;
            EXPECT_EQ(loaded.record(), saved.record()) << t.Name << " mode " << mode;
            for (int other = 0; other < t.ModeCount; ++other) {
                if (other != mode) {
                    EXPECT_EQ(loaded.ModeRecords[size_t(other)], others[size_t(other)]) << other;
                }
            }
        }
    }
}

TEST(TwoChannelFile, ModeBytesOutsideTheList)
{
    TwoChannelEditorModel m(TwoChannelModel::ZP36500);
    m.CurrentMode = 2;
    QByteArray f = m.parameterFileBytes();
    // Rewrites the mode byte; recrc keeps the CRC valid so only the mode value is tested.
    f[16 + 786 - 1] = char(0xFF);
    EXPECT_EQ(m.takeParameterFile(recrc(f)), TFileLoadResult::Loaded);
    // 0xFF selects the customer mode 16.
    EXPECT_EQ(m.CurrentMode, 16);
    EXPECT_EQ(m.record().FunctionMode, 16);
    f[16 + 786 - 1] = char(40);
    // A value outside the mode list falls back to mode 0.
    EXPECT_EQ(m.takeParameterFile(recrc(f)), TFileLoadResult::Loaded);
    EXPECT_EQ(m.CurrentMode, 0);
}

TEST(TwoChannelFile, CustomerTextAndPictureKeptAsTheyWere)
{
    TwoChannelEditorModel saved = customerEditor();
    const QByteArray f = saved.parameterFileBytes();
    // Five label lines ended by \r, then the memo: 34 bytes, stored as 22 00 00 00 in the text
    // length.
    const QByteArray text = "Inverse\r\r\rHysteresis\r\rfirst\rsecond"; // rows 2 and 5 have no parameter
    const qsizetype textAt = 16 + 786;
    EXPECT_EQ(f.mid(8, 4), QByteArray::fromHex("22000000"));
    EXPECT_EQ(f.mid(textAt, text.size()), text);
    // The text follows the data, whose last byte is the customer mode's 0xFF; the picture follows
    // the text, and the CRC comes last.
    EXPECT_EQ(at(f, textAt - 1), 0xFF); // the customer mode's byte
    const QByteArray png = saved.Customer.Picture;
    EXPECT_EQ(f.mid(textAt + text.size(), png.size()), png);
    EXPECT_EQ(f.size(), 16 + 786 + text.size() + png.size() + 2);

    TwoChannelEditorModel loaded(TwoChannelModel::ZP36500);
    ASSERT_EQ(loaded.takeParameterFile(f), TFileLoadResult::Loaded);
    EXPECT_EQ(loaded.CurrentMode, 16);
    EXPECT_EQ(loaded.Customer.Picture, png); // byte for byte, never re-encoded
    EXPECT_FALSE(QImage::fromData(loaded.Customer.Picture, "PNG").isNull());
    // An empty line with a parameter shows the dictionary's label.
    EXPECT_EQ(loaded.Customer.Labels, (std::array<QString, 5>{"Inverse", "", "Data Set Name", "Hysteresis", ""}));
    EXPECT_EQ(loaded.Customer.Memo, "first\rsecond");
    const QByteArray again = loaded.parameterFileBytes(); // the shown labels go back, the picture unchanged
    // 35 bytes: 7 + 2 + 13 + 1 + 10 + 2.
    EXPECT_EQ(again.mid(textAt, 35), "Inverse\r\rData Set Name\rHysteresis\r\r");
    EXPECT_EQ(again.right(png.size() + 2).left(png.size()), png);
}

TEST(TwoChannelFile, LineBreaksInLabelsDoNotShiftTheLines)
{
    TwoChannelEditorModel saved = customerEditor();
    // \r\n, \n and \r inside a label would each start a new line and shift the memo.
    saved.Customer.Labels[0] = "two\r\nlines";
    saved.Customer.Labels[3] = "a\nb\rc";
    TwoChannelEditorModel loaded(TwoChannelModel::ZP36500);
    ASSERT_EQ(loaded.takeParameterFile(saved.parameterFileBytes()), TFileLoadResult::Loaded);
    // Each break is written as one space, so there are still five label lines before the memo.
    EXPECT_EQ(loaded.Customer.Labels[0], "two lines");
    EXPECT_EQ(loaded.Customer.Labels[3], "a b c");
    EXPECT_EQ(loaded.Customer.Memo, "first\rsecond");
}

TEST(TwoChannelFile, RefusedFilesLeaveTheEditorAsItWas)
{
    const QByteArray good = customerEditor().parameterFileBytes();
    const qsizetype textAt = 16 + 786;
    const QByteArray ofZp6150 = TwoChannelEditorModel(TwoChannelModel::ZP6150).parameterFileBytes();
    struct Row {
        const char *what;
        std::function<QByteArray()> file;
        TFileLoadResult result;
    };
    // Each row makes a damaged copy of the good file and names the result it must get.
    const std::vector<Row> rows = {
        {"flipped byte", [&] { QByteArray f = good; f[300] = char(f[300] ^ 0x10); return f; }, TFileLoadResult::Faulty},
        {"flipped byte and other type",
         [&] { QByteArray f = good; f[300] = char(f[300] ^ 0x10); f[3] = 15; return f; }, TFileLoadResult::Faulty},
        {"other model", [&] { return ofZp6150; }, TFileLoadResult::WrongDevice},
        {"other variant", [&] { QByteArray f = good; f[4] = 2; return recrc(f); }, TFileLoadResult::WrongDevice},
        {"wrong version", [&] { QByteArray f = good; f[0] = 2; return recrc(f); }, TFileLoadResult::UnsupportedVersion},
        {"truncated", [&] { return good.left(good.size() - 10); }, TFileLoadResult::Faulty},
        {"truncated and its CRC mended", [&] { return recrc(good.left(good.size() - 10)); }, TFileLoadResult::Faulty},
        {"shorter than a header", [&] { return good.left(12); }, TFileLoadResult::Faulty},
        {"empty", [&] { return QByteArray(); }, TFileLoadResult::Faulty},
        {"huge text length", [&] { QByteArray f = good; putU32(f, 8, 0xFFFFFFF0u); return recrc(f); }, TFileLoadResult::Faulty},
        {"huge picture length", [&] { QByteArray f = good; putU32(f, 12, 0xFFFFFFF0u); return recrc(f); }, TFileLoadResult::Faulty},
        {"text beyond 64 KiB, sizes consistent",
         [&] {
             // The lengths agree with the file, but text over 64 KiB is refused anyway.
             QByteArray f = good.left(textAt);
             putU32(f, 8, 70000);
             putU32(f, 12, 0);
             f += QByteArray(70000, '\r') + "xx";
             return recrc(f);
         },
         TFileLoadResult::Faulty},
        {"data length 784",
         [&] {
             // Leaves out data bytes 16 and 17 and states 784 in the header, so the CRC is right
             // but the data length is not the model's.
             QByteArray f = good.left(16) + good.mid(18, 784) + good.mid(textAt);
             f[1] = char(784 & 0xFF);
             f[2] = char(784 >> 8);
             return recrc(f);
         },
         TFileLoadResult::Faulty},
        {"text of three lines",
         [&] {
             // Replaces the 34 bytes of text with three lines; five label lines are needed.
             QByteArray f = good.left(textAt) + "a\rb\rc" + good.mid(textAt + 34);
             putU32(f, 8, 5);
             return recrc(f);
         },
         TFileLoadResult::Faulty},
        {"picture that is no PNG",
         [&] { QByteArray f = good; f[f.size() - 20] = char(f[f.size() - 20] ^ 0x55); return recrc(f); },
         TFileLoadResult::Faulty},
    };
    for (const Row &row : rows) {
        // Each row starts from a fresh editor with marked state; a refusal must leave all of it,
        // and the modified flag, unchanged.
        TwoChannelEditorModel m(TwoChannelModel::ZP36500);
        m.CurrentMode = 5;
        m.record().FaultMask = 0x1234;
        m.Customer.Labels[0] = "kept";
        m.Customer.Memo = "kept memo";
        m.Customer.Picture = "kept picture";
        pv::FileModified = true;
        const Snapshot before = snapshot(m);
        EXPECT_EQ(m.takeParameterFile(row.file()), row.result) << row.what;
        EXPECT_TRUE(snapshot(m) == before) << row.what;
        EXPECT_TRUE(pv::FileModified) << row.what;
    }
}

TEST(TwoChannelFile, MessagesOfARefusal)
{
    TwoChannelEditorModel zp36500(TwoChannelModel::ZP36500);
    TwoChannelEditorModel zp6150(TwoChannelModel::ZP6150);
    EXPECT_EQ(zp36500.loadMessage(TFileLoadResult::Faulty), "Datei fehlerhaft!");
    // A file that cannot be read is told as such, as in the other families.
    EXPECT_EQ(zp36500.loadMessage(TFileLoadResult::ReadError), "Fehler beim Lesen der Datei!");
    EXPECT_EQ(zp6150.loadMessage(TFileLoadResult::ReadError), "Fehler beim Lesen der Datei!");
    EXPECT_EQ(zp6150.loadMessage(TFileLoadResult::WrongDevice), "Datensatz passt nicht zum Geraet!");
    EXPECT_EQ(zp6150.loadMessage(TFileLoadResult::UnsupportedVersion), "Datensatz-Version wird nicht unterstuetzt!");
    EXPECT_TRUE(zp6150.loadMessage(TFileLoadResult::Loaded).isEmpty());
}

TEST(TwoChannelFile, SaveAndLoadOnDisk)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("zp.dat");
    TwoChannelEditorModel saved = customerEditor();
    pv::FileModified = true;
    // A good save writes exactly parameterFileBytes and clears the modified flag; a good load
    // clears it too.
    ASSERT_TRUE(saved.saveParameterFile(path));
    EXPECT_FALSE(pv::FileModified);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved.parameterFileBytes());

    TwoChannelEditorModel loaded(TwoChannelModel::ZP36500);
    pv::FileModified = true;
    ASSERT_EQ(loaded.loadParameterFile(path), TFileLoadResult::Loaded);
    EXPECT_FALSE(pv::FileModified);
    EXPECT_EQ(loaded.record(), saved.record());
    // A missing file and a folder both count as read errors.
    EXPECT_EQ(loaded.loadParameterFile(dir.filePath("missing.dat")), TFileLoadResult::ReadError);
    EXPECT_EQ(loaded.loadParameterFile(dir.path()), TFileLoadResult::ReadError); // a folder
}

TEST(TwoChannelFile, AFailedSaveChangesNothing)
{
    QTemporaryDir dir;
    TwoChannelEditorModel m(TwoChannelModel::ZP6150);
    // A path into a missing folder and the folder itself both fail to save; the flag stays set,
    // and the folder is not replaced.
    for (const QString &path : {dir.filePath("no/such/folder.dat"), dir.path()}) {
        pv::FileModified = true;
        EXPECT_FALSE(m.saveParameterFile(path)) << path.toStdString();
        EXPECT_TRUE(pv::FileModified);
    }
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());

    // A float that is not finite never reaches a file: it is filed as 0, as
    // ReadFloatBE would read it.
    const QString path = dir.filePath("old.dat");
    TModeParameterSet saved = m.record();
    // An infinity in the last polynomial term is filed as 0, so the loaded record equals the saved
    // one with that term set to 0.
    m.record().AO2.Polynom[4] = std::numeric_limits<float>::infinity();
    ASSERT_TRUE(m.saveParameterFile(path));
    TwoChannelEditorModel loaded(TwoChannelModel::ZP6150);
    ASSERT_EQ(loaded.loadParameterFile(path), TFileLoadResult::Loaded);
    saved.AO2.Polynom[4] = 0.0f;
    EXPECT_EQ(loaded.record(), saved);
}
