#pragma once
// The Z81K74100's device transfers as request chains (the step machine of the
// ZK73300 family: start() gives the first request, every answer gives the next
// request, the end, or a failure), with the device's own additions: a write
// whose measuring point the device refuses runs a release sequence and tries
// once more, and a write that ends with the device lacking the linearisation
// set of the chosen sensor uploads that set through two function codes of the
// device. Only the maker's images of the sets are ever sent; without the one
// a write may need, only a device that does not need it is written to. Every
// answer is checked before anything is taken from it.

#include "editors/temperature/devicedata.h"
#include "editors/temperature/zk73300family_transfer.h"

#include <QByteArray>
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

// Where the images of the linearisation sets come from. The program holds
// only the maker's own images, built in when the maker's files were placed
// in the resources (none ship); tests and the simulator inject theirs here.
using SensorSetSource = std::function<QByteArray(int n)>;
// The built-in resource of set n (1 to 3), and its image (empty when the
// program has none).
QString sensorSetResource(int n);
QByteArray builtInSensorSet(int n);
// The length every image of set n has (1204, 3744, 1648 bytes); 0 for another n.
int sensorSetLength(int n);
// Fills the buffer with $FF and then with the image of set n from the source
// (the built-in images when it is empty). False, and a buffer of only $FF,
// when there is no usable image: none, one of another length than the set's,
// or one whose first chunk holds only $FF.
bool LoadSensorSet(int n, TUploadBuffer &buffer, const SensorSetSource &source = {});

// The set to upload when the device holds set `held` (0 none) and the chosen
// sensor needs set `needed` (0 built into the device); 0 for no upload. A device
// that holds no set at all gets set 1 for a sensor that needs none.
int setToUpload(int held, int needed);
// The set a write may end up uploading for a sensor that needs `needed`,
// whatever the device holds.
int setPossiblyUploaded(int needed);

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
class ReadChain : public TemperatureReadChain {
public:
    // base: the record as it stands, with the identity of the device copied in.
    explicit ReadChain(const TDeviceData &base) : TemperatureReadChain(base) {}

    ModbusRequest start() override;

protected:
    ChainResult take(int step, const uint8_t *buf) override;
};

// The write: measuring point, sensor block, reference temperature and line
// resistance, output and characteristic, error value, time stamp, closing
// command, then the check of the set the device holds and, where needed, the
// upload of the chosen sensor's set. Without the image of the set it may have
// to upload, the write first reads the set the device holds; when the device
// would need the missing set the write ends there, before anything is
// written, and missingSet() names the set. The record is only read.
class WriteChain : public RequestChain {
public:
    using Clock = ZkWriteChain::Clock;
    // neededSet: SensorGroup of the chosen sensor's row; sets: where the set
    // images come from (empty: the built-in ones).
    WriteChain(const TDeviceData &data, int neededSet, Clock clock = {}, SensorSetSource sets = {});

    ModbusRequest start() override;
    int uploadedSet() const { return m_set; } // 0 while none is being uploaded
    const TUploadBuffer &uploadBuffer() const { return m_buffer; }
    // After a Done: the set the device needed and the program lacks (0 when
    // the write went through), found before anything was written or, when
    // missingAfterWrite(), by the check after the settings were written.
    int missingSet() const { return m_missing; }
    bool missingAfterWrite() const { return m_missingAfterWrite; }

protected:
    ChainResult take(int step, const uint8_t *buf) override;
    ChainResult refused(int step, const uint8_t *buf, int flags, int count) override;

private:
    ChainResult nextChunk(int step);

    TDeviceData m_data;
    int m_needed;
    Clock m_clock;
    TUploadBuffer m_buffer;
    bool m_haveImage = false; // of setPossiblyUploaded(m_needed), in m_buffer
    int m_set = 0;
    int m_missing = 0;
    bool m_missingAfterWrite = false;
    int m_releases = 0;
};

} // namespace pv::z81k74100
