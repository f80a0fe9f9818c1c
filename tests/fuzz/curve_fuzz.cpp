// The characteristic curve: points of any value (as a parameter file brings
// them) shown as grid rows, typed cell texts checked, the grid compacted,
// judged and stored, each in degrees Celsius and shown in Fahrenheit.
#include "fuzzinput.h"

#include "common/utils.h"
#include "editors/temperature/devicedata.h"
#include "service/kennlinie.h"

using namespace pv;
using namespace pv::curve;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pvfuzz::Input in(data, size);
    UnitConversion fahrenheit;
    fahrenheit.toDisplay = CelsiusToFahrenheit;
    fahrenheit.fromDisplay = FahrenheitToCelsius;
    const UnitConversion units = (in.byte() & 1) ? fahrenheit : UnitConversion{};

    std::array<TCurvePoint, kPoints> points{};
    for (TCurvePoint &p : points)
        p = {in.raw<int32_t>(), in.raw<float>()};
    Rows rows = pointsToRows(points, units);

    while (!in.empty()) {
        const uint8_t cell = in.byte();
        Row &r = rows[size_t(cell >> 1) % kPoints];
        if (cell & 1) {
            r.output = in.text();
            validateOutput(r, units);
        } else {
            r.input = in.text();
            validateInput(r);
        }
    }
    chartPoints(rows);
    const int lastRow = compact(rows);
    if (curveIsRight(rows, lastRow)) {
        TDeviceData d{};
        storeCurve(d, rows, lastRow, QStringLiteral("fuzz"), InputOhm, OutputCelsius, units);
        pointsToRows(d.CurvePoints, units);
    }
    return 0;
}
