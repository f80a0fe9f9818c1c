// The limit-value configuration report from a window holding a model's
// controls: exported as PDF and printed (to a PDF-format printer), read back
// with pdftotext and pdfinfo; an export to a place that cannot be written.

#include "common/ui/controls.h"
#include "editors/frame/ui/pdfexportform.h"
#include "editors/frame/ui/printreport.h"
#include "editors/limit/ui/limiteditorform.h"
#include "editors/limit/ui/limitreportsnapshot.h"
#include "editors/limit/ui/limitsettingscontrols.h"
#include "editors/limit/ui/limitsettingsform.h"
#include "editors/limit/ui/zv58300form.h"
#include "editors/limit/ui/zv585700form.h"
#include "editors/temperature/ui/reportpdf.h"
#include "support/editorwindowtest.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace pv;
using pvtest::infoField;
using pvtest::pdfLines;

namespace {

// A limit-value window with one model's controls and the report hook a
// model window gives.
template <typename Controls>
class ReportForm : public TLimitEditorForm {
public:
    // The arguments go to the Controls constructor ahead of ClientArea, which becomes their
    // parent. The user-change and DIP-code callbacks are set to empty lambdas so they have no
    // effect here. The controls' setup handlers then run before FormCreate, so an export reads
    // controls that are already filled.
    template <typename... Args>
    explicit ReportForm(limit::TLimitModel m, Args... args)
        : TLimitEditorForm(m), controls(new Controls(args..., ClientArea))
    {
        TLimitSettingsControls &s = *controls->Shared;
        s.onUserChange = [] {};
        s.onDipCode = [](uint32_t) {};
        s.LoadDevicePictures();
        controls->SetCaptions();
        s.ButtonFailStandardClick();
        s.DelayComboBoxChange();
        controls->AlarmRadioGroupClick();
        controls->RefreshAll();
        FormCreate();
    }
    void SetCaptions() override {}
    void RecordToControls() override {}
    void RefreshAll() override {}
    // Counts the calls, so a test can check that one export took the controls into the record
    // exactly once.
    void ControlsToRecord() override { ++recorded; }
    // Fills the snapshot from the controls' texts and adds the device title, for example
    // "Grenzwertschalter ZV 58300".
    bool ReportSnapshot(limit::TLimitReportSnapshot &s) override
    {
        takeReportTexts(*controls, s);
        s.DeviceTitle = QStringLiteral("Grenzwertschalter ") + modelName();
        return true;
    }
    // ZV58700 breaks out of the switch and reaches the final return. That return also covers any
    // value outside the three cases, so every path returns a name.
    QString modelName() const
    {
        switch (LimitModel) {
        case limit::TLimitModel::ZV58300:
            return QStringLiteral("ZV 58300");
        case limit::TLimitModel::ZV58500:
            return QStringLiteral("ZV 58500");
        case limit::TLimitModel::ZV58700:
            break;
        }
        return QStringLiteral("ZV 58700");
    }

    Controls *controls;
    int recorded = 0;
};

class LimitReportExport : public pvtest::ExportingEditorWindowTest {
protected:
    // Answers the save dialog with a path in the temporary folder and triggers MenuItem7, the
    // export entry. It keeps the path in lastFile for the infoField checks and returns the text
    // lines of page 1.
    template <typename Form>
    QStringList exportLines(Form &f, const QString &name)
    {
        const QString path = dir.filePath(name);
        script.answerFile(path);
        f.MenuItem7->trigger();
        EXPECT_TRUE(QFile::exists(path)) << name.toStdString();
        lastFile = path;
        return pdfLines(path, 1);
    }
    // A filled identity. Firmware 0x0312 prints as "Version 03.1.2", and serial number 4711 prints
    // as "00004711", padded with zeros to eight digits.
    static void fullRecord(TLimitDeviceData &r)
    {
        r.MeasuringPoint = text16Padded("LS-0815", ' ');
        r.Firmware = 0x0312;
        r.SerialNumber = 4711;
    }
    // Empty measuring point, firmware and serial number. The report then shows the tag line as a
    // row of underscores and leaves out the firmware and serial-number lines, as the bare exports
    // below expect.
    static void bareRecord(TLimitDeviceData &r, uint16_t faultMask)
    {
        r.MeasuringPoint = text16Padded("", ' ');
        r.Firmware = 0;
        r.SerialNumber = 0;
        r.Parameters.FaultMask = faultMask;
        r.Parameters.FaultOnDelay = 5;
        r.Parameters.FaultMinOnTime = 5;
    }
    // Sets the fault mask and sets both fault times to 5.
    static void standardFault(TLimitDeviceData &r, uint16_t mask)
    {
        r.Parameters.FaultMask = mask;
        r.Parameters.FaultOnDelay = 5;
        r.Parameters.FaultMinOnTime = 5;
    }

