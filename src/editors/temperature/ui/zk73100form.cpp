/*
 * Builds and runs the editor window of a second transmitter model on the temperature editors'
 * frame. This model has a DIP-switch set next to the PC set, sensor and output lists that depend
 * on the firmware, Fahrenheit display and an adjustable output range. SensorRowMap links list
 * items to table rows; SetCaptions fills it from the record's firmware, and SelectedRow,
 * SensorItemHint, RecordToControls and DeviceLoadData all read it. User choices write into
 * DeviceData.PcSet, or into OutputStart and OutputEnd, and redraw through RefreshAll, which also
 * updates the switch display and the save controls. RecordToControls shows the PC set or the DIP
 * set according to ModeWord.
 */
#include "editors/temperature/ui/zk73100form.h"

#include "common/devicetable.h"
#include "common/programstate.h"
#include "common/ui/coreshell.h"
#include "common/ui/editorlaunch.h"
#include "common/ui/namedpicture.h"
#include "common/ui/controls.h"
#include "common/ui/dialogs.h"
#include "common/utils.h"
#include "editors/frame/ui/pictures.h"
#include "editors/temperature/zk73100_dip.h"
#include "editors/temperature/zk73100_output.h"
#include "editors/temperature/zk73100_texts.h"
#include "link/identification.h"
#include "link/portlist.h"
#include "link/ui/modbusform.h"
#include "link/ui/popupform.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace pv {

using namespace zk73100;

namespace {

// This model's row in the device table, used by both the constructor and the registration.
constexpr int ZK73100Row = 2;

// A caption over a list that ends where the list ends when it is the wider:
// a long caption grows to the left, away from the column beside it.
void setCaptionOver(QLabel *l, const QWidget *list, const QString &text)
{
    setLabelText(l, text);
    // As a worked example, a list at x 328 that is 104 wide has right() + 1 = 432. A 60-wide
    // caption goes to 328, the smaller of 328 and 372, while a 150-wide caption goes to 282, so it
    // still ends at 432.
    l->move(std::min(list->x(), list->geometry().right() + 1 - l->width()), l->y());
}

QString language() { return CoreForm ? CoreForm->Language : CurrentLanguage; }
// Without a core window, the unit is 0. temperatureUnitText reads only unit 1 as the second text;
// any other value gives text 0.
int temperatureUnit() { return CoreForm ? CoreForm->TemperatureUnit : 0; }
QString temperatureUnitText() { return QString::fromUtf8(TemperatureUnitText[temperatureUnit() == 1 ? 1 : 0]); }

// Refills a list and selects the remembered item again; an item beyond the
// new list leaves no selection.
void refill(QComboBox *box, const QStringList &items)
{
    // Signals are blocked for the refill, so the list's handlers do not run for it. The index is
    // kept, not the item, so after a firmware change the same index may name another entry.
    const int selected = box->currentIndex();
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(selected >= 0 && selected < box->count() ? selected : -1);
}

} // namespace

TZK73100Form::TZK73100Form(QWidget *parent) : TTemperatureEditorForm(*temperatureModel(ZK73100Row), parent)
{
    setObjectName(QStringLiteral("ZK73100Form"));
    // -1 marks a map entry with no row; SetCaptions fills the map.
    SensorRowMap.fill(-1);
    buildControls();
    FormCreate();
}

