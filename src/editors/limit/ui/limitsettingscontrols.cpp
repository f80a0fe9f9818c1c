/*
 * Builds the settings controls every limit-value model shares on a given area and translates
 * between them and the plain setting structures. Two stacked widgets carry the pages: Notebook2
 * switches the switching-point page and the fault-output page, Notebook1 the standard page with
 * device pictures and the extended delay page. Each user edit marks its setting in Touched and
 * then calls userChange, which runs the onUserChange and refreshAll callbacks supplied from
 * outside; storeDipCode hands the computeDipCode result to onDipCode in the same way. times,
 * fault, alarm and contact read the controls, while setTimes and setFault write them. SetCaptions
 * retexts everything for the current language, and the show and Update methods place pictures and
 * labels whose content is computed elsewhere.
 */
#include "editors/limit/ui/limitsettingscontrols.h"

#include "common/ui/controls.h"
#include "common/utils.h"
#include "editors/limit/limitdip.h"
#include "editors/limit/limitsettings_texts.h"
#include "editors/limit/zv58300_texts.h"
#include "editors/limit/zv585700_texts.h"
#include "editors/frame/ui/dipswitchimage.h"
#include "editors/frame/ui/hoverlabel.h"
#include "editors/frame/ui/pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace pv {

using namespace limit;

namespace {

// Read at each call, so the delay items follow the language current when the constructor or
// SetCaptions runs.
QString language() { return CurrentLanguage; }

} // namespace

TLimitSettingsControls::TLimitSettingsControls(TLimitModel model, QWidget *area)
    : QObject(area), Model(model)
{
    // Page1, added first, is the page shown at first; Page2 holds the fault output settings.
    Notebook2 = placeControl(new QStackedWidget(area), "Notebook2", 8, 44, 334, 344);
    Page1 = new QWidget(Notebook2);
    Page1->setObjectName(QStringLiteral("Page1"));
    Page2 = new QWidget(Notebook2);
    Page2->setObjectName(QStringLiteral("Page2"));
    Notebook2->addWidget(Page1);
    Notebook2->addWidget(Page2);

    Notebook1 = placeControl(new QStackedWidget(area), "Notebook1", 344, 44, 428, 172);
    NotebookPageStd = new QWidget(Notebook1);
    NotebookPageStd->setObjectName(QStringLiteral("NotebookPageStd"));
    NotebookPageErweitert = new QWidget(Notebook1);
    NotebookPageErweitert->setObjectName(QStringLiteral("NotebookPageErweitert"));
    Notebook1->addWidget(NotebookPageStd);
    Notebook1->addWidget(NotebookPageErweitert);

    // Creates Label7, Label9 and FloatSpinEditMax, which must exist before the loop below disables
    // them.
    buildPointControls(Page1);
    // Design state: the MAX side waits for an alarm kind that uses it.
    for (QWidget *w : {static_cast<QWidget *>(Label7), static_cast<QWidget *>(Label9),
                       static_cast<QWidget *>(FloatSpinEditMax)})
        w->setEnabled(false);

    AlarmRadioGroup = placeControl(new RadioGroup(area), "AlarmRadioGroup", 344, 222, 184, 94);
    // Three texts for the start only; SetCaptions replaces them with the model's alarm kinds.
    AlarmRadioGroup->setItems(QStringList{QStringLiteral("MIN-Alarm"), QStringLiteral("MAX-Alarm"),
                                          QStringLiteral("MIN-/MAX-Alarm")});
    WirkrichtungRadioGroup = placeControl(new RadioGroup(area), "WirkrichtungRadioGroup", 532, 222, 240, 72);
    WirkrichtungRadioGroup->setItems({limitsettings::rsnoarbeitskontakt, limitsettings::rsncruhekontakt});
    WirkrichtungRadioGroup->setItemIndex(0);
    // Touched is marked only on a user click, so setting the groups from the record marks nothing.
    touchOnClick(AlarmRadioGroup, TSetting::Alarm);
    touchOnClick(WirkrichtungRadioGroup, TSetting::Contact);

    // Each builder places its controls on the pages made above, and SetCaptions later writes into
    // every label and button they create.
    buildDelayControls(area);
    buildExtendedPage();
    buildFaultPage();
    buildPictures();

    ImageDipS1 = placeControl(new QLabel(area), "ImageDipS1", 476, 416, DipImageWidth, DipImageHeight);
    ImageDipS2 = placeControl(new QLabel(area), "ImageDipS2", 620, 416, DipImageWidth, DipImageHeight);
    Label5 = placeLabel(area, "Label5", 456, 428, QStringLiteral("S1"));
    Label6 = placeLabel(area, "Label6", 600, 428, QStringLiteral("S2"));
    PCLabel = placeControl(new QLabel(area), "PCLabel", 448, 394, 322, 18);
    // Stays hidden until UpdateDipDisplay finds a DIP word that calls for the note.
    PCLabel->hide();
}

