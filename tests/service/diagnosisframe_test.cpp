// What the diagnosis windows share in the core: caption, lamp pictures and
// the refused-register rule of the chain base.
#include "service/diagnosisframe.h"
#include "support/testsupport.h"

using namespace pv;

namespace {

TEST(DiagnosisCaption, PortTextTrimmedOrTheTitleAlone)
{
    struct Case {
        const char *port, *status, *caption;
    };
    const Case cases[] = {
        {"/dev/ttyUSB0", " /dev/ttyUSB0", "Diagnose - /dev/ttyUSB0"},
        {"COM3", "  COM3  ", "Diagnose - COM3"},
        {"-", " kein COM", "Diagnose"},
    };
    // A port of "-" leaves the title alone whatever the status says. Otherwise " - " and the name
    // follow, without the spaces that surround it in the status text.
    for (const Case &c : cases)
        EXPECT_EQ(DiagnosisCaption(QStringLiteral("Diagnose"), QString::fromLatin1(c.port),
                                   QString::fromLatin1(c.status)),
                  QString::fromLatin1(c.caption));
}

TEST(DiagnosisLamps, PictureNames)
{
    EXPECT_EQ(lampPictureName(Lamp::Off), QStringLiteral("IDB_LED_OFF"));
    EXPECT_EQ(lampPictureName(Lamp::Red), QStringLiteral("IDB_LED_RT"));
    EXPECT_EQ(lampPictureName(Lamp::Yellow), QStringLiteral("IDB_LED_GE"));
    EXPECT_EQ(lampPictureName(Lamp::Green), QStringLiteral("IDB_LED_GN"));
}

TEST(DiagnosisExceptionAnswer, OnlyAWellFormedExceptionCounts)
{
    const uint8_t exception[] = {68, 0x83, 2, 0, 0};
    const uint8_t data[] = {68, 3, 2, 0, 0, 0, 0};
    // Function 0x83 with its exception flag counts only when the flags are exactly rfException and
    // all five bytes are there. Adding rfWrongAddress or cutting the frame to four bytes rejects
    // it, and a plain data answer is never one.
    EXPECT_TRUE(isExceptionAnswer(exception, rfException, 5));
    EXPECT_FALSE(isExceptionAnswer(exception, rfException | rfWrongAddress, 5));
    EXPECT_FALSE(isExceptionAnswer(exception, rfException, 4));
    EXPECT_FALSE(isExceptionAnswer(data, 0, 7));
}

} // namespace
