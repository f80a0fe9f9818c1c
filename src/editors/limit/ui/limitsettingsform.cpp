#include "editors/limit/ui/limitsettingsform.h"

#include "common/devicetable.h"
#include "common/programstate.h"
#include "common/catalogue.h"
#include "common/fieldrules.h"
#include "common/textfield.h"
#include "common/utils.h"
#include "editors/limit/limitsettings_texts.h"
#include "editors/limit/limittexts.h"
#include "editors/limit/ui/limitsettingscontrols.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace pv {

using namespace limit;

TLimitSettingsForm::TLimitSettingsForm(TLimitModel model, QWidget *parent) : TLimitEditorForm(model, parent)
{
    Label1 = new QLabel(ClientArea);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont title = Label1->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.3);
    Label1->setFont(title);
    Label1->setGeometry(16, 8, 420, 28);
    // Only the user's typing counts as an edit of the tag, even when it ends
    // on the text first shown.
    connect(EditMessStelle, &QLineEdit::textEdited, this, [this] { m_tagEdited = true; });
}

void TLimitSettingsForm::connectControls(TLimitSettingsControls *controls)
{
    Controls = controls;
    Controls->onUserChange = [this] { markUserChange(); };
    Controls->onDipCode = [this](uint32_t word) { DeviceRecord.DipCode = word; };
    bindDeviceInformation(Controls->ImageDipS2, false);
}

// ---- controls and record ----

void TLimitSettingsForm::ControlsToRecord()
{
    ParametersFromControls(DeviceRecord.Parameters, m_shown);
    // A tag keeps its bytes until the user edits it, and gets them back from
    // an edit that ends on the text shown for them.
    if (m_shown && (!m_tagEdited || m_shownTag.standsFor(EditMessStelle->text()))) {
        DeviceRecord.MeasuringPoint = m_shownTag.bytes();
        return;
    }
    // The measuring point without its outer blanks, filled up with blanks.
    DeviceRecord.MeasuringPoint =
        text16FromString(EditMessStelle->text().trimmed().leftJustified(16, u' ', true));
}

void TLimitSettingsForm::RecordToControls()
{
    ShowParameters(DeviceRecord.Parameters);
    // The controls show the record: nothing of it is the user's change yet.
    Controls->Touched.clear();
    // The edit shows a control character of the tag as a blank; the record
    // keeps the tag's bytes.
    const QString shown = shownText(text16ToString(DeviceRecord.MeasuringPoint));
    EditMessStelle->setText(shown);
    m_shown = true;
    m_shownTag.show(DeviceRecord.MeasuringPoint, shown);
    m_tagEdited = false;
}

// ---- texts and the shared controls ----

void TLimitSettingsForm::SetCaptions()
{
    using namespace limitsettings;
    translateUnit(CurrentLanguage, limitsettings::Unit);
    translateUnit(CurrentLanguage, limiteditor::Unit);

    MessstelleLabel->setText(rsmessstellennummer);
    MessstelleLabel->adjustSize();
    ApplyFrameTexts({rsdatei, rsoeffnen, rsspeichern, rsspeichernunter, rsexportalspdf, rsdrucken, rszurueck,
                     rsgeraet, rsausdemgeraetladen, rsimgeraetspeichern, rsdiagnose, rseinstellungen, rsdeutsch,
                     rsenglish, rshilfe, rshilfethemen, rszurwebsite, rsueber});
    LanguageItems[2]->setText(rsfrancais);
    LoadButton->setText(rsdateioeffnen);
    SaveButton->setText(rsdatensatzspeichern);
    GetButton->setText(rsausdemgeraetladen);
    PutButton->setText(rsimgeraetspeichern);

    Label1->setText(ModelTitle());
    SetModelCaptions();
}

void TLimitSettingsForm::LoadDevicePictures() { Controls->LoadDevicePictures(); }

void TLimitSettingsForm::DelayComboBoxChange() { Controls->DelayComboBoxChange(); }

void TLimitSettingsForm::ButtonFailStandardClick() { Controls->ButtonFailStandardClick(); }

} // namespace pv
