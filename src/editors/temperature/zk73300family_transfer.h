#pragma once
// Reading and writing a ZK73300-family device as request chains. Each chain is
// a step machine: start() gives the first request, every answer gives the next
// request, the end, or a failure. The window only carries the requests to the
// link and the answers back.

#include "editors/temperature/devicedata.h"
#include "editors/temperature/zk73300family_sensors.h"

#include <QByteArray>
#include <QDateTime>
#include <functional>

namespace pv {

// The record a new editor of the model starts with.
void zkInitDeviceRecord(ZkModel model, TDeviceData &data);

// One Modbus request: function code and the data bytes after it.
struct ZkRequest {
    quint8 function = 0;
    QByteArray data;
    bool operator==(const ZkRequest &) const = default;
};
ZkRequest zkReadRequest(quint16 reg, quint16 count);
ZkRequest zkWriteOneRequest(quint16 reg, quint16 value);
ZkRequest zkWriteManyRequest(quint16 reg, const QByteArray &values);

// Checks an answer frame (address, function, data, CRC, as the link hands it on
// with its response flags) against the request it answers: no flags, the
// request's function, for function 3 a byte count of twice the registers asked
// and a frame that long, for 6 and 16 the echo of the request.
bool zkAnswerFits(const ZkRequest &request, const QByteArray &frame, int flags);

enum class ZkChainOutcome { Next, Done, Failed };

struct ZkChainResult {
    ZkChainOutcome outcome = ZkChainOutcome::Failed;
    ZkRequest next; // for Next
};

// The read of a matching device, after identification: serial number and device
// text, firmware, both parameter sets, measuring point, DIP switches and mode.
// The answers fill a scratch record, which the window commits only on Done, so
// a failed read changes nothing.
class ZkReadChain {
public:
    // base: the record as it stands, with the identity of the device copied in.
    ZkReadChain(ZkModel model, const TDeviceData &base);

    ZkRequest start();
    ZkChainResult answer(const QByteArray &frame, int flags);
    int step() const { return m_step; } // the step whose answer is awaited; 0 idle
    const TDeviceData &record() const { return m_scratch; }

private:
    ZkChainResult next(int step, quint16 reg, quint16 count);

    ZkModel m_model;
    TDeviceData m_scratch;
    ZkRequest m_pending;
    int m_step = 0;
};

// Seconds since 2 January 1970 00:00, from the wall-clock fields of a local
// date and time, cut to whole seconds.
quint32 zkTimestamp(const QDateTime &localNow);

// The write of the PC set: measuring point, then (in PC mode only) the sensor
// block, output and characteristic, error value, the time stamp and the closing
// command. The record is only read.
class ZkWriteChain {
public:
    using Clock = std::function<QDateTime()>;
    ZkWriteChain(const TDeviceData &data, bool pcMode, Clock clock = {});

    ZkRequest start();
    ZkChainResult answer(const QByteArray &frame, int flags);
    int step() const { return m_step; }

private:
    ZkChainResult next(int step, ZkRequest request);

    TDeviceData m_data;
    bool m_pcMode;
    Clock m_clock;
    ZkRequest m_pending;
    int m_step = 0;
};

} // namespace pv
