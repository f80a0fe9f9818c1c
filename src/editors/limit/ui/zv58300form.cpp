/*
 * Builds the ZV58300 limit editor: its own controls (input range, unit, hysteresis, teach-in, NE43
 * picture) placed beside the shared TLimitSettingsControls, and the window TZV58300Form that maps
 * them to the record. settings() gathers every control into a TZV58300Settings value, and
 * showSettings() puts one back and remembers it as m_record. ComputeDipCode and RefreshAll hand
 * that value to the core (computeDipCode, connectionPicture, switchingDiagram), and the shared
 * controls draw the results. The unit tags m_minTag, m_maxTag and m_hystTag record which unit each
 * edit's number is in, so a unit change converts each edit once. The window maps parameters
 * through settingsToParameters and parametersToSettings and calls FormCreate only after everything
 * is built.
 */
#include "editors/limit/ui/zv58300form.h"

#include "common/ui/editorlaunch.h"
#include "common/ui/controls.h"
#include "common/catalogue.h"
#include "common/utils.h"
#include "editors/limit/limitdip.h"
#include "editors/limit/limitsettings_texts.h"
#include "editors/limit/zv58300_texts.h"
#include "editors/frame/ui/pictures.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace pv {

using namespace zv58300;
using limit::TLimitModel;
using limit::TSetting;

