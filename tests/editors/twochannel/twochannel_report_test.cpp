// The two-channel printed report: its rows by record, the DIP section of the
// ZP36500 with and without the PC-mode note, and the places on the sheet in
// printer dots at 600 dpi.

#include "common/utils.h"
#include "editors/twochannel/twochannelreport.h"
#include "support/printops.h"

#include <QRect>
#include <gtest/gtest.h>

#include <algorithm>

using namespace pv;
using namespace pv::twochannel;
using pvtest::findTextOp;
using pvtest::printOpsOf;

namespace {

// A fixed date makes the report's date row, written day.month.year, read "07.03.2026".
const QDate Today(2026, 3, 7);

// A record that looks read: the tag keeps its trailing padding, firmware 0x0312 and serial 815 are
// set, and DipS1 names the switch picture.
TTwoChannelReportSnapshot zp36500()
{
    TTwoChannelReportSnapshot s;
    s.Model = TwoChannelModel::ZP36500;
    s.MeasuringPoint = QStringLiteral("FT 101/A        ");
    s.Firmware = 0x0312;
    s.SerialNumber = 815;
    s.DeviceTitle = QStringLiteral("Funktions-Signalkonverter ZP 36500");
    s.PcNote = QStringLiteral("Diese Einstellung ist im DIP-Mode nicht möglich");
    s.DipS1 = QStringLiteral("IDB_DIP10");
    return s;
}

// Joins each row's label and value with "|" so whole row lists compare as strings.
QStringList labels(const QList<TReportRow> &rows)
{
    QStringList l;
    for (const TReportRow &r : rows)
        l << r.Label + u'|' + r.Value;
    return l;
}

} // namespace