void TLimitSettingsControls::buildPointControls(QWidget *page)
{
    Label2 = placeLabel(page, "Label2", 8, 4, limitsettings::rseingang);
    Label4 = placeLabel(page, "Label4", 8, 84, limitsettings::rsschaltpunkte);
    Label3 = placeLabel(page, "Label3", 180, 84, limitsettings::rshysterese);
    Label10 = placeLabel(page, "Label10", 8, 106, limitsettings::rsmin);
    Label7 = placeLabel(page, "Label7", 8, 136, limitsettings::rsmax);
    FloatSpinEditMin = placeControl(new NumberSpinBox(page), "FloatSpinEditMin", 56, 102, 90, 26);
    FloatSpinEditMax = placeControl(new NumberSpinBox(page), "FloatSpinEditMax", 56, 132, 90, 26);
    Label8 = placeLabel(page, "Label8", 150, 106);
    Label9 = placeLabel(page, "Label9", 150, 136);
    // Without keyboard tracking a value change is reported only when the edit is finished, not on
    // each keystroke.
    for (QDoubleSpinBox *e : {FloatSpinEditMin, FloatSpinEditMax})
        e->setKeyboardTracking(false);
}

void TLimitSettingsControls::buildDelayControls(QWidget *area)
{
    Label12 = placeLabel(area, "Label12", 532, 297, limitsettings::rsschaltverzoegerung);
    DelayComboBox = placeControl(new ReadableComboBox(area), "DelayComboBox", 532, 314, 228, 26);
    // The delay time, its unit label and the "..." button start hidden; DelayComboBoxChange shows
    // them according to delayRowLayout for the chosen mode.
    DelayComboBox->addItems(delayModeItems(Model, language()));
    setComboIndex(DelayComboBox, DelayStandard);
    FloatSpinEditDelay = timeEdit(area, "FloatSpinEditDelay", 0, MaxRelayTime);
    FloatSpinEditDelay->setGeometry(686, 314, 78, 26);
    FloatSpinEditDelay->hide();
    Label13 = placeLabel(area, "Label13", 766, 319, QStringLiteral("s"));
    Label13->hide();
    SpeedButtonErweitert = placeControl(new QToolButton(area), "SpeedButtonErweitert", 734, 314, 30, 26);
    SpeedButtonErweitert->setText(QStringLiteral("..."));
    SpeedButtonErweitert->hide();

    ButtonMeldeausgang = placeControl(new QPushButton(area), "ButtonMeldeausgang", 344, 326, 184, 28);
    ButtonMeldeausgang->setAutoDefault(false);

    // The mode is marked as touched before DelayComboBoxChange, which may rewrite the times and
    // then calls userChange.
    onUserChoice(DelayComboBox, this, [this] {
        Touched.touch(TSetting::Delay);
        DelayComboBoxChange();
    });
    onUserEdit(FloatSpinEditDelay, this, [this] {
        // Which settings one delay time stands for depends on the mode, so touchDelayTime marks
        // them from the current mode.
        touchDelayTime(delayMode(), Touched);
        FloatSpinEditDelayChange();
    });
    connect(SpeedButtonErweitert, &QToolButton::clicked, this,
            [this] { SpeedButtonErweitertClick(SpeedButtonErweitert); });
    connect(ButtonMeldeausgang, &QPushButton::clicked, this, [this] { ButtonFailSetClick(); });
}

