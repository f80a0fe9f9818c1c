#pragma once
// The ZK73100 universal transmitter's input side as data and rules: its sensor
// table with the firmware range each row serves, the list built from it for a
// firmware, the connection (or compensation) choices per sensor group, the
// wiring picture, the unit texts and the minimum-span warning.
//
// The table holds most sensors twice: rows bounded above by $0199 for older
// firmware, rows from $0200 with smaller minimum spans; the resistance input
// and the user characteristic change again at $0250.

#include "editors/temperature/zk73300family_sensors.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace pv {

extern const TSensorEntry ZK73100Sensors[48];

namespace zk73100 {

// Sensor groups of the table.
enum SensorGroupKind : quint8 { GroupResistance = 0, GroupMillivolt = 1, GroupThermocouple = 3, GroupPotentiometer = 4 };

inline constexpr quint8 NoDipCode = 255;
inline constexpr quint8 CharacteristicCode = 30; // the user characteristic
// The record's firmware before any device read; above every bound of the table.
inline constexpr uint16_t DefaultFirmware = 0x9999;

// Capacity of the window's row map (entries after the last item hold -1).
inline constexpr int SensorRowMapSize = 100;

// Whether a row is offered to a device with this firmware (unsigned compare;
// a bound of 0 is no bound).
bool rowOffered(const TSensorEntry &row, uint16_t firmware);
// The rows offered for a firmware, in table order: item i of the list shows row i.
std::vector<int> offeredRows(uint16_t firmware);

// What stands in for a selected row while the list has no selection: a
// temperature row of group 0 without limits and minimum span, which offers no
// switch setting.
const TSensorEntry &noSensorRow();

// The group that chooses connection list and picture: the characteristic with a
// millivolt input (low nibble of the curve kinds 1) counts as a millivolt sensor.
int connectionGroup(const TSensorEntry &row, uint8_t curveKinds);

// The connection list of a group and whether it shows the stored connection code
// (otherwise its single item is selected).
struct ConnectionChoices {
    QStringList items;
    bool showsStoredCode;
    bool compensation; // "Kompensation" instead of "Anschluss" as caption
};
ConnectionChoices connectionChoices(int group);

// The connection code stored for a list item: millivolt and potentiometer rows
// (by the table's group) have fixed codes 2 and 3.
quint8 connectionCodeFor(const TSensorEntry &row, int item);

// Wiring picture, and whether the 2-wire line resistance and the manual
// reference temperature edits are shown.
struct ConnectionPicture {
    QString picture;
    bool lineResistance;
    bool manualTemperature;
};
ConnectionPicture connectionPicture(int group, int item);

// Unit text of the row's range values; the characteristic takes it from the
// curve's output kind (high nibble of the curve kinds).
QString sensorUnitText(const TSensorEntry &row, uint8_t curveKinds, int temperatureUnit);

// The minimum-span warning for a row, e.g. "min. Spanne = 18 °F !".
QString spanErrorText(const TSensorEntry &row, uint8_t curveKinds, int temperatureUnit);

// The list text of a row in a language ("de", "fr", anything else English).
inline QString rowName(const TSensorEntry &row, const QString &language) { return row.name(language); }

} // namespace zk73100
} // namespace pv
