// The printed report's layout in printer dots: columns from millimetres on
// the paper, the table growing by the line step, the blocks at fixed places.

#include "common/utils.h"
#include "editors/temperature/report_print.h"
#include "support/printops.h"

#include <QLine>
#include <QPoint>
#include <QRect>
#include <gtest/gtest.h>

using namespace pv;
using pvtest::findTextOp;

namespace {

TTemperatureReport sampleReport(uint32_t serial)
{
    TTemperatureReportContent content;
    content.Texts.Title = QStringLiteral("Title");
    content.Texts.Version = QStringLiteral("Version");
    content.Texts.MeasuringPoint = QStringLiteral("MP");
    content.Texts.Device = QStringLiteral("Device");
    content.Texts.Firmware = QStringLiteral("Firmware");
    content.Texts.SerialNumber = QStringLiteral("Serial");
    content.Texts.DipSwitches = QStringLiteral("DIP switches");
    content.Texts.PcModeNote = QStringLiteral("PC mode only");
    content.Texts.DateSignature = QStringLiteral("Date Signature");
    content.Texts.Footer1 = QStringLiteral("Footer one");
    content.Texts.Footer2 = QStringLiteral("Footer two");
    content.DeviceTitle = QStringLiteral("ZK 73300");
    content.ModelRows = {{QStringLiteral("Sensor"), QStringLiteral("Pt 100")}};
    content.ConnectionPicture = QStringLiteral("IDB_3POL");
    TTemperatureReport r = composeTemperatureReport(content, TText16{}, serial, QStringLiteral("caption"),
                                                    QDate(2025, 3, 7));
    r.HasPcModeNote = true;
    r.PcModeNoteShown = true;
    r.DipS1 = QStringLiteral("S1_PICTURE");
    r.DipS2 = QStringLiteral("S2_PICTURE");
    return r;
}

// 600 dots per inch in both directions with 95-dot offsets. The line steps are 66 dots for 11
// point and 52 for 9 point. An aspect of 2.0 gives a 50 by 25 mm logo.
TPrintMetrics metrics600()
{
    TPrintMetrics m;
    m.geometry = {600, 600, 95, 95};
    m.lineStep11 = 66;
    m.lineStep9 = 52;
    m.logoAspect = 2.0;
    return m;
}

const TPrintOp *findPicture(const QList<TPrintOp> &ops, const QString &name)
{
    for (const TPrintOp &op : ops)
        if (op.kind == TPrintOp::Picture && op.picture.toString() == name)
            return &op;
    return nullptr;
}

int mm(int v) { return MmToDots(v, 600); }

} // namespace

TEST(PrintedReport, ColumnsAreMillimetresFromThePaperEdges)
{
    const TPrintColumns c = printColumns({600, 600, 95, 95});
    // The columns are millimetre positions converted at 600 dpi and then moved back by the offset:
    // 35 mm gives 826 dots, minus 95 gives 731. Y0 is 15 mm (354 dots) minus 95. X1 lies 1417
    // dots, which is 60 mm, to the right of X0.
    EXPECT_EQ(c.X0, 826 - 95);
    EXPECT_EQ(c.Y0, 354 - 95);
    EXPECT_EQ(c.X1, 731 + 1417);
    EXPECT_EQ(c.XD, 731 + mm(45));
    EXPECT_EQ(c.XF, 731 - mm(14));
    EXPECT_EQ(c.X2, c.X1 + mm(30));
    // Each direction at its own resolution.
    const TPrintColumns wide = printColumns({300, 600, 0, 0});
    EXPECT_EQ(wide.X0, MmToDots(35, 300));
    EXPECT_EQ(wide.Y0, MmToDots(15, 600));
    // The line step is 1.2 times the font height in dots: 55 gives 66 and 45 gives 54.
    EXPECT_EQ(printLineStep(55), 66);
    EXPECT_EQ(printLineStep(45), 54);
}

