/*
 * Builds and runs the one editor window shared by the four ZK73300-family models. The constructor
 * binds the model's info and texts, lays out the sensor and connection lists, the range edits and
 * three radio groups, and wires each control to a handler. Each handler writes its choice into
 * DeviceData's PC set, marks the change and calls RefreshAll, which checks the span, then redraws
 * the connection picture, the transfer diagram and the DIP display. RecordToControls works the
 * other way: it shows the PC set when ModeWord is positive and the DIP set otherwise. Device reads
 * and writes run as chains, and DeviceResponse replaces the record only when a read finishes.
 */
#include "editors/temperature/ui/zk73300familyform.h"

#include "common/devicetable.h"
#include "common/programstate.h"
#include "common/utils.h"
#include "common/ui/coreshell.h"
#include "common/ui/editorlaunch.h"
#include "common/ui/controls.h"
#include "common/ui/dialogs.h"
#include "editors/frame/ui/pictures.h"
#include "editors/temperature/zk73300family_dip.h"
#include "link/identification.h"
#include "link/portlist.h"
#include "link/ui/modbusform.h"
#include "link/ui/popupform.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <cmath>

namespace pv {

namespace {

// ZK73300 and any model not named here both fall to the default case, so they get the ZK73300
// texts.
const ZkFamilyTexts &textsOf(ZkModel m)
{
    switch (m) {
    case ZkModel::ZK73500:
        return zk73500Texts;
    case ZkModel::ZK73700:
        return zk73700Texts;
    case ZkModel::ZK73900:
        return zk73900Texts;
    default:
        return zk73300Texts;
    }
}

// As in textsOf, the default case covers ZK73300 and any other value.
const char *formName(ZkModel m)
{
    switch (m) {
    case ZkModel::ZK73500:
        return "ZK73500Form";
    case ZkModel::ZK73700:
        return "ZK73700Form";
    case ZkModel::ZK73900:
        return "ZK73900Form";
    default:
        return "ZK73300Form";
    }
}

// These helpers read the core window's settings and fall back when CoreForm is null: the language
// becomes "de" and the unit becomes 0.
QString language() { return CoreForm ? CoreForm->Language : QStringLiteral("de"); }
int temperatureUnit() { return CoreForm ? CoreForm->TemperatureUnit : 0; }
// Any unit other than 1 shows text 0, so only unit 1 selects the second entry.
QString unitText() { return QString::fromUtf8(TemperatureUnitText[temperatureUnit() == 1 ? 1 : 0]); }

} // namespace

// Info and Texts are references to the model's tables, so those tables must outlive the window.
// The base class is built on the temperature model of the model's device row.
TZkFamilyForm::TZkFamilyForm(ZkModel model, QWidget *parent)
    : TTemperatureEditorForm(*temperatureModel(zkModelInfo(model).deviceRow), parent),
      Info(zkModelInfo(model)), Texts(textsOf(model))
{
    setObjectName(QLatin1String(formName(model)));
    buildControls();
    FormCreate();
}

// Every control is placed at fixed coordinates in the client area. SetCaptions and
// SensorComboBoxChange later replace most of the captions set here.
void TZkFamilyForm::buildControls()
{
    QWidget *area = ClientArea;

    buildTitleLabel();

    Label2 = placeLabel(area, "Label2", 20, 56, Texts.rssensortyp);
    SensorCombo = placeControl(new ReadableComboBox(area), "SensorComboBox", 20, 76, 252, 26);
    SensorCombo->setMaxVisibleItems(16);
    Label3 = placeLabel(area, "Label3", 290, 56, Texts.rskompensation);
    KompensationComboBox = placeControl(new ReadableComboBox(area), "KompensationComboBox", 290, 76, 140, 26);

    Label4 = placeLabel(area, "Label4", 20, 116, Texts.rsmessbereich);
    AnfangFloatSpinEdit = placeControl(new NumberSpinBox(area), "AnfangFloatSpinEdit", 20, 136, 96, 26);
    // Both unit labels start with the global unit text. SensorComboBoxChange sets them again
    // whenever the sensor changes.
    Label139 = placeLabel(area, "Label139", 121, 141, unitText());
    Label137 = placeLabel(area, "Label137", 152, 141, Texts.rsbis);
    EndFloatSpinEdit = placeControl(new NumberSpinBox(area), "EndFloatSpinEdit", 186, 136, 96, 26);
    Label138 = placeLabel(area, "Label138", 287, 141, unitText());
    // With keyboard tracking off, an edit reports its value only when typing ends. The -9999 to
    // 9999 limits hold until a selected sensor sets its own limits.
    for (QDoubleSpinBox *e : {AnfangFloatSpinEdit, EndFloatSpinEdit}) {
        e->setSingleStep(1.0);
        e->setKeyboardTracking(false);
        setSpinRange(e, 1, -9999.0, 9999.0);
    }
    SpanError = buildWarningLabel(area, "SpanError", {20, 168, 410, 20});

    AusgangRadioGroup = placeControl(new RadioGroup(area), "AusgangRadioGroup", 448, 50, 148, 176);
    // The item position 0 to 3 is the output index, and outputIndexToCode turns it into the
    // record's output code.
    AusgangRadioGroup->setItems({QStringLiteral("0 ... 20 mA"), QStringLiteral("4 ... 20 mA"),
                                 QStringLiteral("0 ... 10 V"), QStringLiteral("0 ... 5 V")});
    FehlerRadioGroup = placeControl(new RadioGroup(area), "FehlerRadioGroup", 604, 50, 147, 88);
    // Item 0 is the high error value and item 1 the low one. showErrorValueItems relabels both for
    // the chosen output, and DiagramInputs reads item 0 as extended limits.
    FehlerRadioGroup->setItems({QStringLiteral("22 mA"), QStringLiteral("  0 mA")});
    KennlinieRadioGroup = placeControl(new RadioGroup(area), "KennlinieRadioGroup", 604, 140, 147, 88);
    KennlinieRadioGroup->setItems({Texts.rssteigend, Texts.rsfallend});
    AusgangRadioGroup->setItemIndex(0);
    FehlerRadioGroup->setItemIndex(0);
    KennlinieRadioGroup->setItemIndex(0);

    ImageAnschaltung = placeControl(new QLabel(area), "ImageAnschaltung", 222, 222, 196, 141);

    onUserChoice(SensorCombo, this, [this] { SensorComboBoxChange(); });
    onUserChoice(KompensationComboBox, this, [this] { KompensationComboBoxChange(); });
    // The radio handlers store the clicked item into the PC set, so they must stay connected to
    // itemClicked and not to changes made by code.
    connect(AusgangRadioGroup, &RadioGroup::itemClicked, this, [this] { AusgangRadioGroupClick(); });
    connect(FehlerRadioGroup, &RadioGroup::itemClicked, this, [this] { FehlerRadioGroupClick(); });
    connect(KennlinieRadioGroup, &RadioGroup::itemClicked, this, [this] { KennlinieRadioGroupClick(); });
}

// ---- the record ----

void TZkFamilyForm::InitDeviceRecord() { zkInitDeviceRecord(Info.model, DeviceData); }

// ---- display unit ----

const TSensorEntry *TZkFamilyForm::SelectedRow() const
{
    // An index outside the table, including -1 for no selection, gives nullptr, and callers treat
    // that as no sensor.
    const int r = SensorCombo->currentIndex();
    if (r < 0 || r >= int(Info.sensors.size()))
        return nullptr;
    return &Info.sensors[size_t(r)];
}

bool TZkFamilyForm::Fahrenheit() const
{
    const TSensorEntry *row = SelectedRow();
    // With no row selected the display is never Fahrenheit.
    return row && showsFahrenheit(temperatureUnit(), *row);
}

// All three conversions follow Fahrenheit(), so their results change when the sensor selection
// changes.
float TZkFamilyForm::ToDisplayUnit(float v) const { return toDisplayUnit(v, Fahrenheit()); }
float TZkFamilyForm::FromDisplayUnit(float v) const { return fromDisplayUnit(v, Fahrenheit()); }
float TZkFamilyForm::SpanToDisplayUnit(float v) const { return spanToDisplayUnit(v, Fahrenheit()); }

// ---- texts ----

void TZkFamilyForm::SetCaptions()
{
    MessstelleLabel->setText(Texts.rsmessstellennummer);
    MessstelleLabel->adjustSize();
    ApplyFrameTexts({Texts.rsdatei, Texts.rsoeffnen, Texts.rsspeichern, Texts.rsspeichernunter, Texts.rsexportalspdf, Texts.rsdrucken, Texts.rszurueck, Texts.rsgeraet, Texts.rsausdemgeraetladen, Texts.rsimgeraetspeichern, Texts.rsdiagnose, Texts.rseinstellungen, Texts.rsdeutsch, Texts.rsenglish, Texts.rshilfe, Texts.rshilfethemen, Texts.rszurwebsite, Texts.rsueberparvisto});
    // MenuItem13 and PCLabel are checked for null before use; the other controls are used exactly
    // as built.
    if (MenuItem13)
        MenuItem13->setText(Texts.rssimulation);
    Label2->setText(Texts.rssensortyp);
    Label4->setText(Texts.rsmessbereich);
    Label137->setText(Texts.rsbis);
    for (QLabel *l : {Label2, Label4, Label137})
        l->adjustSize();
    if (PCLabel)
        PCLabel->setText(Texts.rsdieseeinstel);
    LoadButton->setText(Texts.rsdateioeffnen);
    SaveButton->setText(Texts.rsdatensatzspeichern);
    GetButton->setText(Texts.rsausdemgeraetladen);
    PutButton->setText(Texts.rsimgeraetspeichern);

    // Title: the model's title in the language, then its list caption.
    Label1->setText(ModelTitle());

    // Sensor list in the language; the selected row stays selected.
    const int selected = SensorCombo->currentIndex();
    {
        // Blocking the list's signals keeps clear and addItem from firing the sensor handler. The
        // old index comes back only while it is still inside the list; otherwise nothing is
        // selected.
        const QSignalBlocker block(SensorCombo);
        SensorCombo->clear();
        for (const TSensorEntry &e : Info.sensors)
            SensorCombo->addItem(e.name(language()));
        setComboIndex(SensorCombo, selected >= 0 && selected < SensorCombo->count() ? selected : -1);
    }

    Label3->setText(Texts.rskompensation);
    // Called directly because signals were blocked. It rebuilds the connection list and the unit
    // labels in the new language and reapplies the range limits.
    SensorComboBoxChange();

    AusgangRadioGroup->setTitle(u' ' + Texts.rsausgang + u' ');
    KennlinieRadioGroup->setTitle(u' ' + Texts.rskennlinie + u' ');
    KennlinieRadioGroup->setItemTexts({Texts.rssteigend, Texts.rsfallend});
    FehlerRadioGroup->setTitle(u' ' + Texts.rsbeifehler + u' ');
}

// ---- settings handlers ----

void TZkFamilyForm::SensorComboBoxChange()
{
    // With no row selected, the PC set's sensor stays as it is.
    const TSensorEntry *row = SelectedRow();
    TParameterSet &pc = DeviceData.PcSet;
    if (row)
        pc.Sensor = row->Code;

    QStringList entries;
    // Connection entries per model: ZK73700 has two, ZK73900 has the internal and off pair, and
    // the rest have three. connectionCodeForEntry maps an entry's position to a record code.
    switch (Info.model) {
    case ZkModel::ZK73700:
        entries = {Texts.rs3leiter, Texts.rs2leiter};
        break;
    case ZkModel::ZK73900:
        entries = {Texts.rsintern, Texts.rsaus};
        break;
    default:
        entries = {Texts.rs4leiter, Texts.rs3leiter, Texts.rs2leiter};
        break;
    }
    {
        // Blocking signals keeps the refill from running KompensationComboBoxChange, which would
        // mark a user change.
        const QSignalBlocker block(KompensationComboBox);
        KompensationComboBox->clear();
        KompensationComboBox->addItems(entries);
    }
    const QString unit = unitText();
    Label139->setText(unit);
    Label138->setText(unit);
    Label139->adjustSize();
    Label138->adjustSize();
    // Thermocouple models label the list as compensation; the others label it as connection.
    Label3->setText(Info.thermocouple ? Texts.rskompensation : Texts.rsanschluss);
    Label3->adjustSize();

    // Only the text is prepared here. CheckSpan decides whether the warning is shown.
    if (row)
        SpanError->setText(Texts.rsminspanne50c + QStringLiteral(" = ") + minSpanText(*row, Fahrenheit())
                           + u' ' + unit + QStringLiteral(" !"));

    // The stored connection is selected again, and an unknown code falls back to entry 0. For
    // models without thermocouples, the shown entry's code is then written back, so the PC set
    // holds a connection the list can show.
    const int entry = connectionEntryForCode(Info.model, pc.Connection);
    setComboIndex(KompensationComboBox, entry >= 0 ? entry : 0);
    if (!Info.thermocouple)
        pc.Connection = quint8(connectionCodeForEntry(Info.model, KompensationComboBox->currentIndex()));

    // Without a sensor, the range edits keep their values and limits, and only the picture is
    // redrawn.
    if (!row) {
        ShowConnectionPicture();
        return;
    }
    // The limits come from the row in the shown unit. The record's range is set into the edits
    // within those limits and then passed on to AnfangFloatSpinEditChange.
    const RangeLimits l = rangeLimits(*row, Fahrenheit());
    setRangeFromRecord(AnfangFloatSpinEdit, pc.RangeStart, l.startMin, l.startMax);
    setRangeFromRecord(EndFloatSpinEdit, pc.RangeEnd, l.endMin, l.endMax);
    AnfangFloatSpinEditChange(false);
}

void TZkFamilyForm::KompensationComboBoxChange()
{
    // A negative code leaves the connection unchanged, but the change is still marked and the view
    // still refreshed.
    const int code = connectionCodeForEntry(Info.model, KompensationComboBox->currentIndex());
    if (code >= 0)
        DeviceData.PcSet.Connection = quint8(code);
    // A user's choice is a change like any other: it must not be lost on closing.
    markUserChange();
    RefreshAll();
}

void TZkFamilyForm::AusgangRadioGroupClick()
{
    // The error items are relabelled before the refresh because their texts depend on the chosen
    // output.
    DeviceData.PcSet.Output = quint8(outputIndexToCode(AusgangRadioGroup->itemIndex()));
    showErrorValueItems();
    markUserChange();
    RefreshAll();
}

void TZkFamilyForm::showErrorValueItems()
{
    const ErrorValueTexts t = errorValueTexts(outputIndexToCode(AusgangRadioGroup->itemIndex()));
    FehlerRadioGroup->setItemTexts({QString::fromUtf8(t.high), QString::fromUtf8(t.low)});
}

void TZkFamilyForm::FehlerRadioGroupClick()
{
    // std::max turns an index of -1 (no item) into 0. Without it, -1 would become 255 in the
    // quint8.
    DeviceData.PcSet.ErrorValue = quint8(std::max(0, FehlerRadioGroup->itemIndex()));
    markUserChange();
    RefreshAll();
}

void TZkFamilyForm::KennlinieRadioGroupClick()
{
    // The same guard as for the error value: no selection stores 0, the first item.
    DeviceData.PcSet.Characteristic = quint8(std::max(0, KennlinieRadioGroup->itemIndex()));
    markUserChange();
    RefreshAll();
}

void TZkFamilyForm::RefreshAll()
{
    // CheckSpan runs first and sets the transfer controls. The other three steps only redraw from
    // the controls.
    CheckSpan();
    ShowConnectionPicture();
    DrawTransferDiagram();
    UpdateDipDisplay();
}

void TZkFamilyForm::CheckSpan()
{
    const TSensorEntry *row = SelectedRow();
    // Example: with no sensor selected the span never counts as too small, so the transfers stay
    // enabled.
    m_spanTooSmall = row && spanTooSmall(AnfangFloatSpinEdit->value(), EndFloatSpinEdit->value(), *row,
                                         Fahrenheit());
    showSpanWarning(SpanError, AnfangFloatSpinEdit, EndFloatSpinEdit, m_spanTooSmall);
    updateTransferControls();
}

void TZkFamilyForm::updateTransferControls()
{
    // Transfers are enabled only while the span is large enough. ChainStateChanged also calls
    // this, so a finished chain cannot re-enable transfers over a bad span.
    enableTransferControls(!m_spanTooSmall, true);
}

void TZkFamilyForm::ShowConnectionPicture()
{
    // The picture follows the connection entry shown, not the record's code, and is rendered at
    // the label's size.
    ConnectionPicture = connectionPictureName(Info.model, KompensationComboBox->currentIndex());
    ImageAnschaltung->setPixmap(QPixmap::fromImage(renderPicture(ConnectionPicture, ImageAnschaltung->size())));
}

uint32_t TZkFamilyForm::ComputeDipCode() const
{
    ZkDipInputs in;
    // The DIP code is built from the controls as shown, not from DeviceData. sensorRow is -1 when
    // there is no valid selection.
    in.sensorRow = SelectedRow() ? SensorCombo->currentIndex() : -1;
    in.connectionEntry = KompensationComboBox->currentIndex();
    in.startDisplay = AnfangFloatSpinEdit->value();
    in.endDisplay = EndFloatSpinEdit->value();
    in.fahrenheit = Fahrenheit();
    in.outputIndex = AusgangRadioGroup->itemIndex();
    in.characteristicIndex = KennlinieRadioGroup->itemIndex();
    in.errorIndex = FehlerRadioGroup->itemIndex();
    return computeDipCode(Info.model, in);
}

std::optional<TDiagramInputs> TZkFamilyForm::DiagramInputs() const
{
    // The diagram also reads the controls: Fehler item 0 means extended limits and Kennlinie item
    // 0 means a rising line.
    TDiagramInputs in;
    in.start = float(AnfangFloatSpinEdit->value());
    in.end = float(EndFloatSpinEdit->value());
    const QString unit = u' ' + unitText();
    in.startText = SystemNumber(in.start, 1) + unit;
    in.endText = SystemNumber(in.end, 1) + unit;
    in.outputCode = outputIndexToCode(AusgangRadioGroup->itemIndex());
    in.extendedLimits = FehlerRadioGroup->itemIndex() == 0;
    in.rising = KennlinieRadioGroup->itemIndex() == 0;
    return in;
}

QString TZkFamilyForm::DiagramValueCaption(const TDiagramHover &h) const
{
    // The hovered input is rounded to a whole number for the caption.
    return Texts.rstemp + u' ' + QString::number(std::nearbyint(h.input), 'f', 0) + u' ' + unitText()
           + Texts.rscausgang + u' ' + SystemNumber(h.output, 2) + Diagram.DiagramUnitText;
}

QString TZkFamilyForm::SensorItemHint(int item) const
{
    // An item outside the sensor table gives an empty hint.
    if (item < 0 || item >= int(Info.sensors.size()))
        return {};
    return QString::fromUtf8(Info.sensors[size_t(item)].Hint);
}

void TZkFamilyForm::RecordToControls()
{
    ShowMeasuringPoint();
    // The set as it stands at each step: the sensor's choice may have stored
    // the PC set's connection and range before the lists show them.
    const TParameterSet &set = DeviceData.ModeWord > 0 ? DeviceData.PcSet : DeviceData.DipSet;

    // Clearing the selection first moves the list to the record's row even when that row was
    // already shown.
    setComboIndex(SensorCombo, -1);
    setComboIndex(SensorCombo, sensorRowForCode(Info.model, set.Sensor));
    SensorComboBoxChange();

    // The connection is selected after SensorComboBoxChange, because that call reselects it from
    // the PC set rather than from the set being shown.
    setComboIndex(KompensationComboBox, connectionEntryForCode(Info.model, set.Connection));
    {
        const SpinGuard guard;
        AnfangFloatSpinEdit->setValue(ToDisplayUnit(set.RangeStart));
        EndFloatSpinEdit->setValue(ToDisplayUnit(set.RangeEnd));
    }
    // A group whose item changes from a new window's reports a click, and its
    // handler stores the item into the PC set (on the switches too); where no
    // item changes the record keeps what it holds.
    showRecordItem(AusgangRadioGroup, outputCodeToIndex(set.Output & 0x0F));
    // Only bit 0 of the characteristic and of the error value counts, so a stored 3 shows item 1.
    // The output uses only its low four bits.
    showRecordItem(KennlinieRadioGroup, set.Characteristic & 1);
    showRecordItem(FehlerRadioGroup, set.ErrorValue & 1);
    // The error items are relabelled for the output now shown before everything refreshes.
    showErrorValueItems();
    RefreshAll();
}

// ---- device transfer ----

bool TZkFamilyForm::TransferRunning() const { return ChainRunning(); }

void TZkFamilyForm::DeviceLoadData()
{
    // The identity of a matching device goes in with the rest of the read.
    if (!BeginDeviceRead(Texts.rsgertedatenlesen, true))
        return;
    // The read starts from a copy of the record with the identity taken in. DeviceData itself
    // changes only in DeviceResponse.
    TDeviceData base = DeviceData;
    TakeIdentity(base);
    runChain(std::make_unique<ZkReadChain>(Info.model, base));
}

void TZkFamilyForm::DeviceSaveData()
{
    bool pcMode = true;
    if (!BeginStartedWrite(Texts.rseinstellungenindasge, Texts.rsdiedipschalt, pcMode) || !RecordWritable(pcMode))
        return;
    // The popup's timer ticks every 1000 ms while the write runs.
    PopupForm->Timer1->setInterval(1000);
    runWriteChain(std::make_unique<ZkWriteChain>(DeviceData, pcMode, Clock));
}

void TZkFamilyForm::DeviceResponse(const uint8_t *buf, int flags, int count)
{
    if (!chainAnswer(buf, flags, count))
        return;
    // The record is taken before endChain, while runningChain still points at the chain. A write
    // chain leaves DeviceData as it is.
    const auto *readChain = dynamic_cast<const ZkReadChain *>(runningChain());
    const bool read = readChain != nullptr;
    if (read)
        DeviceData = readChain->record(); // only a complete read changes the record
    if (PopupForm)
        PopupForm->transferSucceeded();
    endChain();
    if (read)
        ShowReadRecord(); // refreshes all it shows
}

// ---- registration in the device table ----

static const EditorRegistration zk73300Registration(3, formFactory<TZK73300Form>(ZK73300Form));
// At static initialization, each model's factory is registered under its number in the device
// table and fills that model's open-window pointer.
static const EditorRegistration zk73500Registration(4, formFactory<TZK73500Form>(ZK73500Form));
static const EditorRegistration zk73700Registration(5, formFactory<TZK73700Form>(ZK73700Form));
static const EditorRegistration zk73900Registration(6, formFactory<TZK73900Form>(ZK73900Form));

} // namespace pv
