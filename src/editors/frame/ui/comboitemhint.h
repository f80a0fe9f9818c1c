#pragma once
// The hint window beside the open list of an editor (sensor, range). Qt's
// combo boxes give their list items no hints of their own, so the hint
// watches the list's view: each pointer move over the open list asks which
// item is under it, and the hint is hidden and placed again only when that
// item changes.

#include "editors/frame/comboitemhint.h"

#include <QLabel>
#include <QPointer>
#include <functional>

class QComboBox;

namespace pv {

class TComboItemHint : public QLabel {
    Q_OBJECT
public:
    // The hint lives as long as its owner window.
    explicit TComboItemHint(QWidget *owner);

    // Watches the list of combo while it is open; hintOfItem gives the hint
    // text of a list item (empty for none).
    void attach(QComboBox *combo, std::function<QString(int item)> hintOfItem);

    const QString &HintKey() const { return m_tracker.HintKey; }
    bool HintChanged() const { return m_tracker.HintChanged; }
    bool HintShown() const { return isVisible(); }

    void SetHintText(const QString &key);
    // Places and shows the hint for the pointer at cursor (screen), measured
    // in font, when the key differs from the last one.
    void ShowItemHint(const QString &key, const QString &hintText, const QPoint &cursor,
                      const QFont &font);

    // The list was closed: the hint goes, its key stays.
    void SensorComboBoxCloseUp();
    // One look at the list under the pointer at global (screen) position.
    void ComboItemHintPoll(const QPoint &global);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Stops watching the list it was attached to (again at the next attach, and when the view goes).
    void detach();

    TComboItemHintTracker m_tracker;
    // The filter knows the view and its viewport as plain objects: while the
    // combo box is being destroyed its view still sends events (the last focus
    // and hide events), and a call into the combo box or a cast of the half-gone
    // view then would reach objects no longer of their type. The filter only
    // compares them; the combo box is asked only on a pointer move.
    QPointer<QComboBox> m_combo;
    QPointer<QObject> m_view;
    QPointer<QObject> m_viewport;
    std::function<QString(int)> m_hintOfItem;
    bool m_listOpen = false;
};

} // namespace pv
