#pragma once
// Small helpers that give every form the same control behaviour, whatever Qt's
// widgets do by themselves:
//  - a radio group reports each change of its selected index as one click,
//    made by the user or by the program (index -1 = nothing selected);
//  - a combo box's change handler runs for the user's choice only;
//  - a spin edit's change handler runs for user edits only: values the program
//    sets go through setSpinValue or happen under a SpinGuard;
//  - a combo box shows its items readably in every language (ReadableComboBox);
//  - a text longer than its control's room is elided with "…" and shown whole
//    in the control's tooltip (showElided; ReadableComboBox, ElidingLabel);
//  - a number spin edit reads a typed number as the text fields do (NumberSpinBox).

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QObject>
#include <QStringList>
#include <functional>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace pv {

// Ties radio buttons (anywhere in a window) into one exclusive group with an
// index. itemClicked(index) is emitted exactly once for every change of the
// index: a user click, setItemIndex, or a button's setChecked by the program.
// userClicked(index) is emitted for the user's click on an item alone, after
// itemClicked reported the change it made.
class RadioButtonGroup : public QObject {
    Q_OBJECT
public:
    explicit RadioButtonGroup(QObject *parent = nullptr);

    // The button gets the next index (0, 1, ...). Adding never changes the index.
    void addButton(QAbstractButton *button);
    // Removes all buttons (does not delete them); the index becomes -1 silently.
    void clear();

    int count() const { return int(m_buttons.size()); }
    QAbstractButton *button(int index) const;
    int itemIndex() const { return m_index; }
    // -1 unchecks all; an index outside -1 .. count-1 changes nothing.
    void setItemIndex(int index);

signals:
    void itemClicked(int index);
    void userClicked(int index);

private:
    void buttonToggled();
    int checkedIndex() const;

    QButtonGroup *m_group;
    std::vector<QAbstractButton *> m_buttons;
    int m_index = -1;
};

// A framed group of radio buttons made from a list of item texts, laid out in
// one or more columns; buttons are named "<objectName>_<index>".
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget *parent = nullptr);
    RadioGroup(const QString &title, QWidget *parent = nullptr);

    // Replaces the items. The index stays when it still names an item, else it
    // becomes -1 (reported as a click).
    void setItems(const QStringList &items);
    QStringList items() const;
    // Changes the texts of the existing items (a language switch) without
    // touching the selection; extra texts are ignored.
    void setItemTexts(const QStringList &texts);
    void setColumns(int columns);

    int count() const { return m_group->count(); }
    QRadioButton *button(int index) const;
    int itemIndex() const { return m_group->itemIndex(); }
    void setItemIndex(int index) { m_group->setItemIndex(index); }

signals:
    void itemClicked(int index);
    // The user's click on an item, also on an item built by setItems.
    void userClicked(int index);

private:
    void relayout();

    RadioButtonGroup *m_group;
    QGridLayout *m_layout;
    int m_columns = 1;
};

// How every control shows a text longer than its room: cut at the right with
// "…" so that it fits room pixels of the font, and the whole text in the
// control's tooltip; a text that fits is shown as it is, with no tooltip.
// Returns the text to show; elidedToRoom gives it without touching the control.
QString elidedToRoom(const QFontMetrics &metrics, const QString &whole, int room);
QString showElided(QWidget *control, const QFontMetrics &metrics, const QString &whole, int room);

// The combo box of every form. Item texts grow and shrink with the language
// while the box keeps its design width, and Qt would cut a text that does not
// fit mid-letter. This box shows such a text elided with "…" and puts the
// whole text into its tooltip; its open list is as wide as its widest item.
class ReadableComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ReadableComboBox(QWidget *parent = nullptr);

    // The current item's text as the closed box shows it.
    QString shownText() const;
    // The width the closed box has for its text.
    int textRoom() const;
    // The width the open list needs to show every item whole.
    int listWidthNeeded() const;

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void textsChanged();
};

// A one-line label of a fixed room whose text may be longer than the room (a
// text from a file, or one that grows with the language). setText takes the
// whole text; the label shows it through showElided, again when its room or
// font changes. text() is what the label shows, wholeText() what was set.
class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(QWidget *parent = nullptr);

    void setText(const QString &text);
    const QString &wholeText() const { return m_whole; }
    // The width the label has for its text.
    int textRoom() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void elide();

    QString m_whole;
};

// The number spin edit of every form. A typed number takes a point or a comma
// (or the system's own mark) as its decimal point and never a group
// separator, as the text fields read numbers (ReadTypedNumber): Qt's own box
// takes the mark that is not the system's for grouping, so "2.5" became 25 on
// a German system. The value is shown in the system's format, as before.
// Typing passes through the states on the way to a number ("", "-", "-,");
// more decimals than the box keeps, a second separator, or a value beyond the
// range whatever follows are refused at the key; a text that is no number in
// the range when the edit ends gives the value back its previous one.
class NumberSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit NumberSpinBox(QWidget *parent = nullptr);

    QValidator::State validate(QString &text, int &pos) const override;
    double valueFromText(const QString &text) const override;
    void fixup(QString &text) const override;

private:
    QString bareText(const QString &text) const;
};

// Runs handler when the user picks an item (QComboBox::activated), never when
// the program fills the list or sets the index. Code that refills a list sets
// the selection itself and calls what must follow.
QMetaObject::Connection onUserChoice(QComboBox *box, QObject *context, std::function<void()> handler);

// Selects item index (-1 = none); an index beyond the list changes nothing.
// Runs no handler connected with onUserChoice.
void setComboIndex(QComboBox *box, int index);

// Refills a list the program owns; the selected index stays when the new list
// still has it. Runs no handler connected with onUserChoice.
void refillCombo(QComboBox *box, const QStringList &items);

// The text of the selected item as displayed; empty while nothing is selected.
QString selectedItemText(const QComboBox *box);
QString selectedItemText(const RadioGroup *group);

// While a SpinGuard lives, handlers connected with onUserEdit do not run. A form
// puts one around code that fills its spin edits from a record.
class SpinGuard {
public:
    SpinGuard();
    ~SpinGuard();
    SpinGuard(const SpinGuard &) = delete;
    SpinGuard &operator=(const SpinGuard &) = delete;
    static bool active();
};

// Runs handler when the spin edit's value changes, unless the program is
// changing it under a SpinGuard (or through the setters below).
QMetaObject::Connection onUserEdit(QSpinBox *box, QObject *context, std::function<void()> handler);
QMetaObject::Connection onUserEdit(QDoubleSpinBox *box, QObject *context, std::function<void()> handler);

// Sets a value as the program, running no onUserEdit handler.
void setSpinValue(QSpinBox *box, int value);
void setSpinValue(QDoubleSpinBox *box, double value);

// QDoubleSpinBox stores its value rounded to its decimals, so a form sets them
// on purpose to what the value needs. Also re-rounds the range and value
// (as Qt does) without running an onUserEdit handler.
void setSpinDecimals(QDoubleSpinBox *box, int decimals);
// Sets decimals first, then range and value, so nothing is rounded to the old decimals.
void setSpinRange(QDoubleSpinBox *box, int decimals, double minimum, double maximum);

// A control at its design place, named for the tests: w at (x, y) with the size given.
template <typename W>
W *placeControl(W *w, const char *name, int x, int y, int width, int height)
{
    w->setObjectName(QLatin1String(name));
    w->setGeometry(x, y, width, height);
    return w;
}
// A label at its design place, as large as its text.
QLabel *placeLabel(QWidget *parent, const char *name, int x, int y, const QString &text = {});

} // namespace pv
