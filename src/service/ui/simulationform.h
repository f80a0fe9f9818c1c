#pragma once
// The simulation window of the temperature transmitters: the device simulates
// its input (temperature, mV, resistance, potentiometer) or its output (mA, V),
// or runs its commissioning ramp, until simulation is switched off. Created per
// use by an editor, which sets ExpectedType, ExpectedVariant, ExpectedOem and
// HelpFolder, shows it modally and frees it.

#include "link/modbuslink.h"
#include "service/simulation.h"

#include <QDialog>
#include <QElapsedTimer>
#include <cstdint>
#include <optional>

class QButtonGroup;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class QToolButton;

namespace pv {

class TSimulationForm : public QDialog {
    Q_OBJECT
public:
    explicit TSimulationForm(QWidget *parent = nullptr);
    ~TSimulationForm() override;

    // --- set by the opener ---
    uint8_t ExpectedType = 0;
    uint8_t ExpectedVariant = 0;
    int ExpectedOem = 0;
    QString HelpFolder;

    // --- the device as read, in display units ---
    uint8_t SensorCode = 0;
    uint8_t OutputType = 0;
    QString InputUnit;
    QString OutputUnit = QStringLiteral("mA");
    float RangeStart = 0.0f, RangeEnd = 0.0f;
    float OutputStart = 0.0f, OutputEnd = 0.0f;
    float InputValue = 0.0f;
    float OutputValue = 0.0f;
    bool WaitOver = false;

    // SimTimer's tags.
    enum { TagIdle = 100, TagStart = 101, TagSend = 102, TagClose = 103 };
    QTimer *SimTimer;
    int SimTimerTag = 0;

    QLabel *Label1;
    QToolButton *SpeedButtonOFF;
    QToolButton *SpeedButtonINPz, *SpeedButtonINoC, *SpeedButtonINoF, *SpeedButtonINmV, *SpeedButtonINOhm;
    QToolButton *SpeedButtonOUTmA, *SpeedButtonOUTV;
    QToolButton *SpeedButtonTRAPEZ;
    QSlider *TrackBar1;
    QDoubleSpinBox *FloatSpinEdit1;
    QLabel *LabelEnd, *LabelAnf, *LabelMWZ;
    QPushButton *ButtonClose;

    void ApplyLanguage();
    void SetCaptions();
    void LoadWindowPosition();
    void SaveWindowPosition();
    void SimTimerTimer();
    void DeviceResponse(const uint8_t *buf, int flags, int count);
    void SendSimulationValue();
    float ToDisplayTemperature(float value) const;
    float FromDisplayTemperature(float value) const;

    void SpeedButtonOFFClick();
    void SpeedButtonINPzClick() { inputClick(SpeedButtonINPz); }
    void SpeedButtonINoCClick() { inputClick(SpeedButtonINoC); }
    void SpeedButtonINoFClick() { inputClick(SpeedButtonINoF); }
    void SpeedButtonINmVClick() { inputClick(SpeedButtonINmV); }
    void SpeedButtonINOhmClick() { inputClick(SpeedButtonINOhm); }
    void SpeedButtonOUTmAClick() { outputClick(SpeedButtonOUTmA); }
    void SpeedButtonOUTVClick() { outputClick(SpeedButtonOUTV); }
    void SpeedButtonTRAPEZClick();
    void TrackBar1Change();
    void FloatSpinEdit1Change();

    // The close question; true when the window may close.
    bool FormCloseQuery();
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void FormShow();
    void FormHide();
    void startTick();
    void inputClick(QToolButton *button);
    void outputClick(QToolButton *button);
    void applySetup(const TSimSetup &s);
    void showValueControls(bool shown);
    void setSpinRange(double minimum, double maximum);
    void setSpinValue(double value);
    void setTrackPosition(int position);
    void restartSendTimer();
    void queueMode(uint8_t mode);
    void flush();
    void send(int step, const ModbusRequest &r);
    void enableModeButtons();
    // Sends the switch-off the user asked for, behind the request in flight
    // and ahead of anything queued, and waits for its answer through the
    // link's repeats; one that does not go through is told.
    void switchOffNow();
    static bool isSwitchOff(const ModbusRequest &r);
    void showOff();
    void switchOffConfirmed();
    void switchOffFailed();
    bool outputPressed() const;
    SimInput shownInput() const;
    TSimOutputScale outputScale() const;

    SimReadChain m_read;
    QButtonGroup *m_group;
    std::optional<uint8_t> m_pendingMode;
    bool m_pendingValue = false;
    ModbusRequest m_sent;
    QElapsedTimer m_sentAt;
    QTimer *m_retry;
    QTimer *m_readBound; // the mode buttons act once the start reads end, or after this
    QTimer *m_offBound;  // the switch-off sent is given up after the link's repeats
    bool m_offAsked = false; // "Aus" or "Yes, switch off": not yet confirmed nor failed
    bool m_closing = false;  // the close tick closes without the question
    bool m_programSets = false; // the window sets the value controls itself
    bool m_identifying = false;
    int m_closeRequest = -1;
};

// The simulation window while one is open.
inline TSimulationForm *SimulationForm = nullptr;

} // namespace pv
