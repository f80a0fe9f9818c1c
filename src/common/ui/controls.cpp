#include "common/ui/controls.h"
#include "common/utils.h"

#include <QAbstractButton>
#include <algorithm>
#include <cmath>
#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QAbstractItemView>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QRadioButton>
#include <QSpinBox>

namespace pv {

// ---------------------------------------------------------------- radio groups

RadioButtonGroup::RadioButtonGroup(QObject *parent)
    : QObject(parent), m_group(new QButtonGroup(this))
{
    m_group->setExclusive(true);
    // A button's click is the user's; the program changes the index alone.
    connect(m_group, &QButtonGroup::idClicked, this, &RadioButtonGroup::userClicked);
}

void RadioButtonGroup::addButton(QAbstractButton *button)
{
    button->setCheckable(true);
    // A button that arrives checked would silently change the index; the group
    // starts it unchecked so that its own index stays the truth.
    // The group keeps the buttons exclusive, wherever their parents are.
    button->setAutoExclusive(false);
    if (button->isChecked()) {
        const QSignalBlocker block(button);
        button->setChecked(false);
    }
    m_group->addButton(button, int(m_buttons.size()));
    m_buttons.push_back(button);
    // Qt emits toggled for the button losing the check and for the one getting
    // it; the index is read from the buttons, so both together are one change.
    connect(button, &QAbstractButton::toggled, this, [this] { buttonToggled(); });
}

void RadioButtonGroup::clear()
{
    for (QAbstractButton *b : m_buttons) {
        disconnect(b, nullptr, this, nullptr);
        m_group->removeButton(b);
    }
    m_buttons.clear();
    m_index = -1;
}

QAbstractButton *RadioButtonGroup::button(int index) const
{
    return index >= 0 && index < count() ? m_buttons[size_t(index)] : nullptr;
}

int RadioButtonGroup::checkedIndex() const
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->isChecked())
            return int(i);
    return -1;
}

void RadioButtonGroup::buttonToggled()
{
    const int now = checkedIndex();
    if (now == m_index)
        return;
    m_index = now; // before the signal, so a handler that sets the index again sees the new one
    emit itemClicked(now);
}

void RadioButtonGroup::setItemIndex(int index)
{
    if (index < -1 || index >= count() || index == m_index)
        return;
    if (index >= 0) {
        m_buttons[size_t(index)]->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; unchecking needs it lifted briefly.
    m_group->setExclusive(false);
    m_buttons[size_t(m_index)]->setChecked(false);
    m_group->setExclusive(true);
}

RadioGroup::RadioGroup(QWidget *parent) : RadioGroup(QString(), parent) {}

RadioGroup::RadioGroup(const QString &title, QWidget *parent)
    : QGroupBox(title, parent), m_group(new RadioButtonGroup(this)), m_layout(new QGridLayout(this))
{
    connect(m_group, &RadioButtonGroup::itemClicked, this, &RadioGroup::itemClicked);
    connect(m_group, &RadioButtonGroup::userClicked, this, &RadioGroup::userClicked);
}

void RadioGroup::setItems(const QStringList &items)
{
    const int old = m_group->itemIndex();
    std::vector<QAbstractButton *> oldButtons;
    for (int i = 0; i < m_group->count(); ++i)
        oldButtons.push_back(m_group->button(i));
    m_group->clear();
    qDeleteAll(oldButtons);
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items[i], this);
        b->setObjectName(objectName() + u'_' + QString::number(i));
        m_group->addButton(b);
    }
    relayout();
    if (old >= 0 && old < m_group->count()) {
        // The same index on the new buttons: no change, so no click.
        {
            const QSignalBlocker block(m_group);
            m_group->setItemIndex(old);
        }
    } else if (old >= 0) {
        emit itemClicked(-1);
    }
}

QStringList RadioGroup::items() const
{
    QStringList out;
    for (int i = 0; i < m_group->count(); ++i)
        out << m_group->button(i)->text();
    return out;
}

void RadioGroup::setItemTexts(const QStringList &texts)
{
    for (int i = 0; i < m_group->count() && i < texts.size(); ++i)
        m_group->button(i)->setText(texts[i]);
}

