/*
 * Builds the controls that the ZV58500 and ZV58700 limit-value editors add to the shared
 * TLimitSettingsControls, and the window that turns them into device parameters and back. The
 * controls read into a TZV585700Settings with settings() and take one with showSettings(). User
 * edits of the input, shunt, mode, filter and value edits report their setting through
 * Shared->Touched or Shared->userChange. RefreshAll redraws the connection picture, the switching
 * diagram and the DIP display from the current settings. The switching-point edits show core
 * values divided by m_scale, which UpdateInputRange derives from the chosen input and shunt. For a
 * record it showed, the form writes the words of settings nobody touched as that record had them;
 * two subclasses fix the model, name the window and register it.
 */
#include "editors/limit/ui/zv585700form.h"

#include "common/ui/editorlaunch.h"
#include "common/catalogue.h"
#include "common/ui/controls.h"
#include "common/utils.h"
#include "editors/limit/limitdip.h"
#include "editors/limit/limitmeaning.h"
#include "editors/limit/limitsettings_texts.h"
#include "editors/limit/zv585700_texts.h"
#include "editors/frame/ui/comboitemhint.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QRadioButton>

namespace pv {

using namespace zv585700;
using limit::TLimitModel;
using limit::TSetting;

namespace {

// The background of a switching-point edit in an overlapping window.
const QColor ConflictColour(0xFF, 0xBC, 0xC1);

} // namespace

// The input combo and the shunt edits are built only for the ZV58500. For the ZV58700 they stay
// nullptr, which is why later code checks EingangComboBox before using any of them. Every starting
// value comes from the model's defaultSettings.
TZV585700Controls::TZV585700Controls(TLimitModel model, QWidget *area)
    : QObject(area), Model(model), Shared(new TLimitSettingsControls(model, area))
{
    QWidget *page = Shared->Page1;
    const bool zv58500 = model == TLimitModel::ZV58500;
    const TZV585700Settings design = defaultSettings(model);

    if (zv58500) {
        EingangComboBox = placeControl(new ReadableComboBox(page), "EingangComboBox", 8, 22, 150, 26);
        // The items are the comma-separated text of the current language, so their order must
        // match the input indices the core uses.
        EingangComboBox->addItems(rseingaenge.text().split(u','));
        setComboIndex(EingangComboBox, Input5A);
        Label39 = placeLabel(page, "Label39", 8, 56, rsexternershunt);
        FloatSpinEditShuntV = placeControl(new NumberSpinBox(page), "FloatSpinEditShuntV", 106, 52, 62, 24);
        Label40 = placeLabel(page, "Label40", 171, 56, QStringLiteral("mV"));
        Label42 = placeLabel(page, "Label42", 194, 56, rsbei);
        FloatSpinEditShuntA = placeControl(new NumberSpinBox(page), "FloatSpinEditShuntA", 220, 52, 84, 24);
        Label41 = placeLabel(page, "Label41", 308, 56, QStringLiteral("A"));
        setSpinRange(FloatSpinEditShuntV, 1, ShuntVoltageLimits.minimum, ShuntVoltageLimits.maximum);
        FloatSpinEditShuntV->setSingleStep(1);
        setSpinRange(FloatSpinEditShuntA, 1, ShuntCurrentLimits.minimum, ShuntCurrentLimits.maximum);
        FloatSpinEditShuntA->setSingleStep(0.1);
        setSpinValue(FloatSpinEditShuntV, design.shuntV);
        setSpinValue(FloatSpinEditShuntA, design.shuntA);
        // With keyboard tracking off, the spin box reports its value only once editing is
        // finished, not on each keystroke. Either shunt edit marks the one Shunt setting and runs
        // the same handler, because both of them change the input range.
        for (QDoubleSpinBox *e : {FloatSpinEditShuntV, FloatSpinEditShuntA}) {
            e->setKeyboardTracking(false);
            onUserEdit(e, this, [this] {
                Shared->Touched.touch(TSetting::Shunt);
                FloatSpinEditShuntVChange();
            });
        }
    }
    // Without the input combo (ZV58700), the mode combo moves to the left edge of the page.
    ComboBoxACDC = placeControl(new ReadableComboBox(page), "ComboBoxACDC", zv58500 ? 166 : 8, 22, 110, 26);
    ComboBoxACDC->addItems(rsacdcarten.text().split(u','));
    setComboIndex(ComboBoxACDC, ModeDC);
    ItemHintWindow = new TComboItemHint(area->window());
    ItemHintWindow->setObjectName(QStringLiteral("ItemHintWindow"));
    // An item outside the three known modes gets an empty hint.
    ItemHintWindow->attach(ComboBoxACDC, [](int item) -> QString {
        switch (item) {
        case ModeDC: return rsdirectcurren;
        case ModeACAverage: return rsacaveragerec;
        case ModeACTrueRms: return rsactruerootme;
        default: return {};
        }
    });

    FloatSpinEditHystMin = placeControl(new NumberSpinBox(page), "FloatSpinEditHystMin", 180, 102, 84, 26);
    FloatSpinEditHystMax = placeControl(new NumberSpinBox(page), "FloatSpinEditHystMax", 180, 132, 84, 26);
    // The hysteresis is in percent with one decimal and steps of 0.1 on the ZV58500, and in volts
    // with two decimals and steps of 0.01 on the ZV58700.
    const QString hystUnit = zv58500 ? QStringLiteral("%") : QStringLiteral("V");
    Label11 = placeLabel(page, "Label11", 268, 106, hystUnit);
    Label15 = placeLabel(page, "Label15", 268, 136, hystUnit);
    const TEditLimits hyst = hysteresisLimits(Model);
    for (QDoubleSpinBox *e : {FloatSpinEditHystMin, FloatSpinEditHystMax}) {
        e->setKeyboardTracking(false);
        setSpinRange(e, zv58500 ? 1 : 2, hyst.minimum, hyst.maximum);
        e->setSingleStep(zv58500 ? 0.1 : 0.01);
        setSpinValue(e, design.hystMin);
    }

    Label31 = placeLabel(page, "Label31", 8, 172, rseingangsfilter);
    RadioButtonFilterON = placeControl(new QRadioButton(rsein, page), "RadioButtonFilterON", 130, 170, 80, 22);
    RadioButtonFilterOFF = placeControl(new QRadioButton(rsaus, page), "RadioButtonFilterOFF", 214, 170, 80, 22);
    // Item 0 is on and item 1 is off. settings() treats any index other than 1, including no
    // selection, as filter on.
    FilterGroup = new RadioButtonGroup(this);
    FilterGroup->addButton(RadioButtonFilterON);
    FilterGroup->addButton(RadioButtonFilterOFF);
    FilterGroup->setItemIndex(0);

    ConfError = placeLabel(page, "ConfError", 8, 200, rskonfigurationsfehler);
    QFont bold = ConfError->font();
    bold.setBold(true);
    ConfError->setFont(bold);
    ConfError->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    ConfError->adjustSize();
    // The note stays hidden until CheckConfigError finds overlapping windows.
    ConfError->hide();

    // Sets the range and m_scale of the point edits before the design points are put in, so those
    // points are held by the limits of the default input.
    UpdateInputRange();
    setSpinValue(Shared->FloatSpinEditMin, design.min);
    setSpinValue(Shared->FloatSpinEditMax, design.max);
    Shared->AlarmRadioGroup->setItemIndex(design.alarm);
    // Shared calls back through these hooks, so its own refresh and DIP display use this model's
    // rules.
    Shared->refreshAll = [this] { RefreshAll(); };
    Shared->computeDipCode = [this] { return ComputeDipCode(); };

    if (EingangComboBox)
        onUserChoice(EingangComboBox, this, [this] {
            Shared->Touched.touch(TSetting::Input);
            EingangComboBoxChange();
        });
    onUserChoice(ComboBoxACDC, this, [this] { Shared->userChange(TSetting::SignalKind); });
    // Each value edit is paired with its setting, so that a user edit reports which setting
    // changed.
    const std::pair<QDoubleSpinBox *, TSetting> edits[] = {{Shared->FloatSpinEditMin, TSetting::Min},
                                                           {Shared->FloatSpinEditMax, TSetting::Max},
                                                           {FloatSpinEditHystMin, TSetting::Hyst},
                                                           {FloatSpinEditHystMax, TSetting::HystMax}};
    for (const auto &edit : edits)
        onUserEdit(edit.first, this, [this, setting = edit.second] { Shared->userChange(setting); });
    connect(FilterGroup, &RadioButtonGroup::itemClicked, this, [this] { Shared->userChange(); });
    // The filter click is reported to Shared as a change, and touchOnClick marks the Filter
    // setting as the user's.
    Shared->touchOnClick(FilterGroup, TSetting::Filter);
    connect(Shared->AlarmRadioGroup, &RadioGroup::itemClicked, this, [this] { AlarmRadioGroupClick(); });
    connect(Shared->WirkrichtungRadioGroup, &RadioGroup::itemClicked, this,
            [this] { WirkrichtungRadioGroupClick(); });
}

// ---- what the controls show ----

TZV585700Settings TZV585700Controls::settings() const
{
    // Starting from the defaults gives fields with no control on this model, such as the input and
    // shunt of the ZV58700, their design values.
    TZV585700Settings s = defaultSettings(Model);
    if (EingangComboBox) {
        s.input = EingangComboBox->currentIndex();
        s.shuntV = FloatSpinEditShuntV->value();
        s.shuntA = FloatSpinEditShuntA->value();
    }
    s.acdc = ComboBoxACDC->currentIndex();
    s.filterOn = FilterGroup->itemIndex() != 1;
    // The point edits show core values divided by m_scale, so they are multiplied back here. With
    // m_scale 1000, an edit showing 2.5 gives 2500.
    s.min = Shared->FloatSpinEditMin->value() * m_scale;
    s.max = Shared->FloatSpinEditMax->value() * m_scale;
    s.hystMin = FloatSpinEditHystMin->value();
    s.hystMax = FloatSpinEditHystMax->value();
    s.alarm = Shared->alarm();
    s.contact = Shared->contact();
    s.delayMode = Shared->delayMode();
    s.times = Shared->times();
    s.fault = Shared->fault();
    return s;
}

// The order matters here. The input and shunt come first, then UpdateInputRange sets the new
// limits and m_scale, and only then are s.min and s.max divided by that scale; the other way
// round, they would be clamped to the previous range.
void TZV585700Controls::showSettings(const TZV585700Settings &s)
{
    if (EingangComboBox) {
        setComboIndex(EingangComboBox, s.input);
        setSpinValue(FloatSpinEditShuntV, s.shuntV);
        setSpinValue(FloatSpinEditShuntA, s.shuntA);
    }
    UpdateInputRange();
    setComboIndex(ComboBoxACDC, s.acdc);
    FilterGroup->setItemIndex(s.filterOn ? 0 : 1);
    setSpinValue(Shared->FloatSpinEditMin, s.min / m_scale);
    setSpinValue(Shared->FloatSpinEditMax, s.max / m_scale);
    setSpinValue(FloatSpinEditHystMin, s.hystMin);
    setSpinValue(FloatSpinEditHystMax, s.hystMax);

    Shared->setTimes(s.times);
    setComboIndex(Shared->DelayComboBox, s.delayMode);
    // Called directly so that the delay controls follow the mode that was just set.
    Shared->DelayComboBoxChange();
    Shared->AlarmRadioGroup->setItemIndex(s.alarm);
    Shared->WirkrichtungRadioGroup->setItemIndex(s.contact);
    Shared->setFault(s.fault);
    Shared->showFirstPages();
    RefreshAll();
}

// ---- roles ----

void TZV585700Controls::SetCaptions()
{
    Shared->SetCaptions();
    Label31->setText(rseingangsfilter);
    RadioButtonFilterON->setText(rsein);
    RadioButtonFilterOFF->setText(rsaus);
    ConfError->setText(rskonfigurationsfehler);
    for (QLabel *l : {Label31, ConfError})
        l->adjustSize();
    // clear() loses the selection, so each combo's index is saved before the refill and restored
    // after it.
    const int acdc = ComboBoxACDC->currentIndex();
    ComboBoxACDC->clear();
    ComboBoxACDC->addItems(rsacdcarten.text().split(u','));
    setComboIndex(ComboBoxACDC, acdc);
    if (EingangComboBox) {
        const int input = EingangComboBox->currentIndex();
        EingangComboBox->clear();
        EingangComboBox->addItems(rseingaenge.text().split(u','));
        setComboIndex(EingangComboBox, input);
        Label39->setText(rsexternershunt);
        Label42->setText(rsbei);
        Label39->adjustSize();
        Label42->adjustSize();
    }
    // The captions of the switching points follow the alarm kind.
    TAlarmSides sides{};
    // For an alarm kind that alarmSides does not know, the switching-point captions stay as they
    // are.
    if (alarmSides(Shared->alarm(), sides)) {
        Shared->Label10->setText(sides.minCaption);
        Shared->Label7->setText(sides.maxCaption);
    }
    // The labels under the diagram carry texts of the language too.
    DrawSwitchingDiagram();
}

void TZV585700Controls::EingangComboBoxChange()
{
    // The DIP code is stored before the range changes. Then the limits and scale are updated,
    // untouched points go back to the record's values, and the change is reported.
    Shared->storeDipCode();
    UpdateInputRange();
    ShowRecordsPointsAgain();
    Shared->userChange();
}

void TZV585700Controls::FloatSpinEditShuntVChange()
{
    UpdateInputRange();
    ShowRecordsPointsAgain();
    Shared->userChange();
}

void TZV585700Controls::ShowRecordsPointsAgain()
{
    // The input and shunt chosen back to those the record is read by: the
    // points nobody changed stand for the record's words again, and show
    // them as the read did (at the edit's limit where they lie beyond it).
    const TZV585700Settings *record = recordWhereItsScaleGoesOut ? recordWhereItsScaleGoesOut() : nullptr;
    // Without the hook, or while the input and shunt differ from those the record was read with,
    // the points keep what UpdateInputRange left them.
    if (!record)
        return;
    if (!Shared->Touched[TSetting::Min])
        setSpinValue(Shared->FloatSpinEditMin, record->min / m_scale);
    if (!Shared->Touched[TSetting::Max])
        setSpinValue(Shared->FloatSpinEditMax, record->max / m_scale);
}

void TZV585700Controls::UpdateInputRange()
{
    // Read while m_scale is still the old one, so s.min and s.max are core values that do not
    // depend on the old scale.
    const TZV585700Settings s = settings(); // the points in the old scale
    const TInputRange r = updateInputRange(Model, s);
    // An invalid range leaves the units, limits and scale as they were.
    if (!r.valid)
        return;
    for (QLabel *l : {Shared->Label8, Shared->Label9}) {
        l->setText(r.unitText);
        l->adjustSize();
    }
    m_scale = r.scale;
    // The limits are symmetric around zero and given in shown units. If r.maximum is 5000 and
    // r.scale is 1000, both edits span -5 to 5, and a core point of 2500 shows as 2.5.
    const double maximum = r.maximum / r.scale;
    for (QDoubleSpinBox *e : {Shared->FloatSpinEditMin, Shared->FloatSpinEditMax}) {
        setSpinRange(e, r.decimals, -maximum, maximum);
        e->setSingleStep(r.increment);
    }
    setSpinValue(Shared->FloatSpinEditMin, s.min / r.scale);
    setSpinValue(Shared->FloatSpinEditMax, s.max / r.scale);
}

void TZV585700Controls::AlarmRadioGroupClick()
{
    TAlarmSides sides{};
    // An unknown alarm kind changes nothing and reports no change.
    if (!alarmSides(Shared->alarm(), sides))
        return;
    Shared->Label10->setText(sides.minCaption);
    Shared->Label7->setText(sides.maxCaption);
    Shared->Label10->adjustSize();
    Shared->Label7->adjustSize();
    // The caption, unit, point edit and hysteresis of each side are enabled only when the alarm
    // kind uses that side.
    for (QWidget *w : {static_cast<QWidget *>(Shared->Label10), static_cast<QWidget *>(Shared->Label8),
                       static_cast<QWidget *>(Label11), static_cast<QWidget *>(Shared->FloatSpinEditMin),
                       static_cast<QWidget *>(FloatSpinEditHystMin)})
        w->setEnabled(sides.min);
    for (QWidget *w : {static_cast<QWidget *>(Shared->Label7), static_cast<QWidget *>(Shared->Label9),
                       static_cast<QWidget *>(Label15), static_cast<QWidget *>(Shared->FloatSpinEditMax),
                       static_cast<QWidget *>(FloatSpinEditHystMax)})
        w->setEnabled(sides.max);
    Shared->userChange();
}

void TZV585700Controls::WirkrichtungRadioGroupClick() { Shared->userChange(); }

bool TZV585700Controls::CheckConfigError()
{
    const bool conflict = configConflict(Model, settings());
    for (QDoubleSpinBox *e : {Shared->FloatSpinEditMin, Shared->FloatSpinEditMax}) {
        // A default-constructed palette puts the normal colours back once no conflict remains. On
        // a conflict, only the base colour of both point edits is tinted.
        QPalette p; // empty: the default colours again
        if (conflict) {
            p = e->palette();
            p.setColor(QPalette::Base, ConflictColour);
        }
        e->setPalette(p);
    }
    ConfError->setVisible(conflict);
    return !conflict;
}

uint32_t TZV585700Controls::ComputeDipCode() const { return limit::computeDipCode(Model, settings()); }

void TZV585700Controls::RefreshAll()
{
    const TZV585700Settings s = settings();
    Shared->showConnectionPicture(limit::connectionPicture(Model, s));
    if (EingangComboBox) {
        // The core decides from the settings whether the shunt caption, units and edits are shown.
        const bool shunt = limit::shuntControlsVisible(s);
        for (QWidget *w : {static_cast<QWidget *>(Label39), static_cast<QWidget *>(Label40),
                           static_cast<QWidget *>(Label41), static_cast<QWidget *>(Label42),
                           static_cast<QWidget *>(FloatSpinEditShuntV),
                           static_cast<QWidget *>(FloatSpinEditShuntA)})
            w->setVisible(shunt);
    }
    DrawSwitchingDiagram();
    Shared->UpdateDipDisplay(ComputeDipCode());
}

void TZV585700Controls::DrawSwitchingDiagram() { Shared->showSwitchingDiagram(limit::switchingDiagram(Model, settings())); }

// ---- the windows ----

TZV585700Form::TZV585700Form(TLimitModel model, QWidget *parent) : TLimitSettingsForm(model, parent)
{
    Settings = new TZV585700Controls(model, ClientArea);
    connectControls(Settings->Shared);
    // Returns the record's settings only when a record is shown and limit::scaleAsRead accepts
    // what the controls would write against m_writtenAsShown. The pointer refers to the content of
    // m_recordShown.
    Settings->recordWhereItsScaleGoesOut = [this]() -> const TZV585700Settings * {
        if (!m_recordShown)
            return nullptr;
        TLimitParameters p = DeviceRecord.Parameters;
        ParametersFromControls(p, true);
        return limit::scaleAsRead(LimitModel, p, m_writtenAsShown) ? &*m_recordShown : nullptr;
    };
}

void TZV585700Form::RefreshAll() { Settings->RefreshAll(); }
void TZV585700Form::AlarmRadioGroupClick() { Settings->AlarmRadioGroupClick(); }
void TZV585700Form::ShowConnectionPicture() { Settings->RefreshAll(); }

bool TZV585700Form::SelectFirstInput()
{
    // A choice by the program: the input handler waits for the user's.
    if (Settings->EingangComboBox)
        setComboIndex(Settings->EingangComboBox, 0);
    return false;
}

void TZV585700Form::CheckConfigError()
{
    // The controls' check runs first in the expression, so the conflict colours and note update
    // even while ChainRunning makes the window not writable.
    const bool writable = Settings->CheckConfigError() && !ChainRunning();
    PutButton->setEnabled(writable);
    MenuDeviceSave->setEnabled(writable);
}

void TZV585700Form::ParametersFromControls(TLimitParameters &p, bool shown)
{
    settingsToParameters(LimitModel, Settings->settings(), p);
    // For a shown record, keepUntouched swaps in the words of m_writtenAsShown for the settings
    // the user did not touch.
    if (shown)
        keepUntouched(LimitModel, Settings->Shared->Touched, Settings->settings(), m_writtenAsShown, p);
}

void TZV585700Form::ShowParameters(TLimitParameters &p)
{
    // Starting from the current controls, any setting the parameters do not set keeps what the
    // controls show.
    TZV585700Settings s = Settings->settings();
    parametersToSettings(LimitModel, p, s);
    Settings->showSettings(s);
    // Kept before any clamping by the edits, so that ShowRecordsPointsAgain can show the record's
    // own points again later.
    m_recordShown = s;
    m_writtenAsShown = writtenAsShown(LimitModel, p, s);
}

void TZV585700Form::SetModelCaptions()
{
    // The unit texts of the new language are set before the captions, which use them.
    translateUnit(CurrentLanguage, zv585700::Unit);
    Settings->SetCaptions();
}

TZV58500Form::TZV58500Form(QWidget *parent) : TZV585700Form(TLimitModel::ZV58500, parent)
{
    setObjectName(QStringLiteral("ZV58500Form"));
    FormCreate();
}

TZV58700Form::TZV58700Form(QWidget *parent) : TZV585700Form(TLimitModel::ZV58700, parent)
{
    setObjectName(QStringLiteral("ZV58700Form"));
    FormCreate();
}

// Registered during static initialisation, each with the global pointer that holds its open
// window.
static const EditorRegistration zv58500Registration(8, formFactory<TZV58500Form>(ZV58500Form));
static const EditorRegistration zv58700Registration(9, formFactory<TZV58700Form>(ZV58700Form));

} // namespace pv
