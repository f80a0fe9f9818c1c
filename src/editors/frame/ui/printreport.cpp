#include "editors/frame/ui/printreport.h"

#include "editors/frame/ui/pdfexportform.h"
#include "common/catalogue.h"
#include "common/wholefile.h"
#include "common/ui/dialogs.h"
#include "common/utils.h"

#include <QApplication>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace pv {

namespace {

QFont reportFont(int pointSize, bool bold)
{
    QFont font(reportFontFamily(QStringLiteral("Arial")));
    font.setPointSize(pointSize);
    font.setBold(bold);
    font.setKerning(false);
    return font;
}

// Between a label and the value beside it on paper.
constexpr double RunGapMm = 3;

} // namespace

QPrinter &ReportPrinter()
{
    // Lives for the whole run, like the platform's printer object.
    static QPrinter *printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

TPrinterGeometry printerGeometry(QPrinter &printer)
{
    TPrinterGeometry g;
    g.dpiX = printer.logicalDpiX();
    g.dpiY = printer.logicalDpiY();
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    g.offsetLeft = page.left() - paper.left();
    g.offsetTop = page.top() - paper.top();
    setPrinterResolution(g.dpiX, g.dpiY);
    return g;
}

int printerLineStep(QPrinter &printer, int pointSize)
{
    return printLineStep(QFontMetrics(reportFont(pointSize, false), &printer).height());
}

namespace {

// The steps drawn on the printer's pages; false when the painter could not
// begin or end.
bool drawPrintJob(QPagedPaintDevice &printer, const QList<TPrintOp> &ops)
{
    QPainter p;
    if (!p.begin(&printer))
        return false;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Text is drawn on white, as on paper.
    p.setBackground(Qt::white);
    p.setBackgroundMode(Qt::OpaqueMode);
    QPen pen(Qt::black, 0);
    pen.setCapStyle(Qt::FlatCap);

    // Each text with its natural width on this printer, so that one too long
    // for its place (a label in a wordy language) is drawn smaller instead of
    // running under the value beside it. Page breaks start a fresh sheet.
    QList<TTextRun> runs;
    QList<qsizetype> runOfOp(ops.size(), -1);
    QList<double> room;
    const auto fitSheet = [&] {
        room.append(textRunRoom(runs, RunGapMm * printer.logicalDpiX() / 25.4));
        runs.clear();
    };
    for (qsizetype i = 0; i < ops.size(); ++i) {
        const TPrintOp &op = ops[i];
        if (op.kind == TPrintOp::NewPage)
            fitSheet();
        if (op.kind != TPrintOp::Text)
            continue;
        const QFontMetricsF fm(reportFont(op.fontSize, op.bold), &printer);
        runOfOp[i] = room.size() + runs.size();
        runs.append({double(op.x), double(op.y), fm.height(), fm.horizontalAdvance(op.text)});
    }
    fitSheet();

    for (qsizetype i = 0; i < ops.size(); ++i) {
        const TPrintOp &op = ops[i];
        switch (op.kind) {
        case TPrintOp::Text: {
            p.setPen(pen);
            const QFont font = reportFont(op.fontSize, op.bold);
            const double width = QFontMetricsF(font, &printer).horizontalAdvance(op.text);
            const TFittedLine fitted = fitReportLine(font, width, room[runOfOp[i]], &printer);
            p.setFont(fitted.Font);
            p.drawText(QRectF(op.x, op.y + fitted.Lower, 1, 1), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                       op.text);
            break;
        }
        case TPrintOp::Picture:
            drawReportPicture(p, op.picture, QRectF(op.x, op.y, op.width, op.height), false);
            break;
        case TPrintOp::Line:
            p.setPen(pen);
            p.drawLine(op.x, op.y, op.x + op.width, op.y + op.height);
            break;
        case TPrintOp::NewPage:
            printer.newPage();
            break;
        }
    }
    return p.end();
}

} // namespace

bool runPrintJob(QPrinter &printer, const QString &jobTitle, const QList<TPrintOp> &ops)
{
    printer.setDocName(jobTitle);
    const QString file = printer.outputFileName();
    if (file.isEmpty())
        return drawPrintJob(printer, ops) && printer.printerState() != QPrinter::Error;

    // The printer's own PDF engine writes its file in place, takes a short
    // write of a full disk silently and still ends the job as done (and then
    // keeps its stream failed, so that every later file comes out empty).
    // The same engine behind a PDF writer of its own, on the whole-file
    // writer, draws the same pages and lets the program see every byte.
    TWholeFileWriter out(file);
    if (!out.open())
        return false;
    QPdfWriter pdf(out.device());
    pdf.setResolution(printer.resolution());
    pdf.setPageLayout(printer.pageLayout());
    pdf.setPdfVersion(printer.pdfVersion());
    pdf.setTitle(jobTitle);
    pdf.setCreator(printer.creator());
    return drawPrintJob(pdf, ops) && out.commit();
}

void printReport(QWidget *owner, const std::function<QList<TPrintOp>(const TPrintMetrics &)> &layout)
{
    QPrinter &printer = ReportPrinter();
    if (!dialogs().print(owner, &printer))
        return;
    TPrintMetrics metrics;
    metrics.geometry = printerGeometry(printer);
    metrics.lineStep11 = printerLineStep(printer, 11);
    metrics.lineStep9 = printerLineStep(printer, 9);
    metrics.logoAspect = reportPictureAspect(QStringLiteral("IDB_LOGO"));
    if (runPrintJob(printer, QApplication::applicationName(), layout(metrics)))
        return;
    // A print into a file that failed is a file the program could not write
    // (a full disk, a folder that cannot take it), not a job that did not start.
    const QString file = printer.outputFileName();
    if (!file.isEmpty()) {
        showReportFileError(owner, file);
        return;
    }
    translateUnit(CurrentLanguage, "printreport");
    showMessage(owner, rsderdruckauftragkonn, QMessageBox::Critical);
}

} // namespace pv