    QTemporaryDir dir;
    QString lastFile;
};

using ZV58300Window = ReportForm<TZV58300Controls>;
using ZV585700Window = ReportForm<TZV585700Controls>;

// Joins the lines so a failed expectation prints the whole page text.
QString dump(const QStringList &lines) { return lines.join(u'\n'); }

} // namespace

TEST_F(LimitReportExport, ZV58300PdfForTwoContrastingRecords)
{
    CurrentDevice = 7;
    ZV58300Window w(limit::TLimitModel::ZV58300);
    // This title becomes the PDF subject, which is checked further down.
    w.setWindowTitle(QStringLiteral("Parvisto :: ZV 58300 - probe.dat"));
    fullRecord(w.DeviceRecord);
    standardFault(w.DeviceRecord, 0x1F0);
    QStringList lines = exportLines(w, QStringLiteral("full.pdf"));
    EXPECT_EQ(w.recorded, 1);
    const QStringList head = {"Messstellennummer LS-0815", "Gerät: Grenzwertschalter ZV 58300",
                              "Firmware: Version 03.1.2", "Seriennummer: 00004711"};
    // Finds the first header line, then requires the next three lines to follow it in exactly this
    // order.
    const qsizetype first = lines.indexOf(head.first());
    ASSERT_GE(first, 0) << dump(lines).toStdString();
    EXPECT_EQ(lines.mid(first, head.size()), head) << dump(lines).toStdString();
    EXPECT_TRUE(lines.contains("Konfigurations-Protokoll"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Alarm ") + w.controls->Shared->AlarmRadioGroup->button(
                                                              w.controls->Shared->AlarmRadioGroup->itemIndex())
                                                              ->text().trimmed()))
        << dump(lines).toStdString();
    // With this record's fault mask, no fault item is printed as checked.
    EXPECT_FALSE(dump(lines).contains("[x]"));
    EXPECT_EQ(infoField(lastFile, "Title"), "Konfigurations-Protokoll - LS-0815");
    EXPECT_EQ(infoField(lastFile, "Pages"), "1");
    EXPECT_EQ(infoField(lastFile, "Creator"), "Parvisto Version 3.10.0");
    // The report object keeps the title followed by nine spaces, while the PDF info field reads
    // without them.
    EXPECT_EQ(pdf->PReport1.Title, "Konfigurations-Protokoll - LS-0815" + QString(9, u' '));
    EXPECT_EQ(pdf->PReport1.Subject, w.windowTitle());

    bareRecord(w.DeviceRecord, 0x085);
    // Switching the language before the second export makes it produce the English texts.
    setLanguage("en");
    lines = exportLines(w, QStringLiteral("bare.pdf"));
    const QString all = dump(lines);
    EXPECT_TRUE(lines.contains("Tag number " + QString(29, u'_'))) << all.toStdString();
    EXPECT_FALSE(all.contains("Firmware")) << all.toStdString();
    EXPECT_FALSE(all.contains("Serial number"));
    EXPECT_TRUE(lines.contains("Protocol of Programming"));
    // Finds the first line that holds a checked box. It must begin with Label32's text, so the
    // checked items share a line with that label.
    const qsizetype fault = lines.indexOf(QRegularExpression("^.*\\[x\\] .*$"));
    ASSERT_GE(fault, 0) << all.toStdString();
    EXPECT_TRUE(lines.at(fault).startsWith(w.controls->Shared->Label32->text())) << all.toStdString();
    EXPECT_TRUE(all.contains("[ ] ")) << all.toStdString(); // the two blanks squeezed by the reader
}

TEST_F(LimitReportExport, ZV58500AndZV58700PdfForTwoContrastingRecords)
{
    // Both models use TZV585700Controls. Each pass resets the language to German because the
    // previous pass switched it to French.
    for (auto [model, row, name] : {std::tuple{limit::TLimitModel::ZV58500, 8, "ZV 58500"},
                                    std::tuple{limit::TLimitModel::ZV58700, 9, "ZV 58700"}}) {
        CurrentDevice = row;
        setLanguage("de");
        // The model is passed twice: once for the frame and once for the controls' constructor.
        ZV585700Window w(model, model);
        fullRecord(w.DeviceRecord);
        standardFault(w.DeviceRecord, 0x3D0);
        QStringList lines = exportLines(w, QStringLiteral("full-%1.pdf").arg(row));
        QString all = dump(lines);
        EXPECT_TRUE(lines.contains(QStringLiteral("Gerät: Grenzwertschalter ") + name)) << all.toStdString();
        // Either filter state is accepted because the test does not set the filter.
        EXPECT_TRUE(lines.contains("Eingangsfilter Ein") || lines.contains("Eingangsfilter Aus")) << all.toStdString();
        EXPECT_FALSE(all.contains("Meldeausgang ..."));

        bareRecord(w.DeviceRecord, 0x3D0);
        // A fault-on delay of 20 instead of the standard 5. With it, the signal-output line is
        // expected to end in "...", while the standard record had no such line.
        w.DeviceRecord.Parameters.FaultOnDelay = 20;
        setLanguage("fr");
        lines = exportLines(w, QStringLiteral("bare-%1.pdf").arg(row));
        all = dump(lines);
        EXPECT_TRUE(lines.contains("Repère du point de mesure " + QString(29, u'_'))) << all.toStdString();
        EXPECT_TRUE(all.contains("Sortie de signalisation ...")) << all.toStdString();
        EXPECT_TRUE(all.contains("Protocole de configuration"));
        EXPECT_FALSE(all.contains("Numéro de série"));
    }
}

