#include "editors/temperature/z81k74100_transfer.h"

#include "common/utils.h"
#include "editors/temperature/z81k74100_sensors.h"
#include "link/answercheck.h"

#include <QFile>
#include <algorithm>
#include <bit>
#include <cmath>

namespace pv::z81k74100 {

namespace {

constexpr uint8_t ExceptionFlag = 128;

// The steps of the write as the device's protocol numbers them.
enum WriteStep {
    MeasuringPoint = 7,
    SensorBlock = 8,
    ReferenceAndLine = 9,
    OutputWord = 10,
    ErrorValueWord = 11,
    Timestamp = 12,
    ClosingCommand = 13,
    HeldSet = 14,
    UploadOpen = 15,
    FirstChunk = 16, // 16 ... 47: chunk 31 down to chunk 0
    UploadClose = 48,
    UploadClosed = 49,
    HeldSetBeforeWrite = 60,
    ReleaseSequence1 = 51,
    ReleaseSequence3 = 52,
    ReleaseSequence2 = 53,
};

} // namespace

QString sensorSetResource(int n) { return QStringLiteral(":/data/SensorSets/IDR_SensorSet%1").arg(n); }

QByteArray builtInSensorSet(int n)
{
    QFile file(sensorSetResource(n));
    return file.open(QIODevice::ReadOnly) ? file.read(UploadBufferSize + 1) : QByteArray();
}

int sensorSetLength(int n)
{
    switch (n) {
    case 1:
        return 1204;
    case 2:
        return 3744;
    case 3:
        return 1648;
    default:
        return 0;
    }
}

bool LoadSensorSet(int n, TUploadBuffer &buffer, const SensorSetSource &source)
{
    buffer.fill(0xFF);
    const QByteArray image = source ? source(n) : builtInSensorSet(n);
    // An image of another length is not the set the device expects: sending
    // part of it, or something else, would corrupt its linearisation.
    if (image.isEmpty() || image.size() != sensorSetLength(n))
        return false;
    std::copy(image.begin(), image.end(), buffer.begin());
    if (chunkEmpty(buffer, 0)) {
        buffer.fill(0xFF);
        return false;
    }
    return true;
}

int setToUpload(int held, int needed)
{
    if (held != 0 && (held == needed || needed == 0))
        return 0;
    return setPossiblyUploaded(needed);
}

int setPossiblyUploaded(int needed) { return needed == 0 ? 1 : needed; }

ModbusRequest uploadStartRequest() { return {UploadStartFunction, {0x30, 0x08}}; }

bool chunkEmpty(const TUploadBuffer &buffer, int chunk)
{
    const auto first = buffer.begin() + chunk * ChunkSize;
    return std::all_of(first, first + ChunkSize, [](uint8_t b) { return b == 0xFF; });
}

ModbusRequest chunkRequest(const TUploadBuffer &buffer, int chunk)
{
    const int address = UploadBaseAddress + chunk * ChunkSize;
    const uint8_t head[] = {0x08, uint8_t(address >> 8), uint8_t(address), uint8_t(ChunkSize)};
    ModbusRequest r{UploadChunkFunction, std::vector<uint8_t>(std::size(head) + ChunkSize)};
    const auto first = buffer.begin() + chunk * ChunkSize;
    std::copy(first, first + ChunkSize, std::copy(std::begin(head), std::end(head), r.Data.begin()));
    return r;
}

// ---- read ----

ModbusRequest ReadChain::start() { return ask(50, 3002, 10).next; }

ChainResult ReadChain::take(int step, const uint8_t *b)
{
    TDeviceData &d = m_scratch;
    TParameterSet &s = d.PcSet;
    switch (step) {
    case 50:
        takeSerialAndText(b, d.SerialNumber, d.DeviceText);
        return ask(6, 3028, 2);
    case 6:
        takeFirmwareAndHardware(b, d.Firmware, d.HardwareWord);
        return ask(2, 5100, 11);
    case 2: {
        // The high byte of 5100 names the set the device holds; only a write looks at it.
        const uint8_t shown = s.Sensor;
        takeSensorBlock(b, s);
        // Only the range goes through the float check of the link; the
        // reference temperature and line resistance come as they are, an
        // unset FF FF FF FF included, and go back so.
        s.ManualTemperature = std::bit_cast<float>(frameLong(b, 17));
        s.LineOffset = std::bit_cast<float>(frameLong(b, 21));
        if (rowForCode(b[4]) < 0)
            s.Sensor = shown;
        return ask(3, 5200, 1);
    }
    case 3:
        takeOutputWord(b, s);
        return ask(4, 5206, 2);
    case 4:
        takeErrorValue(b, s);
        return ask(5, 5150, 8);
    case 5:
        d.MeasuringPoint = text16TrimmedTag(b + 3);
        return done();
    default:
        return failed();
    }
}

// ---- write ----

WriteChain::WriteChain(const TDeviceData &data, int neededSet, Clock clock, SensorSetSource sets)
    : m_data(data), m_needed(neededSet), m_clock(clockOrNow(std::move(clock)))
{
    m_haveImage = LoadSensorSet(setPossiblyUploaded(m_needed), m_buffer, sets);
}

ModbusRequest WriteChain::start()
{
    // Only when the set the write may upload is missing does the device's own
    // set decide, before anything is written, whether the write may go on.
    if (!m_haveImage)
        return ask(HeldSetBeforeWrite, 5100, 1).next;
    return next(MeasuringPoint, measuringPointRequest(m_data.MeasuringPoint)).next;
}

ChainResult WriteChain::nextChunk(int step)
{
    // Step k sends chunk 31 - (k - 16); chunks of nothing but $FF are skipped,
    // but never chunk 0, which starts every set.
    int chunk = ChunkCount - 1 - (step - FirstChunk);
    while (chunk > 0 && chunkEmpty(m_buffer, chunk))
        --chunk;
    return next(FirstChunk + (ChunkCount - chunk), chunkRequest(m_buffer, chunk));
}

ChainResult WriteChain::refused(int step, const uint8_t *b, int flags, int count)
{
    if (step != MeasuringPoint || flags != ExceptionFlag || count < 2 || !(b[1] & 0x80))
        return failed();
    // The device refuses the measuring point until it is released. One
    // release is enough for a device that can take it; a second refusal
    // ends the write as failed instead of cycling for ever.
    if (m_releases++ > 0)
        return failed();
    return next(ReleaseSequence1, writeOneRequest(8000, 0));
}

ChainResult WriteChain::take(int step, const uint8_t *b)
{
    const TParameterSet &p = m_data.PcSet;
    switch (step) {
    case MeasuringPoint: {
        // Never send a range that is not a number. The reference temperature
        // and line resistance go as the record holds them, bytes the device
        // gave included; a value the user typed the window has checked.
        if (!std::isfinite(p.RangeStart) || !std::isfinite(p.RangeEnd))
            return failed();
        return next(SensorBlock, writeManyRequest(5100, sensorBlockWords(p)));
    }
    case ReleaseSequence1:
        return next(ReleaseSequence2, writeOneRequest(5500, 0));
    case ReleaseSequence2:
        return next(ReleaseSequence3, writeOneRequest(8000, 0x00FF));
    case ReleaseSequence3:
        return next(MeasuringPoint, measuringPointRequest(m_data.MeasuringPoint));
    case SensorBlock:
        return next(ReferenceAndLine, writeManyRequest(5107, referenceAndLineWords(p)));
    case ReferenceAndLine:
        return next(OutputWord, writeOneRequest(5200, outputWord(p)));
    case OutputWord:
        return next(ErrorValueWord, writeOneRequest(5207, p.ErrorValue));
    case ErrorValueWord:
        return next(Timestamp, timestampRequest(m_clock()));
    case Timestamp:
        return next(ClosingCommand, closingCommandRequest());
    case ClosingCommand:
        return next(HeldSet, readRequest(5100, 1));
    case HeldSetBeforeWrite:
        m_missing = setToUpload(b[3], m_needed);
        if (m_missing != 0)
            return done(); // the device stays as it is
        return next(MeasuringPoint, measuringPointRequest(m_data.MeasuringPoint));
    case HeldSet: {
        const int n = setToUpload(b[3], m_needed);
        if (n == 0)
            return done();
        // The device has lost its set since the check before the write: a
        // missing set is never sent as an empty one. Every request was
        // answered, so the write ends naming what it found.
        if (!m_haveImage) {
            m_missing = n;
            m_missingAfterWrite = true;
            return done();
        }
        m_set = n;
        return next(UploadOpen, writeOneRequest(8001, 0x2000));
    }
    case UploadOpen:
        return next(FirstChunk, uploadStartRequest());
    case UploadClose:
        return next(UploadClosed, writeOneRequest(8001, 0));
    case UploadClosed:
        return done();
    default:
        if (step >= FirstChunk && step < UploadClose)
            return nextChunk(step);
        return failed();
    }
}

} // namespace pv::z81k74100