void TZK73100Form::buildControls()
{
    QWidget *area = ClientArea;

    buildTitleLabel();

    Label2 = placeLabel(area, "Label2", 20, 56, rssensortyp);
    // The list is 262 wide, so the table and teach-in buttons fit at x 288 beside it.
    SensorCombo = placeControl(new ReadableComboBox(area), "SensorComboBox", 20, 76, 262, 26);
    SensorCombo->setMaxVisibleItems(16);
    // The two buttons share one place; at most one of them is visible.
    auto glyphButton = [area](const char *name, const char *picture) {
        auto *b = placeControl(new QToolButton(area), name, 288, 76, 32, 25);
        b->setIcon(namedIcon(picture, b->iconSize()));
        b->hide();
        return b;
    };
    TabelleBitBtn = glyphButton("TabelleBitBtn", "IDB_TABELLE");
    TeachInBitBtn = glyphButton("TeachInBitBtn", "IDB_TEACHIN");
    Label3 = placeLabel(area, "Label3", 328, 56, rskompensation);
    KompensationComboBox = placeControl(new ReadableComboBox(area), "KompensationComboBox", 328, 76, 104, 26);

    Label4 = placeLabel(area, "Label4", 20, 116, rsmessbereich);
    AnfangFloatSpinEdit = placeControl(new NumberSpinBox(area), "AnfangFloatSpinEdit", 20, 136, 96, 26);
    Label139 = placeLabel(area, "Label139", 121, 141, temperatureUnitText());
    Label137 = placeLabel(area, "Label137", 160, 141, rsbis);
    EndFloatSpinEdit = placeControl(new NumberSpinBox(area), "EndFloatSpinEdit", 194, 136, 96, 26);
    Label138 = placeLabel(area, "Label138", 295, 141, temperatureUnitText());
    // The start allows down to -270 and the end down to -200; SensorComboBoxChange narrows both
    // for the chosen row.
    setSpinRange(AnfangFloatSpinEdit, 1, -270.0, 2500.0);
    setSpinRange(EndFloatSpinEdit, 1, -200.0, 2500.0);
    setSpinValue(EndFloatSpinEdit, 100.0);
    for (QDoubleSpinBox *e : {AnfangFloatSpinEdit, EndFloatSpinEdit}) {
        e->setSingleStep(1.0);
        e->setKeyboardTracking(false);
    }
    SpanError = buildWarningLabel(area, "SpanError", {20, 166, 410, 20});
    buildLineRow(194, rsofs2wire, rsohm, rsmantemp, temperatureUnitText());

    ImageAnschaltung = placeControl(new QLabel(area), "ImageAnschaltung", 222, 222, 196, 141);

    Label7 = placeLabel(area, "Label7", 448, 56, rsausgang);
    AusgangComboBox = placeControl(new ReadableComboBox(area), "AusgangComboBox", 448, 76, 196, 26);
    AusgangComboBox->setMaxVisibleItems(10);
    Label8 = placeLabel(area, "Label8", 652, 56, rskennlinie);
    KennlinieComboBox = placeControl(new ReadableComboBox(area), "KennlinieComboBox", 652, 76, 100, 26);
    Label10 = placeLabel(area, "Label10", 448, 110, rsbeifehler);
    FehlerComboBox = placeControl(new ReadableComboBox(area), "FehlerComboBox", 448, 130, 196, 26);

    Label9 = placeLabel(area, "Label9", 448, 164, rsausgangsbereich);
    OutAnfangFloatSpinEdit = placeControl(new NumberSpinBox(area), "OutAnfangFloatSpinEdit", 448, 184, 84, 26);
    Label141 = placeLabel(area, "Label141", 538, 189, rsbis);
    OutEndFloatSpinEdit = placeControl(new NumberSpinBox(area), "OutEndFloatSpinEdit", 572, 184, 84, 26);
    Label11 = placeLabel(area, "Label11", 662, 189, QStringLiteral("mA"));
    // The output fields start with limits of 0 to 20 in steps of 0.1; UpdateOutputControls limits
    // them to the maximum of an adjustable output.
    for (QDoubleSpinBox *e : {OutAnfangFloatSpinEdit, OutEndFloatSpinEdit}) {
        setSpinRange(e, 3, 0.0, 20.0);
        e->setSingleStep(0.1);
        e->setKeyboardTracking(false);
    }
    setSpinValue(OutEndFloatSpinEdit, 20.0);
    SpanError1 = buildWarningLabel(area, "SpanError1", {448, 210, 300, 18}, QStringLiteral("min. Spanne = 1 mA"));
    // The output range row stays hidden until an adjustable output is chosen, when
    // ShowOutputRangeControls shows it.
    for (QWidget *w : std::initializer_list<QWidget *>{Label9, OutAnfangFloatSpinEdit, Label141, OutEndFloatSpinEdit,
                                                       Label11, SpanError1})
        w->hide();

    // The design's first items, so that the switches show a word from the start.
    AusgangComboBox->addItems(outputItems(DefaultFirmware));
    AusgangComboBox->setCurrentIndex(0);
    KennlinieComboBox->addItems({rssteigend, rsfallend});
    KennlinieComboBox->setCurrentIndex(0);
    FehlerComboBox->addItems(faultValueItems(0, DefaultFirmware, 0, 10, language()));
    FehlerComboBox->setCurrentIndex(0);

    onUserChoice(SensorCombo, this, [this] { SensorComboBoxChange(); });
    onUserChoice(KompensationComboBox, this, [this] { KompensationComboBoxChange(); });
    connect(TabelleBitBtn, &QToolButton::clicked, this, [this] { TabelleBitBtnClick(); });
    connect(TeachInBitBtn, &QToolButton::clicked, this, [this] { TeachInBitBtnClick(); });
    // The output list goes through AusgangComboBoxChosen, which also stores the adjustable range.
    // The characteristic and fault lists use the group-named handlers.
    onUserChoice(AusgangComboBox, this, [this] { AusgangComboBoxChosen(); });
    onUserChoice(KennlinieComboBox, this, [this] { KennlinieRadioGroupClick(); });
    onUserChoice(FehlerComboBox, this, [this] { FehlerRadioGroupClick(); });
    // Both output fields share one handler, which is told which field was edited.
    onUserEdit(OutAnfangFloatSpinEdit, this, [this] { OutAnfangFloatSpinEditChange(OutAnfangFloatSpinEdit); });
    onUserEdit(OutEndFloatSpinEdit, this, [this] { OutAnfangFloatSpinEditChange(OutEndFloatSpinEdit); });
}