TEST(PrintedReport, LogoIsFiftyMillimetresWideWithItsAspectRatio)
{
    // The logo height is 50 mm divided by the aspect and rounded: 50 / 2 = 25, and 50 / (270/64) =
    // 11.85, which gives 12. An aspect of 0 yields 0.
    EXPECT_EQ(printLogoHeightMm(2.0), 25);
    EXPECT_EQ(printLogoHeightMm(270.0 / 64.0), 12);
    EXPECT_EQ(printLogoHeightMm(0), 0);
    const QList<TPrintOp> ops = layoutPrintedReport(sampleReport(1), metrics600());
    const TPrintOp *logo = findPicture(ops, QStringLiteral("IDB_LOGO"));
    ASSERT_NE(logo, nullptr);
    // The logo's top-left corner is at X0, Y0, the origin of the whole layout.
    EXPECT_EQ(logo->x, 731);
    EXPECT_EQ(logo->y, 259);
    EXPECT_EQ(logo->width, mm(50));
    EXPECT_EQ(logo->height, mm(25));

    TPrintMetrics noLogo = metrics600();
    noLogo.logoAspect = 0;
    // With an aspect of 0 no logo operation is emitted at all, rather than a zero-height picture.
    EXPECT_EQ(findPicture(layoutPrintedReport(sampleReport(1), noLogo), QStringLiteral("IDB_LOGO")), nullptr);
}

TEST(PrintedReport, TableGrowsByTheLineStepWhileTheBlocksStayInPlace)
{
    const TPrintMetrics m = metrics600();
    // The same column values that the first test derived from the 600 dpi geometry.
    const int X0 = 731, Y0 = 259, X1 = 2148, XD = 731 + mm(45), XF = 731 - mm(14);
    const QList<TPrintOp> withSerial = layoutPrintedReport(sampleReport(4711), m);
    const QList<TPrintOp> noSerial = layoutPrintedReport(sampleReport(0), m);

    struct Placed {
        const char *text;
        int x, y, size;
        bool bold;
    };
    // Rows: MP, blank, device, firmware, serial, blank, sensor.
    const int top = Y0 + mm(45);
    // Each item here must sit at the same place with and without a serial row. The 29 underscores
    // are the empty measuring point's value in the X1 column. The date and its 9-point caption are
    // one 11-point step apart at XD. The two footer lines are one 9-point step apart, starting 1
    // mm below the footer rule.
    const Placed fixed[] = {
        {"Title", X1, Y0 + mm(26), 14, true},
        {"MP", X0, top, 11, false},
        {"_____________________________", X1, top, 11, false},
        {"Device", X0, top + 2 * 66, 11, false},
        {"ZK 73300", X1, top + 2 * 66, 11, false},
        {"Firmware", X0, top + 3 * 66, 11, false},
        {"PC mode only", X1, Y0 + mm(130), 11, false},
        {"DIP switches", X0, Y0 + mm(138), 11, false},
        {"S1                                  S2", X1, Y0 + mm(149), 11, false},
        {"07.03.2025", XD, Y0 + mm(220), 11, false},
        {"Date Signature", XD, Y0 + mm(220) + 66, 9, false},
        {"Footer one", XF, Y0 + mm(254) + mm(1), 9, false},
        {"Footer two", XF, Y0 + mm(254) + mm(1) + 52, 9, false},
    };
    // Both layouts run through the same list: dropping the serial row may move only the rows below
    // it, never the fixed blocks.
    for (const QList<TPrintOp> *ops : {&withSerial, &noSerial}) {
        for (const Placed &p : fixed) {
            SCOPED_TRACE(p.text);
            const TPrintOp *op = findTextOp(*ops, QString::fromUtf8(p.text));
            ASSERT_NE(op, nullptr);
            EXPECT_EQ(op->x, p.x);
            EXPECT_EQ(op->y, p.y);
            EXPECT_EQ(op->fontSize, p.size);
            EXPECT_EQ(op->bold, p.bold);
        }
    }
    ASSERT_NE(findTextOp(withSerial, QStringLiteral("00004711")), nullptr);
    // The serial is printed with eight digits and sits at row index 4. Sensor is at index 6 with a
    // serial and moves up to index 5 without one.
    EXPECT_EQ(findTextOp(withSerial, QStringLiteral("00004711"))->y, top + 4 * 66);
    EXPECT_EQ(findTextOp(withSerial, QStringLiteral("Sensor"))->y, top + 6 * 66);
    EXPECT_EQ(findTextOp(noSerial, QStringLiteral("Serial")), nullptr);
    EXPECT_EQ(findTextOp(noSerial, QStringLiteral("Sensor"))->y, top + 5 * 66);
    EXPECT_EQ(findTextOp(noSerial, QStringLiteral("Pt 100"))->x, X1);

    struct Box {
        const char *picture;
        int x, y, w, h;
    };
    // The DIP pictures are 39 by 13 mm side by side, 42 mm apart. The connection picture is 50 by
    // 36 mm in the label column. All sizes are converted at 600 dpi.
    for (const Box &b : {Box{"S1_PICTURE", X1, Y0 + mm(135), mm(39), mm(13)},
                         Box{"S2_PICTURE", X1 + mm(42), Y0 + mm(135), mm(39), mm(13)},
                         Box{"IDB_3POL", X0, Y0 + mm(160), mm(50), mm(36)}}) {
        SCOPED_TRACE(b.picture);
        const TPrintOp *op = findPicture(noSerial, QString::fromLatin1(b.picture));
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(QRect(op->x, op->y, op->width, op->height), QRect(b.x, b.y, b.w, b.h));
    }
    // Each line is rebuilt as start and end points from its origin plus width and height. Exactly
    // two are expected: the 100 mm signature line at the height of the date-and-signature caption,
    // and the 175 mm footer rule.
    QList<QLine> lines;
    for (const TPrintOp &op : noSerial)
        if (op.kind == TPrintOp::Line)
            lines << QLine(op.x, op.y, op.x + op.width, op.y + op.height);
    const int signatureY = Y0 + mm(220) + 66;
    EXPECT_EQ(lines, (QList<QLine>{QLine(XD, signatureY, XD + mm(100), signatureY),
                                   QLine(XF, Y0 + mm(254), XF + mm(175), Y0 + mm(254))}));
    // A report without a characteristic page stays on a single page.
    for (const TPrintOp &op : noSerial)
        EXPECT_NE(op.kind, TPrintOp::NewPage);
}