// Both this object and the shared controls are children of the client area, and the model's
// controls sit on the shared Page1 at fixed positions.
TZV58300Controls::TZV58300Controls(QWidget *area)
    : QObject(area), Shared(new TLimitSettingsControls(TLimitModel::ZV58300, area))
{
    QWidget *page = Shared->Page1;
    EingangComboBox = placeControl(new ReadableComboBox(page), "EingangComboBox", 8, 22, 196, 26);
    // As many rows are visible as there are input ranges, so the whole list opens without
    // scrolling.
    EingangComboBox->setMaxVisibleItems(InputRangeCount);
    EingangComboBox->addItems(inputRangeItems(CurrentLanguage));
    setComboIndex(EingangComboBox, 0);
    Label31 = placeLabel(page, "Label31", 216, 4, rseinheit);
    ComboBoxMWZ = placeControl(new ReadableComboBox(page), "ComboBoxMWZ", 216, 22, 96, 26);
    ComboBoxMWZ->addItems({QStringLiteral("%"), QStringLiteral("mA")});
    setComboIndex(ComboBoxMWZ, UnitPercent);

    // With keyboard tracking off, the edit reports a new value only when typing ends (Enter or
    // focus loss), not on each keystroke.
    FloatSpinEditHyst = placeControl(new NumberSpinBox(page), "FloatSpinEditHyst", 180, 102, 84, 26);
    FloatSpinEditHyst->setKeyboardTracking(false);
    Label11 = placeLabel(page, "Label11", 268, 106, QStringLiteral("%"));
    // The shared unit labels start as "%", matching the percent unit chosen above.
    for (QLabel *l : {Shared->Label8, Shared->Label9}) {
        l->setText(QStringLiteral("%"));
        l->adjustSize();
    }

    TeachInGroupBox = placeControl(new QGroupBox(rsteachin, page), "TeachInGroupBox", 4, 166, 328, 56);
    auto *row = new QHBoxLayout(TeachInGroupBox);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    RadioButtonTeachInOFF = new QRadioButton(rsaus, TeachInGroupBox);
    RadioButtonTeachInOFF->setObjectName(QStringLiteral("RadioButtonTeachInOFF"));
    RadioButtonTeachIN1 = new QRadioButton(rsschaltpunkt, TeachInGroupBox);
    RadioButtonTeachIN1->setObjectName(QStringLiteral("RadioButtonTeachIN1"));
    RadioButtonTeachIN2 = new QRadioButton(rsminmaxgrenzwerte, TeachInGroupBox);
    RadioButtonTeachIN2->setObjectName(QStringLiteral("RadioButtonTeachIN2"));
    TeachInGroup = new RadioButtonGroup(this);
    for (QRadioButton *b : {RadioButtonTeachInOFF, RadioButtonTeachIN1, RadioButtonTeachIN2}) {
        row->addWidget(b);
        TeachInGroup->addButton(b);
    }
    row->addStretch();
    TeachInGroup->setItemIndex(TeachInOff);

    // Stays hidden until a switching diagram reports ne43 (see DrawSwitchingDiagram).
    SchaltpunkteImageNE43 = placeControl(new QLabel(page), "SchaltpunkteImageNE43", 12, 237, limit::DiagramWidth,
                                  limit::DiagramHeight);
    SchaltpunkteImageNE43->setPixmap(picturePixmap(QStringLiteral("IDB_NE43")));
    SchaltpunkteImageNE43->hide();
    LabelNE43 = placeLabel(page, "LabelNE43", 12, 326, rsne43relaisoff);
    LabelNE43->hide();

    // Design state: MIN alarm at 50 % with 0.2 %, the edits' limits by the first refresh.
    setSpinRange(Shared->FloatSpinEditMin, 3, -150, 150);
    setSpinRange(Shared->FloatSpinEditMax, 3, -150, 150);
    setSpinRange(FloatSpinEditHyst, 3, -150, 150);
    setSpinValue(Shared->FloatSpinEditMin, 50);
    setSpinValue(Shared->FloatSpinEditMax, 100);
    setSpinValue(FloatSpinEditHyst, 0.2);
    Shared->AlarmRadioGroup->setItemIndex(AlarmMin);
    // The hooks are set before any handler is connected, because userChange and storeDipCode call
    // them.
    Shared->refreshAll = [this] { RefreshAll(); };
    Shared->computeDipCode = [this] { return ComputeDipCode(); };

    // Order matters: the edits get the new row's limits and the record's converted values first,
    // then EingangComboBoxChange stores the DIP word and redraws from values the new range holds.
    onUserChoice(EingangComboBox, this, [this] {
        Shared->Touched.touch(TSetting::Input);
        EditsToChosenRange();
        EingangComboBoxChange();
    });
    // ComboBoxMWZChange already redraws, so the hook only marks the window. It is checked because
    // connectControls sets it only after this constructor returns.
    onUserChoice(ComboBoxMWZ, this, [this] {
        Shared->Touched.touch(TSetting::Unit);
        ComboBoxMWZChange();
        if (Shared->onUserChange)
            Shared->onUserChange();
    });
    const std::pair<QDoubleSpinBox *, TSetting> edits[] = {{Shared->FloatSpinEditMin, TSetting::Min},
                                                           {Shared->FloatSpinEditMax, TSetting::Max},
                                                           {FloatSpinEditHyst, TSetting::Hyst}};
    // Each edit marks its own setting as touched. Only the two points clear m_bothLimitsOff; the
    // hysteresis leaves it.
    for (const auto &edit : edits)
        onUserEdit(edit.first, this, [this, e = edit.first, setting = edit.second] {
            if (e != FloatSpinEditHyst)
                m_bothLimitsOff = false; // the user set a limit: it counts
            Shared->userChange(setting);
        });
    connect(Shared->AlarmRadioGroup, &RadioGroup::itemClicked, this, [this] { AlarmRadioGroupClick(); });
    connect(Shared->WirkrichtungRadioGroup, &RadioGroup::itemClicked, this,
            [this] { WirkrichtungRadioGroupClick(); });
    connect(TeachInGroup, &RadioButtonGroup::itemClicked, this, [this] { Shared->userChange(); });
    // This marks teach-in as touched on clicks, apart from the userChange connection above.
    Shared->touchOnClick(TeachInGroup, TSetting::TeachIn);
}

// ---- what the controls show ----

