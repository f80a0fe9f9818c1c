/*
 * Builds and runs the editor window of one transmitter model on the temperature editors' frame.
 * The constructor places the controls and connects each user choice to a handler. Each handler
 * writes the choice into DeviceData.PcSet, marks the window modified and redraws. RecordToControls
 * works the other way and shows a record's fields in the controls. SensorComboBoxChange sits
 * between the two: it refills the connection list and limits the range fields for the selected
 * sensor row. Device reads and writes run as chains, and DeviceResponse takes over a finished
 * chain's record or upload buffer, or reports a missing linearisation set.
 */
#include "editors/temperature/ui/z81k74100form.h"

#include "common/devicetable.h"
#include "common/programstate.h"
#include "common/ui/coreshell.h"
#include "common/ui/editorlaunch.h"
#include "common/ui/controls.h"
#include "common/ui/dialogs.h"
#include "common/utils.h"
#include "editors/frame/ui/pictures.h"
#include "editors/temperature/z81k74100_texts.h"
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
#include <QSignalBlocker>
#include <cmath>

namespace pv {

using namespace z81k74100;

namespace {

// This model's row in the device table; the constructor takes its temperature model from this row,
// and the registration at the end of the file uses the same row.
constexpr int Z81K74100Row = 1;

// The open core window's language is used when that window exists, otherwise the program-wide
// CurrentLanguage.
QString language() { return CoreForm ? CoreForm->Language : CurrentLanguage; }

// One caption per output range, in code order, so an item's index in the output group equals its
// output code; DiagramInputs passes the index on as outputCode for that reason.
QStringList outputItems()
{
    QStringList items;
    for (int i = 0; i < OutputCount; ++i)
        items << QString::fromUtf8(outputRangeText(i));
    return items;
}

} // namespace

TZ81K74100Form::TZ81K74100Form(QWidget *parent) : TTemperatureEditorForm(*temperatureModel(Z81K74100Row), parent)
{
    setObjectName(QStringLiteral("Z81K74100Form"));
    // UploadBuffer starts with every byte 0xFF and keeps that until a write uploads a set, when
    // DeviceResponse replaces it with the chain's buffer.
    UploadBuffer.fill(0xFF);
    buildControls();
    FormCreate();
}

void TZ81K74100Form::buildControls()
{
    QWidget *area = ClientArea;

    buildTitleLabel();

    // The sensor list has the whole row: its longest names (the mV inputs
    // with their minimum span) need it. The connection sits beside the range.
    Label2 = placeLabel(area, "Label2", 20, 56, rssensortyp);
    // The sensor list is 412 wide, from x 20 to 432, which is the same right edge as the
    // connection list (328 + 104).
    SensorCombo = placeControl(new ReadableComboBox(area), "SensorComboBox", 20, 76, 412, 26);
    SensorCombo->setMaxVisibleItems(16);
    Label3 = placeLabel(area, "Label3", 328, 116, rskompensation);
    KompensationComboBox = placeControl(new ReadableComboBox(area), "KompensationComboBox", 328, 136, 104, 26);

    Label4 = placeLabel(area, "Label4", 20, 116, rsmessbereich);
    AnfangFloatSpinEdit = placeControl(new NumberSpinBox(area), "AnfangFloatSpinEdit", 20, 136, 96, 26);
    Label139 = placeLabel(area, "Label139", 121, 141, QStringLiteral("°C"));
    Label137 = placeLabel(area, "Label137", 160, 141, rsbis);
    EndFloatSpinEdit = placeControl(new NumberSpinBox(area), "EndFloatSpinEdit", 194, 136, 96, 26);
    Label138 = placeLabel(area, "Label138", 295, 141, QStringLiteral("°C"));
    // Both range fields start with limits of -9999 to 9999; SensorComboBoxChange narrows them for
    // the chosen row. With keyboard tracking off, a typed value reaches the handlers only when
    // editing ends, not at each keystroke.
    for (QDoubleSpinBox *e : {AnfangFloatSpinEdit, EndFloatSpinEdit}) {
        e->setSingleStep(1.0);
        e->setKeyboardTracking(false);
        setSpinRange(e, 1, -9999.0, 9999.0);
    }
    // Only the end gets a start value here; a record or a sensor choice replaces both values
    // later.
    setSpinValue(EndFloatSpinEdit, 100.0);
    SpanError = buildWarningLabel(area, "SpanError", {20, 168, 410, 20});
    buildLineRow(196, rsofs2wire, QStringLiteral("Ohm"), rsmantemp, QStringLiteral("°C"));

    ImageAnschaltung = placeControl(new QLabel(area), "ImageAnschaltung", 236, 226, 196, 141);

    AusgangRadioGroup = placeControl(new RadioGroup(area), "AusgangRadioGroup", 448, 50, 156, 226);
    AusgangRadioGroup->setItems(outputItems());
    FehlerRadioGroup = placeControl(new RadioGroup(area), "FehlerRadioGroup", 612, 50, 150, 88);
    // The error group starts with the texts for output 0; updateErrorItems swaps them whenever the
    // output changes.
    FehlerRadioGroup->setItems({QString::fromUtf8(errorTexts(0).upper), QString::fromUtf8(errorTexts(0).lower)});
    KennlinieRadioGroup = placeControl(new RadioGroup(area), "KennlinieRadioGroup", 612, 146, 150, 88);
    KennlinieRadioGroup->setItems({rssteigend, rsfallend});
    // Each group starts at item 0, as a new window shows them until a record is loaded.
    AusgangRadioGroup->setItemIndex(0);
    FehlerRadioGroup->setItemIndex(0);
    KennlinieRadioGroup->setItemIndex(0);

    onUserChoice(SensorCombo, this, [this] { SensorComboBoxChange(); });
    onUserChoice(KompensationComboBox, this, [this] { KompensationComboBoxChange(); });
    connect(AusgangRadioGroup, &RadioGroup::itemClicked, this, [this] { AusgangRadioGroupClick(); });
    connect(FehlerRadioGroup, &RadioGroup::itemClicked, this, [this] { FehlerRadioGroupClick(); });
    connect(KennlinieRadioGroup, &RadioGroup::itemClicked, this, [this] { KennlinieRadioGroupClick(); });
}

// ---- record and captions ----

void TZ81K74100Form::InitDeviceRecord() { initDeviceRecord(DeviceData); }

// The list holds the table's rows in table order, as SetCaptions fills it, so the list index is
// the table row. An index of -1 (empty list) or an index of SensorCount or more gives nullptr.
const TSensorEntry *TZ81K74100Form::SelectedRow() const
{
    const int i = SensorCombo->currentIndex();
    return i >= 0 && i < SensorCount ? &Z81K74100Sensors[i] : nullptr;
}

// Sets both the file and the device modified flags, then refreshes the caption so that the caption
// shows the change.
void TZ81K74100Form::markUserChange()
{
    FileModified = true;
    DeviceModified = true;
    UpdateCaption();
}

void TZ81K74100Form::SetCaptions()
{
    setLabelText(MessstelleLabel, rsmessstellennummer);
    ApplyFrameTexts({rsdatei, rsoeffnen, rsspeichern, rsspeichernunter, rsexportalspdf, rsdrucken, rszurueck, rsgeraet, rsausdemgeraetladen, rsimgeraetspeichern, rsdiagnose, rseinstellungen, rsdeutsch, rsenglish, rshilfe, rshilfethemen, rszurwebsite, rsueberparvisto});
    if (MenuItem13)
        MenuItem13->setText(rssimulation);

    Label1->setText(ModelTitle());
    setLabelText(Label2, rssensortyp);
    setLabelText(Label4, rsmessbereich);
    setLabelText(Label137, rsbis);
    setLabelText(Label142, rsofs2wire);
    setLabelText(Label143, rsmantemp);

    // The selection is remembered before the refill, and an index outside the new list falls back
    // to row 0. Signals are blocked during the refill, so clearing and adding items run no
    // handler; SensorComboBoxChange is called once afterwards instead.
    const int selected = SensorCombo->currentIndex();
    {
        const QSignalBlocker block(SensorCombo);
        SensorCombo->clear();
        for (const TSensorEntry &e : Z81K74100Sensors)
            SensorCombo->addItem(e.name(language()));
        setComboIndex(SensorCombo, selected >= 0 && selected < SensorCombo->count() ? selected : 0);
    }
    setLabelText(Label3, rskompensation);
    // Rebuilds the connection list, the unit labels and the range limits for the row now shown in
    // the new language.
    SensorComboBoxChange();

    // Each group title is padded with one space on each side.
    AusgangRadioGroup->setTitle(u' ' + rsausgang.text() + u' ');
    KennlinieRadioGroup->setTitle(u' ' + rskennlinie.text() + u' ');
    KennlinieRadioGroup->setItemTexts({rssteigend, rsfallend});
    FehlerRadioGroup->setTitle(u' ' + rsbeifehler.text() + u' ');

    LoadButton->setText(rsdateioeffnen);
    SaveButton->setText(rsdatensatzspeichern);
    GetButton->setText(rsausdemgeraetladen);
    PutButton->setText(rsimgeraetspeichern);
}

// Limits the field to lo..hi, shows the record's value, and then copies the field's value back.
// QDoubleSpinBox keeps its value inside the range, so a stored end of 2000 with hi 1800 shows
// 1800, and the record then holds 1800 too.
void TZ81K74100Form::setRangeFromRecord(QDoubleSpinBox *edit, float &field, double lo, double hi)
{
    setSpinRange(edit, 1, lo, hi);
    setSpinValue(edit, field);
    field = float(edit->value()); // the record takes the limited value back
}

void TZ81K74100Form::SensorComboBoxChange()
{
    const TSensorEntry *row = SelectedRow();
    if (!row) { // the list is not filled yet
        ShowConnectionPicture();
        return;
    }
    // The sensor code goes into the PC set at once, so the record follows the list without another
    // step.
    TParameterSet &pc = DeviceData.PcSet;
    pc.Sensor = row->Code;
    // The row's DipCode is used as the class for connectionItems, rangeUnit's neighbours
    // connectionLabel, connectionEntry and connectionCode.
    const int cls = row->DipCode;
    {
        const QSignalBlocker block(KompensationComboBox);
        KompensationComboBox->clear();
        KompensationComboBox->addItems(connectionItems(cls));
    }
    // Only the Resistance and Thermocouple classes keep the stored connection; every other class
    // starts at code 0.
    const int c = (cls == Resistance || cls == Thermocouple) ? pc.Connection : 0;
    const QString unit = rangeUnit(*row);
    setLabelText(Label139, unit);
    setLabelText(Label138, unit);
    setLabelText(Label3, connectionLabel(cls));
    SpanError->setText(spanErrorText(*row));
    // connectionEntry turns the code into a list index, and connectionCode turns the index
    // actually shown back into a code. This way pc.Connection holds the code of the item on
    // display.
    setComboIndex(KompensationComboBox, connectionEntry(cls, c));
    pc.Connection = connectionCode(cls, KompensationComboBox->currentIndex());

    // The limits depend on the row; both fields are limited again, and the record takes the
    // limited values before the frame's range handling runs.
    const RangeBounds l = rangeBounds(*row);
    setRangeFromRecord(AnfangFloatSpinEdit, pc.RangeStart, l.startMin, l.startMax);
    setRangeFromRecord(EndFloatSpinEdit, pc.RangeEnd, l.endMin, l.endMax);
    AnfangFloatSpinEditChange(false);
}

void TZ81K74100Form::KompensationComboBoxChange()
{
    const TSensorEntry *row = SelectedRow();
    // Without a row, the code is computed as for the Resistance class.
    DeviceData.PcSet.Connection = connectionCode(row ? int(row->DipCode) : int(Resistance), KompensationComboBox->currentIndex());
    // What is written changes: closing must not lose it without a question.
    markUserChange();
    ShowConnectionPicture();
}

void TZ81K74100Form::updateErrorItems()
{
    // The output index selects the pair of upper and lower error texts, so the error group names
    // the values of the output shown.
    const ErrorTexts t = errorTexts(AusgangRadioGroup->itemIndex());
    FehlerRadioGroup->setItemTexts({QString::fromUtf8(t.upper), QString::fromUtf8(t.lower)});
}

void TZ81K74100Form::AusgangRadioGroupClick()
{
    // itemIndex is -1 when no item is checked; std::max turns that into 0 before the cast to
    // quint8. The same applies to the two other group handlers.
    DeviceData.PcSet.Output = quint8(std::max(0, AusgangRadioGroup->itemIndex()));
    // The error texts are updated before RefreshAll, so the diagram and the group both show the
    // new output.
    updateErrorItems();
    markUserChange();
    RefreshAll();
}

void TZ81K74100Form::KennlinieRadioGroupClick()
{
    DeviceData.PcSet.Characteristic = quint8(std::max(0, KennlinieRadioGroup->itemIndex()));
    markUserChange();
    RefreshAll();
}

void TZ81K74100Form::FehlerRadioGroupClick()
{
    DeviceData.PcSet.ErrorValue = quint8(std::max(0, FehlerRadioGroup->itemIndex()));
    markUserChange();
    RefreshAll();
}

void TZ81K74100Form::RefreshAll()
{
    // CheckSpan comes first because it sets m_spanTooSmall and the transfer controls that the rest
    // of the refresh relies on.
    CheckSpan();
    ShowConnectionPicture();
    DrawTransferDiagram();
}

void TZ81K74100Form::CheckSpan()
{
    const TSensorEntry *row = SelectedRow();
    // Without a selected row, the span never counts as too small.
    m_spanTooSmall = row && spanTooSmall(AnfangFloatSpinEdit->value(), EndFloatSpinEdit->value(), *row);
    showSpanWarning(SpanError, AnfangFloatSpinEdit, EndFloatSpinEdit, m_spanTooSmall);
    updateTransferControls();
}

// Device transfers stay off while the span is too small. ChainStateChanged calls this too, so the
// rule is applied again whenever the chain state changes.
void TZ81K74100Form::updateTransferControls()
{
    // The File menu stays as it is: a file can be saved while the warning shows.
    enableTransferControls(!m_spanTooSmall, true);
}

void TZ81K74100Form::ShowConnectionPicture()
{
    const TSensorEntry *row = SelectedRow();
    // connectionView takes the class and the list index and returns the picture name and which
    // line-row fields to show.
    const ConnectionView v = connectionView(row ? int(row->DipCode) : int(Resistance), KompensationComboBox->currentIndex());
    // The picture name is kept in ConnectionPicture and rendered at the label's current size.
    ConnectionPicture = QString::fromLatin1(v.picture);
    ImageAnschaltung->setPixmap(QPixmap::fromImage(renderPicture(ConnectionPicture, ImageAnschaltung->size())));
    showLineRow(v.lineResistance, v.manualTemperature);
}

std::optional<TDiagramInputs> TZ81K74100Form::DiagramInputs() const
{
    const TSensorEntry *row = SelectedRow();
    // There is no diagram without a sensor row or without a checked output.
    if (!row || AusgangRadioGroup->itemIndex() < 0)
        return std::nullopt;
    TDiagramInputs in;
    in.start = float(AnfangFloatSpinEdit->value());
    in.end = float(EndFloatSpinEdit->value());
    const QString unit = u' ' + rangeUnit(*row);
    in.startText = SystemNumber(in.start, 1) + unit;
    in.endText = SystemNumber(in.end, 1) + unit;
    in.outputCode = AusgangRadioGroup->itemIndex();
    // Error item 0 counts as extended limits, and characteristic item 0 as rising, following the
    // item order set in buildControls.
    in.extendedLimits = FehlerRadioGroup->itemIndex() == 0;
    in.rising = KennlinieRadioGroup->itemIndex() == 0;
    return in;
}

QString TZ81K74100Form::DiagramValueCaption(const TDiagramHover &h) const
{
    const TSensorEntry *row = SelectedRow();
    return row ? diagramValueText(*row, h.input, h.output, Diagram.DiagramUnitText) : QString();
}

QString TZ81K74100Form::SensorItemHint(int item) const
{
    // The hint belongs to the list item under the pointer; because the list index is the table
    // row, it is read from the table directly.
    return item >= 0 && item < SensorCount ? QString::fromUtf8(Z81K74100Sensors[item].Hint) : QString();
}

void TZ81K74100Form::RecordToControls()
{
    ShowMeasuringPoint();
    // A copy is taken before any control changes, because SensorComboBoxChange and the group
    // handlers write into DeviceData.PcSet while the record is being shown.
    const TParameterSet set = DeviceData.PcSet;
    // A sensor code the table does not know keeps the sensor shown.
    const int row = rowForCode(set.Sensor);
    if (row >= 0) {
        // Going through -1 first sets the row anew even when it is already shown.
        setComboIndex(SensorCombo, -1);
        setComboIndex(SensorCombo, row);
    }
    // Runs for every record, including one with an unknown code, so the connection list and the
    // limits match the row on display.
    SensorComboBoxChange();
    const TSensorEntry *r = SelectedRow();
    const int cls = r ? int(r->DipCode) : int(Resistance);
    // The sensor's choice stored the connection already; an entry beyond the
    // list keeps the one shown.
    setComboIndex(KompensationComboBox, connectionEntry(cls, DeviceData.PcSet.Connection));
    {
        // The range values come from DeviceData.PcSet after SensorComboBoxChange has limited them,
        // not from the copy.
        const SpinGuard guard;
        AnfangFloatSpinEdit->setValue(DeviceData.PcSet.RangeStart);
        EndFloatSpinEdit->setValue(DeviceData.PcSet.RangeEnd);
    }
    // The line offset and the manual temperature come from the copy, as loaded.
    EditOfs2Wire->setText(LineRowText(set.LineOffset));
    EditManTemp->setText(LineRowText(set.ManualTemperature));
    // A group whose item changes from a new window's reports a click, and its
    // handler stores the item; a code beyond the list (output 8 to 15) shows
    // the first item, as in a new window, and the record keeps what it holds
    // wherever no item changed.
    showRecordItem(AusgangRadioGroup, set.Output & 0x0F);
    showRecordItem(KennlinieRadioGroup, set.Characteristic & 1);
    showRecordItem(FehlerRadioGroup, set.ErrorValue & 1);
    // The error texts are set after the output group shows the record's output, so they name that
    // output's values.
    updateErrorItems();
    RefreshAll();
}

// ---- device transfer ----

void TZ81K74100Form::DeviceLoadData()
{
    if (!BeginDeviceRead(rsgertedatenlesen))
        return;
    // The ReadChain gets DeviceData; DeviceResponse copies the chain's record back only once the
    // chain has answered in full.
    runChain(std::make_unique<ReadChain>(DeviceData));
}

void TZ81K74100Form::DeviceSaveData()
{
    // Written without the popup's start button; the chain's checks of every
    // answer guard the rest.
    if (!BeginDeviceWrite(rseinstellungenindasge) || !RecordWritable())
        return;
    const TSensorEntry *row = SelectedRow();
    PopupForm->Timer1->setInterval(1000);
    // The sensor group of the selected row goes to WriteChain, or 0 without a row; the chain also
    // gets the clock and the source of the linearisation sets.
    runWriteChain(std::make_unique<WriteChain>(DeviceData, row ? row->SensorGroup : 0, Clock, SensorSets));
}

void TZ81K74100Form::sensorSetMissing(int set, bool afterWrite)
{
    if (PopupForm) {
        PopupForm->Timer1->stop();
        PopupForm->transferSucceeded(); // nothing runs any more, nothing failed on the line
        PopupForm->hide();
    }
    // The text names the set number; afterWrite picks the text for a check that failed after the
    // settings had been sent.
    showMessage(this, format(afterWrite ? rslinearisierungssatzfehltnach : rslinearisierungssatzfehlt, QString::number(set)),
                QMessageBox::Warning);
}

void TZ81K74100Form::DeviceResponse(const uint8_t *buf, int flags, int count)
{
    // The rest runs only when chainAnswer returns true.
    if (!chainAnswer(buf, flags, count))
        return;
    // The results are read from runningChain before endChain is called, and after endChain only
    // the copies taken here are used.
    const auto *read = dynamic_cast<const ReadChain *>(runningChain());
    const auto *write = dynamic_cast<const WriteChain *>(runningChain());
    const bool readDone = read != nullptr;
    if (read)
        DeviceData = read->record(); // only a complete read changes the record
    const int missing = write ? write->missingSet() : 0;
    const bool missingAfterWrite = write && write->missingAfterWrite();
    // The upload buffer is replaced only when a set was uploaded.
    if (write && write->uploadedSet() != 0)
        UploadBuffer = write->uploadBuffer();
    // Success is reported to the popup only when no set is missing; otherwise sensorSetMissing
    // stops and hides the popup.
    if (missing == 0 && PopupForm)
        PopupForm->transferSucceeded();
    endChain();
    // ShowReadRecord runs after endChain, on the record already copied into DeviceData.
    if (readDone)
        ShowReadRecord();
    if (missing != 0)
        sensorSetMissing(missing, missingAfterWrite);
}

// ---- registration in the device table ----

static const EditorRegistration reg(Z81K74100Row, formFactory<TZ81K74100Form>(Z81K74100Form));

} // namespace pv
