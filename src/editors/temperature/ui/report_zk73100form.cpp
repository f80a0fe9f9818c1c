// The ZK73100's part of the configuration report: its texts, the settings as
// the window shows them, its connection picture and, for the editable
// characteristic, the page with the curve's points.

#include "common/programstate.h"
#include "common/ui/coreshell.h"
#include "common/ui/controls.h"
#include "editors/temperature/report_zk73100.h"
#include "editors/temperature/zk73100_transfer.h"
#include "editors/temperature/ui/zk73100form.h"

#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>

namespace pv {

void TZK73100Form::ReportContent(TTemperatureReportContent &content) const
{
    // Its own rule: nothing before a read (the record's default), 0 as a version.
    content.FirmwareText = zk73100::firmwareText(DeviceData.Firmware);
    content.Texts = zk73100::reportTexts();

    const TSensorEntry *row = SelectedRow();
    const bool userCharacteristic = row && row->Code == zk73100::CharacteristicCode;
    zk73100::TReportSettings s;
    s.Sensor = selectedItemText(SensorCombo);
    s.UserCharacteristic = userCharacteristic;
    s.Connection = selectedItemText(KompensationComboBox);
    if (!EditOfs2Wire->isHidden())
        s.LineResistance = EditOfs2Wire->text();
    if (!EditManTemp->isHidden())
        s.ManualTemperature = EditManTemp->text();
    s.DisplayUnit = QString::fromUtf8(TemperatureUnitText[CoreForm && CoreForm->TemperatureUnit == 1 ? 1 : 0]);
    s.RangeStart = AnfangFloatSpinEdit->value();
    s.RangeEnd = EndFloatSpinEdit->value();
    s.SensorUnit = SensorUnitText();
    s.Output = selectedItemText(AusgangComboBox);
    s.OutputCode = OutputIndexToCode(AusgangComboBox->currentIndex());
    s.OutputStart = OutAnfangFloatSpinEdit->value();
    s.OutputEnd = OutEndFloatSpinEdit->value();
    s.Characteristic = selectedItemText(KennlinieComboBox);
    s.ErrorValue = selectedItemText(FehlerComboBox);
    content.ModelRows = zk73100::reportRows(s, DeviceData.CurveName);

    if (userCharacteristic)
        content.CurvePage = zk73100::curvePage(DeviceData.MeasuringPoint, QDate::currentDate(),
                                               {DeviceData.CurveName, DeviceData.CurveKinds, DeviceData.CurvePoints},
                                               s.SensorUnit);
}

} // namespace pv
