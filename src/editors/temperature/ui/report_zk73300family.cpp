// The ZK73300 family's part of the configuration report: its texts, the
// settings as the window shows them and its connection picture.

#include "common/programstate.h"
#include "common/ui/coreshell.h"
#include "common/ui/controls.h"
#include "editors/temperature/report_zk73300family.h"
#include "editors/temperature/ui/zk73300familyform.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>

namespace pv {

void TZkFamilyForm::ReportContent(TTemperatureReportContent &content) const
{
    const ZkReportTexts &reportTexts = zkReportTexts(Info.model);
    content.Texts = zkFamilyReportTexts(Texts, reportTexts);

    TZkReportSettings settings;
    settings.Sensor = selectedItemText(SensorCombo);
    settings.Connection = selectedItemText(KompensationComboBox);
    settings.RangeStart = AnfangFloatSpinEdit->value();
    settings.RangeEnd = EndFloatSpinEdit->value();
    settings.UnitText = QString::fromUtf8(TemperatureUnitText[CoreForm && CoreForm->TemperatureUnit == 1 ? 1 : 0]);
    settings.Output = selectedItemText(AusgangRadioGroup);
    settings.Characteristic = selectedItemText(KennlinieRadioGroup);
    settings.ErrorValue = selectedItemText(FehlerRadioGroup);
    content.ModelRows = zkFamilyReportRows(Texts, reportTexts, settings);

}

} // namespace pv
