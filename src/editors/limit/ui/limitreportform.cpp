// The configuration report commands of the limit-value editors, and what
// their controls display taken into the report's snapshot.

#include "common/catalogue.h"
#include "common/ui/controls.h"
#include "editors/frame/ui/pdfexportform.h"
#include "editors/frame/ui/printreport.h"
#include "common/utils.h"
#include "editors/limit/ui/limiteditorform.h"
#include "editors/limit/ui/limitreportsnapshot.h"
#include "editors/limit/ui/limitsettingscontrols.h"
#include "editors/limit/ui/limitsettingsform.h"
#include "editors/limit/ui/zv58300form.h"
#include "editors/limit/ui/zv585700form.h"
#include "editors/limit/zv58300_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>

namespace pv {

namespace {

// A null control gives an empty text, so a control a model lacks, such as the startup edit of a
// ZV58300, leaves its report field empty; cleanText drops the suffix, so the fault times appear
// without " s".
QString shown(const QDoubleSpinBox *edit) { return edit ? edit->cleanText() : QString(); }
// Also tolerates null, which covers Label37, made only for models other than ZV58300.
QString caption(const QLabel *label) { return label ? label->text() : QString(); }
QString selectedItem(const RadioGroup *group)
{
    // With no selected item the index finds no button, and the text stays empty.
    const QRadioButton *button = group->button(group->itemIndex());
    return button ? button->text() : QString();
}

} // namespace

// Fills the fields every model shares, then each model's overload adds its own and may replace
// some of them, such as Diagram.
void takeReportTexts(const TLimitSettingsControls &c, limit::TLimitReportSnapshot &s)
{
    s.Alarm = c.AlarmRadioGroup->itemIndex();
    s.AlarmText = selectedItem(c.AlarmRadioGroup);
    s.Min = shown(c.FloatSpinEditMin);
    s.Max = shown(c.FloatSpinEditMax);
    s.Contact = selectedItem(c.WirkrichtungRadioGroup);
    s.DelayMode = c.delayMode();
    s.DelayText = c.DelayComboBox->currentText();
    s.Delay = shown(c.FloatSpinEditDelay);
    s.OnDelayCaption = caption(c.Label22);
    s.OffDelayCaption = caption(c.Label23);
    s.MinTimeCaption = caption(c.Label24);
    s.MaxTimeCaption = caption(c.Label25);
    s.StartupCaption = caption(c.Label37);
    s.OnDelay = shown(c.FloatSpinEditOnDelay);
    s.OffDelay = shown(c.FloatSpinEditOffDelay);
    // The off-delay edit accepts values down to -0.1, and the report treats any negative value as
    // latching instead of as a time.
    s.OffDelayLatching = c.FloatSpinEditOffDelay->value() < 0;
    s.MinTime = shown(c.FloatSpinEditMinTime);
    s.MaxTime = shown(c.FloatSpinEditMaxTime);
    s.Startup = shown(c.FloatSpinEditStartup);
    s.FaultCaption = caption(c.Label32);
    // Cleared first, so filling the same snapshot twice does not list the fault items twice.
    s.FaultItems.clear();
    for (const QCheckBox *item : c.FailItems)
        s.FaultItems.append(item->text());
    s.FailDelayCaption = caption(c.Label33);
    s.FailMinTimeCaption = caption(c.Label34);
    s.FailDelay = shown(c.FloatSpinEditFailDelay);
    s.FailMinTime = shown(c.FloatSpinEditFailMinTime);
    s.PcNote = caption(c.PCLabel);
    // isHidden follows only the label's own hide or show, so the note counts as shown even when
    // the window itself is not on screen.
    s.PcNoteShown = !c.PCLabel->isHidden();
    s.Wiring = reportPicture(c.ImageAnschaltung);
    s.Diagram = reportPicture(c.SchaltpunkteImage);
    s.DipS1 = reportPicture(c.ImageDipS1);
    s.DipS2 = reportPicture(c.ImageDipS2);
}

void takeReportTexts(const TZV58300Controls &c, limit::TLimitReportSnapshot &s)
{
    // The shared part runs first, because this overload replaces its Diagram below.
    takeReportTexts(*c.Shared, s);
    s.InputIndex = c.EingangComboBox->currentIndex();
    s.InputText = c.EingangComboBox->currentText();
    s.UnitText = c.ComboBoxMWZ->currentText();
    s.Hyst = shown(c.FloatSpinEditHyst);
    // Takes the first of the two teach-in buttons that is checked, and the OFF button when neither
    // is.
    const QRadioButton *teachIn = c.RadioButtonTeachIN1->isChecked()   ? c.RadioButtonTeachIN1
                                  : c.RadioButtonTeachIN2->isChecked() ? c.RadioButtonTeachIN2
                                                                       : c.RadioButtonTeachInOFF;
    s.TeachIn = teachIn->text();
    s.NE43Caption = caption(c.LabelNE43);
    // validRow is tested first, so an empty combo with index -1 is never looked up in the range
    // table.
    const bool ne43 = zv58300::validRow(s.InputIndex)
                      && zv58300::inputRange(s.InputIndex).Code == zv58300::NE43Row;
    // Adds the NE43 overlay picture only when the selected input's range code is NE43Row;
    // otherwise the diagram is taken without an overlay.
    s.Diagram = reportPictureWithOverlay(c.Shared->SchaltpunkteImage, ne43 ? c.SchaltpunkteImageNE43 : nullptr);
}

void takeReportTexts(const TZV585700Controls &c, limit::TLimitReportSnapshot &s)
{
    takeReportTexts(*c.Shared, s);
    // When this model has no input combo, InputIndex and InputText keep whatever the snapshot
    // already held.
    if (c.EingangComboBox) {
        s.InputIndex = c.EingangComboBox->currentIndex();
        s.InputText = c.EingangComboBox->currentText();
    }
    s.ShuntVoltage = shown(c.FloatSpinEditShuntV);
    s.ShuntCurrent = shown(c.FloatSpinEditShuntA);
    s.ShuntAt = caption(c.Label42);
    s.AcDcText = c.ComboBoxACDC->currentText();
    s.FilterOff = c.RadioButtonFilterOFF->isChecked();
    s.HystMin = shown(c.FloatSpinEditHystMin);
    s.HystMax = shown(c.FloatSpinEditHystMax);
}

bool TZV58300Form::ReportSnapshot(limit::TLimitReportSnapshot &s)
{
    // Returns true every time, so this model always gives a report; the device title is taken from
    // Label1.
    takeReportTexts(*Settings, s);
    s.DeviceTitle = Label1->text();
    return true;
}

bool TZV585700Form::ReportSnapshot(limit::TLimitReportSnapshot &s)
{
    takeReportTexts(*Settings, s);
    s.DeviceTitle = Label1->text();
    return true;
}

bool TLimitEditorForm::CurrentReportSnapshot(limit::TLimitReportSnapshot &s)
{
    // The controls go into the record first, so the record fields copied below match what the
    // window shows.
    ControlsToRecord();
    s.Model = LimitModel;
    s.Language = CurrentLanguage;
    s.WindowCaption = windowTitle();
    s.MeasuringPoint = DeviceRecord.MeasuringPoint;
    s.SerialNumber = DeviceRecord.SerialNumber;
    s.Firmware = DeviceRecord.Firmware;
    s.FaultMask = DeviceRecord.Parameters.FaultMask;
    s.FaultOnDelay = DeviceRecord.Parameters.FaultOnDelay;
    s.FaultMinOnTime = DeviceRecord.Parameters.FaultMinOnTime;
    translateUnit(CurrentLanguage, limit::limitReportUnit(LimitModel));
    // The snapshot is usable only when the model's part succeeds; the base ReportSnapshot returns
    // false, and then neither command exports nor prints anything.
    return ReportSnapshot(s);
}

void TLimitEditorForm::MenuItem7Click()
{
    limit::TLimitReportSnapshot snapshot;
    if (!CurrentReportSnapshot(snapshot))
        return;
    const limit::TLimitReport report =
        limit::buildLimitReport(snapshot, limit::TLimitReportOutput::Page, QDate::currentDate());
    exportReportPdf(this, {[&](TReportPage &page) { limit::fillLimitReportPage(page, report); }});
}

void TLimitEditorForm::MenuItem8Click()
{
    limit::TLimitReportSnapshot snapshot;
    if (!CurrentReportSnapshot(snapshot))
        return;
    const limit::TLimitReport report =
        limit::buildLimitReport(snapshot, limit::TLimitReportOutput::Paper, QDate::currentDate());
    printReport(this, [&](const TPrintMetrics &metrics) { return limit::layoutLimitPrintedReport(report, metrics); });
}

} // namespace pv