// ---- the record and the units ----

void TZK73100Form::InitDeviceRecord() { initDeviceRecord(DeviceData); }

// Item i shows table row SensorRowMap[i]. An index of -1, an index beyond the map, or a map entry
// of -1 gives nullptr.
const TSensorEntry *TZK73100Form::SelectedRow() const
{
    const int item = SensorCombo->currentIndex();
    if (item < 0 || item >= int(SensorRowMap.size()) || SensorRowMap[size_t(item)] < 0)
        return nullptr;
    return &ZK73100Sensors[SensorRowMap[size_t(item)]];
}

// Without a selected row the window behaves as for a temperature row of
// group 0 without minimum span, which offers no switch setting.
static const TSensorEntry &rowOrNone(const TSensorEntry *row) { return row ? *row : noSensorRow(); }

// The display unit depends on the core's unit and on the selected row, or on the no-sensor row
// without a selection. All four conversions below go through this one decision, so they change
// with the row.
bool TZK73100Form::Fahrenheit() const { return showsFahrenheit(temperatureUnit(), rowOrNone(SelectedRow())); }
float TZK73100Form::ToDisplayUnit(float v) const { return toDisplayUnit(v, Fahrenheit()); }
float TZK73100Form::FromDisplayUnit(float v) const { return fromDisplayUnit(v, Fahrenheit()); }
float TZK73100Form::SpanToDisplayUnit(float v) const { return spanToDisplayUnit(v, Fahrenheit()); }

QString TZK73100Form::SensorUnitText() const
{
    return sensorUnitText(rowOrNone(SelectedRow()), DeviceData.CurveKinds, temperatureUnit());
}

// ---- texts and lists ----