TZV58300Settings TZV58300Controls::settings() const
{
    TZV58300Settings s;
    s.inputRow = EingangComboBox->currentIndex();
    // Any unit index other than UnitPhysical reads as percent.
    s.unit = ComboBoxMWZ->currentIndex() == UnitPhysical ? UnitPhysical : UnitPercent;
    s.min = Shared->FloatSpinEditMin->value();
    s.max = Shared->FloatSpinEditMax->value();
    s.hyst = FloatSpinEditHyst->value();
    s.alarm = Shared->alarm();
    s.contact = Shared->contact();
    // A group with no item chosen (index below zero) reads as teach-in off.
    s.teachIn = TeachInGroup->itemIndex() < 0 ? TeachInOff : TeachInGroup->itemIndex();
    // This flag lives only in this object, not in any control.
    s.bothLimitsOff = m_bothLimitsOff;
    s.delayMode = Shared->delayMode();
    s.times = Shared->times();
    s.fault = Shared->fault();
    return s;
}

// Limits are set before values, so a value is not clamped to the old row's or unit's limits.
void TZV58300Controls::showSettings(const TZV58300Settings &s)
{
    setComboIndex(EingangComboBox, s.inputRow);
    // The row is read back from the combo, so limits and unit text follow what the combo really
    // shows.
    const int row = EingangComboBox->currentIndex();
    setComboIndex(ComboBoxMWZ, s.unit);
    ComboBoxMWZ->setItemText(UnitPhysical, physicalUnitText(row));
    const TValueRange r = valueRange(row, s.unit);
    setSpinRange(Shared->FloatSpinEditMin, r.decimals, r.minimum, r.maximum);
    setSpinRange(Shared->FloatSpinEditMax, r.decimals, r.minimum, r.maximum);
    setSpinRange(FloatSpinEditHyst, r.decimals, r.hystMinimum, r.hystMaximum);
    setSpinValue(Shared->FloatSpinEditMin, s.min);
    setSpinValue(Shared->FloatSpinEditMax, s.max);
    setSpinValue(FloatSpinEditHyst, s.hyst);
    // The edits now hold values in s.unit, so a later unit change converts from that unit.
    m_minTag = m_maxTag = m_hystTag = s.unit;
    setUnitTexts();
    m_record = s;
    // From here, showsRecord answers true for every setting the user has not touched.
    m_recordShown = true;

    // The times go in before the mode is chosen, so laying out the mode shows the record's times.
    Shared->setTimes(s.times);
    setComboIndex(Shared->DelayComboBox, s.delayMode);
    Shared->DelayComboBoxChange();

    Shared->AlarmRadioGroup->setItemIndex(s.alarm);
    m_bothLimitsOff = s.bothLimitsOff;
    Shared->WirkrichtungRadioGroup->setItemIndex(s.contact);
    TeachInGroup->setItemIndex(s.teachIn);
    Shared->setFault(s.fault);
    Shared->showFirstPages();
    // Redraws once all the controls hold the record.
    RefreshAll();
}

// ---- roles ----

void TZV58300Controls::SetCaptions()
{
    Shared->SetCaptions();
    Label31->setText(rseinheit);
    Label31->adjustSize();
    TeachInGroupBox->setTitle(rsteachin);
    RadioButtonTeachInOFF->setText(rsaus);
    RadioButtonTeachIN1->setText(rsschaltpunkt);
    RadioButtonTeachIN2->setText(rsminmaxgrenzwerte);
    LabelNE43->setText(rsne43relaisoff);
    LabelNE43->adjustSize();

    // Refilling the combo with texts in the new language would lose the choice, so the row is
    // saved and restored.
    const int row = EingangComboBox->currentIndex();
    EingangComboBox->clear();
    EingangComboBox->addItems(inputRangeItems(CurrentLanguage));
    setComboIndex(EingangComboBox, row);
    // The labels under the diagram carry texts of the language too.
    DrawSwitchingDiagram();
}