void RadioGroup::setColumns(int columns)
{
    m_columns = qMax(1, columns);
    relayout();
}

QRadioButton *RadioGroup::button(int index) const
{
    return static_cast<QRadioButton *>(m_group->button(index));
}

void RadioGroup::relayout()
{
    const int n = m_group->count();
    const int rows = (n + m_columns - 1) / m_columns;
    for (int i = 0; i < n; ++i) {
        QAbstractButton *b = m_group->button(i);
        m_layout->removeWidget(b);
        m_layout->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
    }
}

// ---------------------------------------------------------------- elided texts

QString elidedToRoom(const QFontMetrics &metrics, const QString &whole, int room)
{
    return metrics.elidedText(whole, Qt::ElideRight, room);
}

QString showElided(QWidget *control, const QFontMetrics &metrics, const QString &whole, int room)
{
    const QString shown = elidedToRoom(metrics, whole, room);
    control->setToolTip(shown == whole ? QString() : whole);
    return shown;
}

ElidingLabel::ElidingLabel(QWidget *parent) : QLabel(parent) {}

void ElidingLabel::setText(const QString &text)
{
    m_whole = text;
    elide();
}

int ElidingLabel::textRoom() const { return std::max(0, contentsRect().width() - 2 * margin()); }

void ElidingLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidingLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        elide();
}

void ElidingLabel::elide() { QLabel::setText(showElided(this, fontMetrics(), m_whole, textRoom())); }

// ---------------------------------------------------------------- combo boxes

ReadableComboBox::ReadableComboBox(QWidget *parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &ReadableComboBox::textsChanged);
    // Item texts change on a refill and on a language switch.
    QAbstractItemModel *m = model();
    connect(m, &QAbstractItemModel::dataChanged, this, &ReadableComboBox::textsChanged);
    connect(m, &QAbstractItemModel::rowsInserted, this, &ReadableComboBox::textsChanged);
    connect(m, &QAbstractItemModel::rowsRemoved, this, &ReadableComboBox::textsChanged);
    connect(m, &QAbstractItemModel::modelReset, this, &ReadableComboBox::textsChanged);
}

int ReadableComboBox::textRoom() const
{
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    // The label is drawn one pixel in from each side of the field.
    return std::max(0, field.width() - 2);
}

QString ReadableComboBox::shownText() const
{
    return elidedToRoom(fontMetrics(), currentText(), textRoom());
}

int ReadableComboBox::listWidthNeeded() const
{
    const QAbstractItemView *list = view();
    int widest = 0;
    for (int row = 0; row < count(); ++row)
        widest = std::max(widest, list->sizeHintForIndex(model()->index(row, modelColumn())).width());
    return widest + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
}

void ReadableComboBox::showPopup()
{
    view()->setMinimumWidth(listWidthNeeded());
    QComboBox::showPopup();
}