void TZK73100Form::SetCaptions()
{
    MessstelleLabel->setText(rsmessstellennummer);
    MessstelleLabel->adjustSize();
    ApplyFrameTexts({rsdatei, rsoeffnen, rsspeichern, rsspeichernunter, rsexportalspdf, rsdrucken, rszurueck, rsgeraet, rsausdemgeraetladen, rsimgeraetspeichern, rsdiagnose, rseinstellungen, rsdeutsch, rsenglish, rshilfe, rshilfethemen, rszurwebsite, rsueberparvisto});
    if (MenuItem13)
        MenuItem13->setText(rssimulation);

    Label1->setText(ModelTitle());
    setLabelText(Label2, rssensortyp);
    setLabelText(Label4, rsmessbereich);
    setLabelText(Label137, rsbis);
    setLabelText(Label142, rsofs2wire);
    setLabelText(Label143, rsmantemp);

    // The sensor list offers the rows of the firmware of the last device read.
    SensorRowMap.fill(-1);
    // Every map entry is set to -1 first, so items that the current firmware drops leave no old
    // rows behind. rows[i] is stored at item i, in the order offeredRows returns.
    const std::vector<int> rows = offeredRows(DeviceData.Firmware);
    QStringList names;
    for (size_t i = 0; i < rows.size(); ++i) {
        SensorRowMap[i] = rows[i];
        names << rowName(ZK73100Sensors[rows[i]], language());
    }
    refill(SensorCombo, names);

    setCaptionOver(Label3, KompensationComboBox, rskompensation);
    // Runs after the refill, so the connection list, the units and the limits follow the row now
    // selected.
    SensorComboBoxChange();

    setLabelText(Label7, rsausgang);
    setLabelText(Label8, rskennlinie);
    setLabelText(Label10, rsbeifehler);
    setLabelText(Label9, rsausgangsbereich);
    setLabelText(Label141, rsbis);
    // The output list depends on the firmware too; UpdateOutputControls then fills the fault list
    // for the output shown.
    refill(AusgangComboBox, outputItems(DeviceData.Firmware));
    refill(KennlinieComboBox, {rssteigend, rsfallend});
    UpdateOutputControls();

    LoadButton->setText(rsdateioeffnen);
    SaveButton->setText(rsdatensatzspeichern);
    GetButton->setText(rsausdemgeraetladen);
    PutButton->setText(rsimgeraetspeichern);
    // PCLabel may be null, and then it is skipped.
    if (PCLabel)
        PCLabel->setText(rsdieseeinstel);
    TabelleBitBtn->setToolTip(rseingebbarekennlinie);
    TeachInBitBtn->setToolTip(rsteachinfunktion);
}

// ---- input side ----

void TZK73100Form::SensorComboBoxChange()
{
    // Without a row, nothing is stored or refilled.
    const TSensorEntry *row = SelectedRow();
    if (!row)
        return;
    TParameterSet &pc = DeviceData.PcSet;
    pc.Sensor = row->Code;
    // The group depends on the record's curve kinds as well as on the row, so the same row may
    // offer other connections after the curve changes; TabelleBitBtnClick runs this again for that
    // reason.
    const int group = connectionGroup(*row, DeviceData.CurveKinds);
    // The table button shows only for CharacteristicCode, and the teach-in button only for codes 5
    // to 8.
    TabelleBitBtn->setVisible(row->Code == CharacteristicCode);
    TeachInBitBtn->setVisible(row->Code >= 5 && row->Code <= 8);

    const ConnectionChoices choices = connectionChoices(group);
    {
        const QSignalBlocker block(KompensationComboBox);
        KompensationComboBox->clear();
        KompensationComboBox->addItems(choices.items);
    }
    const QString unit = SensorUnitText();
    setLabelText(Label139, unit);
    setLabelText(Label138, unit);
    setCaptionOver(Label3, KompensationComboBox, choices.compensation ? zk73100::rskompensation : zk73100::rsanschluss);
    SpanError->setText(spanErrorText(*row, DeviceData.CurveKinds, temperatureUnit()));
    // Only groups with showsStoredCode keep pc.Connection; every other group starts at item 0. A
    // stored code outside the new list also gives item 0, and pc.Connection then takes the code of
    // the item shown.
    const int k = choices.showsStoredCode ? pc.Connection : 0;
    setComboIndex(KompensationComboBox, k >= 0 && k < KompensationComboBox->count() ? k : 0);
    pc.Connection = connectionCodeFor(*row, KompensationComboBox->currentIndex());

    // The limits are in the display unit, because rangeLimits is given Fahrenheit().
    const RangeLimits l = rangeLimits(*row, Fahrenheit());
    setRangeFromRecord(AnfangFloatSpinEdit, pc.RangeStart, l.startMin, l.startMax);
    setRangeFromRecord(EndFloatSpinEdit, pc.RangeEnd, l.endMin, l.endMax);
    AnfangFloatSpinEditChange(false);
}