void TZV58300Controls::EingangComboBoxChange()
{
    // The DIP word goes into the record before the unit item's text and the edits follow the new
    // row.
    Shared->storeDipCode();
    ComboBoxMWZ->setItemText(UnitPhysical, physicalUnitText(EingangComboBox->currentIndex()));
    ComboBoxMWZChange();
    Shared->userChange();
}

void TZV58300Controls::setUnitTexts()
{
    const QString unit = ComboBoxMWZ->currentText();
    for (QLabel *l : {Shared->Label8, Shared->Label9, Label11}) {
        l->setText(unit);
        l->adjustSize();
    }
}

// Converts one edit's value to the given unit and updates its tag. It does nothing if the tag
// already names that unit.
void TZV58300Controls::convertSpinUnit(QDoubleSpinBox *edit, int &tag, int unit, bool withOffset, TSetting setting,
                                       double record)
{
    if (tag == unit)
        return;
    // An edit the user did not change shows the record's value in the new
    // unit, not what it held within the old unit's limits.
    const int row = EingangComboBox->currentIndex();
    const double v = showsRecord(setting) ? zv58300::convertSpinUnit(record, row, m_record.unit, unit, withOffset)
                                          : zv58300::convertSpinUnit(edit->value(), row, tag, unit, withOffset);
    // The wide limits let the converted value stand; the unit's own limits come with the next
    // setValueRanges, which RefreshAll reaches through ComputeDipCode.
    setSpinRange(edit, 3, -150, 150);
    setSpinValue(edit, v);
    tag = unit;
}

// Converts all three edits, then RefreshAll sets the unit's limits and redraws, and
// UpdateDipDisplay shows the DIP word again.
void TZV58300Controls::ComboBoxMWZChange()
{
    const int unit = ComboBoxMWZ->currentIndex() == UnitPhysical ? UnitPhysical : UnitPercent;
    setUnitTexts();
    convertSpinUnit(Shared->FloatSpinEditMin, m_minTag, unit, true, TSetting::Min, m_record.min);
    convertSpinUnit(Shared->FloatSpinEditMax, m_maxTag, unit, true, TSetting::Max, m_record.max);
    convertSpinUnit(FloatSpinEditHyst, m_hystTag, unit, false, TSetting::Hyst, m_record.hyst);
    RefreshAll();
    UpdateDipDisplay();
}

void TZV58300Controls::AlarmRadioGroupClick()
{
    TPointEnabling e{};
    // If pointEnabling gives nothing for this alarm, the click changes nothing and the window is
    // not marked.
    if (!pointEnabling(Shared->alarm(), e))
        return;
    m_bothLimitsOff = false;
    // The MIN row (caption, unit label, edit) and the MAX row are enabled as the alarm kind
    // allows.
    for (QWidget *w : {static_cast<QWidget *>(Shared->Label10), static_cast<QWidget *>(Shared->Label8),
                       static_cast<QWidget *>(Shared->FloatSpinEditMin)})
        w->setEnabled(e.min);
    for (QWidget *w : {static_cast<QWidget *>(Shared->Label7), static_cast<QWidget *>(Shared->Label9),
                       static_cast<QWidget *>(Shared->FloatSpinEditMax)})
        w->setEnabled(e.max);
    Shared->userChange();
}

void TZV58300Controls::WirkrichtungRadioGroupClick() { Shared->userChange(); }

// A preset always leaves percent units, a MIN/MAX alarm and teach-in off, with the points taken
// from presetValues for the current row.
void TZV58300Controls::MenuUeberwachungMBClick(int preset)
{
    presetSet(Shared->Touched);
    // The unit is switched (and touched) only when it is not already percent, so the edits are
    // converted before the preset values go in.
    if (ComboBoxMWZ->currentIndex() != UnitPercent) {
        Shared->Touched.touch(TSetting::Unit);
        setComboIndex(ComboBoxMWZ, UnitPercent);
        ComboBoxMWZChange();
    }
    Shared->AlarmRadioGroup->setItemIndex(AlarmMinMax);
    TeachInGroup->setItemIndex(TeachInOff);
    const auto [lo, hi] = presetValues(preset, EingangComboBox->currentIndex());
    setSpinValue(Shared->FloatSpinEditMin, lo);
    setSpinValue(Shared->FloatSpinEditMax, hi);
    m_bothLimitsOff = false;
    // The window sets this hook to write the controls into the record.
    if (onPresetApplied)
        onPresetApplied();
    // The preset changes the values like the user would: it counts as a change.
    Shared->userChange();
}

