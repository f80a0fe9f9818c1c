#pragma once
// The transfer progress popup: while an editor reads or writes its device it
// shows the action, runs a ten-step bar, and ends with success, a failure text
// chosen by the device record's status, or a cancel. It never talks to the
// device; it judges only by its own timer and by what the editor tells it.
//
// How an editor drives a transfer:
//   PopupForm->setStatusSource(this, [this] { return int(Data.Status); }); // once
//   PopupForm->beginTransfer(rsgertedatenlesen);          // a read: runs at once
//   ... the chain's last step:      PopupForm->transferSucceeded();
//   ... a failure found by the editor (after setting its status):
//                                   PopupForm->signalFailure();
//   ... a setting the editor will not send:  PopupForm->refuseSetting(name);
// Further lines: PopupForm->addLine(text). A write the user has to start:
//   PopupForm->beginTransfer(rseinstellungenindasge, /*waitForStart=*/true);
//   (optionally show and fill PopupForm->ComboBox1 first)
//   if (!PopupForm->waitForStart()) return;   // cancelled: send nothing
// The shown list stands under the lines the popup holds while it waits; lines
// added after "Starten" come under the list. The popup grows downwards when
// its lines need more room, so every line shows whole.
// A chain that never ends shows its failure after the bar has filled (5.5 s at
// 500 ms a tick). The popup's outcome is the chain's: once the chain has ended
// (success or failure) the popup shows that end at once, offers "Schliessen"
// instead of "Abbrechen", and nothing that comes later (a lost port) changes it.
// "Abbrechen" during a running transfer calls the stop the editor gave
// (setStopChain) and ends without success: check PopupForm->cancelled() before
// using the chain's data. A transfer that must not be stopped halfway (a write
// that has begun to change the device) gives no stop: "Abbrechen" is then not
// offered, the transfer runs to its end and the popup tells that end.
// Tests drive the timer by hand: PopupForm->Timer1->setManual(true), then
// Timer1->advance(ms).

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QTimer;

namespace pv {

// The popup's Timer1: a QTimer that a test can switch to manual time.
class PopupTimer : public QObject {
    Q_OBJECT
public:
    explicit PopupTimer(QObject *parent = nullptr);

    void start(); // (re)starts with the current interval
    void stop();
    bool isActive() const { return m_active; }
    // Changing the interval of a running timer starts it afresh, as QTimer does.
    void setInterval(int ms);
    int interval() const { return m_interval; }

    // Manual time: the timer never strikes on its own; advance() lets time pass.
    void setManual(bool manual);
    bool isManual() const { return m_manual; }
    // Lets `ms` pass and strikes once per full interval while the timer is on
    // (the handler may change the interval or stop it). Returns the strikes.
    int advance(int ms);

signals:
    void timeout();

private:
    void strike();

    QTimer *m_timer;
    bool m_active = false;
    bool m_manual = false;
    int m_interval = 500;
    int m_elapsed = 0; // manual time since the last strike or start
};

class TPopupForm : public QDialog {
    Q_OBJECT
public:
    enum class State {
        Hidden,
        Waiting,   // shown with Mode 1: waits for "Starten"
        Running,   // the bar runs
        Succeeded, // the chain ended: OK picture; hides 1 s after the bar is full
        Cancelled, // "Abbrechen" before the end: no OK picture, hides after 100 ms
        Failed,    // bar full while still busy: failure text, stays until closed
    };
    Q_ENUM(State)

    static constexpr int BarMaximum = 10;

    explicit TPopupForm(QWidget *parent = nullptr);
    ~TPopupForm() override;

    // --- controls ---
    QLabel *Image1;
    QTextEdit *Memo1;
    QProgressBar *ProgressBar1;
    QPushButton *Button1; // "Abbrechen", after the end "Schliessen"
    QPushButton *Button2; // "Starten", only while waiting
    QComboBox *ComboBox1; // the editor's pick list while waiting; hidden on hide
    PopupTimer *Timer1;

