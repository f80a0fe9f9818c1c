// The configuration report commands of the temperature editor frame: export
// as PDF and print. Both draw the same report, which the model fills through
// ReportContent; the frame adds what it holds itself (record fields, DIP
// pictures and note, diagram, window caption, date).

#include "editors/frame/ui/pdfexportform.h"
#include "editors/frame/ui/printreport.h"
#include "common/utils.h"
#include "editors/temperature/report_print.h"
#include "editors/temperature/ui/temperatureeditorform.h"

#include <QDate>
#include <QLabel>

namespace pv {

TTemperatureReport TTemperatureEditorForm::CurrentReport() const
{
    TTemperatureReportContent content;
    content.FirmwareText = FirmwareVersionText(DeviceData.Firmware);
    if (Label1)
        content.DeviceTitle = Label1->text();
    if (!ConnectionPicture.isEmpty())
        content.ConnectionPicture = ConnectionPicture;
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
    const TTemperatureReport report = CurrentReport();
    QList<std::function<void(TReportPage &)>> pages{
        [&](TReportPage &page) { fillReportPage(page, report); }};
    if (report.CurvePage)
        pages.append([&](TReportPage &page) { fillCurvePage(page, *report.CurvePage); });
    exportReportPdf(this, pages);
}

void TTemperatureEditorForm::MenuItem8Click()
{
    const TTemperatureReport report = CurrentReport();
    printReport(this, [&](const TPrintMetrics &metrics) { return layoutPrintedReport(report, metrics); });
}

} // namespace pv
