#pragma once
// The live diagnosis of the limit-value switches ZV58300, ZV58500 (current
// monitor) and ZV58700: measured value, relay and fault output, the MIN and
// MAX limit states, the error rows of the status word, and the acknowledge
// button while the device asks for it. Polls every 500 ms. Created once by
// the program body, shown modally by the limit-value editors.

#include "service/faultdiag.h"
#include "service/ui/diagnosiswindow.h"

#include <array>

namespace pv {

class TFormFaultDiag : public TDiagnosisWindow {
    Q_OBJECT
public:
    explicit TFormFaultDiag(QWidget *parent = nullptr);

    // --- kept by the window, also from one opening to the next ---
    TFaultDiagSetup Setup;  // ParameterSet, InputWord, DisplayMode, ShuntVoltage, ShuntCurrent
    QString ValueUnit;      // unit of the primary value shown last
    bool AckRequested = false;

    QTimer *const FaultDiagTimer;
    QLabel *Label1, *mwPrimary, *mwSecondary, *Label15;
    QLabel *Label3, *LED_relais, *mwOut, *Label10, *LED_fault, *mwOut1;
    QLabel *LED_GWmax, *Label9, *LED_GWmin, *Label7;
    QLabel *LED_Quittung, *Label2;
    QPushButton *ButtonQuittung;
    // The error rows, top to bottom.
    QLabel *LED_Primary, *Label12, *LED_Secondary, *Label11, *LED_ErrRange, *Label5, *LED_ErrExtRange, *Label14,
        *LED_ErrNE43, *Label13, *LED_ErrConf, *Label6, *LED_ErrDevice, *Label8;

    void SetCaptions() override;
    void FaultDiagTimerTimer() { TimerTick(); }
    void ButtonQuittungClick() { AckRequested = true; }

    // The eleven lamps the window switches off when it opens.
    std::array<QLabel *, 11> lamps() const;

protected:
    DiagnosisChain &chain() override { return m_chain; }
    void prepareShow() override;
    void identified() override;
    void measurementTick() override;
    void showReadings() override;
    void showMissing() override;
    void answerForNoStep() override;

private:
    void setModelTexts(); // row texts, AC/DC label and acknowledge captions by model
    std::array<QLabel *, kFaultDiagRows> rowLamps() const;

    FaultDiagChain m_chain{Setup};
};

// The limit-value diagnosis window while the program runs.
inline TFormFaultDiag *FormFaultDiag = nullptr;

} // namespace pv
