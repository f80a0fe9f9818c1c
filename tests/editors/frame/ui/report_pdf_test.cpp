// The report window writes its page model as a PDF file: what is printable is
// on the page, what is switched off is not, one page per Print().

#include "editors/frame/ui/pdfexportform.h"
#include "support/diskfaults.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pv;

namespace {

// Waits up to 30 seconds for the tool. On a timeout it returns a marker naming the tool instead of
// output, so a later equality or contains check fails and shows why. Only standard output is read.
QString runTool(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000))
        return QStringLiteral("<%1 did not finish>").arg(tool);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A page of 0 reads the whole document. A positive page passes it as both first and last page, so
// only that page's text comes back. The layout option keeps the columns apart.
QString pdfText(const QString &file, int page = 0)
{
    QStringList args;
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    return runTool(QStringLiteral("pdftotext"), args << QStringLiteral("-layout") << file << QStringLiteral("-"));
}

// With meta set, pdfinfo prints the XMP metadata instead of the info fields. This is where the
// author and subject are checked.
QString pdfInfo(const QString &file, bool meta = false)
{
    QStringList args;
    if (meta)
        args << QStringLiteral("-meta");
    return runTool(QStringLiteral("pdfinfo"), args << file);
}

// One field of pdfinfo's output, e.g. "Pages".
QString infoField(const QString &info, const QString &key)
{
    // A line matches only if it starts with the key and a colon. The value is the rest after the
    // colon, trimmed; for example "Pages:   1" gives "1".
    for (const QString &line : info.split(u'\n'))
        if (line.startsWith(key + u':'))
            return line.mid(key.size() + 1).trimmed();
    // A missing field gives a marker naming the key, so a failed EXPECT_EQ shows which field
    // pdfinfo did not report.
    return QStringLiteral("<no %1>").arg(key);
}

// Starts from the report layout and sets texts on it. Two of the items get text but are switched
// off, so the tests can show that text set on a non-printable item never reaches the page.
void fillSample(TReportPage &page)
{
    PDFReportLayout(page);
    page.PRLabel4.Caption = QStringLiteral("Protokoll der Programmierung");
    page.PRText1.Lines = {QStringLiteral("Messstellennummer"), QString(), QStringLiteral("Gerät")};
    page.PRText2.Lines = {QStringLiteral("TT-0815"), QString(), QStringLiteral("ZK 73300")};
    page.PRText4.Lines = {QStringLiteral("third column")};
    // The third column is switched off; the first test expects "third column" nowhere in the PDF.
    page.PRText4.Printable = false;
    page.PRLabel5.Caption = QStringLiteral("note in PC mode");
    page.PRLabel5.Printable = false;
    page.PRText3.Lines = {QStringLiteral("Footer line one"), QStringLiteral("Footer line two")};
    page.PRLabelDatum.Caption = QStringLiteral("07.03.2025");
    // The logo is given by a name, not an image; the picture test below gives an image instead.
    page.PRImage1.Picture = QStringLiteral("IDB_LOGO");
    // These four fields end up in the document information, which pdfinfo reads back in the first
    // test.
    page.PReport1.Title = QStringLiteral("Protokoll der Programmierung - TT-0815");
    page.PReport1.Creator = QStringLiteral("Parvisto Version 3.10.0");
    page.PReport1.Author = QStringLiteral("Parvisto");
    page.PReport1.Subject = QStringLiteral("Parvisto :: ZK 73300 - probe.dat");
}

} // namespace

