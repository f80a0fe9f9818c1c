#pragma once
// The editable characteristic of the ZK73100: up to 21 points that map an
// input (Ohm or mV) to a whole-numbered output (degC, Ohm, mV or %). The
// window edits the points as grid texts; the rules that turn texts into
// points, check a curve and store it in DeviceData live here.

#include "editors/temperature/devicedata.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace pv::curve {

constexpr int kPoints = 21;

// The input value of an unused point.
float emptyInput();
// A point whose input is above 1e9 is empty; so is every point after the first empty one.
bool isEmptyInput(float input);
// The number of points before the first empty one.
int usedPoints(const std::array<TCurvePoint, kPoints> &points);

// The ranges the device accepts for each input kind.
constexpr float kOhmInputMax = 500.05f;
constexpr float kMvInputMin = -100.0f;
constexpr float kMvInputMax = 100.0f;

enum InputKind { InputOhm = 0, InputMv = 1 };
enum OutputKind { OutputCelsius = 0, OutputOhm = 1, OutputMv = 2, OutputPercent = 3 };

inline int inputKind(uint8_t kinds) { return kinds & 0x0F; }
inline int outputKind(uint8_t kinds) { return kinds >> 4; }
inline uint8_t kinds(int input, int output) { return uint8_t((input & 0x0F) + (output & 0x0F) * 16); }

// The editor's conversions between stored outputs (degC for a temperature curve)
// and the unit shown; both identities when nothing is converted. A stored output
// is a 32-bit integer, a shown one may lie beyond that range (2e9 degC in degF).
struct UnitConversion {
    std::function<float(float)> toDisplay = [](float v) { return v; };
    std::function<float(float)> fromDisplay = [](float v) { return v; };
    // The stored output as the grid shows it: the whole number in the unit
    // shown, however large; exactly the stored number when nothing is converted.
    QString outputText(int32_t v) const;
    // The stored output for a whole number shown; nothing when it does not fit 32 bits.
    std::optional<int32_t> outputFromDisplay(double shown) const;
    // Both rounded to whole numbers and held to the 32-bit range.
    int32_t outputToDisplayHeld(int32_t v) const;
    int32_t outputFromDisplayHeld(int32_t v) const;
};

// One grid row: input and output as the user sees them; both empty for an unused row.
struct Row {
    QString input;
    QString output;
    bool operator==(const Row &) const = default;
};
using Rows = std::array<Row, kPoints>;

// Cell readers; a text that is not a number gives the fallback. A comma counts as decimal point.
double readInput(const QString &text, double fallback);
int32_t readOutput(const QString &text, int32_t fallback);
QString inputText(double value); // "%.3f"

// The stored points as rows: from the first empty point on, rows stay empty.
Rows pointsToRows(const std::array<TCurvePoint, kPoints> &points, const UnitConversion &units);

// The check after an edit of an input cell: unreadable, empty or huge input empties the row.
void validateInput(Row &row);
// The check after an edit of an output cell: an unreadable or out-of-range
// output becomes empty in an empty row and "0" otherwise. A whole number too
// large for the record (after conversion) is refused: false, the row unchanged,
// and the window puts back what the cell held.
bool validateOutput(Row &row, const UnitConversion &units);

// The chart's points: every row with an input (x = input, y = output as shown; 0 when unreadable).
struct ChartPoint {
    double x;
    double y;
};
std::vector<ChartPoint> chartPoints(const Rows &rows);

// Removes every invalid row (input above 8000 or unreadable, output below -500
// or unreadable) so the valid ones stand together from the top; gives their number.
// `afterRow` runs after each removal (the window shows the grid closing its gaps).
int compact(Rows &rows, const std::function<void()> &afterRow = {});
// A curve needs two points, strictly rising inputs and outputs that strictly
// rise or strictly fall throughout.
bool curveIsRight(const Rows &rows, int lastRow);

// Writes an accepted curve into the record: name cut or padded to 16 blanks,
// kinds, state (3, or 0 when the inputs leave the device's range) and points;
// an empty row gives an empty point with input 1e37 (not the examples' empty
// input) and, with fewer than 20 points, point 20 repeats the last one.
void storeCurve(TDeviceData &data, const Rows &rows, int lastRow, const QString &name, int inKind, int outKind,
                const UnitConversion &units);

// The example curves offered in the window.
struct TCurveExample {
    const char *NameDe;
    const char *NameEn;
    const char *NameFr;
    const char *CurveName; // 16 characters
    uint8_t Kinds;
    std::array<TCurvePoint, kPoints> Points;
};
extern const std::array<TCurveExample, 6> KennlinieExamples;
// The example's name in the language ("de", "fr", any other English).
QString exampleName(const TCurveExample &e, const QString &language);

} // namespace pv::curve
