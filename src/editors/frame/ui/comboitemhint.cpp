/*
 * Shows a tool-tip label beside a combo box's open list. An event filter on the list's view notes
 * when the list opens and closes, and each pointer move on its viewport polls the item under the
 * pointer. The item's key goes through the tracker, which decides whether the label hides, is
 * placed anew or stays. Nothing is watched until attach; detach runs again on every attach and
 * when the view is destroyed.
 */
#include "editors/frame/ui/comboitemhint.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>

namespace pv {

// The ToolTip flag makes the label a top-level window, so its geometry is in screen coordinates,
// the same as the global pointer position it is placed by.
TComboItemHint::TComboItemHint(QWidget *owner) : QLabel(owner, Qt::ToolTip)
{
    setObjectName(QStringLiteral("ItemHint"));
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setAlignment(Qt::AlignCenter);
    hide();
}

void TComboItemHint::attach(QComboBox *combo, std::function<QString(int)> hintOfItem)
{
    // Detaching first removes the filters from a list attached before, so one hint never watches
    // two lists.
    detach();
    m_combo = combo;
    m_hintOfItem = std::move(hintOfItem);
    QAbstractItemView *view = combo->view();
    // Without mouse tracking the viewport sends move events only while a button is held.
    view->setMouseTracking(true);
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    m_view = view;
    m_viewport = view->viewport();
    // When the view goes, detach also clears the combo pointer and the open flag, so later polls
    // return at once.
    connect(view, &QObject::destroyed, this, &TComboItemHint::detach);
}

void TComboItemHint::detach()
{
    if (m_view) {
        m_view->removeEventFilter(this);
        disconnect(m_view.data(), &QObject::destroyed, this, &TComboItemHint::detach);
    }
    if (m_viewport)
        m_viewport->removeEventFilter(this);
    m_combo = nullptr;
    m_view = nullptr;
    m_viewport = nullptr;
    m_listOpen = false;
}

void TComboItemHint::SetHintText(const QString &key)
{
    if (m_tracker.SetHintText(key))
        hide();
}

void TComboItemHint::ShowItemHint(const QString &key, const QString &hintText, const QPoint &cursor,
                                  const QFont &font)
{
    // The text's size in the given font, which the tracker grows by 8 pixels each way for the
    // label.
    const QSize textSize = QFontMetrics(font).size(0, hintText);
    const auto action = m_tracker.ShowItemHint(key, hintText, cursor, textSize);
    if (action.hide)
        hide();
    if (action.show) {
        setFont(font);
        setText(action.text);
        setGeometry(action.rect);
        show();
    }
}

void TComboItemHint::SensorComboBoxCloseUp()
{
    m_listOpen = false;
    hide();
}

void TComboItemHint::ComboItemHintPoll(const QPoint &global)
{
    // Moves while no combo is attached or its list is closed are ignored.
    if (!m_combo || !m_listOpen)
        return;
    QAbstractItemView *view = m_combo->view();
    const QModelIndex index = view->indexAt(view->viewport()->mapFromGlobal(global));
    const QString itemText = index.isValid() ? m_combo->itemText(index.row()) : QString();
    // Joining the combo's object name and the item text keeps equal item texts of two combos
    // apart; a point on no item gives the object name alone and an empty hint, which hides a hint
    // shown for an item.
    const QString key = m_combo->objectName() + itemText;
    const QString hint = index.isValid() && m_hintOfItem ? m_hintOfItem(index.row()) : QString();
    ShowItemHint(key, hint, global, m_combo->font());
}

bool TComboItemHint::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view) {
        if (event->type() == QEvent::Show)
            m_listOpen = true; // the list dropped down
        else if (event->type() == QEvent::Hide)
            SensorComboBoxCloseUp();
    } else if (watched == m_viewport && event->type() == QEvent::MouseMove) {
        ComboItemHintPoll(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
    }
    // Every event goes on to the base filter, so the list handles it as usual and the hint
    // swallows none.
    return QLabel::eventFilter(watched, event);
}

} // namespace pv
