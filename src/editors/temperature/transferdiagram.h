#pragma once
// The transfer diagram of the temperature editors: the output signal over the
// measured quantity, from range start to range end, with the output's
// behaviour beyond the range. This is the geometry and the hover arithmetic;
// drawing it into an image is done by the window layer.


#include <QString>
#include <array>
#include <optional>

namespace pv {

// Output codes the diagram knows; any other is drawn as 0 ... 20 mA.
enum TDiagramOutput {
    Out0To20mA = 0,
    Out4To20mA = 1,
    Out0To10V = 2,
    Out0To5V = 3,
    Out0To10mA = 4,
    Out2To10mA = 5,
    Out2To10V = 6,
    Out1To5V = 7,
    OutAdjustableVoltage = 8,
    OutAdjustableCurrent = 9,
};

struct TOutputScale {
    const char *top;
    const char *middle;
    const char *bottom;
    const char *zeroLine; // nullptr without a live zero
    const char *unit;     // " mA" or " V"
    double factor;        // output units per percent
    bool liveZero() const { return zeroLine != nullptr; }
};

const TOutputScale &outputScale(int outputCode);
// An axis text of the scale ("2.5 V") as the system writes its numbers.
QString scaleText(const char *text);

// What an editor reads from its controls for a draw.
struct TDiagramInputs {
    float start = 0.0f; // range start and end in the editor's display unit
    float end = 100.0f;
    QString startText;  // texts under the range start and end
    QString endText;
    int outputCode = Out0To20mA;
    bool extendedLimits = false; // the error value lies beyond the signal range
    bool rising = true;
    double outStart = 0.0; // adjustable outputs only
    double outEnd = 0.0;
};

struct TDiagramPoint {
    double x; // pixel column
    double y; // output in percent of full scale
};

// Fixed geometry of the 301 x 173 picture.
namespace diagram {
inline constexpr int Width = 301;
inline constexpr int Height = 173;
inline constexpr int Left = 45;
inline constexpr int Right = 291;
inline constexpr int StartX = 70;
inline constexpr int EndX = 264;
inline constexpr int Span = EndX - StartX; // W = 194
inline constexpr int ZeroRow = 126;        // 0 %
inline constexpr int FullRow = 6;          // 100 %
} // namespace diagram

// The row of an output percentage: 126 minus 120 p / 100, rounded half to even.
int diagramRow(double percent);

// The four corners of the curve (columns not yet rounded).
std::array<TDiagramPoint, 4> transferPoints(const TDiagramInputs &in);

// Everything a draw needs and the hover uses afterwards (the curve state).
struct TTransferDiagram {
    bool DiagramValid = false; // false for a degenerate range: no curve, no hover
    float DiagramStart = 0.0f;
    float DiagramEnd = 0.0f;
    QString DiagramUnitText;
    int DiagramStartX = diagram::StartX;
    int DiagramEndX = diagram::EndX;
    std::array<TDiagramPoint, 4> TransferPoints{};

    const TOutputScale *scale = nullptr;
    QString startText;
    QString endText;
    // Column of the zero of the input axis when it lies inside the range, and
    // whether the "0" text fits under it.
    std::optional<int> zeroColumn;
    bool zeroText = false;
};

TTransferDiagram computeTransferDiagram(const TDiagramInputs &in);

// The input value and output value under the pointer, or nothing when the
// point is outside the plot or no curve was drawn.
struct TDiagramHover {
    double input;  // in the unit of the range
    double output; // in the output's unit (DiagramUnitText)
};
std::optional<TDiagramHover> diagramHover(const TTransferDiagram &d, int x, int y);

} // namespace pv
