// The two-channel windows' printed report on Ctrl+P, printed at 600 dpi to a
// PDF-format printer and read back with pdftotext, and rendered with
// pdftoppm to measure the logo on the sheet.

#include "editors/frame/ui/pdfexportform.h"
#include "editors/frame/ui/printreport.h"
#include "editors/temperature/ui/reportpdf.h"
#include "editors/twochannel/ui/twochannelwindows.h"
#include "support/editorwindowtest.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QShortcut>
#include <QTemporaryDir>

using namespace pv;
using pvtest::infoField;
using pvtest::pdfLines;
using pvtest::runTool;

namespace {

// Each test prints through the shared ReportPrinter(), pointed at a PDF in the fixture's temporary
// directory at 600 dpi. TearDown clears the output file and puts back the resolution read when the
// fixture was built, so neither setting carries into the next test.
class TwoChannelReportPrint : public pvtest::FreshEditorWindowTest {
protected:
    void TearDown() override
    {
        QPrinter &printer = ReportPrinter();
        printer.setOutputFileName(QString());
        printer.setResolution(m_resolution);
        FreshEditorWindowTest::TearDown();
    }
    // Ctrl+P with the print dialog answered; the file printed, when there is one.
    QString print(TTwoChannelWindow &f, const QString &name, bool ok = true)
    {
        // Format, resolution and file must be set before the shortcut fires, because the print
        // runs inside the activated signal; script.answerPrint(ok) answers the dialog it opens.
        // The path is returned even when the dialog was cancelled, so callers check whether the
        // file exists.
        QPrinter &printer = ReportPrinter();
        const QString file = dir.filePath(name);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(600);
        printer.setOutputFileName(file);
        script.answerPrint(ok);
        emit f.PrintShortcut->activated();
        return file;
    }
    static QString dump(const QStringList &lines) { return lines.join(u'\n'); }

    QTemporaryDir dir;
    // Read when the fixture is built, before any print() changes the printer; this is the value
    // TearDown restores.
    const int m_resolution = ReportPrinter().resolution();
};

} // namespace

TEST_F(TwoChannelReportPrint, OnlyTheShortCutPrints)
{
    auto f = open<TZP36500Form>(10);
    // Neither menu entry is visible, which leaves Ctrl+P as the only way to print.
    EXPECT_FALSE(f->MenuItem7->isVisible());
    EXPECT_FALSE(f->MenuItem8->isVisible());
    EXPECT_EQ(f->PrintShortcut->key(), QKeySequence(Qt::CTRL | Qt::Key_P));
    // A cancelled dialog prints nothing and says nothing, but the tag has
    // gone into the record.
    f->EditMessStelle->setText(QStringLiteral("TT 7"));
    const QString file = print(*f, QStringLiteral("cancelled.pdf"), false);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(script.messages().isEmpty());
    EXPECT_EQ(f->MeasuringPointText(), QStringLiteral("TT 7"));
}