void TZK73100Form::KompensationComboBoxChange()
{
    DeviceData.PcSet.Connection = connectionCodeFor(rowOrNone(SelectedRow()), KompensationComboBox->currentIndex());
    // A user's choice must not be lost on closing: it counts as a change.
    markUserChange();
    RefreshAll();
}

void TZK73100Form::CheckSpan()
{
    // No flag is kept: EnableSaveControls reads the warning label's visibility back.
    const bool tooSmall = spanTooSmall(AnfangFloatSpinEdit->value(), EndFloatSpinEdit->value(),
                                       rowOrNone(SelectedRow()), Fahrenheit());
    showSpanWarning(SpanError, AnfangFloatSpinEdit, EndFloatSpinEdit, tooSmall);
}

void TZK73100Form::ShowConnectionPicture()
{
    const int group = connectionGroup(rowOrNone(SelectedRow()), DeviceData.CurveKinds);
    const zk73100::ConnectionPicture pic = connectionPicture(group, KompensationComboBox->currentIndex());
    ConnectionPicture = pic.picture;
    ImageAnschaltung->setPixmap(QPixmap::fromImage(renderPicture(pic.picture, ImageAnschaltung->size())));
    // Label145 takes the current unit text each time the picture is drawn.
    setLabelText(Label145, temperatureUnitText());
    showLineRow(pic.lineResistance, pic.manualTemperature);
}

void TZK73100Form::RefreshAll()
{
    CheckSpan();
    ShowConnectionPicture();
    DrawTransferDiagram();
    // UpdateDipDisplay and EnableSaveControls come last, so they see the warning state that
    // CheckSpan has just set.
    UpdateDipDisplay();
    EnableSaveControls();
}

void TZK73100Form::RecordToControls()
{
    ShowMeasuringPoint();
    // A ModeWord of 0 shows the switch set, and any other value shows the PC set.
    const bool pcMode = DeviceData.ModeWord != 0;
    const TParameterSet set = pcMode ? DeviceData.PcSet : DeviceData.DipSet;

    // The search stops at the first unused map entry. With no match, item stays -1, and
    // SensorComboBoxChange then returns with nothing changed.
    int item = -1;
    for (int i = 0; i < int(SensorRowMap.size()) && SensorRowMap[size_t(i)] >= 0; ++i)
        if (ZK73100Sensors[SensorRowMap[size_t(i)]].Code == set.Sensor) {
            item = i;
            break;
        }
    setComboIndex(SensorCombo, item);
    SensorComboBoxChange();

    // A code the list has no item for shows the first item (setting an index
    // beyond the list would keep the item shown before). The list stores
    // nothing here: the sensor's choice has stored the PC set's connection.
    setComboIndex(KompensationComboBox, set.Connection < KompensationComboBox->count() ? set.Connection : 0);
    {
        const SpinGuard guard;
        // Record values are converted with ToDisplayUnit, which already uses the row selected
        // above.
        AnfangFloatSpinEdit->setValue(ToDisplayUnit(set.RangeStart));
        EndFloatSpinEdit->setValue(ToDisplayUnit(set.RangeEnd));
    }
    // The low four bits of the output code are turned into a list index by OutputCodeToIndex.
    setComboIndex(AusgangComboBox, OutputCodeToIndex(set.Output & 0x0F));
    setComboIndex(KennlinieComboBox, set.Characteristic & 1);
    if (pcMode) {
        EditOfs2Wire->setText(LineRowText(DeviceData.PcSet.LineOffset));
        EditManTemp->setText(LineRowText(ToDisplayUnit(DeviceData.PcSet.ManualTemperature)));
        // The fault list follows the output: fill it for the record's output
        // first, so that its fault value finds its item.
        UpdateOutputControls();
        // The PC set keeps the fault value in two bits, items 0 to 3, while the switch branch
        // below uses one bit.
        const int fault = set.ErrorValue & 3;
        setComboIndex(FehlerComboBox, fault < FehlerComboBox->count() ? fault : 0);
        // It stores the output of the item shown (a code above 9 shows item 0);
        // the characteristic and the fault value stay as they are.
        AusgangRadioGroupClick();
    } else {
        // The switches know two fault values; the adjustable range keeps what it shows.
        for (QDoubleSpinBox *e : {OutAnfangFloatSpinEdit, OutEndFloatSpinEdit})
            setSpinRange(e, 3, e->minimum(), 20.0);
        // The fault list is filled for the output just shown before its item is set.
        UpdateOutputControls();
        setComboIndex(FehlerComboBox, set.ErrorValue & 1);
    }
    RefreshAll();
}

