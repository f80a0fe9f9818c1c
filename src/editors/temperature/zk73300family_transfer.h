#pragma once
// Reading and writing a ZK73300-family device as request chains. Each chain is
// a step machine: start() gives the first request, every answer gives the next
// request, the end, or a failure. The window only carries the requests to the
// link and the answers back.

#include "editors/temperature/devicedata.h"
#include "editors/temperature/temperaturechain.h"
#include "editors/temperature/zk73300family_sensors.h"

namespace pv {

// The record a new editor of the model starts with.
void zkInitDeviceRecord(ZkModel model, TDeviceData &data);

// The read steps the ZK73100 shares with the ZK73300 family: serial number and
// device text, firmware, the DIP set's blocks, measuring point, DIP switches
// and mode. A model's chain takes the PC set's blocks (steps 2, 3, 4 and any
// of its own) and hands every other step here.
class ZkReadBase : public TemperatureReadChain {
public:
    ModbusRequest start() override;

protected:
    using TemperatureReadChain::TemperatureReadChain;
    // The registers the PC set's sensor block (from 5100) and output block
    // (from 5200) are read with; the firmware is known by then.
    virtual quint16 sensorBlockRegisters() const = 0;
    virtual quint16 outputRegisters() const = 0;
    ChainResult take(int step, const uint8_t *buf) override;
};

// The read of a matching device, after identification: serial number and device
// text, firmware, both parameter sets, measuring point, DIP switches and mode.
// The answers fill a scratch record, which the window commits only on Done, so
// a failed read changes nothing.
class ZkReadChain : public ZkReadBase {
public:
    // base: the record as it stands, with the identity of the device copied in.
    ZkReadChain(ZkModel model, const TDeviceData &base);

protected:
    quint16 sensorBlockRegisters() const override { return 7; }
    quint16 outputRegisters() const override { return 1; }
    ChainResult take(int step, const uint8_t *buf) override;

private:
    ZkModel m_model;
};

// The write of the PC set: measuring point, then (in PC mode only) the sensor
// block, output and characteristic, error value, the time stamp and the closing
// command. The record is only read.
class ZkWriteChain : public RequestChain {
public:
    using Clock = ChainClock;
    ZkWriteChain(const TDeviceData &data, bool pcMode, Clock clock = {});

    ModbusRequest start() override;

protected:
    ChainResult take(int step, const uint8_t *buf) override;

private:
    TDeviceData m_data;
    bool m_pcMode;
    Clock m_clock;
};

} // namespace pv
