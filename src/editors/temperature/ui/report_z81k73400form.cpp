// The Z81K73400's part of the configuration report: its texts, the settings
// as the window shows them and its connection picture.

#include "common/ui/controls.h"
#include "editors/temperature/report_z81k73400.h"
#include "editors/temperature/ui/z81k73400form.h"

#include <QComboBox>
#include <QLabel>

namespace pv {

void TZ81K73400Form::ReportContent(TTemperatureReportContent &content) const
{
    content.Texts = z81k73400::reportTexts();

    z81k73400::TReportSettings s;
    s.Sensor = selectedItemText(SensorRadioGroup);
    s.Connection = selectedItemText(KompensationRadioGroup);
    s.RangeStart = selectedItemText(StartTempComboBox);
    s.RangeEnd = selectedItemText(EndTempComboBox);
    s.Output = selectedItemText(AusgangRadioGroup);
    s.Characteristic = selectedItemText(KennlinieRadioGroup);
    s.ErrorValue = selectedItemText(FehlerRadioGroup);
    content.ModelRows = z81k73400::reportRows(s);

}

} // namespace pv
