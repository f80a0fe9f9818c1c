#include "link/ui/modbusform.h"

#include "common/programstate.h"
#include "common/ui/dialogs.h"
#include "link/identification.h"
#include "link/ui/popupform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QSettings>
#include <QSocketNotifier>

#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>

namespace pv {

namespace {

constexpr int kWidth = 230, kHeight = 117; // the window as designed, before its caption asks for more

QSettings programSettings() { return QSettings(QStringLiteral("Vorka"), QStringLiteral("Parvisto")); }

// A pulled USB adapter shows as a resource error; a pseudo-terminal whose
// other end is gone fails its writes the same way.
bool lostPortError(QSerialPort::SerialPortError e)
{
    return e == QSerialPort::ResourceError || e == QSerialPort::WriteError;
}

QStringList systemPortNames()
{
    QStringList ports;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        ports << info.portName();
    return ports;
}

bool readBool(const QSettings &s, const char *name, bool fallback)
{
    bool ok = false;
    const int v = s.value(QLatin1String(name)).toInt(&ok);
    return ok ? v != 0 : fallback;
}

} // namespace

// ---------------------------------------------------------------------------

SerialPortTransport::SerialPortTransport(QObject *parent) : QObject(parent)
{
    m_port.setObjectName(QStringLiteral("ModbusComPort"));
    connect(&m_port, &QSerialPort::readyRead, this, &SerialPortTransport::readIncoming);
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialPortTransport::portError);
}

bool SerialPortTransport::open()
{
    m_error.clear();
    if (m_name.isEmpty() || m_name == kNoPort) {
        m_error = QStringLiteral("no port chosen");
        return false;
    }
    // Set before every opening, so a port opened elsewhere with other
    // settings comes back to the link's.
    m_port.setBaudRate(QSerialPort::Baud9600);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::EvenParity);
    m_port.setStopBits(QSerialPort::TwoStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port.open(QIODevice::ReadWrite)) {
        m_error = m_port.errorString();
        m_port.clearError();
        return false;
    }
    // A pseudo-terminal has no modem lines and refuses these: harmless.
    m_port.setDataTerminalReady(false);
    m_port.setRequestToSend(false);
    if (m_port.error() == QSerialPort::UnsupportedOperationError)
        m_port.clearError();
    m_port.clear();
    return true;
}

void SerialPortTransport::closeIfGone()
{
    if (!m_port.isOpen())
        return;
    pollfd p{static_cast<int>(m_port.handle()), POLLOUT, 0};
    if (::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLHUP | POLLERR | POLLNVAL)))
        return;
    m_error = QStringLiteral("hung up");
    m_port.close();
    m_port.clearError();
    emit portLost();
}

void SerialPortTransport::write(const uint8_t *data, int len)
{
    // Out at once: QSerialPort would otherwise wait for the event loop's next
    // turn, after whatever the response handler still does once it has sent.
    m_port.write(reinterpret_cast<const char *>(data), len);
    m_port.flush();
}

void SerialPortTransport::readIncoming()
{
    const QByteArray bytes = m_port.readAll();
    if (m_link && !bytes.isEmpty())
        m_link->ModbusComPortRxChar(reinterpret_cast<const uint8_t *>(bytes.constData()),
                                    static_cast<int>(bytes.size()));
}

void SerialPortTransport::portError(QSerialPort::SerialPortError e)
{
    if (e == QSerialPort::UnsupportedOperationError) {
        m_port.clearError();
    } else if (lostPortError(e) && m_port.isOpen()) {
        // The device went away; closing stops further error events, so the
        // loss is reported once, and the next request opens the port afresh.
        m_error = m_port.errorString();
        m_port.close();
        m_port.clearError();
        emit portLost();
    }
}

// ---------------------------------------------------------------------------

MonotonicLinkTimer::MonotonicLinkTimer(QObject *parent) : QObject(parent)
{
    m_fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd >= 0) {
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &MonotonicLinkTimer::expired);
    }
}

