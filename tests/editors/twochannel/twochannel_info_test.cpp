// The ZP36500's device-information text of the service mode.

#include "editors/twochannel/twochanneleditor.h"
#include "editors/twochannel/twochannelinfo.h"

#include <gtest/gtest.h>

using namespace pv::twochannel;

// Builds the text from a ZP36500 editor that has read nothing, so every field shows its starting
// value; the parts are joined by CR LF with no break after the last line, and an unset hardware
// letter shows as U+00FF.
TEST(TwoChannelInfo, TheTextBeforeAnyRead)
{
    const TwoChannelEditorModel zp(TwoChannelModel::ZP36500);
    const QString expected = QString::fromUtf8(
        "ID/Variante: 0D / 01, Supported\r\n"
        "Baugruppe/Hardware/OEM: Z1711, \u00FF, 0\r\n"
        "Sernr: 00000000,  , Software: 0000\r\n"
        "Messstelle:  \r\n"
        "\r\n"
        "DIP-Schalter aktuell: 0x0000, Satz: 0 --- PC-Mode ---\r\n"
        "\r\n"
        "Sammelfehler-Maske: 0x01D0, onDelay: 5, minTime: 5\r\n"
        "\r\n"
        "Matrix: x x x 01 02 x x x | x x x x x x x x | x x x x x x x x | x x x x x x x x\r\n"
        "Workflow: 2, 0, 1, 10, 11");
    EXPECT_EQ(zp.deviceInformationText(), expected);
}

TEST(TwoChannelInfo, LinesFromTheRecordAndTheHeader)
{
    TTwoChannelHeader h;
    h.DeviceType = 13;
    h.Variant = 0x81;
    h.HardwareLetter = 'C';
    h.OemNumber = 12;
    h.SerialNumber = 0xFFFFFFFFu; // shown as a signed number
    h.DeviceText = fixedText<18>("ZP 36500");
    h.Firmware = 0x1A2F;
    h.HardwareWord = 0x00AB;
    h.Status = 2;
    TModeParameterSet r;
    r.FaultMask = 0x0F;
    r.Connections.fill(NotConnected);
    r.Connections[0] = 7;
    r.Connections[31] = 31;
    r.Workflow.fill(NotConnected);
    const QStringList lines =
        deviceInformationText(h, fixedText<18>("FT-1"), 0xFFFFFFFFu, 4, r).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 11);
    // Variant 0x81 is reported as NOT SUPPORTED, where the default variant 01 above read
    // Supported.
    EXPECT_EQ(lines[0], "ID/Variante: 0D / 81, NOT SUPPORTED");
    EXPECT_EQ(lines[1], "Baugruppe/Hardware/OEM: Z00AB, C, 12");
    EXPECT_EQ(lines[2], "Sernr: -00000001, ZP 36500, Software: 1A2F");
    EXPECT_EQ(lines[3], "Messstelle: FT-1");
    // Set 4 ends the line in "DIP-Mode", where the unread editor's set 0 gave "PC-Mode".
    EXPECT_EQ(lines[5], "DIP-Schalter aktuell: 0x0FFFFFFFF, Satz: 4 --- DIP-Mode ---");
    EXPECT_EQ(lines[7], "Sammelfehler-Maske: 0x000F, onDelay: 0, minTime: 0");
    // Each of the 32 connections is two decimal digits, or "x" when NotConnected, in four groups
    // of eight split by "|"; slot 0 holds 7, slot 31 holds 31.
    EXPECT_EQ(lines[9], "Matrix: 07 x x x x x x x | x x x x x x x x | x x x x x x x x | x x x x x x x 31");
    // A workflow list that is all NotConnected leaves nothing after the label.
    EXPECT_EQ(lines[10], "Workflow: ");
}
