/*
 * Builds the computing block's page into Notebook1 at index Calc and fills it from the current
 * mode's record. BitBtnCALCClick takes the layout from calcPageOf: limit, switch-over or manual
 * value. It shows, hides and moves the controls to suit and sets the spins from the record. For a
 * mode without such a page it shows the overview instead. Button5OkClick collects every control
 * into a TCalcPageEntry and stores it through storeCalcPage and userStoreRecord on a copy of the
 * record. m_edited watches the four spins and is reset each time the page is opened.
 */
#include "editors/twochannel/ui/twochannelcomputepage.h"

#include "common/ui/controls.h"
#include "editors/twochannel/twochannelpages.h"
#include "editors/twochannel/twochanneltexts.h"
#include "editors/twochannel/ui/twochannelpagecontrols.h"
#include "editors/twochannel/ui/twochannelwindows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace pv {

using namespace twochannel;
using namespace twochannelpage;

TTwoChannelComputePage::TTwoChannelComputePage(TTwoChannelWindow &window) : QObject(&window), m_w(window)
{
    // The page is inserted at index Calc, the index BitBtnCALCClick switches to.
    QWidget *p = PageCalcSettings = new QWidget(m_w.Notebook1);
    p->setObjectName(QStringLiteral("PageCalcSettings"));
    m_w.Notebook1->insertWidget(Calc, p);
    Label25 = bold(placeLabel(p, "Label25", 4, 4));
    // Long captions of the value take two lines beside it.
    Label6 = placeControl(new QLabel(p), "Label6", 4, 30, 130, 36);
    // Label6 keeps a fixed width and wraps.
    Label6->setWordWrap(true);
    FloatSpinEditGwHi = spin(p, "FloatSpinEditGwHi", QRect(136, 36, 80, 24), 2, LimitHighLimits.Minimum,
                             LimitHighLimits.Maximum, 1);
    Label43 = placeLabel(p, "Label43", 220, 40, QStringLiteral("%"));
    Label44 = placeLabel(p, "Label44", 250, 40);
    FloatSpinEditHystHi = spin(p, "FloatSpinEditHystHi", QRect(324, 36, 70, 24), 2, HysteresisLimits.Minimum,
                               HysteresisLimits.Maximum, 0.1);
    Label45 = placeLabel(p, "Label45", 398, 40, QStringLiteral("%"));
    Label42 = placeLabel(p, "Label42", 4, 72);
    FloatSpinEditGwLo = spin(p, "FloatSpinEditGwLo", QRect(136, 68, 80, 24), 2, LimitLowLimits.Minimum,
                             LimitLowLimits.Maximum, 1);
    Label46 = placeLabel(p, "Label46", 220, 72, QStringLiteral("%"));
    Label47 = placeLabel(p, "Label47", 250, 72);
    FloatSpinEditHystLo = spin(p, "FloatSpinEditHystLo", QRect(324, 68, 70, 24), 2, HysteresisLimits.Minimum,
                               HysteresisLimits.Maximum, 0.1);
    Label49 = placeLabel(p, "Label49", 398, 72, QStringLiteral("%"));
    Label50 = placeLabel(p, "Label50", 4, 112);
    RadioButtonAusserhalb = named(new QRadioButton(p), "RadioButtonAusserhalb", QRect(136, 108, 278, 24));
    RadioButtonInnerhalb = named(new QRadioButton(p), "RadioButtonInnerhalb", QRect(136, 132, 278, 24));
    // Label51 and CheckBoxAlarm exist only for ZP36500; otherwise they stay null, and every later
    // use checks CheckBoxAlarm first.
    if (m_w.Editor.traits().Model == TwoChannelModel::ZP36500) {
        Label51 = placeLabel(p, "Label51", 4, 176);
        CheckBoxAlarm = named(new QCheckBox(p), "CheckBoxAlarm", QRect(136, 172, 278, 24));
    }
    Button5Ok = named(new QPushButton(p), "Button5Ok", QRect(232, 304, 88, 26));
    Button6Abbrechen = named(new QPushButton(p), "Button6Abbrechen", QRect(326, 304, 88, 26));
    for (QPushButton *b : {Button5Ok, Button6Abbrechen})
        b->setAutoDefault(false);
    connect(Button5Ok, &QPushButton::clicked, this, [this] { Button5OkClick(); });
    // Cancel is handled by the window; the window is the connection's context, so the connection
    // lasts as long as the window.
    connect(Button6Abbrechen, &QPushButton::clicked, &m_w, [this] { m_w.Button1AbbrechenClick(); });
    // The hysteresis spins are watched too, though only the limit layout shows them.
    for (QDoubleSpinBox *s : {FloatSpinEditGwHi, FloatSpinEditGwLo, FloatSpinEditHystHi, FloatSpinEditHystLo})
        m_edited.watch(s, this);
}

// Captions come from the texts of the editor's model.
void TTwoChannelComputePage::SetCaptions()
{
    const TTwoChannelTexts &tx = twoChannelTexts(m_w.Editor.traits().Model);
    setText(Label25, tx.rseinstellunge8);
    // Label6 takes setText directly, not the helper, so adjustSize does not undo its fixed,
    // wrapping width.
    Label6->setText(tx.rsgrenzwerthig);
    setText(Label42, tx.rsgrenzwertlow);
    setText(Label44, tx.rshysterese);
    setText(Label47, tx.rshysterese);
    setText(Label50, tx.rsalarmbereich);
    RadioButtonAusserhalb->setText(tx.rslowundhigh);
    RadioButtonInnerhalb->setText(tx.rszwischenhigh);
    if (CheckBoxAlarm) {
        // These two texts are dereferenced only when the alarm check box exists.
        setText(Label51, *tx.rsgruppenmeldu);
        CheckBoxAlarm->setText(*tx.rsbeialarm);
    }
    Button5Ok->setText(tx.rsok);
    Button6Abbrechen->setText(tx.rsabbrechen);
}

