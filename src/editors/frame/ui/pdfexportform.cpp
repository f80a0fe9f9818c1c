/*
 * Writes report pages into a PDF file and holds the drawing rules shared with printing. BeginDoc
 * opens the file and a PDF writer sized in points from the page, each Print paints the form's
 * current page onto a new PDF page, and EndDoc ends the painter and commits the file. paintPage
 * measures every text line first, then draws, shrinking lines that have too little room.
 * exportReportPdf runs the whole sequence: ask for a path, fill the form once per page, print it,
 * and report a failed write.
 */
#include "editors/frame/ui/pdfexportform.h"

#include "editors/frame/editorframetexts.h"
#include "common/catalogue.h"
#include "common/utils.h"
#include "common/wholefile.h"
#include "common/ui/coreshell.h"
#include "common/ui/dialogs.h"

#include <QDir>
#include <QFileInfo>

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>

namespace pv {

namespace {

// Device units of the PDF writer: fine enough that text is laid out with
// unrounded metrics.
constexpr int WriterResolution = 1200;

QString xmlEscaped(const QString &s) { return s.toHtmlEscaped(); }

// The document information as XMP: the writer itself only carries title and
// creator, author and subject go here.
QByteArray xmpMetadata(const TReportDocument &doc)
{
    // The placeholders take, in order, the title, the author (as dc:creator), the subject (as
    // description), the creator (as creator tool) and the creation date.
    const QString xmp = QStringLiteral(
        "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
        "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
        "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
        "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'"
        " xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmlns:pdf='http://ns.adobe.com/pdf/1.3/'>\n"
        "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>\n"
        "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
        "<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>%3</rdf:li></rdf:Alt></dc:description>\n"
        "<xmp:CreatorTool>%4</xmp:CreatorTool>\n"
        "<xmp:CreateDate>%5</xmp:CreateDate>\n"
        "</rdf:Description>\n"
        "</rdf:RDF>\n"
        "</x:xmpmeta>\n"
        "<?xpacket end='w'?>\n");
    // Each text is escaped because it lands inside XML elements; the date goes in ISO form.
    return xmp.arg(xmlEscaped(doc.Title), xmlEscaped(doc.Author), xmlEscaped(doc.Subject),
                   xmlEscaped(doc.Creator), doc.CreationDate.toString(Qt::ISODate))
        .toUtf8();
}

// paintPage builds the font here both when measuring and when drawing, so the measured widths are
// those of the drawn text.
QFont itemFont(const TReportItem &item)
{
    QFont font(reportFontFamily(item.FontName));
    font.setPointSizeF(item.FontSize);
    font.setBold(item.FontBold);
    font.setKerning(false);
    return font;
}

// A proportional picture is scaled to fit inside the box, keeping its aspect and anchored
// top-left: a 200x200 image in a 100x50 box becomes 50x50 at the box's corner. Otherwise, or with
// an empty size, the picture fills the whole box.
QRectF fitted(const QRectF &box, QSizeF size, bool proportional)
{
    if (!proportional || size.isEmpty())
        return box;
    size.scale(box.size(), Qt::KeepAspectRatio);
    return QRectF(box.topLeft(), size);
}

} // namespace

// A QImage value is drawn as it is; any other value is read as the name of an SVG in the
// resources. An empty name, a missing file or an invalid SVG draws nothing.
void drawReportPicture(QPainter &p, const QVariant &picture, const QRectF &box, bool proportional)
{
    if (picture.metaType().id() == QMetaType::QImage) {
        const QImage image = picture.value<QImage>();
        if (!image.isNull())
            p.drawImage(fitted(box, image.size(), proportional), image);
        return;
    }
    const QString name = picture.toString();
    if (name.isEmpty())
        return;
    const QString path = QStringLiteral(":/pictures/") + name + QStringLiteral(".svg");
    if (!QFile::exists(path))
        return; // a picture not drawn yet shows nothing
    QSvgRenderer svg(path);
    if (svg.isValid())
        svg.render(&p, fitted(box, svg.defaultSize(), proportional));
}

// Width over height of the named SVG, e.g. 200x100 gives 2; 0 when the file is missing or invalid
// or has no height.
double reportPictureAspect(const QString &name)
{
    const QString path = QStringLiteral(":/pictures/") + name + QStringLiteral(".svg");
    if (!QFile::exists(path))
        return 0;
    QSvgRenderer svg(path);
    const QSizeF size = svg.defaultSize();
    return svg.isValid() && size.height() > 0 ? size.width() / size.height() : 0;
}

// Arial, in any letter case, is drawn as Liberation Sans; every other name passes through
// unchanged.
QString reportFontFamily(const QString &fontName)
{
    if (fontName.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    return fontName;
}

TPDFExportForm::TPDFExportForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PDFExportForm"));
}

TPDFExportForm::~TPDFExportForm() { closeDoc(); }

// The order matters: the painter ends on the writer before the writer goes, and the writer goes
// before the file whose device it writes into.
void TPDFExportForm::closeDoc()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_painter.reset();
    m_writer.reset();
    m_file.reset(); // an uncommitted file is dropped, the old one stays
}