// Creates an edit without placing it, since the callers set its geometry; decimals and step come
// from the model's timeEditFormat, and the event filter lets focus on the edit show its timing
// picture.
QDoubleSpinBox *TLimitSettingsControls::timeEdit(QWidget *parent, const char *name, double minimum,
                                                 double maximum)
{
    auto *e = new NumberSpinBox(parent);
    e->setObjectName(QLatin1String(name));
    e->setKeyboardTracking(false);
    const TTimeEditFormat f = timeEditFormat(Model);
    setSpinRange(e, f.decimals, minimum, maximum);
    e->setSingleStep(f.increment);
    e->installEventFilter(this);
    return e;
}

void TLimitSettingsControls::buildExtendedPage()
{
    QWidget *page = NotebookPageErweitert;
    Label22 = placeLabel(page, "Label22", 8, 8, limitsettings::rseinschaltverzoegerung);
    Label23 = placeLabel(page, "Label23", 8, 36, limitsettings::rsausschaltverzoegerung);
    Label24 = placeLabel(page, "Label24", 8, 64, limitsettings::rsminimaleeinschaltzei);
    Label25 = placeLabel(page, "Label25", 8, 92, limitsettings::rsmaximaleeinschaltzei);
    FloatSpinEditOnDelay = timeEdit(page, "FloatSpinEditOnDelay", 0, MaxRelayTime);
    // The only time edit whose range reaches below zero, to -0.1.
    FloatSpinEditOffDelay = timeEdit(page, "FloatSpinEditOffDelay", -0.1, MaxRelayTime);
    FloatSpinEditMinTime = timeEdit(page, "FloatSpinEditMinTime", 0, MaxRelayTime);
    FloatSpinEditMaxTime = timeEdit(page, "FloatSpinEditMaxTime", 0, MaxRelayTime);
    // Each edit holds one delay word: a change marks that word's setting alone.
    QList<std::pair<QDoubleSpinBox *, TSetting>> edits{{FloatSpinEditOnDelay, TSetting::OnDelay},
                                                       {FloatSpinEditOffDelay, TSetting::OffDelay},
                                                       {FloatSpinEditMinTime, TSetting::MinOnTime},
                                                       {FloatSpinEditMaxTime, TSetting::MaxOnTime}};
    // The startup edit and Label37 exist only for models other than ZV58300, and other code tests
    // them for null before using them.
    if (Model != TLimitModel::ZV58300) {
        Label37 = placeLabel(page, "Label37", 8, 120, zv585700::rsstartupdelay);
        FloatSpinEditStartup = timeEdit(page, "FloatSpinEditStartup", MinStartupTime, MaxStartupTime);
        setSpinValue(FloatSpinEditStartup, 2.0);
        edits.append({FloatSpinEditStartup, TSetting::Startup});
    }
    // Edits stack 28 pixels apart from y 4: the on delay at 4, off delay at 32, minimum at 60,
    // maximum at 88 and startup at 116.
    int y = 4;
    for (const auto &[e, setting] : edits) {
        e->setGeometry(156, y, 80, 24);
        y += 28;
    }
    for (const auto &edit : edits)
        onUserEdit(edit.first, this, [this, setting = edit.second] { userChange(setting); });

    // ImageErweitert, Label30 and Label14 are filled and shown by FloatSpinEditOnDelayEnter when a
    // time edit gets focus.
    ImageErweitert = placeControl(new QLabel(page), "ImageErweitert", 240, 5, 186, 85);
    Label30 = placeLabel(page, "Label30", 240, 92);
    Label14 = placeControl(new QLabel(page), "Label14", 240, 110, 186, 32);
    Label14->setWordWrap(true);
    Label14->setText(limitsettings::rsfuerquittungsbetrieb);
    Label14->hide();
    Button1 = placeControl(new QPushButton(page), "Button1", 240, 144, 110, 26);
    Button1->setAutoDefault(false);
    // Passing Button1 always closes the extended page, whatever the delay mode.
    connect(Button1, &QPushButton::clicked, this, [this] { SpeedButtonErweitertClick(Button1); });
}

