#include "service/ui/servicelaunch.h"
#include "common/ui/dialogs.h"
#include "service/ui/formdiag.h"
#include "service/ui/simulationform.h"

#include <QLabel>

namespace pv {

void OpenTemperatureServiceWindow(QWidget *editor, const TServiceLaunch &launch)
{
    if (launch.kind == TServiceLaunch::Diagnosis) {
        if (!FormDiag)
            return;
        FormDiag->ExpectedType = launch.ExpectedType;
        FormDiag->ExpectedVariant = launch.ExpectedVariant;
        FormDiag->ExpectedOem = launch.ExpectedOem;
        FormDiag->HelpFolder = launch.HelpFolder.left(255);
        FormDiag->mwTemp->setText(launch.mwTemp);
        FormDiag->mwVergl->clear();
        FormDiag->mwOut->clear();
        dialogs().execModal(FormDiag);
        return;
    }
    TSimulationForm form(editor);
    SimulationForm = &form;
    form.ExpectedType = launch.ExpectedType;
    form.ExpectedVariant = launch.ExpectedVariant;
    form.ExpectedOem = launch.ExpectedOem;
    form.HelpFolder = launch.HelpFolder.left(255);
    dialogs().execModal(&form);
    SimulationForm = nullptr;
}

} // namespace pv
