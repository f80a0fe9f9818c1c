#pragma once
// The live diagnosis of the temperature transmitters: identifies the device,
// refuses one the opening editor does not expect, reads its setup once and
// then polls measured value, cold junction, status and output every 500 ms.
// Created once by the program body and shown modally by the editors after
// they have set ExpectedType, ExpectedVariant, ExpectedOem and HelpFolder.

#include "link/modbuslink.h"
#include "service/diagnosis.h"

#include <QDialog>
#include <cstdint>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace pv {

class TFormDiag : public QDialog {
    Q_OBJECT
public:
    explicit TFormDiag(QWidget *parent = nullptr);

    // --- set by the opener ---
    uint8_t ExpectedType = 0;
    uint8_t ExpectedVariant = 0;
    int ExpectedOem = 0;  // >= 0: this OEM number; < 0: refuses OEM number -ExpectedOem
    QString HelpFolder;   // "" = "common"; emptied when the window hides

    // --- kept by the window, also from one opening to the next ---
    uint8_t MissCount = 0;
    TDiagSetup Setup;        // DipWord, ConfigWord, SensorCode, OutputType, ErrorMode, ...
    QString ValueUnit;       // unit of the value shown last
    bool OutputFault = false;

    enum { TagStart = 101, TagMeasure = 102 };
    static constexpr int TickMs = 500;
    QTimer *DiagTimer;
    int DiagTimerTag = 0;

    QFrame *Panel1;
    QLabel *Label1, *mwTemp, *Label2, *mwVergl, *Label3, *mwOut;
    QLabel *LEDrangeout, *LEDsensorbruch, *LEDparaRange, *LEDparaInput, *LEDdeviceError;
    QLabel *Label9, *Label7, *Label5, *Label6, *Label8; // the rows' texts, in that order
    QLabel *Label4; // firmware
    QPushButton *Button1;

    void ApplyLanguage();
    void TranslateUnitStrings(const QString &language);
    void SetCaptions();
    void DiagTimerTimer();
    void DeviceResponse(const uint8_t *buf, int flags, int count);

    // The panel's colours: no fault, fault or lost answers.
    static const QColor PanelGood;
    static const QColor PanelFault;
    // The lamp picture each lamp shows now ("IDB_LED_OFF" or "IDB_LED_RT").
    QString lampPicture(const QLabel *lamp) const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void FormShow();
    void FormHide();
    void startTick();
    void send(const ModbusRequest &r);
    void showReadings();
    void showMissing();
    void setLamp(QLabel *lamp, bool on);
    void setPanelColour(const QColor &c);

    DiagChain m_chain{Setup};
    bool m_answerRefused = false; // the last answer failed its check: counts as missing
    bool m_identifying = false;   // a close waits until the identification has returned
    int m_closeRequest = -1;
};

// The diagnosis window while the program runs.
inline TFormDiag *FormDiag = nullptr;

} // namespace pv
