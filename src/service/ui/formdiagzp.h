#pragma once
// The live diagnosis of the two-channel isolating amplifiers: the two inputs
// with their digital inputs, the two outputs, the supply and eight status
// lamps, polled every 800 ms. TFormDiagZP36500 and TFormDiagZP6150 differ in
// one status row only (group message or switch output). Created once by the
// program body, shown modally by the two-channel editors.

#include "service/diagzp.h"
#include "service/diagzptexts.h"
#include "service/ui/diagnosiswindow.h"

#include <array>

namespace pv {

class TTwoChannelDiagWindow : public TDiagnosisWindow {
    Q_OBJECT
public:
    // --- kept by the window, also from one opening to the next ---
    TTwoChannelDiag Diag; // PortReadings, SupplyVoltage, PowerOk, DeviceStatus

    QLabel *Label1;
    QLabel *Label12, *mwAI1, *LED_dido1, *bDI1, *Label18;
    QLabel *Label15, *mwAI2, *LED_dido2, *bDI2, *Label19;
    QLabel *Label2, *mwAO1, *Label3, *mwAO2;
    // The status rows, top to bottom.
    QLabel *LED_Power, *Label16, *LED_Gruppe, *Label10, *LED_mbAI1, *Label11, *LED_mbAI2, *Label5,
        *LED_ConfPort1, *Label14, *LED_ConfPort2, *Label13, *LED_ConfPort3, *Label6, *LED_ConfPort4, *Label8;

    void SetCaptions() override;
    // The value text of one port (0 AI1, 1 AI2, 2 OUT1, 3 OUT2) and an input's digital lamp.
    void ShowPortValue(int port);
    // Supply text and the eight status lamps.
    void ShowDeviceStatus();

    // The ten lamps the window switches off when it opens.
    std::array<QLabel *, 10> lamps() const;

protected:
    TTwoChannelDiagWindow(const char *objectName, const char *timerName, const char *unit, TwoChannelModel model,
                          const diagzp::TwoChannelDiagTexts &texts, const ResourceString &groupText,
                          QWidget *parent);

    DiagnosisChain &chain() override { return m_chain; }
    void prepareShow() override;
    void showReadings() override;
    void showMissing() override;

private:
    const TwoChannelModel m_model;
    const diagzp::TwoChannelDiagTexts &m_texts;
    const ResourceString &m_groupText;
    TwoChannelDiagChain m_chain{Diag};
};

class TFormDiagZP36500 : public TTwoChannelDiagWindow {
    Q_OBJECT
public:
    explicit TFormDiagZP36500(QWidget *parent = nullptr);
    QTimer *const DiagZP36500Timer;
    void DiagZP36500TimerTimer() { TimerTick(); }
};

class TFormDiagZP6150 : public TTwoChannelDiagWindow {
    Q_OBJECT
public:
    explicit TFormDiagZP6150(QWidget *parent = nullptr);
    QTimer *const DiagZP6150Timer;
    void DiagZP6150TimerTimer() { TimerTick(); }
};

// The two-channel diagnosis windows while the program runs.
inline TFormDiagZP36500 *FormDiagZP36500 = nullptr;
inline TFormDiagZP6150 *FormDiagZP6150 = nullptr;

} // namespace pv
