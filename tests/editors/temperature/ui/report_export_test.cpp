// The configuration report of a ZK73300-family editor, exported as PDF and
// printed (to a PDF-format printer), read back with pdftotext and pdfinfo.

#include "common/programstate.h"
#include "support/testshell.h"
#include "common/catalogue.h"
#include "common/ui/controls.h"
#include "common/ui/dialogs.h"
#include "editors/frame/editorframetexts.h"
#include "editors/frame/ui/pdfexportform.h"
#include "editors/frame/ui/printreport.h"
#include "editors/temperature/report.h"
#include "editors/temperature/ui/reportpdf.h"
#include "editors/temperature/ui/zk73300familyform.h"
#include "link/ui/modbusform.h"
#include "link/ui/popupform.h"
#include "support/diskfaults.h"
#include "support/testsupport.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

using namespace pv;
using pvtest::infoField;
using pvtest::pdfLines;

namespace {

class ReportExport : public ::testing::Test {
protected:
    // Each test gets its own shell, link, popup and PDF export form, and their global pointers are
    // set to them. The editor is built last, once every global, the language and the dialog script
    // are in place.
    void SetUp() override
    {
        core = std::make_unique<pvtest::TestShell>();
        CoreForm = core.get();
        // Fixed here so that every test reads the report in the same temperature unit, whatever an
        // earlier test left.
        CoreForm->TemperatureUnit = 0;
        setLanguage("de");
        link = std::make_unique<TModbusForm>();
        ModbusForm = link.get();
        popup = std::make_unique<TPopupForm>();
        PopupForm = popup.get();
        pdf = std::make_unique<TPDFExportForm>();
        PDFExportForm = pdf.get();
        // From here on, every message, file choice and print question goes through the script. It
        // answers with what a test queued and records what was shown, which is what the tests
        // check through script.messages().
        setDialogs(&script);
        // These flags are globals and outlive a test, so each test starts with both cleared.
        FileModified = false;
        DeviceModified = false;
        CurrentDevice = 3; // ZK73300
        ed = std::make_unique<TZK73300Form>();
        // The start-up tick the editor gets after it opens, so its controls are filled before a
        // test touches them.
        ed->DevTimerTimer();
        // The caption is fixed because the export copies it into the PDF subject, which the first
        // test compares.
        ed->setWindowTitle(QStringLiteral("Parvisto :: ZK 73300 - probe.dat"));
        // These values give the head rows the tests expect: 0x0213 reads as "02.1.3", and 4711 is
        // padded to eight digits, "00004711".
        DeviceData.MeasuringPoint = text16FromString(QStringLiteral("TT-0815"));
        DeviceData.Firmware = 0x0213;
        DeviceData.SerialNumber = 4711;
    }
    void TearDown() override
    {
        // The editor is destroyed first, while the dialogs and the globals it was built with still
        // point at live objects. Only then are they cleared.
        ed.reset();
        setDialogs(nullptr);
        PDFExportForm = nullptr;
        PopupForm = nullptr;
        ModbusForm = nullptr;
        CoreForm = nullptr;
        // Puts the default language back for the next test. Since ed is already null, only the
        // global changes.
        setLanguage("de");
    }
    // While SetUp runs, ed does not exist yet, so only the global is set. Later calls also relabel
    // the open editor.
    void setLanguage(const char *lang)
    {
        CurrentLanguage = QString::fromLatin1(lang);
        if (ed)
            ed->ApplyLanguage();
    }
    // Settings that fit a DIP setting: Pt 100, 3-wire, -50 to 150 °C, 4 to 20 mA.
    void chooseSettings()
    {
        // setCurrentIndex does not emit activated in Qt, so the signal is sent by hand. This runs
        // the editor's handler as a user's choice would.
        ed->SensorCombo->setCurrentIndex(0);
        emit ed->SensorCombo->activated(0);
        ed->KompensationComboBox->setCurrentIndex(1);
        emit ed->KompensationComboBox->activated(1);
        ed->AnfangFloatSpinEdit->setValue(-50);
        ed->EndFloatSpinEdit->setValue(150);
        // Output button 1 is the one the table reads back as "4 ... 20 mA". Error button 0's text
        // is read back in the "bei Fehler" row.
        ed->AusgangRadioGroup->button(1)->click();
        ed->FehlerRadioGroup->button(0)->click();
    }
    // The file dialog's answer must be queued before the action fires, because the export asks for
    // its path first. The path is returned whether or not anything was written.
    QString exportTo(const QString &name)
    {
        const QString path = dir.filePath(name);
        script.answerFile(path);
        ed->MenuItem7->trigger();
        return path;
    }
    // Uses the report's own number formatting with one decimal, so the expected rows match the
    // decimal separator the report prints.
    static QString number(double v) { return reportNumber(v, 1); }

