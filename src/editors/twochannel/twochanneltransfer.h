#pragma once
// The two-channel device transfers as request chains on the shared chain base
// (link/requestchain.h): every answer is checked against its request before a
// step takes anything, and an answer that does not fit ends the chain as a
// failure.
//
// The read fills a scratch copy of what it touches (header, tag, parameter set,
// DIP word, the record of the mode the device reports, its name and ids); the
// editor's model takes it over only when the chain is Done:
//   auto chain = model.readChain(DeviceIdentity);   ... run it ...
//   if (outcome == ChainOutcome::Done) model.commitRead(*chain);
// The write sends the record of the current mode into the parameter set the
// user chose, then the time stamp and the closing command.

#include "editors/twochannel/twochannelcodec.h"
#include "link/requestchain.h"

#include <functional>

namespace pv::twochannel {

// The tag as the device takes it: the text up to its first NUL, padded with
// blanks and cut to 16 characters.
QByteArray deviceTag(const TText18 &measuringPoint);
// The tag from 16 device characters: up to the first NUL, trimmed, the rest NUL.
TText18 tagFromDevice(const uint8_t *chars16, int textLength);

struct TReadScratch {
    TTwoChannelHeader Header;
    TText18 MeasuringPoint{};
    uint16_t ParameterSet = 0;
    uint32_t DipWord = 0xFFFFFFFFu;
    int Mode = -1;                 // the mode the device reports (from step 6 on)
    TModeParameterSet Record;      // that mode's record as read, its data-set name bytes too
    QString DataSetName;           // the name as its edit shows it: trimmed, at most 10 characters
    TParameterIds DeviceParameterIds{};
};

class ReadChain : public RequestChain {
public:
    // records: the editor's records, each the base of the one the device
    // reports; header: the reset header with the identified device copied in.
    ReadChain(const TTwoChannelTraits &t, const TTwoChannelHeader &header,
              const std::vector<TModeParameterSet> &records);

    ModbusRequest start() override;
    const TReadScratch &scratch() const { return m_s; }

protected:
    ChainResult take(int step, const uint8_t *buf) override;

private:
    const TTwoChannelTraits &m_t;
    std::vector<TModeParameterSet> m_records;
    TReadScratch m_s;
};

class WriteChain : public RequestChain {
public:
    using Clock = std::function<QDateTime()>;
    // record: the record of the current mode; targetSet: 0 PC-MODE, 1..3 USER 1..3;
    // ids: the device's customer-parameter ids as the last read found them
    // (255 each before any read), sent back unchanged.
    WriteChain(const TTwoChannelTraits &t, const QByteArray &tag, const TModeParameterSet &record,
               uint8_t targetSet, const TParameterIds &ids, Clock clock = {});

    ModbusRequest start() override;

protected:
    ChainResult take(int step, const uint8_t *buf) override;

private:
    ChainResult block(int k);

    const TTwoChannelTraits &m_t;
    QByteArray m_tag;
    TModeParameterSet m_record;
    uint8_t m_target;
    TParameterIds m_ids;
    Clock m_clock;
};

// The target sets a write offers (PC-MODE, USER 1..3; ZP6150 PC-MODE alone).
QStringList writeTargetNames(const TTwoChannelTraits &t);
// The target preselected for a device working with parameterSet: the set
// itself for 0..3 (ZP6150 always 0), none (-1) otherwise.
int preselectedWriteTarget(const TTwoChannelTraits &t, int parameterSet);
// Whether a write may start with this selection: a target must be chosen.
bool writeTargetValid(const TTwoChannelTraits &t, int selected);

} // namespace pv::twochannel
