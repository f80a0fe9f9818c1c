#pragma once
// The customer mode's page of the two-channel editors (page 4 of Notebook1):
// five rows of a label and a value box for the customer parameters a
// parameter file names. Labels and memo live in the editor's model, so a
// language change shows them again rather than resetting them. A label longer
// than its row is elided and shown whole in its tooltip.

#include <QObject>
#include <array>

class QLineEdit;
class QWidget;

namespace pv {

class ElidingLabel;
class TTwoChannelWindow;

class TTwoChannelCustomPage : public QObject {
    Q_OBJECT
public:
    TTwoChannelCustomPage(TTwoChannelWindow &window, QWidget *page);

    std::array<ElidingLabel *, 5> LabelCustomText; // LabelCustom1Text .. LabelCustom5Text
    std::array<QLineEdit *, 5> EditCustomValue;    // EditCustom1Value .. EditCustom5Value (display only)

    // One row: shown unless id is 255, with its label text and the value of
    // the customer mode's field that dictionary entry id names.
    void ShowCustomParameter(int id, const QString &labelText, QLineEdit *valueBox, ElidingLabel *labelControl);
    // The five rows of the customer mode's record.
    void ShowAll();

private:
    TTwoChannelWindow &m_w;
};

} // namespace pv
