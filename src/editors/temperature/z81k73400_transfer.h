#pragma once
// The Z81K73400's device transfers as request chains. The device keeps only
// its configuration word (5004-5005), its measuring point and a time stamp;
// the switch positions (20-21) tell whether it works by its DIP switches.
// Like the other temperature editors' chains, each is a step machine whose
// every answer is checked against its request before anything is taken.

#include "editors/temperature/devicedata.h"
#include "editors/temperature/zk73300family_transfer.h"

#include <functional>

namespace pv::z81k73400 {

// The record a new Z81K73400 editor starts with.
void initDeviceRecord(TDeviceData &data);

// The read of an identified Z81K73400: serial number and device text,
// firmware and hardware word, switch positions, time stamp and configuration
// word, measuring point. It fills a scratch record that the window commits
// only on Done, so a read that stops halfway changes nothing.
class ReadChain : public TemperatureReadChain {
public:
    // base: the record as it stands, with the identity of the device copied in.
    explicit ReadChain(const TDeviceData &base) : TemperatureReadChain(base) {}

    ModbusRequest start() override;

protected:
    ChainResult take(int step, const uint8_t *buf) override;
};

// The write: first the switch positions; when all are OFF the configuration
// word, the measuring point, the time stamp and the closing command. The word
// is asked for when the switches have answered, so it is the one the controls
// give at that moment.
// A switch found ON ends the chain at once, having written nothing:
// dipSwitchesSet() tells that end from a full write.
class WriteChain : public RequestChain {
public:
    using Clock = ZkWriteChain::Clock;
    using WordSource = std::function<uint32_t()>;
    WriteChain(const TText16 &measuringPoint, WordSource word, Clock clock = {});

    ModbusRequest start() override;
    bool dipSwitchesSet() const { return m_dipSwitchesSet; }

protected:
    ChainResult take(int step, const uint8_t *buf) override;

private:
    TText16 m_measuringPoint;
    WordSource m_word;
    Clock m_clock;
    bool m_dipSwitchesSet = false;
};

} // namespace pv::z81k73400
