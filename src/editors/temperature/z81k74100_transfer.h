#pragma once
// The Z81K74100's device transfers as request chains (the step machine of the
// ZK73300 family: start() gives the first request, every answer gives the next
// request, the end, or a failure), with the device's own additions: a write
// whose measuring point the device refuses runs a release sequence and tries
// once more, and a write that ends with the device lacking the linearisation
// set of the chosen sensor uploads that set through two function codes of the
// device. Every answer is checked before anything is taken from it.

#include "editors/temperature/devicedata.h"
#include "editors/temperature/zk73300family_transfer.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace pv::z81k74100 {

// The image of a linearisation set as it goes to the device: 32 chunks of
// 128 bytes, $FF beyond the end of the set.
inline constexpr int UploadBufferSize = 4096;
inline constexpr int ChunkSize = 128;
inline constexpr int ChunkCount = UploadBufferSize / ChunkSize;
using TUploadBuffer = std::array<uint8_t, UploadBufferSize>;

// The built-in resource of set n (1 to 3).
QString sensorSetResource(int n);
// Fills the buffer with $FF and then with set n; false when the program has
// no such set (the buffer then holds only $FF).
bool LoadSensorSet(int n, TUploadBuffer &buffer);

// The set to upload when the device holds set `held` (0 none) and the chosen
// sensor needs set `needed` (0 built into the device); 0 for no upload. A device
// that holds no set at all gets set 1 for a sensor that needs none.
int setToUpload(int held, int needed);

// The device-specific requests of the upload.
inline constexpr uint8_t UploadStartFunction = 0x66;
inline constexpr uint8_t UploadChunkFunction = 0x65;
inline constexpr uint16_t UploadBaseAddress = 0x6000;
ModbusRequest uploadStartRequest();
ModbusRequest chunkRequest(const TUploadBuffer &buffer, int chunk);
bool chunkEmpty(const TUploadBuffer &buffer, int chunk);

// The read of an identified Z81K74100: serial number and device text,
// firmware and hardware word, sensor block, output, error value, measuring
// point. The answers fill a scratch record that the window commits only on
// Done. A sensor code the table does not know keeps the record's sensor.
class ReadChain : public RequestChain {
public:
    // base: the record as it stands, with the identity of the device copied in.
    explicit ReadChain(const TDeviceData &base);

    ModbusRequest start() override;
    const TDeviceData &record() const { return m_scratch; }

protected:
    ChainResult take(int step, const uint8_t *buf) override;

private:
    TDeviceData m_scratch;
};

// The write: measuring point, sensor block, reference temperature and line
// resistance, output and characteristic, error value, time stamp, closing
// command, then the check of the set the device holds and, where needed, the
// upload of the chosen sensor's set. The record is only read.
class WriteChain : public RequestChain {
public:
    using Clock = ZkWriteChain::Clock;
    using SetLoader = std::function<bool(int n, TUploadBuffer &)>;
    // neededSet: SensorGroup of the chosen sensor's row.
    WriteChain(const TDeviceData &data, int neededSet, Clock clock = {}, SetLoader loader = {});

    ModbusRequest start() override;
    int uploadedSet() const { return m_set; } // 0 while none is being uploaded
    const TUploadBuffer &uploadBuffer() const { return m_buffer; }

protected:
    ChainResult take(int step, const uint8_t *buf) override;
    ChainResult refused(int step, const uint8_t *buf, int flags, int count) override;

private:
    ChainResult nextChunk(int step);

    TDeviceData m_data;
    int m_needed;
    Clock m_clock;
    SetLoader m_loader;
    TUploadBuffer m_buffer;
    int m_set = 0;
    int m_releases = 0;
};

} // namespace pv::z81k74100
