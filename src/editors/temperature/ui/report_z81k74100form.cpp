// The Z81K74100's part of the configuration report: its texts, the settings
// as the window shows them and its connection picture.

#include "common/ui/controls.h"
#include "editors/temperature/report_z81k74100.h"
#include "editors/temperature/ui/z81k74100form.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>

namespace pv {

void TZ81K74100Form::ReportContent(TTemperatureReportContent &content) const
{
    content.Texts = z81k74100::reportTexts();

    z81k74100::TReportSettings s;
    s.Sensor = selectedItemText(SensorCombo);
    s.Connection = selectedItemText(KompensationComboBox);
    if (!EditOfs2Wire->isHidden())
        s.LineResistance = EditOfs2Wire->text();
    if (!EditManTemp->isHidden())
        s.ManualTemperature = EditManTemp->text();
    s.RangeStart = AnfangFloatSpinEdit->value();
    s.RangeEnd = EndFloatSpinEdit->value();
    if (const TSensorEntry *row = SelectedRow())
        s.RangeUnit = z81k74100::rangeUnit(*row);
    s.Output = selectedItemText(AusgangRadioGroup);
    s.Characteristic = selectedItemText(KennlinieRadioGroup);
    s.ErrorValue = selectedItemText(FehlerRadioGroup);
    content.ModelRows = z81k74100::reportRows(s);

}

} // namespace pv
