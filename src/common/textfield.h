#pragma once
// Fixed 16-byte text fields as the devices and the parameter files hold them
// (measuring point, device text, curve name), shared by every editor family.

#include <QString>
#include <array>
#include <cstdint>

namespace pv {

// A fixed 16-byte text field as the device and the files hold it: raw bytes,
// NUL-padded, no terminator when all 16 are used.
using TText16 = std::array<uint8_t, 16>;

// The text up to the first NUL byte, read as UTF-8.
QString text16ToString(const TText16 &field);
// The UTF-8 bytes of text cut to at most 16 bytes without splitting a
// character, the rest filled with NUL bytes.
TText16 text16FromString(const QString &text);
// A Latin-1 literal padded with pad bytes (record defaults such as "Pt100" + blanks).
TText16 text16Padded(const char *text, uint8_t pad);
// The text up to the first NUL byte, trimmed of blanks and control characters.
QString text16Trimmed(const TText16 &field);

// From device bytes (a register answer): the bytes up to the first NUL, at
// most 16, NUL-padded.
TText16 text16UpToNul(const uint8_t *bytes);
// The same trimmed of blanks and control characters at both ends and moved to
// the front (the measuring point as a device reports it).
TText16 text16TrimmedTag(const uint8_t *bytes);

} // namespace pv
