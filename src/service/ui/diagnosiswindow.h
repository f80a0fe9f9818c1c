#pragma once
// The frame of the four live-diagnosis windows: the fields the opening editor
// sets, showing, translating and hiding the window, and the timer that first
// identifies the device and reads its setup (start tick) and then polls it
// (measurement tick), with the count of lost answers.
//
// A window derives from TDiagnosisWindow, builds its controls around Panel1,
// Label4 (firmware) and Button1, and supplies its chains and what it shows:
//
//   class TFormX : public TDiagnosisWindow {
//       TFormX() : TDiagnosisWindow("FormX", "XTimer", 800, "unitx", false, texts) { ... }
//       DiagnosisChain &chain() override { return m_chain; }
//       void SetCaptions() override;       // texts and help keyword
//       void showReadings() override;      // a measurement came to its end
//       void showMissing() override;       // answers lost twice: "-" and lamps off
//   };
//
// The windows are created once by the program body and shown modally by the
// editors; every field keeps its value from one opening to the next.

#include "common/resourcestring.h"
#include "link/modbuslink.h"
#include "service/diagnosisframe.h"

#include <initializer_list>

#include <QDialog>
#include <cstdint>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace pv {

// The texts of the frame, each window's own (every window is a unit of its own).
struct TDiagnosisTexts {
    const ResourceString &diagnose;       // caption
    const ResourceString &noCommunication;
    const ResourceString &refused;        // another device than the editor expects
    const ResourceString &firmware;
    const ResourceString &close;
};

class TDiagnosisWindow : public QDialog {
    Q_OBJECT
public:
    // --- set by the opener ---
    uint8_t ExpectedType = 0;
    uint8_t ExpectedVariant = 0;
    int ExpectedOem = 0;  // >= 0: this OEM number; < 0: refuses OEM number -ExpectedOem
    QString HelpFolder;   // "" = "common"; emptied when the window hides

    // --- kept by the window ---
    uint8_t MissCount = 0; // ticks that found an answer missing since the last measurement on an idle link

    enum { TagStart = 101, TagMeasure = 102 };
    QTimer *Timer;   // the window's tick (DiagTimer, FaultDiagTimer, ...)
    int TimerTag = 0;
    const int TickMs;

    QFrame *Panel1;
    QLabel *Label4; // firmware
    QPushButton *Button1;

    void ApplyLanguage();
    void TranslateUnitStrings(const QString &language);
    virtual void SetCaptions() = 0;
    // One tick of the window's timer.
    void TimerTick();
    void DeviceResponse(const uint8_t *buf, int flags, int count);

    // The panel's colours: no fault, fault or lost answers.
    static const QColor PanelGood;
    static const QColor PanelFault;
    QColor panelColour() const;
    // The lamp picture a lamp shows now ("IDB_LED_OFF", "IDB_LED_RT", ...).
    static QString lampPicture(const QLabel *lamp);

    void done(int result) override;

protected:
    // `hasOem`: whether the OEM rule takes part in the identity test.
    TDiagnosisWindow(const char *objectName, const char *timerName, int tickMs, const char *unit, bool hasOem,
                     const TDiagnosisTexts &texts, QWidget *parent = nullptr);

    virtual DiagnosisChain &chain() = 0;
    // The window's own preparations when it is shown (lamps off, ...).
    virtual void prepareShow() {}
    // The device passed the identity test (DeviceIdentity is the one diagnosed).
    virtual void identified() {}
    // The caption when shown; the transmitter window sets its own in SetCaptions.
    virtual void updateCaption();
    // Starts a measurement; the limit-value window may acknowledge instead.
    virtual void measurementTick();
    virtual void showReadings() = 0;
    virtual void showMissing() = 0;
    // An answer that no step waits for.
    virtual void answerForNoStep() {}

    // Label4, Button1 and the help keyword, for SetCaptions.
    void setFrameCaptions();
    void send(const ModbusRequest &r);
    static void setLamp(QLabel *lamp, Lamp picture);
    void setPanelColour(const QColor &c);
    // A label of the window's kind at (x, y) inside `parent`.
    QLabel *label(QWidget *parent, const char *name, int x, int y, int width = 0, int height = 20);
    // The status rows below the panel, a lamp and its text each, top to bottom from y; placed alike in
    // every diagnosis window so their lamps line up.
    struct StatusRow {
        QLabel **lamp;
        const char *lampName;
        QLabel **text;
        const char *textName;
    };
    void placeStatusRows(std::initializer_list<StatusRow> rows, int y);

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void FormShow();
    void FormHide();
    void startTick();

    const char *m_unit;
    const TDiagnosisTexts &m_texts;
    bool m_hasOem;
    bool m_answerRefused = false; // the last answer failed its check: counts as missing
    bool m_identifying = false;   // a close waits until the identification has returned
    int m_closeRequest = -1;
};

} // namespace pv
