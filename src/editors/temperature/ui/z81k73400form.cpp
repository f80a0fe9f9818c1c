/*
 * Editor window of the Z81K73400: it builds the radio groups and two range lists and keeps the
 * record's configuration word in step with them. Every user change runs through settingChanged,
 * which marks the window modified and recomputes ConfigWord from the controls, unless a record is
 * being shown. It then calls RefreshAll, which redraws the span warning, connection picture,
 * diagram and DIP display. RecordToControls goes the other way: it decodes the record's word into
 * the controls under m_showingRecord, so handlers fired on the way cannot rewrite the word. Reads
 * and writes run as chains, and only a completed read replaces DeviceData.
 */
#include "editors/temperature/ui/z81k73400form.h"

#include "common/devicetable.h"
#include "common/programstate.h"
#include "common/utils.h"
#include "common/ui/coreshell.h"
#include "common/ui/editorlaunch.h"
#include "common/ui/controls.h"
#include "common/ui/dialogform.h"
#include "editors/frame/ui/pictures.h"
#include "editors/temperature/z81k73400_texts.h"
#include "link/identification.h"
#include "link/portlist.h"
#include "link/ui/modbusform.h"
#include "link/ui/popupform.h"

#include <QAction>
#include <QComboBox>
#include <QScopedValueRollback>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>
#include <tuple>

