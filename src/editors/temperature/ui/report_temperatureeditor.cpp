// The configuration report commands of the temperature editor frame: export
// as PDF and print. Both draw the same report, which the model fills through
// ReportContent; the frame adds what it holds itself (record fields, DIP
// pictures and note, diagram, window caption, date).

#include "app/ui/coreform.h"
#include "common/catalogue.h"
#include "common/ui/dialogs.h"
#include "common/ui/pdfexportform.h"
#include "common/ui/printreport.h"
#include "common/utils.h"
#include "editors/temperature/report_print.h"
#include "editors/temperature/ui/temperatureeditorform.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <memory>

namespace pv {

TTemperatureReport TTemperatureEditorForm::CurrentReport() const
{
    TTemperatureReportContent content;
    content.FirmwareText = FirmwareVersionText(DeviceData.Firmware);
    ReportContent(content);
    TTemperatureReport report = composeTemperatureReport(
        content, DeviceData.MeasuringPoint, DeviceData.SerialNumber, windowTitle(), QDate::currentDate());
    report.DipBlock = ImageDipS1 && ImageDipS2;
    if (report.DipBlock) {
        report.DipS1 = DipS1Picture;
        report.DipS2 = DipS2Picture;
    }
    report.HasPcModeNote = PCLabel != nullptr;
    report.PcModeNoteShown = PCLabel && !PCLabel->isHidden();
    if (!DiagramPicture.isNull())
        report.Diagram = DiagramPicture;
    return report;
}

void TTemperatureEditorForm::MenuItem7Click()
{
    if (!CoreForm) // the save dialog is the main window's
        return;
    const TTemperatureReport report = CurrentReport();
    std::unique_ptr<TPDFExportForm> own;
    TPDFExportForm *form = PDFExportForm;
    if (!form) {
        own = std::make_unique<TPDFExportForm>();
        form = own.get();
    }
    PDFReportLayout(form);

    FileDialog &dialog = CoreForm->SavePDFDialog;
    if (!dialog.execute(this))
        return;
    const QString path = QFileInfo(dialog.fileName).isAbsolute() || dialog.initialDir.isEmpty()
                             ? dialog.fileName
                             : QDir(dialog.initialDir).filePath(dialog.fileName);

    fillReportPage(*form, report);
    form->PReport1.FileName = path;
    bool written = form->BeginDoc();
    if (written) {
        form->Print();
        if (report.CurvePage) {
            fillCurvePage(*form, *report.CurvePage);
            form->Print();
        }
        written = form->EndDoc();
    }
    if (!written)
        showMessage(this, form->errorString(), QMessageBox::Critical);
}

void TTemperatureEditorForm::MenuItem8Click()
{
    const TTemperatureReport report = CurrentReport();
    QPrinter &printer = ReportPrinter();
    if (!dialogs().print(this, &printer))
        return;
    TPrintMetrics metrics;
    metrics.geometry = printerGeometry(printer);
    metrics.lineStep11 = printerLineStep(printer, 11);
    metrics.lineStep9 = printerLineStep(printer, 9);
    metrics.logoAspect = reportPictureAspect(QStringLiteral("IDB_LOGO"));
    if (!runPrintJob(printer, QApplication::applicationName(), layoutPrintedReport(report, metrics))) {
        translateUnit(CurrentLanguage, "printreport");
        showMessage(this, rsderdruckauftragkonn, QMessageBox::Critical);
    }
}

} // namespace pv
