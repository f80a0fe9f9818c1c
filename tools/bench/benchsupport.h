#pragma once
// What every benchmark here shares: an offscreen program with throw-away
// settings, the run count from the command line, and the floor of a transfer
// at 9600 baud: every request and answer byte at 1.25 ms (start, 8 data,
// parity, 2 stop bits) plus one 25 ms end-of-frame silence per answer.
//
//   int main(int argc, char *argv[]) {
//       bench::Environment env;          // before the application exists
//       QApplication app(argc, argv);
//       bench::nameApplication();
//       const int runs = bench::runsArg(argc, argv, 10);
//       bench::Rig rig(devsim::Model::ZK73300, "bench_x");
//       if (!rig.started()) return 2;
//       ... floor += bench::wireFloorMs(rig.dev.requests());

#include "app/programstate.h"
#include "app/ui/coreform.h"
#include "device.h"
#include "link/ui/modbusform.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace bench {

inline constexpr double ByteMs = 1.25;
inline constexpr double FrameEndMs = 25.0;

// The offscreen platform unless another is asked for; the user's own settings
// stay untouched while the benchmark runs.
struct Environment {
    QTemporaryDir settingsDir;
    Environment()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    }
};

inline void nameApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Vorka"));
    QCoreApplication::setApplicationName(QStringLiteral("Parvisto"));
}

inline int runsArg(int argc, char *argv[], int fallback)
{
    return argc > 1 ? std::max(1, atoi(argv[1])) : fallback;
}

// Bytes of the answer a request gets: function 3 address, function, count,
// the registers and the CRC; functions 6 and 16 their 8-byte echo.
inline int answerBytes(const QByteArray &request)
{
    if (request.size() >= 6 && uint8_t(request[1]) == 3)
        return 5 + 2 * ((uint8_t(request[4]) << 8) | uint8_t(request[5]));
    return 8;
}

inline double wireFloorMs(const std::vector<QByteArray> &requests)
{
    double ms = 0;
    for (const QByteArray &r : requests)
        ms += (r.size() + answerBytes(r)) * ByteMs + FrameEndMs;
    return ms;
}

// The simulated device with 9600-baud wire time, the program's link pointed at
// it and the main window without its start-up timer, so that only what a
// benchmark drives runs on the line.
struct Rig {
    devsim::Device dev;
    pv::TModbusForm link;
    std::unique_ptr<pv::TCoreForm> core;

    Rig(devsim::Model model, const char *programName) : dev(model)
    {
        if (!dev.start({.wireTime = true})) {
            std::perror("openpty");
            return;
        }
        pv::ShowStartInfo = false;
        pv::ModbusForm = &link;
        core = std::make_unique<pv::TCoreForm>(QStringList{QString::fromLatin1(programName)});
        core->Timer1->stop();
        core->Timer1Tag = 0;
        link.PortName = dev.portPath();
    }
    ~Rig()
    {
        link.CloseLink();
        pv::ModbusForm = nullptr;
        core.reset();
        dev.stop();
    }
    bool started() const { return core != nullptr; }
};

} // namespace bench
