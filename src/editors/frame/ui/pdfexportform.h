#pragma once
// The window that holds the configuration report page. It is never shown: its
// page model (TReportPage) is the document that every editor's PDF export
// fills, and it writes that document as a PDF file, one page per Print().

#include "common/reportpage.h"

#include <QFont>
#include <QWidget>
#include <functional>
#include <memory>

class QPainter;
class QRectF;
class QPdfWriter;

namespace pv {

class TWholeFileWriter;

class TPDFExportForm : public QWidget, public TReportPage {
    Q_OBJECT
public:
    explicit TPDFExportForm(QWidget *parent = nullptr);
    ~TPDFExportForm() override;

    // Opens PReport1.FileName for a new document; false (with errorString())
    // when the file cannot be created.
    bool BeginDoc();
    // Adds the page as its printable items stand now.
    void Print();
    // Completes the file; false (with errorString()) when it cannot be written
    // whole, in which case a file of that name keeps what it held before and
    // nothing of the new one is left.
    bool EndDoc();
    QString errorString() const { return m_error; }

    // Draws the printable items of a page; unitsPerPoint converts PDF points
    // into the painter's device units.
    static void paintPage(QPainter &painter, const TReportPage &page, double unitsPerPoint);

private:
    void closeDoc();

    std::unique_ptr<TWholeFileWriter> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    int m_pages = 0;
    QString m_error;
};

inline TPDFExportForm *PDFExportForm = nullptr;

// The page put back in its fixed layout before an export fills it.
void PDFReportLayout(TPDFExportForm *form);

// The export command of an editor: lays the shared page out, asks for the
// file with the main window's report dialog, then fills and adds one page
// per entry of pages and writes the file. A file that cannot be written is
// reported to the user (the parameter files' write error and the file's name)
// and leaves nothing behind (false); a cancelled dialog does nothing (true).
bool exportReportPdf(QWidget *owner, const QList<std::function<void(TReportPage &)>> &pages);

// Tells that the report file at path could not be written whole, as a
// parameter file that cannot be written is told (its write error in the
// program's language, and the file's name); the system's own reason would
// come in English. The PDF export and a print into a file say it alike.
void showReportFileError(QWidget *owner, const QString &path);

// Draws a picture of the page model (a picture name or a drawn picture) into
// box, stretched or keeping its aspect ratio at the box's top-left corner; a
// picture that is missing draws nothing.
void drawReportPicture(QPainter &painter, const QVariant &picture, const QRectF &box,
                       bool proportional);
// The width-to-height ratio of a named picture, 0 when it is missing.
double reportPictureAspect(const QString &name);

// The font the report draws for a font name of the page ("Arial" is drawn
// with its metric twin Liberation Sans).
QString reportFontFamily(const QString &fontName);

// A report line whose natural width exceeds the room it has (textRunRoom) is
// drawn in a smaller size on the same baseline: the font to draw it in, and
// how far down (in the device's units) its top moves for that.
struct TFittedLine {
    QFont Font;
    double Lower = 0;
};
TFittedLine fitReportLine(const QFont &font, double width, double room, QPaintDevice *device);

} // namespace pv
