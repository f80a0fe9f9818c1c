/*
 * Sets up the report page: named items with fixed places, captions and fonts, plus the page and
 * panel frames. The constructor sets up the design, and PDFReportLayout later puts the same places
 * back, changes the page margins and the panel top, and leaves label sizes alone. Both depend on
 * items() listing the members in the same order as Places. textRunRoom measures how much free
 * width each text run has to its right.
 */
#include "common/reportpage.h"

#include <algorithm>
#include <limits>

namespace pv {

namespace {

// Left, top, width and height of one item in page units.
struct TPlace {
    int left, top, width, height;
};

// The fixed places, in the order of TReportPage::items().
constexpr std::array<TPlace, TReportPage::ItemCount> Places{{
    {40, 16, 150, 112},  // PRImage1
    {212, 100, 262, 30}, // PRLabel4
    {40, 152, 164, 496}, // PRText1
    {212, 152, 260, 496},// PRText2
    {336, 152, 138, 496},// PRText4
    {40, 504, 156, 112}, // PRImage3
    {212, 492, 233, 133},// PRImage2
    {40, 424, 100, 30},  // PRLabel2
    {212, 400, 256, 30}, // PRLabel5
    {212, 416, 116, 40}, // PRImageDIP_S1
    {336, 416, 116, 40}, // PRImageDIP_S2
    {212, 460, 233, 18}, // PRLabel1
    {176, 664, 100, 18}, // PRLabelDatum
    {176, 684, 300, 1},  // PRRect2
    {176, 688, 292, 15}, // PRLabel3
    {0, 728, 520, 1},    // PRRect1
    {4, 732, 512, 36},   // PRText3
}};

constexpr int PageWidth = 596;
constexpr int PageHeight = 842;
constexpr int PageMargin = 32;
constexpr int PanelLeft = 52;
constexpr int PanelTop = 36;
// The line spacing that PDFReportLayout gives back to every text item.
constexpr int DesignLeading = 14;

// The {} initializer zeroes or empties every other field, so places, captions, lines and flags
// start blank.
TReportItem makeItem(const char *name, TReportItemKind kind, int fontSize = 12, bool bold = false)
{
    TReportItem item{};
    item.Name = name;
    item.Kind = kind;
    item.FontSize = fontSize;
    item.FontBold = bold;
    return item;
}

} // namespace

TReportPage::TReportPage()
    : PRImage1(makeItem("PRImage1", TReportItemKind::Image)),
      PRLabel4(makeItem("PRLabel4", TReportItemKind::Label, 16, true)),
      PRText1(makeItem("PRText1", TReportItemKind::Text)),
      PRText2(makeItem("PRText2", TReportItemKind::Text)),
      PRText4(makeItem("PRText4", TReportItemKind::Text)),
      PRImage3(makeItem("PRImage3", TReportItemKind::Image)),
      PRImage2(makeItem("PRImage2", TReportItemKind::Image)),
      PRLabel2(makeItem("PRLabel2", TReportItemKind::Label)),
      PRLabel5(makeItem("PRLabel5", TReportItemKind::Label)),
      PRImageDIP_S1(makeItem("PRImageDIP_S1", TReportItemKind::Image)),
      PRImageDIP_S2(makeItem("PRImageDIP_S2", TReportItemKind::Image)),
      PRLabel1(makeItem("PRLabel1", TReportItemKind::Label)),
      PRLabelDatum(makeItem("PRLabelDatum", TReportItemKind::Label)),
      PRRect2(makeItem("PRRect2", TReportItemKind::Rect)),
      PRLabel3(makeItem("PRLabel3", TReportItemKind::Label)),
      PRRect1(makeItem("PRRect1", TReportItemKind::Rect)),
      PRText3(makeItem("PRText3", TReportItemKind::Text, 10))
{
    // The design: the page with a top margin of 10 and the panel at 52,10;
    // every item in its place.
    PRPage1 = {0, 0, PageWidth, PageHeight, 10, PageMargin, PageMargin, PageMargin};
    // The panel's width and height set here are never touched by PDFReportLayout, which moves only
    // its top and left.
    PRGridPanel1 = {PanelLeft, 10, 522, 768, 0, 0, 0, 0};
    // Entry i of items() gets Places[i]; reordering one list without the other moves items into
    // each other's places.
    const auto all = items();
    for (size_t i = 0; i < all.size(); ++i) {
        TReportItem &it = *all[i];
        it.Left = Places[i].left;
        it.Top = Places[i].top;
        it.Width = Places[i].width;
        it.Height = Places[i].height;
    }
    PRImage1.Proportional = true;
    PRLabel4.Caption = QStringLiteral("Konfigurations-Protokoll");
    PRLabel2.Caption = QStringLiteral("DIP-Schalter");
    PRLabel5.Caption = QStringLiteral("PRLabel5");
    PRLabel1.Caption = QStringLiteral(" S1                                 S2");
    PRLabelDatum.Caption = QStringLiteral("PRLabelDatum");
    PRLabel3.Caption = QStringLiteral("Datum              Signatur");
    PRText3.Lines = {QStringLiteral("Vorka Messtechnik GmbH  \u00b7  Musterstra\u00dfe 1  \u00b7  00000 Vorkastadt"),
                     QStringLiteral("www.vorka.example  \u00b7  info@vorka.example")};
}

std::array<TReportItem *, TReportPage::ItemCount> TReportPage::items()
{
    return {&PRImage1, &PRLabel4, &PRText1, &PRText2, &PRText4, &PRImage3,
            &PRImage2, &PRLabel2, &PRLabel5, &PRImageDIP_S1, &PRImageDIP_S2,
            &PRLabel1, &PRLabelDatum, &PRRect2, &PRLabel3, &PRRect1, &PRText3};
}

std::array<const TReportItem *, TReportPage::ItemCount> TReportPage::items() const
{
    // Builds on the non-const list, so both overloads always keep the same order.
    const auto all = const_cast<TReportPage *>(this)->items();
    std::array<const TReportItem *, ItemCount> out{};
    for (size_t i = 0; i < all.size(); ++i)
        out[i] = all[i];
    return out;
}

TReportItem *TReportPage::item(const QString &name)
{
    // Linear search by exact name; an unknown name gives nullptr.
    for (TReportItem *it : items())
        if (name == QLatin1String(it->Name))
            return it;
    return nullptr;
}

// For each run, the room runs from its left edge to the nearest other run further right that
// overlaps it vertically and has a positive width, minus gap; with no such run it is infinite.
// Example: a run at left 40 and another at 212 on the same band, with gap 4, gives 168.
QList<double> textRunRoom(const QList<TTextRun> &runs, double gap)
{
    QList<double> room;
    room.reserve(runs.size());
    for (const TTextRun &run : runs) {
        double right = std::numeric_limits<double>::infinity();
        for (const TTextRun &other : runs) {
            // Half-open test: two runs where one ends exactly where the other starts are not in
            // the same band.
            const bool sameBand = other.Top < run.Top + run.Height && run.Top < other.Top + other.Height;
            // A run with the same left edge, the run itself included, never limits the room.
            if (sameBand && other.Left > run.Left && other.Width > 0)
                right = std::min(right, other.Left - gap);
        }
        // Clamped to 0 when the gap is larger than the distance.
        room.append(std::max(0.0, right - run.Left));
    }
    return room;
}

void PDFReportLayout(TReportPage &page)
{
    // All four margins become 32, replacing the design's top margin of 10.
    page.PRPage1.Top = 0;
    page.PRPage1.Left = 0;
    page.PRPage1.Height = PageHeight;
    page.PRPage1.Width = PageWidth;
    page.PRPage1.MarginBottom = PageMargin;
    page.PRPage1.MarginLeft = PageMargin;
    page.PRPage1.MarginRight = PageMargin;
    page.PRPage1.MarginTop = PageMargin;
    // The panel moves down from its design top of 10 to 36.
    page.PRGridPanel1.Top = PanelTop;
    page.PRGridPanel1.Left = PanelLeft;

    const auto all = page.items();
    for (size_t i = 0; i < all.size(); ++i) {
        TReportItem &it = *all[i];
        it.Top = Places[i].top;
        it.Left = Places[i].left;
        // Labels keep their size and font as they are.
        if (it.Kind != TReportItemKind::Label) {
            it.Height = Places[i].height;
            it.Width = Places[i].width;
        }
        if (it.Kind == TReportItemKind::Text) {
            // PRText3 goes back to 10 and every other text item to 12, the sizes the constructor
            // gave them.
            it.FontSize = &it == &page.PRText3 ? 10 : 12;
            // An export may have closed up a long table's lines.
            it.Leading = DesignLeading;
        }
        // Every item is marked printable, whatever it was before.
        it.Printable = true;
    }
}

} // namespace pv