void TLimitSettingsControls::buildFaultPage()
{
    QWidget *page = Page2;
    Label32 = placeLabel(page, "Label32", 8, 4, limitsettings::rsmeldeausganginrailb);
    // The group grows by 22 pixels for each fault item, and the delay rows below start 8 pixels
    // under its bottom edge, so the page layout follows faultItemCount.
    const int items = faultItemCount(Model);
    CheckGroupFailFlags = placeControl(new QGroupBox(page), "CheckGroupFailFlags", 8, 24, 310, 28 + 22 * items);
    auto *layout = new QVBoxLayout(CheckGroupFailFlags);
    layout->setSpacing(2);
    for (int i = 0; i < items; ++i) {
        auto *box = new QCheckBox(CheckGroupFailFlags);
        box->setObjectName(QStringLiteral("CheckGroupFailFlags_%1").arg(i));
        layout->addWidget(box);
        // The list order is the index used by fault, setFault, faultItemTexts and noSupplyItem.
        FailItems << box;
        // clicked comes only from the user, not from setChecked, so loading a record marks
        // nothing.
        connect(box, &QCheckBox::clicked, this, [this] { userChange(TSetting::FaultItems); });
    }
    layout->addStretch();
    const int y = CheckGroupFailFlags->y() + CheckGroupFailFlags->height() + 8;
    Label33 = placeLabel(page, "Label33", 8, y + 4, limitsettings::rseinschaltverzoegerung);
    Label34 = placeLabel(page, "Label34", 8, y + 32, limitsettings::rsminimaleeinschaltzei);
    FloatSpinEditFailDelay = timeEdit(page, "FloatSpinEditFailDelay", 0, MaxFaultTime);
    FloatSpinEditFailMinTime = timeEdit(page, "FloatSpinEditFailMinTime", 0, MaxFaultTime);
    FloatSpinEditFailDelay->setGeometry(216, y, 100, 26);
    FloatSpinEditFailMinTime->setGeometry(216, y + 28, 100, 26);
    for (QDoubleSpinBox *e : {FloatSpinEditFailDelay, FloatSpinEditFailMinTime}) {
        e->setSuffix(QStringLiteral(" s"));
        setSpinValue(e, 0.5);
    }
    onUserEdit(FloatSpinEditFailDelay, this, [this] { userChange(TSetting::FaultDelay); });
    onUserEdit(FloatSpinEditFailMinTime, this, [this] { userChange(TSetting::FaultMinTime); });
    ButtonFailStandard = placeControl(new QPushButton(page), "ButtonFailStandard", 8, y + 62, 180, 28);
    ButtonFailSet = placeControl(new QPushButton(page), "ButtonFailSet", 196, y + 62, 122, 28);
    for (QPushButton *b : {ButtonFailStandard, ButtonFailSet})
        b->setAutoDefault(false);
    connect(ButtonFailSet, &QPushButton::clicked, this, [this] { ButtonFailSetClick(); });
    connect(ButtonFailStandard, &QPushButton::clicked, this, [this] {
        // ButtonFailStandardClick runs its own refreshAll; userChange then runs the callbacks
        // again with the fault settings already marked.
        ButtonFailStandardClick();
        // A user's choice: it must not be lost on closing, and it is what goes out.
        for (TSetting t : {TSetting::FaultItems, TSetting::FaultDelay, TSetting::FaultMinTime})
            Touched.touch(t);
        userChange();
    });
}