TEST_F(LimitReportExport, AnExportThatCannotBeWrittenSaysSoAndLeavesNoFile)
{
    CurrentDevice = 7;
    ZV58300Window w(limit::TLimitModel::ZV58300);
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Checks a path inside a folder that does not exist and a path that is an existing folder.
    // Each must produce exactly one non-empty message, create no file in the temporary folder, and
    // leave the folder empty.
    for (const QString &path : {dir.filePath(QStringLiteral("no/such/folder/report.pdf")), folder}) {
        script.answerFile(path);
        w.MenuItem7->trigger();
        ASSERT_EQ(script.messages().size(), 1) << path.toStdString();
        EXPECT_FALSE(script.messages().first().isEmpty());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        // A fresh script clears the recorded messages and answers before the next path, and it is
        // registered again as the dialogs.
        script = ScriptedDialogs();
        setDialogs(&script);
    }
    // A cancelled dialog writes nothing and says nothing.
    script.answerFile(QString());
    w.MenuItem7->trigger();
    EXPECT_TRUE(script.messages().isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

TEST_F(LimitReportExport, PrintedZV58300ShowsTheFaultItemsInTwoColumns)
{
    CurrentDevice = 7;
    ZV58300Window w(limit::TLimitModel::ZV58300);
    fullRecord(w.DeviceRecord);
    standardFault(w.DeviceRecord, 0x085);
    // The shared report printer writes a PDF into the temporary folder, so the printed page can be
    // read back.
    QPrinter &printer = ReportPrinter();
    const QString file = dir.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    // A refused print dialog must produce no file. Only the accepted second print writes one.
    script.answerPrint(false);
    w.MenuItem8->trigger();
    EXPECT_FALSE(QFile::exists(file));
    script.answerPrint(true);
    w.MenuItem8->trigger();
    // Clears the output name afterwards, so later prints on the shared printer do not write to
    // this file.
    printer.setOutputFileName(QString());
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(script.messages().isEmpty());

    const QStringList lines = pdfLines(file, 1);
    const QString all = dump(lines);
    QStringList items;
    for (const QCheckBox *box : w.controls->Shared->FailItems)
        items << box->text();
    // At least eight items are needed because indices up to 7 are used below.
    ASSERT_GE(items.size(), 8);
    // An unset item prints as a dash between brackets, where the export uses a blank.
    const QString unset = QString::fromUtf8("[\u2012] ");
    // Items are printed in pairs on a line, two columns wide. The first pair follows Label32's
    // text. With this mask, items 0, 2 and 7 are checked and items 1, 3 and 6 are not.
    EXPECT_TRUE(lines.contains(w.controls->Shared->Label32->text() + " [x] " + items[0] + " " + unset + items[1]))
        << all.toStdString();
    EXPECT_TRUE(lines.contains("[x] " + items[2] + " " + unset + items[3])) << all.toStdString();
    EXPECT_TRUE(lines.contains(unset + items[6] + " [x] " + items[7])) << all.toStdString();
    EXPECT_TRUE(lines.contains("Messstellennummer LS-0815")) << all.toStdString();
    EXPECT_EQ(infoField(file, "Pages"), "1");
}

TEST_F(LimitReportExport, EachModelWindowGivesItsReport)
{
    // Serial number 815 prints as "00000815". The device line repeats the model form's Label1 with
    // its whitespace simplified, and exactly one line may begin with "Eingang ".
    const auto check = [&](TLimitSettingsForm &w, const QString &name) {
        w.DeviceRecord.SerialNumber = 815;
        const QStringList lines = exportLines(w, name);
        EXPECT_TRUE(lines.contains("Gerät: " + w.Label1->text().simplified())) << dump(lines).toStdString();
        EXPECT_TRUE(lines.contains("Seriennummer: 00000815")) << dump(lines).toStdString();
        EXPECT_EQ(lines.filter(QRegularExpression("^Eingang ")).size(), 1) << dump(lines).toStdString();
        EXPECT_TRUE(script.messages().isEmpty());
    };
    auto zv58300 = open<TZV58300Form>(7);
    check(*zv58300, QStringLiteral("zv58300.pdf"));
    auto zv58500 = open<TZV58500Form>(8);
    check(*zv58500, QStringLiteral("zv58500.pdf"));
    auto zv58700 = open<TZV58700Form>(9);
    check(*zv58700, QStringLiteral("zv58700.pdf"));
}
