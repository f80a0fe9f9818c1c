// Times the main window's identification against the simulator with 9600-baud
// wire time and sets it against its floor: the line time of the four requests
// and their answers plus the link's four 25 ms end-of-frame silences.
// Usage: bench_identify [runs]   (exit status 1 when the ratio exceeds 1.10)
#include "benchsupport.h"
#include "link/identification.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    bench::Environment env;
    QApplication app(argc, argv);
    bench::nameApplication();
    const int runs = bench::runsArg(argc, argv, 20);

    bench::Rig rig(devsim::Model::ZK73300, "bench_identify");
    if (!rig.started())
        return 2;
    pv::TCoreForm &core = *rig.core;

    // Requests of 8 bytes; answers 9 (two registers), 7, 8 (echo) and 7 bytes.
    const double floorMs = (4 * 8 + 9 + 7 + 8 + 7) * bench::ByteMs + 4 * bench::FrameEndMs;

    core.DetectDevice(); // opens the port; not timed
    double total = 0;
    int failures = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        if (!core.DetectDevice())
            ++failures;
        total += double(t.nsecsElapsed()) / 1e6;
    }
    const double mean = total / runs;
    const double ratio = mean / floorMs;
    std::printf("identifications: %d (failed %d)\nmean: %.2f ms\nfloor: %.2f ms\nratio: %.3f\n", runs, failures,
                mean, floorMs, ratio);
    return failures == 0 && ratio <= 1.10 ? 0 : 1;
}
