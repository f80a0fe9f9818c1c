#pragma once
// Parameter files (".dat") of the limit-value editors: the shared frame
// (editors/frame/parameterframe.h) around the model's record. The window calls
//   TLimitFileResult r = LoadDataFile(model, path, DeviceRecord);   // r.message when !r.ok
//   TLimitFileResult w = SaveDataFile(model, path, DeviceRecord);   // after ControlsToRecord
//   QString name = proposedParameterFileName(DeviceRecord.MeasuringPoint, DeviceNames[CurrentDevice].Name, today);
// and keeps its file name, flags and recent list as they were when ok is false.

#include "editors/frame/parameterframe.h"
#include "editors/limit/limitdevicedata.h"

#include <QByteArray>
#include <QString>

namespace pv {

enum class TLimitFileOutcome { Ok, ReadError, Faulty, UnsupportedVersion, WrongDevice, WriteError };

struct TLimitFileResult {
    TLimitFileOutcome outcome = TLimitFileOutcome::Ok;
    QString message; // the text to show when not ok, in the current language
    bool ok() const { return outcome == TLimitFileOutcome::Ok; }
};

// Reads a file and, when it passes, takes its measuring point and parameter
// block into the record with ParameterSet 1 and Status 1. The checks, in this
// order: the file can be read ("Fehler beim Lesen der Datei!"); its real
// size is 5 to 1024 bytes and its length field + 5 ("Datei fehlerhaft!"); the
// CRC ("Datei fehlerhaft!"); version 1 ("Datensatz-Version wird nicht
// unterstuetzt!"); device type and variant of the model (else Status 0 and
// "Datensatz passt nicht zum Geraet!"); the model's record length and floats
// the link reads back as they are ("Datei fehlerhaft!"): nothing can carry a
// float that is not finite, and one beyond +-1e30 would come back from the
// device as 0. Every other value is taken as the file holds it. A refused
// file changes nothing else.
TLimitFileResult LoadDataFile(TLimitModel model, const QString &path, TLimitDeviceData &record);
// The same checks on a file's content already read.
TLimitFileResult parseLimitFile(TLimitModel model, const QByteArray &content, TLimitDeviceData &record);

// The file the record gives: every field of the model's record, except that
// ParameterSet, DipWord and DipCode are written as 0 (a reader ignores them).
// Empty for a record with a float the link would not read back as it is
// (limitFloatsReadBack): writeParameterFile refuses it, so no file is written
// that its reader would refuse.
QByteArray buildLimitFile(TLimitModel model, const TLimitDeviceData &record);

// Writes buildLimitFile's bytes through writeParameterFile, so that a failed
// save leaves the file on disk as it was. On failure: "Fehler beim Schreiben
// der Datei!". (The editor base writes FileBytes() the same way.)
TLimitFileResult SaveDataFile(TLimitModel model, const QString &path, const TLimitDeviceData &record);

} // namespace pv
