#pragma once
// What the two-channel editors' settings pages show and store, without
// widgets: which page a port or the computing block opens in a function mode,
// the rows of the filter and scaling lists, the curve cells as text, and what
// each page's "OK" puts into the record of the current mode.
//
// A page is a temporary view of one block: the window copies the block into
// its controls on opening and hands the controls' values to a store...()
// function on "OK". A spin value the user never edited comes as nullopt, so a
// value from a file or the device beyond the spin's limits stays as it was:
//   TInputPageEntry e; e.FilterRow = 2; e.Zero = 1.5; // Span untouched
//   storeInputPage(record, traits, mode, 0, e);

#include "editors/twochannel/twochannelrecord.h"

#include <QLocale>
#include <optional>

namespace pv::twochannel {

// ---- lists ----

// The filter value a row of the filter list writes; no row writes 200.
uint16_t filterCodeOfRow(int row);
// Rows of the scaling list: off, Zero/Span, Zero/Span2, curve, polynomial;
// the code order differs (0, 1, 4, 2, 3). A code without a row shows row 0.
int scaleRowOfCode(uint16_t code);
// No row writes 0.
uint16_t scaleCodeOfRow(int row);
// A scaling code the lists do not know becomes 0 as soon as a page opens.
void dropUnknownScale(TPortParameters &port);
// Only the curve row draws on the 21 curve points.
bool scaleRowUsesCurve(int row);

// ---- curve cells ----

// A curve value as a cell shows it: count / 100 as "%5.2f" with the
// locale's decimal separator.
QString curveCellText(int16_t count, const QLocale &locale);
// A cell's text as a count: a decimal number typed as in every number edit
// (a point, a comma or the locale's own mark as the decimal point, no group
// separators), from -327.68 to 327.67 %; nullopt for anything else (empty
// included), which a page whose scaling uses the curve refuses rather than
// taking as 0.
std::optional<int16_t> curveCellCount(const QString &text, const QLocale &locale);
// A cell of a curve the chosen scaling does not use: "OK" stores the grid all
// the same, but such a cell never stops it. No number (empty included) is 0,
// a number beyond the counts takes the nearest end.
int16_t unusedCurveCellCount(const QString &text, const QLocale &locale);

// ---- what a page's "OK" stores ----

// A spin edit's value, or nullopt when the user left it alone.
using TSpinValue = std::optional<double>;

// Port 2 can be an analogue input, a control input or an open-collector
// signal output; the customer mode has no input page.
enum class TInputPage { None, Analogue, ControlInput, SignalOutput };
// port: 0 = port 1 (AI1), 1 = port 2 (AI2).
TInputPage inputPageOf(const TTwoChannelTraits &t, int mode, int port);

struct TInputPageEntry {
    int FilterRow = -1;
    int ScaleRow = -1;
    TSpinValue Zero, Span;
    std::array<TSpinValue, 5> Polynom;
    std::array<TPercentPoint, 21> Curve{}; // the grid, every cell taken
    bool Logic5 = false;                   // control input: "5 V"
    bool Invert = false;                   // control input, signal output
};
void storeInputPage(TModeParameterSet &r, const TTwoChannelTraits &t, int mode, int port,
                    const TInputPageEntry &e);

enum class TOutputPage { Full, Constant, Switching };
// port: 0 = port 3 (AO1), 1 = port 4 (AO2).
TOutputPage outputPageOf(int mode, int port);
// The computing-block value a constant output carries in this mode (the
// full page of mode 5 shows one too); nullptr when it has none.
float *outputConstant(TModeParameterSet &r, int mode, int port);

struct TOutputPageEntry {
    bool Invert = false;
    TSpinValue Konstant;
    bool ClipHi = false, ClipLo = false;
    TSpinValue ClipValueHi, ClipValueLo;
    int ScaleRow = -1;
    TSpinValue Zero, Span;
    std::array<TSpinValue, 5> Polynom;
    std::array<TPercentPoint, 21> Curve{};
};
void storeOutputPage(TModeParameterSet &r, int mode, int port, const TOutputPageEntry &e);

// The ZP6150's switching output DO3.
struct TDo3View {
    bool Invert, SignalEnabled, Signal, Fail, Warn, Info;
};
TDo3View do3View(uint16_t bits, int mode);
// Bits 0, 8, 9, 10 and 15 from the page; the others stay.
uint16_t storeDo3Page(uint16_t bits, const TDo3View &page);

// The computing block's page.
// Limits of its edits, in percent: the input's switching points and hystereses.
struct TPercentLimits {
    double Minimum, Maximum;
};
inline constexpr TPercentLimits LimitHighLimits{-10.0, 110.0};
inline constexpr TPercentLimits LimitLowLimits{-110.0, 110.0};
inline constexpr TPercentLimits HysteresisLimits{0.0, 50.0};

enum class TCalcPage { None, Limit, SwitchOver, ManualValue };
TCalcPage calcPageOf(const TTwoChannelTraits &t, int mode);

struct TCalcPageEntry {
    TSpinValue High, HysteresisHigh, Low, HysteresisLow; // percent
    bool Inside = false;       // alarm between the limits
    bool GroupMessage = false; // the ZP36500's "bei Alarm"
};
// Limit values go into AI1 (in the redundancy mode also AI2), the switch-over
// point and dead zone into SPLIT, the manual value into SWITCH.
void storeCalcPage(TModeParameterSet &r, const TTwoChannelTraits &t, int mode, const TCalcPageEntry &e);

// ---- the customer page ----

// The text of customer parameter id's value box: the field its dictionary
// entry names, formatted by the entry's type; nullopt when id names no entry
// (255, or outside 0 .. 130). A row is shown for every id but 255.
std::optional<QString> customParameterText(const TModeParameterSet &r, int id);

} // namespace pv::twochannel
