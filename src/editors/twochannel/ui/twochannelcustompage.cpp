/*
 * Places five rows of label and read-only value box on a page the window gives it and fills them
 * from the customer mode's record. ShowAll picks each row's label: the model's stored one, else
 * "parameter N". It passes each row with its parameter id to ShowCustomParameter, which hides rows
 * without a parameter and shows the others' values.
 */
#include "editors/twochannel/ui/twochannelcustompage.h"

#include "common/ui/controls.h"
#include "editors/twochannel/twochannelpages.h"
#include "editors/twochannel/twochanneltexts.h"
#include "editors/twochannel/ui/twochannelwindows.h"

#include <QLineEdit>

namespace pv {

using namespace twochannel;

TTwoChannelCustomPage::TTwoChannelCustomPage(TTwoChannelWindow &window, QWidget *page)
    : QObject(&window), m_w(window)
{
    for (int i = 0; i < 5; ++i) {
        const QByteArray label = QStringLiteral("LabelCustom%1Text").arg(i + 1).toLatin1();
        const QByteArray value = QStringLiteral("EditCustom%1Value").arg(i + 1).toLatin1();
        // Example: row 1 sits at y 64, row 5 at 64 + 160 = 224.
        const int y = 64 + 40 * i; // below the mode list
        LabelCustomText[size_t(i)] = placeControl(new ElidingLabel(page), label.constData(), 4, y + 4, 200, 18);
        EditCustomValue[size_t(i)] = placeControl(new QLineEdit(page), value.constData(), 214, y, 200, 24);
        EditCustomValue[size_t(i)]->setReadOnly(true);
    }
}

void TTwoChannelCustomPage::ShowCustomParameter(int id, const QString &labelText, QLineEdit *valueBox,
                                                ElidingLabel *labelControl)
{
    // Always the customer mode's record, whatever mode is current.
    const TModeParameterSet &r = m_w.Editor.ModeRecords[size_t(m_w.Editor.traits().CustomerMode)];
    // A row with an id beyond the dictionary still shows its label, with an empty value.
    const bool shown = id != NoParameter;
    labelControl->setVisible(shown);
    valueBox->setVisible(shown);
    // The value is cleared first, so a hidden row keeps no earlier value.
    valueBox->clear();
    if (!shown)
        return;
    labelControl->setText(labelText);
    // Without text for that id the box stays empty.
    valueBox->setText(customParameterText(r, id).value_or(QString()));
}

void TTwoChannelCustomPage::ShowAll()
{
    const TTwoChannelTexts &tx = twoChannelTexts(m_w.Editor.traits().Model);
    const TModeParameterSet &r = m_w.Editor.ModeRecords[size_t(m_w.Editor.traits().CustomerMode)];
    for (size_t i = 0; i < 5; ++i) {
        const QString &stored = m_w.Editor.Customer.Labels[i];
        // An empty stored label falls back to the parameter text and the row number, e.g. " 3"
        // appended for the third row.
        const QString label = stored.isEmpty() ? tx.rsparameter.text() + QStringLiteral(" %1").arg(i + 1) : stored;
        ShowCustomParameter(r.ParameterIds[i], label, EditCustomValue[i], LabelCustomText[i]);
    }
}

} // namespace pv
