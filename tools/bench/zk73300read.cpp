// Times a full read of a ZK73300 through its editor (identification and the
// ten requests of the read chain) against the simulator with 9600-baud wire
// time, and sets it against its floor: the line time of every request and its
// answer plus one 25 ms end-of-frame silence per answer.
// Usage: bench_zk73300read [runs]   (exit status 1 when the ratio exceeds 1.10)
#include "benchsupport.h"
#include "editors/temperature/ui/zk73300familyform.h"
#include "link/ui/popupform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    bench::Environment env;
    QApplication app(argc, argv);
    bench::nameApplication();
    const int runs = bench::runsArg(argc, argv, 10);

    bench::Rig rig(devsim::Model::ZK73300, "bench_zk73300read");
    if (!rig.started())
        return 2;
    devsim::Device &dev = rig.dev;
    pv::CoreForm = rig.core.get();
    pv::TPopupForm popup;
    pv::PopupForm = &popup;
    pv::CurrentDevice = 3;
    pv::TZK73300Form editor;
    editor.DevTimerTimer(); // start-up work: opens the port

    double total = 0, floorTotal = 0;
    int failures = 0;
    for (int i = 0; i < runs; ++i) {
        dev.clearLog();
        pv::FileModified = false; // no save question
        QElapsedTimer t;
        t.start();
        editor.DeviceLoadData();
        while (editor.ChainRunning() && t.elapsed() < 10000) {
            QEventLoop wait;
            QTimer::singleShot(1, &wait, &QEventLoop::quit);
            wait.exec();
        }
        const double ms = double(t.nsecsElapsed()) / 1e6;
        const std::vector<QByteArray> requests = dev.requests();
        if (pv::LoadState != 3 || requests.size() != 14)
            ++failures;
        total += ms;
        floorTotal += bench::wireFloorMs(requests);
        editor.DevTimerTimer(); // takes the read into the controls
        popup.hide();
    }
    const double mean = total / runs;
    const double floorMs = floorTotal / runs;
    const double ratio = mean / floorMs;
    std::printf("full ZK73300 reads: %d (failed %d)\nmean: %.2f ms\nfloor: %.2f ms\nratio: %.3f\n", runs,
                failures, mean, floorMs, ratio);
    pv::PopupForm = nullptr;
    pv::CoreForm = nullptr;
    return failures == 0 && ratio <= 1.10 ? 0 : 1;
}