void TLimitSettingsControls::buildPictures()
{
    Image1 = placeControl(new THoverLabel(NotebookPageStd), "Image1", 44, 22, 125, 140);
    Image1Overlay = placeControl(new QLabel(NotebookPageStd), "Image1Overlay", 51, 6, 98, 164);
    // The overlay lies over Image1 but lets mouse events through, so hover movement still reaches
    // Image1.
    Image1Overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    Image1Overlay->hide();
    ImageAnschaltung = placeControl(new QLabel(NotebookPageStd), "ImageAnschaltung", 216, 20, 196, 141);
    connect(Image1, &THoverLabel::mouseMoved, this, [this](int x, int y) { Image1MouseMove(x, y); });
    connect(Image1, &THoverLabel::mouseLeft, this, [this] { Image1MouseLeave(); });

    SchaltpunkteImage = placeControl(new QLabel(Page1), "SchaltpunkteImage", 12, 237, DiagramWidth, DiagramHeight);
    Label16 = placeLabel(Page1, "Label16", 12, 296);
    Label17 = placeLabel(Page1, "Label17", 56, 296);
    Label18 = placeLabel(Page1, "Label18", 228, 296);
    Label19 = placeLabel(Page1, "Label19", 272, 296);
    Label20 = placeLabel(Page1, "Label20", 12, 312);
    Label21 = placeLabel(Page1, "Label21", 249, 312);
    // The values under the diagram in a smaller type, so that close switching
    // points keep their texts apart.
    QFont small = Label16->font();
    // Scales the font to 85 percent, so a 10 point label becomes 8.5 points.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    for (QLabel *l : {Label16, Label17, Label18, Label19})
        l->setFont(small);
    // Shown again by showSwitchingDiagram only when its diagram uses them.
    for (QLabel *l : {Label16, Label19, Label21})
        l->hide();
}

bool TLimitSettingsControls::eventFilter(QObject *watched, QEvent *event)
{
    // On focus entering a time edit, shows that edit's timing picture; the startup edit is null
    // for a ZV58300 and is skipped.
    if (event->type() == QEvent::FocusIn) {
        const std::pair<QObject *, TTimeEdit> edits[] = {
            {FloatSpinEditOnDelay, EditOnDelay},     {FloatSpinEditOffDelay, EditOffDelay},
            {FloatSpinEditMinTime, EditMinTime},     {FloatSpinEditMaxTime, EditMaxTime},
            {FloatSpinEditStartup, EditStartup},     {FloatSpinEditFailDelay, EditFailDelay},
            {FloatSpinEditFailMinTime, EditFailMinTime}};
        for (const auto &[edit, which] : edits)
            if (edit && edit == watched)
                FloatSpinEditOnDelayEnter(which);
    }
    // The event is always passed on, so the edits keep their normal focus handling.
    return QObject::eventFilter(watched, event);
}

void TLimitSettingsControls::userChange()
{
    // Either callback may be unset, and then that step is skipped.
    if (onUserChange)
        onUserChange();
    if (refreshAll)
        refreshAll();
}

void TLimitSettingsControls::userChange(TSetting setting)
{
    // Marks the setting before the callbacks run, so they already see it as touched.
    Touched.touch(setting);
    userChange();
}

// The user's click comes after the group's report of the change, before
// anything reads the controls into the record.
void TLimitSettingsControls::touchOnClick(RadioGroup *group, TSetting setting)
{
    connect(group, &RadioGroup::userClicked, this, [this, setting] { Touched.touch(setting); });
}

void TLimitSettingsControls::touchOnClick(RadioButtonGroup *group, TSetting setting)
{
    connect(group, &RadioButtonGroup::userClicked, this, [this, setting] { Touched.touch(setting); });
}

void TLimitSettingsControls::storeDipCode()
{
    // Does nothing unless both callbacks are set.
    if (onDipCode && computeDipCode)
        onDipCode(computeDipCode());
}

// ---- what the controls show ----

int TLimitSettingsControls::delayMode() const { return DelayComboBox->currentIndex(); }

