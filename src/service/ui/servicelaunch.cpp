/*
 * Opens the editor's service window. A diagnosis launch picks a lasting window by the expected
 * device type, clears its value labels, hands it the editor's expectations and shows it modally.
 * Any other kind builds a simulation window on the stack and points the global SimulationForm at
 * it only while it is shown.
 */
#include "service/ui/servicelaunch.h"
#include "common/ui/dialogs.h"
#include "service/ui/formdiag.h"
#include "service/ui/formdiagzp.h"
#include "service/ui/formfaultdiag.h"
#include "service/ui/simulationform.h"

#include <QLabel>

namespace pv {

namespace {

// The diagnosis window of the editor's family, with its value labels cleared
// as the editor leaves them before showing it.
TDiagnosisWindow *diagnosisWindowFor(const TServiceLaunch &launch)
{
    // Types 4, 13 and 15 each have a window of their own; every other type uses the general one,
    // which gets the editor's temperature text instead of an empty label. Labels are touched only
    // when the window exists, but the pointer is returned either way, so the caller sees null.
    switch (launch.ExpectedType) {
    case 4:
        if (FormFaultDiag) {
            FormFaultDiag->mwSecondary->clear();
            FormFaultDiag->mwPrimary->clear();
        }
        return FormFaultDiag;
    case 13:
        if (FormDiagZP36500) {
            FormDiagZP36500->mwAO1->clear();
            FormDiagZP36500->mwAO2->clear();
        }
        return FormDiagZP36500;
    case 15:
        if (FormDiagZP6150) {
            FormDiagZP6150->mwAO1->clear();
            FormDiagZP6150->mwAO2->clear();
        }
        return FormDiagZP6150;
    default:
        if (FormDiag) {
            FormDiag->mwTemp->setText(launch.mwTemp);
            FormDiag->mwVergl->clear();
            FormDiag->mwOut->clear();
        }
        return FormDiag;
    }
}

} // namespace

void OpenEditorServiceWindow(QWidget *editor, const TServiceLaunch &launch)
{
    if (launch.kind == TServiceLaunch::Diagnosis) {
        TDiagnosisWindow *window = diagnosisWindowFor(launch);
        // No window for this family: nothing is shown.
        if (!window)
            return;
        window->ExpectedType = launch.ExpectedType;
        window->ExpectedVariant = launch.ExpectedVariant;
        window->ExpectedOem = launch.ExpectedOem;
        // The help folder is cut to at most 255 characters, here and for the simulation window.
        window->HelpFolder = launch.HelpFolder.left(255);
        dialogs().execModal(window);
        return;
    }
    TSimulationForm form(editor);
    // The global is set before the modal run so code reaching the window through it finds it while
    // shown, and cleared after, since the form ends with this function.
    SimulationForm = &form;
    form.ExpectedType = launch.ExpectedType;
    form.ExpectedVariant = launch.ExpectedVariant;
    form.ExpectedOem = launch.ExpectedOem;
    form.HelpFolder = launch.HelpFolder.left(255);
    dialogs().execModal(&form);
    SimulationForm = nullptr;
}

} // namespace pv