TEST(ReportPdf, WritesThePrintableItemsAndTheDocumentInformation)
{
    QTemporaryDir dir;
    TPDFExportForm form;
    fillSample(form);
    form.PReport1.FileName = dir.filePath(QStringLiteral("report.pdf"));
    // One document takes BeginDoc, then Print per page, then EndDoc. Each call that can fail
    // reports through errorString, which is shown if the assertion fails.
    ASSERT_TRUE(form.BeginDoc()) << form.errorString().toStdString();
    form.Print();
    ASSERT_TRUE(form.EndDoc()) << form.errorString().toStdString();

    const QString text = pdfText(form.PReport1.FileName);
    // "DIP-Schalter" and "Datum" are not set by fillSample, so they must come from the layout
    // itself.
    for (const char *shown : {"Protokoll der Programmierung", "Messstellennummer", "TT-0815",
                              "Gerät", "ZK 73300", "Footer line one", "Footer line two",
                              "07.03.2025", "DIP-Schalter", "Datum"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
    // The two items switched off in fillSample carry text but must not print.
    EXPECT_FALSE(text.contains(QStringLiteral("third column")));
    EXPECT_FALSE(text.contains(QStringLiteral("note in PC mode")));

    const QString info = pdfInfo(form.PReport1.FileName);
    EXPECT_EQ(infoField(info, QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_EQ(infoField(info, QStringLiteral("Title")), QStringLiteral("Protokoll der Programmierung - TT-0815"));
    EXPECT_EQ(infoField(info, QStringLiteral("Creator")), QStringLiteral("Parvisto Version 3.10.0"));
    // Only the paper name at the end of the "Page size" line is compared, not the point sizes
    // before it.
    EXPECT_TRUE(infoField(info, QStringLiteral("Page size")).endsWith(QStringLiteral("(A4)")));
    const QString meta = pdfInfo(form.PReport1.FileName, true);
    // The author shows up only in the XMP metadata, as a list entry, so the plain info output is
    // not enough.
    EXPECT_TRUE(meta.contains(QStringLiteral("<rdf:li>Parvisto</rdf:li>"))) << meta.toStdString();
    EXPECT_TRUE(meta.contains(QStringLiteral("Parvisto :: ZK 73300 - probe.dat")));
}

TEST(ReportPdf, EachPrintAddsAPageAsTheItemsStandThen)
{
    QTemporaryDir dir;
    TPDFExportForm form;
    fillSample(form);
    form.PReport1.FileName = dir.filePath(QStringLiteral("two.pdf"));
    ASSERT_TRUE(form.BeginDoc());
    form.Print();
    // After the first Print, every item is switched off and only the title is switched back on.
    // Page 2 must then hold the new caption alone, while page 1 still has the footer: each Print
    // draws the items as they stand at that call.
    for (TReportItem *item : form.items())
        item->Printable = false;
    form.PRLabel4.Printable = true;
    form.PRLabel4.Caption = QStringLiteral("Second page title");
    form.Print();
    ASSERT_TRUE(form.EndDoc());

    EXPECT_EQ(infoField(pdfInfo(form.PReport1.FileName), QStringLiteral("Pages")), QStringLiteral("2"));
    const QString second = pdfText(form.PReport1.FileName, 2);
    EXPECT_TRUE(second.contains(QStringLiteral("Second page title")));
    EXPECT_FALSE(second.contains(QStringLiteral("Footer line one")));
    EXPECT_FALSE(second.contains(QStringLiteral("TT-0815")));
    EXPECT_TRUE(pdfText(form.PReport1.FileName, 1).contains(QStringLiteral("Footer line one")));
}

TEST(ReportPdf, AnExistingFileIsReplacedAndAnUnwritableOneIsReported)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.pdf"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a pdf");
    }
    TPDFExportForm form;
    fillSample(form);
    form.PReport1.FileName = path;
    ASSERT_TRUE(form.BeginDoc());
    form.Print();
    ASSERT_TRUE(form.EndDoc());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The "%PDF" header shows that the old content was replaced, not appended to.
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));

    // The folder does not exist, so BeginDoc fails and sets an error. A later Print does nothing,
    // EndDoc also fails, and no file is created.
    form.PReport1.FileName = dir.filePath(QStringLiteral("missing/folder/report.pdf"));
    EXPECT_FALSE(form.BeginDoc());
    EXPECT_FALSE(form.errorString().isEmpty());
    form.Print(); // without a document nothing happens
    EXPECT_FALSE(form.EndDoc());
    EXPECT_FALSE(QFile::exists(form.PReport1.FileName));
}