// The limits and step come from the core's valueRange for the current row and unit; the hysteresis
// has its own limits.
void TZV58300Controls::setValueRanges()
{
    const int row = EingangComboBox->currentIndex();
    const int unit = ComboBoxMWZ->currentIndex() == UnitPhysical ? UnitPhysical : UnitPercent;
    const TValueRange r = valueRange(row, unit);
    const auto limitEdit = [&r](QDoubleSpinBox *e, double minimum, double maximum) {
        setSpinRange(e, r.decimals, minimum, maximum);
        e->setSingleStep(r.increment);
    };
    limitEdit(Shared->FloatSpinEditMin, r.minimum, r.maximum);
    limitEdit(Shared->FloatSpinEditMax, r.minimum, r.maximum);
    limitEdit(FloatSpinEditHyst, r.hystMinimum, r.hystMaximum);
}

void TZV58300Controls::EditsToChosenRange()
{
    const int row = EingangComboBox->currentIndex();
    const int unit = ComboBoxMWZ->currentIndex() == UnitPhysical ? UnitPhysical : UnitPercent;
    const struct {
        QDoubleSpinBox *edit;
        TSetting setting;
        double record; // the shown record's value, in the record's unit
        bool withOffset;
    } edits[] = {{Shared->FloatSpinEditMin, TSetting::Min, m_record.min, true},
                 {Shared->FloatSpinEditMax, TSetting::Max, m_record.max, true},
                 {FloatSpinEditHyst, TSetting::Hyst, m_record.hyst, false}};
    // The new limits go in before any record value is placed within them.
    setValueRanges();
    // The record's value where the new limits hold it, else the limit nearest
    // to it, as a read shows it; which word goes is the core's rule
    // (keepUntouched). An edit the user changed keeps its value within the
    // new limits.
    for (const auto &e : edits)
        if (showsRecord(e.setting))
            setSpinValue(e.edit, zv58300::convertSpinUnit(e.record, row, m_record.unit, unit, e.withOffset));
}

// True only once a record has been shown and only while the user has not touched that setting.
bool TZV58300Controls::showsRecord(TSetting setting) const { return m_recordShown && !Shared->Touched[setting]; }

uint32_t TZV58300Controls::ComputeDipCode()
{
    // The edits' limits follow the unit and the row on every computation.
    setValueRanges();
    return limit::computeDipCode(settings());
}

// Computes the word anew, which also resets the edits' limits, and shows it.
void TZV58300Controls::UpdateDipDisplay() { Shared->UpdateDipDisplay(ComputeDipCode()); }

void TZV58300Controls::RefreshAll()
{
    // The DIP word first: it puts the edits' limits in place, so the pictures
    // show the values as the edits hold them.
    const uint32_t word = ComputeDipCode();
    Shared->showConnectionPicture(limit::connectionPicture(settings()));
    DrawSwitchingDiagram();
    Shared->UpdateDipDisplay(word);
}

void TZV58300Controls::DrawSwitchingDiagram()
{
    const limit::TSwitchingDiagram d = limit::switchingDiagram(settings());
    Shared->showSwitchingDiagram(d);
    // The NE43 picture and its label are shown or hidden together, as the diagram says.
    SchaltpunkteImageNE43->setVisible(d.ne43);
    LabelNE43->setVisible(d.ne43);
}

// ---- the window ----

