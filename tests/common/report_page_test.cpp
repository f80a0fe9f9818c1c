// The report page model: fixed places of every item and the layout that puts
// them back before each export.

#include "common/reportpage.h"

#include <gtest/gtest.h>
#include <limits>

using namespace pv;

namespace {

// One expected geometry per item, in the order items() returns them, so this table is indexed in
// parallel with that list.
struct Place {
    const char *name;
    int left, top, width, height;
};

// Where every item of the page belongs, in points relative to the content panel.
const Place ExpectedPlaces[] = {
    {"PRImage1", 40, 16, 150, 112},      {"PRLabel4", 212, 100, 262, 30},
    {"PRText1", 40, 152, 164, 496},      {"PRText2", 212, 152, 260, 496},
    {"PRText4", 336, 152, 138, 496},     {"PRImage3", 40, 504, 156, 112},
    {"PRImage2", 212, 492, 233, 133},    {"PRLabel2", 40, 424, 100, 30},
    {"PRLabel5", 212, 400, 256, 30},     {"PRImageDIP_S1", 212, 416, 116, 40},
    {"PRImageDIP_S2", 336, 416, 116, 40}, {"PRLabel1", 212, 460, 233, 18},
    {"PRLabelDatum", 176, 664, 100, 18}, {"PRRect2", 176, 684, 300, 1},
    {"PRLabel3", 176, 688, 292, 15},     {"PRRect1", 0, 728, 520, 1},
    {"PRText3", 4, 732, 512, 36},
};

// What an earlier export (the characteristic page, say) may leave behind.
void scramble(TReportPage &page)
{
    // Every field the layout restores is changed, together with content it must leave alone, so
    // the layout test can tell the two apart.
    page.PRPage1 = {5, 6, 100, 200, 1, 2, 3, 4};
    page.PRGridPanel1.Left = 9;
    page.PRGridPanel1.Top = 9;
    // items() hands out pointers to the page's items, so these writes change the page itself.
    for (TReportItem *item : page.items()) {
        item->Left += 17;
        item->Top -= 23;
        item->Width = 3;
        item->Height = 4;
        item->FontSize = 30;
        item->FontBold = true;
        item->Printable = false;
        item->Caption = QStringLiteral("old caption");
        item->Lines = {QStringLiteral("old line")};
        item->Picture = QStringLiteral("OLD_PICTURE");
    }
    page.PReport1.Title = QStringLiteral("old title");
}

} // namespace

TEST(ReportPage, ItemsAreInLayoutOrderAtTheirDesignPlaces)
{
    TReportPage page;
    const auto items = page.items();
    // The counts must agree before the table is indexed with the item index.
    ASSERT_EQ(items.size(), std::size(ExpectedPlaces));
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(ExpectedPlaces[i].name);
        EXPECT_STREQ(items[i]->Name, ExpectedPlaces[i].name);
        EXPECT_EQ(items[i]->Left, ExpectedPlaces[i].left);
        EXPECT_EQ(items[i]->Top, ExpectedPlaces[i].top);
        EXPECT_EQ(items[i]->Width, ExpectedPlaces[i].width);
        EXPECT_EQ(items[i]->Height, ExpectedPlaces[i].height);
        EXPECT_TRUE(items[i]->Printable);
        EXPECT_EQ(items[i]->FontName, QStringLiteral("Arial"));
    }
    // The design differs from the laid-out page in the top margin and the panel's top.
    EXPECT_EQ(page.PRPage1.MarginTop, 10);
    EXPECT_EQ(page.PRGridPanel1.Top, 10);
    EXPECT_EQ(page.PReport1.FileName, QStringLiteral("default.pdf"));
    EXPECT_EQ(page.PReport1.CreationDate, QDateTime(QDate(2013, 2, 8), QTime(12, 35, 57)));
    EXPECT_EQ(page.PRLabel4.FontSize, 16);
    EXPECT_TRUE(page.PRLabel4.FontBold);
    EXPECT_EQ(page.PRText3.FontSize, 10);
    EXPECT_TRUE(page.PRImage1.Proportional);
    EXPECT_FALSE(page.PRImage2.Proportional);
}

