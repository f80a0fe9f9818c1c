#pragma once
// The program-wide flags the main window declares and every window reads.

namespace pv {

inline bool FileModified = false;   // data changed since the last file save
inline bool DeviceModified = false; // data changed since the last transfer to the device
inline bool ServiceMode = false;    // first program argument is exactly "/KELMX"
inline bool ShowStartInfo = true;   // show the about box at start
inline bool ComConfirmed = false;   // the last identification found a device
inline bool ComAutoStart = false;   // identify and select the connected device at start
inline int CurrentDevice = -1;      // row of the editor open or opened last

inline const char *const TemperatureUnitText[2] = {"\u00B0C", "\u00B0F"};

} // namespace pv