TZV58300Form::TZV58300Form(QWidget *parent) : TLimitSettingsForm(TLimitModel::ZV58300, parent)
{
    setObjectName(QStringLiteral("ZV58300Form"));
    // The model's controls are built on the window's client area, then their shared part is wired
    // to the modified flags and the DipCode.
    Settings = new TZV58300Controls(ClientArea);
    connectControls(Settings->Shared);
    Settings->onPresetApplied = [this] { ControlsToRecord(); };

    MenuUeberwachung = new QMenu(rsueberwachungeinste, this);
    MenuUeberwachung->setObjectName(QStringLiteral("MenuUeberwachung"));
    // The monitoring menu sits in the device menu just before the diagnosis entry.
    MenuGeraet->insertMenu(MenuDeviceDiag, MenuUeberwachung);
    MenuUeberwachungMB = MenuUeberwachung->addAction(rsmessbereich);
    MenuUeberwachungMB->setObjectName(QStringLiteral("MenuUeberwachungMB"));
    MenuUeberwachungEMB = MenuUeberwachung->addAction(rserweitertermessber);
    MenuUeberwachungEMB->setObjectName(QStringLiteral("MenuUeberwachungEMB"));
    MenuUeberwachungERR = MenuUeberwachung->addAction(rsnamurfehlergrenzen);
    MenuUeberwachungERR->setObjectName(QStringLiteral("MenuUeberwachungERR"));
    for (QAction *a : {MenuUeberwachungMB, MenuUeberwachungEMB, MenuUeberwachungERR})
        connect(a, &QAction::triggered, this, [this, a] { MenuUeberwachungMBClick(a); });

    // Runs last, once every control and menu exists.
    FormCreate();
}

void TZV58300Form::RefreshAll() { Settings->RefreshAll(); }
void TZV58300Form::AlarmRadioGroupClick() { Settings->AlarmRadioGroupClick(); }
// The connection picture is drawn as part of the full redraw.
void TZV58300Form::ShowConnectionPicture() { Settings->RefreshAll(); }

bool TZV58300Form::SelectFirstInput()
{
    // A choice by the program: the input handler waits for the user's.
    setComboIndex(Settings->EingangComboBox, 0);
    return false;
}

void TZV58300Form::MenuUeberwachungMBClick(QObject *sender)
{
    // The extended entry gives PresetExtended, the NAMUR entry PresetNamur, and any other sender
    // PresetRange.
    const int preset = sender == MenuUeberwachungEMB ? PresetExtended
                       : sender == MenuUeberwachungERR ? PresetNamur
                                                       : PresetRange;
    Settings->MenuUeberwachungMBClick(preset);
}

void TZV58300Form::ParametersFromControls(TLimitParameters &p, bool shown)
{
    // Every setting is written first. After a record has been shown, keepUntouched then puts back,
    // for settings the user did not touch, what the untouched window wrote.
    settingsToParameters(Settings->settings(), p);
    if (shown)
        keepUntouched(Settings->Shared->Touched, m_writtenAsShown, p);
}

void TZV58300Form::ShowParameters(TLimitParameters &p)
{
    // Starts from what the controls show and lets parametersToSettings fill it from the
    // parameters.
    TZV58300Settings s = Settings->settings();
    parametersToSettings(p, s);
    Settings->showSettings(s);
    // Stored only after showSettings, so it reflects the values as the controls hold them.
    m_writtenAsShown = writtenAsShown(p, s);
}

void TZV58300Form::SetModelCaptions()
{
    // The model's unit texts are translated first, before the controls' captions are set.
    translateUnit(CurrentLanguage, zv58300::Unit);
    Settings->SetCaptions();
    MenuUeberwachung->setTitle(rsueberwachungeinste);
    MenuUeberwachungMB->setText(rsmessbereich);
    MenuUeberwachungEMB->setText(rserweitertermessber);
    MenuUeberwachungERR->setText(rsnamurfehlergrenzen);
}

// A static registration object that adds this window's factory with the number 7.
static const EditorRegistration zv58300Registration(7, formFactory<TZV58300Form>(ZV58300Form));

} // namespace pv
