/*
 * Formats a limit-value record as service text, one labelled line per value, collected in a list
 * and then joined. Identity, serial, firmware and DIP state come first, then the input lines of
 * the model, then relay, limit and fault lines. Register words appear raw, in hex or decimal, and
 * only the floats pass through the regional decimal separator.
 */
#include "editors/limit/limitinfo.h"

#include "common/utils.h"

#include <QStringList>
#include <charconv>

namespace pv {

namespace {

// Upper-case hexadecimal with at least `digits` digits.
QString hex(uint32_t v, int digits) { return QStringLiteral("%1").arg(v, digits, 16, QChar(u'0')).toUpper(); }

QString dec(int64_t v) { return QString::number(v); }

// The shortest text that gives the single back (100 for 100.0, 1.1 for
// 1.1f), with the decimal separator of the user's regional settings, as the
// platform's general number format writes it.
QString general(float v)
{
    // std::to_chars without a format writes the shortest text that reads back to the same float,
    // and 32 bytes holds any float.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return SystemDecimal(QString::fromLatin1(buf, r.ptr - buf));
}

QString chars(const TText16 &t) { return text16ToString(t); }

} // namespace

QString limitDeviceInfoText(TLimitModel model, const TLimitDeviceData &d)
{
    const TLimitParameters &p = d.Parameters;
    // Only Status 1 counts as supported. The serial is padded to 8 decimal digits, and DipWord
    // follows a fixed "0x000" with at least 5 hex digits, so 0x12345 shows as 0x00012345.
    // ParameterSet 0 is PC mode; any other value is DIP mode.
    QStringList lines{
        QStringLiteral("ID/Variante: ") + hex(d.DeviceType, 2) + QStringLiteral(" / ") + hex(d.Variant, 2)
            + (d.Status == 1 ? QStringLiteral(", Supported") : QStringLiteral(", NOT SUPPORTED")),
        QStringLiteral("Baugruppe/Hardware/OEM: Z") + hex(d.HardwareWord, 4) + QStringLiteral(", ")
            + QChar(d.HardwareLetter) + QStringLiteral(", ") + dec(d.OemNumber),
        QStringLiteral("Sernr: ") + QStringLiteral("%1").arg(d.SerialNumber, 8, 10, QChar(u'0'))
            + QStringLiteral(", ") + chars(d.DeviceText),
        QStringLiteral("Software: ") + hex(d.Firmware, 4),
        QStringLiteral("Messstelle: ") + chars(d.MeasuringPoint),
        QString(),
        QStringLiteral("DIP-Schalter aktuell: 0x000") + hex(d.DipWord, 5),
        QStringLiteral("Parametersatz: ") + dec(d.ParameterSet),
        d.ParameterSet == 0 ? QStringLiteral("--- PC-Mode ---") : QStringLiteral("--- DIP-Mode ---"),
    };
    auto line = [&lines](const char *label, const QString &value) {
        lines << QString::fromLatin1(label) + value;
    };
    // The ZV58300 has no AC/DC or filter line, and only the ZV58500 lists the two shunt floats.
    if (model == TLimitModel::ZV58300) {
        line("Eingang: ", dec(p.Input));
        line("Alarm: ", dec(p.Alarm));
        line("TeachIN: ", dec(p.TeachIn));
        lines << QString();
    } else {
        line("Eingang: ", dec(p.Input));
        line("AC/DC: ", dec(p.SignalKind));
        line("Alarm: ", dec(p.Alarm));
        line("Filter: ", general(p.Filter));
        if (model == TLimitModel::ZV58500) {
            line("ShuntV: ", general(p.ShuntVoltage));
            line("ShuntA: ", general(p.ShuntCurrent));
        }
        lines << QString();
    }
    line("Relais-Ansteuerung: ", dec(p.RelayDrive));
    line("Kontakt: ", dec(p.Contact));
    line("minTime: ", dec(p.MinOnTime));
    line("maxTime: ", dec(p.MaxOnTime));
    line("onDelay: ", dec(p.OnDelay));
    line("offDelay: ", dec(p.OffDelay));
    // The ZV58300 shows Adjust and one hysteresis; the other models show the startup delay and
    // both hystereses.
    if (model == TLimitModel::ZV58300) {
        line("Grenzwert Lo: ", dec(p.MinLimit));
        line("Grenzwert Hi: ", dec(p.MaxLimit));
        line("Hysterese: ", dec(p.Hysteresis));
        line("Adjust: ", dec(p.Adjust));
    } else {
        line("init: ", dec(p.StartupDelay));
        line("Grenzwert Lo: ", dec(p.MinLimit));
        line("Grenzwert Hi: ", dec(p.MaxLimit));
        line("Hysterese Lo: ", dec(p.Hysteresis));
        line("Hysterese Hi: ", dec(p.HysteresisMax));
    }
    lines << QString();
    line("Sammelfehler-Maske: 0x", hex(p.FaultMask, 4));
    line("onDelay: ", dec(p.FaultOnDelay));
    line("minTime: ", dec(p.FaultMinOnTime));
    QString text;
    // Every line, the last one included, gets CR LF, so the text ends with CR LF.
    for (const QString &l : lines)
        text += l + QStringLiteral("\r\n");
    return text;
}

} // namespace pv
