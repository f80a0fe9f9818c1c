// devsim: a simulated device on a pseudo-terminal, for trying the program
// without hardware. Prints the terminal's path and answers until interrupted.
#include "device.h"
#include "devsim_limit.h"
#include "devsim_standalone.h"
#include "models.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSettings>

#include <csignal>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

// Builds and scripts the device from the options, starts it, and prints its terminal path. It then
// checks every 100 ms for SIGINT or SIGTERM, keys and new requests until a signal arrives. It
// exits with 2 on a bad option, 1 when the device cannot start, and 0 after a signal.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("devsim"));
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Simulated device (Modbus RTU slave 68) on a pseudo-terminal."));
    cli.addHelpOption();
    const QCommandLineOption modelOpt(QStringLiteral("model"),
        QStringLiteral("Model: Z81K73400 Z81K74100 ZK73100 ZK73300 ZK73500 ZK73700 ZK73900 ZV58300 "
                       "ZV58500 ZV58700 ZP36500 ZP6150 (default ZK73300)."),
        QStringLiteral("name"), QStringLiteral("ZK73300"));
    const QCommandLineOption oemOpt(QStringLiteral("oem"), QStringLiteral("OEM number (default 0)."),
                                    QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption letterOpt(QStringLiteral("hardware"), QStringLiteral("Hardware letter (default A)."),
                                       QStringLiteral("letter"), QStringLiteral("A"));
    const QCommandLineOption fwOpt(QStringLiteral("firmware"), QStringLiteral("Firmware word in hex (default 0312)."),
                                   QStringLiteral("hex"), QStringLiteral("0312"));
    const QCommandLineOption modeOpt(QStringLiteral("mode"),
        QStringLiteral("Register 22 (temperature transmitters, 1 = PC mode) or 102 (others, parameter set)."),
        QStringLiteral("n"));
    const QCommandLineOption wireOpt(QStringLiteral("wire-time"),
                                     QStringLiteral("Keep 9600-baud 8E2 wire time (1.25 ms a byte)."));
    const QCommandLineOption setPortOpt(QStringLiteral("set-port"),
        QStringLiteral("Store the terminal as the program's port in its settings."));
    const QCommandLineOption refuseOpt(QStringLiteral("refuse"),
        QStringLiteral("Make the device one an editor refuses: oem6 (OEM number 6), customer "
                       "(variant bit 7), othertype (device type 13)."),
        QStringLiteral("case"));
    const QCommandLineOption teachInOpt(QStringLiteral("teach-in"),
        QStringLiteral("ZK73100: a potentiometer input at 50 % for trying the teach-in; the keys + and - "
                       "on this terminal move it by 5 %."));
    const QCommandLineOption logOpt(QStringLiteral("log"), QStringLiteral("Print every request."));
    cli.addOptions({modelOpt, oemOpt, letterOpt, fwOpt, modeOpt, refuseOpt, teachInOpt, wireOpt, setPortOpt, logOpt});
    cli.process(app);

    // An unknown name exits before any device or terminal is created.
    const auto model = devsim::modelByName(cli.value(modelOpt));
    if (!model) {
        std::fprintf(stderr, "devsim: unknown model %s\n", qPrintable(cli.value(modelOpt)));
        return 2;
    }
    devsim::Device dev(*model);
    const QByteArray letter = cli.value(letterOpt).toLatin1();
    // An empty --hardware gives a space, and only the first byte of a longer value counts. toUInt
    // yields 0 for text that is no number, and the cast keeps the low 8 bits, so --oem 300 gives
    // 44. --firmware is read as hex, so "0312" gives 0x0312.
    dev.setIdentity(static_cast<uint8_t>(cli.value(oemOpt).toUInt()), letter.isEmpty() ? ' ' : letter[0],
                    static_cast<uint16_t>(cli.value(fwOpt).toUInt(nullptr, 16)));
    devsim::followModelCommands(dev);
    if (cli.isSet(teachInOpt)) {
        if (*model != devsim::Model::ZK73100) {
            std::fprintf(stderr, "devsim: --teach-in is for the ZK73100\n");
            return 2;
        }
        devsim::prepareTeachIn(dev);
    }
    if (cli.isSet(modeOpt))
        dev.setModeValue(static_cast<uint16_t>(cli.value(modeOpt).toUInt()));
    if (cli.isSet(refuseOpt)) {
        const auto refusal = devsim::refusalByName(cli.value(refuseOpt));
        if (!refusal) {
            std::fprintf(stderr, "devsim: unknown refusal %s\n", qPrintable(cli.value(refuseOpt)));
            return 2;
        }
        devsim::scriptRefusal(dev, *refusal);
    }

    // Signals are taken synchronously below, so block them before the device thread starts.
    sigset_t sigs;
    sigemptyset(&sigs);
    sigaddset(&sigs, SIGINT);
    sigaddset(&sigs, SIGTERM);
    // Threads inherit the signal mask of the thread that creates them, so the device thread
    // started below blocks these signals too. sigtimedwait can then take them here. Without this,
    // SIGINT would end the process by its default action and skip the terminal restore and
    // dev.stop.
    pthread_sigmask(SIG_BLOCK, &sigs, nullptr);

    devsim::Device::Options options;
    options.wireTime = cli.isSet(wireOpt);
    if (!dev.start(options)) {
        std::fprintf(stderr, "devsim: %s\n", qPrintable(dev.startError()));
        return 1;
    }
    if (cli.isSet(setPortOpt)) {
        // This writes only after a successful start, so a failed start never changes the stored
        // port.
        QSettings s(QStringLiteral("Vorka"), QStringLiteral("Parvisto"));
        s.setValue(QStringLiteral("Port"), dev.portPath());
    }
    std::printf("%s\n", qPrintable(dev.portPath()));
    // stdout is fully buffered when it is a pipe, so the flush lets a reading script get the path
    // at once.
    std::fflush(stdout);

    // With --teach-in on a terminal, single keys move the potentiometer.
    const bool keys = cli.isSet(teachInOpt) && isatty(STDIN_FILENO);
    termios typed{};
    // The settings are kept in `typed` so that they can be restored after the loop.
    if (keys && tcgetattr(STDIN_FILENO, &typed) == 0) {
        termios raw = typed;
        raw.c_lflag &= tcflag_t(~(ICANON | ECHO));
        raw.c_cc[VMIN] = 0;
        // With VMIN and VTIME at 0, read returns at once, with 0 when no key is waiting, so the
        // loop never blocks on the keyboard.
        raw.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
        std::fprintf(stderr, "devsim: + and - move the potentiometer by %.0f %%\n",
                     double(devsim::kTeachInKeyStep));
    }

    size_t printed = 0;
    // 100000000 ns is 0.1 s, the longest wait per pass, which is also the delay before a key or a
    // new request is handled.
    const timespec tick{0, 100000000};
    for (;;) {
        // This returns the signal number on SIGINT or SIGTERM, and -1 on timeout, so only a signal
        // ends the loop.
        if (sigtimedwait(&sigs, nullptr, &tick) > 0)
            break;
        char key[16];
        // When read fails, n is -1 and the loop below runs zero times.
        const ssize_t n = keys ? read(STDIN_FILENO, key, sizeof key) : 0;
        for (ssize_t i = 0; i < n; ++i)
            if (const auto at = devsim::teachInKey(dev, key[i]))
                std::fprintf(stderr, "devsim: potentiometer at %.1f %%\n", double(*at));
        if (cli.isSet(logOpt)) {
            const auto log = dev.requests();
            // `printed` counts the entries already shown, so each request is printed once although
            // the whole log is fetched on every pass. The bytes 0x44 0x03 print as "44 03".
            for (; printed < log.size(); ++printed)
                std::printf("%s\n", log[printed].toHex(' ').toUpper().constData());
            std::fflush(stdout);
        }
    }
    // The terminal settings are restored before stopping, so the shell gets echo and line input
    // back.
    if (keys)
        tcsetattr(STDIN_FILENO, TCSANOW, &typed);
    dev.stop();
    return 0;
}
