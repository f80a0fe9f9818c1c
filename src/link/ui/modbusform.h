#pragma once
// The window that carries the serial link and serves as the port dialog
// "Einstellungen - Kommunikation". The link itself is pv::ModbusLink
// (link/modbuslink.h); this window plugs in a QSerialPort at 9600 baud 8E2 and a
// timer precise to well under a millisecond, and forwards the link's operations:
//
//   if (ModbusForm->PortName != pv::kNoPort) {
//       ModbusForm->OpenLink(68, true);                  // false: cannot open
//       ModbusForm->SetResponseHandler([this](const uint8_t *b, int f, int n) { DeviceResponse(b, f, n); });
//   }
//   pv::LinkStep = 1;
//   ModbusForm->SendRequest(pv::readRequest(5100, 6));  // false: refused or no port
//
// A test points the window at a simulated device by setting PortName to the
// device's pseudo-terminal (devsim::Device::portPath()).

#include "common/resourcestring.h"
#include "link/modbuslink.h"
#include "link/portlist.h"

#include <QDialog>
#include <QSerialPort>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QSocketNotifier;

namespace pv {

// The dialog's texts belong to the main window's unit, which sets them.
inline const ResourceString rseinstellungenkommuni{"main", "rseinstellungenkommuni",
                                                   "Einstellungen - Kommunikation"};
inline const ResourceString rsanschluss{"main", "rsanschluss", "Anschluss"};
inline const ResourceString rscomportauswa{"main", "rscomportauswa", "COM-Port Auswahl anzeigen"};

// QSerialPort as the link's port. Opening sets 9600 baud, 8 data bits, even
// parity, 2 stop bits, no flow control, DTR and RTS off, and empties the buffers.
class SerialPortTransport : public QObject, public LinkTransport {
    Q_OBJECT
public:
    explicit SerialPortTransport(QObject *parent = nullptr);
    void setLink(ModbusLink *link) { m_link = link; }
    void setPortName(const QString &name) { m_port.setPortName(name); m_name = name; }
    QString portName() const { return m_name; }
    QSerialPort &port() { return m_port; }

    bool isOpen() const override { return m_port.isOpen(); }
    bool open() override;
    void close() override { m_port.close(); }
    void discard() override { m_port.clear(); }
    void write(const uint8_t *data, int len) override;
    QString errorString() const override { return m_error; }
    // Closes a port whose device has gone away while nothing was sent (the
    // loss shows only when polled), so the next opening finds the device
    // anew, even one that is back at the same path. Reported as a loss.
    void closeIfGone();

signals:
    // The port vanished while open (a USB adapter pulled): it has been closed.
    void portLost();

private:
    void readIncoming();
    void portError(QSerialPort::SerialPortError e);

    QSerialPort m_port;
    QString m_name;
    QString m_error;
    ModbusLink *m_link = nullptr;
};

// The link's single-shot timer on the system's monotonic clock: a timerfd that
// the event loop watches, so it fires within a fraction of a millisecond of
// its time. A QTimer under the GLib event loop waits in whole milliseconds,
// rounded up, and that lateness would come on top of the 25 ms end-of-frame
// silence in every exchange.
class MonotonicLinkTimer : public QObject, public LinkTimer {
    Q_OBJECT
public:
    explicit MonotonicLinkTimer(QObject *parent = nullptr);
    ~MonotonicLinkTimer() override;
    void start(int ms) override;
    void stop() override;
    bool isActive() const override { return m_active; }
    int interval() const override { return m_interval; }

signals:
    void timeout();

private:
    void expired();

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    bool m_active = false;
    int m_interval = 0;
};

class TModbusForm : public QDialog {
    Q_OBJECT
public:
    explicit TModbusForm(QWidget *parent = nullptr);
    ~TModbusForm() override;

    // --- the link ---
    ModbusLink &link() { return *m_use; }
    QString PortName = kNoPort;
    bool OpenLink(int address, bool rxEvents);
    void SetResponseHandler(TResponseHandler h) { m_use->SetResponseHandler(std::move(h)); }
    void SaveResponseHandler() { m_use->SaveResponseHandler(); }
    void RestoreResponseHandler() { m_use->RestoreResponseHandler(); }
    void CloseLink() { m_use->CloseLink(); }
    // Identifies the connected device into DeviceIdentity on the slave's
    // address and waits for the chain's end, with the installed handler parked
    // and put back. `armed` gets the function that ends the wait early (the
    // caller's time-out or cancel) before the first request goes out, and an
    // empty one once the wait is over. False without a port, when the port
    // cannot be opened, or when the chain did not end well.
    bool IdentifyAndWait(const std::function<void(std::function<void()>)> &armed);
    bool SendRequest(uint8_t fc, const uint8_t *data, int len);
    bool SendRequest(const ModbusRequest &r)
    {
        return SendRequest(r.Fc, r.Data.data(), static_cast<int>(r.Data.size()));
    }
    bool isOpen() const { return m_use == m_link.get() ? m_transport.isOpen() : m_use->isOpen(); }
    // Why the last opening failed ("" after a good one).
    QString lastError() const { return m_use->LastError; }
    // Tests: every operation above goes to another link (a simulated device
    // on a manual clock) instead of the serial port's; nullptr goes back.
    void useLink(ModbusLink *link) { m_use = link ? link : m_link.get(); }

    // --- the port dialog ---
    void LoadLinkSettings();
    void SaveLinkSettings();
    static void SaveComConfirmed();
    // The system's serial ports, plus the port in use and the stored one when
    // they are terminal paths.
    QStringList ListComPorts() const;
    // The port a window created now takes from the settings (kNoPort when none
    // is stored or the stored one is not there), known before the window is.
    static QString StoredPortName();
    void FormActivate();
    void OKButtonClick();
    // Sets the caption and the texts of Label1 and CheckBox1 in the current language.
    void SetCaptions();

    QLabel *Label1 = nullptr;
    QComboBox *ComboBoxPort = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QDialogButtonBox *ButtonPanel1 = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    SerialPortTransport &ModbusComPort() { return m_transport; }
    MonotonicLinkTimer ModbusTimer;

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void reportLostPort();

    SerialPortTransport m_transport;
    std::unique_ptr<ModbusLink> m_link;
    ModbusLink *m_use = nullptr; // the link the operations go to
};

// The link window while the program runs.
inline TModbusForm *ModbusForm = nullptr;

} // namespace pv
