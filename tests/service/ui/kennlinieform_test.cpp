// The characteristic-curve window: the stored curve shown, an example taken
// over and accepted (and the bytes it gives the file and the device), a wrong
// curve kept open, a value too large refused, Cancel changing nothing.
#include "common/ui/dialogs.h"
#include "common/utils.h"
#include "editors/temperature/parameterfile.h"
#include "editors/temperature/zk73100_transfer.h"
#include "service/kennlinietexts.h"
#include "service/ui/kennlinieform.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <bit>

using namespace pv;
using namespace pv::curve;

namespace {

// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

class KennlinieWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        setDialogs(&script);
        CurrentLanguage = QStringLiteral("de");
        DeviceData = TDeviceData{};
        const Rows rows{{{"100.000", "0"}, {"138.500", "100"}}};
        storeCurve(DeviceData, rows, 2, QStringLiteral("Pt100 short"), InputOhm, OutputCelsius, {});
    }
    void TearDown() override { setDialogs(nullptr); }

    std::unique_ptr<TKennlinieForm> open()
    {
        auto f = std::make_unique<TKennlinieForm>();
        f->show();
        return f;
    }
    static void type(TKennlinieForm &f, int row, int column, const QString &text)
    {
        f.StringGrid1->item(row - 1, column)->setText(text); // a committed edit
    }
    static void pick(QComboBox *box, int index)
    {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    ScriptedDialogs script;
};

} // namespace

TEST_F(KennlinieWindow, ShowsTheStoredCurveWithItsUnits)
{
    auto f = open();
    EXPECT_EQ(f->Edit1->text(), QStringLiteral("Pt100 short"));
    EXPECT_EQ(f->StringGrid1->item(1, 0)->text(), QStringLiteral("138.500"));
    EXPECT_EQ(f->StringGrid1->item(1, 1)->text(), QStringLiteral("100"));
    EXPECT_EQ(f->StringGrid1->item(2, 0)->text(), QString());
    EXPECT_EQ(f->StringGrid1->horizontalHeaderItem(0)->text(), QStringLiteral("Messung [Ohm]"));
    EXPECT_EQ(f->StringGrid1->horizontalHeaderItem(1)->text(), QStringLiteral("Anzeige [\u00B0C]"));
    EXPECT_EQ(f->KennlinieSeries->count(), 2);
    EXPECT_EQ(f->ComboBoxExamples->count(), 7);
    EXPECT_EQ(f->ComboBoxExamples->itemText(5), QStringLiteral("NTC 10k parallel 5,1 kOhm"));

    // A typed cell is checked: an unreadable input empties its row.
    type(*f, 2, 0, QStringLiteral("x"));
    EXPECT_EQ(f->StringGrid1->item(1, 1)->text(), QString());
    EXPECT_EQ(f->KennlinieSeries->count(), 1);
}

TEST_F(KennlinieWindow, ExampleTakenOverAndAcceptedWithOk)
{
    auto f = open();
    pick(f->ComboBoxExamples, 5); // NTC
    EXPECT_EQ(f->ComboBoxExamples->currentIndex(), 0);
    EXPECT_EQ(f->Edit1->text(), QStringLiteral("NTC 10k || 5.1k"));
    EXPECT_EQ(f->StringGrid1->item(20, 0)->text(), QStringLiteral("5070.300"));
    EXPECT_EQ(DeviceData.CurvePoints[2].OutputValue, 0); // nothing stored before OK

    f->ButtonOk->click();
    EXPECT_TRUE(f->isHidden());
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_TRUE(script.messages().isEmpty());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(DeviceData.CurveName.data()), 16),
              QByteArray("NTC 10k || 5.1k "));
    EXPECT_EQ(DeviceData.CurveState, 0); // 5070 Ohm is beyond the device's input
    EXPECT_EQ(DeviceData.CurvePoints[20].OutputValue, -50);
}

TEST_F(KennlinieWindow, GapsCloseAndAWrongCurveKeepsTheWindowOpen)
{
    auto f = open();
    pick(f->ComboBoxExamples, 6); // delete: all rows empty
    type(*f, 1, 0, "0");
    type(*f, 1, 1, "0");
    type(*f, 4, 0, "100");
    type(*f, 4, 1, "50");
    type(*f, 5, 0, "200");
    type(*f, 5, 1, "50"); // equal outputs: wrong
    const TDeviceData before = DeviceData;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    PaintCounter counter;
    f->StringGrid1->viewport()->installEventFilter(&counter);
    f->ButtonOk->click();
    // The two gaps close on screen one after the other, before the check.
    EXPECT_GE(counter.paints, 2);
    EXPECT_FALSE(f->isHidden());
    EXPECT_EQ(script.messages(), QStringList{rserrorkennlin.text()});
    ASSERT_FALSE(script.shown().empty());
    EXPECT_EQ(script.shown().back().caption, rseingebbareke.text());
    EXPECT_EQ(f->StringGrid1->item(1, 0)->text(), QStringLiteral("100.000"));
    EXPECT_EQ(f->StringGrid1->item(3, 0)->text(), QString());
    EXPECT_EQ(DeviceData.CurveName, before.CurveName);

    type(*f, 3, 1, "100");
    f->ButtonOk->click();
    EXPECT_TRUE(f->isHidden());
    EXPECT_EQ(DeviceData.CurveState, 3);
    EXPECT_EQ(DeviceData.CurveKinds, 0x00);
    EXPECT_EQ(usedPoints(DeviceData.CurvePoints), 3);
    EXPECT_EQ(DeviceData.CurvePoints[20].OutputValue, 100);
}