void TZK73100Form::TeachInBitBtnClick()
{
    // OpenTeachInWindow is a function pointer that may be unset.
    if (!OpenTeachInWindow)
        return; // the teach-in window does not exist yet
    OpenTeachInWindow(this);
    // The window had its own handler on the link and may have written a range.
    InstallResponseHandler();
    // The record is shown again, since the window may have changed DeviceData.
    RecordToControls();
}

void TZK73100Form::TabelleBitBtnClick()
{
    if (!OpenCharacteristicWindow)
        return; // the characteristic window does not exist yet
    // OpenCharacteristicWindow may be unset in the same way.
    OpenCharacteristicWindow(this);
    // The curve kinds may have changed, and with them unit, connections and picture.
    SensorComboBoxChange();
    ShowConnectionPicture();
}

// Maps a record field name to a caption from this window; any other name goes to the frame's
// captions.
QString TZK73100Form::SettingLabel(const char *field) const
{
    const QByteArrayView f(field);
    if (f == "CurvePoints")
        return TabelleBitBtn->toolTip(); // the button that opens the curve
    if (f == "OutputStart" || f == "OutputEnd")
        return labelCaption(Label9->text());
    return TTemperatureEditorForm::SettingLabel(field);
}

QString TZK73100Form::SensorItemHint(int item) const
{
    if (item < 0 || item >= int(SensorRowMap.size()) || SensorRowMap[size_t(item)] < 0)
        return {};
    return QString::fromUtf8(ZK73100Sensors[SensorRowMap[size_t(item)]].Hint);
}

// ---- output side ----

int TZK73100Form::OutputIndexToCode(int index) const { return zk73100::outputIndexToCode(index, DeviceData.Firmware); }
// Turning a code into an index does not depend on the firmware, while turning an index into a code
// does.
int TZK73100Form::OutputCodeToIndex(int code) const { return zk73100::outputCodeToIndex(code); }

void TZK73100Form::AusgangRadioGroupClick()
{
    const int code = OutputIndexToCode(AusgangComboBox->currentIndex());
    // An adjustable item left in the list from newer firmware stands for the
    // first range with older firmware: the list shows the range that is stored.
    if (OutputCodeToIndex(code) != AusgangComboBox->currentIndex())
        setComboIndex(AusgangComboBox, OutputCodeToIndex(code));
    // The code is stored, not the index, so pc.Output can differ from the list index.
    DeviceData.PcSet.Output = quint8(code);
    UpdateOutputControls();
    markUserChange();
    RefreshAll();
}

void TZK73100Form::AusgangComboBoxChosen()
{
    // The output is stored first and the range after it. RecordToControls calls only
    // AusgangRadioGroupClick, so showing a record does not copy the fields into OutputStart and
    // OutputEnd.
    AusgangRadioGroupClick();
    // The user chose the output: the adjustable range goes to the device and
    // the file as its fields now show it.
    if (zk73100::adjustableOutput(OutputIndexToCode(AusgangComboBox->currentIndex()))) {
        DeviceData.OutputStart = float(OutAnfangFloatSpinEdit->value());
        DeviceData.OutputEnd = float(OutEndFloatSpinEdit->value());
    }
}

