#pragma once
// Modem lines for the simulator's pseudo-terminal. A pseudo-terminal has no
// DTR or RTS, so a test could not see whether the link holds them off. While a
// ModemLines lives, the line requests of this process (TIOCMGET, TIOCMSET,
// TIOCMBIS, TIOCMBIC) act on a stand-in of the lines instead of the kernel,
// and a descriptor's lines start raised (DTR and RTS), as a real serial port's
// do when it is opened; a test opens each port once. QSerialPort then reads back what it set.

namespace pvtest {

class ModemLines {
public:
    ModemLines();
    ~ModemLines();
    ModemLines(const ModemLines &) = delete;
    ModemLines &operator=(const ModemLines &) = delete;
};

} // namespace pvtest