TDelayTimes TLimitSettingsControls::times() const
{
    // For a ZV58300 the startup time keeps the value TDelayTimes starts with.
    TDelayTimes t;
    t.delay = FloatSpinEditDelay->value();
    t.onDelay = FloatSpinEditOnDelay->value();
    t.offDelay = FloatSpinEditOffDelay->value();
    t.minTime = FloatSpinEditMinTime->value();
    t.maxTime = FloatSpinEditMaxTime->value();
    if (FloatSpinEditStartup)
        t.startup = FloatSpinEditStartup->value();
    return t;
}

void TLimitSettingsControls::setTimes(const TDelayTimes &t)
{
    setSpinValue(FloatSpinEditDelay, t.delay);
    setSpinValue(FloatSpinEditOnDelay, t.onDelay);
    setSpinValue(FloatSpinEditOffDelay, t.offDelay);
    setSpinValue(FloatSpinEditMinTime, t.minTime);
    setSpinValue(FloatSpinEditMaxTime, t.maxTime);
    if (FloatSpinEditStartup)
        setSpinValue(FloatSpinEditStartup, t.startup);
}

TFaultSettings TLimitSettingsControls::fault() const
{
    TFaultSettings f;
    // Sets only as many entries as the model has items; the rest keep their defaults.
    for (int i = 0; i < FailItems.size(); ++i)
        f.checked[size_t(i)] = FailItems[i]->isChecked();
    f.delay = FloatSpinEditFailDelay->value();
    f.minTime = FloatSpinEditFailMinTime->value();
    return f;
}

void TLimitSettingsControls::setFault(const TFaultSettings &f)
{
    for (int i = 0; i < FailItems.size(); ++i)
        FailItems[i]->setChecked(f.checked[size_t(i)]);
    setSpinValue(FloatSpinEditFailDelay, f.delay);
    setSpinValue(FloatSpinEditFailMinTime, f.minTime);
}

int TLimitSettingsControls::alarm() const { return AlarmRadioGroup->itemIndex(); }
int TLimitSettingsControls::contact() const { return WirkrichtungRadioGroup->itemIndex(); }

// ---- roles ----

void TLimitSettingsControls::SetCaptions()
{
    using namespace limitsettings;
    // Each label is resized to its new text, since texts differ in length between languages.
    const std::pair<QLabel *, const ResourceString *> texts[] = {
        {Label2, &rseingang},
        {Label4, &rsschaltpunkte},
        {Label3, &rshysterese},
        {Label12, &rsschaltverzoegerung},
        {Label22, &rseinschaltverzoegerung},
        {Label23, &rsausschaltverzoegerung},
        {Label24, &rsminimaleeinschaltzei},
        {Label25, &rsmaximaleeinschaltzei},
        {Label32, &rsmeldeausganginrailb},
        {Label33, &rseinschaltverzoegerung},
        {Label34, &rsminimaleeinschaltzei},
        {Label20, &rsschaltpunkt},
        {Label21, &rsschaltpunkt},
    };
    for (const auto &[l, text] : texts) {
        l->setText(*text);
        l->adjustSize();
    }
    if (Label37) {
        Label37->setText(zv585700::rsstartupdelay);
        Label37->adjustSize();
    }
    Label14->setText(rsfuerquittungsbetrieb);
    PCLabel->setText(rsdieseeinstellungist);
    AlarmRadioGroup->setTitle(rsalarm);
    // The alarm kinds come as one comma-separated text per model family and are split into the
    // group's items.
    const QString alarms = Model == TLimitModel::ZV58300 ? zv58300::rsalarmarten.text()
                                                          : zv585700::rsalarmarten.text();
    AlarmRadioGroup->setItemTexts(alarms.split(u','));
    WirkrichtungRadioGroup->setTitle(rswirkrichtung);
    WirkrichtungRadioGroup->setItemTexts({rsnoarbeitskontakt, rsncruhekontakt});
    ButtonMeldeausgang->setText(rsmeldeausgang + QStringLiteral(" ..."));
    Button1->setText(rsschliessen);
    ButtonFailSet->setText(rsschliessen);
    ButtonFailStandard->setText(rsaufstandardsetzen);
    CheckGroupFailFlags->setTitle(u' ' + rsmeldung + u' ');
    const QStringList items = faultItemTexts(Model);
    for (int i = 0; i < FailItems.size(); ++i)
        FailItems[i]->setText(items.value(i));
    if (Model != TLimitModel::ZV58300)
        lockNoSupply();

    // The delay list in the language; the mode stays.
    const int mode = DelayComboBox->currentIndex();
    DelayComboBox->clear();
    // clear empties the list, so the mode read before it is set again afterwards.
    DelayComboBox->addItems(delayModeItems(Model, language()));
    setComboIndex(DelayComboBox, mode);
}

