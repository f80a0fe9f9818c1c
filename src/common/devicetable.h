#pragma once
// The twelve device models the program knows, in the fixed order that also
// fixes which editor window a row opens.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace pv {

struct TDeviceNames {
    QString Name;      // caption in the device list; "-" = not listed
    QString Number;    // model number digits; names the row's override value in the settings
    QString TitleDe;
    QString TitleEn;
    QString TitleFr;
    uint32_t TypeCode; // byte 0 device type, byte 1 variant
    QString ImageName; // the row's 64 x 64 list picture
};

inline constexpr int DeviceCount = 12;
using TDeviceTable = std::array<TDeviceNames, DeviceCount>;

// The built-in table.
extern const TDeviceTable DefaultDeviceNames;
// The table in use: a copy of the built-in one, changed only by the overrides
// in the settings when the main window starts.
extern TDeviceTable DeviceNames;

inline uint8_t DeviceTypeOf(const TDeviceNames &row) { return uint8_t(row.TypeCode & 0xFF); }
inline uint8_t DeviceVariantOf(const TDeviceNames &row) { return uint8_t((row.TypeCode >> 8) & 0xFF); }
inline bool IsListed(const TDeviceNames &row) { return row.Name != QLatin1String("-"); }

// The row's title in a language: German for "de", French for "fr", English
// for any other code.
QString DeviceTitle(const TDeviceNames &row, const QString &language);

// Applies the override of one row, as the settings hold it (nullopt = no value):
// "caption|German title|English title|French title", fields missing = empty,
// further fields ignored. Without a value the row gets its built-in caption
// back and keeps its titles. Number, type code and picture never change.
// Control characters and line breaks in a field become blanks, and a field is
// cut to kMaxOverrideField characters (never within a character).
inline constexpr int kMaxOverrideField = 64;
void OverrideDeviceRow(int row, const std::optional<QString> &value);

// The row whose caption is this text; with equal captions the last one counts.
// -1 when none.
int DeviceRowByName(const QString &name);

} // namespace pv
