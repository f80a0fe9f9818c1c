#include "editors/twochannel/ui/twochanneleditorform.h"

#include "link/ui/popupform.h"

#include <QComboBox>
#include <QLineEdit>

namespace pv {

using namespace twochannel;

TTwoChannelEditorForm::TTwoChannelEditorForm(TwoChannelModel model, QWidget *parent)
    : TLimitTwoChannelFrame(*limitTwoChannelModel(model == TwoChannelModel::ZP36500 ? 10 : 11), parent),
      Editor(model)
{
}

QString TTwoChannelEditorForm::MeasuringPointText() const { return textOf(Editor.MeasuringPoint).trimmed(); }

QString TTwoChannelEditorForm::ReadDataFile(const QString &fileName)
{
    return Editor.loadMessage(Editor.loadParameterFile(fileName));
}

void TTwoChannelEditorForm::TakeIdentity(const TDeviceIdentity &identity)
{
    m_identity = identity;
    m_identityOfRead = true;
}

void TTwoChannelEditorForm::SetRecordStatus(int status)
{
    // A refused read leaves the identity found and the status for the popup's
    // text; the records stay. An accepted one changes the header only when
    // the read has run to its end.
    if (m_identityOfRead && status != 1)
        Editor.takeRefusedIdentity(m_identity, uint8_t(status));
    else
        Editor.DeviceHeader.Status = uint8_t(status);
    m_identityOfRead = false;
}

void TTwoChannelEditorForm::ControlsToRecord() { m_tag = Editor.ControlsToRecord(EditMessStelle->text()); }

std::unique_ptr<RequestChain> TTwoChannelEditorForm::MakeReadChain() { return Editor.readChain(m_identity); }

QString TTwoChannelEditorForm::RefusedSetting() const
{
    return Editor.refusedSetting(PopupForm ? PopupForm->ComboBox1->currentIndex() : -1);
}

std::unique_ptr<RequestChain> TTwoChannelEditorForm::MakeWriteChain(bool)
{
    // A device working by its DIP switches still takes the record into the
    // chosen set; the frame has told the user. (Without a chosen set the
    // frame has stopped the write already: RefusedSetting.)
    return Editor.writeChain(PopupForm->ComboBox1->currentIndex(), m_tag, Clock);
}

QString TTwoChannelEditorForm::TakeChainEnd(const RequestChain &chain, bool read)
{
    if (read)
        Editor.commitRead(static_cast<const ReadChain &>(chain)); // only a complete read
    return {};
}

void TTwoChannelEditorForm::PrepareWritePopup()
{
    PopupForm->clearLines();
    for (const QString &line : Editor.writePopupLines())
        PopupForm->addLine(line);
    QComboBox *sets = PopupForm->ComboBox1;
    const QSignalBlocker quiet(sets);
    sets->clear();
    sets->addItems(writeTargetNames(Editor.traits()));
    sets->setCurrentIndex(preselectedWriteTarget(Editor.traits(), Editor.ParameterSet));
    sets->setVisible(Editor.traits().ChoosesWriteTarget);
}

} // namespace pv
