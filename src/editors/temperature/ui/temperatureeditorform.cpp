/*
 * Builds the window shared by the temperature editors from one TTemperatureModel and moves values
 * between its controls and the device record DeviceData. The constructor turns the model into
 * editor traits and creates the picture, diagram, DIP and menu controls; FormCreate wires the
 * range edits, and StartupTick runs the fixed start sequence that ends in RefreshAll. Device reads
 * and writes go through the Begin* methods, which identify the device and refuse other models
 * before any transfer goes on. The flags m_lineOffsetTyped and m_manualTemperatureTyped are set by
 * typing, cleared after a file load or a shown read, and decide both which line-row fields
 * EditOfs2WireChange writes and which are checked by recordRefusal. DrawTransferDiagram stores the
 * curve state in Diagram, and the diagram hover reads it back later.
 */
#include "editors/temperature/ui/temperatureeditorform.h"

#include "common/programstate.h"
#include "common/ui/coreshell.h"
#include "common/ui/controls.h"
#include "common/ui/namedpicture.h"
#include "common/utils.h"
#include "editors/temperature/dipswitches.h"
#include "editors/temperature/frametexts.h"
#include "editors/temperature/parameterfile.h"
#include "editors/temperature/temperaturerules.h"
#include "editors/temperature/terminalhints.h"
#include "editors/frame/ui/comboitemhint.h"
#include "editors/frame/ui/dipswitchimage.h"
#include "editors/frame/ui/hoverlabel.h"
#include "editors/frame/ui/pictures.h"
#include "editors/temperature/ui/transferdiagramimage.h"
#include "common/ui/dialogs.h"
#include "link/identification.h"
#include "link/portlist.h"
#include "link/ui/modbusform.h"
#include "link/ui/popupform.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTimer>
#include <array>
#include <cmath>