    pvtest::CleanSettings settings;
    QTemporaryDir dir;
    std::unique_ptr<pvtest::TestShell> core;
    std::unique_ptr<TModbusForm> link;
    std::unique_ptr<TPopupForm> popup;
    std::unique_ptr<TPDFExportForm> pdf;
    // The script is declared before ed, so it is destroyed after the editor.
    ScriptedDialogs script;
    std::unique_ptr<TZK73300Form> ed;
};

} // namespace

TEST_F(ReportExport, PdfShowsTheTableOfTheWindowAsItStands)
{
    chooseSettings();
    const QString file = exportTo(QStringLiteral("zk.pdf"));
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(script.messages().isEmpty());

    // The text lines of page 1 only.
    const QStringList lines = pdfLines(file, 1);
    const QStringList table = {
        QStringLiteral("Messstellennummer TT-0815"),
        QStringLiteral("Gerät Pt-Temperatur-Messumformer ZK 73300"),
        QStringLiteral("Firmware Version 02.1.3"),
        QStringLiteral("Seriennummer 00004711"),
        QStringLiteral("Sensor Pt 100 (TK 3850)"),
        QStringLiteral("Kompensation 3-Leiter"),
        QStringLiteral("Messbereich"),
        QStringLiteral("Messbereichsanfang ") + number(-50) + QStringLiteral(" °C"),
        QStringLiteral("Messbereichsende ") + number(150) + QStringLiteral(" °C"),
        QStringLiteral("Ausgang 4 ... 20 mA"),
        QStringLiteral("Kennlinie steigend"),
        QStringLiteral("bei Fehler ") + ed->FehlerRadioGroup->items().at(0).simplified(),
    };
    // The table is found by its first row, and then the slice that follows is compared. This
    // proves the rows are adjacent and in order, not just present somewhere.
    const qsizetype first = lines.indexOf(table.first());
    ASSERT_GE(first, 0) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.mid(first, table.size()), table) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Protokoll der Programmierung")));
    EXPECT_TRUE(lines.contains(QStringLiteral("DIP-Schalter")));
    EXPECT_TRUE(lines.contains(reportDate(QDate::currentDate())));
    EXPECT_TRUE(lines.contains(QStringLiteral("Datum Unterschrift")));
    EXPECT_TRUE(lines.join(u' ').contains(QStringLiteral("www.vorka.example")));
    EXPECT_EQ(pvtest::contactsNotReserved(lines), QStringList()) << lines.join(u'\n').toStdString();
    // The settings fit the DIP switches: no PC-mode note.
    EXPECT_FALSE(lines.join(u' ').contains(QStringLiteral("DIP-Mode")));
    // With settings that fit the DIP switches, the note's two report items are not printed.
    EXPECT_FALSE(pdf->PRLabel5.Printable);
    EXPECT_FALSE(pdf->PRText4.Printable);

    EXPECT_EQ(infoField(file, QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_EQ(infoField(file, QStringLiteral("Title")), QStringLiteral("Protokoll der Programmierung - TT-0815"));
    EXPECT_EQ(infoField(file, QStringLiteral("Creator")), QStringLiteral("Parvisto Version 3.10.0"));
    // The subject is the caption set in SetUp, and the file name is the path chosen in the dialog.
    EXPECT_EQ(pdf->PReport1.Subject, ed->windowTitle());
    EXPECT_EQ(pdf->PReport1.FileName, file);
    EXPECT_EQ(pdf->PRImage3.Picture.toString(), ed->ConnectionPicture);
    EXPECT_FALSE(pdf->PRImage2.Picture.value<QImage>().isNull());
    EXPECT_FALSE(pdf->PRImageDIP_S1.Picture.value<QImage>().isNull());
}

TEST_F(ReportExport, SettingsOutsideTheDipSwitchesShowTheNoteAndAnEmptyRecordShowsRules)
{
    chooseSettings();
    // A start of 10 °C with an end of 150 °C matches no DIP setting, so the PC-mode label must be
    // visible before the export.
    ed->AnfangFloatSpinEdit->setValue(10); // no DIP setting has this range
    ASSERT_FALSE(ed->PCLabel->isHidden());
    // An empty measuring point is printed as a line of 29 underscores to be filled in by hand. It
    // also drops the " - point" suffix from the title.
    DeviceData.MeasuringPoint = TText16{};
    DeviceData.Firmware = 0;
    DeviceData.SerialNumber = 0;
    setLanguage("en");
    const QString file = exportTo(QStringLiteral("note.pdf"));

    const QStringList lines = pdfLines(file, 1);
    const QString all = lines.join(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("This setting is not possible in DIP mode"))) << all.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Point of measuring ") + QString(29, u'_'))) << all.toStdString();
    // No firmware: the label alone; serial number 0: no row at all.
    EXPECT_TRUE(lines.contains(QStringLiteral("Firmware")));
    EXPECT_FALSE(all.contains(QStringLiteral("Serial number")));
    // The device row is found by its English label alone, since the device name after it is not
    // fixed here. The two rows that follow prove that no serial-number row sits between them.
    const qsizetype device = lines.indexOf(QRegularExpression(QStringLiteral("Device .*")));
    ASSERT_GE(device, 0) << all.toStdString();
    EXPECT_EQ(lines.value(device + 1), QStringLiteral("Firmware"));
    EXPECT_EQ(lines.value(device + 2), QStringLiteral("Sensor Pt 100 (Tc 3850)"));
    EXPECT_EQ(infoField(file, QStringLiteral("Title")), QStringLiteral("Protocol of Programming"));
    // This time the note item is printed.
    EXPECT_TRUE(pdf->PRLabel5.Printable);
}

