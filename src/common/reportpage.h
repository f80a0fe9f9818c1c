#pragma once
// The configuration report page as a document model: one A4 page in PDF
// points (1/72 inch, y downwards) with a content panel and a fixed set of
// items. Every export and every model fills the same items, so an export
// starts with PDFReportLayout, which puts each item back in its place and
// makes it printable again; what an export neither fills nor switches off
// keeps the previous export's content.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

namespace pv {

enum class TReportItemKind { Image, Label, Text, Rect };

struct TReportItem {
    const char *Name;
    TReportItemKind Kind;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    // Text items (labels and text blocks).
    QString FontName = QStringLiteral("Arial");
    int FontSize = 12;
    bool FontBold = false;
    int CharSpace = 0;
    int WordSpace = 0;
    int Leading = 14;      // line step of a text block
    QString Caption;       // a label's one line
    QStringList Lines;     // a text block's lines
    // Pictures: a picture name (QString, drawn from the program's pictures)
    // or a copy of a drawn picture (a QImage); null for none.
    QVariant Picture;
    bool Proportional = false; // keeps the aspect ratio instead of stretching
    bool SharedImage = true;
    // Rectangles: a solid line of the thinnest width, square corners.
    int LineWidth = 0;
    int Radius = 0;

    bool Printable = true;
};

struct TReportDocument {
    QString FileName = QStringLiteral("default.pdf");
    QString Author;
    QString Creator;
    QString Title;
    QString Subject;
    bool UseOutlines = false;
    // The design's creation date, which no export changes.
    QDateTime CreationDate = QDateTime(QDate(2013, 2, 8), QTime(12, 35, 57));
    double ModDate = 0;
};

struct TReportPageFrame {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int MarginTop = 0, MarginLeft = 0, MarginRight = 0, MarginBottom = 0;
};

struct TReportPage {
    TReportPage();
    TReportPage(const TReportPage &) = delete;
    TReportPage &operator=(const TReportPage &) = delete;
    virtual ~TReportPage() = default;

    TReportDocument PReport1;
    TReportPageFrame PRPage1;      // the page, A4 portrait
    TReportPageFrame PRGridPanel1; // the content panel; items are placed relative to it

    TReportItem PRImage1;      // logo
    TReportItem PRLabel4;      // title
    TReportItem PRText1;       // label column
    TReportItem PRText2;       // value column
    TReportItem PRText4;       // third column
    TReportItem PRImage3;      // connection picture
    TReportItem PRImage2;      // transfer diagram
    TReportItem PRLabel2;      // caption of the DIP-switch pictures
    TReportItem PRLabel5;      // PC-mode note
    TReportItem PRImageDIP_S1;
    TReportItem PRImageDIP_S2;
    TReportItem PRLabel1;      // switch names under the pictures
    TReportItem PRLabelDatum;  // date
    TReportItem PRRect2;       // signature line
    TReportItem PRLabel3;      // caption under the signature line
    TReportItem PRRect1;       // rule above the footer
    TReportItem PRText3;       // footer

    static constexpr int ItemCount = 17;
    // The items in their fixed order (the order of the layout and of drawing).
    std::array<TReportItem *, ItemCount> items();
    std::array<const TReportItem *, ItemCount> items() const;
    TReportItem *item(const QString &name);
};

// A line of text on a report page or sheet: where it starts, the band it
// covers and how wide it would be in its font.
struct TTextRun {
    double Left = 0;
    double Top = 0;
    double Height = 0;
    double Width = 0;
};

// How wide each run may be so that it ends gap before the next run that starts
// to its right on the same band (a label before its value); a run with
// nothing to its right may take any width, and an empty run is no neighbour. The report draws a run that is
// wider than that in a smaller font instead of overprinting its neighbour:
// label texts differ in length from language to language, the columns not.
QList<double> textRunRoom(const QList<TTextRun> &runs, double gap);

// Puts the page, the panel and every item back to their fixed places and sizes
// (text blocks also to their line step of 14) and makes every item printable. Texts, pictures and the document properties
// stay as the previous export left them.
void PDFReportLayout(TReportPage &page);

} // namespace pv