void TZK73100Form::UpdateOutputControls()
{
    // The unit label follows the output code every time.
    const int code = OutputIndexToCode(AusgangComboBox->currentIndex());
    setLabelText(Label11, outputUnit(code));
    const bool adjustable = zk73100::adjustableOutput(code);
    // Only adjustable outputs limit and fill the fields again; for a fixed output the fields keep
    // their values but are hidden.
    if (adjustable) {
        const double max = adjustableOutputMaximum(code);
        for (QDoubleSpinBox *e : {OutAnfangFloatSpinEdit, OutEndFloatSpinEdit})
            setSpinRange(e, 3, 0.0, max);
        // The fields show the range within their limits; the record keeps it
        // until the user edits a field.
        setSpinValue(OutAnfangFloatSpinEdit, DeviceData.OutputStart);
        setSpinValue(OutEndFloatSpinEdit, DeviceData.OutputEnd);
        SpanError1->setText(outputSpanErrorText(code));
    }
    // The fault items are built after the fields, because they name the range the fields show;
    // refill keeps the chosen fault item when it still exists.
    refill(FehlerComboBox, faultValueItems(code, DeviceData.Firmware, OutAnfangFloatSpinEdit->value(),
                                           OutEndFloatSpinEdit->value(), language()));
    ShowOutputRangeControls(adjustable);
    if (adjustable) {
        // The output span is checked only for adjustable outputs; for any other output,
        // ShowOutputRangeControls has hidden the warning.
        const bool tooSmall = outputSpanTooSmall(OutAnfangFloatSpinEdit->value(), OutEndFloatSpinEdit->value());
        showSpanWarning(SpanError1, OutAnfangFloatSpinEdit, OutEndFloatSpinEdit, tooSmall);
    }
}

void TZK73100Form::ShowOutputRangeControls(bool visible)
{
    for (QWidget *w : std::initializer_list<QWidget *>{Label9, OutAnfangFloatSpinEdit, Label141, OutEndFloatSpinEdit,
                                                       Label11})
        w->setVisible(visible);
    if (!visible)
        SpanError1->hide();
}

void TZK73100Form::OutAnfangFloatSpinEditChange(QDoubleSpinBox *edited)
{
    // An edit of a field that belongs to a fixed output changes nothing.
    if (!zk73100::adjustableOutput(OutputIndexToCode(AusgangComboBox->currentIndex())))
        return;
    if (edited == OutAnfangFloatSpinEdit)
        DeviceData.OutputStart = float(OutAnfangFloatSpinEdit->value());
    else if (edited == OutEndFloatSpinEdit)
        DeviceData.OutputEnd = float(OutEndFloatSpinEdit->value());
    UpdateOutputControls(); // the fault values name the range; the span warning follows it
    markUserChange();
    DrawTransferDiagram();
    EnableSaveControls();
}

void TZK73100Form::KennlinieRadioGroupClick()
{
    // An index of -1 (no item) stores 0.
    DeviceData.PcSet.Characteristic = quint8(std::max(0, KennlinieComboBox->currentIndex()));
    markUserChange();
    RefreshAll();
}

void TZK73100Form::FehlerRadioGroupClick()
{
    DeviceData.PcSet.ErrorValue = quint8(std::max(0, FehlerComboBox->currentIndex()));
    markUserChange();
    RefreshAll();
}

void TZK73100Form::EnableSaveControls()
{
    const bool adjustable = zk73100::adjustableOutput(OutputIndexToCode(AusgangComboBox->currentIndex()));
    // Saving needs the input span warning hidden and, for an adjustable output, the output span
    // warning hidden as well; reading needs only an idle link.
    const bool enabled = SpanError->isHidden() && (!adjustable || SpanError1->isHidden());
    // A running chain keeps the transfer controls off, so nothing starts a
    // second chain on top of it.
    const bool idle = !ChainRunning();
    PutButton->setEnabled(enabled && idle);
    MenuDeviceSave->setEnabled(enabled && idle);
    // Saving to a file ignores the chain; only the device buttons and menus wait for it.
    SaveButton->setEnabled(enabled);
    MenuItem4->setEnabled(enabled);
    MenuItem5->setEnabled(enabled);
    GetButton->setEnabled(idle);
    MenuDeviceLoad->setEnabled(idle);
}

