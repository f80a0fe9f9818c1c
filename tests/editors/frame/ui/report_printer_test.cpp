// What the printed reports learn from the printer, and a job that cannot start.

#include "editors/frame/ui/printreport.h"
#include "common/utils.h"

#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pv;

TEST(ReportPrinter, GeometryIsTheResolutionAndThePrintableAreasOffsets)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(600);
    // At 600 dpi, 12 points is 12 × 600 / 72 = 100 dots, and 24 points is 200 dots. These are the
    // offsets expected below.
    printer.setPageMargins(QMarginsF(12, 24, 6, 6), QPageLayout::Point); // 100 and 200 dots
    const TPrinterGeometry g = printerGeometry(printer);
    EXPECT_EQ(g.dpiX, 600);
    EXPECT_EQ(g.dpiY, 600);
    EXPECT_EQ(g.offsetLeft, 100);
    EXPECT_EQ(g.offsetTop, 200);
    // MmToDots by direction now uses this printer.
    EXPECT_EQ(MmToDots(25, false), 590);
    // 25 mm at 600 dpi is 25 / 25.4 × 600 ≈ 590.55 dots. Expecting 590 shows the fraction is cut
    // off, not rounded. Both directions match because dpiX and dpiY are equal.
    EXPECT_EQ(MmToDots(25, true), 590);

    // Line steps are in device dots. At 9 points the font alone is 9 × 600 / 72 = 75 dots, and the
    // step must be more than that.
    const int step11 = printerLineStep(printer, 11);
    const int step9 = printerLineStep(printer, 9);
    EXPECT_GT(step11, step9);
    EXPECT_GT(step9, 9 * 600 / 72); // more than the font size: line height times 1.2
}

TEST(ReportPrinter, AJobIsTitledAndEndedAndAJobThatCannotStartIsReported)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("job.pdf")));
    TPrintOp text;
    text.text = QStringLiteral("hello");
    TPrintOp page;
    page.kind = TPrintOp::NewPage;
    // A text, a page break and another text make a job of two pages. The title passed in becomes
    // the printer's document name.
    EXPECT_TRUE(runPrintJob(printer, QStringLiteral("Parvisto"), {text, page, text}));
    EXPECT_EQ(printer.docName(), QStringLiteral("Parvisto"));
    QFile f(printer.outputFileName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));

    printer.setOutputFileName(dir.filePath(QStringLiteral("missing/job.pdf")));
    // An output folder that does not exist keeps the job from starting, and runPrintJob returns
    // false.
    EXPECT_FALSE(runPrintJob(printer, QStringLiteral("Parvisto"), {text}));
}
