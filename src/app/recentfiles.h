#pragma once
// The four parameter files used last (most recent first) and what the main
// window needs to open a parameter file: its type and variant bytes.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace pv {

using RecentFileList = std::array<QString, 4>; // full paths; empty = no entry

// Puts a file at the top; the entries above its old place move down one, and
// when it was not among the first three the last entry drops out. An empty
// name or the first entry again changes nothing. Paths compare exactly.
void pushRecentFile(RecentFileList &list, const QString &fileName);

// The menu caption of a path: its first folder, "/ ... /" and the file name
// ("/home/anna/daten/zk.dat" gives "/home/ ... /zk.dat"); empty for an empty path.
QString ShortenPath(const QString &path);

// Every parameter file of the program carries the device type in byte 3 and
// the variant in byte 4.
struct FileTypeBytes {
    uint8_t type = 0xFF;
    uint8_t variant = 0xFF;
};
// Reads the two bytes; a file shorter than five bytes leaves both 0xFF.
// nullopt when the file cannot be opened.
std::optional<FileTypeBytes> readFileTypeBytes(const QString &path);

} // namespace pv
