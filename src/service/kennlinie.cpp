/*
 * Implements the rules of the ZK73100 curve editor. They read and check the grid texts of up to 21
 * rows and convert outputs between the stored 32-bit integer and the unit shown. They also remove
 * invalid rows, check that a curve is monotonic and write an accepted curve into TDeviceData.
 * curveIsRight and storeCurve read rows 0 to lastRow-1, so they expect the valid rows to stand
 * together from the top, as compact leaves them. Every conversion of a float or double to int32
 * goes through wholeIn32 or wholeHeld. The six example curves are built at compile time here.
 */
#include "service/kennlinie.h"

#include "common/utils.h"

#include <QRegularExpression>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <initializer_list>

namespace pv::curve {

namespace {

// Reinterpreted bit for bit, not converted, so the examples' empty points carry exactly that
// pattern.
constexpr float kEmptyInput = std::bit_cast<float>(EmptyCurvePointPattern);

// Cell texts that stand for "no value" when read.
constexpr double kUnreadableInput = 1e37;
// Any read input above this, the 1e37 fallback included, empties the row in validateInput.
constexpr double kInputLimit = 9e35;
constexpr int32_t kUnreadableOutput = -8000;
// The fallback -8000 lies below this limit, so an unreadable output is replaced like a far too
// negative one.
constexpr int32_t kOutputLimit = -7000;
// Compaction's own limits.
constexpr double kRowInputMax = 8000.0;
// rowValid's fallbacks lie just outside these limits (8001 and -501), so an unreadable or empty
// cell makes its row invalid.
constexpr int32_t kRowOutputMin = -500;

struct P {
    double in;
    int32_t out;
};

// Every point starts empty with output 0, then the listed points fill from the top; an empty list
// gives all-empty points, as the delete example uses.
constexpr std::array<TCurvePoint, kPoints> points(std::initializer_list<P> used)
{
    std::array<TCurvePoint, kPoints> a{};
    for (TCurvePoint &p : a)
        p = TCurvePoint{0, kEmptyInput};
    size_t i = 0;
    for (const P &p : used)
        a[i++] = TCurvePoint{p.out, float(p.in)};
    return a;
}

// A float converted to int32 outside its range is undefined: every
// conversion of an outside value goes through one of these two.
std::optional<int32_t> wholeIn32(double v)
{
    // Rounded to the nearest whole number before the range test, so 2147483647.4 still fits.
    const double w = std::nearbyint(v);
    if (!(w >= double(INT32_MIN) && w <= double(INT32_MAX)))
        return std::nullopt; // NaN included
    return int32_t(w);
}

int32_t wholeHeld(double v)
{
    if (std::isnan(v))
        return 0;
    // NaN gives 0, and values out of range are held at the limit of their sign; for example, 3e9
    // gives 2147483647.
    return wholeIn32(v).value_or(v < 0 ? INT32_MIN : INT32_MAX);
}

// A whole number as typed: sign and digits only (so "2.5" is no whole number),
// of any length; more digits than a double holds count as infinitely large.
std::optional<double> typedWhole(const QString &text)
{
    // Sign and digits only, after trimming; "2.5", "1e3" and "" do not match.
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = text.trimmed();
    if (!whole.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok && std::isfinite(v))
        return v;
    // Too many digits give an infinity of the typed sign, so callers can tell "too large" from
    // "not a number".
    return t.startsWith(u'-') ? -HUGE_VAL : HUGE_VAL;
}

} // namespace

float emptyInput() { return kEmptyInput; }
// The negated comparison counts NaN as empty as well.
bool isEmptyInput(float input) { return !(input <= 1.0e9f); }

int usedPoints(const std::array<TCurvePoint, kPoints> &pts)
{
    int n = 0;
    // Stops at the first empty point even if later points hold values.
    while (n < kPoints && !isEmptyInput(pts[size_t(n)].InputValue))
        ++n;
    return n;
}

QString UnitConversion::outputText(int32_t v) const
{
    const float stored = float(v);
    const float shown = toDisplay(stored);
    // float holds 24 bits: a value that passes unconverted is shown as stored, not as its float.
    if (shown == stored)
        return QString::number(v);
    return QString::number(std::nearbyint(double(shown)), 'f', 0);
}

std::optional<int32_t> UnitConversion::outputFromDisplay(double shown) const
{
    // Rejects NaN and magnitudes a float cannot hold before the float cast.
    if (!(std::fabs(shown) <= double(FLT_MAX)))
        return std::nullopt;
    const float typed = float(shown);
    const float stored = fromDisplay(typed);
    // When the conversion leaves the value unchanged, the double itself is rounded, avoiding
    // float's 24-bit loss. Otherwise the converted float is range-checked.
    if (stored == typed && shown >= double(INT32_MIN) && shown <= double(INT32_MAX))
        return int32_t(std::nearbyint(shown));
    return wholeIn32(double(stored));
}

int32_t UnitConversion::outputToDisplayHeld(int32_t v) const { return wholeHeld(double(toDisplay(float(v)))); }
int32_t UnitConversion::outputFromDisplayHeld(int32_t v) const { return wholeHeld(double(fromDisplay(float(v)))); }

double readInput(const QString &text, double fallback) { return ReadTypedNumber(text).value_or(fallback); }

int32_t readOutput(const QString &text, int32_t fallback)
{
    bool ok = false;
    // Only a plain integer text is accepted; "2.5" gives the fallback.
    const int32_t v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

QString inputText(double value) { return SystemNumber(value, 3); }

Rows pointsToRows(const std::array<TCurvePoint, kPoints> &pts, const UnitConversion &units)
{
    Rows rows{};
    const int used = usedPoints(pts);
    // Rows from the first empty point on keep their empty texts.
    for (int i = 0; i < used; ++i) {
        rows[size_t(i)].input = inputText(double(pts[size_t(i)].InputValue));
        rows[size_t(i)].output = units.outputText(pts[size_t(i)].OutputValue);
    }
    return rows;
}

void validateInput(Row &row)
{
    // An unreadable text reads as 1e37 and so is cleared together with huge values. Any other text
    // is rewritten with three decimal places.
    const double v = readInput(row.input, kUnreadableInput);
    if (v > kInputLimit) {
        row = Row{};
        return;
    }
    row.input = inputText(v);
}

bool validateOutput(Row &row, const UnitConversion &units)
{
    // An unreadable text is judged before any conversion, so that it empties
    // the cell in every display unit; so is one far below the limit.
    int32_t n = kUnreadableOutput;
    if (const std::optional<double> shown = typedWhole(row.output)) {
        const std::optional<int32_t> stored = units.outputFromDisplay(*shown);
        // Only a positive number that does not fit 32 bits after conversion is refused. A too
        // negative one, for example "-9999999999", falls to -8000 and is replaced like an
        // unreadable text.
        if (!stored && *shown > 0)
            return false;
        n = stored.value_or(kUnreadableOutput);
    }
    if (n < kOutputLimit) {
        row.output = row.input.isEmpty() ? QString() : QStringLiteral("0");
        return true;
    }
    // Rewritten through the conversion, so for example "+07" shows as "7".
    row.output = units.outputText(n);
    return true;
}

std::vector<ChartPoint> chartPoints(const Rows &rows)
{
    std::vector<ChartPoint> out;
    for (const Row &r : rows)
        if (!r.input.isEmpty()) {
            // Outputs are taken as typed in the shown unit, with no conversion; an infinite typed
            // value counts as 0 like an unreadable one.
            const double y = typedWhole(r.output).value_or(0.0);
            out.push_back({readInput(r.input, 0.0), std::isfinite(y) ? y : 0.0});
        }
    return out;
}

namespace {
bool rowValid(const Row &r)
{
    // Negated comparisons, so an empty row also fails through the fallbacks.
    return !(readInput(r.input, kRowInputMax + 1) > kRowInputMax) && !(readOutput(r.output, kRowOutputMin - 1) < kRowOutputMin);
}
} // namespace

int compact(Rows &rows, const std::function<void()> &afterRow)
{
    int valid = 0;
    for (int seen = 0; seen < kPoints; ++seen) {
        // Each pass looks at the row at `valid`. A bad row is removed and the later rows move up,
        // so the same index is looked at again. kPoints passes cover every original row. Once a
        // bad row is met, every trailing empty row is removed too; 3 valid rows in an otherwise
        // empty grid give 18 removals and 18 calls of afterRow.
        if (rowValid(rows[size_t(valid)])) {
            ++valid;
            continue;
        }
        for (int r = valid; r < kPoints - 1; ++r)
            rows[size_t(r)] = rows[size_t(r + 1)];
        // The freed last row is emptied and is itself removed in a later pass.
        rows[kPoints - 1] = Row{};
        if (afterRow)
            afterRow();
    }
    return valid;
}

bool curveIsRight(const Rows &rows, int lastRow)
{
    // Fewer than two rows make no curve; with lastRow 2 the loop compares rows 0 and 1 only.
    if (lastRow < 2)
        return false;
    const auto in = [&](int r) { return readInput(rows[size_t(r)].input, 0.0); };
    const auto out = [&](int r) { return readOutput(rows[size_t(r)].output, 0); };
    // The direction comes from the first pair. An equal first pair counts as rising and then fails
    // in the loop, which demands strict steps.
    const bool rising = out(0) <= out(1);
    for (int r = 1; r < lastRow; ++r) {
        if (rising ? out(r) <= out(r - 1) : out(r) >= out(r - 1))
            return false;
        if (in(r) <= in(r - 1))
            return false;
    }
    return true;
}

void storeCurve(TDeviceData &data, const Rows &rows, int lastRow, const QString &name, int inKind, int outKind,
                const UnitConversion &units)
{
    TText16 field;
    field.fill(uint8_t(' '));
    const TText16 cut = text16FromString(name.left(16));
    // Copies up to the first zero byte of the converted name, and the rest stays blank; for
    // example, "PT100" gives "PT100" and eleven blanks.
    for (size_t i = 0; i < field.size() && cut[i] != 0; ++i)
        field[i] = cut[i];
    data.CurveName = field;
    data.CurveKinds = kinds(inKind, outKind);

    // Compared as the device will hold them: single floats.
    const auto in = [&](int r) { return float(readInput(rows[size_t(r)].input, kUnreadableInput)); };
    // State 3 unless the inputs leave the device's range. Only the first and last rows are
    // checked, which is enough for the strictly rising inputs that curveIsRight demands.
    data.CurveState = 3;
    if (inKind == InputOhm) {
        if (in(lastRow - 1) > kOhmInputMax)
            data.CurveState = 0;
    } else if (inKind == InputMv) {
        if (in(0) < kMvInputMin || in(lastRow - 1) > kMvInputMax)
            data.CurveState = 0;
    }

    // Every row is stored as it reads, the empty ones too: their input reads as
    // 1e37 (the device's own end mark), their output as 0 in the unit shown.
    for (int i = 0; i < kPoints; ++i) {
        TCurvePoint &p = data.CurvePoints[size_t(i)];
        // An empty or unreadable output reads as 0, and an output that does not fit after
        // conversion is stored as 0.
        p.OutputValue = units.outputFromDisplay(readOutput(rows[size_t(i)].output, 0)).value_or(0);
        p.InputValue = in(i);
    }
    // With fewer than 20 used points the last slot copies the final used point; for example, 5
    // points make point 20 equal point 4.
    if (lastRow < kPoints - 1)
        data.CurvePoints[kPoints - 1] = data.CurvePoints[size_t(lastRow - 1)];
}

QString exampleName(const TCurveExample &e, const QString &language)
{
    // Only "de" and "fr" match exactly; "de_DE", for example, gets English.
    if (language == QLatin1String("de"))
        return QString::fromUtf8(e.NameDe);
    if (language == QLatin1String("fr"))
        return QString::fromUtf8(e.NameFr);
    return QString::fromUtf8(e.NameEn);
}

// The names are UTF-8, and CurveName is blank-padded to 16 characters. The last example has no
// points, so choosing it empties the curve.
const std::array<TCurveExample, 6> KennlinieExamples{{
    {"Pt100 Sensor", "Pt100 sensor", "Capteur Pt100", "PT100           ", kinds(InputOhm, OutputCelsius),
     points({{18.5, -200}, {34.3, -163}, {51.7, -121}, {70.7, -74}, {92.2, -20}, {115.9, 41}, {138.9, 101},
             {161.8, 162}, {183.2, 220}, {204.9, 280}, {226.2, 340}, {246.1, 397}, {265.2, 453}, {284.3, 510},
             {301.4, 562}, {320.1, 620}, {337.5, 675}, {354.8, 731}, {370.3, 782}, {385.2, 832}, {390.5, 850}})},
    {"Widerstand 0...500 Ohm", "Resistance 0-500 Ohms", "R\u00e9sistance 0-500 Ohm", "Range 0-500 Ohms",
     kinds(InputOhm, OutputOhm), points({{0, 0}, {500, 500}})},
    {"Bilineare Kennlinie", "Bilinear characteristic", "Caract\u00e9ristique bilin\u00e9aire", "Bilinear        ",
     kinds(InputOhm, OutputPercent), points({{0, 0}, {100, 90}, {200, 100}})},
    {"Trilineare Kennlinie", "Trilinear characteristic", "Caract\u00e9ristique trilin\u00e9aire",
     "Trilinear       ", kinds(InputOhm, OutputPercent), points({{0, 0}, {50, 10}, {150, 90}, {200, 100}})},
    {"NTC 10k parallel 5,1 kOhm", "NTC 10k parallel 5.1 kOhms", "NTC 10k parall\u00e8le 5.1 kOhm",
     "NTC 10k || 5.1k ", kinds(InputOhm, OutputCelsius),
     points({{600.0, 100}, {649.8, 97}, {777.8, 90}, {935.1, 83}, {1120.0, 76}, {1374.0, 68}, {1672.2, 60},
             {2111.4, 50}, {3621.3, 20}, {4017.7, 11}, {4312.6, 3}, {4495.3, -3}, {4646.0, -9}, {4747.3, -14},
             {4829.7, -19}, {4895.5, -24}, {4947.3, -29}, {4987.4, -34}, {5018.1, -39}, {5036.8, -43},
             {5070.3, -50}})},
    {"(Kennlinie l\u00f6schen)", "(Delete characteristic curve)", "(Supprimer la courbe caract\u00e9ristique)",
     "                ", kinds(InputOhm, OutputCelsius), points({})},
}};

} // namespace pv::curve
