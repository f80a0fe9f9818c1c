#pragma once
// The data of one two-channel editor (ZP36500 or ZP6150) and its rules, as one
// object the window owns: the device header, the tag, the parameter set and
// DIP word the device reported, one record per function mode, the current
// mode, the customer mode's labels, memo and picture, and what a transfer or
// a parameter file does with them.
//
//   TwoChannelEditorModel model(TwoChannelModel::ZP36500); // all defaults
//   auto read = model.readChain(DeviceIdentity);            // run it, then
//   model.commitRead(*read);                                 // only on Done
//   auto write = model.writeChain(target, model.ControlsToRecord(EditMessStelle->text()));
//   model.saveParameterFile(path); model.loadParameterFile(path);
//
// Every change the user makes goes through a user...() method, which sets
// FileModified and DeviceModified when something changed, so closing the
// editor asks before edits are lost.

#include "editors/twochannel/twochannelfile.h"
#include "editors/twochannel/twochanneltransfer.h"
#include "link/identification.h"

#include <memory>
#include <vector>

namespace pv::twochannel {

class TwoChannelEditorModel {
public:
    explicit TwoChannelEditorModel(TwoChannelModel model);

    const TTwoChannelTraits &traits() const { return m_t; }

    TTwoChannelHeader DeviceHeader;
    TText18 MeasuringPoint{};
    uint16_t ParameterSet = 0;
    uint32_t DipWord = 0;
    std::vector<TModeParameterSet> ModeRecords;
    int CurrentMode = 0;
    TParameterIds DeviceParameterIds{};
    QString DataSetNameText; // what the data-set name edit shows
    TCustomerTexts Customer; // labels, memo and picture of the customer mode

    TModeParameterSet &record() { return ModeRecords[size_t(CurrentMode)]; }
    const TModeParameterSet &record() const { return ModeRecords[size_t(CurrentMode)]; }

    // ---- defaults ----
    void InitDeviceRecord();
    // -1: every mode, else that mode alone; sets CurrentMode (0 for -1) and
    // the device's customer-parameter ids to 255.
    void InitAllModes(int mode);
    void InitModeDefaults(int mode);
    void BuildWorkflow(int mode);

    // The data-set name (cut to 10 characters) into every mode's record.
    void setDataSetName(const QString &text);

    // ---- user changes: each sets both modified flags when it changed something ----
    void userSelectMode(int mode);
    void userSetDataSetName(const QString &text);
    void userSetMeasuringPoint(const QString &text); // the tag as typed
    // A range list of port 1..4 (AI1, AI2, AO1, AO2): the range code of the index.
    void userSetPortRange(int port, int listIndex);
    // A settings page's OK: its record replaces the current mode's.
    void userStoreRecord(const TModeParameterSet &record);
    static void markUserChange();

    // The tag edit into the record: trimmed, padded with blanks to 16 characters
    // (ZP6150: the two further ones NUL). Gives the tag as the device takes it.
    QByteArray ControlsToRecord(const QString &tagText);

    // ---- device transfer ----
    // A device the read refused (other model, customer-specific, OEM 6): the
    // header and the device's words reset, the identity found and the status
    // (0 other device, 2 customer-specific) kept for the failure text. The
    // records and the tag stay.
    void takeRefusedIdentity(const TDeviceIdentity &identified, uint8_t status);
    // The read of an identified device; the header starts reset with the
    // identity copied in, the records are the base of the one the device reports.
    std::unique_ptr<ReadChain> readChain(const TDeviceIdentity &identified) const;
    // A device read begins: the device's customer-parameter ids are none
    // until this read brings them, so a read that fails leaves no other
    // device's ids for a write.
    void readStarts();
    // A finished read into the editor: header, tag, set, DIP word, the reported
    // mode's record becomes current as the device holds it, its data-set name
    // (its bytes as read) goes into every record, the device's ids are kept for
    // the next write. DeviceModified is cleared.
    void commitRead(const ReadChain &chain);
    // The write of the current mode's record into target set 0..3, with the
    // device's ids (DeviceParameterIds, never a file's); none when no target
    // is chosen (writeTargetValid).
    std::unique_ptr<WriteChain> writeChain(int targetSet, const QByteArray &tag,
                                           WriteChain::Clock clock = {}) const;
    // What a write into targetSet must not go without, as the window labels
    // it in the unit's language (the popup's "Datensatz" when no set is
    // chosen); empty when the write may go.
    QString refusedSetting(int targetSet) const;
    // The lines of the write's progress popup in the unit's language.
    QStringList writePopupLines() const;

    // ---- parameter file ----
    QByteArray parameterFileBytes() const;
    // Writes the file whole; false (and nothing changed) when it failed.
    // Clears FileModified after a good save.
    bool saveParameterFile(const QString &path) const;
    // Takes a file whole or not at all: on Loaded the file's mode becomes
    // current, its record is replaced, memo and picture (and the labels when
    // the file has a text part) come from it, FileModified is cleared. The
    // file's ids stay in its record: the device's are not touched.
    TFileLoadResult loadParameterFile(const QString &path);
    TFileLoadResult takeParameterFile(const QByteArray &content);
    // The message for a refused file, in the unit's language.
    QString loadMessage(TFileLoadResult result) const;

    // ---- service ----
    QString deviceInformationText() const;
    // The ZP36500's DIP code of the current mode and record; 0 for the ZP6150.
    uint32_t dipCode() const;

private:
    // Takes a file that was read whole; a refused one changes nothing.
    TFileLoadResult commitFile(TFileLoadResult result, TLoadedFile &&file);

    const TTwoChannelTraits &m_t;
};

} // namespace pv::twochannel