TEST_F(ReportExport, TheNextExportStartsFromTheLaidOutPageAndCancelWritesNothing)
{
    // What an earlier export (another model's characteristic page) left behind.
    for (TReportItem *item : pdf->items())
        item->Printable = false;
    // The export cancelled next must still reset the layout. This means the reset happens before
    // the file is asked for.
    pdf->PRText1.Top = 500;
    // An empty answer is a cancelled file dialog.
    script.answerFile(QString()); // cancel
    ed->MenuItem7->trigger();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    for (const TReportItem *item : pdf->items())
        EXPECT_TRUE(item->Printable) << item->Name;
    EXPECT_EQ(pdf->PRText1.Top, 152);
    // The text is filled only after a file is chosen, so a cancel leaves it empty.
    EXPECT_EQ(pdf->PRText1.Lines, QStringList()); // not filled before the file was chosen
}

// Told in the program's language with the file's name, as a parameter file
// that cannot be written is; never in the system's own (English) words.
TEST_F(ReportExport, AFileThatCannotBeWrittenIsReported)
{
    // A directory named "folder" exists, so a report written under that name fails. The other path
    // fails because its parent directories do not exist.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const struct {
        const char *language;
        QString path;
        const char *text;
    } cases[] = {
        {"de", dir.filePath(QStringLiteral("no/such/folder/report.pdf")), "Fehler beim Schreiben der Datei!"},
        {"en", dir.filePath(QStringLiteral("folder")), "Error writing the file!"},
        {"fr", dir.filePath(QStringLiteral("no/such/folder/report.pdf")), "Erreur d'\u00E9criture du fichier !"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        setLanguage(c.language);
        // A fresh script for each case, so only that case's message is recorded.
        script = ScriptedDialogs();
        setDialogs(&script);
        script.answerFile(c.path);
        ed->MenuItem7->trigger();
        // The message is the localised file error, a line break, then the chosen path.
        EXPECT_EQ(script.messages(), QStringList{QString::fromUtf8(c.text) + u'\n' + c.path});
        // A failed write leaves nothing behind: no report in the missing folder and no stray file
        // inside "folder".
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("no/such/folder/report.pdf"))));
        EXPECT_EQ(QDir(dir.filePath(QStringLiteral("folder"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList());
    }
}


// A report with its pictures on a disk with room for part of it: the writer
// hands the disk pieces larger than the save file's buffer, and the disk fills
// inside one. Whatever the room, the file under the name is either the whole
// new report or, told as the file error, what stood there before; nothing of
// the new one is left beside it.
TEST_F(ReportExport, AReportOnADiskWithRoomForPartOfItIsWholeOrNotThere)
{
    // A small disk that can be filled on purpose. Where it cannot be mounted, the test is skipped
    // with the reason.
    pvtest::FullDisk disk(dir.filePath(QStringLiteral("voll")), "1m");
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    chooseSettings();
    const QString report = disk.filePath(QStringLiteral("Bericht.pdf"));
    const QString fresh = disk.filePath(QStringLiteral("Neu.pdf"));
    // The first export has all the room it needs. Its bytes are the reference for what a whole
    // report is.
    script.answerFile(report);
    ed->MenuItem7->trigger();
    ASSERT_TRUE(script.messages().isEmpty()) << script.messages().join(u'|').toStdString();
    const QByteArray whole = pvtest::contentOf(report);
    ASSERT_TRUE(whole.endsWith("%%EOF\n"));
    ASSERT_EQ(infoField(report, QStringLiteral("Pages")), QStringLiteral("1"));

    // Written whole: a report like the one written with room (its dates may
    // differ), complete to its end, that a reader opens.
    const auto isWholeReport = [&](const QString &path) {
        const QByteArray bytes = pvtest::contentOf(path);
        return bytes.size() == whole.size() && bytes.endsWith("%%EOF\n")
               && infoField(path, QStringLiteral("Pages")) == QStringLiteral("1");
    };
    const QString fileError = editorframe::rsfehlerbeimschreibend.text();
    // Free room grows in 4 KiB steps and ends one step past the report's size. For a 10000-byte
    // report, the rooms are 4096, 8192 and 12288, so the last one holds all of it.
    for (qint64 room = 4096; room < whole.size() + 4096; room += 4096) {
        // Each room is tried twice: over the existing report and as a new file beside it.
        for (const QString &path : {report, fresh}) {
            SCOPED_TRACE(QStringLiteral("%1 KiB free, %2").arg(room / 1024).arg(QFileInfo(path).fileName())
                             .toStdString());
            // The disk is emptied, the new file from the last round is removed, and the disk is
            // filled so that just room bytes stay free.
            disk.free();
            QFile::remove(fresh);
            ASSERT_TRUE(disk.fill(room));
            // The file list and the old report are saved before the export so that a failed write
            // can be compared with them.
            const QByteArray earlier = pvtest::contentOf(report);
            const QStringList files = pvtest::filesIn(disk.path());
            script.clearShown();
            script.answerFile(path);
            ed->MenuItem7->trigger();
            if (script.messages().isEmpty()) {
                EXPECT_TRUE(isWholeReport(path)) << pvtest::contentOf(path).size() << " bytes";
                QStringList names = {pvtest::FullDisk::fillerName(), QStringLiteral("Bericht.pdf")};
                if (path == fresh)
                    names << QStringLiteral("Neu.pdf");
                // Hidden files are listed too, so a leftover temporary file would also show. Only
                // the filler, Bericht.pdf and, for a new file, Neu.pdf may be there.
                EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), names);
            } else {
                // The path in the message uses the platform's native separators.
                EXPECT_EQ(script.messages(), QStringList{fileError + u'\n' + QDir::toNativeSeparators(path)});
                EXPECT_TRUE(pvtest::contentOf(report) == earlier) << "the earlier report changed";
                EXPECT_EQ(pvtest::filesIn(disk.path()), files);
            }
            if (room >= whole.size()) { // the last row has room for all of it
                EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join(u'|').toStdString();
            }
        }
    }
}