namespace pv {

namespace {

// The help folder is the model's unit name, upper-cased only when helpFolderInCapitals is set. The
// minimize button is left off for row 0 only.
TEditorTraits traitsOf(const TTemperatureModel &m)
{
    TEditorTraits t;
    t.row = m.row;
    t.deviceType = m.deviceType;
    t.variant = m.variant;
    t.helpFolder = QString::fromLatin1(m.unit);
    if (m.helpFolderInCapitals)
        t.helpFolder = t.helpFolder.toUpper();
    t.units = {m.unit, tempeditor::Unit};
    t.measuringPointFollowsProgram = true;
    t.saveDialogOnSaveButton = m.saveDialogOnSaveButton;
    t.saveAsOnQuestion = m.saveAsOnQuestion;
    t.numberWhenNameEmpty = m.numberWhenNameEmpty;
    t.minimizeButton = m.row != 0;
    t.languageItems = {m.languageItems[0], m.languageItems[1], m.languageItems[2]};
    t.helpMenu = m.helpMenu;
    t.helpItems = {m.helpItems[0], m.helpItems[1], m.helpItems[2], m.helpItems[3]};
    return t;
}

} // namespace

// traitsOf runs inside the initializer list because the base TEditorForm needs the traits before
// Model is set. The object name is the upper-cased unit followed by "Form".
TTemperatureEditorForm::TTemperatureEditorForm(const TTemperatureModel &model, QWidget *parent)
    : TEditorForm(traitsOf(model), parent), Model(model)
{
    setObjectName(QString::fromLatin1(model.unit).toUpper() + QStringLiteral("Form"));
    buildTemperatureControls();
    buildTemperatureMenus();
}

// The overlay is created before Image1, so as a later sibling Image1 is stacked above it. Its
// height is 164 for the ZK7 terminal layout and 159 for any other.
void TTemperatureEditorForm::buildTemperatureControls()
{
    // The overlay lies under the device picture; both are transparent.
    Image1Overlay = new QLabel(ClientArea);
    Image1Overlay->setObjectName(QStringLiteral("Image1Overlay"));
    const bool zk = Model.terminals == TTerminalLayout::ZK7;
    Image1Overlay->setGeometry(QRect(Model.overlayPos, zk ? QSize(98, 164) : QSize(98, 159)));
    Image1Overlay->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1Overlay->hide();
    Image1 = new THoverLabel(ClientArea);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(QRect(Model.devicePicturePos, QSize(125, 140)));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(Image1, &THoverLabel::mouseMoved, this, &TTemperatureEditorForm::Image1MouseMove);
    connect(Image1, &THoverLabel::mouseLeft, this, &TTemperatureEditorForm::Image1MouseLeave);

    // The diagram label is exactly diagram::Width x diagram::Height (301 x 173), so the pointer
    // coordinates it reports are the pixel coordinates that diagramHover expects.
    DiagrammImage = new THoverLabel(ClientArea);
    DiagrammImage->setObjectName(QStringLiteral("DiagrammImage"));
    DiagrammImage->setGeometry(QRect(Model.diagramPos, QSize(diagram::Width, diagram::Height)));
    connect(DiagrammImage, &THoverLabel::mouseMoved, this, &TTemperatureEditorForm::DiagrammImageMouseMove);
    connect(DiagrammImage, &THoverLabel::mouseLeft, this, &TTemperatureEditorForm::DiagrammImageMouseLeave);
    ValueLabel = new QLabel(ClientArea);
    ValueLabel->setObjectName(QStringLiteral("ValueLabel"));
    ValueLabel->setGeometry(QRect(Model.valueLabelPos, QSize(303, 16)));
    ValueLabel->setAlignment(Qt::AlignCenter);

    // PCLabel is only created inside this block, so a non-null PCLabel also means that both DIP
    // pictures exist.
    if (Model.hasDipPictures) {
        ImageDipS1 = new QLabel(ClientArea);
        ImageDipS1->setObjectName(QStringLiteral("ImageDipS1"));
        ImageDipS1->setGeometry(476, 416, DipImageWidth, DipImageHeight);
        ImageDipS2 = new QLabel(ClientArea);
        ImageDipS2->setObjectName(QStringLiteral("ImageDipS2"));
        ImageDipS2->setGeometry(620, 416, DipImageWidth, DipImageHeight);
        LabelS1 = new QLabel(QStringLiteral("S1"), ClientArea);
        LabelS1->setObjectName(QStringLiteral("LabelS1"));
        LabelS1->move(460, 440);
        LabelS2 = new QLabel(QStringLiteral("S2"), ClientArea);
        LabelS2->setObjectName(QStringLiteral("LabelS2"));
        LabelS2->move(604, 440);
        if (Model.dipHighlightsPcMode) {
            PCLabel = new QLabel(ClientArea);
            PCLabel->setObjectName(QStringLiteral("PCLabel"));
            PCLabel->setGeometry(448, 400, 303, 16);
            PCLabel->setAlignment(Qt::AlignCenter);
            PCLabel->hide();
        }
    }
}

// The title font is the label's own font, made bold and 1.25 times as large, e.g. 8 pt becomes 10
// pt.
void TTemperatureEditorForm::buildTitleLabel()
{
    Label1 = placeLabel(ClientArea, "Label1", 20, 14);
    QFont bold = Label1->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    Label1->setFont(bold);
    Label1->resize(420, 24);
}

// Warning labels start hidden; showSpanWarning shows them.
QLabel *TTemperatureEditorForm::buildWarningLabel(QWidget *parent, const char *name, const QRect &place,
                                                  const QString &text)
{
    auto *l = placeControl(new QLabel(text, parent), name, place.x(), place.y(), place.width(), place.height());
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    l->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    l->hide();
    return l;
}

// Both rows use the same y and the same columns, so they share one place on the form; showLineRow
// picks which one is visible.
void TTemperatureEditorForm::buildLineRow(int y, const QString &lineCaption, const QString &ohm,
                                          const QString &manualCaption, const QString &unit)
{
    QWidget *area = ClientArea;
    Label142 = placeLabel(area, "Label142", 20, y, lineCaption);
    // The design's "0,0", written as the system writes numbers.
    EditOfs2Wire = placeControl(new QLineEdit(LineRowText(0.0), area), "EditOfs2Wire", 230, y - 4, 70, 24);
    Label144 = placeLabel(area, "Label144", 306, y, ohm);
    Label143 = placeLabel(area, "Label143", 20, y, manualCaption);
    EditManTemp = placeControl(new QLineEdit(LineRowText(0.0), area), "EditManTemp", 230, y - 4, 70, 24);
    Label145 = placeLabel(area, "Label145", 306, y, unit);
    for (QWidget *w : std::initializer_list<QWidget *>{Label142, EditOfs2Wire, Label144, Label143, EditManTemp, Label145})
        w->hide();
    // textEdited fires only for user typing, not for setText, so showing a record value never sets
    // the typed flags.
    connect(EditOfs2Wire, &QLineEdit::textEdited, this, [this] {
        m_lineOffsetTyped = true;
        EditOfs2WireChange();
    });
    connect(EditManTemp, &QLineEdit::textEdited, this, [this] {
        m_manualTemperatureTyped = true;
        EditOfs2WireChange();
    });
}

// Each caption, unit label and edit is shown or hidden together with its row.
void TTemperatureEditorForm::showLineRow(bool lineResistance, bool manualTemperature)
{
    for (QWidget *w : std::initializer_list<QWidget *>{Label142, Label144, EditOfs2Wire})
        w->setVisible(lineResistance);
    for (QWidget *w : std::initializer_list<QWidget *>{Label143, Label145, EditManTemp})
        w->setVisible(manualTemperature);
}

QString TTemperatureEditorForm::LineRowText(double value) { return SystemPrecisionNumber(value, 1, 5); }

// EditOfs2WireChange is only reached from the textEdited handlers, so at least one flag is already
// set when it runs.
void TTemperatureEditorForm::EditOfs2WireChange()
{
    // A value nobody typed keeps its bytes: a Z81K74100 gives them back to
    // the device as it read them, an unset FF FF FF FF included.
    if (m_lineOffsetTyped)
        DeviceData.PcSet.LineOffset = typedNumber(EditOfs2Wire->text());
    // The manual temperature is converted from the display unit back into the record's unit. The
    // line offset is stored as typed, and unreadable text becomes 0 in both cases.
    if (m_manualTemperatureTyped)
        DeviceData.PcSet.ManualTemperature = FromDisplayUnit(typedNumber(EditManTemp->text()));
    markUserChange();
}

// The selector names the widget's own class, e.g. "QDoubleSpinBox { ... }", so the colour applies
// to that widget alone. An empty sheet restores the default look.
void TTemperatureEditorForm::showSpanWarning(QLabel *warning, QWidget *start, QWidget *end, bool tooSmall)
{
    warning->setVisible(tooSmall);
    for (QWidget *w : {start, end}) {
        // $C1BCFF in the design's blue-green-red order.
        const QString colour = QString::fromLatin1(w->metaObject()->className())
                               + QStringLiteral(" { background: rgb(255, 188, 193); }");
        w->setStyleSheet(tooSmall ? colour : QString());
    }
}

// idle means no chain is running. Example: while a chain runs with a writable record, only
// SaveButton stays enabled. When menusNeedWritable is false, the save and load menus follow idle
// alone.
void TTemperatureEditorForm::enableTransferControls(bool writable, bool menusNeedWritable)
{
    const bool idle = !ChainRunning();
    const bool menus = idle && (writable || !menusNeedWritable);
    PutButton->setEnabled(idle && writable);
    MenuDeviceSave->setEnabled(menus);
    MenuDeviceLoad->setEnabled(menus);
    SaveButton->setEnabled(writable);
    GetButton->setEnabled(idle);
}

// Each combo is set only when the model has it.
void TTemperatureEditorForm::InitialSelections()
{
    if (SensorCombo)
        setComboIndex(SensorCombo, 0);
    if (KompensationComboBox)
        setComboIndex(KompensationComboBox, 0);
}

// adjustSize makes the label fit the new text's width.
void setLabelText(QLabel *l, const QString &text)
{
    l->setText(text);
    l->adjustSize();
}

// Text that cannot be read as a number becomes 0.
float typedNumber(const QString &text) { return float(ReadTypedNumber(text).value_or(0.0)); }

void TTemperatureEditorForm::buildTemperatureMenus()
{
    if (Model.hasSimulation) {
        MenuItem13 = new QAction(QStringLiteral("Simulation ..."), this);
        MenuItem13->setObjectName(QStringLiteral("MenuItem13"));
        MenuItem13->setIcon(namedIcon("ICON_SIM"));
        MenuGeraet->addAction(MenuItem13);
        connect(MenuItem13, &QAction::triggered, this, [this] { MenuItem13Click(); });
    }
    // The two unit items are checkable but are not in an exclusive group, so tickUnitItems keeps
    // exactly one of them checked. Both items call MenuItem18Click, which tells them apart by
    // sender.
    if (Model.hasUnitMenu) {
        MenuItem17 = new QAction(this);
        MenuItem17->setSeparator(true);
        MenuItem17->setObjectName(QStringLiteral("MenuItem17"));
        MenuItem10->addAction(MenuItem17);
        MenuItem18 = new QAction(QString::fromUtf8(TemperatureUnitText[0]), this);
        MenuItem18->setObjectName(QStringLiteral("MenuItem18"));
        MenuItem19 = new QAction(QString::fromUtf8(TemperatureUnitText[1]), this);
        MenuItem19->setObjectName(QStringLiteral("MenuItem19"));
        for (QAction *a : std::array{MenuItem18, MenuItem19}) {
            a->setCheckable(true);
            MenuItem10->addAction(a);
        }
        MenuItem18->setChecked(true);
        connect(MenuItem18, &QAction::triggered, this, [this] { MenuItem18Click(MenuItem18); });
        connect(MenuItem19, &QAction::triggered, this, [this] { MenuItem18Click(MenuItem19); });
    }
}

// The unit is reset before the base FormCreate and before tickUnitItems, so the menu ticks show
// unit 0.
void TTemperatureEditorForm::FormCreate()
{
    if (Model.resetsUnitToCelsius && CoreForm)
        CoreForm->TemperatureUnit = 0;
    TEditorForm::FormCreate();
    tickUnitItems();
    Diagram.DiagramValid = false;
    // User edits pass true, so the spin value is copied into the record. Other callers pass false
    // and only refresh.
    if (QDoubleSpinBox *start = RangeStartEdit())
        onUserEdit(start, this, [this] { AnfangFloatSpinEditChange(true); });
    if (QDoubleSpinBox *end = RangeEndEdit())
        onUserEdit(end, this, [this] { EndFloatSpinEditChange(true); });
    // The item hint is attached only to the sensor combo, and only when the model asks for one.
    if (Model.hasItemHint) {
        ItemHint = new TComboItemHint(this);
        if (QComboBox *box = SensorComboBox())
            ItemHint->attach(box, [this](int item) { return SensorItemHint(item); });
    }
}

void TTemperatureEditorForm::tickUnitItems()
{
    if (!MenuItem18)
        return;
    // Without CoreForm the unit counts as 0.
    const int unit = CoreForm ? CoreForm->TemperatureUnit : 0;
    MenuItem18->setChecked(unit == 0);
    MenuItem19->setChecked(unit == 1);
}

QString TTemperatureEditorForm::MeasuringPointText() const { return text16Trimmed(DeviceData.MeasuringPoint); }

void TTemperatureEditorForm::SetMeasuringPoint(const QString &text)
{
    // When the text is still exactly what ShowMeasuringPoint displayed, the record keeps its
    // original bytes, control characters included. Only edited text is converted anew.
    DeviceData.MeasuringPoint = m_shownTag.standsFor(text) ? m_shownTag.bytes() : text16FromString(text);
}

void TTemperatureEditorForm::ShowMeasuringPoint()
{
    // As the limit-value windows show a tag: a control character as a blank.
    // The record keeps its bytes until the user edits the tag: showing it is no edit.
    const QSignalBlocker showing(EditMessStelle);
    // The blocker keeps setText from firing the change handler, which would otherwise write the
    // blanked text back into the record.
    const QString shown = shownText(text16Trimmed(DeviceData.MeasuringPoint));
    EditMessStelle->setText(shown);
    m_shownTag.show(DeviceData.MeasuringPoint, shown);
}

// Setting item 0 quietly first means the second setItemIndex is a change from item 0, so the
// group's change handling runs even when index was already selected before.
void TTemperatureEditorForm::showRecordItem(RadioGroup *group, int index)
{
    {
        const QSignalBlocker quiet(group);
        group->setItemIndex(0);
    }
    group->setItemIndex(index);
}

// The spin box clamps the value to its limits. When that happens the record takes the clamped
// value back. Example: a field shown as 900 in a box with a maximum of 850 becomes
// FromDisplayUnit(850).
void TTemperatureEditorForm::ShowRangeValue(QDoubleSpinBox *edit, float &celsius)
{
    const double shown = ToDisplayUnit(celsius);
    setSpinValue(edit, shown);
    if (shown < edit->minimum() || shown > edit->maximum())
        celsius = FromDisplayUnit(float(edit->value()));
}

// The limits are set before the value, so the value is clamped to lo..hi. The negated test also
// catches NaN, which compares false; a NaN field is then replaced by the spin box's value.
void TTemperatureEditorForm::setRangeFromRecord(QDoubleSpinBox *edit, float &field, double lo, double hi)
{
    setSpinRange(edit, 1, lo, hi);
    const double shown = ToDisplayUnit(field);
    setSpinValue(edit, shown);
    if (!(shown >= lo && shown <= hi))
        field = FromDisplayUnit(float(edit->value()));
}

void TTemperatureEditorForm::AnfangFloatSpinEditChange(bool userEdit)
{
    if (userEdit)
        DeviceData.PcSet.RangeStart = FromDisplayUnit(float(RangeStartEdit()->value()));
    markUserChange();
    RefreshAll();
}

void TTemperatureEditorForm::EndFloatSpinEditChange(bool userEdit)
{
    if (userEdit)
        DeviceData.PcSet.RangeEnd = FromDisplayUnit(float(RangeEndEdit()->value()));
    markUserChange();
    RefreshAll();
}

// 0 and 100 are written in the record's unit and then clamped to what the spin boxes allow.
void TTemperatureEditorForm::InitialRange()
{
    QDoubleSpinBox *start = RangeStartEdit();
    QDoubleSpinBox *end = RangeEndEdit();
    if (!start || !end)
        return;
    DeviceData.PcSet.RangeStart = 0.0f;
    DeviceData.PcSet.RangeEnd = 100.0f;
    ShowRangeValue(start, DeviceData.PcSet.RangeStart);
    ShowRangeValue(end, DeviceData.PcSet.RangeEnd);
}

// The start file is loaded after the defaults, so its record replaces them. RecordToControls runs
// only when a file was loaded, and RefreshAll runs in both cases.
void TTemperatureEditorForm::StartupTick()
{
    LoadDevicePictures();
    ApplyLanguage();
    InitialSelections();
    SensorComboBoxChange();
    openLinkAtStart();
    InitialRange();
    if (loadStartFile())
        RecordToControls();
    RefreshAll();
    finishStartup();
}

// Returns an empty string on success and the load message otherwise. The typed flags are cleared
// only on success, so loaded bytes are written back unchanged until the user types.
QString TTemperatureEditorForm::ReadDataFile(const QString &fileName)
{
    const TLoadResult result = loadTemperatureFile(fileName, fileModelOf(Model), DeviceData);
    if (result != TLoadResult::Loaded)
        return loadResultMessage(result).text();
    m_lineOffsetTyped = m_manualTemperatureTyped = false;
    return {};
}

void TTemperatureEditorForm::AfterReadShown() { m_lineOffsetTyped = m_manualTemperatureTyped = false; }

QByteArray TTemperatureEditorForm::FileBytes() { return buildTemperatureFile(fileModelOf(Model), DeviceData); }

// Copies only the five identity fields; all other record fields keep their values.
void TTemperatureEditorForm::TakeIdentity(TDeviceData &d)
{
    d.DeviceType = DeviceIdentity.DeviceType;
    d.Variant = DeviceIdentity.Variant;
    d.OemNumber = DeviceIdentity.OemNumber;
    d.HardwareLetter = DeviceIdentity.HardwareLetter;
    d.Firmware = DeviceIdentity.Firmware;
}

// With no link or no port the status stays untouched. A failed identification sets Status to 1
// before the failure is signalled.
bool TTemperatureEditorForm::deviceAnswered()
{
    if (!ModbusForm || ModbusForm->PortName == kNoPort) {
        PopupForm->signalFailure();
        return false;
    }
    if (!IdentifyDevice()) {
        DeviceData.Status = 1;
        PopupForm->signalFailure();
        return false;
    }
    return true;
}

// Status is 2 when the variant's high bit is set and 0 otherwise. The method always returns false,
// so callers can return its result directly.
bool TTemperatureEditorForm::refuseDevice()
{
    DeviceData.Status = (DeviceIdentity.Variant & 0x80) ? 2 : 0;
    PopupForm->signalFailure();
    return false;
}

// The read is refused before any transfer when a chain is running, when the user cancels the save
// question, or when there is no popup. With identityWithChain set, an accepted device's identity
// is not copied here.
bool TTemperatureEditorForm::BeginDeviceRead(const QString &actionLine, bool identityWithChain)
{
    if (ChainRunning() || !AskSaveData() || !PopupForm)
        return false;
    PopupForm->setStatusSource(this, [] { return int(DeviceData.Status); });
    PopupForm->beginTransfer(actionLine);
    if (!deviceAnswered())
        return false;
    const bool accepted = identifiedAs(Model.deviceType, Model.variant);
    // The identity goes into the record for a refused device too: it tells
    // which device was found.
    if (!accepted || !identityWithChain)
        TakeIdentity(DeviceData);
    if (!accepted)
        return refuseDevice();
    DeviceData.Status = 1;
    return true;
}

// Unlike a read, a write does not ask to save first.
bool TTemperatureEditorForm::BeginDeviceWrite(const QString &actionLine)
{
    if (ChainRunning() || !PopupForm)
        return false;
    PopupForm->setStatusSource(this, [] { return int(DeviceData.Status); });
    PopupForm->beginTransfer(actionLine);
    // Any slave at the address would take the parameters: only this model gets them.
    if (!deviceAnswered())
        return false;
    if (!identifiedAs(Model.deviceType, Model.variant))
        return refuseDevice();
    return true;
}

// A failure here leaves the record's status as it is. pcMode is only set once the device has been
// identified. Outside PC mode, the popup's timer is paused and its bar set to half while the
// warning is shown.
bool TTemperatureEditorForm::BeginStartedWrite(const QString &actionLine, const QString &dipWarning, bool &pcMode)
{
    if (ChainRunning() || !PopupForm)
        return false;
    PopupForm->setStatusSource(this, [] { return int(DeviceData.Status); });
    PopupForm->beginTransfer(actionLine, true);
    if (!PopupForm->waitForStart())
        return false;
    if (!ModbusForm || ModbusForm->PortName == kNoPort || !IdentifyDevice()
        || !identifiedAs(Model.deviceType, Model.variant)) {
        PopupForm->signalFailure(); // the record's status stays as it is
        return false;
    }
    pcMode = DeviceIdentity.ModeByte == 1;
    if (!pcMode) {
        PopupForm->Timer1->stop();
        PopupForm->setBarPosition(TPopupForm::BarMaximum / 2);
        showMessage(this, dipWarning, QMessageBox::Warning);
        PopupForm->Timer1->start();
    }
    return true;
}

// The mode stored here decides whether RefusedSetting checks the written record at all.
bool TTemperatureEditorForm::RecordWritable(bool pcMode)
{
    m_writeInPcMode = pcMode;
    return !RefuseUnsendableSetting();
}

QString TTemperatureEditorForm::RefusedSetting() const
{
    // Off PC mode the device takes the measuring point alone, which holds anything.
    return m_writeInPcMode ? recordRefusal(WrittenRecord()) : QString();
}

QString TTemperatureEditorForm::FileRefusedSetting() const { return recordRefusal(DeviceData); }

// The model's own rule is checked first; the typed-value checks apply only to fields the user
// edited. An empty result means nothing is refused.
QString TTemperatureEditorForm::recordRefusal(const TDeviceData &record) const
{
    if (const char *broken = temperatureBrokenRule(fileModelOf(Model), record))
        return SettingLabel(broken);
    // A value the user typed is a number, whatever the model's rules allow
    // for bytes that came from a device or a file.
    if (m_lineOffsetTyped && !std::isfinite(record.PcSet.LineOffset))
        return SettingLabel("PcSet.LineOffset");
    if (m_manualTemperatureTyped && !std::isfinite(record.PcSet.ManualTemperature))
        return SettingLabel("PcSet.ManualTemperature");
    return {};
}

// Captions are used so the refusal names the field as the window shows it. A missing label gives
// an empty string.
QString TTemperatureEditorForm::SettingLabel(const char *field) const
{
    const QByteArrayView f(field);
    QLabel *label = Label2; // the sensor block's other values
    if (f == "PcSet.RangeStart" || f == "PcSet.RangeEnd")
        label = Label4;
    else if (f == "PcSet.LineOffset" && Label142)
        label = Label142;
    else if (f == "PcSet.ManualTemperature" && Label143)
        label = Label143;
    return label ? labelCaption(label->text()) : QString();
}

// Example: " Sensor :: " is trimmed to "Sensor ::", both colons are chopped, and the trailing
// blank is trimmed away, giving "Sensor".
QString labelCaption(const QString &text)
{
    QString caption = text.trimmed();
    while (caption.endsWith(u':'))
        caption.chop(1);
    return caption.trimmed();
}

// Here the help folder is the unit name as it stands, not upper-cased as in traitsOf. Without a
// port, mwTemp becomes the status panel's trimmed text in parentheses, e.g. "x" becomes "(x)".
TServiceLaunch TTemperatureEditorForm::DiagnosisLaunch() const
{
    TServiceLaunch launch = TEditorForm::DiagnosisLaunch();
    launch.HelpFolder = QString::fromLatin1(Model.unit);
    const QString port = ModbusForm ? ModbusForm->PortName : kNoPort;
    if (port == kNoPort && CoreForm && CoreForm->StatusPanel1)
        launch.mwTemp = u'(' + CoreForm->StatusPanel1->text().trimmed() + u')';
    return launch;
}

// A simulation never passes the status text, even when no port is open.
void TTemperatureEditorForm::MenuItem13Click()
{
    TServiceLaunch launch = DiagnosisLaunch();
    launch.kind = TServiceLaunch::Simulation;
    launch.mwTemp.clear();
    launchService(launch);
}

// A sender of MenuItem19 selects unit 1, and any other sender selects 0. SensorComboBoxChange then
// runs again so the controls take the new unit.
void TTemperatureEditorForm::MenuItem18Click(QObject *sender)
{
    if (CoreForm)
        CoreForm->TemperatureUnit = sender == MenuItem19 ? 1 : 0;
    tickUnitItems();
    if (QComboBox *box = SensorComboBox())
        box->setFocus();
    SensorComboBoxChange();
}

// The overlay stays hidden until the pointer moves over the device picture.
void TTemperatureEditorForm::LoadDevicePictures()
{
    Image1->setPixmap(picturePixmap(QString::fromLatin1(Model.devicePicture)));
    Image1Overlay->hide();
    Image1Overlay->setPixmap(picturePixmap(QString::fromLatin1(Model.overlayPicture)));
}

// Terminal 0 means no terminal under the pointer. The last hint text is kept, but the tooltip is
// cleared.
void TTemperatureEditorForm::Image1MouseMove(int x, int y)
{
    Image1Overlay->show();
    const int terminal = terminalAt(Model.terminals, x, y);
    if (terminal != 0) {
        Image1Hint = terminalHint(terminal);
        Image1ShowHint = true;
    } else {
        Image1ShowHint = false; // the text stays
    }
    Image1->setToolTip(Image1ShowHint ? Image1Hint : QString());
}

void TTemperatureEditorForm::Image1MouseLeave()
{
    Image1Hint.clear();
    Image1ShowHint = false;
    Image1->setToolTip(QString());
    Image1Overlay->hide();
    // Clearing ValueLabel here depends on the model; the diagram hover clears it on its own leave.
    if (Model.clearsValueOnPictureLeave)
        ValueLabel->clear();
}

// Validity is cleared first, so when DiagramInputs gives nothing the hover shows no values, while
// the pixmap already shown stays. The window's background colour fills the picture.
void TTemperatureEditorForm::DrawTransferDiagram()
{
    Diagram.DiagramValid = false;
    const std::optional<TDiagramInputs> inputs = DiagramInputs();
    if (!inputs)
        return;
    Diagram = computeTransferDiagram(*inputs);
    DiagramPicture = drawTransferDiagram(Diagram, palette().color(QPalette::Window));
    DiagrammImage->setPixmap(QPixmap::fromImage(DiagramPicture));
}

void TTemperatureEditorForm::DiagrammImageMouseMove(int x, int y)
{
    // diagramHover returns nothing outside the plot or for an invalid curve, and the label is then
    // emptied.
    const std::optional<TDiagramHover> hover = diagramHover(Diagram, x, y);
    ValueLabel->setText(hover ? DiagramValueCaption(*hover) : QString());
}

void TTemperatureEditorForm::DiagrammImageMouseLeave() { ValueLabel->clear(); }

// Does nothing when the model has no DIP pictures. The decoder is chosen by dipHighlightsPcMode,
// and only S1 gets a highlight. The pictures are also kept for the report.
void TTemperatureEditorForm::UpdateDipDisplay()
{
    if (!ImageDipS1)
        return;
    const uint32_t word = ComputeDipCode();
    const TDipDisplay d = Model.dipHighlightsPcMode ? zkDipDisplay(word) : z81kDipDisplay(word);
    if (PCLabel)
        PCLabel->setVisible(d.pcLabelVisible);
    DipS1Picture = drawDipSwitches(d.s1Bits, d.s1Highlight);
    DipS2Picture = drawDipSwitches(d.s2Bits, 0);
    ImageDipS1->setPixmap(QPixmap::fromImage(DipS1Picture));
    ImageDipS2->setPixmap(QPixmap::fromImage(DipS2Picture));
}

} // namespace pv