TEST(PrintedReport, BlocksFollowTheModelAndTheNote)
{
    TTemperatureReport r = sampleReport(1);
    // With DipBlock and PcModeNoteShown cleared, the caption, the S1/S2 label, both pictures and
    // the note all disappear, while the connection picture stays.
    r.DipBlock = false;
    r.PcModeNoteShown = false;
    const QList<TPrintOp> ops = layoutPrintedReport(r, metrics600());
    EXPECT_EQ(findTextOp(ops, QStringLiteral("DIP switches")), nullptr);
    EXPECT_EQ(findTextOp(ops, QStringLiteral("S1                                  S2")), nullptr);
    EXPECT_EQ(findPicture(ops, QStringLiteral("S1_PICTURE")), nullptr);
    EXPECT_EQ(findTextOp(ops, QStringLiteral("PC mode only")), nullptr);
    EXPECT_NE(findPicture(ops, QStringLiteral("IDB_3POL")), nullptr);
    // Blank rows and empty values draw nothing.
    for (const TPrintOp &op : ops)
        if (op.kind == TPrintOp::Text) {
            EXPECT_FALSE(op.text.isEmpty());
        }
}

TEST(PrintedReport, TheCharacteristicPageFollowsOnANewPageWithThreeColumns)
{
    TTemperatureReport r = sampleReport(1);
    // Four rows: a measuring point with an empty third column, a blank row, the column headings
    // and one point row.
    r.CurvePage = TCurvePage{QStringLiteral("Editable characteristic"),
                             {{QStringLiteral("MP"), QStringLiteral("TT"), QString()},
                              {},
                              {QStringLiteral("Characteristics"), QStringLiteral("In [Ohm]"), QStringLiteral("Out [°C]")},
                              {QString(), QStringLiteral("18.5"), QStringLiteral("-200")}}};
    TPrintMetrics m = metrics600();
    const QList<TPrintOp> ops = layoutPrintedReport(r, m);
    // The loop keeps the index of the last NewPage. Requiring an index above 0 means a page break
    // exists after some first-page content.
    qsizetype page2 = -1;
    for (qsizetype i = 0; i < ops.size(); ++i)
        if (ops[i].kind == TPrintOp::NewPage)
            page2 = i;
    ASSERT_GT(page2, 0);
    // Everything after the break is the second page's operations.
    const QList<TPrintOp> second = ops.mid(page2 + 1);
    const int Y0 = 259, XD = 731 + mm(45), XF = 731 - mm(14), X2 = 2148 + mm(30), top = Y0 + mm(45);
    const TPrintOp *title = findTextOp(second, QStringLiteral("Editable characteristic"));
    ASSERT_NE(title, nullptr);
    // The page title sits at the XD column, at the first page title's height, in 13 point bold.
    EXPECT_EQ(QPoint(title->x, title->y), QPoint(XD, Y0 + mm(26)));
    EXPECT_EQ(title->fontSize, 13);
    EXPECT_TRUE(title->bold);
    EXPECT_EQ(QPoint(findTextOp(second, QStringLiteral("Characteristics"))->x, findTextOp(second, QStringLiteral("Characteristics"))->y),
              QPoint(XF, top + 2 * 66));
    // The three columns are XF for labels, XD for inputs and X2 for display values.
    EXPECT_EQ(findTextOp(second, QStringLiteral("In [Ohm]"))->x, XD);
    EXPECT_EQ(findTextOp(second, QStringLiteral("Out [°C]"))->x, X2);
    EXPECT_EQ(findTextOp(second, QStringLiteral("-200"))->y, top + 3 * 66);
    EXPECT_EQ(findTextOp(second, QStringLiteral("-200"))->fontSize, 11);
    // No logo, pictures, date, signature or footer on that page.
    for (const TPrintOp &op : second) {
        EXPECT_NE(op.kind, TPrintOp::Picture);
        EXPECT_NE(op.kind, TPrintOp::Line);
    }
    EXPECT_EQ(findTextOp(second, QStringLiteral("Footer one")), nullptr);
}