void ReadableComboBox::paintEvent(QPaintEvent *)
{
    // As QComboBox paints itself, with the label elided to the field.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    opt.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

void ReadableComboBox::resizeEvent(QResizeEvent *event)
{
    QComboBox::resizeEvent(event);
    textsChanged();
}

void ReadableComboBox::changeEvent(QEvent *event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        textsChanged();
}

void ReadableComboBox::textsChanged() { showElided(this, fontMetrics(), currentText(), textRoom()); }

QMetaObject::Connection onUserChoice(QComboBox *box, QObject *context, std::function<void()> handler)
{
    return QObject::connect(box, &QComboBox::activated, context, [h = std::move(handler)](int) { h(); });
}

void setComboIndex(QComboBox *box, int index)
{
    // Qt would take an index beyond the list as "none"; here it changes nothing.
    if (index < -1 || index >= box->count())
        return;
    box->setCurrentIndex(index);
}

void refillCombo(QComboBox *box, const QStringList &items)
{
    const int keep = box->currentIndex();
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(items);
    if (keep >= 0 && keep < box->count())
        box->setCurrentIndex(keep);
}

QString selectedItemText(const QComboBox *box) { return box->currentIndex() >= 0 ? box->currentText() : QString(); }

QString selectedItemText(const RadioGroup *group)
{
    const int index = group->itemIndex();
    return index >= 0 && index < group->count() ? group->button(index)->text() : QString();
}

// ---------------------------------------------------------------- spin edits

namespace {
int g_spinGuards = 0;
}

SpinGuard::SpinGuard() { ++g_spinGuards; }
SpinGuard::~SpinGuard() { --g_spinGuards; }
bool SpinGuard::active() { return g_spinGuards > 0; }

QMetaObject::Connection onUserEdit(QSpinBox *box, QObject *context, std::function<void()> handler)
{
    return QObject::connect(box, &QSpinBox::valueChanged, context, [h = std::move(handler)](int) {
        if (!SpinGuard::active())
            h();
    });
}

QMetaObject::Connection onUserEdit(QDoubleSpinBox *box, QObject *context, std::function<void()> handler)
{
    return QObject::connect(box, &QDoubleSpinBox::valueChanged, context, [h = std::move(handler)](double) {
        if (!SpinGuard::active())
            h();
    });
}

void setSpinValue(QSpinBox *box, int value)
{
    const SpinGuard guard;
    box->setValue(value);
}

void setSpinValue(QDoubleSpinBox *box, double value)
{
    const SpinGuard guard;
    box->setValue(value);
}

void setSpinDecimals(QDoubleSpinBox *box, int decimals)
{
    const SpinGuard guard;
    box->setDecimals(decimals);
}

void setSpinRange(QDoubleSpinBox *box, int decimals, double minimum, double maximum)
{
    const SpinGuard guard;
    box->setDecimals(decimals);
    box->setRange(minimum, maximum);
}

// ---------------------------------------------------------------- number spin edit

NumberSpinBox::NumberSpinBox(QWidget *parent) : QDoubleSpinBox(parent) {}

QString NumberSpinBox::bareText(const QString &text) const
{
    QString t = text;
    if (!prefix().isEmpty() && t.startsWith(prefix()))
        t.remove(0, prefix().size());
    if (!suffix().isEmpty() && t.endsWith(suffix()))
        t.chop(suffix().size());
    return t.trimmed();
}

QValidator::State NumberSpinBox::validate(QString &text, int &) const
{
    const QString t = bareText(text);
    if (t.isEmpty())
        return QValidator::Intermediate;
    // Sign, digits, and at most one decimal mark with its digits.
    const QRegularExpression shape(QStringLiteral("^([+-]?)[0-9]*(?:(?:[.,]|%1)([0-9]*))?$")
                                       .arg(QRegularExpression::escape(SystemLocale().decimalPoint())));
    const QRegularExpressionMatch m = shape.match(t);
    if (!m.hasMatch())
        return QValidator::Invalid;
    if (m.captured(1) == QLatin1String("-") && minimum() >= 0)
        return QValidator::Invalid;
    const bool hasMark = m.capturedStart(2) >= 0;
    if (hasMark && (decimals() == 0 || m.capturedLength(2) > decimals()))
        return QValidator::Invalid;
    const std::optional<double> v = ReadTypedNumber(t);
    if (!v)
        return QValidator::Intermediate; // "-", "," on the way to a number
    if (*v >= minimum() && *v <= maximum())
        return QValidator::Acceptable;
    // More digits only make a number larger: past both ends it stays out.
    if (std::abs(*v) > std::max(std::abs(minimum()), std::abs(maximum())))
        return QValidator::Invalid;
    return QValidator::Intermediate;
}

double NumberSpinBox::valueFromText(const QString &text) const
{
    const double v = ReadTypedNumber(bareText(text)).value_or(value());
    return v == 0.0 ? 0.0 : v; // a typed "-0" is no minus sign on the device's float
}

// Qt's own fixup drops group separators, which would turn "1.234,5" into
// 1234.5; here a text that is no number stays what it is, and the edit gives
// the value back its previous one.
void NumberSpinBox::fixup(QString &) const {}

QLabel *placeLabel(QWidget *parent, const char *name, int x, int y, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->move(x, y);
    l->adjustSize();
    return l;
}

} // namespace pv