// Any earlier document is dropped first, so BeginDoc can be called again; the page count and error
// start over.
bool TPDFExportForm::BeginDoc()
{
    closeDoc();
    m_error.clear();
    m_pages = 0;
    m_file = std::make_unique<TWholeFileWriter>(PReport1.FileName);
    // On failure m_error keeps the file's reason, and no writer is made, so Print does nothing and
    // EndDoc returns false.
    if (!m_file->open()) {
        m_error = m_file->errorString();
        m_file.reset();
        return false;
    }
    m_writer = std::make_unique<QPdfWriter>(m_file->device());
    m_writer->setResolution(WriterResolution);
    // The page is sized in points with zero margins, so item positions in points map directly onto
    // the page.
    m_writer->setPageLayout(QPageLayout(QPageSize(QSize(PRPage1.Width, PRPage1.Height)),
                                        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                        QPageLayout::Point));
    m_writer->setTitle(PReport1.Title);
    m_writer->setCreator(PReport1.Creator);
    m_writer->setDocumentXmpMetadata(xmpMetadata(PReport1));
    return true;
}

// Without a writer (no successful BeginDoc) nothing is printed. Creating the painter opens the
// first page; every later call starts a new one, so each call makes exactly one page.
void TPDFExportForm::Print()
{
    if (!m_writer)
        return;
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>(m_writer.get());
    } else {
        m_writer->newPage();
    }
    // k converts points to writer units: 1200 / 72 ≈ 16.67 units per point.
    paintPage(*m_painter, *this, WriterResolution / 72.0);
    ++m_pages;
}

bool TPDFExportForm::EndDoc()
{
    if (!m_file)
        return false;
    if (!m_painter) // a document without a page still gets its one (empty) page
        m_painter = std::make_unique<QPainter>(m_writer.get());
    // The painter's end finishes the PDF into the file's device; only then is the file committed.
    const bool ended = m_painter->end();
    m_painter.reset();
    m_writer.reset();
    // Short-circuit: a document the writer could not end is never committed.
    const bool ok = ended && m_file->commit();
    if (!ok)
        m_error = ended ? m_file->errorString() : QStringLiteral("the PDF writer could not end the document");
    m_file.reset(); // uncommitted, its temporary file goes with it
    return ok;
}

namespace {

// The lines an item draws: a label its caption, a text block its lines.
QStringList itemLines(const TReportItem &item)
{
    return item.Kind == TReportItemKind::Label ? QStringList{item.Caption} : item.Lines;
}

bool isTextItem(const TReportItem &item)
{
    return item.Kind == TReportItemKind::Label || item.Kind == TReportItemKind::Text;
}

// Between a label and the value beside it, as between the design's columns.
constexpr double RunGapPoints = 8;

} // namespace