TEST_F(KennlinieWindow, AnOutputTooLargeToStoreIsRefusedWithAMessage)
{
    auto f = open();
    type(*f, 2, 1, QStringLiteral("2147483648"));
    EXPECT_EQ(script.messages(), QStringList{rswertzugross.text()});
    EXPECT_EQ(f->StringGrid1->item(1, 1)->text(), QStringLiteral("100"));

    type(*f, 2, 1, QStringLiteral("2147483647"));
    EXPECT_EQ(script.messages().size(), 1);
    EXPECT_EQ(f->StringGrid1->item(1, 1)->text(), QStringLiteral("2147483647"));
    f->ButtonOk->click();
    EXPECT_EQ(DeviceData.CurvePoints[1].OutputValue, INT32_MAX);
}

TEST_F(KennlinieWindow, CancelLeavesTheRecord)
{
    auto f = open();
    pick(f->ComboBoxExamples, 1);
    const auto points = DeviceData.CurvePoints;
    f->ButtonCancel->click();
    EXPECT_TRUE(f->isHidden());
    EXPECT_EQ(DeviceData.CurvePoints[1].InputValue, points[1].InputValue);
    EXPECT_EQ(text16Trimmed(DeviceData.CurveName), QStringLiteral("Pt100 short"));
}

// The empty rows of an accepted curve reach the parameter file and the device
// with input 1e37 (7C F0 BD C2), also when the curve came from an example,
// whose own empty points hold another number.
TEST_F(KennlinieWindow, AnAcceptedCurveGivesFileAndDeviceTheEmptyPointsInput)
{
    auto f = open();
    pick(f->ComboBoxExamples, 3); // bilinear: 0 -> 0, 100 -> 90, 200 -> 100 (Ohm / %)
    f->ButtonOk->click();
    ASSERT_TRUE(f->isHidden());

    const auto hex = [](const QByteArray &b) { return b.toHex(' ').toStdString(); };
    QByteArray used = QByteArray::fromHex("00000000 00000000"  // 0 Ohm -> 0
                                          "5a000000 0000c842"  // 100 Ohm -> 90
                                          "64000000 00004843"); // 200 Ohm -> 100
    QByteArray points = used;
    for (int i = 3; i < 20; ++i)
        points += QByteArray::fromHex("00000000 c2bdf07c");
    points += QByteArray::fromHex("64000000 00004843"); // point 20 repeats the last one
    const QByteArray curve = QByteArray("Bilinear        ") + QByteArray::fromHex("0330") + points;
    const QByteArray record = encodeTemperatureRecord(DeviceData, TRecordLayout::ZK73100);
    ASSERT_EQ(record.size(), 268);
    EXPECT_EQ(hex(record.mid(268 - 8 - curve.size(), curve.size())), hex(curve));

    // On the link: name, state, kinds, list marker, then each point as output
    // word and input float, high word first.
    const std::vector<uint16_t> block = zk73100::characteristicBlock(DeviceData);
    ASSERT_EQ(block.size(), 79u);
    std::vector<uint16_t> expected = {0x0000, 0x0000, 0x0000, 0x005a, 0x42c8, 0x0000, 0x0064, 0x4348, 0x0000};
    for (int i = 3; i < 20; ++i)
        expected.insert(expected.end(), {0x0000, 0x7cf0, 0xbdc2});
    expected.insert(expected.end(), {0x0064, 0x4348, 0x0000});
    EXPECT_EQ(std::vector<uint16_t>(block.begin() + 13, block.begin() + 13 + 63), expected);
    EXPECT_EQ(std::vector<uint16_t>(block.begin() + 8, block.begin() + 13),
              (std::vector<uint16_t>{3, 0, 3, 0x7cf0, 0xbdc2}));

    // The example table itself keeps its own empty input.
    EXPECT_EQ(std::bit_cast<uint32_t>(KennlinieExamples[2].Points[3].InputValue), EmptyCurvePointPattern);
}