// Returns Notebook1 to the standard page and lays out the delay row for the new mode; for models
// other than ZV58300 followSimpleMode adjusts the delay times to the mode before the DIP code is
// stored and the callbacks run.
void TLimitSettingsControls::DelayComboBoxChange()
{
    const int mode = delayMode();
    Notebook1->setCurrentWidget(NotebookPageStd);
    const TDelayRowLayout l = delayRowLayout(Model, mode);
    FloatSpinEditDelay->setVisible(l.timeVisible);
    Label13->setVisible(l.timeVisible);
    SpeedButtonErweitert->setVisible(l.extendedVisible);
    DelayComboBox->resize(l.comboWidth, DelayComboBox->height());
    if (Model != TLimitModel::ZV58300) {
        TDelayTimes t = times();
        followSimpleMode(mode, t);
        setTimes(t);
    }
    storeDipCode();
    userChange();
}

void TLimitSettingsControls::SpeedButtonErweitertClick(QObject *sender)
{
    // Works as a toggle: the close button, any mode but extended, or the extended page already
    // open all lead back to the standard page; only the "..." button in extended mode on the
    // standard page opens it.
    if (sender == Button1 || delayMode() != DelayExtended || Notebook1->currentWidget() == NotebookPageErweitert) {
        Notebook1->setCurrentWidget(NotebookPageStd);
        return;
    }
    Notebook1->setCurrentWidget(NotebookPageErweitert);
    FloatSpinEditOnDelay->setFocus();
    // Offscreen the focus may not arrive: the picture follows the edit all the same.
    FloatSpinEditOnDelayEnter(EditOnDelay);
}

void TLimitSettingsControls::FloatSpinEditDelayChange()
{
    if (Model != TLimitModel::ZV58300) {
        TDelayTimes t = times();
        // For models other than ZV58300, copyDelayTime carries the single delay value into the
        // times for the current mode before they are written back.
        copyDelayTime(delayMode(), t);
        setTimes(t);
    }
    userChange();
}

void TLimitSettingsControls::lockNoSupply()
{
    // QList::value gives null for an index outside the list, so a model without such an item is
    // left unchanged.
    QCheckBox *box = FailItems.value(noSupplyItem(Model));
    if (!box)
        return;
    box->setChecked(true);
    box->setEnabled(false);
}

// Switches between the two Notebook2 pages; ButtonMeldeausgang and ButtonFailSet both lead here.
void TLimitSettingsControls::ButtonFailSetClick()
{
    if (Notebook2->currentWidget() == Page1) {
        Notebook2->setCurrentWidget(Page2);
        lockNoSupply();
    } else {
        Notebook2->setCurrentWidget(Page1);
    }
}

void TLimitSettingsControls::ButtonFailStandardClick()
{
    setFault(standardFault(Model));
    // Runs after the standard values, so the no-supply item is checked and disabled again whatever
    // standardFault holds.
    lockNoSupply();
    if (refreshAll)
        refreshAll();
}