// Two passes over the same items: the first collects one run per text line, the second draws. The
// run index in the second pass advances only for text lines of printable items, the same lines the
// first pass skipped to, so runs[run] and room[run] belong to the line being drawn.
void TPDFExportForm::paintPage(QPainter &p, const TReportPage &page, double k)
{
    // The page origin in points: the page margin plus the grid panel's offset within it.
    const double ox = page.PRPage1.Left + page.PRGridPanel1.Left;
    const double oy = page.PRPage1.Top + page.PRGridPanel1.Top;

    // Every line of text on the page with its natural width, in points, so
    // that a line too long for its place can be drawn smaller.
    QList<TTextRun> runs;
    for (const TReportItem *item : page.items()) {
        if (!item->Printable || !isTextItem(*item))
            continue;
        const QFontMetricsF fm(itemFont(*item), p.device());
        const QStringList lines = itemLines(*item);
        for (int i = 0; i < lines.size(); ++i) {
            // Metrics are in writer units, so dividing by k gives points; an empty line takes no
            // width.
            const double width = lines[i].isEmpty() ? 0 : fm.horizontalAdvance(lines[i]) / k;
            runs.append({ox + item->Left, oy + item->Top + i * item->Leading, fm.height() / k, width});
        }
    }
    const QList<double> room = textRunRoom(runs, RunGapPoints);

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    qsizetype run = 0;
    for (const TReportItem *item : page.items()) {
        if (!item->Printable)
            continue;
        // The item's box in writer units, e.g. ox 20 and Left 10 give 30 pt, or 500 units.
        const QRectF box((ox + item->Left) * k, (oy + item->Top) * k, item->Width * k,
                         item->Height * k);
        switch (item->Kind) {
        case TReportItemKind::Image:
            drawReportPicture(p, item->Picture, box, item->Proportional);
            break;
        case TReportItemKind::Rect: {
            QPen pen(Qt::black, item->LineWidth * k, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
            // A line width of 0 becomes a cosmetic pen, drawn at the thinnest width whatever the
            // scale.
            pen.setCosmetic(item->LineWidth == 0);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            if (item->Height <= 1) // a rule: one line, not two a point apart
                p.drawLine(box.topLeft(), box.topRight());
            else
                p.drawRect(box);
            break;
        }
        case TReportItemKind::Label:
        case TReportItemKind::Text: {
            p.setPen(Qt::black);
            const QFont font = itemFont(*item);
            const QStringList lines = itemLines(*item);
            const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine;
            for (int i = 0; i < lines.size(); ++i, ++run) {
                const TFittedLine fitted = fitReportLine(font, runs[run].Width, room[run], p.device());
                p.setFont(fitted.Font);
                // fitted.Lower moves a shrunk line down so that its baseline stays where the
                // full-size text's would be.
                const QPointF at(box.left(), box.top() + i * item->Leading * k + fitted.Lower);
                p.drawText(QRectF(at, QSizeF(box.width(), item->Leading * k)), flags, lines[i]);
            }
            break;
        }
        }
    }
    p.restore();
}

// A line wider than its room gets its point size scaled by room/width: 10 pt, width 120, room 100
// gives 8.33 pt. Lower is the difference of the two ascents in the device's units. A line that
// fits keeps its font.
TFittedLine fitReportLine(const QFont &font, double width, double room, QPaintDevice *device)
{
    TFittedLine fitted{font};
    if (width > room) {
        fitted.Font.setPointSizeF(font.pointSizeF() * room / width);
        fitted.Lower = QFontMetricsF(font, device).ascent() - QFontMetricsF(fitted.Font, device).ascent();
    }
    return fitted;
}

// A null form is ignored; otherwise the form is laid out through its page base.
void PDFReportLayout(TPDFExportForm *form)
{
    if (form)
        PDFReportLayout(static_cast<TReportPage &>(*form));
}

// Returns false only when writing the file failed; no main window or a cancelled dialog counts as
// success. It uses the shared PDFExportForm when there is one, otherwise a temporary form that
// lives for this call.
bool exportReportPdf(QWidget *owner, const QList<std::function<void(TReportPage &)>> &pages)
{
    if (!CoreForm) // the save dialog is the main window's
        return true;
    std::unique_ptr<TPDFExportForm> own;
    TPDFExportForm *form = PDFExportForm;
    if (!form) {
        own = std::make_unique<TPDFExportForm>();
        form = own.get();
    }
    PDFReportLayout(form);

    FileDialog &dialog = CoreForm->SavePDFDialog;
    if (!dialog.execute(owner))
        return true;
    // A relative name is joined to the dialog's start folder, e.g. "a.pdf" in "/x" gives
    // "/x/a.pdf".
    const QString path = QFileInfo(dialog.fileName).isAbsolute() || dialog.initialDir.isEmpty()
                             ? dialog.fileName
                             : QDir(dialog.initialDir).filePath(dialog.fileName);

    // The first page sets the document information, which the file takes at its start.
    if (!pages.isEmpty())
        pages.first()(*form);
    form->PReport1.FileName = path;
    bool written = form->BeginDoc();
    if (written) {
        for (qsizetype i = 0; i < pages.size(); ++i) {
            // Every later page fills the form just before its Print; the first was filled before
            // BeginDoc.
            if (i > 0)
                pages[i](*form);
            form->Print();
        }
        written = form->EndDoc();
    }
    if (!written)
        showReportFileError(owner, path);
    return written;
}

void showReportFileError(QWidget *owner, const QString &path)
{
    // The frame's texts are loaded in the current language before the message text is read.
    translateUnit(CurrentLanguage, editorframe::Unit);
    showMessage(owner, editorframe::rsfehlerbeimschreibend.text() + u'\n' + QDir::toNativeSeparators(path),
                QMessageBox::Critical);
}

} // namespace pv
