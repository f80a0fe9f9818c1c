#pragma once
// The ZK73100's analogue output: eight fixed ranges and, from firmware $0200
// on, an adjustable voltage and an adjustable current range; the output
// direction; and the value the output takes when the sensor fails.
//
// The list index of an output is its code. Older firmware knows only the
// fixed ranges: there the two adjustable items (which a list built for newer
// firmware may still show) stand for code 0.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace pv::zk73100 {

inline constexpr int OutputAdjustableVoltage = 8;
inline constexpr int OutputAdjustableCurrent = 9;

// Firmware $0200 and later: adjustable outputs and four fault values.
bool newerFirmware(uint16_t firmware);

int outputIndexToCode(int index, uint16_t firmware);
int outputCodeToIndex(int code);
bool adjustableOutput(int code);

// The output list: eight fixed ranges, then the two adjustable ones with newer firmware.
QStringList outputItems(uint16_t firmware);
// "V" or "mA".
QString outputUnit(int code);
// Upper limit of the adjustable range's spin edits: 10 V or 20 mA.
double adjustableOutputMaximum(int code);

// Fault value items for an output code; start and end are the adjustable
// range as the window shows it. The decimal point follows the language.
QStringList faultValueItems(int code, uint16_t firmware, double start, double end,
                            const QString &language);

// An adjustable range narrower than 1 mA or 1 V (a falling one counts as too narrow).
bool outputSpanTooSmall(double start, double end);
// "min. Spanne = 1 V" / "min. Spanne = 1 mA".
QString outputSpanErrorText(int code);

} // namespace pv::zk73100