TEST_F(TwoChannelReportPrint, ZP36500NeverReadInPCMode)
{
    auto f = open<TZP36500Form>(10);
    choose(f->ComboBoxBetriebsart, 13); // no DIP position
    // A tag of blanks alone prints as an empty line to fill in: 29 underscores after the label.
    f->EditMessStelle->setText(QStringLiteral("   "));
    const QString file = print(*f, QStringLiteral("zp36500.pdf"));
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(script.messages().isEmpty());
    const QStringList lines = pdfLines(file, 1);
    const QString all = dump(lines);
    EXPECT_EQ(infoField(file, QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Konfigurations-Protokoll"))) << all.toStdString();
    EXPECT_TRUE(lines.contains("Messstellennummer " + QString(29, u'_'))) << all.toStdString();
    EXPECT_TRUE(lines.contains("Gerät: " + f->Label1->text())) << all.toStdString();
    // Firmware 0 and serial number 0 leave their rows out.
    EXPECT_TRUE(lines.filter(QStringLiteral("Firmware")).isEmpty()) << all.toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("Seriennummer")).isEmpty()) << all.toStdString();
    EXPECT_TRUE(lines.contains("DIP-Schalter: " + f->PCMemo->toPlainText())) << all.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("S1 S2"))) << all.toStdString();
    EXPECT_TRUE(lines.contains(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")))) << all.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Datum Signatur"))) << all.toStdString();
    EXPECT_FALSE(lines.filter(QRegularExpression(QStringLiteral("^Vorka Messtechnik GmbH .* Vorkastadt$"))).isEmpty())
        << all.toStdString();

    // The logo on the sheet: 50 mm wide at 35 mm from the left edge and
    // 15 mm from the top, as high as its proportions give in whole mm.
    const QString prefix = dir.filePath(QStringLiteral("page"));
    // Renders the page at 100 dpi in gray into a single file, which pdftoppm names with the prefix
    // and ".pgm".
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-gray"),
                                         QStringLiteral("-singlefile"), file, prefix});
    const QImage page(prefix + QStringLiteral(".pgm"));
    ASSERT_FALSE(page.isNull());
    // Millimetres to pixels at 100 dpi: 35 mm gives 137.8 pixels.
    const auto dots = [](double mm) { return mm * 100 / 25.4; };
    QRect logo;
    // Every pixel darker than gray 200 in the sheet's top 44 mm and left 90 mm widens the bounding
    // rectangle, so that region must hold nothing dark but the logo.
    for (int y = 0; y < int(dots(44)); ++y)
        for (int x = 0; x < int(dots(90)); ++x)
            if (qGray(page.pixel(x, y)) < 200)
                logo |= QRect(x, y, 1, 1);
    const double aspect = reportPictureAspect(QStringLiteral("IDB_LOGO"));
    EXPECT_NEAR(logo.left(), dots(35), 2);
    EXPECT_NEAR(logo.top(), dots(15), 2);
    // The height is 50 mm divided by the picture's aspect, rounded to whole mm: an aspect of 2.5
    // gives 20 mm, 78.7 pixels, within 2 pixels.
    EXPECT_NEAR(logo.height(), dots(std::nearbyint(50 / aspect)), 2);
    // The width may fall up to 3 mm short of 50 mm, since light edges of the logo above the
    // threshold drop out of the rectangle.
    EXPECT_LE(logo.width(), dots(50) + 2);
    EXPECT_GE(logo.width(), dots(47));
}

TEST_F(TwoChannelReportPrint, ZP6150HasNoDipSection)
{
    auto f = open<TZP6150Form>(11);
    // Firmware 0x0312 prints as "Version 03.1.2" and serial 4711 is padded to eight digits. Both
    // are set directly on the header because this test does no read.
    f->Editor.DeviceHeader.Firmware = 0x0312;
    f->Editor.DeviceHeader.SerialNumber = 4711;
    f->EditMessStelle->setText(QStringLiteral("FT 202/B"));
    const QString file = print(*f, QStringLiteral("zp6150.pdf"));
    const QStringList lines = pdfLines(file, 1);
    const QString all = dump(lines);
    EXPECT_TRUE(lines.contains(QStringLiteral("Messstellennummer FT 202/B"))) << all.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Firmware: Version 03.1.2"))) << all.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Seriennummer: 00004711"))) << all.toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("DIP")).isEmpty()) << all.toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("S1")).isEmpty()) << all.toStdString();
    EXPECT_EQ(infoField(file, QStringLiteral("Pages")), QStringLiteral("1"));
}

TEST_F(TwoChannelReportPrint, TheReportIsInTheWindowsLanguage)
{
    // The language is set before the window opens, so the window is built with the French texts
    // that the report uses.
    setLanguage("fr");
    auto f = open<TZP36500Form>(10);
    const QString file = print(*f, QStringLiteral("fr.pdf"));
    const QStringList lines = pdfLines(file, 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("Protocole de configuration"))) << dump(lines).toStdString();
    EXPECT_FALSE(lines.filter(QStringLiteral("Micro-interrupteurs:")).isEmpty()) << dump(lines).toStdString();
}
