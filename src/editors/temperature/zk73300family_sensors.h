#pragma once
// The four models of the ZK73300 family (Pt, Ni, KTY and thermocouple transmitters)
// share one editor design. What differs between them lives here as data: the
// sensor tables, the connection lists and how their codes map, the wiring
// pictures, and the range rules in the display unit.

#include <QString>
#include <QtGlobal>
#include <span>

namespace pv {

// One row of a built-in sensor table (shared row type of the temperature editors).
struct TSensorEntry {
    const char *NameDe;
    const char *NameEn;
    const char *NameFr;
    quint8 Code;        // sensor code of the device (TParameterSet::Sensor)
    quint8 DipCode;     // the sensor's code on the DIP switches
    quint8 SensorGroup; // kind of sensor, per table; not interpreted by this family
    quint8 ValueKind;   // 0 temperature, 1 Ohm, 2 mV, 3 %
    float MinValue;     // lowest range start
    float MaxValue;     // highest range end
    float MinSpan;      // smallest allowed range end minus range start
    quint16 MinFirmware;
    quint16 MaxFirmware;
    const char *Hint; // full text for the open list's item hint; "" for none

    QString name(const QString &language) const;
};

extern const TSensorEntry ZK73300Sensors[7];
extern const TSensorEntry ZK73500Sensors[7];
extern const TSensorEntry ZK73700Sensors[24];
extern const TSensorEntry ZK73900Sensors[13];

enum class ZkModel { ZK73300, ZK73500, ZK73700, ZK73900 };

// Everything by which the four windows differ.
struct ZkModelInfo {
    ZkModel model;
    const char *unit;       // unit of the window's texts, also its help folder
    int deviceRow;          // row of the device table
    quint8 deviceType;      // as identified
    quint8 variant;
    std::span<const TSensorEntry> sensors;
    bool thermocouple;      // "Kompensation" instead of "Anschluss"
    // Connection entries of the list, by the code each one stores.
    std::span<const quint8> connectionCodes;
    int dipColumn;          // column of the shared DIP temperature tables
};

const ZkModelInfo &zkModelInfo(ZkModel model);

// Row of the table whose Code is this code, or -1.
int sensorRowForCode(ZkModel model, int code);

// The list entry that shows a stored connection code; -1 when no entry does
// (only ZK73700 has codes without an entry: 0 and 3).
int connectionEntryForCode(ZkModel model, int code);
// The code stored for an entry of the connection list (-1 for no entry).
int connectionCodeForEntry(ZkModel model, int entry);

// What a read from the device keeps of the PC set's codes: unknown sensors
// become the table's first row, unaccepted connections the model's default.
quint8 sensorCodeFromDevice(ZkModel model, quint8 code);
quint8 connectionCodeFromDevice(ZkModel model, quint8 code);

// Name of the wiring picture for the selected connection entry.
QString connectionPictureName(ZkModel model, int entry);

// Output radio group: index and code are the same for 1..3, everything else is 0.
int outputIndexToCode(int index);
int outputCodeToIndex(int code);
// Texts of the two error-value entries for an output code (fixed, not translated).
struct ErrorValueTexts {
    const char *high;
    const char *low;
};
ErrorValueTexts errorValueTexts(int outputCode);

// Conversions between the record's degrees Celsius and the display unit; only
// temperatures are ever shown in degrees Fahrenheit.
bool showsFahrenheit(int temperatureUnit, const TSensorEntry &row);
float toDisplayUnit(float celsius, bool fahrenheit);
float spanToDisplayUnit(float span, bool fahrenheit);
float fromDisplayUnit(float display, bool fahrenheit);

// Limits of the two range fields for a sensor row, in the display unit.
struct RangeLimits {
    float startMin, startMax, endMin, endMax;
};
RangeLimits rangeLimits(const TSensorEntry &row, bool fahrenheit);

// The span check: a span equal to the minimum passes.
bool spanTooSmall(double startDisplay, double endDisplay, const TSensorEntry &row, bool fahrenheit);
// The minimum span in the display unit as a plain number ("25", "45").
QString minSpanText(const TSensorEntry &row, bool fahrenheit);

} // namespace pv
