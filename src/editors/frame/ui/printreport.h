#pragma once
// Printing a report: the program's printer object, what the layout needs to
// know of it, and carrying out a report's drawing steps as one print job.

#include "common/reportprint.h"
#include "common/resourcestring.h"

#include <QList>
#include <functional>

class QPrinter;
class QWidget;

namespace pv {

inline const ResourceString rsderdruckauftragkonn{"printreport", "rsderdruckauftragkonn",
                                                  "Der Druckauftrag konnte nicht gestartet werden."};

// The printer the print dialogs set up; it keeps the user's choices for the run.
QPrinter &ReportPrinter();

// Resolution and the printable area's offsets from the paper edges, in dots.
// Also makes MmToDots(mm, vertical) use this printer's resolution.
TPrinterGeometry printerGeometry(QPrinter &printer);
// The line step of the report font at this size on the printer.
int printerLineStep(QPrinter &printer, int pointSize);

// Draws the steps as one job titled jobTitle. The job is ended in any case;
// false when it could not be started or not be completed. A printer that
// prints into a file (outputFileName) gets the file written whole or not at
// all, as every file of the program: the same pages, drawn at the printer's
// resolution and page layout, go through the whole-file writer, and a file
// of that name keeps what it held when they cannot be written completely.
bool runPrintJob(QPrinter &printer, const QString &jobTitle, const QList<TPrintOp> &ops);

// The print command of an editor: asks for the printer, measures it, lays the
// report out for it and prints; tells the user when the job cannot start or
// cannot be completed, or, for a print into a file, that the file could not
// be written (as the PDF export tells it, with the file's name). Nothing
// happens when the dialog is cancelled.
void printReport(QWidget *owner, const std::function<QList<TPrintOp>(const TPrintMetrics &)> &layout);

} // namespace pv
