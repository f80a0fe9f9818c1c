#pragma once
// The Z81K73400's settings and its configuration word. The device has no
// parameter registers: one 20-bit word, laid out like its two 10-way DIP
// switches (S1 bits 0-9, S2 bits 10-19), says everything:
//   bits 0-2 sensor, 3-4 connection, 5-9 range start code, 10-15 range end
//   code, 16-17 output, 18 falling characteristic, 19 low error value.
// The window's controls are five radio groups and two lists of temperatures;
// here are the lists, the word built from a selection and the selection
// decoded from a word.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace pv::z81k73400 {

enum Sensor { Pt100, Pt1000, Ni100, TypJ, TypK, SensorCount };

// One temperature of a range list: "-200 °C" and its code in the word.
struct TRangeEntry {
    QString Text;
    uint8_t Code;
};

// The lists of a sensor index (-1 or out of range: the pair for no sensor,
// "0 °C" and "100 °C").
const std::vector<TRangeEntry> &startList(int sensor);
const std::vector<TRangeEntry> &endList(int sensor);
QStringList listTexts(const std::vector<TRangeEntry> &list);
// The code of the entry with that text; 0 when the list has none.
uint8_t codeOf(const std::vector<TRangeEntry> &list, const QString &text);
// The index of the first entry with that code; 0 when the list has none.
int indexOfCode(const std::vector<TRangeEntry> &list, uint8_t code);

bool isThermocouple(int sensor);

// The selected indexes of the window's groups (-1 for none) and the two texts
// of the range lists.
struct Selection {
    int sensor = -1;
    int connection = -1;
    QString startText;
    QString endText;
    int output = -1;
    int characteristic = -1;
    int errorValue = -1;
};

// A group without a selection leaves its bits 0, so the word never reaches
// beyond bit 19.
uint32_t computeConfigWord(const Selection &s);

// The selection a word names. The texts come from the sensor's lists (the
// first entry for a code the list lacks); a sensor field above 4 or a
// connection field of 3 names no item and gives -1.
Selection decodeConfigWord(uint32_t word);

// The word the window shows: the switch positions when any is ON (the device
// works by them then), else the configuration word.
inline uint32_t shownWord(uint32_t dipWord, uint32_t configWord) { return dipWord != 0 ? dipWord : configWord; }

// The whole degrees before the first blank of a range text; fallback when it is no number.
int leadingDegrees(const QString &text, int fallback);
inline constexpr int MinimumSpan = 50;
// True when end - start is below the minimum span (texts as the lists show them).
bool spanTooSmall(const QString &startText, const QString &endText);

// The two error-value items of an output index (fixed texts); empty for none.
QStringList errorValueItems(int output);

// The connection picture for a sensor and connection index (either -1).
QString connectionPicture(int sensor, int connection);

} // namespace pv::z81k73400
