#pragma once
// Parameter files (".dat") of the temperature editors: the shared frame
// (editors/frame/parameterframe.h) around one of four record layouts.

#include "editors/frame/parameterframe.h"
#include "editors/temperature/devicedata.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace pv {

class ResourceString;

// ---- the temperature records ----

// The record layouts, by their length N.
enum class TRecordLayout : uint16_t {
    Z81K73400 = 57,
    Common = 74, // the Z81K74100 record, also the head of the two longer ones
    ZK73300Family = 260,
    ZK73100 = 268,
};
constexpr int recordLength(TRecordLayout layout) { return static_cast<int>(layout); }

// Both directions follow one list of the layout's fields, so they cannot
// drift apart. Every byte of the layout from its field of the record:
QByteArray encodeTemperatureRecord(const TDeviceData &data, TRecordLayout layout);
// Every field of the layout from a record of at least the layout's length;
// fields outside the layout keep their values.
void decodeTemperatureRecord(const QByteArray &record, TRecordLayout layout, TDeviceData &data);

// What an editor reads from and writes to its files.
struct TTemperatureFileModel {
    uint8_t DeviceType;
    uint8_t Variant;
    TRecordLayout Layout;
};

enum class TLoadResult { Loaded, ReadError, Faulty, UnsupportedVersion, WrongDevice };

// Takes an unwrapped record into data: device type and variant must be the
// model's (else Status 0 and WrongDevice), the record must be long enough for
// the model's layout (else Faulty, nothing changed); then only the fields the
// model takes from a file are copied, and Status is 1.
TLoadResult takeTemperatureRecord(const QByteArray &record, const TTemperatureFileModel &model,
                                  TDeviceData &data);
// Reads, checks and takes a file in one go; a refused file changes nothing but
// Status after a device mismatch.
TLoadResult loadTemperatureFile(const QString &path, const TTemperatureFileModel &model,
                                TDeviceData &data);
// The message shown for a refused file (not for Loaded).
const ResourceString &loadResultMessage(TLoadResult result);

// The whole file content the model writes for the record; empty (which the
// shared writer refuses) for a record that breaks one of the model's rules.
QByteArray buildTemperatureFile(const TTemperatureFileModel &model, const TDeviceData &data);

} // namespace pv