MonotonicLinkTimer::~MonotonicLinkTimer()
{
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

void MonotonicLinkTimer::start(int ms)
{
    // Setting the time also forgets an expiry not yet taken.
    itimerspec due{};
    due.it_value.tv_sec = ms / 1000;
    due.it_value.tv_nsec = long(ms % 1000) * 1000000 + (ms <= 0 ? 1 : 0);
    m_interval = ms;
    m_active = m_fd >= 0 && ::timerfd_settime(m_fd, 0, &due, nullptr) == 0;
}

void MonotonicLinkTimer::stop()
{
    m_active = false;
    if (m_fd >= 0) {
        const itimerspec off{};
        ::timerfd_settime(m_fd, 0, &off, nullptr);
    }
}

void MonotonicLinkTimer::expired()
{
    uint64_t expiries = 0;
    const bool due = ::read(m_fd, &expiries, sizeof expiries) == sizeof expiries && expiries > 0;
    if (!due || !m_active)
        return;
    m_active = false;
    emit timeout();
}

// ---------------------------------------------------------------------------

TModbusForm::TModbusForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ModbusForm"));
    ModbusTimer.setObjectName(QStringLiteral("ModbusTimer"));
    m_link = std::make_unique<ModbusLink>(m_transport, ModbusTimer);
    m_transport.setLink(m_link.get());
    m_use = m_link.get();
    connect(&ModbusTimer, &MonotonicLinkTimer::timeout, this, [this] { m_link->ModbusTimerTimer(); });
    connect(&m_transport, &SerialPortTransport::portLost, this, &TModbusForm::reportLostPort);

    setFixedSize(kWidth, kHeight);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 14, 200, 16);
    ComboBoxPort = new QComboBox(this);
    ComboBoxPort->setObjectName(QStringLiteral("ComboBoxPort"));
    ComboBoxPort->setEditable(false);
    ComboBoxPort->setGeometry(16, 32, 198, 24);
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    CheckBox1->setGeometry(16, 60, 198, 20);
    ButtonPanel1 = new QDialogButtonBox(this);
    ButtonPanel1->setObjectName(QStringLiteral("ButtonPanel1"));
    OKButton = ButtonPanel1->addButton(QDialogButtonBox::Ok);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = ButtonPanel1->addButton(QDialogButtonBox::Cancel);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    ButtonPanel1->setGeometry(6, 84, 218, 28);
    connect(OKButton, &QPushButton::clicked, this, [this] {
        OKButtonClick();
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    SetCaptions();
    // FormCreate: no handlers, no port, then the stored settings.
    PortName = kNoPort;
    LoadLinkSettings();
}

TModbusForm::~TModbusForm()
{
    ModbusTimer.stop();
    if (m_transport.isOpen())
        m_transport.close();
}

void TModbusForm::SetCaptions()
{
    setWindowTitle(rseinstellungenkommuni.text());
    Label1->setText(rsanschluss.text());
    CheckBox1->setText(rscomportauswa.text());
    // The small window grows with its caption ("Einstellungen Kommunikation"
    // would be cut in its title bar); its controls grow along.
    const int width = std::max(kWidth, captionWidth(*this));
    setFixedSize(width, kHeight);
    const int grow = width - kWidth;
    Label1->resize(200 + grow, Label1->height());
    ComboBoxPort->resize(198 + grow, ComboBoxPort->height());
    CheckBox1->resize(198 + grow, CheckBox1->height());
    ButtonPanel1->resize(218 + grow, ButtonPanel1->height());
}

bool TModbusForm::IdentifyAndWait(const std::function<void(std::function<void()>)> &armed)
{
    bool ok = false;
    SaveResponseHandler();
    if (PortName != kNoPort && OpenLink(kSlaveAddress, true)) {
        QEventLoop wait;
        bool ended = false;
        bool chainOk = false;
        IdentifyRun run(link(), DeviceIdentity, [&](bool good) {
            ended = true;
            chainOk = good;
            wait.quit();
        });
        armed([&wait] { wait.quit(); });
        if (run.begin() && !ended)
            wait.exec();
        armed({});
        ok = ended && chainOk;
        // The run's handler must be gone before the run is.
        SetResponseHandler(nullptr);
    }
    RestoreResponseHandler();
    return ok;
}

bool TModbusForm::OpenLink(int address, bool rxEvents)
{
    m_transport.closeIfGone();
    if (!m_transport.isOpen())
        m_transport.setPortName(PortName);
    return m_use->OpenLink(address, rxEvents);
}

bool TModbusForm::SendRequest(uint8_t fc, const uint8_t *data, int len)
{
    m_transport.closeIfGone();
    if (!m_transport.isOpen())
        m_transport.setPortName(PortName);
    return m_use->SendRequest(fc, data, len);
}

void TModbusForm::LoadLinkSettings()
{
    const QSettings s = programSettings();
    CheckBox1->setChecked(readBool(s, "COMdialog", true));
    PortName = StoredPortName();
    m_transport.setPortName(PortName);
    ComConfirmed = readBool(s, "COMconfirmed", false);
}

// The one rule for the stored port, for the status bar before this window
// exists and for this window itself: a port the system lists, or a terminal
// path that is there (the simulator's); anything else is no port.
QString TModbusForm::StoredPortName()
{
    const QString stored = programSettings().value(QStringLiteral("Port"), kNoPort).toString();
    // The system's list of ports takes long to make at the program's start;
    // it is asked only when the name alone does not tell.
    if (stored == kNoPort || isTerminalPath(stored))
        return stored;
    return isPortPresent(stored, systemPortNames()) ? stored : kNoPort;
}

void TModbusForm::SaveLinkSettings()
{
    QSettings s = programSettings();
    s.setValue(QStringLiteral("COMdialog"), CheckBox1->isChecked() ? 1 : 0);
    s.setValue(QStringLiteral("Port"), PortName);
}

void TModbusForm::SaveComConfirmed()
{
    QSettings s = programSettings();
    s.setValue(QStringLiteral("COMconfirmed"), ComConfirmed ? 1 : 0);
}

QStringList TModbusForm::ListComPorts() const
{
    QStringList ports = systemPortNames();
    // The port in use and the one stored in the settings (the simulator
    // stores its terminal there while the program runs) are offered when
    // they are terminals the system does not list.
    const QString stored = programSettings().value(QStringLiteral("Port")).toString();
    for (const QString &candidate : {PortName, stored})
        if (!ports.contains(candidate) && isTerminalPath(candidate))
            ports << candidate;
    return ports;
}

void TModbusForm::FormActivate()
{
    const QStringList items = portListItems(ListComPorts());
    ComboBoxPort->clear();
    ComboBoxPort->addItems(items);
    const int i = items.indexOf(m_transport.portName());
    ComboBoxPort->setCurrentIndex(i >= 0 ? i : 0);
}

void TModbusForm::OKButtonClick()
{
    if (m_transport.isOpen())
        CloseLink();
    PortName = ComboBoxPort->currentIndex() >= 0 ? ComboBoxPort->currentText() : kNoPort;
    SaveLinkSettings();
    m_transport.setPortName(PortName);
    if (PortName != kNoPort && !m_link->OpenLink(m_link->SlaveAddress, true))
        showMessage(this, QStringLiteral("%1: %2").arg(PortName, lastError()), QMessageBox::Warning);
}

void TModbusForm::showEvent(QShowEvent *e)
{
    FormActivate();
    QDialog::showEvent(e);
}

void TModbusForm::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QDialog::changeEvent(e);
}

void TModbusForm::reportLostPort()
{
    // The port is closed already and opens again with the next request. The
    // system's own text is not shown: the window that runs the transfer tells
    // the loss in its own words (the popup now, a service window by its next
    // tick, which finds no device).
    ModbusTimer.stop();
    if (PopupForm)
        PopupForm->portLost();
}

} // namespace pv
