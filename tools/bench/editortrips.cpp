// Memory over many editor trips: the main window opens a row's editor, which
// is shown, runs its start-up tick, is drawn and closed again, as often as
// asked. The heap in use (mallinfo2) is taken after ten warm-up trips, after
// fifty more and at the end; what still grows per trip once the toolkit's
// caches hold what an editor draws is a leak.
// Usage: bench_editortrips [trips] [rows...]   (trips after the warm-up, at
// least 50, default 500; rows of the device table 0..11, default every row
// with an editor; exit status 1 when a row grows by more than 512 bytes per
// trip after its first fifty)
// With PARVISTO_TRIPS_ABANDON set the program ends at once after the trips,
// freeing nothing: a heap profiler then reports what was alive at that point,
// and two runs of different lengths differ by what the trips kept.
#include "benchsupport.h"

#include "app/ui/coreform.h"
#include "common/devicetable.h"
#include "common/programstate.h"
#include "common/ui/aboutform.h"
#include "common/ui/dialogform.h"
#include "common/ui/dialogs.h"
#include "common/ui/editorlaunch.h"
#include "editors/frame/ui/pdfexportform.h"
#include "link/ui/modbusform.h"
#include "link/ui/popupform.h"

#include <QCheckBox>
#include <QDialog>
#include <QEventLoop>
#include <QTimer>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

long heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return long(m.uordblks + m.hblkhd);
}

long rssKb()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * 4;
}

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The modal showing the main window asks for: the editor is shown, runs its
// start-up tick and is drawn, then closed as the user would close it. Other
// questions get their default answer.
class TripDialogs : public pv::DialogSeam {
public:
    QMessageBox::StandardButton message(QWidget *, const QString &, QMessageBox::Icon, QMessageBox::StandardButtons,
                                        QMessageBox::StandardButton d) override
    {
        return d;
    }
    void captionedMessage(QWidget *, const QString &, const QString &, QMessageBox::Icon) override {}
    int execModal(QDialog *dialog) override
    {
        QEventLoop loop;
        QObject::connect(dialog, &QDialog::finished, &loop, &QEventLoop::quit);
        // The editors' start-up tick comes 100 ms after they are shown.
        QTimer::singleShot(120, dialog, [dialog] { dialog->close(); });
        dialog->setModal(true);
        dialog->show();
        loop.exec();
        return dialog->result();
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    bool print(QWidget *, QPrinter *) override { return false; }
};

} // namespace

int main(int argc, char *argv[])
{
    const bench::Program program(argc, argv); // offscreen, throw-away settings
    const int trips = argc > 1 ? std::max(50, atoi(argv[1])) : 500;
    std::vector<int> rows;
    for (int i = 2; i < argc; ++i)
        if (const int row = atoi(argv[i]); row >= 0 && row < pv::DeviceCount)
            rows.push_back(row);
    if (rows.empty())
        for (int r = 0; r < pv::DeviceCount; ++r)
            if (pv::editorFactory(r))
                rows.push_back(r);

    pv::ShowStartInfo = false;
    TripDialogs seam;
    pv::setDialogs(&seam);
    pv::TCoreForm coreForm(QStringList{QStringLiteral("bench_editortrips")});
    pv::CoreForm = &coreForm;
    coreForm.Timer1->stop();
    coreForm.Timer1Tag = 0;
    pv::TModbusForm modbusForm(&coreForm);
    pv::ModbusForm = &modbusForm;
    pv::TPopupForm popupForm;
    pv::PopupForm = &popupForm;
    pv::TDialogForm dialogForm;
    pv::DialogForm = &dialogForm;
    pv::TAboutForm aboutForm;
    pv::AboutForm = &aboutForm;
    pv::TPDFExportForm pdfExportForm;
    pv::PDFExportForm = &pdfExportForm;
    modbusForm.CheckBox1->setChecked(false); // no port dialog before each editor
    coreForm.show();
    spin(100);

    constexpr int WarmUp = 10;
    constexpr double MaxLaterGrowth = 512; // bytes per trip
    int status = 0;
    std::printf("%-10s %12s %12s %12s %10s\n", "editor", "B/trip 1-50", "B/trip 51-N", "heap kB", "rss kB");
    // The user's choice of a row in the main window.
    void (pv::TCoreForm::*const click[])() = {
        &pv::TCoreForm::Device1Click,  &pv::TCoreForm::Device2Click,  &pv::TCoreForm::Device3Click,
        &pv::TCoreForm::Device4Click,  &pv::TCoreForm::Device5Click,  &pv::TCoreForm::Device6Click,
        &pv::TCoreForm::Device7Click,  &pv::TCoreForm::Device8Click,  &pv::TCoreForm::Device9Click,
        &pv::TCoreForm::Device10Click, &pv::TCoreForm::Device11Click, &pv::TCoreForm::Device12Click};
    for (const int row : rows) {
        auto trip = [&] {
            (coreForm.*click[row])();
            spin(10);
        };
        for (int i = 0; i < WarmUp; ++i)
            trip();
        const long h0 = heapInUse();
        for (int i = 0; i < 50; ++i)
            trip();
        const long h50 = heapInUse();
        for (int i = 50; i < trips; ++i)
            trip();
        const long hN = heapInUse();
        const double later = trips > 50 ? double(hN - h50) / (trips - 50) : 0;
        if (later > MaxLaterGrowth)
            status = 1;
        std::printf("%-10s %12.0f %12.0f %12ld %10ld\n", qPrintable(pv::DeviceNames[size_t(row)].Number),
                    double(h50 - h0) / 50, later, hN / 1024, rssKb());
        std::fflush(stdout);
    }
    if (qEnvironmentVariableIsSet("PARVISTO_TRIPS_ABANDON"))
        _exit(0);
    pv::setDialogs(nullptr);
    pv::PDFExportForm = nullptr;
    pv::AboutForm = nullptr;
    pv::DialogForm = nullptr;
    pv::PopupForm = nullptr;
    pv::ModbusForm = nullptr;
    pv::CoreForm = nullptr;
    return status;
}
