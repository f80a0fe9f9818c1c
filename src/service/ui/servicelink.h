#pragma once
// How the service windows reach the device: the main window's identification
// and the link window's response handler and requests. One seam, so tests put
// the windows on a link with a manual clock and a simulated device.

#include "link/modbuslink.h"

#include <QString>
#include <functional>

class QPixmap;

namespace pv {

class ServiceLink {
public:
    virtual ~ServiceLink() = default;
    // The main window's DetectDevice: DeviceIdentity afterwards; the installed
    // handler is put back. False without an answer.
    virtual bool detectDevice() = 0;
    virtual void setResponseHandler(TResponseHandler handler) = 0;
    // False when refused or when the port cannot be opened.
    virtual bool sendRequest(const ModbusRequest &request) = 0;
    // Removes the window's handler and waits, at most `boundMs`, until the
    // answer of the request in flight has come (LinkStep 0). LinkStep is 0
    // afterwards: an answer that did not come is given up.
    virtual void releaseAndWaitIdle(int boundMs) = 0;
    // Lets answers come, with the window's handler installed, until `done`
    // holds or `boundMs` have passed; true when `done` holds.
    virtual bool waitUntil(const std::function<bool()> &done, int boundMs) = 0;
};

// The seam in use: the program's link unless a test installed its own.
ServiceLink &serviceLink();
void setServiceLink(ServiceLink *link); // not owned; nullptr restores the program's

// The main window's status panel 1 (" " + port name, or " kein COM"); empty
// without a main window.
QString statusPortText();

// A status lamp or button picture rendered at `size`; a null pixmap when the
// picture is not there.
QPixmap servicePicture(const QString &name, int width, int height);

} // namespace pv
