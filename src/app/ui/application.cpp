/*
 * Builds the main window at once and the remaining long-lived windows later, then runs the event
 * loop. TProgramWindows owns each window through a unique_ptr and publishes it in a global
 * pointer. buildRest creates the rest after the main window's first exposure, through an event
 * filter and a queued call, or earlier through the main window's RequireSharedWindows hook.
 * Destruction clears the hook and the globals before freeing the windows in reverse order.
 */
#include "app/ui/application.h"
#include "app/ui/coreform.h"
#include "common/ui/aboutform.h"
#include "common/ui/dialogform.h"
#include "common/ui/helpseam.h"
#include "editors/frame/ui/pdfexportform.h"
#include "link/ui/modbusform.h"
#include "link/ui/popupform.h"
#include "service/ui/formdiag.h"
#include "service/ui/formdiagzp.h"
#include "service/ui/formfaultdiag.h"
#include "service/ui/servicelaunch.h"
#include "service/ui/kennlinieform.h"
#include "service/ui/teachinform.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

namespace pv {

TProgramWindows::TProgramWindows(const QStringList &arguments)
{
    m_coreForm = std::make_unique<TCoreForm>(arguments);
    CoreForm = m_coreForm.get();
    // The link window comes later; the status bar names its port from the start.
    m_coreForm->PortBeforeLink = TModbusForm::StoredPortName();
    // The hook lets the main window demand the other windows before the deferred build has run;
    // buildRest's guards make the later queued call harmless.
    m_coreForm->RequireSharedWindows = [this] { buildRest(); };
}

TProgramWindows::~TProgramWindows()
{
    // Cleared first so nothing reached during teardown can start a build on a half-destroyed
    // object.
    m_coreForm->RequireSharedWindows = nullptr;
    // Every global is cleared before any window is freed, so no global points at a destroyed
    // window while the others are torn down.
    PDFExportForm = nullptr;
    AboutForm = nullptr;
    OpenServiceWindow = nullptr;
    OpenTeachInWindow = nullptr;
    OpenCharacteristicWindow = nullptr;
    FormFaultDiag = nullptr;
    FormDiagZP6150 = nullptr;
    FormDiagZP36500 = nullptr;
    FormDiag = nullptr;
    DialogForm = nullptr;
    PopupForm = nullptr;
    ModbusForm = nullptr;
    CoreForm = nullptr;
    // Freed in the reverse order of buildRest, the main window last.
    m_pdfExportForm.reset();
    m_aboutForm.reset();
    m_formFaultDiag.reset();
    m_formDiagZP6150.reset();
    m_formDiagZP36500.reset();
    m_formDiag.reset();
    m_dialogForm.reset();
    m_popupForm.reset();
    m_modbusForm.reset();
    m_coreForm.reset();
}

void TProgramWindows::show()
{
    m_coreForm->show();
    QWindow *window = m_coreForm->windowHandle();
    // No handle or an already exposed window means there is no exposure to wait for, so the build
    // is queued right away.
    if (window && !window->isExposed())
        window->installEventFilter(this);
    else
        QMetaObject::invokeMethod(this, &TProgramWindows::buildRest, Qt::QueuedConnection);
}

bool TProgramWindows::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose && watched == m_coreForm->windowHandle()
        && m_coreForm->windowHandle()->isExposed()) {
        // Removed at once so only the first exposure triggers a build.
        watched->removeEventFilter(this);
        // Queued, so that the window draws itself on this exposure first.
        QMetaObject::invokeMethod(this, &TProgramWindows::buildRest, Qt::QueuedConnection);
    }
    // The event is passed on, never consumed here.
    return QObject::eventFilter(watched, event);
}

void TProgramWindows::buildRest()
{
    // m_building makes a call that arrives while the windows are being created return instead of
    // building them twice.
    if (m_restBuilt || m_building)
        return;
    m_building = true;
    m_modbusForm = std::make_unique<TModbusForm>(m_coreForm.get());
    ModbusForm = m_modbusForm.get();
    m_popupForm = std::make_unique<TPopupForm>();
    PopupForm = m_popupForm.get();
    m_dialogForm = std::make_unique<TDialogForm>();
    DialogForm = m_dialogForm.get();
    m_formDiag = std::make_unique<TFormDiag>();
    FormDiag = m_formDiag.get();
    m_formDiagZP36500 = std::make_unique<TFormDiagZP36500>();
    FormDiagZP36500 = m_formDiagZP36500.get();
    m_formDiagZP6150 = std::make_unique<TFormDiagZP6150>();
    FormDiagZP6150 = m_formDiagZP6150.get();
    m_formFaultDiag = std::make_unique<TFormFaultDiag>();
    FormFaultDiag = m_formFaultDiag.get();
    OpenServiceWindow = OpenEditorServiceWindow;       // the editors' diagnosis and simulation entries
    OpenTeachInWindow = OpenTeachInFor;                // the ZK73100 editor's teach-in button
    OpenCharacteristicWindow = OpenKennlinieFor;       // the ZK73100 editor's characteristic button
    m_aboutForm = std::make_unique<TAboutForm>();
    AboutForm = m_aboutForm.get();
    m_pdfExportForm = std::make_unique<TPDFExportForm>();
    PDFExportForm = m_pdfExportForm.get();
    m_building = false;
    m_restBuilt = true;
    // Should the system's ports have changed meanwhile, the bar names the port
    // the link took.
    m_coreForm->UpdateStatusBar();
}

int runApplication(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Parvisto"));
    QApplication::setOrganizationName(QStringLiteral("Vorka"));
    installContextHelp(); // F1 in every window

    // Only the main window is shown. arguments() no longer holds Qt's own
    // options here.
    TProgramWindows windows(QApplication::arguments());
    windows.show();
    return app.exec();
}

} // namespace pv