void TLimitSettingsControls::FloatSpinEditOnDelayEnter(TTimeEdit edit)
{
    // When the edit has no picture, the picture, its caption and the latching note are hidden and
    // nothing else changes.
    const TTimingPicture t = timingPicture(Model, edit);
    ImageErweitert->setVisible(t.visible);
    Label30->setVisible(t.visible);
    Label14->setVisible(t.latchingNote);
    if (!t.visible)
        return;
    ImageErweitert->setPixmap(picturePixmap(t.picture));
    // Any edit other than on delay, off delay or minimum time takes its caption from Label25.
    QLabel *caption = t.captionOf == EditOnDelay    ? Label22
                      : t.captionOf == EditOffDelay ? Label23
                      : t.captionOf == EditMinTime  ? Label24
                                                    : Label25;
    Label30->setText(caption->text());
    Label30->adjustSize();
    // Centres the caption under the picture's point: an image at x 240, centre 90 and a 60 pixel
    // label put the label at x 300.
    Label30->move(ImageErweitert->x() + t.centre - Label30->width() / 2, Label30->y());
}

void TLimitSettingsControls::LoadDevicePictures()
{
    Image1->setPixmap(picturePixmap(devicePicture(Model)));
    // The terminal overlay is loaded hidden and appears only while the mouse is over Image1.
    Image1Overlay->setPixmap(picturePixmap(QString::fromLatin1(TerminalOverlayPicture)));
    Image1Overlay->hide();
}

void TLimitSettingsControls::Image1MouseMove(int x, int y)
{
    // The overlay is shown on every move, even where no terminal hint exists.
    Image1Overlay->show();
    const QString hint = terminalHint(Model, x, y);
    // Outside a terminal the hint state and tooltip are cleared, and the old Image1Hint text stays
    // in place.
    if (hint.isEmpty()) {
        Image1ShowHint = false;
        Image1->setToolTip(QString());
        return;
    }
    Image1Hint = hint;
    Image1ShowHint = true;
    Image1->setToolTip(hint);
}

void TLimitSettingsControls::Image1MouseLeave()
{
    Image1Hint.clear();
    Image1ShowHint = false;
    Image1->setToolTip(QString());
    Image1Overlay->hide();
}

void TLimitSettingsControls::showConnectionPicture(const QString &name)
{
    ImageAnschaltung->setPixmap(picturePixmap(name));
    // Keeps the picture's name on the label as the property "picture" next to the pixmap.
    ImageAnschaltung->setProperty("picture", name);
}

void TLimitSettingsControls::placeDiagramLabel(QLabel *label, const TDiagramLabel &l)
{
    // A hidden label keeps its last text and position; a visible one is centred on its point,
    // measured from the diagram's left edge.
    label->setVisible(l.visible);
    if (!l.visible)
        return;
    label->setText(l.text);
    label->adjustSize();
    label->move(SchaltpunkteImage->x() + l.centre - label->width() / 2, label->y());
}

void TLimitSettingsControls::showSwitchingDiagram(const TSwitchingDiagram &d)
{
    SchaltpunkteImage->setPixmap(picturePixmap(d.picture));
    SchaltpunkteImage->setProperty("picture", d.picture);
    // Six labels: the first point with its caption and edge, then the second edge, point and
    // caption.
    placeDiagramLabel(Label17, d.point1);
    placeDiagramLabel(Label20, d.caption1);
    placeDiagramLabel(Label18, d.edge1);
    placeDiagramLabel(Label16, d.edge2);
    placeDiagramLabel(Label19, d.point2);
    placeDiagramLabel(Label21, d.caption2);
}

void TLimitSettingsControls::UpdateDipDisplay(uint32_t word)
{
    const TLimitDipDisplay d = limitDipDisplay(Model, word);
    // Visibility of PCLabel follows the word, and the report takes its shown state from the label.
    PCLabel->setVisible(d.pcLabelVisible);
    ImageDipS1->setPixmap(QPixmap::fromImage(drawDipSwitches(d.s1Bits, d.s1Highlight, true)));
    ImageDipS2->setPixmap(QPixmap::fromImage(drawDipSwitches(d.s2Bits, d.s2Highlight, true)));
}

void TLimitSettingsControls::showFirstPages()
{
    // Both notebooks go back to the pages they start on.
    Notebook1->setCurrentWidget(NotebookPageStd);
    Notebook2->setCurrentWidget(Page1);
}

} // namespace pv