    // --- fields the editors set ---
    bool Busy = false; // a transfer runs; cleared by the chain's successful end
    int Mode = 0;      // 0 run at once, 1 wait for "Starten", 2 cancelled while waiting; 0 again on hide

    // The bar's position, kept here and clamped to 0..BarMaximum, so the bar
    // always reaches its end. ProgressBar1->setValue() within range is taken too.
    int barPosition() const { return m_position; }
    void setBarPosition(int position);

    // Where the failure text's status comes from: 1 no answer, 2 customer-specific
    // device, any other value a device of another model. The source is dropped when
    // its owner (the editor) is destroyed; without one the status is 1.
    void setStatusSource(QObject *owner, std::function<int()> status);
    int failureStatus() const;
    // The failure text for a status in the current language (may hold a line break).
    static QString failureText(int status);

    // --- the transfer protocol ---
    // Clears the memo, adds an empty line and the action line, sets Busy (and
    // Mode 1 when the user has to start it) and shows the popup.
    void beginTransfer(const QString &actionLine, bool waitForStart = false);
    // Waits while the popup waits for "Starten" (bounded by the user's answer
    // or the popup's hiding). True when "Starten" was pressed.
    bool waitForStart();
    // Adds a line to the message memo (the memo's lines as the popup keeps them).
    void addLine(const QString &line);
    void clearLines();
    // The chain ended successfully: the OK picture and "Schliessen" show at
    // once, the bar fills at two steps a tick and the popup hides one tick
    // after it is full.
    void transferSucceeded();
    // The editor found a failure itself (its status is already set): the
    // failure text follows within three ticks. Nothing changes once the
    // transfer has ended.
    void signalFailure();
    // The editor names a setting it will not send (nothing has been sent):
    // the transfer fails with a text that names the setting, not with a
    // communication error. Nothing changes once the transfer has ended.
    void refuseSetting(const QString &what);
    // The failure text of a refused setting in the current language.
    static QString refusedSettingText(const QString &what);
    // The port vanished while the transfer still runs: it fails as one without
    // an answer, whatever the editor's status says. A transfer whose chain has
    // ended keeps its end.
    void portLost();

    State state() const { return m_state; }
    // The last transfer was cancelled by the user (kept after the popup hid).
    bool cancelled() const { return m_cancelled; }
    // Name of the picture shown ("IDB_USB", "IDB_OKUSB", "IDB_NOUSB").
    QString pictureName() const { return m_picture; }

    // What "Abbrechen" stops while a transfer runs (the default: the link's
    // chain, stopTransferChain). Empty: the running transfer cannot be
    // stopped, and "Abbrechen" is not offered until it has ended.
    void setStopChain(std::function<void()> stop);
    bool canCancel() const;

    // --- handlers ---
    void FormShow();
    void Timer1Timer();
    void Button1Click();
    void Button2Click();
    void ApplyLanguage();
    void TranslateUnitStrings(const QString &language);
    void SetCaptions();

signals:
    void stateChanged(pv::TPopupForm::State state);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setState(State s);
    void showPicture(const QString &name);
    bool ended() const;
    // Ends the popup without success; it hides 100 ms later.
    void cancel();
    void updateButton1();
    // Places the list under its lines and sizes the memo, and with it the
    // popup, to show every line whole.
    void arrangeLines();

    State m_state = State::Hidden;
    int m_position = 0;
    bool m_cancelled = false;
    bool m_portLost = false;
    QString m_refused; // the setting a refused write names; empty otherwise
    bool m_hideOnNextTick = false; // the end has been shown for its time
    std::function<void()> m_stopChain;
    QString m_picture;
    QStringList m_lines;
    int m_listAfter = -1; // lines above the list once the wait has ended; -1: all of them
    QPointer<QObject> m_statusOwner;
    std::function<int()> m_status;
};

// Stops the running request chain of the link (the popup's default stop).
void stopTransferChain();

// The popup while the program runs (nullptr when not created).
inline TPopupForm *PopupForm = nullptr;

} // namespace pv
