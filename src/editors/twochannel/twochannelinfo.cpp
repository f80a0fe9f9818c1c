/*
 * Formats the service text from the header of the last device read, the tag, DIP word, parameter
 * set and the current mode's record. Small helpers turn numbers into upper-case zero-padded hex,
 * the set number into its mode name, the routing matrix into grouped two-digit entries, and the
 * workflow into a list. The parts are joined with CR LF.
 */
#include "editors/twochannel/twochannelinfo.h"

namespace pv::twochannel {

namespace {

// Pads without cutting: hex(0x1A, 4) gives "001A".
QString hex(uint32_t v, int digits) { return QString::number(v, 16).toUpper().rightJustified(digits, u'0'); }

// Any set above 3 is shown as the DIP mode.
QString setText(uint16_t parameterSet)
{
    switch (parameterSet) {
    case 0:
        return QStringLiteral(" --- PC-Mode ---");
    case 1:
        return QStringLiteral(" --- USER1-Mode ---");
    case 2:
        return QStringLiteral(" --- USER2-Mode ---");
    case 3:
        return QStringLiteral(" --- USER3-Mode ---");
    default:
        return QStringLiteral(" --- DIP-Mode ---");
    }
}

QString matrixText(const TRouting &c)
{
    QString s;
    for (size_t i = 0; i < c.size(); ++i) {
        // Groups of eight are separated by " | ", e.g. 16 entries give two groups.
        if (i > 0)
            s += i % 8 == 0 ? QStringLiteral(" | ") : QStringLiteral(" ");
        // An unconnected entry shows as "x", others as two digits, e.g. 5 as "05".
        s += c[i] == NotConnected ? QStringLiteral("x") : QString::asprintf("%2.2d", c[i]);
    }
    return s;
}

QString workflowText(const TRouting &w)
{
    QStringList codes;
    for (uint8_t code : w) {
        // The list stops at the first NotConnected, e.g. 2, 7, 255, 3 gives "2, 7".
        if (code == NotConnected)
            break;
        codes << QString::number(code);
    }
    return codes.join(QStringLiteral(", "));
}

} // namespace

QString deviceInformationText(const TTwoChannelHeader &h, const TText18 &measuringPoint, uint32_t dipWord,
                              uint16_t parameterSet, const TModeParameterSet &r)
{
    const QString crlf = QStringLiteral("\r\n");
    QString t;
    // Only status 1 counts as supported.
    t += QStringLiteral("ID/Variante: ") + hex(h.DeviceType, 2) + QStringLiteral(" / ") + hex(h.Variant, 2)
        + (h.Status == 1 ? QStringLiteral(", Supported") : QStringLiteral(", NOT SUPPORTED")) + crlf;
    t += QStringLiteral("Baugruppe/Hardware/OEM: Z") + hex(h.HardwareWord, 4) + QStringLiteral(", ")
        + QChar(h.HardwareLetter) + QStringLiteral(", ") + QString::number(h.OemNumber) + crlf;
    // The serial number is shown as eight zero-padded decimal digits.
    t += QStringLiteral("Sernr: ") + QString::asprintf("%8.8d", int32_t(h.SerialNumber)) + QStringLiteral(", ")
        + textOf(h.DeviceText) + QStringLiteral(", Software: ") + hex(h.Firmware, 4) + crlf;
    t += QStringLiteral("Messstelle: ") + textOf(measuringPoint) + crlf;
    t += crlf;
    // Three hex digits follow "0x0", so 0x1F shows as "0x001F".
    t += QStringLiteral("DIP-Schalter aktuell: 0x0") + hex(dipWord, 3) + QStringLiteral(", Satz: ")
        + QString::number(parameterSet) + setText(parameterSet) + crlf;
    t += crlf;
    t += QStringLiteral("Sammelfehler-Maske: 0x") + hex(r.FaultMask, 4) + QStringLiteral(", onDelay: ")
        + QString::number(r.FaultOnDelay) + QStringLiteral(", minTime: ") + QString::number(r.FaultMinOnTime) + crlf;
    t += crlf;
    t += QStringLiteral("Matrix: ") + matrixText(r.Connections) + crlf;
    t += QStringLiteral("Workflow: ") + workflowText(r.Workflow);
    return t;
}

} // namespace pv::twochannel
