#pragma once
// The ZK73100 record's defaults and its device transfers as request chains.
// The chains follow the ZK73300 family's (same step machine, same checks of
// every answer, same time stamp and closing command) with three additions: the
// sensor block carries the manual reference temperature and the 2-wire line
// resistance, the output block grows by the adjustable range from firmware
// $0200 on, and a 79-register block carries the user characteristic.

#include "editors/temperature/devicedata.h"
#include "editors/temperature/zk73300family_transfer.h"

#include <array>
#include <cstdint>
#include <vector>

namespace pv::zk73100 {

// The record a new ZK73100 editor starts with (firmware $9999: nothing read yet).
void initDeviceRecord(TDeviceData &data);

// The firmware word as the ZK73100's reports show it: empty for the record's
// default $9999 (nothing read), "00.0.0" for 0, otherwise "MM.h.l".
QString firmwareText(uint16_t firmware);

// The characteristic block (registers 5300-5378) as written, and as read from
// the 158 data bytes of its answer.
inline constexpr int CharacteristicRegisters = 79;
std::vector<uint16_t> characteristicBlock(const TDeviceData &data);
void takeCharacteristic(const uint8_t *block, TDeviceData &data);

// The read of a matching device, after identification. The answers fill a
// scratch record that the window commits only on Done.
class ReadChain : public ZkReadBase {
public:
    // base: the record as it stands, with the identity of the device copied in.
    // listedRows: the sensor rows the window's list offers (its row map); a
    // sensor code from the device that none of them has becomes the first one's.
    ReadChain(const TDeviceData &base, std::vector<int> listedRows);

protected:
    quint16 sensorBlockRegisters() const override { return 11; }
    // With the adjustable range from firmware $0200 on.
    quint16 outputRegisters() const override;
    ChainResult take(int step, const uint8_t *buf) override;

private:
    void takePcSensorBlock(const uint8_t *b);

    std::vector<int> m_rows;
};

// The write: measuring point, then (in PC mode only) the sensor block, the
// reference temperature and line resistance, output and characteristic
// direction (with the adjustable range from firmware $0200 on), the fault
// value, the user characteristic, the time stamp and the closing command. The
// firmware test uses the record's firmware: the last read, or $9999.
class WriteChain : public RequestChain {
public:
    using Clock = ZkWriteChain::Clock;
    WriteChain(const TDeviceData &data, bool pcMode, Clock clock = {});

    ModbusRequest start() override;

protected:
    ChainResult take(int step, const uint8_t *buf) override;

private:
    bool allFinite() const;

    TDeviceData m_data;
    bool m_pcMode;
    Clock m_clock;
};

} // namespace pv::zk73100
