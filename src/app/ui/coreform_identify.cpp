// The main window's identification of the connected device.
#include "common/devicetable.h"
#include "common/programstate.h"
#include "app/ui/coreform.h"
#include "link/identification.h"
#include "link/ui/modbusform.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QTimer>

namespace pv {

namespace {

constexpr int kIdentifyTimeoutTag = 3;
constexpr int kIdentifyTimeoutMs = 3000;

// The hourglass for as long as it lives, whatever way the scope is left.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

bool TCoreForm::DetectDevice()
{
    // A window handler that runs during the wait must not start a second
    // identification on top of this one (it would park this one's handler).
    if (m_identifying)
        return false;
    m_identifying = true;
    requireSharedWindows(); // the link
    LinkStep = 0;
    LoadState = 0;

    const bool chainOk = ModbusForm && ModbusForm->IdentifyAndWait([this](std::function<void()> end) {
        m_identifyEnd = std::move(end);
        if (!m_identifyEnd)
            return;
        Timer1Tag = kIdentifyTimeoutTag;
        Timer1->setTimerType(Qt::PreciseTimer); // a coarse timer may strike 5 % early
        Timer1->setInterval(kIdentifyTimeoutMs);
        Timer1->start();
    });
    const bool success = chainOk && Timer1Tag == kIdentifyTimeoutTag;
    if (Timer1Tag == kIdentifyTimeoutTag) {
        Timer1->stop();
        Timer1Tag = 0;
    }
    LinkStep = 0;
    if (ComConfirmed != success) {
        ComConfirmed = success;
        TModbusForm::SaveComConfirmed();
    }
    m_identifying = false;
    return success;
}

void TCoreForm::identificationTimeout()
{
    Timer1Tag = 0;
    LinkStep = 0;
    Timer1->stop();
    if (m_identifyEnd)
        m_identifyEnd();
}

void TCoreForm::CancelIdentification()
{
    if (m_identifyEnd)
        identificationTimeout();
}

bool TCoreForm::AutoSelectDevice()
{
    const WaitCursor hourglass;
    bool selected = false;
    if (DetectDevice()) {
        // List item i is the i-th listed row: the list keeps the table's order.
        int item = 0;
        for (const TDeviceNames &row : DeviceNames) {
            if (!IsListed(row))
                continue;
            if (DeviceTypeOf(row) == DeviceIdentity.DeviceType && DeviceVariantOf(row) == DeviceIdentity.Variant
                && item < ListView1->count()) {
                ListView1->setCurrentRow(item);
                selected = true;
            }
            ++item;
        }
    }
    closeLinkIfOpen();
    return selected;
}

void TCoreForm::ButtonAutoStartClick()
{
    if (AutoSelectDevice())
        ButtonStartClick();
}

} // namespace pv
