#pragma once
// The Z81K74100 universal transmitter's settings as data and rules: its sensor
// table (every row always offered; DipCode holds the sensor class, SensorGroup
// the linearisation set the device needs), the connection choices per class,
// the range limits and span check, the connection picture, the output ranges
// with their error values, and the record a new editor starts with.

#include "editors/temperature/devicedata.h"
#include "editors/temperature/zk73300family_sensors.h"

#include <QString>
#include <QStringList>

namespace pv::z81k74100 {

inline constexpr int SensorCount = 46;
extern const TSensorEntry Z81K74100Sensors[SensorCount];

// Sensor classes (TSensorEntry::DipCode of this table).
enum SensorClass { Resistance = 0, Millivolt = 1, Potentiometer = 2, Thermocouple = 3 };

// Row whose Code is `code`, or -1 (codes 5, 6, 7 and above 48 have none).
int rowForCode(int code);

// The entries of the connection list for a class, in the current language.
QStringList connectionItems(int sensorClass);
// The list entry that a stored connection code selects: the code itself
// where the list has such an entry, else entry 0.
int connectionEntry(int sensorClass, int code);
// The connection code stored for a selected entry: millivolt inputs are
// always 2-wire (2), the potentiometer 3-wire (1), otherwise the entry.
quint8 connectionCode(int sensorClass, int entry);
// "Kompensation" for thermocouples, "Anschluss" otherwise.
QString connectionLabel(int sensorClass);

// Unit of the range fields: "Ohm" (plain resistance), "°C", "mV" or "%".
QString rangeUnit(const TSensorEntry &row);
// The span warning, e.g. "min. Spanne = 50 °C !" with the German catalogue.
QString spanErrorText(const TSensorEntry &row);

// The value text under the diagram for the pointer's input and output: a
// prefix and unit by the sensor class (temperature for the resistance input
// too), the input rounded to a whole number, " - Ausgang:", the output with
// two decimals and its unit (" mA" or " V").
QString diagramValueText(const TSensorEntry &row, double input, double output, const QString &outputUnit);

struct RangeBounds {
    double startMin, startMax, endMin, endMax;
};
RangeBounds rangeBounds(const TSensorEntry &row);
// A span exactly equal to the minimum passes.
bool spanTooSmall(double start, double end, const TSensorEntry &row);

// The connection picture and which extra row it brings, by class and entry.
struct ConnectionView {
    const char *picture;
    bool lineResistance;    // 2-wire resistance: the line resistance row
    bool manualTemperature; // thermocouple "Manuell": the reference temperature row
};
ConnectionView connectionView(int sensorClass, int entry);

// The eight output ranges and the two error values each gives.
inline constexpr int OutputCount = 8;
const char *outputRangeText(int output);
struct ErrorTexts {
    const char *upper;
    const char *lower;
};
ErrorTexts errorTexts(int output);

// The record a new Z81K74100 editor starts with; fields not named keep their values.
void initDeviceRecord(TDeviceData &data);

} // namespace pv::z81k74100
