/*
 * Holds everything one two-channel editor knows about a single model and applies defaults, user
 * edits, device reads and writes, and parameter files to it. The constructor sizes ModeRecords to
 * one record per function mode, and record() indexes that vector by CurrentMode, so every setter
 * of CurrentMode checks the mode against ModeCount first. User edits go through user...() methods
 * that compare before and after and call markUserChange only on a real difference. Reads and file
 * loads work in two steps: a ReadChain or TLoadedFile is filled on the side, and commitRead or
 * commitFile takes it only when it is complete.
 */
#include "editors/twochannel/twochanneleditor.h"

#include "common/programstate.h"
#include "editors/frame/editorframetexts.h"
#include "editors/frame/parameterframe.h"
#include "editors/twochannel/twochanneldefaults.h"
#include "editors/twochannel/twochannelinfo.h"
#include "editors/twochannel/zp36500_dip.h"
#include "editors/twochannel/zp36500_texts.h"
#include "editors/twochannel/zp6150_texts.h"

namespace pv::twochannel {

namespace {

// The unit's texts the core needs, by model.
struct TUnitTexts {
    const ResourceString &FileFaulty;
    const ResourceString &WrongDevice;
    const ResourceString &WrongVersion;
    const ResourceString &Transferring;
    const ResourceString &DataSet;
};

// Both tables are built once on first use; any model other than ZP36500 gets the ZP6150 texts.
const TUnitTexts &unitTexts(TwoChannelModel m)
{
    static const TUnitTexts Zp36500{zp36500::rsdateifehlerhaft, zp36500::rsdatensatzpasstnichtz,
                                    zp36500::rsdatensatzversionwird, zp36500::rseinstellungenindasge,
                                    zp36500::rsdatensatz};
    static const TUnitTexts Zp6150{zp6150::rsdateifehlerhaft, zp6150::rsdatensatzpasstnichtz,
                                   zp6150::rsdatensatzversionwird, zp6150::rseinstellungenindasge,
                                   zp6150::rsdatensatz};
    return m == TwoChannelModel::ZP36500 ? Zp36500 : Zp6150;
}

} // namespace

TwoChannelEditorModel::TwoChannelEditorModel(TwoChannelModel model) : m_t(twoChannelTraits(model))
{
    // The vector must hold one record per mode before InitAllModes, because InitModeDefaults
    // writes ModeRecords by index.
    ModeRecords.resize(size_t(m_t.ModeCount));
    // With -1, every mode is filled with defaults and CurrentMode becomes 0.
    InitAllModes(-1);
}

void TwoChannelEditorModel::InitDeviceRecord()
{
    DeviceHeader = defaultHeader(m_t);
    // A single blank, brought to the 18-character tag field by fixedText.
    MeasuringPoint = fixedText<18>(QStringLiteral(" "));
    DipWord = 0;
    ParameterSet = 0;
}

void TwoChannelEditorModel::InitAllModes(int mode)
{
    CurrentMode = mode < 0 ? 0 : mode;
    InitDeviceRecord();
    // A valid mode resets only its own record; -1 or any index outside the range resets every
    // mode.
    if (mode >= 0 && mode < m_t.ModeCount) {
        InitModeDefaults(mode);
    } else {
        for (int m = 0; m < m_t.ModeCount; ++m)
            InitModeDefaults(m);
    }
    DeviceParameterIds.fill(NoParameter);
}

void TwoChannelEditorModel::InitModeDefaults(int mode)
{
    if (mode < 0 || mode >= m_t.ModeCount)
        return;
    // The defaults take their data-set name from ParameterSet; after InitDeviceRecord that is 0,
    // so each record gets the PC-mode name.
    ModeRecords[size_t(mode)] = modeDefaults(m_t, mode, ParameterSet);
    DataSetNameText = dataSetNameOf(ParameterSet);
}

// Recomputes only the processing order from the current matrix; call it after Connections changes,
// or the record keeps the order of the old matrix.
void TwoChannelEditorModel::BuildWorkflow(int mode)
{
    if (mode < 0 || mode >= m_t.ModeCount)
        return;
    TModeParameterSet &r = ModeRecords[size_t(mode)];
    r.Workflow = buildWorkflow(m_t, r.Connections);
}

void TwoChannelEditorModel::setDataSetName(const QString &text)
{
    // The same name goes into every record, so switching modes never shows another name.
    DataSetNameText = text.left(10);
    const TDataSetName name = fixedText<10>(DataSetNameText);
    for (TModeParameterSet &r : ModeRecords)
        r.DataSetName = name;
}

void TwoChannelEditorModel::markUserChange()
{
    FileModified = true;
    DeviceModified = true;
}

void TwoChannelEditorModel::userSelectMode(int mode)
{
    if (mode < 0 || mode >= m_t.ModeCount || mode == CurrentMode)
        return;
    CurrentMode = mode;
    markUserChange();
}

void TwoChannelEditorModel::userSetDataSetName(const QString &text)
{
    // The whole vector is compared, because the name lands in every record; retyping the name that
    // is already stored changes nothing and sets no flag.
    const auto before = ModeRecords;
    setDataSetName(text);
    if (ModeRecords != before)
        markUserChange();
}

void TwoChannelEditorModel::userSetMeasuringPoint(const QString &text)
{
    // The comparison is made on the cut, fixed-width form, so characters typed beyond TextLength
    // do not count as a change.
    const TText18 tag = fixedText<18>(text, m_t.TextLength);
    if (tag == MeasuringPoint)
        return;
    MeasuringPoint = tag;
    markUserChange();
}

void TwoChannelEditorModel::userSetPortRange(int port, int listIndex)
{
    // Works on a copy so that userStoreRecord can still compare it against the stored record; port
    // 1 is AI1 and port 4 is AO2.
    TModeParameterSet r = record();
    TPortParameters *ports[] = {&r.AI1, &r.AI2, &r.AO1, &r.AO2};
    if (port < 1 || port > 4)
        return;
    ports[port - 1]->Mode = rangeCodeOfIndex(listIndex);
    userStoreRecord(r);
}

void TwoChannelEditorModel::userStoreRecord(const TModeParameterSet &r)
{
    // An OK on a page whose values are untouched leaves both modified flags as they were.
    if (r == record())
        return;
    record() = r;
    markUserChange();
}

QByteArray TwoChannelEditorModel::ControlsToRecord(const QString &tagText)
{
    // Example: "  TT01 " becomes "TT01" followed by 12 blanks. This stores the tag without
    // markUserChange, because it only prepares a write.
    const QString tag = tagText.trimmed().left(16).leftJustified(16, u' ');
    MeasuringPoint = fixedText<18>(tag, 16);
    return deviceTag(MeasuringPoint);
}

namespace {

// The header at the start of a read: nothing known but the identity found.
TTwoChannelHeader identifiedHeader(const TDeviceIdentity &id)
{
    // Serial number and hardware word are 0 until the read fills them in.
    TTwoChannelHeader h;
    h.DeviceType = id.DeviceType;
    h.Variant = id.Variant;
    h.HardwareLetter = id.HardwareLetter;
    h.OemNumber = id.OemNumber;
    h.Firmware = id.Firmware;
    h.SerialNumber = 0;
    h.HardwareWord = 0;
    h.Status = 1;
    return h;
}

} // namespace

void TwoChannelEditorModel::takeRefusedIdentity(const TDeviceIdentity &id, uint8_t status)
{
    DeviceHeader = identifiedHeader(id);
    // Overrides the 1 that identifiedHeader sets, so deviceInformationText shows "NOT SUPPORTED"
    // for status 0 or 2.
    DeviceHeader.Status = status;
    DipWord = 0xFFFFFFFFu;
    ParameterSet = 0;
    DeviceParameterIds.fill(NoParameter);
}

std::unique_ptr<ReadChain> TwoChannelEditorModel::readChain(const TDeviceIdentity &id) const
{
    // The chain starts from the current records; the editor itself stays unchanged until
    // commitRead.
    return std::make_unique<ReadChain>(m_t, identifiedHeader(id), ModeRecords);
}

void TwoChannelEditorModel::commitRead(const ReadChain &chain)
{
    const TReadScratch &s = chain.scratch();
    // A reported mode outside the range drops the whole read, and nothing in the editor changes.
    if (s.Mode < 0 || s.Mode >= m_t.ModeCount)
        return;
    DeviceHeader = s.Header;
    MeasuringPoint = s.MeasuringPoint;
    ParameterSet = s.ParameterSet;
    DipWord = s.DipWord;
    CurrentMode = s.Mode;
    ModeRecords[size_t(s.Mode)] = s.Record;
    // The name goes into every mode's record as the device holds it: its
    // bytes stay until the user edits the name.
    for (TModeParameterSet &r : ModeRecords)
        r.DataSetName = s.Record.DataSetName;
    DataSetNameText = s.DataSetName;
    DeviceParameterIds = s.DeviceParameterIds;
    // FileModified is left alone: after a read the editor matches the device, not the file.
    DeviceModified = false;
}

void TwoChannelEditorModel::readStarts() { DeviceParameterIds.fill(NoParameter); }

QString TwoChannelEditorModel::refusedSetting(int targetSet) const
{
    // An empty result means the write may go; otherwise the window shows the unit's "data set"
    // label.
    if (writeTargetValid(m_t, targetSet))
        return {};
    return unitTexts(m_t.Model).DataSet.text();
}

std::unique_ptr<WriteChain> TwoChannelEditorModel::writeChain(int targetSet, const QByteArray &tag,
                                                              WriteChain::Clock clock) const
{
    // This is the same check as refusedSetting, so a caller that skipped that check gets no chain.
    if (!writeTargetValid(m_t, targetSet))
        return nullptr;
    return std::make_unique<WriteChain>(m_t, tag, record(), uint8_t(targetSet), DeviceParameterIds,
                                        std::move(clock));
}

QStringList TwoChannelEditorModel::writePopupLines() const
{
    const TUnitTexts &tx = unitTexts(m_t.Model);
    // A model without a choice of target shows one line; otherwise the popup shows the transfer
    // line, a blank line and the data-set label with a colon.
    if (!m_t.ChoosesWriteTarget)
        return {tx.Transferring.text()};
    return {tx.Transferring.text(), QString(), tx.DataSet.text() + u':'};
}

QByteArray TwoChannelEditorModel::parameterFileBytes() const
{
    // The file always holds the current mode; the builder uses the customer texts only when that
    // mode is the customer mode.
    return buildParameterFile(m_t, CurrentMode, record(), Customer);
}

bool TwoChannelEditorModel::saveParameterFile(const QString &path) const
{
    if (!writeParameterFile(path, parameterFileBytes()))
        return false;
    // The flag is cleared only after the whole file was written.
    FileModified = false;
    return true;
}

TFileLoadResult TwoChannelEditorModel::loadParameterFile(const QString &path)
{
    TLoadedFile file;
    return commitFile(readParameterFile(path, m_t, ModeRecords, file), std::move(file));
}

TFileLoadResult TwoChannelEditorModel::takeParameterFile(const QByteArray &content)
{
    TLoadedFile file;
    return commitFile(parseParameterFile(content, m_t, ModeRecords, file), std::move(file));
}

TFileLoadResult TwoChannelEditorModel::commitFile(TFileLoadResult result, TLoadedFile &&file)
{
    // Any refused result returns before anything is touched; the parser fills file only on Loaded.
    if (result != TFileLoadResult::Loaded)
        return result;
    CurrentMode = file.Mode;
    ModeRecords[size_t(file.Mode)] = file.Record;
    DataSetNameText = textOf(file.Record.DataSetName);
    // Labels are kept when the file has no text part, but memo and picture are always taken, so a
    // file with T and P at 0 clears both.
    if (file.HasText)
        Customer.Labels = file.Customer.Labels;
    Customer.Memo = file.Customer.Memo;
    Customer.Picture = file.Customer.Picture;
    FileModified = false;
    return result;
}

QString TwoChannelEditorModel::loadMessage(TFileLoadResult result) const
{
    const TUnitTexts &tx = unitTexts(m_t.Model);
    // Faulty, and any other result, falls to the default.
    switch (result) {
    case TFileLoadResult::WrongDevice:
        return tx.WrongDevice;
    case TFileLoadResult::UnsupportedVersion:
        return tx.WrongVersion;
    case TFileLoadResult::ReadError:
        return editorframe::rsfehlerbeimlesenderda.text();
    case TFileLoadResult::Loaded:
        return {};
    default:
        return tx.FileFaulty;
    }
}

QString TwoChannelEditorModel::deviceInformationText() const
{
    return twochannel::deviceInformationText(DeviceHeader, MeasuringPoint, DipWord, ParameterSet, record());
}

uint32_t TwoChannelEditorModel::dipCode() const
{
    // Returns 0 for the ZP6150 before any DIP computation.
    if (m_t.Model != TwoChannelModel::ZP36500)
        return 0;
    return ComputeDipCode(CurrentMode, record(), rangeIndexesOf(record()));
}

} // namespace pv::twochannel
