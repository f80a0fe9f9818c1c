#pragma once
// The window that carries the serial link and serves as the port dialog
// "Einstellungen - Kommunikation". The link itself is pv::ModbusLink
// (link/modbuslink.h); this window plugs in a QSerialPort at 9600 baud 8E2 and a
// precise 25 ms / 1000 ms timer, and forwards the link's operations:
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
#include <QTimer>

#include <memory>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;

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

// A precise single-shot QTimer as the link's timer.
class QtLinkTimer : public LinkTimer {
public:
    explicit QtLinkTimer(QTimer &timer) : m_timer(timer) {}
    void start(int ms) override { m_timer.start(ms); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    int interval() const override { return m_timer.interval(); }

private:
    QTimer &m_timer;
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
    QTimer ModbusTimer;

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void reportLostPort();

    SerialPortTransport m_transport;
    QtLinkTimer m_timer{ModbusTimer};
    std::unique_ptr<ModbusLink> m_link;
    ModbusLink *m_use = nullptr; // the link the operations go to
};

// The link window while the program runs.
inline TModbusForm *ModbusForm = nullptr;

} // namespace pv
