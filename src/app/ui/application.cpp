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

namespace pv {

int runApplication(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Parvisto"));
    QApplication::setOrganizationName(QStringLiteral("Vorka"));
    installContextHelp(); // F1 in every window

    // The windows that live for the whole run, in the order the rest of the
    // program expects them: main window, link, progress popup, question box,
    // the four diagnosis windows, about box, report page. Only the main window
    // is shown. arguments() no longer holds Qt's own options here.
    TCoreForm coreForm(QApplication::arguments());
    CoreForm = &coreForm;
    TModbusForm modbusForm(&coreForm);
    ModbusForm = &modbusForm;
    TPopupForm popupForm;
    PopupForm = &popupForm;
    TDialogForm dialogForm;
    DialogForm = &dialogForm;
    TFormDiag formDiag;
    FormDiag = &formDiag;
    TFormDiagZP36500 formDiagZP36500;
    FormDiagZP36500 = &formDiagZP36500;
    TFormDiagZP6150 formDiagZP6150;
    FormDiagZP6150 = &formDiagZP6150;
    TFormFaultDiag formFaultDiag;
    FormFaultDiag = &formFaultDiag;
    OpenServiceWindow = OpenEditorServiceWindow; // the editors' diagnosis and simulation entries
    OpenTeachInWindow = OpenTeachInFor;                // the ZK73100 editor's teach-in button
    OpenCharacteristicWindow = OpenKennlinieFor;       // the ZK73100 editor's characteristic button
    TAboutForm aboutForm;
    AboutForm = &aboutForm;
    TPDFExportForm pdfExportForm;
    PDFExportForm = &pdfExportForm;

    coreForm.show();
    const int rc = app.exec();
    PDFExportForm = nullptr;
    OpenServiceWindow = nullptr;
    OpenTeachInWindow = nullptr;
    OpenCharacteristicWindow = nullptr;
    FormFaultDiag = nullptr;
    FormDiagZP6150 = nullptr;
    FormDiagZP36500 = nullptr;
    FormDiag = nullptr;
    DialogForm = nullptr;
    ModbusForm = nullptr;
    CoreForm = nullptr;
    return rc;
}

} // namespace pv