TEST_F(ReportExport, PrintingDrawsTheSameReportAsOneJob)
{
    chooseSettings();
    // The printer is shared by all prints, so it is aimed at a PDF file here and reset at the end.
    QPrinter &printer = ReportPrinter();
    const QString file = dir.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);

    // A refused print dialog draws nothing, so no file appears.
    script.answerPrint(false);
    ed->MenuItem8->trigger();
    EXPECT_FALSE(QFile::exists(file));

    script.answerPrint(true);
    ed->MenuItem8->trigger();
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(infoField(file, QStringLiteral("Pages")), QStringLiteral("1"));
    // A print job carries the fixed program title, not the export's title built from the measuring
    // point.
    EXPECT_EQ(infoField(file, QStringLiteral("Title")), QStringLiteral("Parvisto"));
    const QStringList lines = pdfLines(file, 1);
    for (const QString &expected :
         {QStringLiteral("Messstellennummer TT-0815"), QStringLiteral("Seriennummer 00004711"),
          QStringLiteral("Kompensation 3-Leiter"), QStringLiteral("DIP-Schalter"), QStringLiteral("S1 S2"),
          reportDate(QDate::currentDate()), QStringLiteral("Datum Unterschrift")})
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << "\n" << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Protokoll der Programmierung")));
    EXPECT_TRUE(script.messages().isEmpty());

    // A file that cannot be created is a file the program could not write.
    const QString missing = dir.filePath(QStringLiteral("missing/printed.pdf"));
    printer.setOutputFileName(missing);
    script.answerPrint(true);
    ed->MenuItem8->trigger();
    EXPECT_EQ(script.messages(), QStringList{QStringLiteral("Fehler beim Schreiben der Datei!\n") + missing});
    // Cleared so that later prints are not sent to this path.
    printer.setOutputFileName(QString());
}