// A table too long for the room above the PC-mode note closes up its rows so
// that the last one ends above the note; a table that fits keeps the line step.
TEST(PrintedReport, ALongTableEndsAboveThePcModeNote)
{
    TPrintMetrics m = metrics600();
    m.lineStep11 = 127; // Liberation Sans 11 point at 600 dpi
    const TPrintColumns c = printColumns(m.geometry);
    for (int modelRows : {9, 12}) {
        SCOPED_TRACE(modelRows);
        TTemperatureReport r = sampleReport(4711);
        // The composed report already has six common rows because the serial is not zero; model
        // rows are appended until the table holds 6 + modelRows rows.
        while (r.Rows.size() < 6 + modelRows)
            r.Rows.append({QStringLiteral("Label %1").arg(r.Rows.size()), QStringLiteral("Value")});
        const QList<TPrintOp> ops = layoutPrintedReport(r, m);
        const TPrintOp *note = findTextOp(ops, QStringLiteral("PC mode only"));
        ASSERT_NE(note, nullptr);
        const TPrintOp *last = findTextOp(ops, r.Rows.last().Label);
        ASSERT_NE(last, nullptr);
        // The last row's text height must end at or above the note's top.
        EXPECT_LE(last->y + m.lineStep11, note->y);
        const TPrintOp *first = findTextOp(ops, r.Rows.first().Label);
        ASSERT_NE(first, nullptr);
        // Closing up the rows keeps the first row at the usual table top; only the spacing
        // changes.
        EXPECT_EQ(first->y, c.Y0 + mm(45));
        // The average spacing from the first row to the last. Nine model rows (15 rows in all)
        // keep the 127-dot step, while twelve (18 rows) must close up below it.
        const int step = (last->y - first->y) / int(r.Rows.size() - 1);
        if (r.Rows.size() <= 15) // 85 mm hold 15 rows
            EXPECT_EQ(step, m.lineStep11);
        else
            EXPECT_LT(step, m.lineStep11);
    }
}
