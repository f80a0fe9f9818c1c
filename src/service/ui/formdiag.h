#pragma once
// The live diagnosis of the temperature transmitters: identifies the device,
// refuses one the opening editor does not expect, reads its setup once and
// then polls measured value, cold junction, status and output every 500 ms.
// Created once by the program body and shown modally by the editors after
// they have set ExpectedType, ExpectedVariant, ExpectedOem and HelpFolder.

#include "service/diagnosis.h"
#include "service/ui/diagnosiswindow.h"

namespace pv {

class TFormDiag : public TDiagnosisWindow {
    Q_OBJECT
public:
    explicit TFormDiag(QWidget *parent = nullptr);

    // --- kept by the window, also from one opening to the next ---
    TDiagSetup Setup;        // DipWord, ConfigWord, SensorCode, OutputType, ErrorMode, ...
    QString ValueUnit;       // unit of the value shown last
    bool OutputFault = false;

    QTimer *const DiagTimer;
    int &DiagTimerTag = TimerTag;

    QLabel *Label1, *mwTemp, *Label2, *mwVergl, *Label3, *mwOut;
    QLabel *LEDrangeout, *LEDsensorbruch, *LEDparaRange, *LEDparaInput, *LEDdeviceError;
    QLabel *Label9, *Label7, *Label5, *Label6, *Label8; // the rows' texts, in that order

    void SetCaptions() override;
    void DiagTimerTimer() { TimerTick(); }

protected:
    DiagnosisChain &chain() override { return m_chain; }
    void updateCaption() override {} // SetCaptions sets it
    void prepareShow() override;
    void showReadings() override;
    void showMissing() override;
    void answerForNoStep() override;

private:
    void setValueTexts(const QString &text);

    DiagChain m_chain{Setup};
};

// The diagnosis window while the program runs.
inline TFormDiag *FormDiag = nullptr;

} // namespace pv
