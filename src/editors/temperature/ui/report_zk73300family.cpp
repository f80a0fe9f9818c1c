// The ZK73300 family's part of the configuration report: its texts, the
// settings as the window shows them and its connection picture.

#include "app/programstate.h"
#include "app/ui/coreform.h"
#include "common/ui/controls.h"
#include "editors/temperature/report_zk73300family.h"
#include "editors/temperature/ui/zk73300familyform.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>

namespace pv {

namespace {

QString selectedText(const QComboBox *box) { return box->currentIndex() >= 0 ? box->currentText() : QString(); }

QString selectedText(const RadioGroup *group)
{
    const int index = group->itemIndex();
    const QStringList items = group->items();
    return index >= 0 && index < items.size() ? items[index] : QString();
}

} // namespace

bool TZkFamilyForm::ReportContent(TTemperatureReportContent &content) const
{
    const ZkReportTexts &reportTexts = zkReportTexts(Info.model);
    content.Texts = zkFamilyReportTexts(Texts, reportTexts);
    content.DeviceTitle = Label1->text();

    TZkReportSettings settings;
    settings.Sensor = selectedText(SensorCombo);
    settings.Connection = selectedText(KompensationComboBox);
    settings.RangeStart = AnfangFloatSpinEdit->value();
    settings.RangeEnd = EndFloatSpinEdit->value();
    settings.UnitText = QString::fromUtf8(TemperatureUnitText[CoreForm && CoreForm->TemperatureUnit == 1 ? 1 : 0]);
    settings.Output = selectedText(AusgangRadioGroup);
    settings.Characteristic = selectedText(KennlinieRadioGroup);
    settings.ErrorValue = selectedText(FehlerRadioGroup);
    content.ModelRows = zkFamilyReportRows(Texts, reportTexts, settings);

    if (!ConnectionPicture.isEmpty())
        content.ConnectionPicture = ConnectionPicture;
    return true;
}

} // namespace pv
