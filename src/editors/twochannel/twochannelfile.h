#pragma once
// The two-channel parameter file (".dat"): a 16-byte header, the record of one
// function mode in register order (the codec's file form), an optional text
// part (customer labels and memo) and PNG picture, then a CRC-16/MODBUS over
// everything before it, low byte first.
//
// The reader checks the real size against every length before it takes
// anything, in 64-bit arithmetic, so a short or lying file is refused whole
// (bytes after the CRC it leaves alone); the writer builds the complete
// content first and writes it whole (writeWholeFile), so a failed save leaves
// the old file as it was.

#include "editors/twochannel/twochannelrecord.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

namespace pv {
class ResourceString;
}

namespace pv::twochannel {

inline constexpr int FileHeaderSize = 16;
inline constexpr qint64 MaxTextLength = 64 * 1024;
inline constexpr qint64 MaxPictureLength = 8 * 1024 * 1024;
inline constexpr qint64 MaxFileSize = FileHeaderSize + 0xFFFF + MaxTextLength + MaxPictureLength + 2;

// The customer mode's labels, memo and picture as a file carries them.
struct TCustomerTexts {
    std::array<QString, 5> Labels;
    QString Memo;
    QByteArray Picture; // the PNG bytes as loaded, never re-encoded
};

// The whole file for the record of `mode`; the text part and picture only in
// the customer mode. Line breaks in labels become blanks, so they cannot
// shift the lines of the text part. (The name a save dialog proposes:
// proposedParameterFileName of editors/frame/parameterframe.h.)
QByteArray buildParameterFile(const TTwoChannelTraits &t, int mode, const TModeParameterSet &record,
                              const TCustomerTexts &customer);

enum class TFileLoadResult { Loaded, ReadError, Faulty, WrongDevice, UnsupportedVersion };

struct TLoadedFile {
    int Mode = 0;
    TModeParameterSet Record;
    bool HasText = false;   // the labels and memo come from the file
    TCustomerTexts Customer;
};

// Checks and decodes a file's content: size at least 16 + L + T + P + 2, the
// caps on T and P, the CRC, type and variant, format version, L; then the
// text part (at least five lines) and the picture (a well-formed PNG). The
// record takes what the file holds, as a read takes what the device holds:
// every word as it stands, the floats as ReadFloatBE reads them (a pattern
// that is no number, or beyond 1e30, as 0). records gives the base of the
// record the file fills.
TFileLoadResult parseParameterFile(const QByteArray &content, const TTwoChannelTraits &t,
                                   const std::vector<TModeParameterSet> &records, TLoadedFile &out);
// Reads the file (its size first; nothing read when it is too large) and parses it.
TFileLoadResult readParameterFile(const QString &path, const TTwoChannelTraits &t,
                                  const std::vector<TModeParameterSet> &records, TLoadedFile &out);

// A PNG stream whose chunks are all whole and intact, from IHDR to IEND.
bool isWellFormedPng(const QByteArray &bytes);

} // namespace pv::twochannel
