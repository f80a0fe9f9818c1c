/*
 * Provides the program's ServiceLink, which forwards identification to the main window and
 * requests and the response handler to the link window; without that window each call does nothing
 * or returns false. serviceLink hands out a test's link when one was set and this one otherwise.
 * Its waits run a local event loop so answers keep arriving as events, each loop ended by a
 * single-shot bound timer. Two helpers read the main window's port text and render a picture from
 * the resources.
 */
#include "service/ui/servicelink.h"
#include "common/ui/coreshell.h"
#include "link/ui/modbusform.h"

#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTimer>

namespace pv {

namespace {

class ProgramLink : public ServiceLink {
public:
    bool detectDevice() override { return CoreForm && CoreForm->DetectDevice(); }
    void setResponseHandler(TResponseHandler handler) override
    {
        if (ModbusForm)
            ModbusForm->SetResponseHandler(std::move(handler));
    }
    bool sendRequest(const ModbusRequest &request) override
    {
        return ModbusForm && ModbusForm->SendRequest(request);
    }
    void releaseAndWaitIdle(int boundMs) override
    {
        // Waits only while a request is in flight; the temporary handler treats any answer as the
        // end of it.
        if (ModbusForm && LinkStep != 0) {
            // The answer in flight ends the wait; nothing else is done with it.
            QEventLoop wait;
            ModbusForm->SetResponseHandler([&wait](const uint8_t *, int, int) {
                LinkStep = 0;
                wait.quit();
            });
            QTimer bound;
            bound.setSingleShot(true);
            QObject::connect(&bound, &QTimer::timeout, &wait, &QEventLoop::quit);
            bound.start(boundMs);
            wait.exec();
        }
        // Answered or timed out, the window's handler stays removed and LinkStep ends at 0.
        if (ModbusForm)
            ModbusForm->SetResponseHandler(nullptr);
        LinkStep = 0;
    }
    bool waitUntil(const std::function<bool()> &done, int boundMs) override
    {
        // Answers arrive as events; a short check timer ends the wait once they did.
        QEventLoop wait;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &wait, [&] {
            if (done())
                wait.quit();
        });
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, &wait, &QEventLoop::quit);
        // A condition that already holds returns at once without starting a timer; otherwise
        // `done` is polled every 20 ms until it holds or the bound ends the loop.
        if (!done()) {
            check.start(20);
            bound.start(boundMs);
            wait.exec();
        }
        // Checked afresh, so a wait ended by the bound still reports true if `done` holds by then.
        return done();
    }
};

ProgramLink g_programLink;
ServiceLink *g_link = nullptr;

} // namespace

// A null g_link falls back to the static program link.
ServiceLink &serviceLink() { return g_link ? *g_link : g_programLink; }
void setServiceLink(ServiceLink *link) { g_link = link; }

QString statusPortText()
{
    return CoreForm && CoreForm->StatusPanel1 ? CoreForm->StatusPanel1->text() : QString();
}

QPixmap servicePicture(const QString &name, int width, int height)
{
    const QString path = QStringLiteral(":/pictures/%1.svg").arg(name);
    // A missing or unreadable picture gives a null pixmap rather than a blank one.
    if (!QFile::exists(path))
        return {};
    QSvgRenderer svg(path);
    if (!svg.isValid())
        return {};
    QPixmap pm(width, height);
    // Kept transparent so the parts the aspect-kept picture leaves uncovered stay clear.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    svg.setAspectRatioMode(Qt::KeepAspectRatio);
    svg.render(&p, QRectF(0, 0, width, height));
    return pm;
}

} // namespace pv
