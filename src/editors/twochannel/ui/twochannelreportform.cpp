// The two-channel windows' printed report: what the window shows taken into
// the report's snapshot, laid out for the printer the user picks.

#include "common/catalogue.h"
#include "common/utils.h"
#include "editors/frame/ui/printreport.h"
#include "editors/frame/ui/reportpicture.h"
#include "editors/twochannel/twochannelreport.h"
#include "editors/twochannel/ui/twochannelwindows.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace pv {

using namespace twochannel;

void TTwoChannelWindow::MenuItem8Click()
{
    ControlsToRecord();
    const TTwoChannelTraits &t = Editor.traits();
    TTwoChannelReportSnapshot s;
    s.Model = t.Model;
    s.MeasuringPoint = textOf(Editor.MeasuringPoint.data(), t.TextLength);
    s.Firmware = Editor.DeviceHeader.Firmware;
    s.SerialNumber = Editor.DeviceHeader.SerialNumber;
    s.DeviceTitle = Label1->text();
    if (PCMemo) {
        s.PcNote = PCMemo->toPlainText();
        s.PcNoteShown = !PCMemo->isHidden();
    }
    s.DipS1 = reportPicture(ImageDipS1);
    translateUnit(CurrentLanguage, twoChannelReportTexts(t.Model).rsmessstellennummer.unit());
    const TTwoChannelReport report = buildTwoChannelReport(s, QDate::currentDate());
    printReport(this, [&](const TPrintMetrics &m) { return layoutTwoChannelPrintedReport(report, m); });
}

} // namespace pv
