// The device information text of the limit-value editors (service mode).

#include "editors/limit/limitinfo.h"
#include "support/systemlocale.h"
#include "support/testsupport.h"

#include <QStringList>

using namespace pv;

namespace {

// Splits the info text at CR LF and requires it to end with one, since the split then leaves an
// empty string after the last line, which is dropped; for example "a\r\nb\r\n" gives "a", "b".
// Without the trailing CR LF the check fails and the real last line would be lost.
QStringList linesOf(const QString &text)
{
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast(); // after the last CR LF
    return lines;
}

// Returns the record InitDeviceRecord gives for the model; the "new window" case below shows what
// it prints for a ZV58300.
TLimitDeviceData newRecord(TLimitModel model)
{
    TLimitDeviceData d;
    InitDeviceRecord(model, d);
    return d;
}

} // namespace

TEST(LimitInfo, HeadLinesOfTheCasesServiceStaffMeet)
{
    TLimitDeviceData fresh = newRecord(TLimitModel::ZV58300);

    TLimitDeviceData refused = fresh; // a read that found a ZP36500
    // Type and variant print as two upper-case hex digits each, so 13 and 1 show as "0D / 01".
    refused.DeviceType = 13;
    refused.Variant = 1;
    refused.Status = 0;

    TLimitDeviceData loaded = fresh; // after a parameter file
    // This is the only change from fresh, and it turns "Parametersatz: 0" into 1 and the PC-Mode
    // line into DIP-Mode.
    loaded.ParameterSet = 1;

    TLimitDeviceData read = fresh;
    read.DeviceType = 4;
    read.Variant = 0x82;
    read.Status = 2;
    read.HardwareLetter = 'C';
    read.OemNumber = 12;
    // The serial prints zero-padded to eight decimal digits, so 4711 gives "00004711"; the
    // firmware prints as four hex digits, so 0x1A2F gives "1A2F".
    read.SerialNumber = 4711;
    read.DeviceText = text16FromString(QStringLiteral("ZV 58300"));
    read.Firmware = 0x1A2F;
    read.MeasuringPoint = text16FromString(QStringLiteral("TANK 1"));
    read.DipWord = 0xFFFFFFFF;

    struct Case {
        const char *what;
        const TLimitDeviceData &rec;
        QStringList head;
    } cases[] = {
        {"new window", fresh,
         {"ID/Variante: 04 / 02, Supported", QString::fromUtf8("Baugruppe/Hardware/OEM: Z1363, \u00ff, 0"),
          "Sernr: 00000000,  ", "Software: 0000", "Messstelle:  ", "", "DIP-Schalter aktuell: 0x00000000",
          "Parametersatz: 0", "--- PC-Mode ---"}},
        {"another device", refused,
         {"ID/Variante: 0D / 01, NOT SUPPORTED", QString::fromUtf8("Baugruppe/Hardware/OEM: Z1363, \u00ff, 0")}},
        {"after a file", loaded,
         {"ID/Variante: 04 / 02, Supported", QString::fromUtf8("Baugruppe/Hardware/OEM: Z1363, \u00ff, 0"),
          "Sernr: 00000000,  ", "Software: 0000", "Messstelle:  ", "", "DIP-Schalter aktuell: 0x00000000",
          "Parametersatz: 1", "--- DIP-Mode ---"}},
        {"customer device, all DIP bits", read,
         {"ID/Variante: 04 / 82, NOT SUPPORTED", "Baugruppe/Hardware/OEM: Z1363, C, 12",
          "Sernr: 00004711, ZV 58300", "Software: 1A2F", "Messstelle: TANK 1", "",
          "DIP-Schalter aktuell: 0x000FFFFFFFF"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Only as many leading lines as the case lists are compared, so the two-line case leaves
        // the rest of the text open.
        EXPECT_EQ(linesOf(limitDeviceInfoText(TLimitModel::ZV58300, c.rec)).mid(0, c.head.size()), c.head);
    }
}

TEST(LimitInfo, ParameterLinesPerModel)
{
    TLimitDeviceData d = newRecord(TLimitModel::ZV58500);
    TLimitParameters &p = d.Parameters;
    p.Input = 2;
    p.SignalKind = 1;
    p.Alarm = 2;
    p.TeachIn = 9; // 2002 is not shown
    p.Filter = 100.0f;
    p.ShuntVoltage = 60.0f;
    p.ShuntCurrent = 1.5f;
    p.RelayDrive = 0;
    p.Contact = 1;
    p.MinOnTime = 5;
    p.MaxOnTime = 600;
    p.OnDelay = 10;
    // OffDelay 65535 and MinLimit -32767 sit at the extremes of an unsigned and a signed 16-bit
    // word; the expected lines show both printed as plain numbers.
    p.OffDelay = 65535;
    p.StartupDelay = 20;
    p.MinLimit = -32767;
    p.MaxLimit = 2500;
    p.Hysteresis = 10;
    p.HysteresisMax = 12;
    p.Adjust = 3;
    // The mask prints as 0x followed by four upper-case hex digits, so 0x00A3 stays 0x00A3.
    p.FaultMask = 0x00A3;
    p.FaultOnDelay = 7;
    p.FaultMinOnTime = 8;
    const QStringList zv58500{"Eingang: 2", "AC/DC: 1", "Alarm: 2", "Filter: 100", "ShuntV: 60", "ShuntA: 1.5", "",
                              "Relais-Ansteuerung: 0", "Kontakt: 1", "minTime: 5", "maxTime: 600", "onDelay: 10",
                              "offDelay: 65535", "init: 20", "Grenzwert Lo: -32767", "Grenzwert Hi: 2500",
                              "Hysterese Lo: 10", "Hysterese Hi: 12", "", "Sammelfehler-Maske: 0x00A3",
                              "onDelay: 7", "minTime: 8"};
    // The ZV58700 lines are the ZV58500 lines without ShuntV and ShuntA; index 5 goes first, since
    // removing 4 first would move ShuntA to 4 and a second removeAt(4) would then drop the wrong
    // line.
    QStringList zv58700 = zv58500;
    zv58700.removeAt(5);
    zv58700.removeAt(4);
    // The ZV58300 prints no AC/DC, filter, shunt or init line and a single Hysterese line, and it
    // shows TeachIN and Adjust instead.
    const QStringList zv58300{"Eingang: 2", "Alarm: 2", "TeachIN: 9", "", "Relais-Ansteuerung: 0", "Kontakt: 1",
                              "minTime: 5", "maxTime: 600", "onDelay: 10", "offDelay: 65535",
                              "Grenzwert Lo: -32767", "Grenzwert Hi: 2500", "Hysterese: 10", "Adjust: 3", "",
                              "Sammelfehler-Maske: 0x00A3", "onDelay: 7", "minTime: 8"};
    struct Case {
        TLimitModel model;
        const QStringList &lines;
    } cases[] = {{TLimitModel::ZV58500, zv58500}, {TLimitModel::ZV58700, zv58700}, {TLimitModel::ZV58300, zv58300}};
    // The first nine lines are the head, as the new-window case above shows, so mid(9) compares
    // every parameter line.
    for (const Case &c : cases)
        EXPECT_EQ(linesOf(limitDeviceInfoText(c.model, d)).mid(9), c.lines) << int(c.model);
}

// The float lines follow the user's regional settings as the other service
// numbers do: a German system writes the decimal comma, an English one the point.
TEST(LimitInfo, FloatLinesInTheSystemsNumberFormat)
{
    TLimitDeviceData d = newRecord(TLimitModel::ZV58500);
    d.Parameters.Filter = 100.0f;
    d.Parameters.ShuntVoltage = 60.5f;
    d.Parameters.ShuntCurrent = 1.25f;
    struct Case {
        const char *system;
        QStringList lines;
    } cases[] = {
        {"de_DE", {"Filter: 100", "ShuntV: 60,5", "ShuntA: 1,25"}},
        {"en_US", {"Filter: 100", "ShuntV: 60.5", "ShuntA: 1.25"}},
    };
    for (const Case &c : cases) {
        // The system is built inside the loop, so each case renders under its own regional
        // settings.
        const pvtest::PretendSystem system(c.system);
        // Nine head lines, then Eingang, AC/DC and Alarm, put the three float lines at indexes 12
        // to 14.
        EXPECT_EQ(linesOf(limitDeviceInfoText(TLimitModel::ZV58500, d)).mid(12, 3), c.lines) << c.system;
    }
}