TEST(ReportPage, LayoutPutsEveryItemBackAndMakesItPrintable)
{
    TReportPage page;
    scramble(page);
    // The layout sets the page to 596 by 842 points with 32-point margins and moves the panel to
    // 52,36. It then puts every item back at its place in ExpectedPlaces.
    PDFReportLayout(page);

    EXPECT_EQ(page.PRPage1.Left, 0);
    EXPECT_EQ(page.PRPage1.Top, 0);
    EXPECT_EQ(page.PRPage1.Width, 596);
    EXPECT_EQ(page.PRPage1.Height, 842);
    for (int margin : {page.PRPage1.MarginTop, page.PRPage1.MarginLeft, page.PRPage1.MarginRight,
                       page.PRPage1.MarginBottom})
        EXPECT_EQ(margin, 32);
    EXPECT_EQ(page.PRGridPanel1.Left, 52);
    EXPECT_EQ(page.PRGridPanel1.Top, 36);

    const auto items = page.items();
    for (size_t i = 0; i < items.size(); ++i) {
        const TReportItem &item = *items[i];
        SCOPED_TRACE(item.Name);
        EXPECT_TRUE(item.Printable);
        EXPECT_EQ(item.Left, ExpectedPlaces[i].left);
        EXPECT_EQ(item.Top, ExpectedPlaces[i].top);
        // Only items that are not labels get their width and height back; labels keep the
        // scrambled 3 by 4 and font size 30.
        if (item.Kind == TReportItemKind::Label) {
            // Labels keep their size and their font as they were.
            EXPECT_EQ(item.Width, 3);
            EXPECT_EQ(item.Height, 4);
            EXPECT_EQ(item.FontSize, 30);
        } else {
            EXPECT_EQ(item.Width, ExpectedPlaces[i].width);
            EXPECT_EQ(item.Height, ExpectedPlaces[i].height);
        }
        // Content is the next export's business.
        EXPECT_EQ(item.Caption, QStringLiteral("old caption"));
        EXPECT_EQ(item.Picture.toString(), QStringLiteral("OLD_PICTURE"));
    }
    // The three body texts get font size 12 back, and PRText3 gets 10.
    EXPECT_EQ(page.PRText1.FontSize, 12);
    EXPECT_EQ(page.PRText2.FontSize, 12);
    EXPECT_EQ(page.PRText4.FontSize, 12);
    EXPECT_EQ(page.PRText3.FontSize, 10);
    EXPECT_EQ(page.PReport1.Title, QStringLiteral("old title"));
}

TEST(ReportPage, LayoutTwiceIsLayoutOnce)
{
    // Two pages scrambled the same way must match after one layout and after two. So a second
    // layout changes nothing the first set.
    TReportPage once, twice;
    scramble(once);
    scramble(twice);
    PDFReportLayout(once);
    PDFReportLayout(twice);
    PDFReportLayout(twice);
    const auto a = once.items();
    const auto b = twice.items();
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i]->Name);
        EXPECT_EQ(a[i]->Left, b[i]->Left);
        EXPECT_EQ(a[i]->Top, b[i]->Top);
        EXPECT_EQ(a[i]->Width, b[i]->Width);
        EXPECT_EQ(a[i]->Height, b[i]->Height);
        EXPECT_EQ(a[i]->FontSize, b[i]->FontSize);
        EXPECT_EQ(a[i]->Printable, b[i]->Printable);
    }
    EXPECT_EQ(once.PRPage1.MarginTop, twice.PRPage1.MarginTop);
    EXPECT_EQ(once.PRGridPanel1.Top, twice.PRGridPanel1.Top);
}

// A line may reach up to a gap before the nearest text that starts to its right
// on the same band; lines above or below, to its left or empty do not limit it.
TEST(ReportTextRuns, RoomEndsAGapBeforeTheNextTextOnTheLine)
{
    // The room reported for a run that no other run limits.
    const double free = std::numeric_limits<double>::infinity();
    struct Case {
        const char *what;
        QList<TTextRun> runs;
        double room; // of the first run
    };
    // In each run the second value is the top and the third the height. A top of 110 shares the
    // band from 100 to 114, while 114 and 86 only touch it. With a gap of 8, the run at 40 beside
    // one at 212 gets 212 - 40 - 8 = 164, whatever its own width.
    const Case cases[] = {
        {"alone", {{40, 100, 14, 190}}, free},
        {"value beside it", {{40, 100, 14, 190}, {212, 100, 14, 80}}, 164},
        {"nearest of two", {{40, 100, 14, 190}, {370, 100, 14, 30}, {212, 100, 14, 80}}, 164},
        {"band overlapping", {{40, 100, 14, 190}, {212, 110, 14, 80}}, 164},
        {"next line", {{40, 100, 14, 190}, {212, 114, 14, 80}}, free},
        {"line above", {{40, 100, 14, 190}, {212, 86, 14, 80}}, free},
        {"text to the left", {{212, 100, 14, 190}, {40, 100, 14, 80}}, free},
        {"empty neighbour", {{40, 100, 14, 190}, {212, 100, 14, 0}}, free},
        {"neighbour at the same place", {{40, 100, 14, 190}, {40, 100, 14, 80}}, free},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // One room value comes back per run, in input order; only the first is checked.
        const QList<double> room = textRunRoom(c.runs, 8);
        ASSERT_EQ(room.size(), c.runs.size());
        EXPECT_EQ(room.first(), c.room);
    }
}
