// The values of the service windows are written the way the user's regional
// settings write numbers, whatever the program's language: the transmitter
// and limit-value diagnosis, the two-channel diagnosis, the simulation's range
// ends, the teach-in values and the characteristic-curve grid.

#include "common/utils.h"
#include "service/diagnosis.h"
#include "service/diagzp.h"
#include "service/faultdiag.h"
#include "service/kennlinie.h"
#include "service/simulation.h"
#include "service/teachin.h"
#include "support/systemlocale.h"
#include "support/testsupport.h"

using namespace pv;

namespace {

TDeviceIdentity limitSwitch(uint8_t variant)
{
    TDeviceIdentity id;
    id.DeviceType = 4;
    id.Variant = variant;
    return id;
}

// The texts with every "." of a number as the system writes it.
QString as(const char *text, const QString &point) { return QString::fromUtf8(text).replace(u'.', point); }

} // namespace

TEST(ServiceNumbers, FollowTheSystemNotTheProgramLanguage)
{
    struct Pair {
        const char *system, *language;
    } pairs[] = {{"de_DE", "en"}, {"en_US", "de"}, {"de_DE", "de"}, {"fr_FR", "en"}, {"en_GB", "fr"}};
    const QString savedLanguage = CurrentLanguage;
    for (const Pair &p : pairs) {
        SCOPED_TRACE(std::string(p.system) + " / " + p.language);
        const pvtest::PretendSystem system(p.system);
        CurrentLanguage = QString::fromLatin1(p.language);
        const QString d = QLocale(QString::fromLatin1(p.system)).decimalPoint();

        EXPECT_EQ(DiagValueText(47.4f, QStringLiteral(" °C")), as("47.4 °C", d));
        EXPECT_EQ(DiagColdJunctionText(-3.25f, 0), as("-3.2 °C", d));
        TDiagSetup setup;
        setup.OutputType = 1;
        EXPECT_EQ(DiagOutputText(DiagOutput(setup, 50.0f, false), 50.0f, false), as("12.00 mA (50.0 %)", d));

        TFaultDiagSetup limit;
        EXPECT_EQ(FaultDiagValuesOf(limit, {4000, -25, 0}, limitSwitch(2)).Primary, as(" 4.00 mA", d));
        EXPECT_EQ(FaultDiagValuesOf(limit, {4000, -25, 0}, limitSwitch(2)).Secondary, as(" -2.5 %", d));
        EXPECT_EQ(FaultDiagValuesOf(limit, {23050, 0, 0}, limitSwitch(4)).Primary, as("230.5 V", d));
        limit.InputWord = 2; // an external shunt of 60 mV at 10000 A counts in kA
        limit.ShuntVoltage = 60;
        limit.ShuntCurrent = 10000;
        EXPECT_EQ(FaultDiagValuesOf(limit, {15000, 0, 0}, limitSwitch(3)).Primary, as(" 25.0 kA", d));

        TPortReading port;
        port.SignalType = 1;
        port.Value = 50.0f;
        EXPECT_EQ(TwoChannelInputText(port), as("12.000 mA", d));
        port.ScaleMode = 1;
        EXPECT_EQ(TwoChannelInputText(port), as(" 50.00 %", d));

        const TSimOutputScale live = SimOutputScaleOf(1, 0, 0);
        EXPECT_EQ(live.ReadStartText + live.ReadEndText, as("4.0 20.0 ", d));
        const TSimOutputScale plain = SimOutputScaleOf(2, 0, 0);
        EXPECT_EQ(plain.ReadStartText + plain.ReadEndText, as("0.0 10.0 ", d));

        EXPECT_EQ(teach::valueText(20.0f), as("20.0", d));

        std::array<TCurvePoint, curve::kPoints> points{};
        for (TCurvePoint &pt : points)
            pt.InputValue = curve::emptyInput();
        points[0].InputValue = 100.5f;
        points[0].OutputValue = 20;
        EXPECT_EQ(curve::pointsToRows(points, {})[0].input, as("100.500", d));
        EXPECT_EQ(curve::readInput(as("100.500", d), 0.0), 100.5);
    }
    CurrentLanguage = savedLanguage;
}
