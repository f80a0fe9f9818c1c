#pragma once
// The printed configuration report of the temperature editors: the rows and
// pictures of the PDF report, placed in millimetres from the paper's top-left
// corner and converted to printer dots, each distance on its own.

#include "common/reportprint.h"
#include "editors/temperature/report.h"

namespace pv {

// The drawing steps of the report, pages separated by NewPage.
QList<TPrintOp> layoutPrintedReport(const TTemperatureReport &report, const TPrintMetrics &m);

} // namespace pv