// Firmware 0x0312 prints as "Version 03.1.2", the high byte in two digits and then each nibble of
// the low byte, and serial 815 pads to "00000815"; a blank or empty tag becomes 29 underscores,
// and firmware and serial 0 drop both of their rows.
TEST(TwoChannelReport, HeadRowsByRecord)
{
    const QString rule(29, u'_');
    TTwoChannelReportSnapshot neverRead = zp36500();
    neverRead.Firmware = 0;
    neverRead.SerialNumber = 0;
    neverRead.MeasuringPoint = QStringLiteral("                ");
    TTwoChannelReportSnapshot emptyTag = zp36500();
    emptyTag.MeasuringPoint.clear();
    const struct {
        const char *name;
        TTwoChannelReportSnapshot s;
        QStringList rows;
    } cases[] = {
        {"read",
         zp36500(),
         {"Messstellennummer|FT 101/A        ", "|", "Geraet:|Funktions-Signalkonverter ZP 36500",
          "Firmware:|Version 03.1.2", "Seriennummer:|00000815", "|"}},
        {"never read, blank tag",
         neverRead,
         {"Messstellennummer|" + rule, "|", "Geraet:|Funktions-Signalkonverter ZP 36500", "|"}},
        {"empty tag", emptyTag, {"Messstellennummer|" + rule, "|", "Geraet:|Funktions-Signalkonverter ZP 36500",
                                 "Firmware:|Version 03.1.2", "Seriennummer:|00000815", "|"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(labels(buildTwoChannelReport(c.s, Today).Head), c.rows);
    }
}

// The DIP row has an empty value unless the PC-mode note is shown; the ZP6150 has no DIP section
// and no switch picture.
TEST(TwoChannelReport, DipSectionOfTheZP36500Only)
{
    TTwoChannelReportSnapshot s = zp36500();
    TTwoChannelReport r = buildTwoChannelReport(s, Today);
    EXPECT_TRUE(r.DipSection);
    EXPECT_EQ(r.Dip, TReportRow(QStringLiteral("DIP-Schalter:"), QString()));
    s.PcNoteShown = true;
    r = buildTwoChannelReport(s, Today);
    EXPECT_EQ(r.Dip.Value, s.PcNote);
    s.Model = TwoChannelModel::ZP6150;
    r = buildTwoChannelReport(s, Today);
    EXPECT_FALSE(r.DipSection);
    EXPECT_FALSE(r.DipS1.isValid());
    EXPECT_EQ(r.Date, QStringLiteral("07.03.2026"));
}

TEST(TwoChannelReport, PlacesOnTheSheetInDots)
{
    TPrintMetrics m;
    m.geometry = {600, 600, 100, 50};
    m.lineStep11 = 110;
    m.lineStep9 = 90;
    m.logoAspect = 2.0;
    // Millimetres go to dots at 600 dpi; the geometry's offsets of 100 and 50 dots are taken off
    // each page position.
    const auto mm = [](int v) { return MmToDots(v, 600); };
    const int x0 = mm(35) - 100, y0 = mm(15) - 50, c2 = x0 + mm(60), d = x0 + mm(45);
    // The head rows start 45 mm below the logo's top, each one 110 dots (the 11-point line step)
    // below the last.
    const int top = y0 + mm(45);

    // dateY is worked out per case: six head rows, then with the DIP section the DIP row, the
    // picture height of 14 mm and three more steps, plus one step when the note takes a row of its
    // own.
    const struct {
        const char *name;
        TwoChannelModel model;
        bool note;
        int dateY;
    } cases[] = {
        // Rows: tag, (blank), device, firmware, serial, blank; then the DIP section.
        {"ZP36500 with a DIP position", TwoChannelModel::ZP36500, false, top + 6 * 110 + mm(14) + 3 * 110},
        {"ZP36500, PC mode only", TwoChannelModel::ZP36500, true, top + 7 * 110 + mm(14) + 3 * 110},
        {"ZP6150", TwoChannelModel::ZP6150, false, top + 6 * 110},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TTwoChannelReportSnapshot s = zp36500();
        s.Model = c.model;
        s.PcNoteShown = c.note;
        const QList<TPrintOp> ops = layoutTwoChannelPrintedReport(buildTwoChannelReport(s, Today), m);

        // A logo twice as wide as high: 50 mm by 25 mm at the origin.
        const QList<TPrintOp> pictures = printOpsOf(ops, TPrintOp::Picture);
        ASSERT_GE(pictures.size(), 1);
        EXPECT_EQ(pictures[0].picture.toString(), QStringLiteral("IDB_LOGO"));
        // The logo is 50 mm wide and, with an aspect of 2, half as high.
        EXPECT_EQ(QRect(pictures[0].x, pictures[0].y, pictures[0].width, pictures[0].height),
                  QRect(x0, y0, mm(50), mm(25)));
        const TPrintOp *title = findTextOp(ops, QStringLiteral("Konfigurations-Protokoll"));
        ASSERT_TRUE(title);
        EXPECT_EQ(QPoint(title->x, title->y), QPoint(c2, y0 + mm(26)));
        EXPECT_EQ(title->fontSize, 14);
        EXPECT_TRUE(title->bold);

        const TPrintOp *tag = findTextOp(ops, QStringLiteral("FT 101/A        "));
        ASSERT_TRUE(tag);
        EXPECT_EQ(QPoint(tag->x, tag->y), QPoint(c2, top));
        const TPrintOp *serial = findTextOp(ops, QStringLiteral("00000815"));
        ASSERT_TRUE(serial);
        // The serial is the fifth head row, four steps below the tag.
        EXPECT_EQ(serial->y, top + 4 * 110);

        const TPrintOp *dip = findTextOp(ops, QStringLiteral("DIP-Schalter:"));
        const TPrintOp *note = findTextOp(ops, s.PcNote);
        EXPECT_EQ(dip != nullptr, c.model == TwoChannelModel::ZP36500);
        EXPECT_EQ(note != nullptr, c.note);
        if (dip) {
            // The DIP label sits at the left edge on the line after the six head rows.
            EXPECT_EQ(QPoint(dip->x, dip->y), QPoint(x0, top + 6 * 110));
            if (note) {
                EXPECT_EQ(QPoint(note->x, note->y), QPoint(c2, dip->y));
            }
            ASSERT_EQ(pictures.size(), 2);
            // The picture on the DIP line, or one step lower under the note.
            EXPECT_EQ(QRect(pictures[1].x, pictures[1].y, pictures[1].width, pictures[1].height),
                      QRect(c2, dip->y + (c.note ? 110 : 0), mm(39), mm(13)));
            const TPrintOp *names = findTextOp(ops, QStringLiteral("S1                                  S2"));
            ASSERT_TRUE(names);
            // The switch names are printed 14 mm below the picture's top.
            EXPECT_EQ(names->y, pictures[1].y + mm(14));
        } else {
            EXPECT_EQ(pictures.size(), 1);
        }

        const TPrintOp *date = findTextOp(ops, QStringLiteral("07.03.2026"));
        ASSERT_TRUE(date);
        EXPECT_EQ(QPoint(date->x, date->y), QPoint(d, c.dateY));
        const TPrintOp *signature = findTextOp(ops, QStringLiteral("Datum              Signatur"));
        ASSERT_TRUE(signature);
        // The signature row, in 9-point type, lies one step below the date, with its 100 mm line
        // on the same height.
        EXPECT_EQ(signature->y, c.dateY + 110);
        EXPECT_EQ(signature->fontSize, 9);
        const QList<TPrintOp> lines = printOpsOf(ops, TPrintOp::Line);
        ASSERT_EQ(lines.size(), 2);
        // The second line runs 175 mm from 14 mm left of the margin, 264 mm below the logo's top.
        EXPECT_EQ(QRect(lines[0].x, lines[0].y, lines[0].width, lines[0].height), QRect(d, c.dateY + 110, mm(100), 0));
        EXPECT_EQ(QRect(lines[1].x, lines[1].y, lines[1].width, lines[1].height),
                  QRect(x0 - mm(14), y0 + mm(264), mm(175), 0));
        // Every case fits on one page.
        EXPECT_FALSE(std::any_of(ops.begin(), ops.end(), [](const TPrintOp &op) { return op.kind == TPrintOp::NewPage; }));
    }
}