void TTwoChannelComputePage::BitBtnCALCClick()
{
    const TTwoChannelTexts &tx = twoChannelTexts(m_w.Editor.traits().Model);
    const TCalcPage page = calcPageOf(m_w.Editor.traits(), m_w.Editor.CurrentMode);
    // A mode without a computing page opens the overview instead.
    if (page == TCalcPage::None) {
        m_w.Notebook1->setCurrentIndex(Overview);
        return;
    }
    m_w.Notebook1->setCurrentIndex(Calc);
    // Edit tracking is reset on every opening, before the spins are refilled below.
    m_edited.forget();
    const TModeParameterSet &r = m_w.Editor.record();
    const bool limit = page == TCalcPage::Limit;
    // Hystereses, the alarm range and its radio buttons belong only to the limit layout.
    for (QWidget *w : std::initializer_list<QWidget *>{Label44, Label45, Label47, Label49, Label50,
                                                       FloatSpinEditHystHi, FloatSpinEditHystLo,
                                                       RadioButtonAusserhalb, RadioButtonInnerhalb})
        w->setVisible(limit);
    if (CheckBoxAlarm) {
        Label51->setVisible(limit);
        CheckBoxAlarm->setVisible(limit);
    }
    // The low value is hidden only for the manual value; the switch-over layout uses it as the
    // dead zone.
    const bool low = page != TCalcPage::ManualValue;
    for (QWidget *w : std::initializer_list<QWidget *>{Label42, Label46, FloatSpinEditGwLo})
        w->setVisible(low);
    Label6->show();
    Label43->show();
    FloatSpinEditGwHi->show();
    // The limit page leaves room for the hystereses beside the values.
    const int spinLeft = limit ? 136 : 180;
    const int percentLeft = limit ? 220 : 264;
    FloatSpinEditGwHi->move(spinLeft, FloatSpinEditGwHi->y());
    FloatSpinEditGwLo->move(spinLeft, FloatSpinEditGwLo->y());
    // The label ends 6 px before the spins.
    Label6->setFixedWidth(spinLeft - 6);
    Label43->move(percentLeft, Label43->y());
    Label46->move(percentLeft, Label46->y());
    const SpinGuard quiet;
    switch (page) {
    case TCalcPage::Limit:
        setText(Label25, tx.rseinstgrenzwert);
        Label6->setText(tx.rsgrenzwerthig);
        setText(Label42, tx.rsgrenzwertlow);
        // Limits and hystereses are held as counts and shown in percent; the switch-over and
        // manual values below are shown as stored.
        setSpinValue(FloatSpinEditGwHi, countToPercent(r.AI1.LimitHi));
        setSpinValue(FloatSpinEditHystHi, countToPercent(r.AI1.HysteresisHi));
        setSpinValue(FloatSpinEditGwLo, countToPercent(r.AI1.LimitLo));
        setSpinValue(FloatSpinEditHystLo, countToPercent(r.AI1.HysteresisLo));
        (r.AI1.Alarm == 1 ? RadioButtonInnerhalb : RadioButtonAusserhalb)->setChecked(true);
        if (CheckBoxAlarm)
            CheckBoxAlarm->setChecked(r.AI1.Fault == 1);
        break;
    case TCalcPage::SwitchOver:
        setText(Label25, tx.rseinstumschaltung);
        Label6->setText(tx.rsumschaltgrenze);
        setText(Label42, tx.rstotzone);
        setSpinValue(FloatSpinEditGwHi, r.Calc[SPLIT].Value1);
        setSpinValue(FloatSpinEditGwLo, r.Calc[SPLIT].Value2);
        break;
    case TCalcPage::ManualValue:
        setText(Label25, tx.rseinsthandbetrieb);
        Label6->setText(tx.rsausgangswertbeihand);
        setSpinValue(FloatSpinEditGwHi, r.Calc[SWITCH].Value1);
        break;
    case TCalcPage::None:
        break;
    }
}

void TTwoChannelComputePage::Button5OkClick()
{
    // The entry always carries all four spins and both choices, whatever the layout shows;
    // storeCalcPage gets the current mode along with it.
    TCalcPageEntry e;
    e.High = m_edited.value(FloatSpinEditGwHi);
    e.HysteresisHigh = m_edited.value(FloatSpinEditHystHi);
    e.Low = m_edited.value(FloatSpinEditGwLo);
    e.HysteresisLow = m_edited.value(FloatSpinEditHystLo);
    e.Inside = RadioButtonInnerhalb->isChecked();
    // Without the alarm check box (any model but ZP36500) the group message is false.
    e.GroupMessage = CheckBoxAlarm && CheckBoxAlarm->isChecked();
    // A copy is changed and handed to userStoreRecord, so the model's record changes only through
    // that call.
    TModeParameterSet r = m_w.Editor.record();
    storeCalcPage(r, m_w.Editor.traits(), m_w.Editor.CurrentMode, e);
    m_w.Editor.userStoreRecord(r);
    m_w.PageStored();
}

} // namespace pv
