/*
 * Maps the ZK73100's output between list index and code, and builds the texts around it: the list,
 * the unit, the adjustable range's limit and the fault-value items. Firmware from $0200 on, as
 * newerFirmware tells, adds the two adjustable outputs and two more fault values.
 */
#include "editors/temperature/zk73100_output.h"

#include "common/utils.h"
#include "editors/temperature/zk73100_texts.h"

namespace pv::zk73100 {

bool newerFirmware(uint16_t firmware) { return firmware >= 0x0200; }

// Index 9 gives 0 on firmware $0199 and 9 on $0200; any index outside 1-9 gives 0.
int outputIndexToCode(int index, uint16_t firmware)
{
    if (!newerFirmware(firmware) && (index == OutputAdjustableVoltage || index == OutputAdjustableCurrent))
        return 0;
    return index >= 1 && index <= 9 ? index : 0;
}

// There is no firmware check here, so a stored 8 or 9 still selects the adjustable item.
int outputCodeToIndex(int code) { return code >= 1 && code <= 9 ? code : 0; }

bool adjustableOutput(int code) { return code == OutputAdjustableVoltage || code == OutputAdjustableCurrent; }

QStringList outputItems(uint16_t firmware)
{
    // The fixed ranges are the same texts in every language.
    QStringList items{QStringLiteral("0 ... 20 mA"), QStringLiteral("4 ... 20 mA"),
                      QStringLiteral("0 ... 10 V"),  QStringLiteral("0 ... 5 V"),
                      QStringLiteral("0 ... 10 mA"), QStringLiteral("2 ... 10 mA"),
                      QStringLiteral("2 ... 10 V"),  QStringLiteral("1 ... 5 V")};
    if (newerFirmware(firmware))
        items << rsspgausgeinstellbar.text() << rsstromausgeinstellbar.text();
    return items;
}

QString outputUnit(int code)
{
    // Codes 2, 3, 6 and 7 are the fixed voltage ranges in outputItems' order; any other code,
    // out-of-range ones too, gives mA.
    switch (code) {
    case 2:
    case 3:
    case 6:
    case 7:
    case OutputAdjustableVoltage:
        return QStringLiteral("V");
    default:
        return QStringLiteral("mA");
    }
}

double adjustableOutputMaximum(int code) { return code == OutputAdjustableVoltage ? 10.0 : 20.0; }

QStringList faultValueItems(int code, uint16_t firmware, double start, double end, const QString &language)
{
    const QString up = rsaufsteuernd.text();
    const QString down = rsabsteuernd.text();
    auto local = [&language](const char *text) { return LocalDecimal(QString::fromLatin1(text), language); };
    // Adjustable outputs always get four items, with the range edges shown to one decimal.
    auto adjustable = [&](const char *top, double s, double e, const char *unit) {
        const QString u = QString::fromLatin1(unit);
        return QStringList{QString::fromLatin1(top) + up,
                           SystemNumber(s, 1) + u,
                           QStringLiteral("0") + u + QStringLiteral("; ") + down,
                           SystemNumber(e, 1) + u};
    };
    if (code == OutputAdjustableVoltage)
        return adjustable("11 V; ", start, end, " V");
    if (code == OutputAdjustableCurrent)
        return adjustable("22 mA; ", start, end, " mA");

    struct Fixed {
        const char *high, *start, *low, *end;
    };
    static const Fixed fixed[8] = {
        {"22 mA; ", "0 mA", "0 mA; ", "20 mA"},    {"22 mA; ", "4 mA", "3.5 mA; ", "20 mA"},
        {"11 V; ", "0 V", "0 V; ", "10 V"},        {"5.5 V; ", "0 V", "0 V; ", "5 V"},
        {"11 mA; ", "0 mA", "0 mA; ", "10 mA"},    {"11 mA; ", "2 mA", "1.75 mA; ", "10 mA"},
        {"11 V; ", "2 V", "1.75 V; ", "10 V"},     {"5.5 V; ", "1 V", "0.875 V; ", "5 V"},
    };
    // Codes outside 0-7 use the 0 ... 20 mA row. Older firmware gets only overrange and start;
    // newer adds underrange and end, e.g. 22, 4, 3.5 and 20 mA for code 1.
    const Fixed &f = fixed[code >= 0 && code < 8 ? code : 0];
    QStringList items{local(f.high) + up, local(f.start)};
    if (newerFirmware(firmware))
        items << local(f.low) + down << local(f.end);
    return items;
}

// A range from 4 to 4.5 gives 0.5 and is too small.
bool outputSpanTooSmall(double start, double end) { return end - start < 1.0; }

QString outputSpanErrorText(int code)
{
    return rsminspanne50c.text()
           + (code == OutputAdjustableVoltage ? QStringLiteral(" = 1 V") : QStringLiteral(" = 1 mA"));
}

} // namespace pv::zk73100