namespace pv {

using namespace z81k73400;

namespace {

// The row of this model in the temperature models, used for the frame's model.
constexpr int Z81K73400Row = 0;

QStringList sensorItems() { return {rspt100, rspt1000, rsni100, rstypj, rstypk}; }

QStringList connectionItems(int sensor)
{
    if (isThermocouple(sensor))
        return {rsintern, rsextern, rsaus};
    // Both connection lists have three items, so the selected position keeps its meaning when
    // SensorRadioGroupClick swaps the texts.
    return {rs4leiter, rs3leiter, rs2leiter};
}

} // namespace

TZ81K73400Form::TZ81K73400Form(QWidget *parent) : TTemperatureEditorForm(*temperatureModel(Z81K73400Row), parent)
{
    setObjectName(QStringLiteral("Z81K73400Form"));
    buildControls();
    // FormCreate comes after buildControls, because the frame's creation steps work on the
    // controls this window built.
    FormCreate();
}

void TZ81K73400Form::buildControls()
{
    QWidget *area = ClientArea;

    buildTitleLabel();

    SensorRadioGroup = placeControl(new RadioGroup(rssensor, area), "SensorRadioGroup", 20, 50, 120, 176);
    SensorRadioGroup->setItems(sensorItems());
    KompensationRadioGroup = placeControl(new RadioGroup(rskompensation, area), "KompensationRadioGroup", 150, 50, 290, 52);
    KompensationRadioGroup->setColumns(3);
    // Built for sensor index -1, since no sensor is selected yet; SetCaptions later refills it
    // through SensorRadioGroupClick.
    KompensationRadioGroup->setItems(connectionItems(-1));

    MessbereichGroupBox = placeControl(new QGroupBox(rstemperaturmessbereich, area), "MessbereichGroupBox", 150, 106, 290, 120);
    StartTempLabel = placeControl(new QLabel(rsmessbereichsanfang, MessbereichGroupBox), "StartTempLabel", 10, 26, 165, 18);
    StartTempComboBox = placeControl(new ReadableComboBox(MessbereichGroupBox), "StartTempComboBox", 175, 22, 105, 26);
    EndTempLabel = placeControl(new QLabel(rsmessbereichsende, MessbereichGroupBox), "EndTempLabel", 10, 58, 165, 18);
    EndTempComboBox = placeControl(new ReadableComboBox(MessbereichGroupBox), "EndTempComboBox", 175, 54, 105, 26);
    for (QComboBox *box : {StartTempComboBox, EndTempComboBox})
        box->setMaxVisibleItems(16);
    // The warning sits inside the range group and stays hidden until CheckSpan finds the span too
    // small.
    SpanError = buildWarningLabel(MessbereichGroupBox, "SpanError", {10, 84, 270, 20}, rsminspanne);

    AusgangRadioGroup = placeControl(new RadioGroup(rsausgang, area), "AusgangRadioGroup", 448, 50, 140, 140);
    AusgangRadioGroup->setItems({QStringLiteral("0 ... 20 mA"), QStringLiteral("4 ... 20 mA"),
                                 QStringLiteral("0 ... 10 V"), QStringLiteral("0 ... 5 V")});
    KennlinieRadioGroup = placeControl(new RadioGroup(rskennlinie, area), "KennlinieRadioGroup", 598, 50, 156, 80);
    KennlinieRadioGroup->setItems({rssteigend, rsfallend});
    FehlerRadioGroup = placeControl(new RadioGroup(rsbeifehler, area), "FehlerRadioGroup", 598, 134, 156, 80);
    FehlerRadioGroup->setItems({QStringLiteral("22 mA"), QStringLiteral("0 mA")});

    ImageAnschaltung = placeControl(new QLabel(area), "ImageAnschaltung", 222, 236, 196, 141);

    // Radio groups report every change of their index, also the program's;
    // the lists run their handler for the user's choice only.
    connect(SensorRadioGroup, &RadioGroup::itemClicked, this, [this] { SensorRadioGroupClick(); });
    // Connection, characteristic and error value need only the common path of settingChanged,
    // which StartTempComboBoxChange is.
    connect(KompensationRadioGroup, &RadioGroup::itemClicked, this, [this] { StartTempComboBoxChange(); });
    connect(KennlinieRadioGroup, &RadioGroup::itemClicked, this, [this] { StartTempComboBoxChange(); });
    connect(FehlerRadioGroup, &RadioGroup::itemClicked, this, [this] { StartTempComboBoxChange(); });
    connect(AusgangRadioGroup, &RadioGroup::itemClicked, this, [this] { AusgangRadioGroupClick(); });
    // Only the user's choice runs the handler, so the refills of FillRangeCombos and
    // RecordToControls do not.
    onUserChoice(StartTempComboBox, this, [this] { StartTempComboBoxChange(); });
    onUserChoice(EndTempComboBox, this, [this] { StartTempComboBoxChange(); });
}

void TZ81K73400Form::InitDeviceRecord() { initDeviceRecord(DeviceData); }

// ---- settings ----

Selection TZ81K73400Form::CurrentSelection() const
{
    Selection s;
    s.sensor = SensorRadioGroup->itemIndex();
    s.connection = KompensationRadioGroup->itemIndex();
    s.startText = StartTempComboBox->currentText();
    s.endText = EndTempComboBox->currentText();
    s.output = AusgangRadioGroup->itemIndex();
    s.characteristic = KennlinieRadioGroup->itemIndex();
    s.errorValue = FehlerRadioGroup->itemIndex();
    return s;
}

uint32_t TZ81K73400Form::ComputeDipCode() const { return computeConfigWord(CurrentSelection()); }

void TZ81K73400Form::settingChanged()
{
    // Both the file and the device copy count as changed after any setting change.
    FileModified = true;
    DeviceModified = true;
    // While RecordToControls sets the controls one by one, the read or loaded word stays;
    // otherwise a half-set selection would overwrite it.
    if (!m_showingRecord)
        DeviceData.ConfigWord = ComputeDipCode();
    UpdateCaption();
    RefreshAll();
}

void TZ81K73400Form::SensorRadioGroupClick()
{
    // The position is kept because both connection lists have three items; after the texts change,
    // the same index selects the matching item of the new list.
    const int connection = KompensationRadioGroup->itemIndex();
    {
        // The items change, the index stays: no click of its own here.
        const QSignalBlocker block(KompensationRadioGroup);
        KompensationRadioGroup->setItemTexts(connectionItems(SensorRadioGroup->itemIndex()));
    }
    KompensationRadioGroup->setItemIndex(connection);
    // The range lists depend on the sensor and are refilled, keeping the shown texts where the new
    // lists have them.
    FillRangeCombos();
    settingChanged();
}

void TZ81K73400Form::StartTempComboBoxChange() { settingChanged(); }

void TZ81K73400Form::AusgangRadioGroupClick()
{
    const QStringList items = errorValueItems(AusgangRadioGroup->itemIndex());
    // An empty list from errorValueItems leaves the error texts as they are.
    if (!items.isEmpty())
        FehlerRadioGroup->setItemTexts(items);
    settingChanged();
}

void TZ81K73400Form::selectText(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    // A text the list lacks falls back to the first item, for instance a range end the new
    // sensor's list does not offer.
    setComboIndex(box, i >= 0 ? i : 0);
}

void TZ81K73400Form::FillRangeCombos()
{
    const int sensor = SensorRadioGroup->itemIndex();
    const QString start = StartTempComboBox->currentText();
    const QString end = EndTempComboBox->currentText();
    // The current texts are read before the loop, because each box is cleared before its text is
    // sought again.
    for (auto [box, list, text] : {std::tuple{StartTempComboBox, &startList(sensor), start},
                                   std::tuple{EndTempComboBox, &endList(sensor), end}}) {
        // Blocks the box's signals, so clear and addItems don't run change handlers with an empty
        // or half-filled list.
        const QSignalBlocker block(box);
        box->clear();
        box->addItems(listTexts(*list));
        selectText(box, text);
    }
}

void TZ81K73400Form::InitialRange()
{
    // By text in the lists the sensor filled; a text the list lacks leaves none.
    setComboIndex(StartTempComboBox, StartTempComboBox->findText(QStringLiteral("0 \u00B0C")));
    setComboIndex(EndTempComboBox, EndTempComboBox->findText(QStringLiteral("100 \u00B0C")));
}

void TZ81K73400Form::CheckSpan()
{
    // Kept in a member so updateTransferControls, which ChainStateChanged also calls, can use it
    // without reading the lists again.
    m_spanTooSmall = spanTooSmall(StartTempComboBox->currentText(), EndTempComboBox->currentText());
    showSpanWarning(SpanError, StartTempComboBox, EndTempComboBox, m_spanTooSmall);
    updateTransferControls();
}

void TZ81K73400Form::updateTransferControls()
{
    // The menu entries for the same actions stay enabled.
    enableTransferControls(!m_spanTooSmall, false);
}

void TZ81K73400Form::ShowConnectionPicture()
{
    // The picture follows sensor and connection; its name is kept in ConnectionPicture and it is
    // rendered to the label's current size.
    ConnectionPicture = connectionPicture(SensorRadioGroup->itemIndex(), KompensationRadioGroup->itemIndex());
    ImageAnschaltung->setPixmap(QPixmap::fromImage(renderPicture(ConnectionPicture, ImageAnschaltung->size())));
}

void TZ81K73400Form::RefreshAll()
{
    CheckSpan();
    ShowConnectionPicture();
    DrawTransferDiagram();
    UpdateDipDisplay();
}

void TZ81K73400Form::RecordToControls()
{
    ShowMeasuringPoint();
    // The words stay as read or loaded while the controls show them: a group
    // whose item changes here would take the word from controls half set. A
    // sensor or connection field that names no item selects none, so the
    // lists are those of no sensor; the write then sends what that shows.
    const QScopedValueRollback<bool> showing(m_showingRecord, true);
    // The word comes from shownWord of the record's DIP word and configuration word and is decoded
    // into the selection the controls take.
    const Selection s = decodeConfigWord(shownWord(DeviceData.DipWord, DeviceData.ConfigWord));
    SensorRadioGroup->setItemIndex(s.sensor);
    KompensationRadioGroup->setItemIndex(s.connection);
    // The lists must be refilled for the new sensor before the record's range texts can be
    // selected in them.
    FillRangeCombos();
    selectText(StartTempComboBox, s.startText);
    selectText(EndTempComboBox, s.endText);
    AusgangRadioGroup->setItemIndex(s.output);
    KennlinieRadioGroup->setItemIndex(s.characteristic);
    FehlerRadioGroup->setItemIndex(s.errorValue);
    // RefreshAll still runs with m_showingRecord set; the rollback clears it only when this
    // function returns.
    RefreshAll();
}

void TZ81K73400Form::SetCaptions()
{
    MessstelleLabel->setText(rsmessstellennummer);
    ApplyFrameTexts({rsdatei, rsoeffnen, rsspeichern, rsspeichernunter, rsexportalspdf, rsdrucken, rszurueck, rsgeraet, rsausdemgeraetladen, rsimgeraetspeichern, rsdiagnose, rseinstellungen, rsdeutsch, rsenglish, rshilfe, rshilfethemen, rszurwebsite, rsueber});

    Label1->setText(ModelTitle());
    SensorRadioGroup->setTitle(rssensor);
    SensorRadioGroup->setItemTexts(sensorItems());
    KompensationRadioGroup->setTitle(rskompensation);
    // Refills the connection texts and range lists in the current language by the sensor-click
    // path, which also runs settingChanged.
    SensorRadioGroupClick();
    MessbereichGroupBox->setTitle(rstemperaturmessbereich);
    StartTempLabel->setText(rsmessbereichsanfang);
    EndTempLabel->setText(rsmessbereichsende);
    SpanError->setText(rsminspanne);
    AusgangRadioGroup->setTitle(rsausgang);
    KennlinieRadioGroup->setTitle(rskennlinie);
    KennlinieRadioGroup->setItemTexts({rssteigend, rsfallend});
    FehlerRadioGroup->setTitle(rsbeifehler);
    LoadButton->setText(rsdateioeffnen);
    SaveButton->setText(rsdatensatzspeichern);
    GetButton->setText(rsausdemgeraetladen);
    PutButton->setText(rsimgeraetspeichern);
}

// ---- the diagram ----

std::optional<TDiagramInputs> TZ81K73400Form::DiagramInputs() const
{
    TDiagramInputs in;
    in.startText = StartTempComboBox->currentText();
    in.endText = EndTempComboBox->currentText();
    // A range text without leading degrees counts as 0 for the start and 100 for the end.
    in.start = float(leadingDegrees(in.startText, 0));
    in.end = float(leadingDegrees(in.endText, 100));
    // No output selected (index -1) is drawn as the first output.
    in.outputCode = std::max(0, AusgangRadioGroup->itemIndex());
    // The first error item means extended limits; the first characteristic item means a rising
    // curve.
    in.extendedLimits = FehlerRadioGroup->itemIndex() == 0;
    in.rising = KennlinieRadioGroup->itemIndex() == 0;
    return in;
}

QString TZ81K73400Form::DiagramValueCaption(const TDiagramHover &h) const
{
    // The input shows in whole degrees (24.6 gives "25"), the output with two decimals, followed
    // by the diagram's unit text.
    return rstemp + u' ' + QString::number(std::nearbyint(h.input), 'f', 0) + u' ' + rscausgang + u' '
           + SystemNumber(h.output, 2) + Diagram.DiagramUnitText;
}

// ---- device transfer ----

void TZ81K73400Form::DeviceLoadData()
{
    // BeginDeviceRead is called without identityWithChain, so the identity found goes into the
    // record before the chain starts.
    if (!BeginDeviceRead(rsgeraetedatenlesen))
        return;
    runChain(std::make_unique<ReadChain>(DeviceData));
}

TDeviceData TZ81K73400Form::WrittenRecord() const
{
    // The write sends the word of the controls; the switch positions it only reads.
    TDeviceData record = DeviceData;
    record.ConfigWord = ComputeDipCode();
    // The DIP word is cleared, so the written record carries only the controls' word.
    record.DipWord = 0;
    return record;
}

void TZ81K73400Form::DeviceSaveData()
{
    // RecordWritable runs only after the entry steps succeed, with pcMode true, so the whole
    // record is checked.
    if (!BeginDeviceWrite(rseinstellungenindasge) || !RecordWritable())
        return;
    // The switch positions tell whether a write can take effect.
    // This write leaves LoadState as it is.
    runWriteChain(std::make_unique<WriteChain>(DeviceData.MeasuringPoint, [this] { return ComputeDipCode(); }, Clock),
                  false);
}

void TZ81K73400Form::dipSwitchesNotOff()
{
    // The popup's timer stops and it hides, so the message box stands alone.
    if (PopupForm) {
        PopupForm->Timer1->stop();
        PopupForm->hide();
    }
    std::unique_ptr<TDialogForm> own;
    TDialogForm *box = DialogForm;
    // The shared DialogForm is used when one exists; otherwise a local one is made and destroyed
    // when this function returns, after ShowModal.
    if (!box) {
        own = std::make_unique<TDialogForm>(this);
        box = own.get();
    }
    box->setWindowTitle(QStringLiteral("Parvisto"));
    box->Label1->setText(rsdipschalternichtoff);
    box->ButtonYes->setVisible(true);
    box->ButtonNo->setVisible(false);
    box->ButtonCancel->setVisible(false);
    box->ButtonYes->setText(QStringLiteral("OK"));
    box->setDefaultButton(box->ButtonYes);
    box->setClientWidth(420);
    box->setPicture(QStringLiteral("IDB_INFO_BIG"));
    box->ShowModal();
}

void TZ81K73400Form::DeviceResponse(const uint8_t *buf, int flags, int count)
{
    // Nothing more is done for an answer unless chainAnswer returns true.
    if (!chainAnswer(buf, flags, count))
        return;
    // Which chain answered is taken before endChain, together with the write's DIP-switch result.
    const auto *read = dynamic_cast<const ReadChain *>(runningChain());
    const auto *write = dynamic_cast<const WriteChain *>(runningChain());
    const bool readDone = read != nullptr;
    if (read)
        DeviceData = read->record(); // only a complete read changes the record
    const bool dipSwitchesSet = write && write->dipSwitchesSet();
    endChain();
    // A write whose device reports its DIP switches set gets the message instead, and the popup is
    // not told of success.
    if (dipSwitchesSet) {
        dipSwitchesNotOff();
        return;
    }
    if (PopupForm)
        PopupForm->transferSucceeded();
    // The read record is shown only after the popup has reported success.
    if (readDone)
        ShowReadRecord();
}

// ---- registration in the device table ----

static const EditorRegistration reg(Z81K73400Row, formFactory<TZ81K73400Form>(Z81K73400Form));

} // namespace pv
