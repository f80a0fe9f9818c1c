// Times a full read of a ZK73300 through its editor (identification and the
// ten requests of the read chain) against the simulator with 9600-baud wire
// time, and sets it against its floor: the line time of every request and its
// answer plus one 25 ms end-of-frame silence per answer.
// Usage: bench_zk73300read [runs]   (exit status 1 when the ratio exceeds 1.10)
#include "app/programstate.h"
#include "app/ui/coreform.h"
#include "device.h"
#include "editors/temperature/ui/zk73300familyform.h"
#include "link/modbuslink.h"
#include "link/ui/modbusform.h"
#include "link/ui/popupform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Bytes of the answer a request gets: function 3 address, function, count,
// the registers and the CRC; functions 6 and 16 their 8-byte echo.
int answerBytes(const QByteArray &request)
{
    if (request.size() >= 6 && uint8_t(request[1]) == 3)
        return 5 + 2 * ((uint8_t(request[4]) << 8) | uint8_t(request[5]));
    return 8;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settingsDir; // the user's own settings stay untouched
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Vorka"));
    QApplication::setApplicationName(QStringLiteral("Parvisto"));
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;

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

    const double byteMs = 1.25; // 11 bits a byte at 9600 baud (8E2)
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
        double floorMs = 0;
        for (const QByteArray &r : requests)
            floorMs += (r.size() + answerBytes(r)) * byteMs + 25.0;
        total += ms;
        floorTotal += floorMs;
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