// A report the disk cuts short, by its last byte alone or by more, never takes
// the place of the earlier file and leaves nothing of itself.
TEST(ReportPdf, AReportTheDiskCutsShortLeavesTheEarlierFile)
{
    // A whole report is written once only to learn its size in bytes. It is then removed, so the
    // later directory listing can expect report.pdf alone.
    QTemporaryDir dir;
    TPDFExportForm form;
    fillSample(form);
    form.PReport1.FileName = dir.filePath(QStringLiteral("whole.pdf"));
    ASSERT_TRUE(form.BeginDoc());
    form.Print();
    ASSERT_TRUE(form.EndDoc());
    const qint64 whole = QFileInfo(form.PReport1.FileName).size();
    ASSERT_TRUE(QFile::remove(form.PReport1.FileName));

    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the earlier report");
    }
    form.PReport1.FileName = path;
    // The size limits: one byte short of the whole report, half of it, and none at all. For a
    // whole report of 40000 bytes, these are 39999, 20000 and 0.
    const struct {
        const char *what;
        qint64 room;
    } disks[] = {
        {"all but the last byte", whole - 1},
        {"half of it", whole / 2},
        {"no byte", 0},
    };
    for (const auto &disk : disks) {
        SCOPED_TRACE(disk.what);
        bool written = true;
        {
            // The limit holds only inside this block. The checks below, which read the file, run
            // after it is lifted.
            pvtest::FileSizeLimit limit(rlim_t(disk.room));
            ASSERT_TRUE(limit.set());
            // BeginDoc is expected to succeed even under the limit; the failure has to show at
            // EndDoc.
            ASSERT_TRUE(form.BeginDoc());
            form.Print();
            written = form.EndDoc();
        }
        EXPECT_FALSE(written);
        EXPECT_FALSE(form.errorString().isEmpty());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("the earlier report"));
        // Hidden files are listed too, so any leftover of the cut-short report would make the list
        // differ from report.pdf alone.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("report.pdf")});
    }
}

TEST(ReportPdf, PicturesAndRulesAreDrawnInTheirBoxes)
{
    // One point per pixel: the page drawn into an image shows where each item lands.
    TReportPage page;
    PDFReportLayout(page);
    for (TReportItem *item : page.items())
        item->Printable = false;
    // The image is 2:1. In a 150-wide box kept proportional, it is drawn 150 by 75.
    QImage red(40, 20, QImage::Format_RGB32); // twice as wide as high
    red.fill(Qt::red);
    page.PRImage1.Picture = red;   // proportional: 150 x 75 at the top-left of its box
    page.PRImage1.Printable = true;
    page.PRImage2.Picture = red;   // stretched over the whole box
    page.PRImage2.Printable = true;
    page.PRImage3.Picture = red;   // switched off
    page.PRRect1.Printable = true; // the rule above the footer

    // The image is about A4 in points, drawn at scale 1.0, so one pixel is one point.
    QImage sheet(596, 842, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter p(&sheet);
        TPDFExportForm::paintPage(p, page, 1.0);
    }
    auto isRed = [&](int x, int y) { return sheet.pixelColor(x, y) == QColor(Qt::red); };
    const int px = 52, py = 36; // the panel's place on the page
    // PRImage1's box starts 40,16 inside the panel. Red just inside its corner and at 148,73 means
    // the 150 by 75 picture is there. White at 80 below the top means the height was not
    // stretched.
    EXPECT_TRUE(isRed(px + 40 + 1, py + 16 + 1));
    EXPECT_TRUE(isRed(px + 40 + 148, py + 16 + 73));
    EXPECT_FALSE(isRed(px + 40 + 75, py + 16 + 80)); // below the kept aspect ratio
    // PRImage2's box starts at 212,492. Red at 231,131 from there means the picture is stretched
    // to the box's far corner.
    EXPECT_TRUE(isRed(px + 212 + 1, py + 492 + 1));
    EXPECT_TRUE(isRed(px + 212 + 231, py + 492 + 131));
    EXPECT_FALSE(isRed(px + 40 + 70, py + 504 + 50)); // not printable
    auto isDark = [&](int x, int y) { return qGray(sheet.pixel(x, y)) < 128; };
    // The rule is dark at 728 but not at 726 or 731, so it lies between 727 and 730, under the
    // panel's offset.
    EXPECT_TRUE(isDark(px + 260, py + 728));
    EXPECT_FALSE(isDark(px + 260, py + 726));
    EXPECT_FALSE(isDark(px + 260, py + 731));
}

TEST(ReportPdf, ArialIsDrawnWithItsMetricTwin)
{
    // Arial is swapped for the family with the same metrics. Other families, such as Courier, pass
    // through unchanged.
    EXPECT_EQ(reportFontFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(reportFontFamily(QStringLiteral("Courier")), QStringLiteral("Courier"));
}