// A print into a file (the print dialog's "print to file") is a file the
// program writes: on a disk without room for all of it the print is told as
// the file error with the file's name, in the program's language, and the
// file under that name is what stood there before, or none.
TEST_F(ReportExport, APrintIntoAFileTheDiskCannotTakeIsToldAsFailed)
{
    pvtest::FullDisk disk(dir.filePath(QStringLiteral("voll")), "1m");
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    chooseSettings();
    QPrinter &printer = ReportPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    // An earlier print of 17 known bytes. Every case checks it afterwards, including those that
    // print over it.
    const QString earlier = disk.filePath(QStringLiteral("Druck.pdf"));
    const QString fresh = disk.filePath(QStringLiteral("Neu.pdf"));
    {
        QFile f(earlier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write("the earlier print"), 17);
    }

    const struct {
        const char *what;
        const char *language;
        QString file;
        qint64 room;
        const char *told; // the file error in that language; nullptr: the file fits, nothing is told
    } cases[] = {
        {"over the earlier file, no room", "de", earlier, 0, "Fehler beim Schreiben der Datei!"},
        {"over the earlier file, room for part of it", "en", earlier, 8192, "Error writing the file!"},
        {"as a new file, no room", "fr", fresh, 0, "Erreur d'\u00E9criture du fichier !"},
        {"as a new file, room for part of it", "de", fresh, 8192, "Fehler beim Schreiben der Datei!"},
        {"as a new file, room for all of it", "de", fresh, 128 * 1024, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        setLanguage(c.language);
        // The disk is emptied and then filled so that just c.room bytes stay free for this case.
        disk.free();
        ASSERT_TRUE(disk.fill(c.room));
        // The file list before the print, to prove a failed print adds or leaves nothing.
        const QStringList files = pvtest::filesIn(disk.path());
        printer.setOutputFileName(c.file);
        script.clearShown();
        script.answerPrint(true);
        ed->MenuItem8->trigger();
        // Holds in every case: a failed print over the earlier file leaves its bytes as they were,
        // and a print to a new file never touches it.
        EXPECT_EQ(pvtest::contentOf(earlier), QByteArray("the earlier print"));
        if (!c.told) {
            EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join(u'|').toStdString();
            EXPECT_TRUE(pvtest::contentOf(c.file).endsWith("%%EOF\n")) << pvtest::contentOf(c.file).size() << " bytes";
            EXPECT_EQ(infoField(c.file, QStringLiteral("Pages")), QStringLiteral("1"));
        } else {
            EXPECT_EQ(script.messages(), QStringList{QString::fromUtf8(c.told) + u'\n' + c.file});
            EXPECT_EQ(pvtest::filesIn(disk.path()), files);
        }
    }
    // The shared printer is not left aimed at the small disk.
    printer.setOutputFileName(QString());
}