uint32_t TZK73100Form::ComputeDipCode() const
{
    // The inputs are collected from the controls, not the record, so the switch code matches what
    // is shown; a null row is passed on unchanged.
    DipInputs in;
    in.row = SelectedRow();
    in.connectionItem = KompensationComboBox->currentIndex();
    in.startDisplay = AnfangFloatSpinEdit->value();
    in.endDisplay = EndFloatSpinEdit->value();
    in.fahrenheit = Fahrenheit();
    in.outputCode = OutputIndexToCode(AusgangComboBox->currentIndex());
    in.characteristicItem = KennlinieComboBox->currentIndex();
    in.faultItem = FehlerComboBox->currentIndex();
    return computeDipCode(in);
}

// Always returns inputs, even without a selected row.
std::optional<TDiagramInputs> TZK73100Form::DiagramInputs() const
{
    TDiagramInputs in;
    in.start = float(AnfangFloatSpinEdit->value());
    in.end = float(EndFloatSpinEdit->value());
    const QString unit = u' ' + SensorUnitText();
    in.startText = SystemNumber(in.start, 1) + unit;
    in.endText = SystemNumber(in.end, 1) + unit;
    in.outputCode = OutputIndexToCode(AusgangComboBox->currentIndex());
    const int fault = FehlerComboBox->currentIndex();
    // Fault items 0 and 2 count as extended limits.
    in.extendedLimits = fault == 0 || fault == 2;
    in.rising = KennlinieComboBox->currentIndex() == 0;
    // The output range is always passed on, even when the fields are hidden.
    in.outStart = OutAnfangFloatSpinEdit->value();
    in.outEnd = OutEndFloatSpinEdit->value();
    return in;
}

QString TZK73100Form::DiagramValueCaption(const TDiagramHover &h) const
{
    return SystemNumber(h.input, 1) + u' ' + SensorUnitText() + rscausgang + u' ' + SystemNumber(h.output, 2)
           + Diagram.DiagramUnitText;
}

// ---- device transfer ----

void TZK73100Form::DeviceLoadData()
{
    if (!BeginDeviceRead(rsgertedatenlesen))
        return;
    std::vector<int> listed;
    // Only the rows the list offers are passed on, in list order, with the unused -1 entries
    // skipped.
    for (int r : SensorRowMap)
        if (r >= 0)
            listed.push_back(r);
    runChain(std::make_unique<ReadChain>(DeviceData, listed));
}

void TZK73100Form::DeviceSaveData()
{
    // pcMode starts as true. It goes to BeginStartedWrite together with the switch text, and the
    // same variable then goes to RecordWritable and WriteChain.
    bool pcMode = true;
    if (!BeginStartedWrite(rseinstellungenindasge, rsdiedipschalt, pcMode) || !RecordWritable(pcMode))
        return;
    PopupForm->Timer1->setInterval(1000);
    runWriteChain(std::make_unique<WriteChain>(DeviceData, pcMode, Clock));
}

void TZK73100Form::DeviceResponse(const uint8_t *buf, int flags, int count)
{
    if (!chainAnswer(buf, flags, count))
        return;
    const auto *readChain = dynamic_cast<const ReadChain *>(runningChain());
    const bool read = readChain != nullptr;
    if (read)
        DeviceData = readChain->record(); // only a complete read changes the record
    // Any finished chain reports success to the popup.
    if (PopupForm)
        PopupForm->transferSucceeded();
    endChain();
    if (read) {
        // After a read, the output comes from the switch set when ModeWord is 0 and from the PC
        // set otherwise. The list is set before RefreshAll, and AusgangRadioGroupClick then stores
        // the shown output's code in the PC set.
        const TParameterSet &shown = DeviceData.ModeWord == 0 ? DeviceData.DipSet : DeviceData.PcSet;
        setComboIndex(AusgangComboBox, OutputCodeToIndex(shown.Output));
        RefreshAll();
        AusgangRadioGroupClick();
        ShowReadRecord();
    }
}

// ---- registration in the device table ----

static const EditorRegistration zk73100Registration(ZK73100Row, formFactory<TZK73100Form>(ZK73100Form));

} // namespace pv
