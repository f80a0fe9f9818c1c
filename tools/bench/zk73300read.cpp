// Times a full read of a ZK73300 through its editor (identification and the
// ten requests of the read chain) against the simulator with 9600-baud wire
// time, and sets it against its floor: the line time of every request and its
// answer plus one 25 ms end-of-frame silence per answer.
// Usage: bench_zk73300read [runs]   (exit status 1 when the ratio exceeds 1.10)
#include "app/programstate.h"
#include "app/ui/coreform.h"
#include "benchsupport.h"
#include "device.h"
#include "editors/temperature/ui/zk73300familyform.h"
#include "link/modbuslink.h"
#include "link/ui/modbusform.h"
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

    devsim::Device dev(devsim::Model::ZK73300);
    if (!dev.start({.wireTime = true})) {
        std::perror("openpty");
        return 2;
    }
    pv::ShowStartInfo = false;
    pv::TModbusForm link;
    pv::ModbusForm = &link;
    pv::TCoreForm core(QStringList{QStringLiteral("bench_zk73300read")});
    pv::CoreForm = &core;
    core.Timer1->stop();
    core.Timer1Tag = 0;
    pv::TPopupForm popup;
    pv::PopupForm = &popup;
    link.PortName = dev.portPath();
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
    link.CloseLink();
    pv::PopupForm = nullptr;
    pv::ModbusForm = nullptr;
    pv::CoreForm = nullptr;
    dev.stop();
    return failures == 0 && ratio <= 1.10 ? 0 : 1;
}
